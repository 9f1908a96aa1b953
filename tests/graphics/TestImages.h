// Tiny picture files written by the tests: PNG of true colour, grey and palette, JPEG, and small pictures
// of known pixels to write in the other kinds (tools/common/PictureWriter).
#pragma once

#include "tools/common/PictureWriter.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace testfiles {

struct Rgb {
    unsigned char r, g, b;
};

// Writes rows top to bottom of the given PNG format (PNG_FORMAT_RGB, PNG_FORMAT_GRAY, ...); a colour map
// makes a palette file whose samples are indices into it.
inline std::vector<unsigned char> pngFile(int width, int height, png_uint_32 format,
                                          const std::vector<unsigned char>& samples,
                                          const std::vector<unsigned char>& colourMap = {})
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 3);
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, map);
    std::vector<unsigned char> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, map);
    return bytes;
}

// An RGB PNG, rows top to bottom, width x height pixels.
inline std::vector<unsigned char> png(int width, int height, const std::vector<Rgb>& pixels)
{
    std::vector<unsigned char> samples;
    samples.reserve(pixels.size() * 3);
    for (const Rgb& p : pixels) {
        samples.push_back(p.r);
        samples.push_back(p.g);
        samples.push_back(p.b);
    }
    return pngFile(width, height, PNG_FORMAT_RGB, samples);
}

inline std::vector<unsigned char> png(int width, int height, Rgb colour)
{
    return png(width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height, colour));
}

inline std::vector<unsigned char> greyPng(int width, int height, unsigned char grey)
{
    return pngFile(width, height, PNG_FORMAT_GRAY,
                   std::vector<unsigned char>(static_cast<std::size_t>(width) * height, grey));
}

// A palette PNG of one colour.
inline std::vector<unsigned char> palettePng(int width, int height, Rgb colour)
{
    return pngFile(width, height, PNG_FORMAT_RGB_COLORMAP,
                   std::vector<unsigned char>(static_cast<std::size_t>(width) * height, 0),
                   {colour.r, colour.g, colour.b});
}

// A JPEG of one level in every sample: colour (3 components) or grey (1).
inline std::vector<unsigned char> jpeg(int width, int height, int components, unsigned char level)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * components, level);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(memory, memory + size);
    std::free(memory);
    return bytes;
}

using picturewriter::RgbaPixels;

// Seven by five pixels, no two alike, so a flipped, mirrored or swapped-channel decode shows. The
// value of each pixel comes from fill(x, y, channel).
template <typename Fill> RgbaPixels knownPicture(Fill fill)
{
    RgbaPixels picture{7, 5, {}};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                picture.rgba.push_back(static_cast<unsigned char>(fill(x, y, channel)));
            }
        }
    }
    return picture;
}

inline RgbaPixels colourPicture()
{
    return knownPicture([](int x, int y, int c) {
        return c == 0 ? 30 * x + 10 : c == 1 ? 45 * y + 5 : c == 2 ? 200 - 9 * x * y : 255;
    });
}

// The colour picture with an alpha falling from left to right.
inline RgbaPixels translucentPicture()
{
    RgbaPixels picture = colourPicture();
    for (std::size_t at = 3; at < picture.rgba.size(); at += 4) {
        picture.rgba[at] = static_cast<unsigned char>(255 - 35 * ((at / 4) % 7));
    }
    return picture;
}

inline RgbaPixels greyPicture()
{
    return knownPicture([](int x, int y, int c) { return c == 3 ? 255 : 20 * x + 30 * y + 5; });
}

// Five bits a channel, widened as readers widen them (the top bits repeated below), so a 16-bit
// picture holds these pixels exactly.
inline RgbaPixels fiveBitPicture()
{
    return knownPicture([](int x, int y, int c) {
        const int five = c == 0 ? 4 * x + 3 : c == 1 ? 31 - 6 * y : (x * y + 7) % 32;
        return c == 3 ? 255 : (five << 3) | (five >> 2);
    });
}

// The picture as PNG, with an alpha channel only when some pixel is not opaque.
inline std::vector<unsigned char> pngTwin(const RgbaPixels& picture)
{
    bool opaque = true;
    std::vector<unsigned char> rgb;
    for (std::size_t at = 0; at < picture.rgba.size(); at += 4) {
        opaque = opaque && picture.rgba[at + 3] == 255;
        rgb.insert(rgb.end(), picture.rgba.begin() + at, picture.rgba.begin() + at + 3);
    }
    return opaque ? pngFile(picture.width, picture.height, PNG_FORMAT_RGB, rgb)
                  : pngFile(picture.width, picture.height, PNG_FORMAT_RGBA, picture.rgba);
}

// RGB or RGBA bytes as RGBA, so pictures of either depth compare.
inline std::vector<unsigned char> asRgba(const unsigned char* pixels, std::size_t count, int depth)
{
    std::vector<unsigned char> rgba;
    for (std::size_t i = 0; i < count; ++i) {
        rgba.insert(rgba.end(), pixels + i * depth, pixels + i * depth + 3);
        rgba.push_back(depth == 4 ? pixels[i * depth + 3] : 255);
    }
    return rgba;
}

} // namespace testfiles
