// Readable failure messages for the mathematics types: every float with all its digits.
#pragma once

#include "foundation/math/COLOR.h"
#include "foundation/math/MATRIX4X4.h"
#include "foundation/math/PLANE.h"
#include "foundation/math/VECTOR2D.h"
#include "foundation/math/VECTOR3DM.h"
#include "foundation/math/VECTOR4D.h"
#include "foundation/math/Vector3D.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iomanip>
#include <ostream>

// Writes the values as (a, b, ...) with nine significant digits, enough to tell any two different
// floats apart, so failures do not show unequal values alike.
inline void printFloats(std::ostream* os, std::initializer_list<float> values)
{
    // The separator starts as the opening parenthesis and becomes a comma after the first value;
    // an empty list prints only the closing one.
    const char* separator = "(";
    for (float value : values) {
        *os << separator << std::setprecision(9) << value;
        separator = ", ";
    }
    *os << ")";
}

// Googletest picks up these PrintTo overloads to show values in assertion failures.
inline void PrintTo(const Vector3D& v, std::ostream* os)
{
    printFloats(os, {v.x, v.y, v.z});
}
inline void PrintTo(const VECTOR2D& v, std::ostream* os)
{
    printFloats(os, {v.x, v.y});
}
inline void PrintTo(const VECTOR3DM& v, std::ostream* os)
{
    printFloats(os, {v.x, v.y, v.z});
}
inline void PrintTo(const VECTOR4D& v, std::ostream* os)
{
    printFloats(os, {v.x, v.y, v.z, v.w});
}
inline void PrintTo(const COLOR& c, std::ostream* os)
{
    printFloats(os, {c.r, c.g, c.b, c.a});
}

inline void PrintTo(const MATRIX4X4& m, std::ostream* os)
{
    // One parenthesised group per column, in storage order.
    const float* e = m.entries;
    *os << "columns ";
    for (int c = 0; c < 4; ++c) {
        printFloats(os, {e[4 * c], e[4 * c + 1], e[4 * c + 2], e[4 * c + 3]});
    }
}

inline void PrintTo(const PLANE& p, std::ostream* os)
{
    printFloats(os, {p.normal.x, p.normal.y, p.normal.z});
    *os << " intercept " << p.intercept;
}

// Component-wise comparison for results that carry rounding error (rotations).
inline void expectNear(const VECTOR3DM& actual, const VECTOR3DM& expected, float tolerance = 1e-6f)
{
    // The streamed labels name which component failed.
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

inline void expectNear(const MATRIX4X4& actual, const MATRIX4X4& expected, float tolerance = 1e-5f)
{
    // The tolerance is absolute for each entry, not relative to the entry's size.
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(actual.entries[k], expected.entries[k], tolerance) << "entry " << k;
    }
}
