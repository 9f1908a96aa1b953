/*
 * Pixels stay as float colours until save turns each channel into a byte and hands the packed rows
 * to DevIL, which picks the file format from the extension. Painters go through blend, which
 * ignores pixels outside the picture; at does no such check.
 */
#include "tools/common/Image.h"

#include <IL/il.h>

#include <cmath>
#include <cstdint>

namespace {

std::uint8_t toByte(float v)
{
    // Clamps first, then rounds to nearest: 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

Image::Image(int width, int height, const Color& fill)
    : w(width), h(height), pixels(static_cast<size_t>(width) * height, fill)
{
}

void Image::blend(int x, int y, const Color& c, float coverage)
{
    // Lets painters draw shapes that run past the edges.
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return;
    }
    Color& p = at(x, y);
    p = mix(p, c, clamp01(coverage));
}

bool Image::save(const std::string& path, bool withAlpha) const
{
    const bool png = endsWith(path, ".png");
    // The extension test is case-sensitive, so ".PNG" or ".jpeg" returns false before DevIL is
    // touched.
    if (!png && !endsWith(path, ".jpg")) {
        return false;
    }
    // Alpha is written only for PNG, even when asked for.
    const bool alpha = withAlpha && png;
    const int channels = alpha ? 4 : 3;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * channels);
    for (const Color& c : pixels) {
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
        if (alpha) {
            bytes.push_back(toByte(c.a));
        }
    }
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    const bool made = ilTexImage(w, h, 1, static_cast<ILubyte>(channels), alpha ? IL_RGBA : IL_RGB,
                                 IL_UNSIGNED_BYTE, bytes.data());
    // Our row 0 is the top of the picture; DevIL must write it first.
    ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
    ilEnable(IL_FILE_OVERWRITE);
    ilSetInteger(IL_JPG_QUALITY, 92);
    std::string name = path;
    const bool saved = made && ilSaveImage(name.data());
    // The DevIL image is released whether the save succeeded or not.
    ilDeleteImages(1, &id);
    return saved;
}
