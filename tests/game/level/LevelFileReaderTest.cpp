/*
 * Checks how LevelFileReader turns level texts into a Level: number and text conversions, terrain
 * bounds it refuses, values it mends with a console line, its section state machine, record
 * defaults, mission objectives, its line watcher and its header and key table. Each fixture test
 * writes its texts into its own scratch folder and reads them with one reader. Most tests go
 * through read(), so each one also checks that every spelling of the line ends gives the same
 * level. Parameterised suites pair a file text with a lambda that pulls one field out of the level
 * and the value expected there.
 */
#include "game/level/LevelFileReader.h"

#include "game/level/Level.h"
#include "tests/support/LevelText.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes each test's level texts into a scratch folder of its own. read() reads a text in each of the
// four ways its lines can end and expects the same level from all of them.
class LevelFileReaderTest : public ::testing::Test {
protected:
    // Returns the path that folder.write gives back; calls that keep the default name all write to
    // "test.lvl".
    std::string write(const std::string& text, const std::string& fileName = "test.lvl") const
    {
        return folder.write(fileName, text);
    }

    // Returns the level read from the SPELLINGS[0] spelling, or null when that reading was
    // refused, so callers can assert on either outcome.
    std::unique_ptr<Level> read(const std::string& text)
    {
        using leveltext::SPELLINGS;
        // One slot per spelling, each owning the level that reading produced.
        std::unique_ptr<Level> levels[std::size(SPELLINGS)];
        // Plain line feeds last, so that the reader's refusal is that reading's.
        for (std::size_t i = std::size(SPELLINGS); i-- > 0;) {
            // Each spelling gets a file name of its own, "spelling0.lvl", "spelling1.lvl" and so
            // on.
            const std::string file = "spelling" + std::to_string(i) + ".lvl";
            levels[i].reset(reader.readLevelFile(write(leveltext::spelled(text, SPELLINGS[i]), file)));
        }
        // Every other spelling is held against index 0: both must be read or both refused, and
        // when both are read their descriptions must match; EXPECT lets all spellings be checked
        // before the test stops.
        for (std::size_t i = 1; i < std::size(SPELLINGS); ++i) {
            EXPECT_EQ(levels[i] != nullptr, levels[0] != nullptr) << SPELLINGS[i].name;
            if (levels[i] != nullptr && levels[0] != nullptr) {
                EXPECT_EQ(leveltext::describe(*levels[i]), leveltext::describe(*levels[0]))
                    << SPELLINGS[i].name << " reads otherwise than " << SPELLINGS[0].name;
            }
        }
        // The other levels are freed when the array goes out of scope.
        return std::move(levels[0]);
    }

    // One reader serves every read of a test, so its refusal text and any line watcher stay with
    // it from one readLevelFile call to the next.
    LevelFileReader reader;
    ScratchFolder folder;
};

// Reaches the index-th record of a list of record pointers; an index past the end throws with the
// record count, so a level without the record fails the test with a message instead of reading
// past the list. std::next walks the list, so the cost grows with the index.
template <typename Record> Record& at(std::list<Record*>* list, std::size_t index)
{
    if (index >= list->size()) {
        throw std::out_of_range("the level has " + std::to_string(list->size()) + " such records");
    }
    return **std::next(list->begin(), static_cast<std::ptrdiff_t>(index));
}

// Throws when the level has no vehicle at all.
VehicleData& firstVehicle(Level& level)
{
    return at(level.getVehicleDataList(), 0);
}

std::vector<std::string> objectNames(Level& level)
{
    std::vector<std::string> names;
    for (const ObjectData* object : *level.getObjectDataList()) {
        names.push_back(object->name);
    }
    return names;
}

// Name and type of one mission objective, compared as a pair so a whole list can be checked with
// one EXPECT_EQ.
struct Objective {
    std::string name;
    int typ;
    bool operator==(const Objective& other) const { return name == other.name && typ == other.typ; }
};

// Lets gtest print an objective as {"name", typ} when lists differ.
std::ostream& operator<<(std::ostream& out, const Objective& objective)
{
    return out << "{\"" << objective.name << "\", " << objective.typ << "}";
}

std::vector<Objective> objectives(Level& level)
{
    std::vector<Objective> result;
    for (const MissionsZiel* ziel : *level.getMissionsZieleList()) {
        result.push_back({ziel->getName(), ziel->getTyp()});
    }
    return result;
}

// ---- Conversions: one key line in its section, and the field it ends up in ----

struct NumberCase {
    // A whole file text; most cases hold one header line and one key line.
    const char* text;
    // Reads the converted field back as a double; ints such as life and bools such as collision
    // widen to it.
    std::function<double(Level&)> field;
    double expected;
};

// Prints the file text, so a failing case shows which input it was.
std::ostream& operator<<(std::ostream& out, const NumberCase& c)
{
    return out << '"' << c.text << '"';
}

double x1Of(Level& level)
{
    return level.getX1();
}

double lifeOf(Level& level)
{
    return firstVehicle(level).life;
}

double lightsourceOf(Level& level)
{
    return firstVehicle(level).lightsource;
}

double collisionOf(Level& level)
{
    return firstVehicle(level).collision;
}

class LevelFileReaderNumbers : public LevelFileReaderTest,
                               public ::testing::WithParamInterface<NumberCase> {};

// Any spelling that reads otherwise than the others fails inside read() before the field is
// checked.
TEST_P(LevelFileReaderNumbers, ConvertsTheValueOfItsKey)
{
    const std::unique_ptr<Level> level = read(GetParam().text);
    ASSERT_NE(level, nullptr);
    EXPECT_DOUBLE_EQ(GetParam().field(*level), GetParam().expected);
}

