// The level checker's records: the pictures, models, owners, types and weapons they name, where they
// stand, their names, and whether the level's objectives can be met.
#include "game/level/LevelChecker.h"

#include "foundation/config/ConfigFile.h"
#include "foundation/config/ConfigReader.h"
#include "foundation/config/ValueRange.h"
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/ReadMD2Model.h"
#include "graphics/textures/ImageLoader.h"
#include "platform/DirectoryListing.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

using SV = LevelFileReader::StringValue;

bool isRegularFile(const std::filesystem::path& file)
{
    // The error_code overload turns a missing or unreachable path into false instead of an
    // exception, so a bad folder entry only makes the file count as absent.
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

std::string inQuotes(const std::string& text)
{
    // Unlike shown in LevelChecker.cpp, tabs are kept as they are: these quotes wrap names and
    // paths, not blanks being reported.
    return "\"" + text + "\"";
}

std::string ownerList()
{
    // Each owner is quoted and joined with ", " for the owner finding, so the level maker sees the
    // exact spelling and case the game compares against.
    std::string list;
    for (const std::string& owner : GameClass::getVehicleOwners()) {
        list += (list.empty() ? "" : ", ") + inQuotes(owner);
    }
    return list;
}

// The game reads its tables relative to the folder it starts in: the one above its data folder.
class WorkingFolderSwitch {
public:
    explicit WorkingFolderSwitch(const std::filesystem::path& folder)
    {
        std::error_code fault;
        // The old folder is stored first so the destructor can return to it; a failure here leaves
        // previous empty, but the second call resets fault, so entered depends only on the switch
        // itself.
        previous = std::filesystem::current_path(fault);
        std::filesystem::current_path(folder, fault);
        entered = !fault;
    }
    // The old folder is restored only when the switch succeeded, so a failed switch never moves
    // the process; errors are dropped because a destructor must not throw.
    ~WorkingFolderSwitch()
    {
        std::error_code ignored;
        if (entered) {
            std::filesystem::current_path(previous, ignored);
        }
    }
    bool isEntered() const { return entered; }

private:
    std::filesystem::path previous;
    bool entered = false;
};

} // namespace

void LevelChecker::checkLevel()
{
    // readFile only lets a null level through when the reader gave a refusal. That refusal is
    // placed at the line of the refused key, in the last [LEVELDETAILS] that gave it, whose value
    // the reader kept; otherwise it is placed at the level's line.
    if (level == nullptr) {
        const int section = lastGiving(LevelFileReader::svLevelDetails, reader.getRefusedKey());
        const std::string text =
            "the game refuses the file (\"Load failed\") and reads no level file after it: " +
            reader.getRefusal();
        if (section >= 0) {
            addForSection(section, reader.getRefusedKey(), text);
        } else {
            add(levelLine(), "the level", text);
        }
        return;
    }
    // The reader accepts a level without a name, but the game still refuses it, so this is
    // reported apart from the reader's refusal.
    if (level->getLvlName().empty()) {
        add(levelLine(), "the level",
            "has no name (the key \"name\" of [LEVELDETAILS]): the game refuses the file (\"Load failed\") "
            "and reads no level file after it");
    }
    checkPictures();
    // The tables must be read before checkRecords: checkVehicle looks up types and weapons and
    // relies on tableFault to tell whether those maps were filled.
    readTables();
    checkRecords();
    checkNames();
    checkObjectives();
    checkLevelNames();
}

void LevelChecker::checkPictures()
{
    // Each entry pairs a key with the level's value for it and the effect of lacking it. A missing
    // key and a picture that does not read get separate findings.
    const struct {
        SV header;
        SV key;
        std::string value;
        const char* without;
    } pictures[] = {
        {LevelFileReader::svLevelDetails, LevelFileReader::svBgPicture, level->getBGPicture(),
         "the ground and the mini-map are drawn without a picture"},
        {LevelFileReader::svSurface, LevelFileReader::svHeightmap, level->getHeightMap(),
         "the terrain is flat"},
    };
    for (const auto& picture : pictures) {
        // When several sections of the header gave the key, the value the level holds comes from
        // the last one, so the finding is placed there.
        const int section = lastGiving(picture.header, picture.key);
        const std::string key = inQuotes(LevelFileReader::textOf(picture.key));
        if (section < 0) {
            add(levelLine(), "the level",
                std::string("gives no ") + key + " in " + LevelFileReader::textOf(picture.header) + ": " +
                    picture.without);
        } else if (!pictureReads(picture.value)) {
            addForSection(section, picture.key,
                          key + " " + inQuotes(picture.value) +
                              " is no picture in data/textures/ that the game reads: " + picture.without);
        }
    }
}

