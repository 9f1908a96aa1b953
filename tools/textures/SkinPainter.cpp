/*
 * Paints the model skins by filling rectangles of one Image with procedural surfaces and darkening
 * them with weather. The atlas builders tank, house and tree split the picture into the rectangles
 * the models' skin regions name and call surface painters on each, with seeds offset from one
 * seed; masonry, rock, crate and brass fill a whole picture. Painters overwrite a rect's pixels,
 * so what runs last shows. Rects are half-open, x0 to x1 - 1.
 */
#include "tools/textures/SkinPainter.h"

#include "tools/common/Noise.h"

#include <algorithm>
#include <cmath>

namespace {

float fx(int x)
{
    return static_cast<float>(x);
}

void fill(Image& image, SkinPainter::Rect r, const Color& c)
{
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            image.at(x, y) = c;
        }
    }
}

// Grime and scratches on top of any surface: darker toward the rect's bottom edge.
void weather(Image& image, SkinPainter::Rect r, std::uint32_t seed, float amount)
{
    const Noise dirt(seed);
    for (int y = r.y0; y < r.y1; ++y) {
        // low runs from 0 at the rect's first row to just under 1 at its last.
        const float low = fx(y - r.y0) / fx(r.y1 - r.y0);
        for (int x = r.x0; x < r.x1; ++x) {
            const float n = dirt.fractal2(fx(x) / 16.0f, fx(y) / 16.0f, 0, 4);
            // With n = 1, amount 0.35 and the last row, k is about 0.65; at the first row the
            // noise alone gives at most half of that darkening.
            const float k = 1.0f - amount * (0.5f * n + 0.5f * low * n);
            image.at(x, y) = image.at(x, y) * k;
        }
    }
}

} // namespace

SkinPainter::Camouflage SkinPainter::woodland()
{
    return {{{0.13f, 0.15f, 0.10f, 1.0f},
             {0.29f, 0.35f, 0.19f, 1.0f},
             {0.38f, 0.29f, 0.18f, 1.0f},
             {0.52f, 0.50f, 0.34f, 1.0f}}};
}

SkinPainter::Camouflage SkinPainter::desert()
{
    return {{{0.36f, 0.29f, 0.19f, 1.0f},
             {0.72f, 0.62f, 0.42f, 1.0f},
             {0.55f, 0.45f, 0.30f, 1.0f},
             {0.42f, 0.42f, 0.28f, 1.0f}}};
}

void SkinPainter::camouflage(Image& image, Rect r, const Camouflage& camo, std::uint32_t seed)
{
    const Noise a(seed), b(seed + 7);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            // Noise is sampled in picture coordinates, not rect-relative ones.
            const float u = fx(x) / 48.0f, v = fx(y) / 48.0f;
            const float n = a.fractal2(u, v, 0, 4);
            const float m = b.fractal2(u * 1.3f + 5.0f, v * 1.3f, 0, 4);
            // Colour 1 is the base, 2 where n is high, 0 where m is high (overriding 2), 3 where m
            // is low and n under 0.5; the two m tests cannot both hold.
            int index = 1;
            if (n > 0.56f) {
                index = 2;
            }
            if (m > 0.60f) {
                index = 0;
            }
            if (m < 0.36f && n < 0.5f) {
                index = 3;
            }
            image.at(x, y) = camo.colors[index];
        }
    }
    // Panel seams every 64 pixels give the plates some structure.
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            // Seams fall on rows and columns 0, 64, 128 and so on from the rect's corner,
            // darkening the camouflage by 0.7 before weather.
            if ((x - r.x0) % 64 == 0 || (y - r.y0) % 64 == 0) {
                image.at(x, y) = image.at(x, y) * 0.7f;
            }
        }
    }
    weather(image, r, seed + 11, 0.35f);
}

void SkinPainter::tracks(Image& image, Rect r, std::uint32_t seed)
{
    const Noise grit(seed);
    for (int y = r.y0; y < r.y1; ++y) {
        // The rows repeat every 16 pixels: 0 to 2 at 0.35, 3 to 11 at 0.20, 12 to 15 at 0.12.
        const int phase = (y - r.y0) % 16;
        for (int x = r.x0; x < r.x1; ++x) {
            const float n = grit.fractal2(fx(x) / 6.0f, fx(y) / 6.0f, 0, 3);
            float k = phase < 3 ? 0.35f : (phase < 12 ? 0.20f : 0.12f);
            // Pixels within 6 of the rect's left or right edge are dimmed by 0.6.
            const int edge = std::min(x - r.x0, r.x1 - 1 - x);
            if (edge < 6) {
                k *= 0.6f;
            }
            const float v = k + 0.12f * n;
            image.at(x, y) = Color{v, v * 0.98f, v * 0.93f, 1.0f};
        }
    }
}

