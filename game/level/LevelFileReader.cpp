#include "game/level/LevelFileReader.h"

#include "foundation/config/ConfigFile.h"
#include "foundation/config/ValueRange.h"
#include "game/level/Level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using SV = LevelFileReader::StringValue;

struct KeyText {
    const char* text;
    SV value;
};

// Every header and key of the level format; keys and headers are case-sensitive and never trimmed.
const KeyText KEY_TEXTS[] = {
    {"", LevelFileReader::svNotDefined},
    {"[LEVELDETAILS]", LevelFileReader::svLevelDetails},
    {"name", LevelFileReader::svName},
    {"filename", LevelFileReader::svFilename},
    {"x1", LevelFileReader::svX1},
    {"y1", LevelFileReader::svY1},
    {"x2", LevelFileReader::svX2},
    {"y2", LevelFileReader::svY2},
    {"bgpicture", LevelFileReader::svBgPicture},
    {"[LIGHT]", LevelFileReader::svLight},
    {"pos_x", LevelFileReader::svPosX},
    {"pos_y", LevelFileReader::svPosY},
    {"pos_z", LevelFileReader::svPosZ},
    {"direction_x", LevelFileReader::svDirectionX},
    {"direction_y", LevelFileReader::svDirectionY},
    {"direction_z", LevelFileReader::svDirectionZ},
    {"color_r", LevelFileReader::svColorR},
    {"color_b", LevelFileReader::svColorB},
    {"color_g", LevelFileReader::svColorG},
    {"intentsy", LevelFileReader::svIntensity},
    {"lightnumber", LevelFileReader::svLightNumber},
    {"[SURFACE]", LevelFileReader::svSurface},
    {"heightmap", LevelFileReader::svHeightmap},
    {"[OBJECT]", LevelFileReader::svObject},
    {"model", LevelFileReader::svModel},
    {"rotation", LevelFileReader::svRotation},
    {"collision", LevelFileReader::svCollision},
    {"destroyable", LevelFileReader::svDestroyable},
    {"lightsource", LevelFileReader::svLightsource},
    {"throwsshadow", LevelFileReader::svThrowsShadow},
    {"[VEHICLE]", LevelFileReader::svVehicle},
    {"size", LevelFileReader::svSize},
    {"owner", LevelFileReader::svOwner},
    {"weapon", LevelFileReader::svWeapon},
    {"life", LevelFileReader::svLife},
    {"static", LevelFileReader::svStatic},
    {"fahrzeugtyp", LevelFileReader::svFahrzeugTyp},
    {"Missionsziele", LevelFileReader::svMissionsZiele},
    {"Zielname", LevelFileReader::svZielName},
    {"Zieltyp", LevelFileReader::svZielTyp},
    {"POWERUP", LevelFileReader::svPowerUp},
    {"PowerUpName", LevelFileReader::svPowerUpName},
    {"PowerUpTyp", LevelFileReader::svPowerUpTyp},
};

static_assert(std::size(KEY_TEXTS) == LevelFileReader::svPowerUpTyp + 1, "one text for every enumerator");

const char* const LAST_MAN_STANDING = "Last Man Standing";

// The numbers of a level file read like those of the configuration files: the longest decimal prefix
// after leading white space, 0 without one, the rest ignored. Floats are read in double and kept as float.
float toFloat(const std::string& value)
{
    return static_cast<float>(ConfigFile::string_as_T<double>(value));
}

int toInt(const std::string& value)
{
    return ConfigFile::string_as_T<int>(value);
}

bool toFlag(const std::string& value)
{
    return value == "true";
}

bool writeLevelDetail(Level& level, SV key, const std::string& value)
{
    switch (key) {
    case LevelFileReader::svName:
        level.setLvlName(value.c_str());
        return true;
    case LevelFileReader::svFilename:
        level.setLvlFileName(value.c_str());
        return true;
    case LevelFileReader::svX1:
        level.setX1(toFloat(value));
        return true;
    case LevelFileReader::svY1:
        level.setZ1(toFloat(value));
        return true;
    case LevelFileReader::svX2:
        level.setX2(toFloat(value));
        return true;
    case LevelFileReader::svY2:
        level.setZ2(toFloat(value));
        return true;
    case LevelFileReader::svBgPicture:
        level.setBGPicture(value.c_str());
        return true;
    default:
        return false;
    }
}

