// Tiny picture files written by the tests: PNG of true colour, grey and palette, and JPEG.
#pragma once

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
    for (const Rgb& p : pixels) {
        samples.insert(samples.end(), {p.r, p.g, p.b});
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

} // namespace testfiles
