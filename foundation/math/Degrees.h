// Degree angles of the vector and matrix types: converted to radians in double, with sine and cosine
// taken in double and kept as floats.
#pragma once

#include <cmath>

struct SineCosine {
    float sine;
    float cosine;
};

inline double degreesToRadians(double degrees)
{
    return degrees * 3.141592653589793 / 180.0;
}

inline SineCosine sineCosineOfDegrees(double degrees)
{
    const double radians = degreesToRadians(degrees);
    return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}
