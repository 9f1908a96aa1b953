/*
 * Encodes an RGBA picture, or for GIF a list of frames, as the complete bytes of a TGA, BMP, PCX,
 * PNM, GIF or TIFF file, with the layout chosen by an enum. Every writer reads pixels through
 * pixelAt, four bytes per pixel in row order. TGA, BMP, PCX and GIF put multi-byte fields out
 * little endian; TIFF has its own writer for either byte order. Palette layouts first build a
 * Palette, whose indices follow the same row order, then look up each pixel's index by position.
 * The result is returned in memory; nothing is written to disk here.
 */
#include "tools/common/PictureWriter.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace picturewriter {

namespace {

using Colour = std::array<std::uint8_t, 4>;

Colour pixelAt(const RgbaPixels& picture, int x, int y)
{
    // Offset is (y * width + x) * 4: in a picture 3 wide, x = 1 and y = 2 start at byte 28.
    const std::size_t at = (std::size_t(y) * picture.width + x) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

void put16le(Bytes& out, unsigned value)
{
    // Low byte first, keeping only the low 16 bits: 0x1234 gives 0x34, 0x12.
    out.push_back(value & 0xff);
    out.push_back((value >> 8) & 0xff);
}

void put32le(Bytes& out, std::uint32_t value)
{
    put16le(out, value & 0xffff);
    put16le(out, value >> 16);
}

// A colour table of the picture's colours in the order they first appear, and each pixel's index.
struct Palette {
    // At most 256 entries, so each index fits in one byte.
    std::vector<Colour> colours;
    // One index per pixel across all frames in turn, each frame in row order.
    Bytes indices;
};

Palette paletteOf(const std::vector<RgbaPixels>& frames)
{
    Palette palette;
    std::map<Colour, std::uint8_t> known;
    for (const RgbaPixels& picture : frames) {
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                // Colours compare on all four channels, so two pixels that differ only in alpha
                // take two entries.
                const Colour c = pixelAt(picture, x, y);
                auto found = known.find(c);
                if (found == known.end()) {
                    // The 257th distinct colour throws; the 256th still gets index 255.
                    if (palette.colours.size() == 256) {
                        throw std::invalid_argument("more than 256 colours for a palette picture");
                    }
                    found = known.emplace(c, std::uint8_t(palette.colours.size())).first;
                    palette.colours.push_back(c);
                }
                palette.indices.push_back(found->second);
            }
        }
    }
    return palette;
}

Palette paletteOf(const RgbaPixels& picture)
{
    return paletteOf(std::vector<RgbaPixels>{picture});
}

// ---- TGA

Bytes tgaPixel(const Colour& c, TgaLayout layout, std::uint8_t index)
{
    // Grey8 takes the red channel as the grey level. Rgb24 and Rgba32 go out blue first, as TGA
    // stores them.
    switch (layout) {
    case TgaLayout::Grey8:
        return {c[0]};
    case TgaLayout::Mapped8:
        return {index};
    case TgaLayout::Rgb16: {
        Bytes out;
        // Five bits per channel taken from the top of each byte, red at bit 10, with bit 15 set to
        // match the one alpha bit in the header: (255, 0, 0) gives 0x8000 | 31 << 10 = 0xFC00.
        put16le(out, 0x8000u | unsigned(c[0] >> 3) << 10 | unsigned(c[1] >> 3) << 5 | unsigned(c[2] >> 3));
        return out;
    }
    case TgaLayout::Rgb24:
        return {c[2], c[1], c[0]};
    case TgaLayout::Rgba32:
        return {c[2], c[1], c[0], c[3]};
    }
    // Reached only for a value outside the enum, which yields an empty pixel.
    return {};
}

