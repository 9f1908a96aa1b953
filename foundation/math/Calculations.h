// Triangle normals and normalisation for model geometry held as float[3] or Vector3D.
#pragma once

#include "foundation/math/Vector3D.h"

class Calculations {
public:
    // out := unit vector along (p2 - p3) x (p1 - p2); a degenerate triangle gives (0, 0, 0).
    // out may be one of the points.
    static void CalculateNormal(float* out, const float* p1, const float* p2, const float* p3);
    // Scales v to length 1; the zero vector stays as it is.
    static void Normalize(float* v);
    static void Normalize(Vector3D& v);
};
