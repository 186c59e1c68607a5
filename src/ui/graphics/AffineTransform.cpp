/*
 * Maps points of the plane through a 3 by 3 matrix and keeps a type word that records how the
 * matrix was made. The setTo functions build the matrix with the six-value constructor and then
 * narrow the type; the static factories wrap them, and rotate, scale and translate pass the
 * factory results to concatenate. Points are column vectors, so in a product the right-hand matrix
 * acts first. The constructors set the bottom row to 0, 0, 1, and transform relies on that by
 * computing just two rows.
 */
#include "ui/graphics/AffineTransform.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace ui {

namespace {

// Rounded to ten decimals, so a rotation by 90 degrees leaves a cosine of about 2e-9 instead of
// zero.
constexpr double RADIANS_PER_DEGREE = 0.0174532925;

} // namespace

AffineTransform::AffineTransform()
{
    setToIdentity();
}

// Expects six values, column by column, with the translation in m[4] and m[5]. Null gives the
// identity.
AffineTransform::AffineTransform(const double* m)
{
    if (m == nullptr) {
        setToIdentity();
        return;
    }
    *this = AffineTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// Parameters come by column while the matrix is filled by row. The values are not examined, so the
// type is general until a caller narrows it.
AffineTransform::AffineTransform(double m00, double m10, double m01, double m11, double m02, double m12)
    : m_matrix{{m00, m01, m02}, {m10, m11, m12}, {0.0, 0.0, 1.0}}, m_type(AFFINE_TRANSFORM_TYPE_GENERAL_TRANSFORM)
{
}

AffineTransform AffineTransform::getRotateInstance(double degrees)
{
    AffineTransform t;
    t.setToRotation(degrees);
    return t;
}

AffineTransform AffineTransform::getScaleInstance(double sx, double sy)
{
    AffineTransform t;
    t.setToScale(sx, sy);
    return t;
}

AffineTransform AffineTransform::getTranslateInstance(double tx, double ty)
{
    AffineTransform t;
    t.setToTranslation(tx, ty);
    return t;
}

void AffineTransform::concatenate(const AffineTransform& t)
{
    // Copies, so that t may be this transform.
    const AffineTransform self = *this;
    const AffineTransform other = t;
    multiply(self.m_matrix, other.m_matrix);
    // The type is gathered with OR, not worked out from the matrix: a translation by (5, 0) joined
    // with one by (-5, 0) still has the translation type.
    m_type |= other.m_type;
}

AffineTransform AffineTransform::createInverse() const
{
    AffineTransform inverse = *this;
    inverse.invert();
    return inverse;
}

double AffineTransform::getUnitLength() const
{
    // Measures how long a unit step along x becomes. Subtracting the mapped origin cancels the
    // translation; a first column of 3 and 4 gives 5, and the y axis plays no part.
    Point origin;
    Point unit;
    transform(Point(0.0, 0.0), origin);
    transform(Point(1.0, 0.0), unit);
    return std::hypot(unit.x - origin.x, unit.y - origin.y);
}

double AffineTransform::getDeterminant() const
{
    const double(&m)[3][3] = m_matrix;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void AffineTransform::getMatrix(double* out) const
{
    if (out == nullptr) {
        return;
    }
    // Same column order as the array constructor reads, so the output can be passed back to it;
    // out needs room for six values.
    out[0] = m_matrix[0][0];
    out[1] = m_matrix[1][0];
    out[2] = m_matrix[0][1];
    out[3] = m_matrix[1][1];
    out[4] = m_matrix[0][2];
    out[5] = m_matrix[1][2];
}

double AffineTransform::getScaleX() const
{
    // This entry equals the scale factor only while no rotation is mixed in: a plain rotation by
    // 60 degrees gives about 0.5.
    return m_matrix[0][0];
}

double AffineTransform::getScaleY() const
{
    return m_matrix[1][1];
}

double AffineTransform::getTranslateX() const
{
    return m_matrix[0][2];
}

double AffineTransform::getTranslateY() const
{
    return m_matrix[1][2];
}

int32_t AffineTransform::getType() const
{
    return m_type;
}

bool AffineTransform::invert()
{
    const double(&m)[3][3] = m_matrix;
    const double determinant = getDeterminant();
    // Adjugate (transposed cofactors) over the determinant.
    const double inverse[3][3] = {
        {(m[1][1] * m[2][2] - m[1][2] * m[2][1]) / determinant, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / determinant,
            (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / determinant},
        {(m[1][2] * m[2][0] - m[1][0] * m[2][2]) / determinant, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / determinant,
            (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / determinant},
        {(m[1][0] * m[2][1] - m[1][1] * m[2][0]) / determinant, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / determinant,
            (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / determinant},
    };
    // A determinant of zero has made the quotients infinite or NaN by now, and a tiny one can
    // overflow them, so the entries are tested too. On failure the old matrix is lost and the
    // identity takes its place.
    bool finite = determinant != 0.0 && std::isfinite(determinant);
    for (const auto& row : inverse) {
        for (double value : row) {
            finite = finite && std::isfinite(value);
        }
    }
    if (!finite) {
        setToIdentity();
        return false;
    }
    std::memcpy(m_matrix, inverse, sizeof(m_matrix));
    m_type = AFFINE_TRANSFORM_TYPE_GENERAL_TRANSFORM;
    return true;
}

bool AffineTransform::isIdentity() const
{
    // Judges by type alone: the values 1, 0, 0, 1, 0, 0 given to the constructor are typed general
    // and answer false.
    return m_type == AFFINE_TRANSFORM_TYPE_IDENTITY;
}

void AffineTransform::preConcatenate(const AffineTransform& t)
{
    // Here t acts last, the reverse of concatenate. A scale by 2 with a translation by 10
    // preconcatenated sends x = 3 to 16; concatenate would send it to 26.
    const AffineTransform self = *this;
    const AffineTransform other = t;
    multiply(other.m_matrix, self.m_matrix);
    m_type |= other.m_type;
}

void AffineTransform::rotate(double degrees)
{
    concatenate(getRotateInstance(degrees));
}

void AffineTransform::scale(double sx, double sy)
{
    concatenate(getScaleInstance(sx, sy));
}

void AffineTransform::setToIdentity()
{
    setToScale(1.0, 1.0);
    // Must follow setToScale, which leaves the scale type behind.
    m_type = AFFINE_TRANSFORM_TYPE_IDENTITY;
}

void AffineTransform::setToRotation(double degrees)
{
    const double radians = degrees * RADIANS_PER_DEGREE;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    *this = AffineTransform(c, s, -s, c, 0.0, 0.0);
    m_type = AFFINE_TRANSFORM_TYPE_GENERAL_ROTATION;
}

void AffineTransform::setToScale(double sx, double sy)
{
    *this = AffineTransform(sx, 0.0, 0.0, sy, 0.0, 0.0);
    m_type = AFFINE_TRANSFORM_TYPE_GENERAL_SCALE;
}

void AffineTransform::setToTranslation(double tx, double ty)
{
    *this = AffineTransform(1.0, 0.0, 0.0, 1.0, tx, ty);
    m_type = AFFINE_TRANSFORM_TYPE_TRANSLATION;
}

void AffineTransform::setTransform(const AffineTransform& t)
{
    *this = t;
}

void AffineTransform::transform(const Point& src, Point& dst) const
{
    // Both coordinates are read before either is written, so src and dst may be the same point.
    const double x = src.x;
    const double y = src.y;
    dst.x = m_matrix[0][0] * x + m_matrix[0][1] * y + m_matrix[0][2];
    dst.y = m_matrix[1][0] * x + m_matrix[1][1] * y + m_matrix[1][2];
}

void AffineTransform::transform(const Point* src, unsigned srcOffset, Point* dst, unsigned dstOffset, unsigned count) const
{
    if (count == 0 || src == nullptr || dst == nullptr) {
        return;
    }
    const Point* from = src + srcOffset;
    Point* to = dst + dstOffset;
    // Walk backwards when the destination starts inside the source, so no source point is
    // overwritten before it is read.
    if (std::less<const Point*>()(from, to) && std::less<const Point*>()(to, from + count)) {
        // The test comes before the decrement, so a count of 3 visits 2, 1, 0 and the unsigned
        // index is not used after wrapping.
        for (unsigned i = count; i-- > 0;) {
            transform(from[i], to[i]);
        }
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        transform(from[i], to[i]);
    }
}

void AffineTransform::translate(double tx, double ty)
{
    concatenate(getTranslateInstance(tx, ty));
}

void AffineTransform::multiply(const double (&left)[3][3], const double (&right)[3][3])
{
    // Writes m_matrix while still reading both operands, so neither may be m_matrix itself; the
    // callers pass copies.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            m_matrix[row][column] = left[row][0] * right[0][column] + left[row][1] * right[1][column]
                + left[row][2] * right[2][column];
        }
    }
}

} // namespace ui
