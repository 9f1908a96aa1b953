// A picture file checked and decoded to RGB or RGBA bytes, rows top first as the file stores them. The
// game reads PNG and JPEG pictures only, through libpng and libjpeg; any other file, and any picture
// claiming more than MAX_SIDE pixels on a side, is refused before a pixel is decoded, so no broken file
// can make the game crash, hang or ask for gigabytes.
#pragma once

#include <string>
#include <vector>

class PictureFile {
public:
    // Far above any picture of the game; the upload squares a picture to n x n x 4 bytes.
    static const int MAX_SIDE = 4096;

    // Decodes the file's bytes. False with `error` saying why when the bytes are no picture the game
    // reads; true with exactly width x height x depth bytes in `pixels` otherwise.
    bool decode(const std::vector<unsigned char>& bytes);
    // Reads the file and decodes it.
    bool load(const std::string& path);

    int width = 0;
    int height = 0;
    // 3 (RGB) or 4 (RGBA): true colour without alpha stays RGB, everything else becomes RGBA.
    int depth = 0;
    std::vector<unsigned char> pixels;
    std::string error;

private:
    bool decodePng(const std::vector<unsigned char>& bytes);
    bool decodeJpeg(const std::vector<unsigned char>& bytes);
    bool acceptSize(unsigned long pictureWidth, unsigned long pictureHeight);
};