// Floats take the longest number prefix: "12abc" gives 12, leading blanks and tabs are skipped so
// " \t-3.5e1m" gives -35, "1e" gives 1, while "abc", "", "-.", "0x10" and "inf" all give 0. The y
// keys fill the Z bounds. life is an int: 7.9 truncates to 7 and 11-digit values pin to INT_MAX or
// INT_MIN. Only the exact "true" sets a bool: "True", "1", "" and "true " all give false, which
// for collision overrides its true default. rotation 90 times size 2.5 checks both keys at once as
// 225.
const NumberCase NUMBER_CASES[] = {
    {"[LEVELDETAILS]\nx1=12abc\n", x1Of, 12.0},
    {"[LEVELDETAILS]\nx1=abc\n", x1Of, 0.0},
    {"[LEVELDETAILS]\nx1=\n", x1Of, 0.0},
    {"[LEVELDETAILS]\nx1= \t-3.5e1m\n", x1Of, -35.0},
    {"[LEVELDETAILS]\nx1=+2.25\n", x1Of, 2.25},
    {"[LEVELDETAILS]\nx1=.5\n", x1Of, 0.5},
    {"[LEVELDETAILS]\nx1=7.\n", x1Of, 7.0},
    {"[LEVELDETAILS]\nx1=1e\n", x1Of, 1.0},
    {"[LEVELDETAILS]\nx1=-.\n", x1Of, 0.0},
    {"[LEVELDETAILS]\nx1=0x10\n", x1Of, 0.0},
    {"[LEVELDETAILS]\nx1=inf\n", x1Of, 0.0},
    {"[LEVELDETAILS]\ny1=-4\n", [](Level& l) -> double { return l.getZ1(); }, -4.0},
    {"[LEVELDETAILS]\nx2=250\n", [](Level& l) -> double { return l.getX2(); }, 250.0},
    {"[LEVELDETAILS]\ny2=125\n", [](Level& l) -> double { return l.getZ2(); }, 125.0},
    {"[VEHICLE]\nlife=7.9\n", lifeOf, 7.0},
    {"[VEHICLE]\nlife= -12x\n", lifeOf, -12.0},
    {"[VEHICLE]\nlife=abc\n", lifeOf, 0.0},
    {"[VEHICLE]\nlife=99999999999\n", lifeOf, INT_MAX},
    {"[VEHICLE]\nlife=-99999999999\n", lifeOf, INT_MIN},
    {"[VEHICLE]\ncollision=True\n", collisionOf, 0.0},
    {"[VEHICLE]\ncollision=1\n", collisionOf, 0.0},
    {"[VEHICLE]\ncollision=\n", collisionOf, 0.0},
    {"[VEHICLE]\nlightsource=true\n", lightsourceOf, 1.0},
    {"[VEHICLE]\nlightsource=true \n", lightsourceOf, 0.0},
    {"[VEHICLE]\nrotation=90\nsize=2.5\n",
     [](Level& l) -> double { return firstVehicle(l).rotation * firstVehicle(l).size; }, 225.0},
    {"Missionsziele\nZieltyp=1\n",
     [](Level& l) -> double { return at(l.getMissionsZieleList(), 0).getTyp(); }, 1.0},
};

// Each entry of NUMBER_CASES becomes one test instance.
INSTANTIATE_TEST_SUITE_P(Values, LevelFileReaderNumbers, ::testing::ValuesIn(NUMBER_CASES));

struct TextCase {
    const char* text;
    std::function<std::string(Level&)> field;
    // Held as a std::string so that an empty expected value compares as text.
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << '"' << c.text << '"';
}

std::string lvlNameOf(Level& level)
{
    return level.getLvlName();
}

class LevelFileReaderTexts : public LevelFileReaderTest, public ::testing::WithParamInterface<TextCase> {};

// Text values are expected byte for byte as they stand after the equals sign.
TEST_P(LevelFileReaderTexts, KeepsTheValueUnchanged)
{
    const std::unique_ptr<Level> level = read(GetParam().text);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(GetParam().field(*level), GetParam().expected);
}

// Everything after the first '=' is the value, later '=' signs and blanks included; a CRLF line
// keeps no '\r' in it. An empty model stays empty. POWERUP and Missionsziele are headers written
// without brackets.
const TextCase TEXT_CASES[] = {
    {"[LEVELDETAILS]\nname=a=b\n", lvlNameOf, "a=b"},
    {"[LEVELDETAILS]\nname= wide open \n", lvlNameOf, " wide open "},
    {"[LEVELDETAILS]\r\nname=crlf\r\n", lvlNameOf, "crlf"},
    {"[LEVELDETAILS]\nfilename=lvl1.lvl\n", [](Level& l) { return l.getLvlFileName(); }, "lvl1.lvl"},
    {"[LEVELDETAILS]\nbgpicture=grass.png\n", [](Level& l) { return l.getBGPicture(); }, "grass.png"},
    {"[SURFACE]\nheightmap=hm.png\n", [](Level& l) { return l.getHeightMap(); }, "hm.png"},
    {"[OBJECT]\nmodel=\n", [](Level& l) { return at(l.getObjectDataList(), 0).model; }, ""},
    {"[VEHICLE]\nweapon=Kanone\n", [](Level& l) { return firstVehicle(l).weapon; }, "Kanone"},
    {"[VEHICLE]\nfahrzeugtyp=Panzer\n", [](Level& l) { return firstVehicle(l).fahrzeugtyp; }, "Panzer"},
    {"[VEHICLE]\nowner=spieler2\n", [](Level& l) { return firstVehicle(l).owner; }, "spieler2"},
    {"POWERUP\nPowerUpName=p1\nPowerUpTyp=health\n",
     [](Level& l) {
         // Name and type name are joined with "/" so that one string compares both.
         return at(l.getLevelPowerUps(), 0).getName() + "/" + at(l.getLevelPowerUps(), 0).getTypName();
     },
     "p1/health"},
};

