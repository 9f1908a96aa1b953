/*
 * Checks VECTOR3DM arithmetic, division, normalisation, rotations about the coordinate axes and
 * about an arbitrary axis, and packing a direction into [0, 1]. Where an operation has both a
 * copying Get form and an in-place form, the tests run both and require them to match exactly,
 * while rotations are compared with their expected vectors through expectNear.
 */
#include "foundation/math/VECTOR3DM.h"

#include "tests/foundation/math/MathPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using V = VECTOR3DM;

} // namespace

TEST(VECTOR3DM, ArithmeticOperators)
{
    const V a(1.0f, 2.0f, 3.0f);
    const V b(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(a + b, V(5.0f, 7.0f, 9.0f));
    EXPECT_EQ(a - b, V(-3.0f, -3.0f, -3.0f));
    EXPECT_EQ(a * 2.0f, V(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(2.0f * a, V(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(a.DotProduct(b), 32.0f);
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*8) would be wrong; the components are (2*6 - 3*5, 3*4 - 1*6,
    // 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_EQ(a.CrossProduct(b), V(-3.0f, 6.0f, -3.0f));
    EXPECT_EQ(V(0.0f, 3.0f, 4.0f).GetLength(), 5.0f);
    EXPECT_EQ(V(), V(0.0f, 0.0f, 0.0f));
}

TEST(VECTOR3DM, DivisionByZeroGivesZeroButInPlaceLeavesTheVector)
{
    const V v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v / 2.0f, V(0.5f, 1.0f, 1.5f));
    // The two forms differ on zero: / returns the zero vector, whereas /= leaves the vector as it
    // was.
    EXPECT_EQ(v / 0.0f, V(0.0f, 0.0f, 0.0f));

    V halved = v;
    halved /= 2.0f;
    EXPECT_EQ(halved, V(0.5f, 1.0f, 1.5f));
    V unchanged = v;
    unchanged /= 0.0f;
    EXPECT_EQ(unchanged, v);
}

TEST(VECTOR3DM, NormalizeScalesToUnitLengthButKeepsZeroAndUnitVectors)
{
    // An already-unit vector such as (0.6, 0.8, 0) must come back bit for bit, as must zero.
    const std::vector<std::pair<V, V>> cases = {
        {V(3.0f, 4.0f, 0.0f), V(0.6f, 0.8f, 0.0f)},
        {V(0.0f, 0.0f, -5.0f), V(0.0f, 0.0f, -1.0f)},
        {V(0.0f, 0.0f, 0.0f), V(0.0f, 0.0f, 0.0f)},
        {V(0.6f, 0.8f, 0.0f), V(0.6f, 0.8f, 0.0f)},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(input.GetNormalized(), expected);
        V inPlace = input;
        inPlace.Normalize();
        EXPECT_EQ(inPlace, expected);
    }
}

TEST(VECTOR3DM, RotationsTurnCounterClockwiseInDegrees)
{
    struct RotationCase {
        // Each case pairs the copying rotation with its in-place counterpart so both can run on
        // the same input.
        std::function<V(const V&)> rotated;
        std::function<void(V&)> rotate;
        V v;
        V expected;
    };
    const V doubleZ(0.0f, 0.0f, 2.0f);
    const V diagonal(1.0f, 1.0f, 1.0f);
    // doubleZ has length 2, so the axis case also expects the axis to be normalised; the last
    // case, -90 degrees about X, carries z = 1 into y = 1 and leaves x = 5 alone.
    const std::vector<RotationCase> cases = {
        {[](const V& v) { return v.GetRotatedZ(90.0); }, [](V& v) { v.RotateZ(90.0); }, V(1.0f, 0.0f, 0.0f),
         V(0.0f, 1.0f, 0.0f)},
        {[](const V& v) { return v.GetRotatedX(90.0); }, [](V& v) { v.RotateX(90.0); }, V(0.0f, 1.0f, 0.0f),
         V(0.0f, 0.0f, 1.0f)},
        {[](const V& v) { return v.GetRotatedY(90.0); }, [](V& v) { v.RotateY(90.0); }, V(0.0f, 0.0f, 1.0f),
         V(1.0f, 0.0f, 0.0f)},
        {[&](const V& v) { return v.GetRotatedAxis(90.0, doubleZ); },
         [&](V& v) { v.RotateAxis(90.0, doubleZ); }, V(1.0f, 0.0f, 0.0f), V(0.0f, 1.0f, 0.0f)},
        // A third of a turn about the diagonal cycles the axes.
        {[&](const V& v) { return v.GetRotatedAxis(120.0, diagonal); },
         [&](V& v) { v.RotateAxis(120.0, diagonal); }, V(1.0f, 0.0f, 0.0f), V(0.0f, 1.0f, 0.0f)},
        {[](const V& v) { return v.GetRotatedX(-90.0); }, [](V& v) { v.RotateX(-90.0); }, V(5.0f, 0.0f, 1.0f),
         V(5.0f, 1.0f, 0.0f)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const RotationCase& c = cases[i];
        expectNear(c.rotated(c.v), c.expected);
        V inPlace = c.v;
        c.rotate(inPlace);
        // The in-place rotation must equal the copying one exactly, not just within tolerance.
        EXPECT_EQ(inPlace, c.rotated(c.v));
    }
}

TEST(VECTOR3DM, ZeroAngleGivesAnExactCopy)
{
    const V v(0.1f, -0.2f, 0.3f);
    // A zero angle is expected to return the vector bit for bit, for each axis and for a non-unit
    // arbitrary axis.
    EXPECT_EQ(v.GetRotatedX(0.0), v);
    EXPECT_EQ(v.GetRotatedY(0.0), v);
    EXPECT_EQ(v.GetRotatedZ(0.0), v);
    EXPECT_EQ(v.GetRotatedAxis(0.0, V(1.0f, 2.0f, 3.0f)), v);
}

TEST(VECTOR3DM, ZeroAxisTurnsTheRotationIntoAScalingByTheCosine)
{
    // With a zero axis only the cosine term is expected to remain: cos 60 degrees = 0.5 halves (2,
    // 4, 6) to (1, 2, 3).
    EXPECT_EQ(V(2.0f, 4.0f, 6.0f).GetRotatedAxis(60.0, V()), V(1.0f, 2.0f, 3.0f));
}

TEST(VECTOR3DM, PackTo01MapsAUnitDirectionIntoTheUnitCube)
{
    // The input is normalised and then mapped by 0.5 * n + 0.5: (0, 0, -5) becomes (0, 0, -1) and
    // then (0.5, 0.5, 0), while zero stays zero and lands at the centre (0.5, 0.5, 0.5).
    const std::vector<std::pair<V, V>> cases = {
        {V(0.0f, 0.0f, -5.0f), V(0.5f, 0.5f, 0.0f)},
        {V(3.0f, 0.0f, 0.0f), V(1.0f, 0.5f, 0.5f)},
        {V(0.0f, 0.0f, 0.0f), V(0.5f, 0.5f, 0.5f)},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(input.GetPackedTo01(), expected);
        V inPlace = input;
        inPlace.PackTo01();
        EXPECT_EQ(inPlace, expected);
    }
}
