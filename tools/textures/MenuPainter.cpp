/*
 * Paints the menu pictures straight into Image pixels: a background scene and item plates with
 * rounded corners. Both end by calling title, which centres a string horizontally and blends a
 * drop shadow and then the lettering over what is already there, using BitmapFont coverage for
 * soft edges; so the scene or plate must be painted first.
 */
#include "tools/textures/MenuPainter.h"

#include "tools/common/Noise.h"
#include "tools/textures/BitmapFont.h"

#include <algorithm>
#include <cmath>

namespace {

float fx(int v)
{
    return static_cast<float>(v);
}

// Distance from a rounded rectangle's edge, negative inside.
float roundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius)
{
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    const float hx = (x1 - x0) / 2.0f - radius, hy = (y1 - y0) / 2.0f - radius;
    const float dx = std::max(std::fabs(x - cx) - hx, 0.0f);
    const float dy = std::max(std::fabs(y - cy) - hy, 0.0f);
    const float inside = std::min(std::max(std::fabs(x - cx) - hx, std::fabs(y - cy) - hy), 0.0f);
    // Outside, the result is the distance from the rectangle shrunk by radius, less radius;
    // inside, the larger axis gap. At the centre of a 100 x 40 box with radius 10: hx 40, hy 10,
    // inside -10, result -20, the distance to the long edges.
    return std::sqrt(dx * dx + dy * dy) + inside - radius;
}

} // namespace

void MenuPainter::title(Image& image, const std::string& text, float cell, float top, const Color& light,
                        const Color& dark)
{
    const float left = (fx(image.width()) - BitmapFont::textWidth(text, cell)) / 2.0f;
    const float textHeight = 7.0f * cell;
    // The shadow offset grows with the cell size but is never under 2 pixels.
    const float shadow = std::max(2.0f, cell * 0.25f);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const float px = fx(x), py = fx(y);
            const float drop = BitmapFont::coverage(text, left + shadow, top + shadow, cell, px, py);
            // Shadow and face both carry the pixel's existing alpha into the blend, so clear
            // pixels around an item plate gain no opacity.
            image.blend(x, y, Color{0.0f, 0.0f, 0.0f, image.at(x, y).a}, drop * 0.8f);
            const float cover = BitmapFont::coverage(text, left, top, cell, px, py);
            if (cover <= 0.0f) {
                continue;
            }
            // Metal lettering: bright at the top, darker toward the base.
            const float k = clamp01((py - top) / textHeight);
            const Color face = mix(light, dark, k);
            image.blend(x, y, Color{face.r, face.g, face.b, image.at(x, y).a}, cover);
        }
    }
}

Image MenuPainter::background(int width, int height, std::uint32_t seed)
{
    const Noise clouds(seed), ridge(seed + 1), near(seed + 2);
    Image image(width, height, Color{});
    // The sky gradient reaches full glow at the horizon and stays there below it, as clamp01 caps
    // y / horizon at 1.
    const float horizon = fx(height) * 0.62f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = fx(x) / fx(width), v = fx(y) / fx(height);
            // Evening sky: deep blue above, warm glow at the horizon, drifting cloud bands.
            Color sky = mix(Color{0.06f, 0.09f, 0.20f, 1.0f}, Color{0.86f, 0.46f, 0.20f, 1.0f},
                            std::pow(clamp01(fx(y) / horizon), 1.8f));
            // v is scaled three times as fast as u, stretching the clouds into horizontal bands.
            const float c = clouds.fractal2(u * 6.0f, v * 18.0f, 0, 5);
            sky = mix(sky, Color{0.30f, 0.22f, 0.28f, 1.0f}, smoothstep(0.5f, 0.75f, c) * 0.75f);
            // far lies 4 to 14% of the height above the horizon and close from 6% below to 6%
            // above it, as their noise runs from 0 to 1; both vary only with u.
            const float far = horizon - fx(height) * (0.04f + 0.10f * ridge.fractal2(u * 5.0f, 0.5f, 0, 4));
            const float close = horizon + fx(height) * (0.06f - 0.12f * near.fractal2(u * 3.0f, 2.5f, 0, 4));
            // close is tested first, so near ground hides the far ridge where they overlap; the
            // ridge keeps 25% of the sky behind it.
            if (fx(y) > close) {
                const float g = near.fractal2(u * 40.0f, v * 40.0f, 0, 3);
                sky = Color{0.05f + 0.05f * g, 0.07f + 0.06f * g, 0.04f, 1.0f};
            } else if (fx(y) > far) {
                sky = mix(Color{0.16f, 0.14f, 0.20f, 1.0f}, sky, 0.25f);
            }
            image.at(x, y) = sky;
        }
    }
    // Cells are 2.2% and 0.6% of the height: at a height of 600 the big title has 13.2-pixel cells
    // and is 41 x 13.2 = 541 pixels wide.
    title(image, "GRELLON", fx(height) * 0.022f, fx(height) * 0.05f, Color{1.0f, 0.92f, 0.62f, 1.0f},
          Color{0.72f, 0.38f, 0.12f, 1.0f});
    title(image, "TANK BATTLE PROTOTYP", fx(height) * 0.006f, fx(height) * 0.215f,
          Color{0.95f, 0.93f, 0.88f, 1.0f}, Color{0.75f, 0.72f, 0.66f, 1.0f});
    return image;
}

Image MenuPainter::item(const std::string& text, bool hover, int width, int height, float cell)
{
    const Color border = hover ? Color{1.0f, 0.82f, 0.35f, 1.0f} : Color{0.62f, 0.60f, 0.50f, 1.0f};
    const Color fillTop = hover ? Color{0.62f, 0.33f, 0.06f, 1.0f} : Color{0.16f, 0.19f, 0.14f, 1.0f};
    const Color fillLow = hover ? Color{0.36f, 0.15f, 0.02f, 1.0f} : Color{0.07f, 0.08f, 0.06f, 1.0f};
    // Clear pixels carry the border colour, so filtering at the plate's edge shows no dark fringe.
    Image image(width, height, Color{border.r, border.g, border.b, 0.0f});
    // Margin, corner radius and border width scale with the height; at 64 pixels they are 3.84,
    // 14.08 and 2.24.
    const float m = fx(height) * 0.06f, radius = fx(height) * 0.22f, line = fx(height) * 0.035f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance is taken at the pixel centre; pixels outside keep the clear fill, those
            // within line of the edge become border.
            const float d =
                roundedBox(fx(x) + 0.5f, fx(y) + 0.5f, m, m, fx(width) - m, fx(height) - m, radius);
            if (d > 0.0f) {
                continue;
            }
            const Color body = mix(fillTop, fillLow, fx(y) / fx(height));
            image.at(x, y) = d > -line ? border : body;
        }
    }
    // The text is centred vertically on its seven cell rows.
    const float top = (fx(height) - 7.0f * cell) / 2.0f;
    const Color light = hover ? Color{1.0f, 1.0f, 0.85f, 1.0f} : Color{0.92f, 0.90f, 0.82f, 1.0f};
    const Color dark = hover ? Color{1.0f, 0.78f, 0.30f, 1.0f} : Color{0.62f, 0.60f, 0.52f, 1.0f};
    title(image, text, cell, top, light, dark);
    return image;
}
