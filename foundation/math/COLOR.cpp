/*
 * Defines the named colours, scaling by a factor from either side, and clamping of components.
 * Scaling multiplies all four components, so red * 0.5 gives (0.5, 0, 0, 0.5).
 */
#include "foundation/math/COLOR.h"

#include <initializer_list>

namespace {

void clampTo01(float& value)
{
    if (value > 1.0f) {
        value = 1.0f;
    } else if (value < 0.0f) {
        value = 0.0f;
    }
}

} // namespace

const COLOR white(1.0f, 1.0f, 1.0f, 1.0f);
const COLOR black(0.0f, 0.0f, 0.0f, 0.0f);
const COLOR red(1.0f, 0.0f, 0.0f, 1.0f);
const COLOR green(0.0f, 1.0f, 0.0f, 1.0f);
const COLOR blue(0.0f, 0.0f, 1.0f, 1.0f);
const COLOR cyan(0.0f, 1.0f, 1.0f, 1.0f);
const COLOR magenta(1.0f, 0.0f, 1.0f, 1.0f);
const COLOR yellow(1.0f, 1.0f, 0.0f, 1.0f);

COLOR COLOR::operator*(const float s) const
{
    return COLOR(r * s, g * s, b * s, a * s);
}

COLOR operator*(float s, const COLOR& c)
{
    return c * s;
}

void COLOR::ClampTo01()
{
    // Pointers to the four members, so the helper clamps each one in place.
    for (float* component : {&r, &g, &b, &a}) {
        clampTo01(*component);
    }
}