void SkinPainter::metal(Image& image, Rect r, Color base, std::uint32_t seed)
{
    const Noise brushed(seed);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            // x is scaled much more slowly than y, so streaks run along x; the base is scaled by
            // 0.75 to 1.25.
            const float n = brushed.fractal2(fx(x) / 40.0f, fx(y) / 3.0f, 0, 3);
            image.at(x, y) = base * (0.75f + 0.5f * n);
        }
    }
    weather(image, r, seed + 3, 0.25f);
}

Image SkinPainter::tank(const Camouflage& camo, int size, std::uint32_t seed)
{
    Image image(size, size, Color{});
    // At size 512 the strips are columns 0 to 255, 256 to 383 and 384 to 511; the metal colour is
    // halfway between camouflage colours 0 and 1.
    camouflage(image, {0, 0, size / 2, size}, camo, seed);
    tracks(image, {size / 2, 0, size * 3 / 4, size}, seed + 1);
    metal(image, {size * 3 / 4, 0, size, size}, mix(camo.colors[0], camo.colors[1], 0.5f), seed + 2);
    return image;
}

void SkinPainter::bricks(Image& image, Rect r, std::uint32_t seed)
{
    const Noise tone(seed), grain(seed + 1);
    // Bricks are 32 by 12 pixels with 2-pixel mortar along each brick's top and left; odd rows
    // shift by 16.
    const int bw = 32, bh = 12;
    for (int y = r.y0; y < r.y1; ++y) {
        const int row = (y - r.y0) / bh;
        const int ly = (y - r.y0) % bh;
        for (int x = r.x0; x < r.x1; ++x) {
            const int shifted = x - r.x0 + (row % 2) * (bw / 2);
            const int col = shifted / bw;
            const int lx = shifted % bw;
            const float g = grain.fractal2(fx(x) / 3.0f, fx(y) / 3.0f, 0, 2);
            if (ly < 2 || lx < 2) {
                const float m = 0.62f + 0.1f * g;
                image.at(x, y) = Color{m, m * 0.97f, m * 0.9f, 1.0f};
                continue;
            }
            // tone is sampled once per brick (col, row), so each brick keeps one colour varied
            // only by grain.
            const float t = tone.value2(fx(col) * 1.7f, fx(row) * 1.3f, 0);
            const Color brick = mix(Color{0.50f, 0.20f, 0.13f, 1.0f}, Color{0.68f, 0.36f, 0.24f, 1.0f}, t);
            image.at(x, y) = brick * (0.85f + 0.3f * g);
        }
    }
}

void SkinPainter::window(Image& image, Rect r)
{
    fill(image, r, Color{0.85f, 0.83f, 0.78f, 1.0f});
    // A 5-pixel frame around glass that darkens downward, crossed by 4-pixel bars at the rect's
    // middle.
    const Rect glass{r.x0 + 5, r.y0 + 5, r.x1 - 5, r.y1 - 5};
    for (int y = glass.y0; y < glass.y1; ++y) {
        for (int x = glass.x0; x < glass.x1; ++x) {
            const float k = fx(y - glass.y0) / fx(glass.y1 - glass.y0);
            image.at(x, y) = mix(Color{0.42f, 0.55f, 0.66f, 1.0f}, Color{0.12f, 0.16f, 0.22f, 1.0f}, k);
        }
    }
    const int mx = (r.x0 + r.x1) / 2, my = (r.y0 + r.y1) / 2;
    fill(image, {mx - 2, glass.y0, mx + 2, glass.y1}, Color{0.85f, 0.83f, 0.78f, 1.0f});
    fill(image, {glass.x0, my - 2, glass.x1, my + 2}, Color{0.85f, 0.83f, 0.78f, 1.0f});
}

void SkinPainter::door(Image& image, Rect r)
{
    fill(image, r, Color{0.30f, 0.22f, 0.14f, 1.0f});
    // Planks are inset 4 pixels at the top and sides but run to the bottom edge, with a seam every
    // 14 pixels from x0.
    for (int y = r.y0 + 4; y < r.y1; ++y) {
        for (int x = r.x0 + 4; x < r.x1 - 4; ++x) {
            const bool seam = (x - r.x0) % 14 == 0;
            image.at(x, y) = seam ? Color{0.22f, 0.15f, 0.09f, 1.0f} : Color{0.45f, 0.31f, 0.18f, 1.0f};
        }
    }
    // The handle is a 5-pixel square from 14 to 9 pixels inside the right edge, at half height.
    fill(image, {r.x1 - 14, (r.y0 + r.y1) / 2, r.x1 - 9, (r.y0 + r.y1) / 2 + 5},
         Color{0.8f, 0.7f, 0.3f, 1.0f});
}

