// PNG through libpng's simplified reader: palette, grey, 16-bit and interlaced files all arrive as 8-bit
// RGB or RGBA rows; a corrupt file ends in an error, never in a partial picture.
#include "graphics/textures/PictureFile.h"

#include <png.h>

#include <algorithm>

namespace {

// libpng takes a chunk's length on trust and spends seconds skipping a claimed gigabyte of a short file,
// so every chunk must lie inside the file before libpng sees it.
bool chunksFit(const std::vector<unsigned char>& bytes)
{
    std::size_t at = 8;
    while (bytes.size() - at >= 12) {
        const std::size_t length = std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
                                   std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12) {
            return false;
        }
        if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND")) {
            return true;
        }
        at += length + 12;
    }
    return false;
}

} // namespace

bool PictureFile::decodePng(const std::vector<unsigned char>& bytes)
{
    if (!chunksFit(bytes)) {
        error = "a chunk reaches past the end of the file";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    if (!acceptSize(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    const bool trueColour = (image.format & ~PNG_FORMAT_FLAG_LINEAR) == PNG_FORMAT_RGB;
    image.format = trueColour ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    depth = trueColour ? 3 : 4;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}
