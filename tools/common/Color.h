// Linear RGBA colour with components in [0, 1], as the painters work with it.
#pragma once

#include <algorithm>

// Fields default to opaque black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Scaling and adding change only the colour channels; alpha keeps the left operand's value, so
    // a weighted sum keeps its first term's alpha.
    Color operator*(float k) const { return {r * k, g * k, b * k, a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a}; }
};

// Unlike the operators, mix interpolates alpha too; t = 0 gives x and t = 1 gives y.
inline Color mix(const Color& x, const Color& y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

inline float clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

inline float smoothstep(float edge0, float edge1, float x)
{
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
