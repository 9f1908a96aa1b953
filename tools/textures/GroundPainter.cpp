/*
 * Paints terrain pictures pixel by pixel from several Noise generators seeded from one seed.
 * paintGround blends a Palette's grass and soil colours through a patch mask; paintHeightMap turns
 * distance from the picture's centre plus noise into a grey height.
 */
#include "tools/textures/GroundPainter.h"

#include "tools/common/Noise.h"

#include <cmath>

GroundPainter::Palette GroundPainter::meadow()
{
    return {{0.17f, 0.32f, 0.10f, 1.0f},
            {0.40f, 0.56f, 0.20f, 1.0f},
            {0.33f, 0.25f, 0.16f, 1.0f},
            {0.52f, 0.42f, 0.28f, 1.0f},
            0.10f};
}

GroundPainter::Palette GroundPainter::steppe()
{
    return {{0.34f, 0.36f, 0.16f, 1.0f},
            {0.62f, 0.60f, 0.32f, 1.0f},
            {0.45f, 0.34f, 0.22f, 1.0f},
            {0.66f, 0.55f, 0.38f, 1.0f},
            0.30f};
}

Image GroundPainter::paintGround(const Palette& palette, int size, std::uint32_t seed)
{
    const Noise base(seed), patches(seed + 1), blades(seed + 2), grit(seed + 3);
    // u and v run from 0 to 8 across the picture; the patches sample at half that (0 to 4) and the
    // grit at 24 times (0 to 192), the same numbers passed as those calls' third arguments.
    const float cells = static_cast<float>(size) / 8.0f;
    Image image(size, size, Color{});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / cells;
            const float v = static_cast<float>(y) / cells;
            const float tone = base.fractal2(u, v, 8, 5);
            // Earth shows where the patch noise passes 1 - earthShare over a band 0.12 wide: 0.84
            // to 0.96 for meadow, 0.64 to 0.76 for steppe.
            const float earth =
                smoothstep(1.0f - palette.earthShare - 0.06f, 1.0f - palette.earthShare + 0.06f,
                           patches.fractal2(u * 0.5f, v * 0.5f, 4, 4));
            // Grass blades: fine streaks, stretched a little in one direction.
            const float blade = blades.fractal2(u * 16.0f, v * 6.0f, 0, 2);
            const float stone = grit.value2(u * 24.0f, v * 24.0f, 192);
            Color grass =
                mix(palette.grassDark, palette.grassLight, clamp01(tone * 0.7f + blade * 0.6f - 0.15f));
            Color soil = mix(palette.earthDark, palette.earthLight, clamp01(tone * 0.8f + stone * 0.3f));
            // The highest grit values become pale stones; the blend toward grey reaches 0.7 at a
            // grit value of 1.
            if (stone > 0.86f) {
                soil = mix(soil, Color{0.70f, 0.68f, 0.64f, 1.0f}, (stone - 0.86f) * 5.0f);
            }
            image.at(x, y) = mix(grass, soil, earth);
        }
    }
    return image;
}

Image GroundPainter::paintHeightMap(int size, float flatShare, std::uint32_t seed)
{
    const Noise relief(seed);
    Image image(size, size, Color{});
    const float half = static_cast<float>(size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) - half) / half;
            const float v = (static_cast<float>(y) - half) / half;
            // A rounded square distance: the open ground is nearly square, like the level.
            const float d = std::pow(std::pow(std::fabs(u), 4.0f) + std::pow(std::fabs(v), 4.0f), 0.25f);
            const float n =
                relief.fractal2(static_cast<float>(x) / 24.0f, static_cast<float>(y) / 24.0f, 0, 4);
            // Where d, shifted by at most ±0.06 of noise, is below flatShare the height is 0; it
            // rises to full near d = 0.98.
            const float rise = smoothstep(flatShare, 0.98f, d + (n - 0.5f) * 0.12f);
            const float h = rise * (0.62f + 0.38f * n);
            // Heights are rounded to steps of 1/255.
            const float g = std::round(h * 255.0f) / 255.0f;
            image.at(x, y) = Color{g, g, g, 1.0f};
        }
    }
    return image;
}
