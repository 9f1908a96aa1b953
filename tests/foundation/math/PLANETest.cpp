/*
 * Checks PLANE, a normal with an intercept whose signed distance is normal . p + intercept:
 * building it from three points, classifying points, normalising, setting the intercept, meeting
 * three planes and interpolating. The plane helper sets both fields directly, so expected values
 * do not depend on the code under test.
 */
#include "foundation/math/PLANE.h"

#include "tests/foundation/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using V = VECTOR3DM;

PLANE plane(const V& normal, float intercept)
{
    PLANE p;
    p.normal = normal;
    p.intercept = intercept;
    return p;
}

} // namespace

TEST(PLANE, DefaultIsTheZeroPlane)
{
    EXPECT_EQ(PLANE(), plane(V(0.0f, 0.0f, 0.0f), 0.0f));
}

TEST(PLANE, SetFromPointsGivesTheUnitNormalAndPassesThroughTheFirstPoint)
{
    struct PointsCase {
        V p0, p1, p2;
        PLANE expected;
    };
    // The normal follows (p1 - p0) x (p2 - p0), opposite to the winding CalculateNormal uses: in
    // the second case (0, 0, 2) x (2, 0, 0) = (0, 4, 0) normalises to (0, 1, 0), and the intercept
    // -(normal . p0) is -3. Collinear points give an all-zero plane.
    const std::vector<PointsCase> cases = {
        {V(0.0f, 0.0f, 0.0f), V(1.0f, 0.0f, 0.0f), V(0.0f, 1.0f, 0.0f), plane(V(0.0f, 0.0f, 1.0f), 0.0f)},
        {V(0.0f, 3.0f, 0.0f), V(0.0f, 3.0f, 2.0f), V(2.0f, 3.0f, 0.0f), plane(V(0.0f, 1.0f, 0.0f), -3.0f)},
        {V(0.0f, 0.0f, 0.0f), V(1.0f, 1.0f, 1.0f), V(2.0f, 2.0f, 2.0f), plane(V(0.0f, 0.0f, 0.0f), 0.0f)},
    };
    for (const PointsCase& c : cases) {
        PLANE p;
        p.SetFromPoints(c.p0, c.p1, c.p2);
        EXPECT_EQ(p, c.expected);
    }
}

TEST(PLANE, ClassifyPointUsesAStrictHundredthTolerance)
{
    PLANE p;
    p.SetFromPoints(V(0.0f, 0.0f, 0.0f), V(1.0f, 0.0f, 0.0f), V(0.0f, 1.0f, 0.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Distances of exactly 0.01 or -0.01 still give 0, so only distances beyond a hundredth give 1
    // for positive and 2 for negative; a NaN coordinate is expected to give 0 as well.
    const std::vector<std::pair<V, int>> cases = {
        {V(0.0f, 0.0f, 0.02f), 1},  {V(0.0f, 0.0f, -0.02f), 2}, {V(0.0f, 0.0f, 0.01f), 0},
        {V(0.0f, 0.0f, -0.01f), 0}, {V(9.0f, -4.0f, 0.0f), 0},  {V(0.0f, 0.0f, nan), 0},
    };
    for (const auto& [point, side] : cases) {
        EXPECT_EQ(p.ClassifyPoint(point), side) << testing::PrintToString(point);
    }
    EXPECT_EQ(p.GetDistance(V(3.0f, 1.0f, -2.5f)), -2.5f);
}

TEST(PLANE, NormalizeRescalesNormalAndIntercept)
{
    // Length 5 divides both the normal and the intercept: 10 / 5 = 2.
    PLANE p = plane(V(0.0f, 3.0f, 4.0f), 10.0f);
    p.Normalize();
    EXPECT_EQ(p, plane(V(0.0f, 0.6f, 0.8f), 2.0f));

    // A zero normal has no length to divide by; the test pins only that the normal stays zero and
    // the intercept is not finite.
    PLANE degenerate = plane(V(0.0f, 0.0f, 0.0f), 1.0f);
    degenerate.Normalize();
    EXPECT_EQ(degenerate.normal, V(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(std::isfinite(degenerate.intercept));
}

TEST(PLANE, CalculateInterceptMakesThePlanePassThroughThePoint)
{
    PLANE p = plane(V(0.0f, 0.0f, 1.0f), 7.0f);
    // The intercept becomes -(normal . point) = -6, replacing 7.
    p.CalculateIntercept(V(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(p.intercept, -6.0f);
    EXPECT_EQ(p.GetDistance(V(4.0f, 5.0f, 6.0f)), 0.0f);
}

TEST(PLANE, Intersect3FindsTheCommonPointOrReportsNone)
{
    const PLANE x = plane(V(1.0f, 0.0f, 0.0f), -1.0f);
    const PLANE y = plane(V(0.0f, 1.0f, 0.0f), -2.0f);
    const PLANE z = plane(V(0.0f, 0.0f, 1.0f), -3.0f);
    V point;
    // The planes x = 1, y = 2 and z = 3, written as normal . p + intercept = 0, meet at (1, 2, 3).
    EXPECT_TRUE(x.Intersect3(y, z, point));
    EXPECT_EQ(point, V(1.0f, 2.0f, 3.0f));

    const PLANE parallelToX = plane(V(2.0f, 0.0f, 0.0f), 5.0f);
    V untouched(7.0f, 8.0f, 9.0f);
    // Parallel normals leave no single common point, so false is returned and the output vector
    // keeps its old value.
    EXPECT_FALSE(x.Intersect3(parallelToX, z, untouched));
    EXPECT_EQ(untouched, V(7.0f, 8.0f, 9.0f));
}

TEST(PLANE, LerpRenormalisesTheNormalButNotTheIntercept)
{
    const PLANE from = plane(V(1.0f, 0.0f, 0.0f), 0.0f);
    const PLANE to = plane(V(0.0f, 1.0f, 0.0f), -2.0f);
    // Halfway, the normal (0.5, 0.5, 0) is rescaled to unit length, 0.70710677 in each component,
    // while the intercept is the plain average -1.
    EXPECT_EQ(from.lerp(to, 0.5f), plane(V(0.70710677f, 0.70710677f, 0.0f), -1.0f));
    EXPECT_EQ(from.lerp(to, 0.0f), from);
    EXPECT_EQ(from.lerp(to, 1.0f), to);
}
