// Uploads decoded images as square power-of-two GL textures under class-wide wrap and mip-map settings,
// and applies the texture-filter options of the function keys.
#pragma once

#include "graphics/textures/DevilImageDefinition.h"

class TextureGenerator {
public:
    TextureGenerator() {}
    ~TextureGenerator() {}

    // Uploads the image stretched to a square power of two and returns its GL name, left bound. The
    // record then reports the square's size and a scaled copy of the pixels, which the caller owns
    // (delete[]). A record without pixels uploads nothing and yields 0.
    unsigned int generate(DevilImageDefinition* image);

    // Smallest power of two not below n; 1 for n <= 1.
    static int getPowerOf2Size(int n);
    // The bytes generate allocates for a picture of this size when mip-mapped: the square of four-byte
    // texels and each of its smaller levels. A thin picture costs as much as a square one.
    static long long uploadBytes(int width, int height);
    // An 8192 x 8192 picture, the most pixels a picture may have, takes 341 MB; the next square, 16384 on
    // a side, takes 1.3 GB, and the renderer keeps a copy of its own besides.
    static const long long MAX_UPLOAD_BYTES = 512LL * 1024 * 1024;

    static void setTexWrapMode(unsigned int mode) { TexWrapMode = mode; }
    static void setMipmapGeneration(bool generate) { GenerateMipmap = generate; }
    static unsigned int getTexWrapMode() { return TexWrapMode; }
    static bool getMipmapGeneration() { return GenerateMipmap; }

    // Sets the filters of the texture bound on the active unit from the texture-quality option (0
    // linear, otherwise nearest) and the mip-mapping mode (0 none, 1 nearest, otherwise linear); the
    // mip-map modes leave the magnification filter as it is.
    static void applyFilterSwitch(int textureQuality, int mipMappingQuality);

private:
    static unsigned int TexWrapMode;
    static bool GenerateMipmap;
};
