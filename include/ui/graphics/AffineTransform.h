#pragma once

#include <cstdint>

#include "ui/base/Point.h"

namespace ui {

enum AffineTransformType : int32_t {
    AFFINE_TRANSFORM_TYPE_FLIP = 0,
    AFFINE_TRANSFORM_TYPE_GENERAL_ROTATION = 1,
    AFFINE_TRANSFORM_TYPE_GENERAL_SCALE = 2,
    AFFINE_TRANSFORM_TYPE_GENERAL_TRANSFORM = 3,
    AFFINE_TRANSFORM_TYPE_IDENTITY = 4,
    AFFINE_TRANSFORM_TYPE_MASK_ROTATION = 5,
    AFFINE_TRANSFORM_TYPE_MASK_SCALE = 6,
    AFFINE_TRANSFORM_TYPE_QUADRANT_ROTATION = 7,
    AFFINE_TRANSFORM_TYPE_TRANSLATION = 8,
    AFFINE_TRANSFORM_TYPE_UNIFORM_SCALE = 9,
    AFFINE_TRANSFORM_TYPE__count = 10,
};

// Row-major 3 x 3 matrix; a point (x, y) maps to (m00 x + m01 y + m02, m10 x + m11 y + m12).
// Angles are in degrees. The type word records how the transform was built (the relative
// operations OR bits into it), so it may hold values outside the enumeration; the transform
// is identity exactly when the word is 4.
class AffineTransform {
public:
    // Identity, type 4.
    AffineTransform();
    // m = {m00, m10, m01, m11, m02, m12}; type 3. A null array gives the identity, type 4.
    explicit AffineTransform(const double* m);
    // Same order as the array form; type 3.
    AffineTransform(double m00, double m10, double m01, double m11, double m02, double m12);

    static AffineTransform getRotateInstance(double degrees);
    static AffineTransform getScaleInstance(double sx, double sy);
    static AffineTransform getTranslateInstance(double tx, double ty);

    // this = this x t: t applies first. ORs in t's type word.
    void concatenate(const AffineTransform& t);
    // The inverse, or the identity (type 4) when this transform cannot be inverted.
    AffineTransform createInverse() const;
    // Of the full 3 x 3 matrix.
    double getDeterminant() const;
    // The distance between the images of (0, 0) and (1, 0): how long a unit along x becomes.
    double getUnitLength() const;
    // out[0..5] = m00, m10, m01, m11, m02, m12; a null array is ignored.
    void getMatrix(double* out) const;
    double getScaleX() const;
    double getScaleY() const;
    double getTranslateX() const;
    double getTranslateY() const;
    int32_t getType() const;
    // Inverts the full 3 x 3 matrix (type 3). A singular matrix, or one whose inverse is not
    // finite, becomes the identity (type 4) and the answer is false, so no infinity or NaN
    // reaches pixel or scissor conversions.
    bool invert();
    bool isIdentity() const;
    // this = t x this. ORs in t's type word.
    void preConcatenate(const AffineTransform& t);
    // this = this x rotation. ORs 1.
    void rotate(double degrees);
    // this = this x scale. ORs 2.
    void scale(double sx, double sy);
    void setToIdentity();
    void setToRotation(double degrees);
    void setToScale(double sx, double sy);
    void setToTranslation(double tx, double ty);
    void setTransform(const AffineTransform& t);
    // src and dst may be the same point.
    void transform(const Point& src, Point& dst) const;
    // Maps count points from src + srcOffset to dst + dstOffset; the ranges may overlap.
    // Null arrays are ignored.
    void transform(const Point* src, unsigned srcOffset, Point* dst, unsigned dstOffset, unsigned count) const;
    // this = this x translation. ORs 8.
    void translate(double tx, double ty);

private:
    void multiply(const double (&left)[3][3], const double (&right)[3][3]);

    double m_matrix[3][3];
    int32_t m_type;
};

} // namespace ui
