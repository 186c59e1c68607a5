/*
 * Checks an affine transform through its public calls: how it maps points, composes with others,
 * inverts and handles arrays of points. The small helpers map one point or compare results within
 * a tolerance, so a test reads as input coordinates against hand-computed output. Matrices are
 * given as six numbers in the order a, b, c, d, e, f, where x' = a·x + c·y + e and y' = b·x + d·y
 * + f. Besides the numbers, the tests pin down a type word that follows how a transform was built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ui/graphics/AffineTransform.h"

namespace {

ui::Point map(const ui::AffineTransform& t, double x, double y)
{
    ui::Point p;
    t.transform(ui::Point(x, y), p);
    return p;
}

// Angles go through sine and cosine, so callers with rotations pass the wider 1e-7 tolerance.
// Other mappings use the tight default.
void expectPoint(const ui::Point& p, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

// The elements are compared exactly, because a NaN or infinity must fail here. The isIdentity()
// check is separate: it follows the type word, so a matrix holding identity numbers need not pass
// it.
void expectFiniteIdentity(const ui::AffineTransform& t)
{
    double m[6];
    t.getMatrix(m);
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m[i], identity[i]);
    }
    EXPECT_TRUE(t.isIdentity());
}

} // namespace

TEST(AffineTransform, MatrixOrderAndMapping)
{
    const ui::AffineTransform t(1, 2, 3, 4, 5, 6);
    double m[6];
    t.getMatrix(m);
    EXPECT_EQ(std::vector<double>(m, m + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // x' = 1·1 + 3·1 + 5 = 9 and y' = 2·1 + 4·1 + 6 = 12. Swapping the two middle elements would
    // give (8, 13), so this catches a row and column mix-up.
    expectPoint(map(t, 1, 1), 9, 12);
    EXPECT_EQ(t.getScaleX(), 1);
    EXPECT_EQ(t.getScaleY(), 4);
    EXPECT_EQ(t.getTranslateX(), 5);
    EXPECT_EQ(t.getTranslateY(), 6);
    EXPECT_DOUBLE_EQ(t.getDeterminant(), 1 * 4 - 3 * 2);

    const double array[6] = {1, 2, 3, 4, 5, 6};
    expectPoint(map(ui::AffineTransform(array), 1, 1), 9, 12);
}

TEST(AffineTransform, InstancesMapPoints)
{
    // Angles are in degrees, and a positive quarter turn takes the x axis onto the y axis.
    expectPoint(map(ui::AffineTransform::getRotateInstance(90), 1, 0), 0, 1, 1e-7);
    expectPoint(map(ui::AffineTransform::getRotateInstance(-90), 1, 0), 0, -1, 1e-7);
    expectPoint(map(ui::AffineTransform::getRotateInstance(180), 2, 3), -2, -3, 1e-7);
    expectPoint(map(ui::AffineTransform::getScaleInstance(2, -3), 1, 1), 2, -3);
    expectPoint(map(ui::AffineTransform::getTranslateInstance(5, 7), 1, 1), 6, 8);
}

TEST(AffineTransform, ConcatenateAppliesItsArgumentFirst)
{
    // The translation and the scaling do not commute, so the results tell the two orders apart:
    // 1·2 + 5 = 7 against (1 + 5)·2 = 12 for x.
    const ui::AffineTransform translation = ui::AffineTransform::getTranslateInstance(5, 7);
    const ui::AffineTransform scaling = ui::AffineTransform::getScaleInstance(2, 3);

    ui::AffineTransform t = translation;
    t.concatenate(scaling);
    expectPoint(map(t, 1, 1), 7, 10); // scaled, then translated

    ui::AffineTransform u = translation;
    u.preConcatenate(scaling);
    expectPoint(map(u, 1, 1), 12, 24); // translated, then scaled

    ui::AffineTransform v = translation;
    // scale(), translate() and rotate() compose like concatenate(): the new step acts on the point
    // before what is already there.
    v.scale(2, 3);
    expectPoint(map(v, 1, 1), 7, 10);

    ui::AffineTransform w = scaling;
    w.translate(5, 7);
    expectPoint(map(w, 1, 1), 12, 24);

    ui::AffineTransform r = translation;
    r.rotate(90);
    // (1, 0) is turned to (0, 1) first and then moved by (5, 7), giving (5, 8).
    expectPoint(map(r, 1, 0), 5, 8, 1e-7);

    ui::AffineTransform square = translation;
    // Argument and target are the same object, so the product has to be worked out before an
    // element is overwritten. Two moves by (5, 7) take the origin to (10, 14).
    square.concatenate(square);
    expectPoint(map(square, 0, 0), 10, 14);
}

// The expected words combine bits: 1 for rotation, 2 for scale, 4 for identity and 8 for
// translation. Composing joins the bits of both sides even when the step changes nothing, so an
// identity translated by (0, 0) has 4 + 8 = 12. A transform built from raw numbers, or by
// inverting, gets 1 + 2 = 3.
TEST(AffineTransform, TypeWordRecordsHowItWasBuilt)
{
    ui::AffineTransform translated;
    translated.translate(0, 0);
    ui::AffineTransform rotated;
    rotated.rotate(0);
    ui::AffineTransform scaledThenTranslated = ui::AffineTransform::getScaleInstance(2, 2);
    scaledThenTranslated.concatenate(ui::AffineTransform::getTranslateInstance(1, 1));
    ui::AffineTransform preConcatenated = ui::AffineTransform::getRotateInstance(10);
    preConcatenated.preConcatenate(ui::AffineTransform::getScaleInstance(2, 2));
    ui::AffineTransform reset = ui::AffineTransform(1, 2, 3, 4, 5, 6);
    reset.setToIdentity();
    ui::AffineTransform copied;
    copied.setTransform(translated);
    ui::AffineTransform setters[3];
    setters[0].setToRotation(30);
    setters[1].setToScale(2, 2);
    setters[2].setToTranslation(1, 1);

    const struct {
        const char* name;
        ui::AffineTransform transform;
        int32_t type;
    } cases[] = {
        {"identity", ui::AffineTransform(), 4},
        {"matrix", ui::AffineTransform(1, 0, 0, 1, 0, 0), 3},
        {"rotation", ui::AffineTransform::getRotateInstance(45), 1},
        {"scale", ui::AffineTransform::getScaleInstance(1, 1), 2},
        {"translation", ui::AffineTransform::getTranslateInstance(0, 0), 8},
        {"identity translated by nothing", translated, 12},
        {"identity rotated by nothing", rotated, 5},
        {"scale then translation", scaledThenTranslated, 10},
        {"rotation pre-scaled", preConcatenated, 3},
        {"set to identity", reset, 4},
        {"copied", copied, 12},
        {"set to rotation", setters[0], 1},
        {"set to scale", setters[1], 2},
        {"set to translation", setters[2], 8},
        {"inverse", ui::AffineTransform::getTranslateInstance(5, 7).createInverse(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.transform.getType(), c.type);
        // An exact match with 4 is required: the matrix row holds identity numbers yet has type 3,
        // and so does not count as identity.
        EXPECT_EQ(c.transform.isIdentity(), c.type == 4);
    }
}

TEST(AffineTransform, InverseUndoesTheTransform)
{
    const ui::AffineTransform inverse = ui::AffineTransform::getTranslateInstance(5, 7).createInverse();
    expectPoint(map(inverse, 5, 7), 0, 0);

    ui::AffineTransform general(1, 2, 3, 4, 5, 6);
    general.rotate(33);
    general.scale(0.5, 3);
    ui::AffineTransform undone = general;
    EXPECT_TRUE(undone.invert());
    // The determinant of an inverse is the reciprocal of the original's, so their product is 1
    // whatever the scale.
    EXPECT_NEAR(undone.getDeterminant() * general.getDeterminant(), 1.0, 1e-12);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, -2.0}, {123.5, 7.25}}) {
        const ui::Point there = map(general, x, y);
        expectPoint(map(undone, there.x, there.y), x, y, 1e-9);
    }
    // With general on the left, the point goes through the inverse first. The loop above checked
    // the other order.
    ui::AffineTransform product = general;
    product.concatenate(undone);
    expectPoint(map(product, 3, 4), 3, 4, 1e-9);
}

// A transform that cannot be inverted becomes the identity and reports the failure, so no
// infinity or NaN reaches later pixel conversions.
TEST(AffineTransform, SingularInverseIsTheIdentity)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        ui::AffineTransform transform;
    } cases[] = {
        {"zero scale", ui::AffineTransform::getScaleInstance(0, 2)},
        {"all zero", ui::AffineTransform(0, 0, 0, 0, 0, 0)},
        {"parallel columns", ui::AffineTransform(1, 2, 2, 4, 5, 6)},
        {"determinant underflows", ui::AffineTransform::getScaleInstance(1e-200, 1e-200)},
        {"inverse overflows", ui::AffineTransform(1e-160, 0, 0, 1e-160, 1e200, 0)},
        {"not a number", ui::AffineTransform(NaN, 0, 0, 1, 0, 0)},
        {"infinite", ui::AffineTransform(std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 0)},
    };
    // The rows fail at different stages. Parallel columns give 1·4 - 2·2 = 0, and 1e-200 squared
    // underflows to 0. With 1e-160 the determinant is tiny but not zero, and the inverse
    // translation, about -1e200 / 1e-160, is past the range of a double. A check for a zero
    // determinant alone would miss that row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::AffineTransform t = c.transform;
        EXPECT_FALSE(t.invert());
        expectFiniteIdentity(t);
        expectFiniteIdentity(c.transform.createInverse());
    }
}

TEST(AffineTransform, TransformsArraysWithOffsetsEvenWhenOverlapping)
{
    const ui::AffineTransform t = ui::AffineTransform::getTranslateInstance(10, 20);
    const std::vector<ui::Point> source = {{0.0, 0.0}, {1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}};

    std::vector<ui::Point> target(5);
    // Arguments are source, source offset, target, target offset and count. Points 1 and 2 land in
    // slots 2 and 3, and the slots on both sides must keep their default (0, 0).
    t.transform(source.data(), 1, target.data(), 2, 2);
    expectPoint(target[1], 0, 0);
    expectPoint(target[2], 11, 21);
    expectPoint(target[3], 12, 22);
    expectPoint(target[4], 0, 0);

    // With a shift of 1 or 2 the two ranges share slots. Writing to higher slots from the front
    // would destroy source points not yet read, and writing to lower slots from the back would do
    // the same, so both directions are tried. Shift 0 is a plain in-place run.
    for (unsigned shift : {0u, 1u, 2u}) {
        SCOPED_TRACE(shift);
        std::vector<ui::Point> forward(6);
        std::copy(source.begin(), source.end(), forward.begin());
        t.transform(forward.data(), 0, forward.data(), shift, 4);
        std::vector<ui::Point> backward(6);
        std::copy(source.begin(), source.end(), backward.begin() + shift);
        t.transform(backward.data(), shift, backward.data(), 0, 4);
        for (unsigned i = 0; i < 4; ++i) {
            expectPoint(forward[shift + i], source[i].x + 10, source[i].y + 20);
            expectPoint(backward[i], source[i].x + 10, source[i].y + 20);
        }
    }

    // A count of zero and a null source each leave the target as it was.
    std::vector<ui::Point> untouched = source;
    t.transform(source.data(), 0, untouched.data(), 0, 0);
    expectPoint(untouched[0], 0, 0);
    t.transform(nullptr, 0, untouched.data(), 0, 3);
    expectPoint(untouched[0], 0, 0);

    ui::Point same(1, 2);
    // This matrix swaps x and y. If p.x were stored before the old value was used for y', the
    // result would be (2, 2) instead of (2, 1).
    ui::AffineTransform(0, 1, 1, 0, 0, 0).transform(same, same);
    expectPoint(same, 2, 1);
}

TEST(AffineTransform, NullArraysAreIgnored)
{
    // A null source array yields a true identity, type word included, and a null destination is
    // simply skipped.
    expectFiniteIdentity(ui::AffineTransform(static_cast<const double*>(nullptr)));
    ui::AffineTransform().getMatrix(nullptr);
}

// How long a unit along x becomes: a line width drawn under the transform takes this factor.
TEST(AffineTransform, UnitLengthIsTheLengthOfTheMappedXUnit)
{
    struct Case {
        const char* name;
        ui::AffineTransform transform;
        double length;
    };
    const Case cases[] = {
        {"identity", ui::AffineTransform(), 1.0},
        {"translation", ui::AffineTransform::getTranslateInstance(40.0, -7.0), 1.0},
        {"scale", ui::AffineTransform::getScaleInstance(2.0, 3.0), 2.0},
        {"mirror", ui::AffineTransform::getScaleInstance(-1.5, 1.0), 1.5},
        {"rotation", ui::AffineTransform::getRotateInstance(30.0), 1.0},
        {"scaled rotation", ui::AffineTransform(3.0, 4.0, -4.0, 3.0, 10.0, 20.0), 5.0},
    };
    // The length is that of (a, b), so translation and the y scale have no part in it: the scale
    // row gives 2, not 3, and the scaled rotation gives the root of 9 + 16, which is 5. A mirror
    // still has a positive length.
    for (const Case& c : cases) {
        EXPECT_NEAR(c.transform.getUnitLength(), c.length, 1e-12) << c.name;
    }
}