void SkinPainter::roofTiles(Image& image, Rect r, std::uint32_t seed)
{
    const Noise tone(seed);
    // Tiles are 20 by 14 pixels, odd rows shifted by 10.
    const int tw = 20, th = 14;
    for (int y = r.y0; y < r.y1; ++y) {
        const int row = (y - r.y0) / th;
        const float ly = fx((y - r.y0) % th) / th;
        for (int x = r.x0; x < r.x1; ++x) {
            const int shifted = x - r.x0 + (row % 2) * (tw / 2);
            const float lx = fx(shifted % tw) / tw;
            const float t = tone.value2(fx(shifted / tw) * 1.9f, fx(row) * 2.3f, 0);
            // Rounded tiles: brighter on their crown, dark in the overlap at their lower end.
            const float crown = 1.0f - 4.0f * (lx - 0.5f) * (lx - 0.5f);
            // crown is 1 at a tile's middle and 0 at its sides, so k runs 0.6 to 1; the lowest 18%
            // of each tile's rows take 0.55.
            const float k = (0.6f + 0.4f * crown) * (ly > 0.82f ? 0.55f : 1.0f);
            image.at(x, y) = mix(Color{0.52f, 0.18f, 0.12f, 1.0f}, Color{0.70f, 0.30f, 0.18f, 1.0f}, t) * k;
        }
    }
    weather(image, r, seed + 5, 0.3f);
}

Image SkinPainter::house(int size, std::uint32_t seed)
{
    Image image(size, size, Color{});
    const int half = size / 2;
    // Top half: front wall; lower left: gable wall; lower right: roof, as FRONT_WALL, GABLE_WALL
    // and ROOF in ModelLibrary expect.
    bricks(image, {0, 0, size, half}, seed);
    // Front wall: 8 x 5 units over size x size/2 pixels; a door in the middle, a window each side.
    const float ux = fx(size) / 8.0f, uy = fx(half) / 5.0f;
    // At size 512, ux is 64 and uy 51.2, so the door's 3.4 to 4.6 by 2.6 to 5.0 becomes x 217 to
    // 294, y 133 to 256.
    auto at = [&](float x0, float y0, float x1, float y1) {
        return Rect{static_cast<int>(x0 * ux), static_cast<int>(y0 * uy), static_cast<int>(x1 * ux),
                    static_cast<int>(y1 * uy)};
    };
    // Door and windows come after the bricks and overwrite them.
    door(image, at(3.4f, 2.6f, 4.6f, 5.0f));
    window(image, at(1.0f, 1.4f, 2.4f, 2.9f));
    window(image, at(5.6f, 1.4f, 6.6f, 2.9f));
    bricks(image, {0, half, half, size}, seed + 1);
    // The gable window is fixed at 48 by 44 pixels, centred in x on the gable area and starting
    // halfway down it.
    window(image, {half / 2 - 24, half + half * 5 / 10, half / 2 + 24, half + half * 5 / 10 + 44});
    roofTiles(image, {half, half, size, size}, seed + 2);
    // Weather runs after door and windows so they are dirtied too; the roof was weathered inside
    // roofTiles.
    weather(image, {0, 0, size, half}, seed + 3, 0.25f);
    weather(image, {0, half, half, size}, seed + 4, 0.25f);
    return image;
}

Image SkinPainter::masonry(int size, std::uint32_t seed)
{
    const Noise tone(seed), grain(seed + 1);
    Image image(size, size, Color{});
    // Blocks are 48 by 24 with 3-pixel joints dimmed by 0.55, alternate rows shifted by 24.
    const int bw = 48, bh = 24;
    for (int y = 0; y < size; ++y) {
        const int row = y / bh;
        for (int x = 0; x < size; ++x) {
            const int shifted = x + (row % 2) * (bw / 2);
            const int lx = shifted % bw, ly = y % bh;
            const float g = grain.fractal2(fx(x) / 5.0f, fx(y) / 5.0f, 0, 3);
            const float t = tone.value2(fx(shifted / bw) * 1.7f, fx(row) * 1.1f, 0);
            float v = 0.45f + 0.18f * t + 0.18f * (g - 0.5f);
            if (lx < 3 || ly < 3) {
                v *= 0.55f;
            }
            image.at(x, y) = Color{v, v * 0.97f, v * 0.92f, 1.0f};
        }
    }
    weather(image, {0, 0, size, size}, seed + 2, 0.3f);
    return image;
}

