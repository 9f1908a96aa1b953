// A level file of any content: read, its terrain laid out over its bounds, and the level it yields freed
// with all its records.
#include "game/level/Level.h"
#include "game/level/LevelFileReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LevelFileReader reader;
    Level* level = reader.readLevelFile(fuzz::writeInput("data/level/fuzz.lvl", data, size));
    if (level != nullptr) {
        level->calculateSurfaceMesh();
        level->buildTerrainQuads();
    }
    delete level;
    return 0;
}