void LevelChecker::checkRecords()
{
    // The n-th [OBJECT] section is taken to be the n-th record in the level's list. The break
    // stops the walk when there are more sections than records, so the iterator never passes end.
    auto object = level->getObjectDataList()->begin();
    for (const int s : sectionsOf(LevelFileReader::svObject)) {
        if (object == level->getObjectDataList()->end()) {
            break;
        }
        const ObjectData& record = **object++;
        checkModel(s, record.model, "model");
        checkOnTerrain(s, record, false);
    }
    auto vehicle = level->getVehicleDataList()->begin();
    for (const int s : sectionsOf(LevelFileReader::svVehicle)) {
        if (vehicle == level->getVehicleDataList()->end()) {
            break;
        }
        const VehicleData& record = **vehicle++;
        // The empty role skips the skin check for the vehicle's own model; its type's model is
        // checked with a role in checkVehicle.
        checkModel(s, record.model, "");
        checkVehicle(s, record);
        checkOnTerrain(s, record, true);
    }
}

// role names the model's use in the findings; an empty role leaves the skin alone (a tank is drawn
// with its type's model).
void LevelChecker::checkModel(int section, const std::string& model, const std::string& role)
{
    std::string skin;
    // The cases are tried in order, so each record gets at most one model finding. Because of
    // short-circuiting, a name not ending in ".md2" is never opened.
    if (model.empty()) {
        addForSection(section, LevelFileReader::svModel,
                      "gives no \"model\": the level start skips the record");
    } else if (!platform::matchesPattern(model, "*.md2") || !modelReads(model, skin)) {
        addForSection(
            section, LevelFileReader::svModel,
            "model " + inQuotes(model) +
                " is no MD2 model in data/model/ that the game reads: the level start skips the record");
    } else if (!role.empty() && !pictureReads(skin)) {
        addForSection(
            section, LevelFileReader::svModel,
            "the skin " + inQuotes(skin) + " of " + role + " " + inQuotes(model) +
                " is no picture in data/textures/ that the game reads: the model is drawn without it");
    }
}

// The terrain lies centred on the origin, whatever its bounds: x from -(x2 - x1) / 2 to (x2 - x1) / 2.
// A tank the reader moved is judged by the position its file gives.
void LevelChecker::checkOnTerrain(int section, const ObjectData& record, bool moved)
{
    // Only x and z are checked, against half the span of the bounds. For example, x1 = 0 and x2 =
    // 256 give a half of 128, so a posx of 130 is reported and 128 is not.
    const struct {
        SV key;
        float at;
        float half;
    } axes[] = {{LevelFileReader::svPosX, record.pos[0], (level->getX2() - level->getX1()) / 2.0f},
                {LevelFileReader::svPosZ, record.pos[2], (level->getZ2() - level->getZ1()) / 2.0f}};
    for (const auto& axis : axes) {
        const std::string* given = keyValue(section, axis.key);
        // For a tank, the text of the key is parsed again, because the record holds the position
        // after the reader moved it onto the terrain.
        const float at =
            moved && given != nullptr ? static_cast<float>(ConfigFile::string_as_T<double>(*given)) : axis.at;
        // A number no float holds has its own line from the reader, and takes its default.
        if (!std::isfinite(at) || !(axis.half >= 0.5f) || (at >= -axis.half && at <= axis.half)) {
            continue;
        }
        addForSection(section, axis.key,
                      inQuotes(LevelFileReader::textOf(axis.key)) + " is " + ValueRange::numberText(at) +
                          ", beyond the terrain, which spans " + ValueRange::numberText(-axis.half) + " to " +
                          ValueRange::numberText(axis.half) +
                          " (it lies centred on 0 whatever its bounds): " +
                          (moved ? "the game starts the tank on the terrain instead, inside its nearest edge"
                                 : "the object stands off the ground"));
    }
}