// Run-length packets of one row: a repeated pixel as one run packet, anything else as raw packets.
void tgaRunLengthRow(Bytes& out, const std::vector<Bytes>& row)
{
    std::size_t at = 0;
    while (at < row.size()) {
        std::size_t run = 1;
        // A packet holds at most 128 pixels because its count is stored as count - 1 in seven
        // bits.
        while (at + run < row.size() && run < 128 && row[at + run] == row[at]) {
            ++run;
        }
        if (run > 1) {
            // Run header: high bit set, low bits hold run - 1, so five equal pixels give 0x84 and
            // then the pixel once.
            out.push_back(std::uint8_t(0x80 | (run - 1)));
            out.insert(out.end(), row[at].begin(), row[at].end());
            at += run;
            continue;
        }
        std::size_t raw = 1;
        // A raw packet stops before a pixel that equals the one after it, so the pair can start a
        // run: A B C C gives raw header 0x01 with A B, then run 0x81 with C.
        while (at + raw < row.size() && raw < 128 &&
               !(at + raw + 1 < row.size() && row[at + raw] == row[at + raw + 1])) {
            ++raw;
        }
        out.push_back(std::uint8_t(raw - 1));
        for (std::size_t i = 0; i < raw; ++i) {
            out.insert(out.end(), row[at + i].begin(), row[at + i].end());
        }
        at += raw;
    }
}

} // namespace

Bytes tga(const RgbaPixels& picture, TgaLayout layout, bool runLength, bool topRowFirst)
{
    const bool mapped = layout == TgaLayout::Mapped8;
    const Palette palette = mapped ? paletteOf(picture) : Palette{};
    // Indexed by the layout's value, so entry k belongs to the layout whose value is k. In TGA,
    // image type 1 is colour-mapped, 2 is true colour and 3 is grey.
    static const std::uint8_t IMAGE_TYPE[] = {3, 1, 2, 2, 2};
    static const std::uint8_t PIXEL_BITS[] = {8, 8, 16, 24, 32};
    static const std::uint8_t ALPHA_BITS[] = {0, 0, 1, 0, 8};
    const int kind = int(layout);
    // No image id; a colour map only for Mapped8; adding 8 to the type selects the run-length
    // variant (Rgb24 gives type 10); then a 16-bit first-map-index of 0.
    Bytes out = {0, std::uint8_t(mapped ? 1 : 0), std::uint8_t(IMAGE_TYPE[kind] + (runLength ? 8 : 0)), 0, 0};
    put16le(out, unsigned(palette.colours.size()));
    // Each map entry takes 24 bits, matching the three bytes written per palette colour below.
    out.push_back(mapped ? 24 : 0);
    // The x and y origins, both 0, written as a single 32-bit zero.
    put32le(out, 0);
    put16le(out, unsigned(picture.width));
    put16le(out, unsigned(picture.height));
    out.push_back(PIXEL_BITS[kind]);
    // Descriptor: alpha bit count in the low bits; 0x20 says the first stored row is the top one.
    out.push_back(std::uint8_t(ALPHA_BITS[kind] | (topRowFirst ? 0x20 : 0)));
    for (const Colour& c : palette.colours) {
        out.insert(out.end(), {c[2], c[1], c[0]});
    }
    for (int row = 0; row < picture.height; ++row) {
        // Rows are stored bottom up unless topRowFirst, matching the descriptor bit.
        const int y = topRowFirst ? row : picture.height - 1 - row;
        std::vector<Bytes> pixels;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t index = mapped ? palette.indices[std::size_t(y) * picture.width + x] : 0;
            pixels.push_back(tgaPixel(pixelAt(picture, x, y), layout, index));
        }
        if (runLength) {
            // Packets are built one row at a time, so none spans two rows.
            tgaRunLengthRow(out, pixels);
        } else {
            for (const Bytes& p : pixels) {
                out.insert(out.end(), p.begin(), p.end());
            }
        }
    }
    return out;
}

// ---- BMP

