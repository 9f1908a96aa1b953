/*
 * Each helper reads its float[3] operands, computes in double and writes back through store, which
 * rounds every component to float. normalize builds on dot_product, which already returns a float,
 * so its square root and divisor rest on a length rounded to float precision.
 */
#include "foundation/math/VectorOperations.h"

#include <cmath>

float VectorOperations::dot_product(const float* a, const float* b) const
{
    return static_cast<float>(static_cast<double>(a[0]) * b[0] + static_cast<double>(a[1]) * b[1] +
                              static_cast<double>(a[2]) * b[2]);
}

void VectorOperations::normalize(float* v) const
{
    const double factor = 1.0 / std::sqrt(dot_product(v, v));
    store(v, v[0] * factor, v[1] * factor, v[2] * factor);
}

void VectorOperations::cross_product(const float* a, const float* b, float* out) const
{
    // Everything is read before out is written, so out may be a or b.
    const double a0 = a[0], a1 = a[1], a2 = a[2];
    const double b0 = b[0], b1 = b[1], b2 = b[2];
    store(out, a1 * b2 - a2 * b1, a2 * b0 - a0 * b2, a0 * b1 - a1 * b0);
}

void VectorOperations::rotationX(float* v, double angle) const
{
    const double c = std::cos(angle), s = std::sin(angle);
    // Example: an angle of pi/2 gives c near 0 and s equal to 1, so (0, 1, 0) turns into about (0,
    // 0, -1) while x passes through unchanged.
    store(v, v[0], c * v[1] + s * v[2], -s * v[1] + c * v[2]);
}

void VectorOperations::rotationY(float* v, double angle) const
{
    const double c = std::cos(angle), s = std::sin(angle);
    store(v, c * v[0] - s * v[2], v[1], s * v[0] + c * v[2]);
}

void VectorOperations::rotationZ(float* v, double angle) const
{
    const double c = std::cos(angle), s = std::sin(angle);
    store(v, c * v[0] + s * v[1], -s * v[0] + c * v[1], v[2]);
}

void VectorOperations::scale(float* v, double s) const
{
    store(v, v[0] * s, v[1] * s, v[2] * s);
}