void LevelChecker::checkVehicle(int section, const VehicleData& record)
{
    const std::vector<std::string> owners = GameClass::getVehicleOwners();
    // The owner must match a listed owner exactly. The finding's wording shows whether the key was
    // given or the record's default owner was used.
    if (std::find(owners.begin(), owners.end(), record.owner) == owners.end()) {
        const bool given = keyValue(section, LevelFileReader::svOwner) != nullptr;
        addForSection(section, LevelFileReader::svOwner,
                      (given ? "owner " : "gives no \"owner\", so its owner is ") + inQuotes(record.owner) +
                          ", none of " + ownerList() + " (case counts): the level start makes no tank of it");
    }
    // When the tables failed, types and weapons may never have been set, so nothing below may
    // dereference them.
    if (!tableFault.empty()) {
        return;
    }
    const auto type = types->find(record.fahrzeugtyp);
    if (type == types->end()) {
        addForSection(section, LevelFileReader::svFahrzeugTyp,
                      (record.fahrzeugtyp.empty() ? std::string("gives no \"fahrzeugtyp\"")
                                                  : "vehicle type " + inQuotes(record.fahrzeugtyp) +
                                                        " is not in the vehicle table") +
                          ": the tank drives as one of no known type, without a turret");
    } else {
        checkModel(section, type->second.getModellName(), "its type's model");
    }
    // An empty weapon is not looked up, so a tank without a weapon key gets no weapon finding.
    if (!record.weapon.empty() && weapons->count(record.weapon) == 0) {
        addForSection(section, LevelFileReader::svWeapon,
                      "weapon " + inQuotes(record.weapon) + " is not in the weapon table");
    }
}

// The physics finds actors by name, and the level start names each actor after its record.
void LevelChecker::checkNames()
{
    // Sorting the indices puts records in file order, so the record kept in first is always the
    // earliest one with that name. A record without a name key counts under the empty name.
    std::map<std::string, int> first;
    std::vector<int> named = sectionsOf(LevelFileReader::svObject);
    const std::vector<int> vehicles = sectionsOf(LevelFileReader::svVehicle);
    named.insert(named.end(), vehicles.begin(), vehicles.end());
    std::sort(named.begin(), named.end());
    for (const int s : named) {
        const std::string* name = keyValue(s, LevelFileReader::svName);
        // emplace fails when the name is already taken, and then returns the earlier holder, which
        // the finding names along with its header line.
        const auto earlier = first.emplace(name != nullptr ? *name : std::string(), s);
        if (!earlier.second) {
            addForSection(s, LevelFileReader::svName,
                          "has the name of " + recordOf(earlier.first->second) + " (line " +
                              std::to_string(sections[earlier.first->second].line) +
                              "): the physics keeps one actor per name, so the two are mixed up");
        }
    }
}

// Only last man standing is evaluated: player 1's tank the one tank left.
void LevelChecker::checkObjectives()
{
    const std::vector<int> goals = sectionsOf(LevelFileReader::svMissionsZiele);
    auto goal = level->getMissionsZieleList()->begin();
    bool winnable = true;
    for (const int s : goals) {
        const int typ = (*goal++)->getTyp();
        if (typ != MissionsZiel::TYP_LAST_MAN_STANDING) {
            // One goal of another type makes the level unwinnable. The tank count below is then
            // skipped, since it only matters for last man standing.
            winnable = false;
            addForSection(s, LevelFileReader::svZielTyp,
                          (keyValue(s, LevelFileReader::svZielTyp) != nullptr
                               ? "type "
                               : "gives no \"Zieltyp\", so its type is ") +
                              std::to_string(typ) +
                              ", which the game never evaluates (only type 1, last man standing): the level "
                              "can never be won");
        }
    }
    if (!winnable) {
        return;
    }
    std::size_t tanks = 0, playerOne = 0;
    const std::vector<std::string> owners = GameClass::getVehicleOwners();
    // Only tanks the level start actually makes are counted: those with a listed owner and a model
    // that reads. The first owner in the list is player 1's.
    for (const VehicleData* record : *level->getVehicleDataList()) {
        std::string skin;
        if (std::find(owners.begin(), owners.end(), record->owner) != owners.end() &&
            modelReads(record->model, skin)) {
            ++tanks;
            playerOne += record->owner == owners.front() ? 1 : 0;
        }
    }
    // These findings are placed at the first goal's header when there is one. With no goals,
    // nothing above marks the level unwinnable, so the tanks are still counted and reported at the
    // level's line.
    const int line = goals.empty() ? levelLine() : sections[goals.front()].line;
    const std::string record = goals.empty() ? std::string("the level") : recordOf(goals.front());
    if (playerOne == 0) {
        add(line, record,
            "player 1 has no tank, so last man standing (player 1's tank the one left) can never be met");
    } else if (tanks == 1) {
        add(line, record, "player 1's tank is the only tank: the level is won as soon as it starts");
    }
}

