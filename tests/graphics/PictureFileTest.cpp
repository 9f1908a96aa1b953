/*
 * Tests PictureFile::decode, which turns the bytes of a PNG, JPEG, TGA, BMP, PCX, GIF, TIFF or PNM
 * file into rows of RGB or RGBA bytes with a width, height and depth. Good files come from the
 * testfiles and picturewriter producers. Broken ones are good files with a size, chunk length or
 * file length patched by the helpers here. Each format's result is compared with a PNG of the same
 * picture decoded by the same class. Refusals must leave an error text, no pixels and a zero size.
 * The side bound, the pixel budget, the square texture budget and the file's own byte count each
 * have messages the tests look for, and decoding must not leave signal handlers behind.
 */
#include "graphics/textures/PictureFile.h"
#include "tests/graphics/TestImages.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <zlib.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using picturewriter::Bytes;
using picturewriter::TgaLayout;
using testfiles::Rgb;
using testfiles::RgbaPixels;

namespace {

std::vector<unsigned char> bytesOf(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Writes value most significant byte first over four bytes, as PNG stores its integers: 0x01020304
// becomes 01 02 03 04.
void putBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

// A sound PNG whose header claims another size, its checksum made right, so only the size is wrong.
std::vector<unsigned char> pngClaiming(std::uint32_t width, std::uint32_t height)
{
    // A 2 × 2 PNG whose IHDR chunk holds the width at byte 16 and the height at byte 20.
    std::vector<unsigned char> bytes = testfiles::png(2, 2, Rgb{1, 2, 3});
    putBigEndian(bytes, 16, width);
    putBigEndian(bytes, 20, height);
    // The IHDR CRC at byte 29 covers the chunk type and its 13 data bytes from byte 12, so it is
    // recomputed with zlib's crc32 over 17 bytes.
    putBigEndian(bytes, 29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    return bytes;
}

// A PNG whose chunk after the header claims the given length.
std::vector<unsigned char> claimingChunk(std::vector<unsigned char> bytes, std::uint32_t length)
{
    // Byte 33 is the first byte after the IHDR CRC, the length field of the next chunk.
    putBigEndian(bytes, 33, length);
    return bytes;
}

// A JPEG whose frame header claims another size.
std::vector<unsigned char> jpegClaiming(std::uint16_t width, std::uint16_t height)
{
    std::vector<unsigned char> bytes = testfiles::jpeg(8, 8, 3, 128);
    // Scans for a baseline (0xC0) or progressive (0xC2) start-of-frame marker. A two-byte length
    // and a precision byte follow it, so the height sits at +5 and the width at +7, big-endian.
    // The loop bound keeps i + 8 inside the file.
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xff && (bytes[i + 1] == 0xc0 || bytes[i + 1] == 0xc2)) {
            bytes[i + 5] = height >> 8;
            bytes[i + 6] = height & 0xff;
            bytes[i + 7] = width >> 8;
            bytes[i + 8] = width & 0xff;
            break;
        }
    }
    return bytes;
}

// 107 bytes of TGA header and junk that claim 37722 x 49345 pixels, as one found by fuzzing did.
std::vector<unsigned char> hugeTga()
{
    std::vector<unsigned char> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x5a, 0x93, 0xc1, 0xc0, 24, 0};
    // Pads the 18-byte header with filler up to 107 bytes, far fewer than the pixels it claims.
    bytes.resize(107, 0x41);
    return bytes;
}