bool writeSurface(Level& level, SV key, const std::string& value)
{
    if (key != LevelFileReader::svHeightmap) {
        return false;
    }
    level.setHeightMap(value);
    return true;
}

// The keys of a three-component field, in component order; the colour keys come as red, blue, green.
using ComponentKeys = SV[3];
const ComponentKeys POSITION_KEYS = {LevelFileReader::svPosX, LevelFileReader::svPosY,
                                     LevelFileReader::svPosZ};
const ComponentKeys DIRECTION_KEYS = {LevelFileReader::svDirectionX, LevelFileReader::svDirectionY,
                                      LevelFileReader::svDirectionZ};
const ComponentKeys COLOR_KEYS = {LevelFileReader::svColorR, LevelFileReader::svColorB,
                                  LevelFileReader::svColorG};

float* componentOf(float* field, const ComponentKeys& keys, SV key)
{
    for (int i = 0; i < 3; ++i) {
        if (keys[i] == key) {
            return &field[i];
        }
    }
    return nullptr;
}

float* lightFloat(LightData& light, SV key)
{
    if (key == LevelFileReader::svIntensity) {
        return &light.intensity;
    }
    if (float* component = componentOf(light.pos, POSITION_KEYS, key)) {
        return component;
    }
    if (float* component = componentOf(light.direction, DIRECTION_KEYS, key)) {
        return component;
    }
    return componentOf(light.color, COLOR_KEYS, key);
}

bool writeLight(LightData& light, SV key, const std::string& value)
{
    if (key == LevelFileReader::svLightNumber) {
        light.lightnumber = toInt(value);
        return true;
    }
    float* field = lightFloat(light, key);
    if (!field) {
        return false;
    }
    *field = toFloat(value);
    return true;
}

bool* objectFlag(ObjectData& object, SV key)
{
    switch (key) {
    case LevelFileReader::svCollision:
        return &object.collision;
    case LevelFileReader::svDestroyable:
        return &object.destroyable;
    case LevelFileReader::svLightsource:
        return &object.lightsource;
    case LevelFileReader::svThrowsShadow:
        return &object.throwsshadow;
    case LevelFileReader::svStatic:
        return &object.isStatic;
    default:
        return nullptr;
    }
}

float* objectFloat(ObjectData& object, SV key)
{
    switch (key) {
    case LevelFileReader::svRotation:
        return &object.rotation;
    case LevelFileReader::svSize:
        return &object.size;
    default:
        if (float* component = componentOf(object.pos, POSITION_KEYS, key)) {
            return component;
        }
        return componentOf(object.color, COLOR_KEYS, key);
    }
}

std::string* objectText(ObjectData& object, SV key)
{
    switch (key) {
    case LevelFileReader::svName:
        return &object.name;
    case LevelFileReader::svModel:
        return &object.model;
    default:
        return nullptr;
    }
}

bool writeObject(ObjectData& object, SV key, const std::string& value)
{
    if (std::string* text = objectText(object, key)) {
        *text = value;
        return true;
    }
    if (bool* flag = objectFlag(object, key)) {
        *flag = toFlag(value);
        return true;
    }
    if (float* field = objectFloat(object, key)) {
        *field = toFloat(value);
        return true;
    }
    return false;
}

std::string* vehicleText(VehicleData& vehicle, SV key)
{
    switch (key) {
    case LevelFileReader::svOwner:
        return &vehicle.owner;
    case LevelFileReader::svWeapon:
        return &vehicle.weapon;
    case LevelFileReader::svFahrzeugTyp:
        return &vehicle.fahrzeugtyp;
    default:
        return nullptr;
    }
}

// Every object key but "static", plus the vehicle's own.
bool writeVehicle(VehicleData& vehicle, SV key, const std::string& value)
{
    if (key == LevelFileReader::svStatic) {
        return false;
    }
    if (key == LevelFileReader::svLife) {
        vehicle.life = toInt(value);
        return true;
    }
    if (std::string* text = vehicleText(vehicle, key)) {
        *text = value;
        return true;
    }
    return writeObject(vehicle, key, value);
}

bool writeMissionsZiel(MissionsZiel& ziel, SV key, const std::string& value)
{
    switch (key) {
    case LevelFileReader::svZielName:
        ziel.setName(value);
        return true;
    case LevelFileReader::svZielTyp:
        ziel.setTyp(toInt(value));
        return true;
    default:
        return false;
    }
}

