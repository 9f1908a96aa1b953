// A level file of any content: read, its terrain laid out over its bounds, and the level it yields freed
// with all its records; then checked by the level checker, which reads it again under its watcher.
#include "game/level/Level.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelFileReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::writeInput("data/level/fuzz.lvl", data, size);
    LevelFileReader reader;
    Level* level = reader.readLevelFile(path);
    if (level != nullptr) {
        level->calculateSurfaceMesh();
        level->buildTerrainQuads();
    }
    delete level;
    LevelChecker(path).check();
    return 0;
}
