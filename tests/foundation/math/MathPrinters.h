// Readable failure messages for the mathematics types: every float with all its digits.
#pragma once

#include "foundation/math/Vector3D.h"

#include <iomanip>
#include <ostream>

inline void PrintTo(const Vector3D& v, std::ostream* os)
{
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
