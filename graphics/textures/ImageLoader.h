// Decodes picture files (PictureFile) into DevIL images of RGB or RGBA bytes.
#pragma once

#include "graphics/textures/DevilImageDefinition.h"

#include <string>

class ImageLoader {
public:
    // Initialises DevIL (again, for every loader).
    ImageLoader();
    ~ImageLoader() {}

    // The decoded image; DevIL keeps the pixels until closeImage. A file that is no picture the game reads
    // (PictureFile) yields an empty record (size 0, no pixels, both names 0) and one line on standard
    // error naming it.
    DevilImageDefinition loadImage(std::string path);
    void closeImage(DevilImageDefinition* image);
};
