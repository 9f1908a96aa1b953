/*
 * Keeps decoded images in a map keyed by name and turns each into a GL texture lazily.
 * getTextureIDByString uploads an entry through the generator the first time it is asked for, and
 * it keeps the scaled pixel copy the generator hands back. freeTextureByString later releases that
 * copy along with the GL texture.
 */
#include "graphics/textures/TextureHolder.h"

#include "graphics/textures/BaseName.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

const int BLACK_TEXTURE_SIZE = 256;

} // namespace

void TextureHolder::setTextureByString(const std::string& path)
{
    const DevilImageDefinition image = imageLoader.loadImage(path);
    if (image.getIlImageData() != nullptr) {
        textures[baseName(path)] = image;
    }
}

DevilImageDefinition* TextureHolder::getTextureByString(const std::string& name)
{
    // Called for every texture bind of every frame: a known name costs no allocation.
    const std::string_view key = baseNameView(name);
    const auto found = textures.find(key);
    if (found != textures.end()) {
        return &found->second;
    }
    // Stores nothing for an unknown name; the empty image is made empty again in case a caller wrote to it.
    emptyImage = DevilImageDefinition();
    return &emptyImage;
}

unsigned int TextureHolder::getTextureIDByString(const std::string& name)
{
    DevilImageDefinition* image = getTextureByString(name);
    // A nonzero ID marks an uploaded entry, so each entry is scaled and uploaded once.
    if (image->getGlTextureID() == 0 && image->getIlImageData() != nullptr) {
        const unsigned char* decoded = image->getIlImageData();
        image->setGlTextureID(textureGenerator.generate(image));
        // generate replaced the pointer with its own new[] copy; holding it in scaledPixels frees
        // it when the entry is freed or the holder is destroyed.
        if (image->getIlImageData() != decoded) {
            scaledPixels.emplace_back(image->getIlImageData());
        }
    }
    return image->getGlTextureID();
}

void TextureHolder::setInMemoryGeneratedTexture(DevilImageDefinition image, const std::string& name)
{
    textures[name] = image;
}

void TextureHolder::setTexture(const std::string& name, unsigned int glTextureID)
{
    DevilImageDefinition image;
    image.setGlTextureID(glTextureID);
    textures[baseName(name)] = image;
}

void TextureHolder::freeTextureByString(const std::string& name)
{
    const auto entry = textures.find(name);
    if (entry == textures.end()) {
        return;
    }
    DevilImageDefinition& image = entry->second;
    const GLuint tex = image.getGlTextureID();
    if (tex != 0) {
        glDeleteTextures(1, &tex);
    }
    imageLoader.closeImage(&image);
    // Pixels this holder did not copy are not in scaledPixels and are left alone.
    releaseScaledPixels(image.getIlImageData());
    textures.erase(entry);
}

void TextureHolder::releaseScaledPixels(const unsigned char* pixels)
{
    const auto owned = std::find_if(scaledPixels.begin(), scaledPixels.end(),
                                    [pixels](const auto& buffer) { return buffer.get() == pixels; });
    if (owned != scaledPixels.end()) {
        scaledPixels.erase(owned);
    }
}

unsigned int TextureHolder::generateBlack()
{
    // This is 256 * 256 * 3 = 196,608 zero bytes, freed with the vector on return.
    std::vector<unsigned char> black(BLACK_TEXTURE_SIZE * BLACK_TEXTURE_SIZE * 3, 0);
    DevilImageDefinition image;
    image.setIlImageWidth(BLACK_TEXTURE_SIZE);
    image.setIlImageHeight(BLACK_TEXTURE_SIZE);
    image.setIlImageColorDepth(3);
    image.setIlImageFormat(GL_RGB);
    image.setIlImageData(black.data());
    const unsigned int tex = textureGenerator.generate(&image);
    // No entry keeps the scaled copy from generate, so it is deleted here once uploaded.
    if (image.getIlImageData() != black.data()) {
        delete[] image.getIlImageData();
    }
    return tex;
}