INSTANTIATE_TEST_SUITE_P(Values, LevelFileReaderTexts, ::testing::ValuesIn(TEXT_CASES));

// ---- The last line of a file, however it ends ----

// read() gives the text without its last line end too.
TEST_F(LevelFileReaderTest, LastLineIsAppliedOnceWithAllItsCharacters)
{
    // Without a line end after "x2=100", a last line that was dropped or cut short would leave x2
    // at 0 or at a shorter number such as 10.
    const std::unique_ptr<Level> level = read("[LEVELDETAILS]\nx1=5\nx2=100");
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->getX1(), 5.0f);
    EXPECT_FLOAT_EQ(level->getX2(), 100.0f);
}

// ---- Terrain bounds the height grid cannot hold ----

struct BoundsCase {
    // Lines appended to a level whose bounds already make a valid 200 by 200 terrain.
    const char* lines;
    // The key the refusal text must name, written there inside double quotes.
    const char* key;
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& c)
{
    return out << '"' << c.lines << '"';
}

class LevelFileReaderBounds : public LevelFileReaderTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(LevelFileReaderBounds, RefuseTheLevelNamingTheKey)
{
    // Appended lines come later than the base bounds, so their values replace them.
    const std::string text =
        std::string("[LEVELDETAILS]\nname=l\nx1=-100\ny1=-100\nx2=100\ny2=100\n") + GetParam().lines;
    // read() asks for a refusal in every spelling; the refusal text checked next is the one left
    // by the SPELLINGS[0] reading, which runs last.
    EXPECT_EQ(read(text), nullptr);
    const std::string key = std::string("\"") + GetParam().key + "\"";
    EXPECT_NE(reader.getRefusal().find(key), std::string::npos)
        << "refusal \"" << reader.getRefusal() << "\" should name " << key;
}

// Refused: values beyond int or float range such as 3e9, 1e39 and -1e400; an extent above 4096, so
// x2=3997 against x1=-100 gives 4097; an upper bound below its lower one, as x2=-101 against -100;
// and x2=5000 given in a second [LEVELDETAILS] section, which still sits with the first section's
// x1=-100. When both x bounds are out of range, x1 is the one named.
const BoundsCase BOUNDS_CASES[] = {
    {"y2=3000000000\n", "y2"},
    {"y2=1e23\n", "y2"},
    {"x2=1e39\n", "x2"},
    {"x1=-1e400\n", "x1"},
    {"y1=-1e39\n", "y1"},
    {"x1=-1e30\n", "x1"},
    {"x2=3997\n", "x2"},
    {"y1=-3997\n", "y1"},
    {"x2=-101\n", "x2"},
    {"y2=-100.5\n", "y2"},
    {"x1=-3000000000\nx2=3000000000\n", "x1"},
    {"[LEVELDETAILS]\nx2=5000\n", "x2"},
};

INSTANTIATE_TEST_SUITE_P(Values, LevelFileReaderBounds, ::testing::ValuesIn(BOUNDS_CASES));

TEST_F(LevelFileReaderTest, BoundsUpToTheLargestTerrainAreKept)
{
    // x1=-2048 to x2=2048 and y1=0 to y2=4096 each span 4096, which the next checks show equals
    // MAX_TERRAIN_EXTENT, the largest extent still read.
    const std::unique_ptr<Level> level = read("[LEVELDETAILS]\nname=l\nx1=-2048\ny1=0\nx2=2048\ny2=4096\n");
    ASSERT_NE(level, nullptr);
    // A level that is read leaves an empty refusal.
    EXPECT_EQ(reader.getRefusal(), "");
    EXPECT_FLOAT_EQ(level->getX2() - level->getX1(), float(Level::MAX_TERRAIN_EXTENT));
    EXPECT_FLOAT_EQ(level->getZ2() - level->getZ1(), float(Level::MAX_TERRAIN_EXTENT));
}

// A bound left out stays 0, also when that puts it below the one given.
TEST_F(LevelFileReaderTest, EqualBoundsAndBoundsLeftOutGiveALevelWithoutTerrain)
{
    // Bounds x1=7 and x2=7 span nothing; with no bounds all four are 0; x1=12 and y1=5 leave x2
    // and y2 at 0, below them, and are still read.
    for (const char* text : {"[LEVELDETAILS]\nname=l\nx1=7\nx2=7\n", "[LEVELDETAILS]\nname=l\n",
                             "[LEVELDETAILS]\nname=l\nx1=12\ny1=5\n"}) {
        std::unique_ptr<Level> level = read(text);
        ASSERT_NE(level, nullptr) << text;
        // Quads are only built on request, so the count is taken after buildTerrainQuads.
        level->buildTerrainQuads();
        EXPECT_EQ(level->getTerrainQuadCount(), 0) << text;
    }
}

TEST_F(LevelFileReaderTest, RefusalIsForgottenByTheNextFileRead)
{
    // x2=-1 lies below x1=0 and is refused; x2=1 with x1 left at 0 is read and clears the refusal.
    EXPECT_EQ(read("[LEVELDETAILS]\nx1=0\nx2=-1\n"), nullptr);
    EXPECT_NE(reader.getRefusal(), "");
    EXPECT_NE(read("[LEVELDETAILS]\nx2=1\n"), nullptr);
    EXPECT_EQ(reader.getRefusal(), "");
}

// ---- The last record of a file, however the file ends ----

