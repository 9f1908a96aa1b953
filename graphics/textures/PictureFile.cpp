/*
 * Identifies a picture's kind from its leading bytes and hands it to the PNG, JPEG or
 * GraphicsMagick decoder, after any header checks that kind needs. load reads the whole file into
 * memory under a size bound derived from MAX_PIXELS, then passes the bytes to decode. decode
 * resets the result, picks the decoder and wipes any partial result on failure. acceptSize is the
 * gate the decoders call with the header's dimensions: it sets width and height only when every
 * bound holds, and otherwise writes the reason to error.
 */
#include "graphics/textures/PictureFile.h"

#include "graphics/textures/TextureGenerator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// No accepted picture needs more, even stored without compression as 16-bit RGBA.
const std::streamoff MAX_FILE_BYTES = std::streamoff(PictureFile::MAX_PIXELS) * 8 + 65536;

// Input shorter than the signature fails, so empty or truncated files are never read past their
// end.
bool startsWith(const std::vector<unsigned char>& bytes, std::initializer_list<unsigned char> magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool oneOf(unsigned char value, std::initializer_list<unsigned char> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Checks the first four header bytes against the values PCX allows, on a file at least as long as
// its 128-byte header.
bool isPcx(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 128 && bytes[0] == 0x0a && oneOf(bytes[1], {0, 2, 3, 4, 5}) && bytes[2] == 1 &&
           oneOf(bytes[3], {1, 2, 4, 8});
}

// Only the two-byte magic is checked; whatever follows is left to the decoder.
bool isPnm(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7';
}

// TGA has no signature at its start: a file that ends in the newer format's footer is one, and so is any
// other file whose header describes a TGA layout.
bool isTga(const std::vector<unsigned char>& bytes)
{
    // sizeof counts the terminating NUL, so the footer's final zero byte is compared too; 18 +
    // sizeof(FOOTER) leaves room for the 18-byte header before it.
    static const char FOOTER[] = "TRUEVISION-XFILE.";
    if (bytes.size() >= 18 + sizeof(FOOTER) &&
        std::memcmp(bytes.data() + bytes.size() - sizeof(FOOTER), FOOTER, sizeof(FOOTER)) == 0) {
        return true;
    }
    // Every field read below lies inside the 18-byte header.
    if (bytes.size() < 18) {
        return false;
    }
    const unsigned char mapType = bytes[1];
    const unsigned char imageType = bytes[2];
    const unsigned char mapEntryBits = bytes[7];
    const unsigned char pixelBits = bytes[16];
    // A colour-map type above 1, or an unknown image type or pixel size, rejects the file.
    if (mapType > 1 || !oneOf(imageType, {1, 2, 3, 9, 10, 11}) || !oneOf(pixelBits, {8, 15, 16, 24, 32})) {
        return false;
    }
    // Types 1 and 9 are colour-mapped: they must have a map with an entry size TGA allows, and no
    // other type may have one.
    const bool mapped = imageType == 1 || imageType == 9;
    return mapped == (mapType == 1) && (!mapped || oneOf(mapEntryBits, {15, 16, 24, 32}));
}

// Reads size bytes from at as a little-endian number, shifting the highest byte in first; callers
// make sure the bytes exist. For 0x36 0x00 0x00 0x00 it gives 54.
std::uint32_t little(const std::vector<unsigned char>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

// The decoder clips a run-length BMP whose runs pass the end of a row or of the picture and shows the
// rest; such a file is broken, and is refused. True when every run, copy and move stays inside.
bool bmpRunsFit(const std::vector<unsigned char>& bytes)
{
    // A file too short for a 14-byte file header plus a 40-byte info header, or one with an older,
    // shorter header, is left to the decoder.
    if (bytes.size() < 54 || little(bytes, 14, 4) < 40) {
        return true;
    }
    // Only the two run-length codings are walked; fourBits marks coding 2, whose copies pack two
    // pixels per byte.
    const std::uint32_t compression = little(bytes, 30, 4);
    if (compression != 1 && compression != 2) {
        return true;
    }
    const bool fourBits = compression == 2;
    // Width and height are read as signed 32-bit values widened to 64 bits, so the sums below
    // cannot overflow. With a height of 0 or less the walk ends at once and the file passes.
    const std::int64_t width = std::int32_t(little(bytes, 18, 4));
    const std::int64_t height = std::int32_t(little(bytes, 22, 4));
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Walks the two-byte codes from the pixel-data offset until the bytes run out or every row has
    // been passed.
    for (std::size_t at = little(bytes, 10, 4); at + 1 < bytes.size() && y < height; at += 2) {
        const unsigned count = bytes[at];
        const unsigned code = bytes[at + 1];
        if (count > 0) {
            x += count;
        } else if (code == 0) {
            // End of row: back to the left edge of the next row.
            x = 0;
            ++y;
        } else if (code == 1) {
            // The end-of-picture code stops the walk; rows it leaves unset are accepted.
            return true;
        } else if (code == 2) {
            // A move cut off by the end of the file ends the walk as fitting.
            if (at + 3 >= bytes.size()) {
                return true;
            }
            x += bytes[at + 2];
            y += bytes[at + 3];
            at += 2;
        } else {
            x += code;
            // A copy of `code` pixels, padded to a whole number of byte pairs.
            const std::size_t copied = fourBits ? (code + 1) / 2 : code;
            // Example: a 4-bit copy of 5 pixels takes 3 data bytes, padded to 4, so at skips 4
            // here and the loop's 2 more for the code itself.
            at += (copied + 1) / 2 * 2;
        }
        // x equal to width is a full row and fits; only going past an edge refuses the file.
        if (x > width || y > height) {
            return false;
        }
    }
    return true;
}

// The library's name of the kind the bytes hold, or null when they hold none the game reads.
const char* magickKind(const std::vector<unsigned char>& bytes)
{
    // The order matters only where checks overlap. TGA has no signature and is tried last, so a
    // file matching any earlier check is never taken as TGA.
    if (startsWith(bytes, {'B', 'M'})) {
        return "BMP";
    }
    if (startsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) ||
        startsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'})) {
        return "GIF";
    }
    // TIFF signatures (42) and BigTIFF signatures (43), in either byte order.
    if (startsWith(bytes, {'I', 'I', 42, 0}) || startsWith(bytes, {'M', 'M', 0, 42}) ||
        startsWith(bytes, {'I', 'I', 43, 0}) || startsWith(bytes, {'M', 'M', 0, 43})) {
        return "TIFF";
    }
    if (isPcx(bytes)) {
        return "PCX";
    }
    if (isPnm(bytes)) {
        return "PNM";
    }
    if (isTga(bytes)) {
        return "TGA";
    }
    return nullptr;
}

} // namespace

bool PictureFile::load(const std::string& path)
{
    // Opened at the end so that tellg gives the size without reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    const std::streamoff size = in.tellg();
    // tellg returns -1 on failure; an oversized file is refused before any allocation.
    if (size < 0 || size > MAX_FILE_BYTES) {
        error = "file too large";
        return false;
    }
    // An empty file reads nothing and goes on to decode, which refuses it because no signature
    // check passes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    return decode(bytes);
}

bool PictureFile::decode(const std::vector<unsigned char>& bytes)
{
    // Resetting first means a reused PictureFile never reports an earlier picture's size or error.
    width = height = depth = 0;
    pixels.clear();
    error.clear();
    bool decoded = false;
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) {
        decoded = decodePng(bytes);
    } else if (startsWith(bytes, {0xff, 0xd8, 0xff})) {
        decoded = decodeJpeg(bytes);
    } else if (startsWith(bytes, {'B', 'M'}) && !bmpRunsFit(bytes)) {
        error = "a run-length code reaches past the end of a row";
    } else if (const char* kind = magickKind(bytes)) {
        decoded = decodeWithMagick(bytes, kind);
    } else {
        error = "not a picture of a kind the game reads (PNG, JPEG, TGA, BMP, PCX, PNM, GIF, TIFF)";
    }
    if (!decoded) {
        // A decoder that failed part way may already have set a size or filled pixels. Both are
        // wiped so every false return leaves an empty result.
        width = height = depth = 0;
        pixels.clear();
    }
    return decoded;
}

