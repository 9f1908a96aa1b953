// The vehicle-type and weapon tables: an index file of numbered name and path pairs, one file per entry.
#include "foundation/config/ConfigPaths.h"
#include "foundation/config/ConfigReader.h"
#include "foundation/config/ValueRange.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

const char* const FAHRZEUG_INDEX_PATH = "data/config/fahrzeugconfig.ini";
const char* const WEAPON_INDEX_PATH = "data/config/weaponconfig.ini";

// The spans within which a tank's body and heading stay numbers: a speed drives the push the body
// gets, and a heading turned by more than ten turns a second would be brought back into 0 to 360 no
// longer, and grow until it is none. Offsets move the muzzle, and the shots that start there, off the
// tank.
constexpr ValueRange ACCEL_RANGE(-1e4f, 1e4f);
constexpr ValueRange TURNINGRATE_RANGE(-3600.0f, 3600.0f);
constexpr ValueRange SPEED_RANGE(-1e3f, 1e3f);
constexpr ValueRange OFFSET_RANGE(-1e3f, 1e3f);

struct FloatKey {
    const char* key;
    void (CFahrzeugTypDaten::*set)(float);
    const ValueRange& range;
    float fallback;
};

const FloatKey DRIVING_VALUES[] = {
    {"accel", &CFahrzeugTypDaten::setAccel, ACCEL_RANGE, CFahrzeugTypDaten::DEFAULT_ACCEL},
    {"turningrate", &CFahrzeugTypDaten::setTurningrate, TURNINGRATE_RANGE,
     CFahrzeugTypDaten::DEFAULT_TURNINGRATE},
    {"maxspeedforward", &CFahrzeugTypDaten::setMaxSpeedForward, SPEED_RANGE,
     CFahrzeugTypDaten::DEFAULT_MAX_SPEED_FORWARD},
    {"maxspeedreturn", &CFahrzeugTypDaten::setMaxSpeedReturn, SPEED_RANGE,
     CFahrzeugTypDaten::DEFAULT_MAX_SPEED_RETURN},
};

// Where the lines about one vehicle-type file's values go.
struct TypeFile {
    const ConfigFile& file;
    const std::string& path;
    const std::string& name;

    void report(const char* key, const std::string& fault, double fallback) const
    {
        ValueRange::report("Vehicle type file \"" + path + "\"", "record \"" + name + "\"", key, fault,
                           "the key takes its default " + ValueRange::numberText(fallback));
    }

    // The key's value, or the fallback with a line when it lies outside its span.
    float number(const char* key, const ValueRange& range, float fallback) const
    {
        const float value = file.read<float>(key);
        if (range.holds(value)) {
            return value;
        }
        report(key, range.faultOf(value), fallback);
        return fallback;
    }

    // The damage tint is scaled by it.
    unsigned int maxLife() const
    {
        const unsigned int value = file.read<unsigned int>("maxlife");
        if (value > 0) {
            return value;
        }
        report("maxlife", "is 0, not above 0", CFahrzeugTypDaten::DEFAULT_MAX_LIFE);
        return CFahrzeugTypDaten::DEFAULT_MAX_LIFE;
    }

    // A forward limit below the reverse one leaves no speed between the two: they are taken the other
    // way round, as their maker will have meant them.
    void orderSpeedLimits(CFahrzeugTypDaten& type) const
    {
        const float forward = type.getMaxSpeedForward();
        const float reverse = type.getMaxSpeedReturn();
        if (!(forward < reverse)) {
            return;
        }
        std::fprintf(
            stderr,
            "Vehicle type file \"%s\": record \"%s\", keys \"maxspeedforward\" and \"maxspeedreturn\" "
            "are %s and %s, the forward limit below the reverse one: the two are swapped\n",
            path.c_str(), name.c_str(), ValueRange::numberText(forward).c_str(),
            ValueRange::numberText(reverse).c_str());
        std::fflush(stderr);
        type.setMaxSpeedForward(reverse);
        type.setMaxSpeedReturn(forward);
    }

    void offset(const char* const (&keys)[3], float (&xyz)[3]) const
    {
        for (int axis = 0; axis < 3; ++axis) {
            xyz[axis] = number(keys[axis], OFFSET_RANGE, 0.0f);
        }
    }
};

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
    const TypeFile values = {file, path, name};
    for (const FloatKey& value : DRIVING_VALUES) {
        (type.*value.set)(values.number(value.key, value.range, value.fallback));
    }
    values.orderSpeedLimits(type);
    float turret[3];
    float muzzle[3];
    values.offset(TURRET_KEYS, turret);
    values.offset(MUZZLE_KEYS, muzzle);
    type.setTurmPos(turret);
    type.setMuendungPos(muzzle);
    type.setLife(file.read<unsigned int>("life"));
    type.setMaxLife(values.maxLife());
    type.setAmmunition(file.read<unsigned int>("ammunition"));
    type.setModellName(file.read<std::string>("model"));
    type.setName(std::move(name));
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