namespace {

Bytes bmpRows(const RgbaPixels& picture, BmpLayout layout, const Palette& palette)
{
    Bytes out;
    // A BMP with positive height stores its bottom row first, so y counts down.
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        // Null for the unmapped layouts, which never read it.
        const std::uint8_t* indices =
            palette.indices.empty() ? nullptr : palette.indices.data() + std::size_t(y) * picture.width;
        if (layout == BmpLayout::Mapped8RunLength) {
            for (int x = 0; x < picture.width;) {
                int run = 1;
                // Encoded mode: a count byte of at most 255, then the index. Each row ends with
                // the 0, 0 end-of-line pair and gets no four-byte padding.
                while (x + run < picture.width && run < 255 && indices[x + run] == indices[x]) {
                    ++run;
                }
                out.insert(out.end(), {std::uint8_t(run), indices[x]});
                x += run;
            }
            out.insert(out.end(), {0, 0});
            continue;
        }
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = pixelAt(picture, x, y);
            if (layout == BmpLayout::Mapped8) {
                out.push_back(indices[x]);
            } else if (layout == BmpLayout::Bgr24) {
                out.insert(out.end(), {c[2], c[1], c[0]});
            } else {
                out.insert(out.end(), {c[2], c[1], c[0], c[3]});
            }
        }
        // Unencoded rows are padded to a multiple of four bytes: a Bgr24 row 3 pixels wide is 9
        // bytes plus 3 zeros.
        while ((out.size() - start) % 4 != 0) {
            out.push_back(0);
        }
    }
    if (layout == BmpLayout::Mapped8RunLength) {
        // The 0, 1 pair ends the bitmap.
        out.insert(out.end(), {0, 1});
    }
    return out;
}

} // namespace

