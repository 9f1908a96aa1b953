// A picture file checked and decoded to RGB or RGBA bytes, rows top first. PNG and JPEG go through libpng
// and libjpeg; TGA, BMP, PCX, PNM, GIF (its first frame) and TIFF through GraphicsMagick. The kind is
// taken from the bytes, never from the file name. A picture with a side above maxSide, more than
// MAX_PIXELS pixels or a texture larger than the upload bound is refused from its header, before its
// pixels are allocated, so no broken file can make the game crash, hang or ask for gigabytes.
#pragma once

#include <string>
#include <vector>

class PictureFile {
public:
    // The renderer's own bound is not known before a GL context exists.
    static const int MAX_SIDE_WITHOUT_CONTEXT = 16384;
    // 8192 x 8192, 256 MB as RGBA bytes.
    static const long MAX_PIXELS = 64L * 1024 * 1024;

    // Decodes the file's bytes. False with `error` saying why when the bytes are no picture the game
    // reads; true with exactly width x height x depth bytes in `pixels` otherwise.
    bool decode(const std::vector<unsigned char>& bytes);
    // Reads the file and decodes it.
    bool load(const std::string& path);

    // The longest side accepted; the loader sets the renderer's GL_MAX_TEXTURE_SIZE when it knows it.
    int maxSide = MAX_SIDE_WITHOUT_CONTEXT;

    int width = 0;
    int height = 0;
    // 3 (RGB) or 4 (RGBA): a picture stored as RGB stays RGB, every other layout becomes RGBA.
    int depth = 0;
    std::vector<unsigned char> pixels;
    std::string error;

private:
    bool decodePng(const std::vector<unsigned char>& bytes);
    bool decodeJpeg(const std::vector<unsigned char>& bytes);
    // kind is the library's name of the file's format ("TGA", "BMP", ...).
    bool decodeWithMagick(const std::vector<unsigned char>& bytes, const char* kind);
    bool acceptSize(unsigned long pictureWidth, unsigned long pictureHeight);
};