// Of two levels with one name the game keeps the one whose file sorts first.
void LevelChecker::checkLevelNames()
{
    const std::string name = level->getLvlName();
    const std::string own = std::filesystem::path(path).filename().string();
    if (name.empty()) {
        return;
    }
    // Every other regular ".lvl" file in the same folder is read with a fresh reader, so this
    // checker's reader, its lines and its line watcher are left untouched.
    for (const std::string& other : platform::listDirectory(levelFolder.string() + "/", "*.lvl")) {
        if (other == own || !isRegularFile(levelFolder / other)) {
            continue;
        }
        LevelFileReader otherReader;
        const std::unique_ptr<Level> otherLevel(otherReader.readLevelFile((levelFolder / other).string()));
        if (otherLevel != nullptr && otherLevel->getLvlName() == name) {
            add(levelLine(), "the level",
                "the level file " + inQuotes(other) + " in the same folder has the name " + inQuotes(name) +
                    " too: the game keeps the level of the file that sorts first (" +
                    inQuotes(std::min(own, other)) + ") and drops the other");
        }
    }
}

void LevelChecker::readTables()
{
    const std::vector<int> vehicles = sectionsOf(LevelFileReader::svVehicle);
    // Only checkVehicle uses the tables, so a level without vehicles reads none, and types and
    // weapons stay unset.
    if (vehicles.empty()) {
        return;
    }
    // The switch lasts until this function returns, so both tables are read relative to the folder
    // above data/. The old folder is restored even when a read throws.
    const WorkingFolderSwitch root(dataFolder.parent_path());
    const ConfigReader config;
    try {
        if (!root.isEntered()) {
            // A failed switch is thrown as a missing file naming that folder, so it is reported
            // the same way as a missing table.
            throw ConfigFile::file_not_found(dataFolder.parent_path().string());
        }
        types.reset(config.ReadFahrzeuge());
        weapons.reset(config.ReadWeapons());
    } catch (const ConfigFile::file_not_found& fault) {
        tableFault = "cannot open " + inQuotes(fault.filename);
    } catch (const ConfigFile::key_not_found& fault) {
        tableFault = inQuotes(fault.filename) + " lacks the key " + inQuotes(fault.key);
    }
    if (!tableFault.empty()) {
        // One finding for all vehicles, placed at the first vehicle section.
        add(sections[vehicles.front()].line, recordOf(vehicles.front()),
            "the vehicle and weapon tables of " + dataFolder.string() + " cannot be read (" + tableFault +
                "): the game does not start, and no vehicle type or weapon is checked");
    }
}

bool LevelChecker::modelReads(const std::string& model, std::string& skin)
{
    // Failures are cached along with successes, so each model is opened at most once per check,
    // and a cached model returns the same skin.
    const auto known = models.find(model);
    if (known != models.end()) {
        skin = known->second.second;
        return known->second.first;
    }
    const std::filesystem::path file = dataFolder / "model" / model;
    Md2Model md2;
    const bool reads =
        !model.empty() && isRegularFile(file) && ReadMD2Model(file.string().c_str(), &md2) == 1;
    skin = reads ? md2.getSkinName() : std::string();
    models.emplace(model, std::make_pair(reads, skin));
    return reads;
}

bool LevelChecker::pictureReads(const std::string& picture)
{
    const auto known = pictures.find(picture);
    if (known != pictures.end()) {
        return known->second;
    }
    const std::filesystem::path file = dataFolder / "textures" / picture;
    bool reads = false;
    if (!picture.empty() && isRegularFile(file)) {
        ImageLoader loader;
        DevilImageDefinition image = loader.loadImage(file.string());
        // A picture counts as read when the loader reports a width above zero; the image is closed
        // straight away because only that answer is kept.
        reads = image.getIlImageWidth() > 0;
        loader.closeImage(&image);
    }
    pictures.emplace(picture, reads);
    return reads;
}

// Findings about the level as a whole stand at its name, else at its first [LEVELDETAILS] header.
int LevelChecker::levelLine() const
{
    const std::vector<int> details = sectionsOf(LevelFileReader::svLevelDetails);
    // The search runs from the last [LEVELDETAILS] back, because the last name given is the one
    // the level keeps. keyLine's 0 for "not given" fails the if.
    for (auto s = details.rbegin(); s != details.rend(); ++s) {
        if (const int line = keyLine(*s, LevelFileReader::svName)) {
            return line;
        }
    }
    return details.empty() ? 1 : sections[details.front()].line;
}