Bytes bmp(const RgbaPixels& picture, BmpLayout layout)
{
    const bool mapped = layout == BmpLayout::Mapped8 || layout == BmpLayout::Mapped8RunLength;
    const Palette palette = mapped ? paletteOf(picture) : Palette{};
    const Bytes rows = bmpRows(picture, layout, palette);
    // Pixel data follows the 14-byte file header, the 40-byte info header and four bytes per
    // palette colour: ten colours put it at 94.
    const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.colours.size()) * 4;
    Bytes out = {'B', 'M'};
    // The whole file size, then four reserved zero bytes.
    put32le(out, offset + std::uint32_t(rows.size()));
    put32le(out, 0);
    put32le(out, offset);
    put32le(out, 40);
    put32le(out, std::uint32_t(picture.width));
    // Positive height marks the bottom-up order that bmpRows writes.
    put32le(out, std::uint32_t(picture.height));
    put16le(out, 1);
    put16le(out, mapped ? 8 : layout == BmpLayout::Bgr24 ? 24 : 32);
    // Compression 1 is the BMP 8-bit run-length scheme; 0 is none.
    put32le(out, layout == BmpLayout::Mapped8RunLength ? 1 : 0);
    put32le(out, std::uint32_t(rows.size()));
    // Horizontal and vertical resolution, in pixels per metre.
    put32le(out, 2835);
    put32le(out, 2835);
    // Colours used, then 0 for important colours, meaning all of them.
    put32le(out, std::uint32_t(palette.colours.size()));
    put32le(out, 0);
    for (const Colour& c : palette.colours) {
        // Palette entries go out as blue, green, red plus a reserved zero.
        out.insert(out.end(), {c[2], c[1], c[0], 0});
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// ---- PCX

namespace {

// One plane's line, run-length encoded; a run never crosses the line.
void pcxLine(Bytes& out, const Bytes& line)
{
    for (std::size_t x = 0; x < line.size();) {
        std::size_t run = 1;
        // Runs are capped at 63 because the count sits in the low six bits of a byte whose top two
        // bits are set.
        while (x + run < line.size() && run < 63 && line[x + run] == line[x]) {
            ++run;
        }
        // A single byte of 0xC0 or more would be read as a count, so it gets a count of 1 first:
        // 0xC5 alone becomes 0xC1, 0xC5.
        if (run > 1 || line[x] >= 0xc0) {
            out.push_back(std::uint8_t(0xc0 | run));
        }
        out.push_back(line[x]);
        x += run;
    }
}

} // namespace

Bytes pcx(const RgbaPixels& picture, PcxLayout layout)
{
    const bool mapped = layout == PcxLayout::Mapped8;
    const Palette palette = mapped ? paletteOf(picture) : Palette{};
    const int planes = mapped ? 1 : 3;
    // Each plane's line is padded to an even byte count, so width 5 gives 6 bytes, the last one 0.
    const int lineBytes = picture.width + picture.width % 2;
    // Manufacturer byte, version 5, run-length encoding, 8 bits per pixel per plane.
    Bytes out = {0x0a, 5, 1, 8};
    put16le(out, 0);
    put16le(out, 0);
    // The window bounds are inclusive, so its far corner is width - 1, height - 1.
    put16le(out, unsigned(picture.width - 1));
    put16le(out, unsigned(picture.height - 1));
    put16le(out, 72);
    put16le(out, 72);
    // Zero-fills the 16-colour header palette and the reserved byte up to offset 65, where the
    // plane count goes.
    out.resize(65, 0);
    out.push_back(std::uint8_t(planes));
    put16le(out, unsigned(lineBytes));
    put16le(out, 1);
    // The header is always 128 bytes, zero past the palette-info field.
    out.resize(128, 0);
    for (int y = 0; y < picture.height; ++y) {
        // Unmapped pictures write each row's red, green and blue planes one after another; alpha
        // is dropped.
        for (int plane = 0; plane < planes; ++plane) {
            Bytes line(std::size_t(lineBytes), 0);
            for (int x = 0; x < picture.width; ++x) {
                line[x] = mapped ? palette.indices[std::size_t(y) * picture.width + x]
                                 : pixelAt(picture, x, y)[plane];
            }
            pcxLine(out, line);
        }
    }
    if (mapped) {
        // 0x0C introduces the 256-colour palette at the end; it always has 256 RGB entries, with
        // black after the picture's own colours.
        out.push_back(0x0c);
        for (std::size_t i = 0; i < 256; ++i) {
            const Colour c = i < palette.colours.size() ? palette.colours[i] : Colour{0, 0, 0, 0};
            out.insert(out.end(), {c[0], c[1], c[2]});
        }
    }
    return out;
}

// ---- PNM

Bytes pnm(const RgbaPixels& picture, PnmLayout layout)
{
    // Grey layouts write only the red channel, as tgaPixel does for Grey8.
    const bool grey = layout == PnmLayout::Pgm || layout == PnmLayout::PgmText;
    const bool text = layout == PnmLayout::PpmText || layout == PnmLayout::PgmText;
    // P2 and P5 are grey, P3 and P6 colour, each pair as text and binary.
    const char magic = grey ? (text ? '2' : '5') : (text ? '3' : '6');
    const std::string header = std::string("P") + magic + "\n# made by the game's tools\n" +
                               std::to_string(picture.width) + " " + std::to_string(picture.height) +
                               "\n255\n";
    Bytes out(header.begin(), header.end());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = pixelAt(picture, x, y);
            for (int channel = 0; channel < (grey ? 1 : 3); ++channel) {
                if (text) {
                    const std::string number = std::to_string(c[channel]) + " ";
                    out.insert(out.end(), number.begin(), number.end());
                } else {
                    out.push_back(c[channel]);
                }
            }
        }
        // Text output ends each row with a newline; binary output has no row separator.
        if (text) {
            out.push_back('\n');
        }
    }
    return out;
}

// ---- GIF

