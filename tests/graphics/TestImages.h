// Tiny image files written by the tests: binary PPM (RGB), PGM (grey) and an 8-bit palette BMP.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testfiles {

struct Rgb {
    unsigned char r, g, b;
};

inline std::vector<unsigned char> netpbm(const std::string& magic, int width, int height,
                                         const std::vector<unsigned char>& samples)
{
    const std::string header =
        magic + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<unsigned char> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    return bytes;
}

// Rows top to bottom, width x height pixels.
inline std::vector<unsigned char> ppm(int width, int height, const std::vector<Rgb>& pixels)
{
    std::vector<unsigned char> samples;
    for (const Rgb& p : pixels) {
        samples.insert(samples.end(), {p.r, p.g, p.b});
    }
    return netpbm("P6", width, height, samples);
}

inline std::vector<unsigned char> ppm(int width, int height, Rgb colour)
{
    return ppm(width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height, colour));
}

inline std::vector<unsigned char> pgm(int width, int height, unsigned char grey)
{
    return netpbm("P5", width, height,
                  std::vector<unsigned char>(static_cast<std::size_t>(width) * height, grey));
}

inline void putLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// An 8-bit palette BMP of one colour; width a multiple of 4 so rows need no padding.
inline std::vector<unsigned char> paletteBmp(int width, int height, Rgb colour)
{
    const std::uint32_t paletteSize = 256 * 4;
    const std::uint32_t pixelOffset = 14 + 40 + paletteSize;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(width * height);
    std::vector<unsigned char> bytes = {'B', 'M'};
    putLittleEndian(bytes, pixelOffset + pixelBytes, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, pixelOffset, 4);
    putLittleEndian(bytes, 40, 4);
    putLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    putLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 8, 2);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, pixelBytes, 4);
    putLittleEndian(bytes, 2835, 4);
    putLittleEndian(bytes, 2835, 4);
    putLittleEndian(bytes, 256, 4);
    putLittleEndian(bytes, 0, 4);
    for (int i = 0; i < 256; ++i) {
        bytes.insert(bytes.end(), {colour.b, colour.g, colour.r, 0});
    }
    bytes.insert(bytes.end(), pixelBytes, 0);
    return bytes;
}

} // namespace testfiles
