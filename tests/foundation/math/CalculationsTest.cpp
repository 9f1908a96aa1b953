/*
 * Checks Calculations::CalculateNormal, which writes a unit normal for three points through raw
 * float pointers, and both Normalize overloads, on float arrays and on Vector3D, against exact
 * expected values.
 */
#include "foundation/math/Calculations.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Vec = std::array<float, 3>;

} // namespace

TEST(Calculations, NormalFollowsTheWindingOfTheTriangle)
{
    struct NormalCase {
        Vec p1, p2, p3;
        Vec expected;
    };
    // Each expected normal is the unit vector opposite to (p2 - p1) x (p3 - p1): in the fourth
    // case the differences are (0, 0, 3) and (4, 0, 0), whose cross product (0, 12, 0) becomes (0,
    // -1, 0).
    const std::vector<NormalCase> cases = {
        // Counter-clockwise seen from +Z points away from the viewer.
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{5.0f, 5.0f, 5.0f}, {5.0f, 5.0f, 8.0f}, {9.0f, 5.0f, 5.0f}, {0.0f, -1.0f, 0.0f}},
        // Collinear points have no normal.
        {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const NormalCase& c : cases) {
        Vec out;
        Calculations::CalculateNormal(out.data(), c.p1.data(), c.p2.data(), c.p3.data());
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Calculations, NormalMayBeWrittenOverAPoint)
{
    Vec p1 = {0.0f, 0.0f, 0.0f};
    const Vec p2 = {1.0f, 0.0f, 0.0f};
    const Vec p3 = {0.0f, 1.0f, 0.0f};
    // out and p1 are the same array, so the expected result requires p1 to be read in full before
    // any component of the normal is written.
    Calculations::CalculateNormal(p1.data(), p1.data(), p2.data(), p3.data());
    EXPECT_EQ(p1, (Vec{0.0f, 0.0f, -1.0f}));
}

TEST(Calculations, NormalizeScalesToUnitLengthAndLeavesZero)
{
    // The zero vector is expected back as zeros by both overloads, and (0, 3, 4) of length 5 as
    // (0, 0.6, 0.8).
    const std::vector<std::pair<Vec, Vec>> cases = {
        {{0.0f, 3.0f, 4.0f}, {0.0f, 0.6f, 0.8f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{-2.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const auto& [input, expected] : cases) {
        Vec array = input;
        Calculations::Normalize(array.data());
        EXPECT_EQ(array, expected);

        Vector3D vector(input[0], input[1], input[2]);
        Calculations::Normalize(vector);
        EXPECT_EQ((Vec{vector.x, vector.y, vector.z}), expected);
    }
}
