// The vehicle-type and weapon tables: an index file of numbered name and path pairs, one file per entry.
#include "foundation/config/ConfigPaths.h"
#include "foundation/config/ConfigReader.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

const char* const FAHRZEUG_INDEX_PATH = "data/config/fahrzeugconfig.ini";
const char* const WEAPON_INDEX_PATH = "data/config/weaponconfig.ini";

struct FloatKey {
    const char* key;
    void (CFahrzeugTypDaten::*set)(float);
};

const FloatKey DRIVING_VALUES[] = {
    {"accel", &CFahrzeugTypDaten::setAccel},
    {"turningrate", &CFahrzeugTypDaten::setTurningrate},
    {"maxspeedforward", &CFahrzeugTypDaten::setMaxSpeedForward},
    {"maxspeedreturn", &CFahrzeugTypDaten::setMaxSpeedReturn},
};

void readOffset(const ConfigFile& file, const char* const (&keys)[3], float (&xyz)[3])
{
    for (int axis = 0; axis < 3; ++axis) {
        xyz[axis] = file.read<float>(keys[axis]);
    }
}

} // namespace

void ConfigReader::forEachIndexEntry(const std::string& indexPath, const std::string& namePrefix,
                                     const std::string& pathPrefix, const IndexVisitor& visit)
{
    const ConfigFile index = openConfig(indexPath);
    for (int number = 1;; ++number) {
        const std::string nameKey = namePrefix + std::to_string(number);
        if (!index.keyExists(nameKey)) {
            return;
        }
        const std::string name = index.read<std::string>(nameKey);
        const std::string path = index.read<std::string>(pathPrefix + std::to_string(number));
        if (!ConfigPaths::staysInside(path)) {
            std::fprintf(stderr, "Error: \"%s\" names \"%s\", a path outside the game's folder!\n",
                         indexPath.c_str(), path.c_str());
            throw ConfigFile::file_not_found(path);
        }
        visit(name, path);
    }
}

std::map<std::string, CFahrzeugTypDaten>* ConfigReader::ReadFahrzeuge() const
{
    auto table = std::make_unique<std::map<std::string, CFahrzeugTypDaten>>();
    forEachIndexEntry(FAHRZEUG_INDEX_PATH, "fahrzeugname", "fahrzeugpath",
                      [this, &table](const std::string& name, const std::string& path) {
                          (*table)[name] = ReadFahrzeug(path, name);
                      });
    return table.release();
}

CFahrzeugTypDaten ConfigReader::ReadFahrzeug(std::string path, std::string name) const
{
    static const char* const TURRET_KEYS[3] = {"posturmx", "posturmy", "posturmz"};
    static const char* const MUZZLE_KEYS[3] = {"muendungposx", "muendungposy", "muendungposz"};

    CFahrzeugTypDaten type;
    const ConfigFile file = openConfig(path);
    type.setName(std::move(name));
    for (const FloatKey& value : DRIVING_VALUES) {
        (type.*value.set)(file.read<float>(value.key));
    }
    float turret[3];
    float muzzle[3];
    readOffset(file, TURRET_KEYS, turret);
    readOffset(file, MUZZLE_KEYS, muzzle);
    type.setTurmPos(turret);
    type.setMuendungPos(muzzle);
    type.setLife(file.read<unsigned int>("life"));
    type.setMaxLife(file.read<unsigned int>("maxlife"));
    type.setAmmunition(file.read<unsigned int>("ammunition"));
    type.setModellName(file.read<std::string>("model"));
    return type;
}

std::map<std::string, Weapon>* ConfigReader::ReadWeapons() const
{
    auto table = std::make_unique<std::map<std::string, Weapon>>();
    forEachIndexEntry(WEAPON_INDEX_PATH, "weaponname", "weaponpath",
                      [this, &table](const std::string& name, const std::string& path) {
                          (*table)[name] = ReadWeapon(path, name);
                      });
    return table.release();
}

Weapon ConfigReader::ReadWeapon(std::string path, std::string name) const
{
    Weapon weapon;
    const ConfigFile file = openConfig(path);
    weapon.setWeaponName(std::move(name));
    // Whole seconds only: the time is read as a whole number.
    weapon.setExplosionTime(static_cast<float>(file.read<long>("explosiontime")));
    weapon.setReloadTime(file.read<float>("reloadtime"));
    weapon.setShootDelay(file.read<float>("shootdelay"));
    weapon.setSpeed(file.read<float>("speed"));
    weapon.setWeaponPower(file.read<float>("weaponpower"));
    return weapon;
}