bool writePowerUp(LevelPowerUpData& powerUp, SV key, const std::string& value)
{
    switch (key) {
    case LevelFileReader::svPowerUpName:
        powerUp.setName(value);
        return true;
    case LevelFileReader::svPowerUpTyp:
        powerUp.setTypName(value);
        return true;
    default:
        return false;
    }
}

// A section with a record of its own: the record joins the level at once, so the level owns it even if
// reading stops early; sections never nest, so the lists still come out in file order.
template <typename Record>
std::function<bool(SV, const std::string&)> openRecord(Level& level, void (Level::*append)(Record*),
                                                       bool (*write)(Record&, SV, const std::string&))
{
    Record* record = new Record;
    (level.*append)(record);
    return [record, write](SV key, const std::string& value) { return write(*record, key, value); };
}

struct Bound {
    const char* key;
    SV value;
    float (Level::*get)() const;
};

// The file's y axis is the game's z axis.
const Bound BOUNDS[2][2] = {
    {{"x1", LevelFileReader::svX1, &Level::getX1}, {"x2", LevelFileReader::svX2, &Level::getX2}},
    {{"y1", LevelFileReader::svY1, &Level::getZ1}, {"y2", LevelFileReader::svY2, &Level::getZ2}},
};

std::string quoted(const char* key)
{
    return std::string("\"") + key + "\"";
}

// Empty when the terrain bounds can be laid out: finite, the second of two given not below the first,
// and no farther apart than the height grid can reach. A bound the file leaves out stays 0; where that
// puts the second below the first, there is simply no terrain. key is the first key the fault names.
std::string boundsFault(const Level& level, const std::set<SV>& given, SV& key)
{
    for (const auto& axis : BOUNDS) {
        key = axis[0].value;
        for (const Bound& bound : axis) {
            const float value = (level.*bound.get)();
            if (!std::isfinite(value)) {
                key = bound.value;
                return "key " + quoted(bound.key) + " is " + ValueRange::numberText(value) +
                       ", not a finite number";
            }
        }
        const double low = (level.*axis[0].get)();
        const double high = (level.*axis[1].get)();
        const std::string keys = "keys " + quoted(axis[0].key) + " (" + ValueRange::numberText(low) +
                                 ") and " + quoted(axis[1].key) + " (" + ValueRange::numberText(high) + ")";
        if (high < low && given.count(axis[0].value) != 0 && given.count(axis[1].value) != 0) {
            return keys + " are inverted: the second lies below the first";
        }
        if (high - low > Level::MAX_TERRAIN_EXTENT) {
            return keys + " make the terrain " + ValueRange::numberText(high - low) +
                   " units long, more than the " + std::to_string(Level::MAX_TERRAIN_EXTENT) + " it can hold";
        }
    }
    key = LevelFileReader::svNotDefined;
    return std::string();
}

// A number of a record as the level start takes it: the key, the field it fills, the record type's
// default for it and, for a number the scene scales by, the span it may take; any other finite number
// will do.
struct RecordNumber {
    SV key;
    float* value;
    float fallback;
    const ValueRange* range;
};

std::vector<RecordNumber> numbersOf(LightData& light)
{
    const LightData defaults;
    std::vector<RecordNumber> numbers = {
        {LevelFileReader::svIntensity, &light.intensity, defaults.intensity, nullptr}};
    for (int i = 0; i < 3; ++i) {
        numbers.push_back({POSITION_KEYS[i], &light.pos[i], defaults.pos[i], nullptr});
        numbers.push_back({DIRECTION_KEYS[i], &light.direction[i], defaults.direction[i], nullptr});
        numbers.push_back({COLOR_KEYS[i], &light.color[i], defaults.color[i], nullptr});
    }
    return numbers;
}

std::vector<RecordNumber> numbersOf(ObjectData& object)
{
    const ObjectData defaults;
    std::vector<RecordNumber> numbers = {
        {LevelFileReader::svRotation, &object.rotation, defaults.rotation, nullptr},
        {LevelFileReader::svSize, &object.size, defaults.size, &LevelFileReader::SIZE_RANGE}};
    for (int i = 0; i < 3; ++i) {
        numbers.push_back({POSITION_KEYS[i], &object.pos[i], defaults.pos[i], nullptr});
        numbers.push_back({COLOR_KEYS[i], &object.color[i], defaults.color[i], nullptr});
    }
    return numbers;
}

