/*
 * Length, normalisation and scaling of a two-float vector, with products formed in double and
 * rounded to float once.
 */
#include "foundation/math/VECTOR2D.h"

#include <cmath>

float VECTOR2D::GetLength() const
{
    return std::sqrt(static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

void VECTOR2D::Normalize()
{
    const float length = GetLength();
    // Skipping length 0 avoids a division by zero in 1 / length.
    if (length == 1.0f || length == 0.0f) {
        return;
    }
    *this = *this * (1.0f / length);
}

VECTOR2D VECTOR2D::GetNormalized() const
{
    VECTOR2D result(*this);
    result.Normalize();
    return result;
}

VECTOR2D VECTOR2D::operator*(const float s) const
{
    return VECTOR2D(static_cast<float>(static_cast<double>(x) * s),
                    static_cast<float>(static_cast<double>(y) * s));
}

VECTOR2D operator*(float s, const VECTOR2D& v)
{
    return v * s;
}