// Every record of the level in file order within its kind, as "header name".
std::string records(Level& level)
{
    // Lights are listed without a name; kinds come in a fixed order, lights, objects, vehicles,
    // objectives, power-ups, whatever order the file gives them in.
    std::string text;
    // Puts ", " only between entries, so one record gives no separator and none gives "".
    const auto add = [&text](const std::string& record) { text += (text.empty() ? "" : ", ") + record; };
    for (std::size_t i = 0; i < level.getLightDataList()->size(); ++i) {
        add("[LIGHT]");
    }
    for (const ObjectData* object : *level.getObjectDataList()) {
        add("[OBJECT] " + object->name);
    }
    for (const VehicleData* vehicle : *level.getVehicleDataList()) {
        add("[VEHICLE] " + vehicle->name);
    }
    for (const MissionsZiel* ziel : *level.getMissionsZieleList()) {
        add("Missionsziele " + ziel->getName());
    }
    for (const LevelPowerUpData* powerUp : *level.getLevelPowerUps()) {
        add("POWERUP " + powerUp->getName());
    }
    return text;
}

struct LastRecordCase {
    const char* text;
    // The records() string expected for the text.
    const char* kept;
};

std::ostream& operator<<(std::ostream& out, const LastRecordCase& c)
{
    return out << '"' << c.text << '"';
}

class LevelFileReaderLastRecord : public LevelFileReaderTest,
                                  public ::testing::WithParamInterface<LastRecordCase> {};

