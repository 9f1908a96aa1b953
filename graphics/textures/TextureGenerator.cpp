/*
 * Stretches a decoded image to a square power-of-two copy with gluScaleImage and uploads it as a
 * 2D texture. Wrap and filter come from two class-wide settings that every later upload reads. A
 * scoped guard sets byte alignment for the scaling and the upload, then restores the caller's
 * settings. uploadBytes predicts the memory such an upload takes, and applyFilterSwitch rewrites
 * the filters of whatever texture is bound.
 */
#include "graphics/textures/TextureGenerator.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

unsigned int TextureGenerator::TexWrapMode = GL_REPEAT;
bool TextureGenerator::GenerateMipmap = false;

namespace {

// Highest level that mip-mapped uploads declare.
const GLint MIPMAP_MAX_LEVEL = 5;

// Decoded rows are packed without padding; GL's default 4-byte alignment would skew RGB rows whose
// length is not a multiple of four and read past the end of the image.
class TightPixelRows {
public:
    TightPixelRows()
    {
        // Both alignments are saved first, so the destructor puts back exactly what the caller
        // had.
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
        glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    ~TightPixelRows()
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
        glPixelStorei(GL_PACK_ALIGNMENT, pack);
    }

private:
    GLint unpack = 4;
    GLint pack = 4;
};

void setUploadParameters()
{
    // Clamp-to-edge textures get nearest filtering; any other wrap mode gets linear.
    const GLint filter = TextureGenerator::getTexWrapMode() == GL_CLAMP_TO_EDGE ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = static_cast<GLint>(TextureGenerator::getTexWrapMode());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // When mip-mapping is on, at most levels 0 to 5 are sampled.
    if (TextureGenerator::getMipmapGeneration()) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MIPMAP_MAX_LEVEL);
    }
}

struct FilterChoice {
    GLint minFilter;
    GLint magFilter; // 0 leaves the magnification filter unchanged
};

} // namespace

int TextureGenerator::getPowerOf2Size(int n)
{
    // The cap at 1 << 30 keeps the doubling from overflowing int: 300 gives 512, and anything
    // above 2^30 gives 2^30.
    const int largest = 1 << 30;
    int size = 1;
    while (size < n && size < largest) {
        size <<= 1;
    }
    return size;
}

long long TextureGenerator::uploadBytes(int width, int height)
{
    long long bytes = 0;
    // Every level down to 1 x 1 is summed: a 3 x 5 picture gives side 8, so 256 + 64 + 16 + 4 =
    // 340 bytes.
    for (long long side = getPowerOf2Size(std::max(width, height)); side >= 1; side /= 2) {
        bytes += side * side * 4;
    }
    return bytes;
}

unsigned int TextureGenerator::generate(DevilImageDefinition* image)
{
    const int width = image->getIlImageWidth();
    const int height = image->getIlImageHeight();
    // Returning before glGenTextures means an empty or zero-sized record creates no GL name.
    if (image->getIlImageData() == nullptr || width <= 0 || height <= 0) {
        return 0;
    }
    // The larger side decides, so 300 x 100 becomes 512 x 512.
    const int n = getPowerOf2Size(std::max(width, height));
    const GLenum format = static_cast<GLenum>(image->getIlImageFormat());
    const GLint depth = image->getIlImageColorDepth();
    // Four bytes per pixel whatever the depth, so RGB and RGBA share one size.
    unsigned char* scaled = new unsigned char[static_cast<std::size_t>(n) * n * 4];

    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The guard lives until the function returns, covering the scaling and both uploads.
    const TightPixelRows tightRows;
    gluScaleImage(format, width, height, GL_UNSIGNED_BYTE, image->getIlImageData(), n, n, GL_UNSIGNED_BYTE,
                  scaled);
    // The record now describes the scaled square, and its previous pixel pointer is not freed
    // here.
    image->setIlImageWidth(n);
    image->setIlImageHeight(n);
    image->setIlImageData(scaled);

    setUploadParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, depth, n, n, 0, format, GL_UNSIGNED_BYTE, scaled);
    // All levels are built from the scaled square, which replaces the level 0 uploaded just above.
    if (GenerateMipmap) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, depth, n, n, format, GL_UNSIGNED_BYTE, scaled);
    }
    return tex;
}

void TextureGenerator::applyFilterSwitch(int textureQuality, int mipMappingQuality)
{
    static const FilterChoice WITHOUT_MIPMAPS[2] = {{GL_LINEAR, GL_LINEAR}, {GL_NEAREST, GL_NEAREST}};
    static const FilterChoice NEAREST_MIPMAPS = {GL_NEAREST_MIPMAP_NEAREST, 0};
    static const FilterChoice LINEAR_MIPMAPS = {GL_LINEAR_MIPMAP_LINEAR, 0};

    // Mip-map mode 0 picks linear or nearest for both filters by texture quality; modes 1 and
    // above ignore texture quality.
    const FilterChoice& choice = mipMappingQuality == 0   ? WITHOUT_MIPMAPS[textureQuality != 0 ? 1 : 0]
                                 : mipMappingQuality == 1 ? NEAREST_MIPMAPS
                                                          : LINEAR_MIPMAPS;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, choice.minFilter);
    if (choice.magFilter != 0) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, choice.magFilter);
    }
}
