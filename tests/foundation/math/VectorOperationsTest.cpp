/*
 * Checks VectorOperations, whose members work in place on three floats reached through a pointer,
 * here the storage of a std::array. It covers axis rotations by an angle in radians, the row
 * vector times 3x3 matrix product, translation, uniform scaling, dot and cross products, and
 * normalising.
 */
#include "foundation/math/VectorOperations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Vec = std::array<float, 3>;

const double QUARTER_TURN = 1.5707963267948966;

// Rotating by an angle that is only near a quarter turn leaves tiny residues where 0 is expected,
// so each component is compared within a tolerance.
void expectNear(const Vec& actual, const Vec& expected, float tolerance)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

} // namespace

TEST(VectorOperations, RotationsTurnClockwiseSeenFromThePositiveAxis)
{
    struct RotationCase {
        void (VectorOperations::*rotate)(float*, double) const;
        Vec v;
        double angle;
        Vec expected;
    };
    // A positive quarter turn about z takes x to -y, about x takes y to -z and about y takes x to
    // +z. The component along the axis stays, and a half turn about y negates x and z.
    const std::vector<RotationCase> cases = {
        {&VectorOperations::rotationZ, {1.0f, 0.0f, 0.0f}, QUARTER_TURN, {0.0f, -1.0f, 0.0f}},
        {&VectorOperations::rotationX, {0.0f, 1.0f, 0.0f}, QUARTER_TURN, {0.0f, 0.0f, -1.0f}},
        {&VectorOperations::rotationY, {1.0f, 0.0f, 0.0f}, QUARTER_TURN, {0.0f, 0.0f, 1.0f}},
        {&VectorOperations::rotationZ, {0.0f, 2.0f, 7.0f}, QUARTER_TURN, {2.0f, 0.0f, 7.0f}},
        {&VectorOperations::rotationX, {3.0f, 0.0f, 1.0f}, -QUARTER_TURN, {3.0f, -1.0f, 0.0f}},
        {&VectorOperations::rotationY, {1.0f, 5.0f, 1.0f}, 2.0 * QUARTER_TURN, {-1.0f, 5.0f, -1.0f}},
    };
    const VectorOperations ops;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const RotationCase& c = cases[i];
        Vec v = c.v;
        (ops.*c.rotate)(v.data(), c.angle);
        expectNear(v, c.expected, 1e-6f);
    }
}

TEST(VectorOperations, MatrixProductTreatsTheVectorAsARow)
{
    // Row-major: result j is the sum of v[i]*m[3i+j], so (2,0,-1) gives
    // 2*(1,2,3)-(7,8,9)=(-5,-4,-3).
    const float m[9] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f};
    const std::vector<std::pair<Vec, Vec>> cases = {
        {{1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}},
        {{0.0f, 1.0f, 0.0f}, {4.0f, 5.0f, 6.0f}},
        {{1.0f, 1.0f, 1.0f}, {12.0f, 15.0f, 18.0f}},
        {{2.0f, 0.0f, -1.0f}, {-5.0f, -4.0f, -3.0f}},
    };
    for (const auto& [input, expected] : cases) {
        Vec v = input;
        VectorOperations().multiply_vector_by_matrix(m, v.data());
        EXPECT_EQ(v, expected);
    }
}

TEST(VectorOperations, TranslateAndScaleWorkInPlace)
{
    const VectorOperations ops;
    Vec moved = {1.0f, 1.0f, 1.0f};
    ops.translate(moved.data(), 0.5, -1.0, 2.0);
    EXPECT_EQ(moved, (Vec{1.5f, 0.0f, 3.0f}));

    Vec scaled = {1.0f, 2.0f, 3.0f};
    ops.scale(scaled.data(), 2.0);
    EXPECT_EQ(scaled, (Vec{2.0f, 4.0f, 6.0f}));
}

TEST(VectorOperations, DotAndCrossProducts)
{
    const VectorOperations ops;
    const Vec a = {1.0f, 2.0f, 3.0f};
    const Vec b = {4.0f, 5.0f, 6.0f};
    EXPECT_EQ(ops.dot_product(a.data(), b.data()), 32.0f);

    Vec cross;
    ops.cross_product(a.data(), b.data(), cross.data());
    EXPECT_EQ(cross, (Vec{-3.0f, 6.0f, -3.0f}));
}

TEST(VectorOperations, CrossProductIntoAnOperandStillGivesTheProduct)
{
    const VectorOperations ops;
    Vec a = {1.0f, 2.0f, 3.0f};
    const Vec b = {4.0f, 5.0f, 6.0f};
    // The output is the first operand itself, and the result still equals the product written to
    // separate storage.
    ops.cross_product(a.data(), b.data(), a.data());
    EXPECT_EQ(a, (Vec{-3.0f, 6.0f, -3.0f}));
}

TEST(VectorOperations, NormalizeScalesToUnitLengthAndTurnsZeroIntoNaN)
{
    const VectorOperations ops;
    Vec v = {0.0f, 3.0f, 4.0f};
    ops.normalize(v.data());
    EXPECT_EQ(v, (Vec{0.0f, 0.6f, 0.8f}));

    Vec zero = {0.0f, 0.0f, 0.0f};
    // A zero vector has no length to divide by, and every component becomes NaN.
    ops.normalize(zero.data());
    for (float component : zero) {
        EXPECT_TRUE(std::isnan(component));
    }
}