std::vector<unsigned char> cut(std::vector<unsigned char> bytes, std::size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// The PNG without its end chunk: its chunks run to the end of the file and stop there.
std::vector<unsigned char> withoutEnd(std::vector<unsigned char> bytes)
{
    // The PNG end chunk is 12 bytes: length, type and CRC, with no data.
    bytes.resize(bytes.size() - 12);
    return bytes;
}

// A 4 x 2 run-length BMP whose first stored row holds a run of 200 pixels.
std::vector<unsigned char> bmpRunPastRow()
{
    const RgbaPixels picture = testfiles::knownPicture([](int, int, int) { return 90; });
    // The first 32 bytes, eight RGBA pixels, become a 4 × 2 picture.
    RgbaPixels small{4, 2, std::vector<unsigned char>(picture.rgba.begin(), picture.rgba.begin() + 32)};
    Bytes bytes = picturewriter::bmp(small, picturewriter::BmpLayout::Mapped8RunLength);
    // Each row is one run and its end code, then the end of the picture.
    bytes[bytes.size() - 10] = 200;
    return bytes;
}

// The picture with width and height replaced at the given offset, in the byte order given, each of
// `size` bytes; `gap` bytes lie between the two.
std::vector<unsigned char> withSize(std::vector<unsigned char> bytes, std::size_t at, std::uint32_t width,
                                    std::uint32_t height, bool bigEndian, int size = 4, int gap = 0)
{
    const std::uint32_t values[] = {width, height};
    for (int v = 0; v < 2; ++v) {
        // Worked: at 18, size 4, gap 0 puts the width at 18..21 and the height at 22..25.
        // Little-endian writes the low byte first (shifts 0, 8, 16, 24), big-endian the reverse.
        const std::size_t start = at + v * (size + gap);
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (bigEndian ? size - 1 - i : i);
            bytes[start + i] = static_cast<unsigned char>(values[v] >> shift);
        }
    }
    return bytes;
}

// A GIF screen and frame of 7680 x 6501 pixels with a few bytes of codes, as one found by fuzzing.
std::vector<unsigned char> tinyGif()
{
    return {'G', 'I', 'F', '8', '9',  'a',  0,    0x1e, 0x65, 0x19, 0,    0,    0,    0x2c, 0,
            0,   0,   0,   0,   0x1e, 0x65, 0x19, 0,    2,    4,    0x84, 0x8f, 0xa9, 0xcb, 0};
}

// The label and bytes of one file that must be refused.
struct BrokenPicture {
    const char* what;
    std::vector<unsigned char> bytes;
};

} // namespace

TEST(PictureFile, BrokenOrForeignFilesAreRefusedWithAReasonAndNoPixels)
{
    const std::vector<unsigned char> png = testfiles::png(16, 16, Rgb{9, 8, 7});
    const std::vector<unsigned char> jpeg = testfiles::jpeg(16, 16, 3, 77);
    const RgbaPixels colour = testfiles::colourPicture();
    const Bytes tga16 = picturewriter::tga(testfiles::fiveBitPicture(), TgaLayout::Rgb16, false, false);
    const Bytes mappedTga = picturewriter::tga(colour, TgaLayout::Mapped8, false, false);
    const Bytes bmp24 = picturewriter::bmp(colour, picturewriter::BmpLayout::Bgr24);
    const Bytes pcx = picturewriter::pcx(colour, picturewriter::PcxLayout::Rgb24);
    const Bytes gif = picturewriter::gif({colour});
    const Bytes tiff = picturewriter::tiff(colour, picturewriter::TiffLayout::Rgb, false);
    const Bytes ppm = picturewriter::pnm(colour, picturewriter::PnmLayout::Ppm);
    // Pixels, a pad byte and three bits-per-sample values come before the directory; its width entry
    // holds the value eight bytes in, the height entry follows.
    const std::size_t tiffWidthAt = 8 + 7 * 5 * 3 + 1 + 6 + 2 + 8;
    // The GIF frame size follows 6 signature, 7 screen, 768 palette and 5 descriptor bytes
    // (separator, left, top), and cutting at 6 + 7 + 768 keeps all but the frame. PCX stores the
    // last column and row, so 65534 means 65535 pixels when the first is 0.
    const BrokenPicture cases[] = {
        {"an empty file", {}},
        {"text", bytesOf("not an image at all")},
        {"a PNG signature alone", cut(png, 8)},
        {"a PNG cut inside its pixels", cut(png, png.size() - 20)},
        {"a PNG claiming 37722 x 49345", pngClaiming(37722, 49345)},
        {"a PNG claiming 0 x 2", pngClaiming(0, 2)},
        {"a PNG whose second chunk claims a gigabyte", claimingChunk(png, 0x3f000000)},
        {"a JPEG cut after its header", cut(jpeg, 200)},
        {"a JPEG claiming 60000 x 60000", jpegClaiming(60000, 60000)},
        {"a JPEG marker alone", {0xff, 0xd8, 0xff}},
        {"a BMP file header alone", bytesOf("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00")},
        {"a 107-byte TGA claiming 37722 x 49345", hugeTga()},
        {"a PNG whose chunks never end", withoutEnd(png)},
        {"a run-length BMP whose runs pass the end of the row", bmpRunPastRow()},
        {"a 16-bit TGA shorter than its header says", cut(tga16, tga16.size() / 2)},
        {"a TGA cut inside its colour map", cut(mappedTga, 30)},
        {"a BMP claiming 60000 x 60000", withSize(bmp24, 18, 60000, 60000, false)},
        {"a TGA claiming 65535 x 65535", withSize(tga16, 12, 65535, 65535, false, 2)},
        {"a PCX claiming 65535 x 65535", withSize(pcx, 8, 65534, 65534, false, 2)},
        {"a GIF frame claiming 65535 x 65535", withSize(gif, 6 + 7 + 768 + 5, 65535, 65535, false, 2)},
        {"a TIFF claiming 100000 x 100000", withSize(tiff, tiffWidthAt, 100000, 100000, false, 4, 8)},
        {"a PPM claiming 100000 x 100000", bytesOf("P6\n100000 100000\n255\n\x01\x02\x03")},
        {"a PGM claiming 9000 x 9000 pixels, over the budget", bytesOf("P5\n9000 9000\n255\n\x01\x02\x03")},
        {"a PPM of fewer pixels than its header says", cut(ppm, ppm.size() - 4)},
        {"a GIF without its image", cut(gif, 6 + 7 + 768)},
        {"a TIFF whose strip lies past the end", cut(tiff, 20)},
    };
    for (const BrokenPicture& c : cases) {
        PictureFile picture;
        // Every refusal must leave three things: an error text, no pixels, and a width × height ×
        // depth product of zero.
        EXPECT_FALSE(picture.decode(c.bytes)) << c.what;
        EXPECT_FALSE(picture.error.empty()) << c.what;
        EXPECT_TRUE(picture.pixels.empty()) << c.what;
        EXPECT_EQ(picture.width * picture.height * picture.depth, 0) << c.what;
    }
}

