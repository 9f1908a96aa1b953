/*
 * Paints square particle sprites from each pixel's distance and angle from the centre. cloud sets
 * brightness from the distance against an edge that moves with noise; blow varies with the angle
 * how far orange rays reach around a white core. Every pixel's alpha is 1.
 */
#include "tools/textures/ParticlePainter.h"

#include "tools/common/Noise.h"

#include <cmath>

namespace {

// Offset from the picture's centre in units of its radius.
void polar(int x, int y, int size, float* r, float* angle)
{
    // Pixel centres are used, so the picture is symmetric; r is 1 at the middle of each side and
    // about 1.41 at the corners.
    const float half = static_cast<float>(size) / 2.0f;
    const float u = (static_cast<float>(x) + 0.5f - half) / half;
    const float v = (static_cast<float>(y) + 0.5f - half) / half;
    *r = std::sqrt(u * u + v * v);
    *angle = std::atan2(v, u);
}

} // namespace

Image ParticlePainter::cloud(int size, std::uint32_t seed)
{
    const Noise puff(seed);
    Image image(size, size, Color{0.0f, 0.0f, 0.0f, 1.0f});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r, angle;
            polar(x, y, size, &r, &angle);
            const float n = puff.fractal2(static_cast<float>(x) / 14.0f, static_cast<float>(y) / 14.0f, 0, 5);
            // With n = 0.5 the edge is at 0.795 of the radius and the fade's other bound at a
            // quarter of that, 0.199.
            const float edge = 0.62f + 0.35f * n;
            const float body = smoothstep(edge, edge * 0.25f, r);
            const float v = clamp01(body * (0.55f + 0.6f * n));
            image.at(x, y) = Color{v, v, v * 0.96f, 1.0f};
        }
    }
    return image;
}

Image ParticlePainter::blow(int size, std::uint32_t seed)
{
    const Noise rays(seed);
    Image image(size, size, Color{0.0f, 0.0f, 0.0f, 1.0f});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r, angle;
            polar(x, y, size, &r, &angle);
            // Rays: noise around the circle, sampled on a ring so that it closes.
            const float ray =
                rays.fractal2(std::cos(angle) * 3.0f + 4.0f, std::sin(angle) * 3.0f + 4.0f, 0, 3);
            // The ring has radius 3 about (4, 4); reach runs from 0.35 to 0.95 of the radius as
            // ray goes from 0 to 1.
            const float reach = 0.35f + 0.6f * ray * ray;
            const float glow = smoothstep(reach, 0.0f, r);
            const float core = smoothstep(0.3f, 0.0f, r);
            const Color fire = mix(Color{0.55f, 0.12f, 0.02f, 1.0f}, Color{1.0f, 0.72f, 0.25f, 1.0f}, glow);
            // fire is scaled by glow, so it dims toward black where the rays end; the core is
            // mixed over it.
            const Color c = mix(fire * glow, Color{1.0f, 0.97f, 0.85f, 1.0f}, core);
            image.at(x, y) = Color{c.r, c.g, c.b, 1.0f};
        }
    }
    return image;
}
