// The import of textures, levels and models at start, from their folders in sorted order.
#include "game/GameClass.h"

#include "game/level/Level.h"
#include "game/level/LevelFileReader.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/ReadMD2Model.h"
#include "platform/DirectoryListing.h"

#include <cstdio>
#include <memory>

namespace {

// Only regular files are read: opening a FIFO waits for a writer that never comes. An entry that
// cannot be opened at all is left to the reader, which reports it.
bool importable(const std::string& path)
{
    if (!platform::isSpecialFile(path)) {
        return true;
    }
    std::printf("Skipped \"%s\": not a regular file\n", path.c_str());
    std::fflush(stdout);
    return false;
}

} // namespace

bool GameClass::importTextures(std::string dir)
{
    for (const std::string& name : platform::listDirectory(dir, "*.*")) {
        if (name[0] != '.' && importable(dir + name)) {
            textureHolder.setTextureByString(dir + name);
        }
    }
    return true;
}

// Stops at the first file that yields no level (unreadable, or without a level name), naming it; of two
// levels with one name the first listed stays.
bool GameClass::importLevels(std::string dir)
{
    LevelFileReader reader;
    for (const std::string& name : platform::listDirectory(dir, "*.lvl")) {
        const std::string path = dir + name;
        if (!importable(path)) {
            continue;
        }
        Level* level = reader.readLevelFile(path);
        if (level == nullptr || level->getLvlName().empty()) {
            delete level;
            if (!reader.getRefusal().empty()) {
                std::printf("Load failed: \"%s\" is refused: %s\n", path.c_str(),
                            reader.getRefusal().c_str());
            } else {
                std::printf(
                    "Load failed: \"%s\" yields no level (unreadable, or no name in [LEVELDETAILS])\n",
                    path.c_str());
            }
            std::fflush(stdout);
            return false;
        }
        if (!levels.emplace(level->getLvlName(), level).second) {
            delete level;
        }
    }
    return true;
}

bool GameClass::importModells(std::string dir)
{
    for (const std::string& name : platform::listDirectory(dir, "*.md2")) {
        const std::string path = dir + name;
        if (!importable(path)) {
            continue;
        }
        auto model = std::make_unique<Md2Model>();
        if (ReadMD2Model(path.c_str(), model.get()) == 0) {
            continue;
        }
        model->name = name;
        Md2Model*& slot = models[name];
        delete slot;
        slot = model.release();
    }
    return true;
}
