// The texture cache: images decoded once at registration, kept under their file's base name and
// uploaded to GL on their first request.
#pragma once

#include "graphics/textures/DevilImageDefinition.h"
#include "graphics/textures/ImageLoader.h"
#include "graphics/textures/TextureGenerator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TextureHolder {
public:
    TextureHolder() {}
    ~TextureHolder() {}

    // Decodes the file now and stores it under the path's base name, replacing an earlier entry. A file
    // that cannot be decoded is not stored.
    void setTextureByString(const std::string& path);
    // The entry under the name's base name; a name never stored reads as an empty image and is not
    // stored. The pointer stays valid while the entry exists; the empty image only until the next call.
    DevilImageDefinition* getTextureByString(const std::string& name);
    // The entry's GL name, uploading it with the current generator settings on the first request. An
    // empty entry uploads nothing and yields 0.
    unsigned int getTextureIDByString(const std::string& name);
    // Stores the record under the name exactly as given.
    void setInMemoryGeneratedTexture(DevilImageDefinition image, const std::string& name);
    // Stores a record that carries only the GL name, under the name's base name.
    void setTexture(const std::string& name, unsigned int glTextureID);
    // Releases the entry stored under the exact name: its GL texture, DevIL image and pixels.
    void freeTextureByString(const std::string& name);
    // A 256 x 256 black RGB texture; not stored.
    unsigned int generateBlack();

    TextureGenerator* getTextureGenerator() { return &textureGenerator; }

private:
    void releaseScaledPixels(const unsigned char* pixels);

    TextureGenerator textureGenerator;
    ImageLoader imageLoader;
    // Ordered with std::less<> so that lookups by a view of the name allocate nothing.
    std::map<std::string, DevilImageDefinition, std::less<>> textures;
    // The scaled copies made at upload, which the entries point at.
    std::vector<std::unique_ptr<unsigned char[]>> scaledPixels;
    // What an unknown name reads as.
    DevilImageDefinition emptyImage;
};