TEST(PictureFile, EveryKindOfGoodPictureGivesWidthTimesHeightTimesDepthBytes)
{
    // A good file, the depth decode must give, and its expected first pixel; an empty firstPixel
    // checks only the size.
    struct Good {
        const char* what;
        std::vector<unsigned char> bytes;
        int depth;
        std::vector<unsigned char> firstPixel;
    };
    // 5 × 3 pixels of three samples, two bytes each. The even bytes, the high halves, are 0x80 and
    // the odd ones 0.
    std::vector<unsigned char> wide(std::size_t(5) * 3 * 6);
    for (std::size_t i = 0; i < wide.size(); i += 2) {
        wide[i] = 0x80; // big-endian 16-bit samples of 0x80XX
    }
    // Grey and palette inputs come out as RGBA with alpha 255, true colour as RGB. The 16-bit PNG
    // is expected at three bytes per pixel, so its samples are reduced to 8 bits.
    const Good cases[] = {
        {"true colour PNG", testfiles::png(5, 3, Rgb{10, 20, 30}), 3, {10, 20, 30}},
        {"grey PNG", testfiles::greyPng(5, 3, 77), 4, {77, 77, 77, 255}},
        {"palette PNG", testfiles::palettePng(5, 3, Rgb{200, 100, 50}), 4, {200, 100, 50, 255}},
        {"16-bit PNG", testfiles::pngFile(5, 3, PNG_FORMAT_RGB | PNG_FORMAT_FLAG_LINEAR, wide), 3, {}},
        {"colour JPEG", testfiles::jpeg(5, 3, 3, 128), 3, {}},
        {"grey JPEG", testfiles::jpeg(5, 3, 1, 128), 4, {128, 128, 128, 255}},
    };
    for (const Good& c : cases) {
        PictureFile picture;
        ASSERT_TRUE(picture.decode(c.bytes)) << c.what << ": " << picture.error;
        EXPECT_EQ(picture.width, 5) << c.what;
        EXPECT_EQ(picture.height, 3) << c.what;
        EXPECT_EQ(picture.depth, c.depth) << c.what;
        EXPECT_EQ(picture.pixels.size(), std::size_t(5 * 3 * c.depth)) << c.what;
        if (!c.firstPixel.empty()) {
            EXPECT_TRUE(std::equal(c.firstPixel.begin(), c.firstPixel.end(), picture.pixels.begin()))
                << c.what;
        }
    }
}

