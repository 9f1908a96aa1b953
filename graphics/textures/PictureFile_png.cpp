// PNG through libpng's simplified reader: palette, grey, 16-bit and interlaced files all arrive as 8-bit
// RGB or RGBA rows; a corrupt file ends in an error, never in a partial picture.
#include "graphics/textures/PictureFile.h"

#include <png.h>

bool PictureFile::decodePng(const std::vector<unsigned char>& bytes)
{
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
