#include "graphics/textures/PictureFile.h"

#include <fstream>
#include <iterator>

namespace {

// No picture within MAX_SIDE needs more, even stored without compression.
const std::streamoff MAX_FILE_BYTES = std::streamoff(PictureFile::MAX_SIDE) * PictureFile::MAX_SIDE * 8;

bool startsWith(const std::vector<unsigned char>& bytes, std::initializer_list<unsigned char> magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

} // namespace

bool PictureFile::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || size > MAX_FILE_BYTES) {
        error = "file too large";
        return false;
    }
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
    width = height = depth = 0;
    pixels.clear();
    error.clear();
    bool decoded = false;
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) {
        decoded = decodePng(bytes);
    } else if (startsWith(bytes, {0xff, 0xd8, 0xff})) {
        decoded = decodeJpeg(bytes);
    } else {
        error = "not a PNG or JPEG picture";
    }
    if (!decoded) {
        width = height = depth = 0;
        pixels.clear();
    }
    return decoded;
}

bool PictureFile::acceptSize(unsigned long pictureWidth, unsigned long pictureHeight)
{
    if (pictureWidth < 1 || pictureHeight < 1 || pictureWidth > unsigned(MAX_SIDE) ||
        pictureHeight > unsigned(MAX_SIDE)) {
        error = "claims " + std::to_string(pictureWidth) + " x " + std::to_string(pictureHeight) +
                " pixels, more than " + std::to_string(MAX_SIDE) + " on a side or none";
        return false;
    }
    width = static_cast<int>(pictureWidth);
    height = static_cast<int>(pictureHeight);
    return true;
}
