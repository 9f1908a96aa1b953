/*
 * Checks COLOR's named constants, scaling by a float from either side, clamping into [0, 1] and
 * its layout as four floats r, g, b, a, all with exact equality.
 */
#include "foundation/math/COLOR.h"

#include "tests/foundation/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(COLOR, NamedColoursHaveTheirComponentsAndBlackIsTransparent)
{
    const std::vector<std::pair<COLOR, COLOR>> cases = {
        {white, COLOR(1.0f, 1.0f, 1.0f, 1.0f)},   {black, COLOR(0.0f, 0.0f, 0.0f, 0.0f)},
        {red, COLOR(1.0f, 0.0f, 0.0f, 1.0f)},     {green, COLOR(0.0f, 1.0f, 0.0f, 1.0f)},
        {blue, COLOR(0.0f, 0.0f, 1.0f, 1.0f)},    {cyan, COLOR(0.0f, 1.0f, 1.0f, 1.0f)},
        {magenta, COLOR(1.0f, 0.0f, 1.0f, 1.0f)}, {yellow, COLOR(1.0f, 1.0f, 0.0f, 1.0f)},
    };
    for (const auto& [named, expected] : cases) {
        EXPECT_EQ(named, expected);
    }
}

TEST(COLOR, ScalingIncludesAlpha)
{
    // Alpha is scaled like the colour channels, so white times 0.2 has alpha 0.2 as well.
    EXPECT_EQ(white * 0.2f, COLOR(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_EQ(0.5f * COLOR(1.0f, 0.5f, 0.0f, 1.0f), COLOR(0.5f, 0.25f, 0.0f, 0.5f));
}

TEST(COLOR, ClampTo01ClampsEveryComponentAndKeepsNaN)
{
    COLOR c(1.5f, -0.5f, 0.5f, 2.0f);
    c.ClampTo01();
    EXPECT_EQ(c, COLOR(1.0f, 0.0f, 0.5f, 1.0f));

    // Only r is NaN; it is expected to stay NaN while 3 is lowered to 1, -1 is raised to 0 and 0
    // is kept.
    COLOR withNaN(std::numeric_limits<float>::quiet_NaN(), 3.0f, -1.0f, 0.0f);
    withNaN.ClampTo01();
    EXPECT_TRUE(std::isnan(withNaN.r));
    EXPECT_EQ(withNaN.g, 1.0f);
    EXPECT_EQ(withNaN.b, 0.0f);
    EXPECT_EQ(withNaN.a, 0.0f);
}

TEST(COLOR, ShowsFourConsecutiveFloats)
{
    // Conversion to const float* is expected to point at r, with a three floats further on.
    const float* p = red;
    EXPECT_EQ(p, &red.r);
    EXPECT_EQ(p[3], 1.0f);
    static_assert(sizeof(COLOR) == 4 * sizeof(float), "r, g, b, a and nothing else");
}
