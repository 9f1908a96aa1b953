// An RGBA picture in memory, row 0 at the top, and its writer. PNG keeps the alpha channel when asked
// to; JPEG always stores RGB.
#pragma once

#include "tools/common/Color.h"

#include <string>
#include <vector>

class Image {
public:
    Image(int width, int height, const Color& fill);

    int width() const { return w; }
    int height() const { return h; }

    Color& at(int x, int y) { return pixels[static_cast<size_t>(y) * w + x]; }
    const Color& at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    // Covers the pixel with c by the given coverage (0 keeps it, 1 replaces it), alpha included.
    void blend(int x, int y, const Color& c, float coverage);

    // Writes the picture by the file's extension (".png" or ".jpg"); false when it cannot be written.
    bool save(const std::string& path, bool withAlpha) const;

private:
    int w;
    int h;
    std::vector<Color> pixels;
};
