/*
 * Checks VECTOR2D normalisation, which keeps the zero vector as zero, along with length, scaling
 * from either side and equality, all compared exactly.
 */
#include "foundation/math/VECTOR2D.h"

#include "tests/foundation/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <vector>

TEST(VECTOR2D, NormalizeScalesToUnitLengthButKeepsZero)
{
    const std::vector<std::pair<VECTOR2D, VECTOR2D>> cases = {
        {VECTOR2D(3.0f, 4.0f), VECTOR2D(0.6f, 0.8f)},
        {VECTOR2D(0.0f, -2.0f), VECTOR2D(0.0f, -1.0f)},
        {VECTOR2D(0.0f, 0.0f), VECTOR2D(0.0f, 0.0f)},
    };
    for (const auto& [input, expected] : cases) {
        // The copying and in-place forms must agree exactly; (3, 4) has length 5, so it becomes
        // (0.6, 0.8).
        EXPECT_EQ(input.GetNormalized(), expected);
        VECTOR2D inPlace = input;
        inPlace.Normalize();
        EXPECT_EQ(inPlace, expected);
    }
}

TEST(VECTOR2D, LengthAndScaling)
{
    const VECTOR2D v(3.0f, -4.0f);
    EXPECT_EQ(v.GetLength(), 5.0f);
    EXPECT_EQ(v * 0.5f, VECTOR2D(1.5f, -2.0f));
    EXPECT_EQ(0.5f * v, VECTOR2D(1.5f, -2.0f));
    EXPECT_FALSE(v == VECTOR2D(3.0f, 4.0f));
}