std::string nameOf(const LightData&)
{
    return std::string();
}

std::string nameOf(const ObjectData& object)
{
    return object.name;
}

// "[OBJECT] record "house1"", or the record's place among its kind when it has no name.
std::string recordText(SV header, const std::string& name, std::size_t place)
{
    const std::string which = name.empty() ? std::to_string(place) : "\"" + name + "\"";
    return std::string(KEY_TEXTS[header].text) + " record " + which;
}

void reportValue(const std::string& path, const std::string& record, SV key, const std::string& fault,
                 const std::string& outcome)
{
    ValueRange::report("Level file \"" + path + "\"", record, KEY_TEXTS[key].text, fault, outcome);
}

// Empty when the scene can use the number.
std::string numberFault(const RecordNumber& number)
{
    const float value = *number.value;
    if (!std::isfinite(value)) {
        return "is " + ValueRange::numberText(value) + ", not a finite number";
    }
    if (number.range != nullptr && !number.range->holds(value)) {
        return number.range->faultOf(value);
    }
    return std::string();
}

// A value that would reach the physics and the frame as no number, or as a scale no body and no picture
// can take, gives way to the key's default.
void mendNumbers(const std::string& path, const std::string& record, const std::vector<RecordNumber>& numbers)
{
    for (const RecordNumber& number : numbers) {
        const std::string fault = numberFault(number);
        if (fault.empty()) {
            continue;
        }
        reportValue(path, record, number.key, fault,
                    "the key takes its default " + ValueRange::numberText(number.fallback));
        *number.value = number.fallback;
    }
}

// Tanks stand this far inside the terrain's edge when their record lies beyond it: a shipped tank's
// footprint then lies whole on the ground.
const float EDGE_MARGIN = 5.0f;

// The terrain is centred on the origin; a side below one unit lays out no terrain to start on.
void keepOnTerrain(const std::string& path, const std::string& record, SV key, float& at, float low,
                   float high)
{
    const float half = (high - low) / 2.0f;
    if (!(half >= 0.5f) || (at >= -half && at <= half)) {
        return;
    }
    const float inside = half - std::min(EDGE_MARGIN, half);
    const float start = inside > 0.0f ? std::copysign(inside, at) : 0.0f;
    reportValue(path, record, key,
                "is " + ValueRange::numberText(at) + ", beyond the terrain (" +
                    ValueRange::numberText(-half) + " to " + ValueRange::numberText(half) + ")",
                "the vehicle starts at " + ValueRange::numberText(start));
    at = start;
}

template <typename Record> void mendRecords(const std::string& path, SV header, std::list<Record*>& records)
{
    std::size_t place = 0;
    for (Record* record : records) {
        mendNumbers(path, recordText(header, nameOf(*record), ++place), numbersOf(*record));
    }
}

void mendLevelRecords(const std::string& path, Level& level)
{
    mendRecords(path, LevelFileReader::svLight, *level.getLightDataList());
    mendRecords(path, LevelFileReader::svObject, *level.getObjectDataList());
    std::size_t place = 0;
    for (VehicleData* vehicle : *level.getVehicleDataList()) {
        const std::string record = recordText(LevelFileReader::svVehicle, vehicle->name, ++place);
        mendNumbers(path, record, numbersOf(*vehicle));
        keepOnTerrain(path, record, LevelFileReader::svPosX, vehicle->pos[0], level.getX1(), level.getX2());
        keepOnTerrain(path, record, LevelFileReader::svPosZ, vehicle->pos[2], level.getZ1(), level.getZ2());
    }
}

bool isSkipped(const std::string& line)
{
    return line.empty() || line[0] == '#';
}

} // namespace

LevelFileReader::LevelFileReader()
{
    for (const KeyText& entry : KEY_TEXTS) {
        stringValues.emplace(entry.text, entry.value);
    }
}

