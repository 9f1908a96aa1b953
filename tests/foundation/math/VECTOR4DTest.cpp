/*
 * Checks VECTOR4D's conversion to VECTOR3DM, its rotations, which leave w alone, and its layout as
 * four consecutive floats.
 */
#include "foundation/math/VECTOR4D.h"

#include "tests/foundation/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <vector>

TEST(VECTOR4D, ConversionDividesByWUnlessItIsZeroOrOne)
{
    // x, y and z are divided by w unless w is 0 or 1: with w = -0.5, (1, -1, 0.5) becomes (-2, 2,
    // -1), and w = 0 returns xyz unchanged instead of infinities.
    const std::vector<std::pair<VECTOR4D, VECTOR3DM>> cases = {
        {VECTOR4D(2.0f, 4.0f, 6.0f, 2.0f), VECTOR3DM(1.0f, 2.0f, 3.0f)},
        {VECTOR4D(2.0f, 4.0f, 6.0f, 1.0f), VECTOR3DM(2.0f, 4.0f, 6.0f)},
        {VECTOR4D(2.0f, 4.0f, 6.0f, 0.0f), VECTOR3DM(2.0f, 4.0f, 6.0f)},
        {VECTOR4D(1.0f, -1.0f, 0.5f, -0.5f), VECTOR3DM(-2.0f, 2.0f, -1.0f)},
    };
    for (const auto& [v, expected] : cases) {
        EXPECT_EQ(static_cast<VECTOR3DM>(v), expected);
    }
}

TEST(VECTOR4D, RotationsTurnXyzAndKeepW)
{
    const VECTOR4D v(1.0f, 0.0f, 0.0f, 5.0f);
    const VECTOR3DM axis(0.0f, 0.0f, 1.0f);
    VECTOR4D turned = v;
    turned.RotateZ(90.0);
    EXPECT_EQ(turned.w, 5.0f);
    expectNear(VECTOR3DM(turned.x, turned.y, turned.z), VECTOR3DM(0.0f, 1.0f, 0.0f));

    const VECTOR3DM xyz(0.3f, -0.7f, 2.0f);
    const VECTOR4D u(xyz.x, xyz.y, xyz.z, 0.25f);
    const std::vector<std::pair<VECTOR4D, VECTOR3DM>> cases = {
        {u.GetRotatedX(30.0), xyz.GetRotatedX(30.0)},
        {u.GetRotatedY(30.0), xyz.GetRotatedY(30.0)},
        {u.GetRotatedZ(30.0), xyz.GetRotatedZ(30.0)},
        {u.GetRotatedAxis(30.0, axis), xyz.GetRotatedAxis(30.0, axis)},
    };
    for (const auto& [rotated, expected] : cases) {
        // Rotating the 4D vector is expected to give exactly the floats of the VECTOR3DM rotation,
        // with w = 0.25 passed through.
        EXPECT_EQ(rotated, VECTOR4D(expected.x, expected.y, expected.z, 0.25f));
    }
}

TEST(VECTOR4D, ReadsAndShowsFourConsecutiveFloats)
{
    const float values[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    // The array constructor reads four floats in x, y, z, w order, and conversion to const float*
    // points at x.
    const VECTOR4D v(values);
    EXPECT_EQ(v, VECTOR4D(1.0f, 2.0f, 3.0f, 4.0f));
    const float* p = v;
    EXPECT_EQ(p, &v.x);
    EXPECT_EQ(p[3], 4.0f);
    EXPECT_EQ(v * 2.0f, VECTOR4D(2.0f, 4.0f, 6.0f, 8.0f));
    EXPECT_EQ(2.0f * v, VECTOR4D(2.0f, 4.0f, 6.0f, 8.0f));
}
