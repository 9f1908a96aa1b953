#include "graphics/textures/PictureFile.h"
#include "tests/graphics/TestImages.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>

using testfiles::Rgb;

namespace {

std::vector<unsigned char> bytesOf(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

void putBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

// A sound PNG whose header claims another size, its checksum made right, so only the size is wrong.
std::vector<unsigned char> pngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::vector<unsigned char> bytes = testfiles::png(2, 2, Rgb{1, 2, 3});
    putBigEndian(bytes, 16, width);
    putBigEndian(bytes, 20, height);
    putBigEndian(bytes, 29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    return bytes;
}

// A PNG whose chunk after the header claims the given length.
std::vector<unsigned char> claimingChunk(std::vector<unsigned char> bytes, std::uint32_t length)
{
    putBigEndian(bytes, 33, length);
    return bytes;
}

// A JPEG whose frame header claims another size.
std::vector<unsigned char> jpegClaiming(std::uint16_t width, std::uint16_t height)
{
    std::vector<unsigned char> bytes = testfiles::jpeg(8, 8, 3, 128);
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
    bytes.resize(107, 0x41);
    return bytes;
}

std::vector<unsigned char> cut(std::vector<unsigned char> bytes, std::size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

struct BrokenPicture {
    const char* what;
    std::vector<unsigned char> bytes;
};

} // namespace

TEST(PictureFile, BrokenOrForeignFilesAreRefusedWithAReasonAndNoPixels)
{
    const std::vector<unsigned char> png = testfiles::png(16, 16, Rgb{9, 8, 7});
    const std::vector<unsigned char> jpeg = testfiles::jpeg(16, 16, 3, 77);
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
        {"a BMP", bytesOf("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00")},
        {"a 107-byte TGA claiming 37722 x 49345", hugeTga()},
    };
    for (const BrokenPicture& c : cases) {
        PictureFile picture;
        EXPECT_FALSE(picture.decode(c.bytes)) << c.what;
        EXPECT_FALSE(picture.error.empty()) << c.what;
        EXPECT_TRUE(picture.pixels.empty()) << c.what;
        EXPECT_EQ(picture.width * picture.height * picture.depth, 0) << c.what;
    }
}

TEST(PictureFile, EveryKindOfGoodPictureGivesWidthTimesHeightTimesDepthBytes)
{
    struct Good {
        const char* what;
        std::vector<unsigned char> bytes;
        int depth;
        std::vector<unsigned char> firstPixel;
    };
    std::vector<unsigned char> wide(std::size_t(5) * 3 * 6);
    for (std::size_t i = 0; i < wide.size(); i += 2) {
        wide[i] = 0x80; // big-endian 16-bit samples of 0x80XX
    }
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
