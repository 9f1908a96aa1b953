#include "graphics/textures/ImageLoader.h"

#include <IL/il.h>

#include <cstdio>

ImageLoader::ImageLoader()
{
    ilInit();
}

DevilImageDefinition ImageLoader::loadImage(std::string path)
{
    DevilImageDefinition image;
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    if (!ilLoadImage(path.c_str())) {
        ilDeleteImages(1, &id);
        std::fprintf(stderr, "Error: couldn't load image \"%s\"\n", path.c_str());
        std::fflush(stderr);
        return image;
    }
    // Every image ends as bytes of RGB or RGBA, whatever the file held.
    const ILenum format = ilGetInteger(IL_IMAGE_FORMAT) == IL_RGB ? IL_RGB : IL_RGBA;
    ilConvertImage(format, IL_UNSIGNED_BYTE);

    image.setIlTextureID(id);
    image.setIlImageColorDepth(ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL));
    image.setIlImageWidth(ilGetInteger(IL_IMAGE_WIDTH));
    image.setIlImageHeight(ilGetInteger(IL_IMAGE_HEIGHT));
    image.setIlImageFormat(ilGetInteger(IL_IMAGE_FORMAT));
    image.setIlImageData(ilGetData());
    return image;
}

void ImageLoader::closeImage(DevilImageDefinition* image)
{
    ILuint id = image->getIlTextureID();
    if (id != 0) {
        ilDeleteImages(1, &id);
    }
}
