/*
 * Takes a triangle's normal from two edges and their negated cross product. Vectors are scaled to
 * unit length, with the Vector3D overload going through the float[3] one.
 */
#include "foundation/math/Calculations.h"

#include "foundation/math/VectorOperations.h"

#include <cmath>

namespace {

void difference(const float* a, const float* b, float* out)
{
    for (int i = 0; i < 3; ++i) {
        // Subtracts in double, then rounds once to float.
        out[i] = static_cast<float>(static_cast<double>(a[i]) - b[i]);
    }
}

} // namespace

void Calculations::CalculateNormal(float* out, const float* p1, const float* p2, const float* p3)
{
    float e1[3];
    float e2[3];
    difference(p1, p2, e1);
    difference(p2, p3, e2);
    float n[3];
    VectorOperations().cross_product(e1, e2, n);
    Normalize(n);
    for (int i = 0; i < 3; ++i) {
        // Written only after both edges are taken, so out may be one of the points. For example,
        // p1=(0,0,0), p2=(1,0,0), p3=(0,1,0) give (0,0,-1).
        out[i] = -n[i];
    }
}

void Calculations::Normalize(float* v)
{
    const double x = v[0], y = v[1], z = v[2];
    const float length = std::sqrt(static_cast<float>(x * x + y * y + z * z));
    // A zero length returns early instead of dividing.
    if (length == 0.0f) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        v[i] = static_cast<float>(v[i] / static_cast<double>(length));
    }
}

void Calculations::Normalize(Vector3D& v)
{
    float components[3] = {v.x, v.y, v.z};
    Normalize(components);
    v.set(components[0], components[1], components[2]);
}
