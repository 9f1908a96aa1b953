/*
 * Turns a picture file into a DevIL image. PictureFile reads, checks and decodes the bytes against
 * the largest side the renderer accepts. The decoded rows are then copied into a newly generated
 * DevIL image, and the returned record carries that image's id and pixel pointer. closeImage
 * releases the image by that id; a record from a failed load holds id 0 and is left alone.
 */
#include "graphics/textures/ImageLoader.h"

#include "graphics/textures/PictureFile.h"
#include "platform/GlExtensions.h"

#include <GL/gl.h>
#include <IL/il.h>

#include <cstdio>

namespace {

// The renderer's bound once a context exists; the start-up decodes before there is one.
int largestTextureSide()
{
    // GL queries need a current context, so before one exists the fixed bound is used.
    if (platform::currentGlContext() == nullptr) {
        return PictureFile::MAX_SIDE_WITHOUT_CONTEXT;
    }
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    // A query that leaves the side at 0 or below falls back to the same fixed bound.
    return side > 0 ? side : PictureFile::MAX_SIDE_WITHOUT_CONTEXT;
}

} // namespace

ImageLoader::ImageLoader()
{
    ilInit();
}

DevilImageDefinition ImageLoader::loadImage(std::string path)
{
    DevilImageDefinition image;
    PictureFile picture;
    picture.maxSide = largestTextureSide();
    if (!picture.load(path)) {
        std::fprintf(stderr, "Error: couldn't load image \"%s\": %s\n", path.c_str(), picture.error.c_str());
        std::fflush(stderr);
        return image;
    }
    // The decoded rows become a DevIL image of their own, which owns the pixels as before.
    const ILenum format = picture.depth == 3 ? IL_RGB : IL_RGBA;
    ILuint id = 0;
    ilGenImages(1, &id);
    // ilTexImage fills whichever image is bound, so the bind must come between generating and
    // filling.
    ilBindImage(id);
    if (!ilTexImage(picture.width, picture.height, 1, static_cast<ILubyte>(picture.depth), format,
                    IL_UNSIGNED_BYTE, picture.pixels.data())) {
        // The generated name is released so a failed copy leaves no DevIL image behind.
        ilDeleteImages(1, &id);
        std::fprintf(stderr, "Error: couldn't load image \"%s\": out of memory\n", path.c_str());
        std::fflush(stderr);
        return image;
    }
    image.setIlTextureID(id);
    image.setIlImageColorDepth(picture.depth);
    image.setIlImageWidth(picture.width);
    image.setIlImageHeight(picture.height);
    image.setIlImageFormat(picture.depth == 3 ? GL_RGB : GL_RGBA);
    // ilGetData points into the bound DevIL image; the picture's own vector is freed when this
    // function returns.
    image.setIlImageData(ilGetData());
    return image;
}

void ImageLoader::closeImage(DevilImageDefinition* image)
{
    ILuint id = image->getIlTextureID();
    // A record from a failed load carries id 0 and has nothing to delete.
    if (id != 0) {
        ilDeleteImages(1, &id);
    }
}
