// One table file of any content, read by the loader named at build time (FUZZ_TABLE): a vehicle type,
// a weapon, a power-up, the high-score table, the three start-up files or a cooked mesh's size file. A
// missing key or file is the loaders' declared failure, raised as an exception the start-up reports.
#include "foundation/config/ConfigReader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

enum Table { VEHICLE, WEAPON, POWERUP, HIGHSCORE, STARTUP, SIZE };

void readTable(const ConfigReader& reader, const std::uint8_t* data, std::size_t size)
{
    switch (FUZZ_TABLE) {
    case VEHICLE:
        reader.ReadFahrzeug(fuzz::writeInput("data/config/fahrzeuge/tank.ini", data, size), "tank");
        break;
    case WEAPON:
        reader.ReadWeapon(fuzz::writeInput("data/config/weapons/gun.ini", data, size), "gun");
        break;
    case POWERUP:
        delete reader.ReadPowerUp(fuzz::writeInput("data/config/powerups/up.ini", data, size), "up");
        break;
    case HIGHSCORE:
        fuzz::writeInput("data/config/highscore.ini", data, size);
        reader.ReadHighscores();
        break;
    case STARTUP:
        // Each reader is tried on its own, so a key missing for one does not hide the others.
        fuzz::writeInput("data/config/glutconfig.ini", data, size);
        fuzz::writeInput("data/config/mainmenu.ini", data, size);
        fuzz::writeInput("data/config/playerconfig.ini", data, size);
        try {
            reader.ReadGlutConfig();
        } catch (const ConfigFile::key_not_found&) {
        }
        try {
            reader.ReadMainMenuDefinition();
        } catch (const ConfigFile::key_not_found&) {
        }
        reader.ReadPlayerConfig();
        break;
    case SIZE:
        reader.ReadPhysXActor(fuzz::writeInput("data/config/cookedmodel_config/mesh.ini", data, size));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ConfigReader reader;
    try {
        readTable(reader, data, size);
    } catch (const ConfigFile::key_not_found&) {
    } catch (const ConfigFile::file_not_found&) {
    }
    return 0;
}