TEST_P(LevelFileReaderLastRecord, IsKeptWithoutALine)
{
    // Capture spans every spelling read inside read(), so no reading may print anything to stderr.
    testing::internal::CaptureStderr();
    const std::unique_ptr<Level> level = read(GetParam().text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(records(*level), GetParam().kept);
}

// A record open when the file ends is kept, even a bare "[OBJECT]" on the last line, which gives
// an object with an empty name. Without a Missionsziele section the level gets "Last Man
// Standing", while "Win" replaces it. A header ends the record before it. In the last case "foo=1"
// ends the section, so "name=b" is never applied and object a keeps its name.
const LastRecordCase LAST_RECORD_CASES[] = {
    {"[OBJECT]\nname=a\n[OBJECT]\nname=b\npos_x=-1",
     "[OBJECT] a, [OBJECT] b, Missionsziele Last Man Standing"},
    {"[OBJECT]\nname=a\n# next\n[OBJECT]", "[OBJECT] a, [OBJECT] , Missionsziele Last Man Standing"},
    {"[OBJECT]\nname=a\n[VEHICLE]\nname=t\nowner=spieler1",
     "[OBJECT] a, [VEHICLE] t, Missionsziele Last Man Standing"},
    {"[LIGHT]\nlightnumber=0\ncolor_r=0.5", "[LIGHT], Missionsziele Last Man Standing"},
    {"Missionsziele\nZielname=Win\nZieltyp=1", "Missionsziele Win"},
    {"Missionsziele\nZielname=Win\nPOWERUP\nPowerUpName=p", "Missionsziele Win, POWERUP p"},
    {"[OBJECT]\nname=a\n[LEVELDETAILS]\nx2=10", "[OBJECT] a, Missionsziele Last Man Standing"},
    {"[OBJECT]\nname=a\nfoo=1\nname=b", "[OBJECT] a, Missionsziele Last Man Standing"},
};

INSTANTIATE_TEST_SUITE_P(Files, LevelFileReaderLastRecord, ::testing::ValuesIn(LAST_RECORD_CASES));

// The last value is read whole: a number cut short would show.
TEST_F(LevelFileReaderTest, LastLineOfAVehicleKeepsAllItsCharacters)
{
    // "size=1.25" is the last line; losing its last character would give 1.2 instead.
    const std::unique_ptr<Level> level = read("[VEHICLE]\nname=cpu3\nowner=cpu\nsize=1.25");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(firstVehicle(*level).owner, "cpu");
    EXPECT_FLOAT_EQ(firstVehicle(*level).size, 1.25f);
}

// ---- Values no scene can use ----

struct MendCase {
    const char* text;
    // The line after "Level file "<path>": ", or empty when the file is read without one.
    const char* line;
    // Reads the mended or kept field back as a double.
    std::function<double(Level&)> field;
    double expected;
};

std::ostream& operator<<(std::ostream& out, const MendCase& c)
{
    return out << '"' << c.text << '"';
}

class LevelFileReaderMends : public LevelFileReaderTest, public ::testing::WithParamInterface<MendCase> {};

TEST_P(LevelFileReaderMends, ValueNoSceneCanUseWithOneLineNamingRecordAndKey)
{
    // The file is written once and read once in its own spelling, because the expected console
    // line contains its path.
    const std::string path = write(GetParam().text);
    testing::internal::CaptureStderr();
    const std::unique_ptr<Level> level(reader.readLevelFile(path));
    const std::string console = testing::internal::GetCapturedStderr();
    ASSERT_NE(level, nullptr);
    const std::string line = GetParam().line;
    // Exactly one line is expected, "Level file "<path>": " followed by the case's text and a line
    // feed; an empty case line expects no output at all.
    EXPECT_EQ(console, line.empty() ? "" : "Level file \"" + path + "\": " + line + "\n");
    EXPECT_DOUBLE_EQ(GetParam().field(*level), GetParam().expected);
}

double objectPosX(Level& level)
{
    return at(level.getObjectDataList(), 0).pos[0];
}

// Axis 0 is x, 1 is y and 2 is z of the vehicle's position.
double vehiclePos(Level& level, int axis)
{
    return firstVehicle(level).pos[axis];
}

// Bounds of -100 to 100 on both axes, put in front of texts whose vehicle positions are held
// against the terrain.
#define TERRAIN_200 "[LEVELDETAILS]\nx1=-100\ny1=-100\nx2=100\ny2=100\n"

// A record is named by its name key, or by its 1-based place among its kind ("record 2") when it
// has none. The name is the one the record ends with: "house1" is renamed "h" after the bad
// rotation, and the line says "h". color_g fills color[2], intentsy fills intensity. 1e300 becomes
// inf once stored as a float, 1e-40 is printed as 9.99995e-41, and -0 is printed as -0 and is
// below 0.001.
const MendCase MEND_CASES[] = {
    {"[OBJECT]\nname=house1\npos_x=1e39\n",
     "[OBJECT] record \"house1\", key \"pos_x\" is inf, not a finite number: the key takes its default 0",
     objectPosX, 0.0},
    {"[OBJECT]\nname=house1\nrotation=-1e39\nname=h\n",
     "[OBJECT] record \"h\", key \"rotation\" is -inf, not a finite number: the key takes its default 0",
     [](Level& l) -> double { return at(l.getObjectDataList(), 0).rotation; }, 0.0},
    {"[OBJECT]\nname=house1\nsize=0\n",
     "[OBJECT] record \"house1\", key \"size\" is 0, not within 0.001 to 1000: the key takes its default 1",
     [](Level& l) -> double { return at(l.getObjectDataList(), 0).size; }, 1.0},
    {"[OBJECT]\n[OBJECT]\nsize=-3\n",
     "[OBJECT] record 2, key \"size\" is -3, not within 0.001 to 1000: the key takes its default 1",
     [](Level& l) -> double { return at(l.getObjectDataList(), 1).size; }, 1.0},
    {"[OBJECT]\ncolor_g=1e39\n",
     "[OBJECT] record 1, key \"color_g\" is inf, not a finite number: the key takes its default 1",
     [](Level& l) -> double { return at(l.getObjectDataList(), 0).color[2]; }, 1.0},
    {"[LIGHT]\nintentsy=1e300\n",
     "[LIGHT] record 1, key \"intentsy\" is inf, not a finite number: the key takes its default 1",
     [](Level& l) -> double { return at(l.getLightDataList(), 0).intensity; }, 1.0},
    {"[LIGHT]\n[LIGHT]\ndirection_z=-1e39\n",
     "[LIGHT] record 2, key \"direction_z\" is -inf, not a finite number: the key takes its default 0",
     [](Level& l) -> double { return at(l.getLightDataList(), 1).direction[2]; }, 0.0},
    {"[VEHICLE]\nname=player1\npos_y=1e39\n",
     "[VEHICLE] record \"player1\", key \"pos_y\" is inf, not a finite number: the key takes its default 0",
     [](Level& l) { return vehiclePos(l, 1); }, 0.0},
    {"[VEHICLE]\nsize=-0\n",
     "[VEHICLE] record 1, key \"size\" is -0, not within 0.001 to 1000: the key takes its default 1",
     [](Level& l) -> double { return firstVehicle(l).size; }, 1.0},
    // Sizes no hull can be scaled by: its volume, mass or inertia would overflow or vanish.
    {"[OBJECT]\nname=house1\nsize=1e30\n",
     "[OBJECT] record \"house1\", key \"size\" is 1e+30, not within 0.001 to 1000: the key takes its default "
     "1",
     [](Level& l) -> double { return at(l.getObjectDataList(), 0).size; }, 1.0},
    {"[VEHICLE]\nname=player1\nsize=1e-40\n",
     "[VEHICLE] record \"player1\", key \"size\" is 9.99995e-41, not within 0.001 to 1000: the key takes its "
     "default 1",
     [](Level& l) -> double { return firstVehicle(l).size; }, 1.0},
    {"[VEHICLE]\nsize=1e39\n",
     "[VEHICLE] record 1, key \"size\" is inf, not a finite number: the key takes its default 1",
     [](Level& l) -> double { return firstVehicle(l).size; }, 1.0},
    // Beyond the terrain: the nearest point that a tank stands on whole.
    {TERRAIN_200 "[VEHICLE]\nname=player1\npos_x=5000\n",
     "[VEHICLE] record \"player1\", key \"pos_x\" is 5000, beyond the terrain (-100 to 100): the vehicle "
     "starts at 95",
     [](Level& l) { return vehiclePos(l, 0); }, 95.0},
    {"[VEHICLE]\nname=t\npos_z=-100.5\n[LEVELDETAILS]\nx1=0\ny1=0\nx2=10\ny2=4\n",
     "[VEHICLE] record \"t\", key \"pos_z\" is -100.5, beyond the terrain (-2 to 2): the vehicle starts at 0",
     [](Level& l) { return vehiclePos(l, 2); }, 0.0},
    {TERRAIN_200 "[VEHICLE]\nname=player1\npos_x=1e39\n",
     "[VEHICLE] record \"player1\", key \"pos_x\" is inf, not a finite number: the key takes its default 0",
     [](Level& l) { return vehiclePos(l, 0); }, 0.0},
    // Values every scene can use are kept without a line.
    {TERRAIN_200 "[VEHICLE]\npos_x=-100\nsize=0.01\n", "", [](Level& l) { return vehiclePos(l, 0); }, -100.0},
    {TERRAIN_200 "[OBJECT]\npos_x=5000\n", "", objectPosX, 5000.0},
    {"[OBJECT]\nsize=1000\n", "", [](Level& l) -> double { return at(l.getObjectDataList(), 0).size; },
     1000.0},
    {"[VEHICLE]\nsize=0.001\n", "", [](Level& l) -> double { return firstVehicle(l).size; }, 0.001f},
    {"[VEHICLE]\npos_x=5000\n", "", [](Level& l) { return vehiclePos(l, 0); }, 5000.0},
    {"[OBJECT]\npos_x=-1e38\n", "", objectPosX, -1e38f},
    {"[OBJECT]\npos_x=nan\n", "", objectPosX, 0.0},
};

#undef TERRAIN_200

// Each entry of MEND_CASES becomes one test instance.
INSTANTIATE_TEST_SUITE_P(Records, LevelFileReaderMends, ::testing::ValuesIn(MEND_CASES));

// ---- Mission objectives ----

struct ObjectiveCase {
    const char* text;
    // Objectives in the level's list order.
    std::vector<Objective> expected;
};

std::ostream& operator<<(std::ostream& out, const ObjectiveCase& c)
{
    return out << '"' << c.text << '"';
}

class LevelFileReaderObjectives : public LevelFileReaderTest,
                                  public ::testing::WithParamInterface<ObjectiveCase> {};

TEST_P(LevelFileReaderObjectives, GivesTheListedObjectivesOrLastManStanding)
{
    const std::unique_ptr<Level> level = read(GetParam().text);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(objectives(*level), GetParam().expected);
}

// The default {"Last Man Standing", 1} appears only when no Missionsziele header is read; the
// lower-case "missionsziele" is none. Each Missionsziele header adds one objective, of type 3
// unless Zieltyp gives another, and with an empty name unless Zielname gives one, wherever it
// stands among other sections.
const ObjectiveCase OBJECTIVE_CASES[] = {
    {"", {{"Last Man Standing", 1}}},
    {"[LEVELDETAILS]\nname=l\n", {{"Last Man Standing", 1}}},
    {"missionsziele\nZielname=lower case is no header\n", {{"Last Man Standing", 1}}},
    {"Missionsziele\n", {{"", 3}}},
    {"Missionsziele\nZielname=Sieg\nZieltyp=1\n", {{"Sieg", 1}}},
    {"Missionsziele\nZielname=a\nMissionsziele\nZielname=b\nZieltyp=2\n", {{"a", 3}, {"b", 2}}},
    {"[LEVELDETAILS]\nMissionsziele\n[OBJECT]\nMissionsziele\nZieltyp=1\n", {{"", 3}, {"", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Sections, LevelFileReaderObjectives, ::testing::ValuesIn(OBJECTIVE_CASES));

// ---- The section state machine ----

TEST_F(LevelFileReaderTest, SkipsCommentsBlankLinesAndKeysBeforeAnyHeader)
{
    // "name=outside" and "x1=9" come before any header and are dropped; '#' comments and blank
    // lines are skipped inside a section as well.
    const std::unique_ptr<Level> level =
        read("# a level\n\nname=outside\nx1=9\n\n[LEVELDETAILS]\n# inside\n\nname=inside\nx1=3\n");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLvlName(), "inside");
    EXPECT_FLOAT_EQ(level->getX1(), 3.0f);
}

TEST_F(LevelFileReaderTest, HeaderDirectlyAfterKeysEndsTheRecordAndStartsTheNext)
{
    // The third "[OBJECT]" has no keys and still gives an object, with an empty name.
    const std::unique_ptr<Level> level = read("[OBJECT]\nname=first\n[OBJECT]\nname=second\n[OBJECT]\n");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(objectNames(*level), (std::vector<std::string>{"first", "second", ""}));
}

TEST_F(LevelFileReaderTest, ForeignKeyEndsTheSectionAndLinesUpToTheNextHeaderAreSkipped)
{
    // "foo" is no [OBJECT] key, so "pos_x=3" and "name=b" after it are dropped and object a keeps
    // position 0; the next header starts object c.
    const std::unique_ptr<Level> level =
        read("[OBJECT]\nname=a\nfoo=1\npos_x=3\nname=b\n[OBJECT]\nname=c\npos_x=4\n");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(objectNames(*level), (std::vector<std::string>{"a", "c"}));
    EXPECT_FLOAT_EQ(at(level->getObjectDataList(), 0).pos[0], 0.0f);
    EXPECT_FLOAT_EQ(at(level->getObjectDataList(), 1).pos[0], 4.0f);
}

TEST_F(LevelFileReaderTest, BlanksAroundTheEqualsSignMakeNoKeyAndEndTheSection)
{
    // "name " with its blank is no key, so the section ends there and owner keeps its default
    // "CPU"; blanks after the '=' would have stayed in the value.
    const std::unique_ptr<Level> level = read("[VEHICLE]\nname = tank\nowner=spieler1\n");
    ASSERT_NE(level, nullptr);
    const VehicleData& vehicle = firstVehicle(*level);
    EXPECT_EQ(vehicle.name, "");
    EXPECT_EQ(vehicle.owner, "CPU");
}

TEST_F(LevelFileReaderTest, HeaderWithTrailingBlankOrOtherCaseIsNoHeader)
{
    // Both lines fail as headers and count as outside any section, so neither object is made and
    // their name keys are dropped.
    const std::unique_ptr<Level> level =
        read("[OBJECT] \nname=a\n[object]\nname=b\n[LEVELDETAILS]\nname=level\n");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->getObjectDataList()->empty());
    EXPECT_EQ(level->getLvlName(), "level");
}

TEST_F(LevelFileReaderTest, StaticEndsAVehicleSectionWhichKeepsTheKeysBeforeIt)
{
    // static is an [OBJECT] key but no [VEHICLE] key, so in the vehicle it ends the section: the
    // name before it is kept, while life=5 after it is dropped and life stays 100.
    const std::unique_ptr<Level> level =
        read("[VEHICLE]\nname=tank\nstatic=true\nlife=5\n[OBJECT]\nstatic=true\n");
    ASSERT_NE(level, nullptr);
    const VehicleData& vehicle = firstVehicle(*level);
    EXPECT_EQ(vehicle.name, "tank");
    EXPECT_EQ(vehicle.life, 100);
    EXPECT_FALSE(vehicle.isStatic);
    EXPECT_TRUE(at(level->getObjectDataList(), 0).isStatic);
}

TEST_F(LevelFileReaderTest, LaterValuesWinWithinASectionAndAcrossRepeatedLevelSections)
{
    // A second [LEVELDETAILS] or [SURFACE] section writes into the same level fields: names a, b,
    // c leave c, heightmap h2 replaces h1, and x1 from the first section stays.
    const std::unique_ptr<Level> level =
        read("[LEVELDETAILS]\nname=a\nname=b\nx1=1\n[SURFACE]\nheightmap=h1\n"
             "[LEVELDETAILS]\nname=c\n[SURFACE]\nheightmap=h2\n");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLvlName(), "c");
    EXPECT_FLOAT_EQ(level->getX1(), 1.0f);
    EXPECT_EQ(level->getHeightMap(), "h2");
}

TEST_F(LevelFileReaderTest, LineOf150CharactersIsReadWhole)
{
    // 150 characters checks that a long line is neither split nor cut off, and that the line after
    // it is still read whole.
    const std::string name(150, 'n');
    const std::unique_ptr<Level> level = read("[LEVELDETAILS]\nname=" + name + "\nx1=5\n");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLvlName(), name);
    EXPECT_FLOAT_EQ(level->getX1(), 5.0f);
}

