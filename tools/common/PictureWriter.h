// Writers of the picture kinds the game reads besides PNG and JPEG, each in the layouts that matter to a
// reader: TGA, BMP, PCX, PNM, GIF and TIFF, from 8-bit RGBA pixels. The tests and the fuzz seeds use them
// to make pictures whose pixels are known. Palette layouts need at most 256 colours in the picture.
#pragma once

#include <cstdint>
#include <vector>

namespace picturewriter {

using Bytes = std::vector<std::uint8_t>;

// Four bytes a pixel, red, green, blue, alpha; row 0 at the top.
struct RgbaPixels {
    int width = 0;
    int height = 0;
    Bytes rgba;
};

enum class TgaLayout { Grey8, Mapped8, Rgb16, Rgb24, Rgba32 };
// The 16-bit layout keeps the top five bits of each colour and stores every pixel as opaque.
Bytes tga(const RgbaPixels& picture, TgaLayout layout, bool runLength, bool topRowFirst);

enum class BmpLayout { Mapped8, Mapped8RunLength, Bgr24, Bgra32 };
Bytes bmp(const RgbaPixels& picture, BmpLayout layout);

enum class PcxLayout { Mapped8, Rgb24 };
Bytes pcx(const RgbaPixels& picture, PcxLayout layout);

// Grey layouts take the red channel.
enum class PnmLayout { Ppm, Pgm, PpmText, PgmText };
Bytes pnm(const RgbaPixels& picture, PnmLayout layout);

// Every frame at the top left of a screen as large as the largest one; all pixels opaque.
Bytes gif(const std::vector<RgbaPixels>& frames);

enum class TiffLayout { Rgb, Rgba, Grey, Mapped };
Bytes tiff(const RgbaPixels& picture, TiffLayout layout, bool bigEndian);

} // namespace picturewriter