Level* LevelFileReader::readLevelFile(std::string path)
{
    refusal.clear();
    refusedKey = svNotDefined;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return nullptr;
    }
    auto level = std::make_unique<Level>();
    std::set<StringValue> levelKeys;
    // A path that opens but cannot be read (a directory) is no level file.
    if (!parseLines(in, *level, levelKeys)) {
        return nullptr;
    }
    refusal = boundsFault(*level, levelKeys, refusedKey);
    if (!refusal.empty()) {
        return nullptr;
    }
    mendLevelRecords(path, *level);
    // Every Missionsziele section makes one objective, so an empty list means the file had none.
    if (level->getMissionsZieleList()->empty()) {
        MissionsZiel* ziel = new MissionsZiel;
        ziel->setTyp(MissionsZiel::TYP_LAST_MAN_STANDING);
        ziel->setName(LAST_MAN_STANDING);
        level->addMissionsZiel(ziel);
    }
    return level.release();
}

LevelFileReader::StringValue LevelFileReader::lookUp(const std::string& text) const
{
    const auto entry = stringValues.find(text);
    return entry == stringValues.end() ? svNotDefined : entry->second;
}

const char* LevelFileReader::textOf(StringValue value)
{
    return value >= svNotDefined && value <= svPowerUpTyp ? KEY_TEXTS[value].text : "";
}

// Both ask the section writers themselves, on a level of their own, so they cannot differ from a read.
bool LevelFileReader::isHeader(StringValue value) const
{
    Level scratch;
    std::set<StringValue> levelKeys;
    return static_cast<bool>(openSection(value, scratch, levelKeys));
}

bool LevelFileReader::isKeyOf(StringValue header, StringValue key) const
{
    Level scratch;
    std::set<StringValue> levelKeys;
    const SectionWriter section = openSection(header, scratch, levelKeys);
    return key != svNotDefined && section && section(key, std::string());
}

LevelFileReader::SectionWriter LevelFileReader::openSection(StringValue header, Level& level,
                                                            std::set<StringValue>& levelKeys) const
{
    switch (header) {
    case svLevelDetails:
        return [&level, &levelKeys](SV key, const std::string& value) {
            const bool written = writeLevelDetail(level, key, value);
            if (written) {
                levelKeys.insert(key);
            }
            return written;
        };
    case svSurface:
        return [&level](SV key, const std::string& value) { return writeSurface(level, key, value); };
    case svLight:
        return openRecord(level, &Level::addLightSource, writeLight);
    case svObject:
        return openRecord(level, &Level::addObjectData, writeObject);
    case svVehicle:
        return openRecord(level, &Level::addVehicleData, writeVehicle);
    case svMissionsZiele:
        return openRecord(level, &Level::addMissionsZiel, writeMissionsZiel);
    case svPowerUp:
        return openRecord(level, &Level::addLevelPowerUpData, writePowerUp);
    default:
        return nullptr;
    }
}

// A key line splits at its first "=": the value may hold more of them; a line without one has the empty
// key and the empty value.
LevelFileReader::StringValue LevelFileReader::keyOf(const std::string& line) const
{
    const std::string::size_type equals = line.find('=');
    return equals == std::string::npos ? svNotDefined : lookUp(line.substr(0, equals));
}

std::string LevelFileReader::valueOf(const std::string& line)
{
    const std::string::size_type equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

// The file is read one line at a time, so the reader holds no more than its longest line. A line loses
// its line end ("\n" or "\r\n"); a last line without one counts too, with all its characters.
//
// The reader is at the top level (no section writer) or inside one section. A line that is no key of
// its section ends the section and is looked at again as a possible header; any other line there is
// skipped, and so is everything up to the next header. False when the file could not be read.
bool LevelFileReader::parseLines(std::istream& in, Level& level, std::set<StringValue>& levelKeys) const
{
    SectionWriter section;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (isSkipped(line)) {
            watch(number, line, LineRole::Skipped, svNotDefined);
            continue;
        }
        if (section) {
            const StringValue key = keyOf(line);
            if (section(key, valueOf(line))) {
                watch(number, line, LineRole::Key, key);
                continue;
            }
        }
        const bool wasOpen = static_cast<bool>(section);
        const StringValue header = lookUp(line);
        section = openSection(header, level, levelKeys);
        if (section) {
            watch(number, line, LineRole::Header, header);
        } else {
            watch(number, line, wasOpen ? LineRole::EndsSection : LineRole::Outside, svNotDefined);
        }
    }
    return !in.bad();
}

void LevelFileReader::watch(int number, const std::string& line, LineRole role, StringValue value) const
{
    if (lineWatcher) {
        lineWatcher(LineEvent{number, line, role, value});
    }
}