// The file is not held while it is read: a level with millions of blank lines costs no more than
// without them. Each line held as a string would take 32 bytes and more.
TEST_F(LevelFileReaderTest, BlankLinesAreNotHeldWhileTheFileIsRead)
{
    // Under the address sanitizer freed memory stays mapped, so the peak would not show what the
    // reader holds.
    if (!processmemory::MEANINGFUL) {
        GTEST_SKIP() << "the address sanitizer keeps freed memory";
    }
    // At 32 bytes each, 4,000,000 held lines would take about 125,000 kB, far above the 16 × 1024
    // = 16,384 kB allowed below.
    const long blankLines = 4000000;
    const std::string path =
        write("[LEVELDETAILS]\nname=blank" + std::string(blankLines, '\n') + "[VEHICLE]\nname=player1\n");
    // The peak is reset after the file is written, so building the 4 MB text does not count.
    if (!processmemory::resetPeakResident()) {
        GTEST_SKIP() << "the kernel does not let the peak resident set be reset here "
                        "(/proc/self/clear_refs cannot be written)";
    }
    const long before = processmemory::peakResidentKb();
    const std::unique_ptr<Level> level(reader.readLevelFile(path));
    // Both readings are in kB.
    const long rise = processmemory::peakResidentKb() - before;
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLvlName(), "blank");
    EXPECT_EQ(firstVehicle(*level).name, "player1");
    EXPECT_LT(rise, 16 * 1024) << "reading " << blankLines << " blank lines raised the peak resident set by "
                               << rise << " kB";
}