namespace {

// Codes of nine bits, least significant bit first. Every pixel goes out as its own code and a clear
// code follows every 250, so the decoder's table never grows past nine-bit codes.
Bytes lzwCodes(const std::uint8_t* indices, std::size_t count)
{
    const unsigned CLEAR = 256;
    const unsigned END = 257;
    Bytes out;
    std::uint32_t bits = 0;
    int bitCount = 0;
    // put shifts a nine-bit code in above the bits still pending and sends out every whole byte:
    // the first CLEAR, 256, sends 0x00 and leaves one bit pending.
    auto put = [&](unsigned code) {
        bits |= std::uint32_t(code) << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            out.push_back(bits & 0xff);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        // After a clear the decoder's table holds 258 codes and adds one for each code after the
        // first, so 250 codes reach at most 258 + 249 = 507, below 512.
        if (i % 250 == 0) {
            put(CLEAR);
        }
        put(indices[i]);
    }
    put(END);
    // The last partial byte goes out with its unused high bits zero.
    if (bitCount > 0) {
        out.push_back(bits & 0xff);
    }
    return out;
}

} // namespace

Bytes gif(const std::vector<RgbaPixels>& frames)
{
    const Palette palette = paletteOf(frames);
    // The logical screen takes the largest width and height over all frames; every frame is placed
    // at 0, 0.
    int width = 0;
    int height = 0;
    for (const RgbaPixels& f : frames) {
        width = std::max(width, f.width);
        height = std::max(height, f.height);
    }
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    put16le(out, unsigned(width));
    put16le(out, unsigned(height));
    // 0xF7 sets the global colour table flag with size field 7, so 2^(7+1) = 256 entries, then
    // background index 0 and aspect 0.
    out.insert(out.end(), {0xf7, 0, 0});
    // The table always has the 256 entries the size field declares, padded with black.
    for (std::size_t i = 0; i < 256; ++i) {
        const Colour c = i < palette.colours.size() ? palette.colours[i] : Colour{0, 0, 0, 0};
        out.insert(out.end(), {c[0], c[1], c[2]});
    }
    std::size_t first = 0;
    for (const RgbaPixels& f : frames) {
        // Image separator, then left and top position, both 0, as a single 32-bit zero.
        out.push_back(0x2c);
        put32le(out, 0);
        put16le(out, unsigned(f.width));
        put16le(out, unsigned(f.height));
        // No local table and no interlace, then a minimum code size of 8, which lzwCodes assumes.
        out.insert(out.end(), {0, 8});
        const std::size_t count = std::size_t(f.width) * f.height;
        // first walks through paletteOf's concatenated indices, so each frame reads only its own
        // pixels.
        const Bytes codes = lzwCodes(palette.indices.data() + first, count);
        first += count;
        // Data sub-blocks of at most 255 bytes, each preceded by its length; the zero byte after
        // them ends the frame.
        for (std::size_t at = 0; at < codes.size(); at += 255) {
            const std::size_t block = std::min<std::size_t>(255, codes.size() - at);
            out.push_back(std::uint8_t(block));
            out.insert(out.end(), codes.begin() + at, codes.begin() + at + block);
        }
        out.push_back(0);
    }
    // 0x3B is the GIF trailer.
    out.push_back(0x3b);
    return out;
}

// ---- TIFF

namespace {

// Appends 16- and 32-bit values in the chosen byte order, and can overwrite a 32-bit value already
// written so the directory offset can be filled in once known.
class TiffBytes {
public:
    explicit TiffBytes(bool bigEndian) : big(bigEndian) {}

    void put16(unsigned value) { putBytes(value, 2); }
    void put32(std::uint32_t value) { putBytes(value, 4); }
    void put32At(std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            // at + 4 must not exceed the bytes already written.
            out[at + i] = std::uint8_t(value >> (8 * (big ? 3 - i : i)));
        }
    }

    // One directory entry: short values of count 1 sit in the entry, left-justified.
    void entry(unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value)
    {
        put16(tag);
        put16(type);
        put32(count);
        // Type 3 is SHORT; a single short fills the first two bytes of the four-byte value field
        // in either byte order, hence the explicit zero after it.
        if (type == 3 && count == 1) {
            put16(value);
            put16(0);
        } else {
            put32(value);
        }
    }