// One format case: its label, the encoded file, the picture it encodes and the depth decode must
// give.
struct KindCase {
    const char* what;
    Bytes bytes;
    RgbaPixels picture;
    int depth;
};

// Prints the label for a failing parameter.
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.what;
}

class PictureKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(PictureKinds, DecodeToThePixelsOfTheSamePictureAsPng)
{
    const KindCase& c = GetParam();
    PictureFile twin;
    // The same picture as a PNG, decoded by PictureFile, is the reference, so each format is held
    // to what the PNG path gives.
    ASSERT_TRUE(twin.decode(testfiles::pngTwin(c.picture))) << twin.error;
    PictureFile picture;
    ASSERT_TRUE(picture.decode(c.bytes)) << c.what << ": " << picture.error;
    ASSERT_EQ(picture.width, c.picture.width);
    ASSERT_EQ(picture.height, c.picture.height);
    EXPECT_EQ(picture.depth, c.depth) << "true colour stored as RGB stays RGB, every other layout is RGBA";
    ASSERT_EQ(picture.pixels.size(), std::size_t(picture.width) * picture.height * picture.depth);
    const std::size_t count = std::size_t(picture.width) * picture.height;
    // asRgba brings both results to four channels, so a depth-3 result compares with a depth-4
    // twin.
    EXPECT_EQ(testfiles::asRgba(picture.pixels.data(), count, picture.depth),
              testfiles::asRgba(twin.pixels.data(), count, twin.depth))
        << "rows top first, channels in RGBA order, as the PNG gives them";
}

