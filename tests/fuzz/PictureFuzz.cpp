// A picture file of any content, registered in the texture cache as the start-up does; an accepted one
// must hold exactly width x height x depth bytes of RGB or RGBA.
#include "graphics/textures/TextureHolder.h"
#include "tests/fuzz/FuzzSupport.h"

#include <IL/il.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TextureHolder* holder = new TextureHolder();
    holder->setTextureByString(fuzz::writeInput("data/textures/fuzz.picture", data, size));
    DevilImageDefinition* image = holder->getTextureByString("fuzz.picture");
    if (image->getIlImageData() == nullptr) {
        return 0;
    }
    const int depth = image->getIlImageColorDepth();
    ilBindImage(image->getIlTextureID());
    const long bytes = long(image->getIlImageWidth()) * image->getIlImageHeight() * depth;
    if ((depth != 3 && depth != 4) || ilGetInteger(IL_IMAGE_SIZE_OF_DATA) != bytes) {
        std::abort();
    }
    // Touches the last byte, so a short buffer is caught by ASan.
    volatile unsigned char last = image->getIlImageData()[bytes - 1];
    (void)last;
    holder->freeTextureByString("fuzz.picture");
    return 0;
}