    Bytes out;

private:
    void putBytes(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i) {
            out.push_back(std::uint8_t(value >> (8 * (big ? size - 1 - i : i))));
        }
    }
    bool big;
};

} // namespace

Bytes tiff(const RgbaPixels& picture, TiffLayout layout, bool bigEndian)
{
    const bool mapped = layout == TiffLayout::Mapped;
    const Palette palette = mapped ? paletteOf(picture) : Palette{};
    const unsigned samples = layout == TiffLayout::Rgb ? 3 : layout == TiffLayout::Rgba ? 4 : 1;
    TiffBytes file(bigEndian);
    // Byte-order mark and 42, then a zero directory offset that put32At fills in below.
    file.out = bigEndian ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
    file.put32(0);
    // Pixels follow the eight-byte header directly.
    const std::uint32_t pixelsAt = 8;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = pixelAt(picture, x, y);
            if (mapped) {
                file.out.push_back(palette.indices[std::size_t(y) * picture.width + x]);
            } else {
                // Takes the first samples channels of each pixel, so Rgb drops alpha.
                file.out.insert(file.out.end(), c.begin(), c.begin() + samples);
            }
        }
    }
    const std::uint32_t pixelBytes = std::uint32_t(file.out.size()) - pixelsAt;
    // The arrays and directory after the pixels must start on an even offset; an odd pixel total
    // gets one pad byte, which pixelBytes leaves out.
    if (file.out.size() % 2 != 0) {
        file.out.push_back(0);
    }
    const std::uint32_t bitsAt = std::uint32_t(file.out.size());
    // More than one sample needs the bits-per-sample array stored apart from its entry; one sample
    // stores the 8 in the entry itself.
    for (unsigned s = 0; samples > 1 && s < samples; ++s) {
        file.put16(8);
    }
    const std::uint32_t mapAt = std::uint32_t(file.out.size());
    for (int channel = 0; mapped && channel < 3; ++channel) {
        for (std::size_t i = 0; i < 256; ++i) {
            // The colour map holds all 256 reds, then greens, then blues, at 16 bits each;
            // multiplying by 257 maps 255 to 65535.
            file.put16(i < palette.colours.size() ? palette.colours[i][channel] * 257u : 0u);
        }
    }
    const std::uint32_t directoryAt = std::uint32_t(file.out.size());
    file.put32At(4, directoryAt);
    // Entry k belongs to the layout whose value is k: 2 is RGB, 1 is grey with black at zero, 3 is
    // palette.
    static const unsigned PHOTOMETRIC[] = {2, 2, 1, 3};
    // Ten entries always, plus ColorMap and ExtraSamples; this count must match the entries
    // written below, which go in ascending tag order.
    file.put16(10 + (mapped ? 1 : 0) + (layout == TiffLayout::Rgba ? 1 : 0));
    file.entry(256, 4, 1, std::uint32_t(picture.width));
    file.entry(257, 4, 1, std::uint32_t(picture.height));
    file.entry(258, 3, samples, samples == 1 ? 8 : bitsAt);
    file.entry(259, 3, 1, 1);
    file.entry(262, 3, 1, PHOTOMETRIC[int(layout)]);
    file.entry(273, 4, 1, pixelsAt);
    file.entry(277, 3, 1, samples);
    // Rows per strip equals the height, so the whole picture is one strip at pixelsAt.
    file.entry(278, 4, 1, std::uint32_t(picture.height));
    file.entry(279, 4, 1, pixelBytes);
    // Planar configuration 1 keeps a pixel's samples together, as written above.
    file.entry(284, 3, 1, 1);
    if (mapped) {
        file.entry(320, 3, 3 * 256, mapAt);
    }
    if (layout == TiffLayout::Rgba) {
        // Extra sample type 2 marks the fourth channel as unassociated alpha.
        file.entry(338, 3, 1, 2);
    }
    // A zero next-directory offset ends the chain after this one directory.
    file.put32(0);
    return file.out;
}

} // namespace picturewriter