Image SkinPainter::rock(int size, std::uint32_t seed)
{
    const Noise shape(seed), vein(seed + 1);
    Image image(size, size, Color{});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float n = shape.fractal2(fx(x) / 32.0f, fx(y) / 32.0f, 0, 6);
            const float c = vein.fractal2(fx(x) / 12.0f, fx(y) / 40.0f, 0, 3);
            // Cracks lie where the vein noise is within 0.02 of 0.5; vein is stretched along y.
            const float crack = smoothstep(0.02f, 0.0f, std::fabs(c - 0.5f));
            float v = 0.32f + 0.35f * n;
            v *= 1.0f - 0.5f * crack;
            // Moss comes from a second, offset sample of the shape noise, fading in between 0.62
            // and 0.75 and tinting up to 70%.
            const float moss = smoothstep(0.62f, 0.75f, shape.value2(fx(x) / 20.0f + 9.0f, fx(y) / 20.0f, 0));
            image.at(x, y) =
                mix(Color{v, v * 0.98f, v * 0.94f, 1.0f}, Color{0.25f, 0.33f, 0.15f, 1.0f}, moss * 0.7f);
        }
    }
    return image;
}

void SkinPainter::bark(Image& image, Rect r, std::uint32_t seed)
{
    const Noise ridges(seed);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const float n = ridges.fractal2(fx(x) / 5.0f, fx(y) / 40.0f, 0, 4);
            // The square root of |sin(12n)| stays high except near the sine's zeros, giving narrow
            // dark furrows along lines of equal noise.
            const float furrow = std::pow(std::fabs(std::sin(n * 12.0f)), 0.5f);
            const float v = 0.12f + 0.22f * furrow;
            image.at(x, y) = Color{v * 1.35f, v * 1.0f, v * 0.7f, 1.0f};
        }
    }
}

void SkinPainter::foliage(Image& image, Rect r, std::uint32_t seed)
{
    const Noise clumps(seed), needles(seed + 1);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const float c = clumps.fractal2(fx(x) / 14.0f, fx(y) / 14.0f, 0, 4);
            const float n = needles.value2(fx(x) / 1.5f, fx(y) / 1.5f, 0);
            // The fine needle value can dim the clump light by up to 30%.
            const float light = clamp01(c * 1.3f - 0.2f) * (0.7f + 0.3f * n);
            image.at(x, y) = mix(Color{0.05f, 0.15f, 0.06f, 1.0f}, Color{0.24f, 0.46f, 0.16f, 1.0f}, light);
        }
    }
}

Image SkinPainter::tree(int size, std::uint32_t seed)
{
    Image image(size, size, Color{});
    bark(image, {0, 0, size / 2, size}, seed);
    foliage(image, {size / 2, 0, size, size}, seed + 1);
    return image;
}

Image SkinPainter::crate(int size, std::uint32_t seed)
{
    const Noise grain(seed), knots(seed + 1);
    Image image(size, size, Color{});
    // At size 256, frame is 28 and plank 51, and the diagonal brace covers |x - y| below 15.
    const int frame = size / 9, plank = size / 5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool border = x < frame || y < frame || x >= size - frame || y >= size - frame;
            const bool brace = std::abs(x - y) < frame / 2 + 1;
            const float g = grain.fractal2(fx(x) / 60.0f, fx(y) / 2.5f, 0, 3);
            const float k = knots.value2(fx(x) / 7.0f, fx(y) / 7.0f, 0);
            float v = 0.55f + 0.3f * g - (k > 0.93f ? 0.15f : 0.0f);
            // Inside the frame and off the brace, the first two rows of each plank height are dark
            // gaps.
            if (!border && !brace && (y % plank) < 2) {
                v *= 0.45f;
            }
            if (border || brace) {
                // Dark seams along the crate's edges and along the inside of its frame.
                const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
                const bool seam = edge < 2 || (edge >= frame - 2 && edge < frame);
                v *= seam ? 0.48f : 0.8f;
            }
            image.at(x, y) = Color{v * 0.78f, v * 0.58f, v * 0.34f, 1.0f};
        }
    }
    return image;
}

Image SkinPainter::brass(int size, std::uint32_t seed)
{
    Image image(size, size, Color{});
    // Brass is the brushed metal surface, weathered, over the whole picture.
    metal(image, {0, 0, size, size}, Color{0.78f, 0.62f, 0.28f, 1.0f}, seed);
    return image;
}