// ---- Records and their defaults ----

TEST_F(LevelFileReaderTest, EmptySectionsGiveRecordsWithTheirDefaults)
{
    // Four empty sections, each of which still gives one record with its defaults.
    const std::unique_ptr<Level> level = read("[LIGHT]\n[OBJECT]\n[VEHICLE]\nPOWERUP\n");
    ASSERT_NE(level, nullptr);
    const LightData& light = at(level->getLightDataList(), 0);
    // All four colour components, alpha among them, default to 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(light.color[i], 1.0f) << "light colour component " << i;
    }
    EXPECT_FLOAT_EQ(light.intensity, 1.0f);
    const VehicleData& vehicle = firstVehicle(*level);
    EXPECT_EQ(vehicle.owner, "CPU");
    EXPECT_EQ(vehicle.life, 100);
    EXPECT_FLOAT_EQ(vehicle.size, 1.0f);
    EXPECT_TRUE(vehicle.collision && vehicle.destroyable && vehicle.throwsshadow && !vehicle.lightsource);
    EXPECT_FLOAT_EQ(at(level->getObjectDataList(), 0).size, 1.0f);
    EXPECT_EQ(at(level->getLevelPowerUps(), 0).getName(), "");
}

TEST_F(LevelFileReaderTest, LightKeysFillTheirComponentsInRedBlueGreenOrder)
{
    // "intensity=9" is no [LIGHT] key, so it is not applied and intensity stays 0.5; the next
    // [LIGHT] header still starts the second light.
    const std::unique_ptr<Level> level =
        read("[LIGHT]\npos_x=1\npos_y=2\npos_z=3\ndirection_x=4\ndirection_y=5\n"
             "direction_z=6\ncolor_r=0.1\ncolor_b=0.2\ncolor_g=0.3\nintentsy=0.5\n"
             "lightnumber=2\nintensity=9\n[LIGHT]\nlightnumber=3\n");
    ASSERT_NE(level, nullptr);
    const LightData& light = at(level->getLightDataList(), 0);
    // The fourth position component defaults to 0 and the colour's alpha to 1.
    const float expectedPos[4] = {1.0f, 2.0f, 3.0f, 0.0f};
    const float expectedDirection[3] = {4.0f, 5.0f, 6.0f};
    // color_b's 0.2 lands in color[1] and color_g's 0.3 in color[2].
    const float expectedColor[4] = {0.1f, 0.2f, 0.3f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(light.pos[i], expectedPos[i]) << "position component " << i;
        EXPECT_FLOAT_EQ(light.color[i], expectedColor[i]) << "colour component " << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(light.direction[i], expectedDirection[i]) << "direction component " << i;
    }
    EXPECT_FLOAT_EQ(light.intensity, 0.5f);
    EXPECT_EQ(light.lightnumber, 2);
    EXPECT_EQ(at(level->getLightDataList(), 1).lightnumber, 3);
}

TEST_F(LevelFileReaderTest, ObjectColourKeysFillComponentsInRedBlueGreenOrder)
{
    // Vehicles fill their colour in the same red, blue, green order as lights.
    const std::unique_ptr<Level> level = read("[VEHICLE]\ncolor_r=0.1\ncolor_b=0.2\ncolor_g=0.3\npos_y=7\n");
    ASSERT_NE(level, nullptr);
    const VehicleData& vehicle = firstVehicle(*level);
    EXPECT_FLOAT_EQ(vehicle.color[0], 0.1f);
    EXPECT_FLOAT_EQ(vehicle.color[1], 0.2f);
    EXPECT_FLOAT_EQ(vehicle.color[2], 0.3f);
    EXPECT_FLOAT_EQ(vehicle.pos[1], 7.0f);
}