namespace {

using picturewriter::BmpLayout;
using picturewriter::PcxLayout;
using picturewriter::PnmLayout;
using picturewriter::TiffLayout;
using testfiles::colourPicture;
using testfiles::fiveBitPicture;
using testfiles::greyPicture;
using testfiles::translucentPicture;

// One case per format and layout. For tga the third argument asks for run-length packets and the
// fourth for rows top first, so both storage orders are covered. PCX 24-bit, PPM and TIFF RGB give
// depth 3; every other case here gives 4.
std::vector<KindCase> kindCases()
{
    const RgbaPixels colour = colourPicture();
    const RgbaPixels grey = greyPicture();
    const RgbaPixels five = fiveBitPicture();
    const RgbaPixels translucent = translucentPicture();
    return {
        {"TGA 8-bit grey", picturewriter::tga(grey, TgaLayout::Grey8, false, false), grey, 4},
        {"TGA 8-bit grey, run-length, top first", picturewriter::tga(grey, TgaLayout::Grey8, true, true),
         grey, 4},
        {"TGA colour-mapped", picturewriter::tga(colour, TgaLayout::Mapped8, false, false), colour, 4},
        {"TGA colour-mapped, run-length, top first",
         picturewriter::tga(colour, TgaLayout::Mapped8, true, true), colour, 4},
        {"TGA 16-bit", picturewriter::tga(five, TgaLayout::Rgb16, false, false), five, 4},
        {"TGA 16-bit, run-length, top first", picturewriter::tga(five, TgaLayout::Rgb16, true, true), five,
         4},
        {"TGA 24-bit", picturewriter::tga(colour, TgaLayout::Rgb24, false, false), colour, 4},
        {"TGA 24-bit, top first", picturewriter::tga(colour, TgaLayout::Rgb24, false, true), colour, 4},
        {"TGA 24-bit, run-length", picturewriter::tga(grey, TgaLayout::Rgb24, true, false), grey, 4},
        {"TGA 32-bit with alpha, top first", picturewriter::tga(translucent, TgaLayout::Rgba32, false, true),
         translucent, 4},
        {"TGA 32-bit with alpha, run-length", picturewriter::tga(translucent, TgaLayout::Rgba32, true, false),
         translucent, 4},
        {"BMP 8-bit", picturewriter::bmp(colour, BmpLayout::Mapped8), colour, 4},
        {"BMP 8-bit, run-length", picturewriter::bmp(grey, BmpLayout::Mapped8RunLength), grey, 4},
        {"BMP 24-bit", picturewriter::bmp(colour, BmpLayout::Bgr24), colour, 4},
        {"BMP 32-bit", picturewriter::bmp(colour, BmpLayout::Bgra32), colour, 4},
        {"PCX 8-bit palette", picturewriter::pcx(colour, PcxLayout::Mapped8), colour, 4},
        {"PCX 24-bit", picturewriter::pcx(colour, PcxLayout::Rgb24), colour, 3},
        {"PPM", picturewriter::pnm(colour, PnmLayout::Ppm), colour, 3},
        {"PPM as text", picturewriter::pnm(colour, PnmLayout::PpmText), colour, 3},
        {"PPM of grey pixels", picturewriter::pnm(grey, PnmLayout::Ppm), grey, 3},
        {"PGM", picturewriter::pnm(grey, PnmLayout::Pgm), grey, 4},
        {"PGM as text", picturewriter::pnm(grey, PnmLayout::PgmText), grey, 4},
        {"GIF", picturewriter::gif({colour}), colour, 4},
        {"GIF of two frames, the first read", picturewriter::gif({colour, grey}), colour, 4},
        {"TIFF RGB, little-endian", picturewriter::tiff(colour, TiffLayout::Rgb, false), colour, 3},
        {"TIFF RGB, big-endian", picturewriter::tiff(colour, TiffLayout::Rgb, true), colour, 3},
        {"TIFF RGBA", picturewriter::tiff(translucent, TiffLayout::Rgba, false), translucent, 4},
        {"TIFF grey", picturewriter::tiff(grey, TiffLayout::Grey, true), grey, 4},
        {"TIFF palette", picturewriter::tiff(colour, TiffLayout::Mapped, false), colour, 4},
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(PictureFile, PictureKinds, ::testing::ValuesIn(kindCases()));

TEST(PictureFile, ASideBeyondTheBoundIsRefusedFromTheHeader)
{
    struct Case {
        int width;
        int height;
        int maxSide;
        bool accepted;
    };
    // Each case sets maxSide and encodes a run-length 24-bit TGA of that size. A side equal to the
    // bound passes, one more fails, and the message must name the bound.
    const Case cases[] = {{8192, 1, 8192, true},
                          {1, 8192, 8192, true},
                          {16385, 1, PictureFile::MAX_SIDE_WITHOUT_CONTEXT, false},
                          {1, 16385, PictureFile::MAX_SIDE_WITHOUT_CONTEXT, false},
                          {8, 8, 8, true},
                          {9, 8, 8, false}};
    for (const Case& c : cases) {
        const RgbaPixels picture{c.width, c.height, Bytes(std::size_t(c.width) * c.height * 4, 200)};
        PictureFile file;
        file.maxSide = c.maxSide;
        EXPECT_EQ(file.decode(picturewriter::tga(picture, TgaLayout::Rgb24, true, false)), c.accepted)
            << c.width << " x " << c.height << " within " << c.maxSide << ": " << file.error;
        if (!c.accepted) {
            EXPECT_NE(file.error.find("more than " + std::to_string(c.maxSide) + " on a side"),
                      std::string::npos)
                << file.error;
        }
    }
}

// The texture is a square of the picture's longer side: a PNG of 129 bytes, 16384 x 1, would take a
// gigabyte and more at its upload.
TEST(PictureFile, ThinPictureWhoseSquareTextureIsTooLargeIsRefused)
{
    struct Case {
        int width;
        int height;
        bool accepted;
    };
    // Each refused case, 8193 included, expects a 16384-sided texture in the message, so the
    // longer side is rounded up to a power of two before the budget is checked; 8192 passes for
    // both PNG and TGA.
    const Case cases[] = {{16384, 1, false}, {1, 16384, false}, {8193, 2, false}, {2, 8193, false},
                          {8192, 2, true},   {2, 8192, true},   {8192, 1, true}};
    for (const Case& c : cases) {
        const RgbaPixels picture{c.width, c.height, Bytes(std::size_t(c.width) * c.height * 4, 90)};
        const struct {
            const char* kind;
            Bytes bytes;
        } files[] = {{"PNG", testfiles::png(c.width, c.height, Rgb{90, 90, 90})},
                     {"TGA", picturewriter::tga(picture, TgaLayout::Rgb24, true, false)}};
        for (const auto& f : files) {
            const std::string label =
                std::string(f.kind) + " " + std::to_string(c.width) + " x " + std::to_string(c.height);
            PictureFile file;
            EXPECT_EQ(file.decode(f.bytes), c.accepted) << label << ": " << file.error;
            if (c.accepted) {
                EXPECT_EQ(file.pixels.size(), std::size_t(c.width) * c.height * file.depth) << label;
            } else {
                EXPECT_NE(file.error.find("a texture of 16384 x 16384 texels, more than 512 MB"),
                          std::string::npos)
                    << label << ": " << file.error;
            }
        }
    }
}

// The picture library must leave the signals as they were: its handlers would end a SIGTERM with an exit
// status and a message of their own and report a crash as its own abort. The check runs in a fresh
// process, where the library starts with this TGA; the sanitizers' own handlers are put aside first.
TEST(PictureFile, TgaLeavesTheSignalsAtTheirDefaults)
{
    // The threadsafe style re-runs the test binary for the child, so the child starts as a fresh
    // process rather than a copy of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
    const auto decodeThenTerminate = [&SIGNALS]() {
        // Default actions are set first, so any handler found afterwards was installed during
        // decode.
        for (const int number : SIGNALS) {
            std::signal(number, SIG_DFL);
        }
        const RgbaPixels picture{4, 2, Bytes(4 * 2 * 4, 77)};
        PictureFile file;
        if (!file.decode(picturewriter::tga(picture, TgaLayout::Rgb24, false, false))) {
            std::fprintf(stderr, "TGA refused: %s\n", file.error.c_str());
            // _Exit ends at once without exit handlers. Codes 2 and 1 tell a refused TGA from a
            // leftover handler, and either fails the KilledBySignal check.
            std::_Exit(2);
        }
        for (const int number : SIGNALS) {
            struct sigaction action {};
            // A null new action makes sigaction only report the current one.
            sigaction(number, nullptr, &action);
            if (action.sa_handler != SIG_DFL) {
                std::fprintf(stderr, "signal %d (%s) has a handler\n", number, strsignal(number));
                std::_Exit(1);
            }
        }
        // With its default action SIGTERM kills the process, the outcome EXPECT_EXIT waits for;
        // any text on standard error is accepted.
        std::raise(SIGTERM);
    };
    EXPECT_EXIT(decodeThenTerminate(), ::testing::KilledBySignal(SIGTERM), "");
}

TEST(PictureFile, MorePixelsThanTheBudgetAreRefusedFromTheHeader)
{
    // 8192 x 8193 pixels of one run-length packet each row: a small file whose pixels would not fit.
    Bytes header = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x20, 0x01, 0x20, 24, 0};
    // Only the 18-byte header is given, so the refusal must come from its sizes alone.
    PictureFile file;
    EXPECT_FALSE(file.decode(header));
    // The message must name MAX_PIXELS as the limit passed.
    EXPECT_NE(file.error.find("more than " + std::to_string(PictureFile::MAX_PIXELS) + " in all"),
              std::string::npos)
        << file.error;
}

TEST(PictureFile, MorePixelsThanTheFileCanEncodeAreRefusedBeforeTheyAreAllocated)
{
    // Each file claims millions of pixels in a few dozen bytes, and each refusal's message must
    // say how much its bytes can hold.
    const BrokenPicture cases[] = {
        {"a PGM of 20 bytes claiming 8000 x 8000", bytesOf("P5\n8000 8000\n255\n\x01\x02")},
        {"a GIF of 30 bytes claiming 7680 x 6501", tinyGif()},
        {"a TGA of 18 bytes claiming 4000 x 4000",
         {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xa0, 0x0f, 0xa0, 0x0f, 24, 0}},
    };
    for (const BrokenPicture& c : cases) {
        PictureFile picture;
        EXPECT_FALSE(picture.decode(c.bytes)) << c.what;
        EXPECT_NE(picture.error.find("bytes can hold"), std::string::npos) << c.what << ": " << picture.error;
    }
}