bool PictureFile::acceptSize(unsigned long pictureWidth, unsigned long pictureHeight)
{
    const std::string claim =
        std::to_string(pictureWidth) + " x " + std::to_string(pictureHeight) + " pixels";
    // A picture with zero pixels on either side is refused.
    if (pictureWidth < 1 || pictureHeight < 1) {
        error = "claims " + claim + ", none";
        return false;
    }
    if (pictureWidth > unsigned(maxSide) || pictureHeight > unsigned(maxSide)) {
        error = "claims " + claim + ", more than " + std::to_string(maxSide) + " on a side";
        return false;
    }
    // Example: 8192 x 8193 passes the default 16384 side bound but exceeds MAX_PIXELS, which is
    // 8192 x 8192.
    if (pictureWidth * pictureHeight > unsigned(MAX_PIXELS)) {
        error = "claims " + claim + ", more than " + std::to_string(MAX_PIXELS) + " in all";
        return false;
    }
    // Within maxSide, so both sides fit an int.
    const int w = static_cast<int>(pictureWidth);
    const int h = static_cast<int>(pictureHeight);
    // The upload bound counts the power-of-two texture with its mip-maps, so a picture within
    // MAX_PIXELS can still be refused. The message shows the side it is rounded up to.
    if (TextureGenerator::uploadBytes(w, h) > TextureGenerator::MAX_UPLOAD_BYTES) {
        const std::string side = std::to_string(TextureGenerator::getPowerOf2Size(std::max(w, h)));
        error = "claims " + claim + ", a texture of " + side + " x " + side + " texels, more than " +
                std::to_string(TextureGenerator::MAX_UPLOAD_BYTES >> 20) + " MB with its mip-maps";
        return false;
    }
    // Only here, after every check passes, do width and height change; the decoders size pixels
    // from them.
    width = w;
    height = h;
    return true;
}