TEST_F(LevelFileReaderTest, FileWithoutUsableLinesGivesAnEmptyLevel)
{
    // A comment, a blank line and a key before any header, so nothing is read into the level
    // except the default objective.
    const std::unique_ptr<Level> level = read("# nothing here\n\nname=x\n");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLvlName(), "");
    EXPECT_TRUE(level->getLightDataList()->empty());
    EXPECT_TRUE(level->getObjectDataList()->empty());
    EXPECT_TRUE(level->getVehicleDataList()->empty());
    EXPECT_TRUE(level->getLevelPowerUps()->empty());
    EXPECT_EQ(objectives(*level), (std::vector<Objective>{{"Last Man Standing", 1}}));
}

TEST_F(LevelFileReaderTest, NothingCarriesOverFromOneFileToTheNext)
{
    // The first file leaves a vehicle and a Missionsziele section in the reader's last result; the
    // second must show neither.
    const std::unique_ptr<Level> first(
        reader.readLevelFile(write("[VEHICLE]\nname=a\nMissionsziele\n", "a.lvl")));
    const std::unique_ptr<Level> second(reader.readLevelFile(write("name=b\n", "b.lvl")));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->getVehicleDataList()->empty());
    EXPECT_EQ(second->getLvlName(), "");
    EXPECT_EQ(objectives(*second), (std::vector<Objective>{{"Last Man Standing", 1}}));
}

// ---- Files that cannot be read ----

TEST_F(LevelFileReaderTest, MissingFileGivesNull)
{
    // A missing file gives null rather than an exception.
    EXPECT_EQ(reader.readLevelFile(folder.path("missing.lvl")), nullptr);
}

TEST_F(LevelFileReaderTest, DirectoryGivesNull)
{
    // A directory named like a level file is not read as one.
    fs::create_directories(folder.path("folder.lvl"));
    EXPECT_EQ(reader.readLevelFile(folder.path("folder.lvl")), nullptr);
}

} // namespace

namespace {

// A watcher sees every line once, in file order, with what the reader did with it, and the level read
// under its eyes is the level read without it.
TEST_F(LevelFileReaderTest, WatcherSeesWhatTheReaderDidWithEveryLine)
{
    using Role = LevelFileReader::LineRole;
    const std::string text =
        "# arena\nname=early\n[OBJECT]\nname=a\n\nrotaton=5\npos_x=1\n[VEHICLE]\nowner=cpu\n";
    // Read before any watcher is set, as the baseline the watched level must match.
    const std::unique_ptr<Level> unwatched(reader.readLevelFile(write(text)));
    std::vector<std::pair<int, Role>> seen;
    std::vector<LevelFileReader::StringValue> values;
    // The watcher captures both vectors by reference and stays set on the reader for the read
    // after it.
    reader.setLineWatcher([&](const LevelFileReader::LineEvent& event) {
        seen.emplace_back(event.number, event.role);
        values.push_back(event.value);
    });
    const std::unique_ptr<Level> watched(reader.readLevelFile(write(text)));
    const std::vector<std::pair<int, Role>> expected = {
        {1, Role::Skipped},     {2, Role::Outside}, {3, Role::Header}, {4, Role::Key}, {5, Role::Skipped},
        {6, Role::EndsSection}, {7, Role::Outside}, {8, Role::Header}, {9, Role::Key}};
    EXPECT_EQ(seen, expected);
    // Lines outside any section report svNotDefined even when their key is known, as "name=early"
    // and "pos_x=1" show; headers and keys report their table value.
    const std::vector<LevelFileReader::StringValue> expectedValues = {
        LevelFileReader::svNotDefined, LevelFileReader::svNotDefined, LevelFileReader::svObject,
        LevelFileReader::svName,       LevelFileReader::svNotDefined, LevelFileReader::svNotDefined,
        LevelFileReader::svNotDefined, LevelFileReader::svVehicle,    LevelFileReader::svOwner};
    EXPECT_EQ(values, expectedValues);
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(leveltext::describe(*watched), leveltext::describe(*unwatched));
}

TEST(LevelFileReaderTable, TellsHeadersAndTheKeysOfEachSection)
{
    // lookUp, isHeader and isKeyOf work on a const reader with no file read.
    const LevelFileReader reader;
    EXPECT_EQ(reader.lookUp("[OBJECT]"), LevelFileReader::svObject);
    // Look-up is case-sensitive: "[Object]" is not found.
    EXPECT_EQ(reader.lookUp("[Object]"), LevelFileReader::svNotDefined);
    // The table keeps the file's spelling "intentsy" for svIntensity.
    EXPECT_STREQ(LevelFileReader::textOf(LevelFileReader::svIntensity), "intentsy");
    EXPECT_TRUE(reader.isHeader(LevelFileReader::svMissionsZiele));
    EXPECT_FALSE(reader.isHeader(LevelFileReader::svName));
    EXPECT_TRUE(reader.isKeyOf(LevelFileReader::svObject, LevelFileReader::svStatic));
    EXPECT_FALSE(reader.isKeyOf(LevelFileReader::svVehicle, LevelFileReader::svStatic));
    EXPECT_TRUE(reader.isKeyOf(LevelFileReader::svVehicle, LevelFileReader::svOwner));
    // svNotDefined is no key of a section.
    EXPECT_FALSE(reader.isKeyOf(LevelFileReader::svLight, LevelFileReader::svNotDefined));
}

} // namespace
