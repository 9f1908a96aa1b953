/*
 * Reads each level file shipped under data/level in the source tree and compares it with the
 * hand-written SHIPPED_LEVELS table. The comparison covers the name, bounds, pictures, the single
 * light, the objects and vehicles in file order, and the one objective. SetUp reads the file
 * afresh for every test and every level. One test also writes the file's bytes into a scratch
 * folder in each line-end spelling from the level text support. It rereads each copy and requires
 * the text description to match the original read, with nothing printed to stderr. The suite
 * instance is named after the first four characters of the file name.
 */
#include "game/level/LevelFileReader.h"

#include "game/level/Level.h"
#include "tests/support/LevelText.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ExpectedObject {
    std::string name;
    std::string model;
};

struct ExpectedVehicle {
    std::string name;
    std::string model;
    std::string owner;
    std::string fahrzeugtyp;
    std::string weapon;
    int life;
    float pos[3];
    float rotation;
};

struct ShippedLevel {
    const char* file;
    std::string name;
    // The four bounds are compared one by one with getX1, getZ1, getX2 and getZ2, in that order.
    float bounds[4]; // x1, z1, x2, z2
    std::string bgPicture;
    std::string heightMap;
    std::vector<ExpectedObject> objects;
    std::vector<ExpectedVehicle> vehicles;
};

// Lets gtest print a failing parameter as its file name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ShippedLevel& level)
{
    return out << level.file;
}

// Objects and vehicles must be listed here in the order the file lists them, because the tests
// walk the read lists and this table side by side. In both shipped files the level name equals the
// file name.
const ShippedLevel SHIPPED_LEVELS[] = {
    {"lvl1.lvl",
     "lvl1.lvl",
     {-100.0f, -100.0f, 100.0f, 100.0f},
     "lvl1_ground.jpg",
     "lvl1_height.png",
     {{"house1", "house.md2"},
      {"house2", "house.md2"},
      {"house3", "house.md2"},
      {"tower1", "tower.md2"},
      {"pine1", "pine.md2"},
      {"pine2", "pine.md2"},
      {"pine3", "pine.md2"},
      {"pine4", "pine.md2"},
      {"oak1", "oak.md2"},
      {"oak2", "oak.md2"},
      {"rock1", "rock.md2"},
      {"rock2", "rock.md2"},
      {"rock3", "rock.md2"},
      {"crate1", "crate.md2"},
      {"crate2", "crate.md2"},
      {"crate3", "crate.md2"},
      {"crate4", "crate.md2"}},
     {{"player1", "tank1.md2", "spieler1", "kampfpanzer", "kanone", 100, {0.0f, 0.5f, -38.0f}, 0.0f},
      {"player2", "tank2.md2", "spieler2", "spaehpanzer", "schnellfeuer", 100, {0.0f, 0.5f, 38.0f}, 180.0f},
      {"cpu1", "tank1.md2", "cpu", "kampfpanzer", "kanone", 60, {-36.0f, 0.5f, 8.0f}, 90.0f},
      {"cpu2", "tank2.md2", "cpu", "spaehpanzer", "schnellfeuer", 40, {36.0f, 0.5f, -6.0f}, 270.0f},
      {"cpu3", "tank1.md2", "cpu", "kampfpanzer", "kanone", 60, {30.0f, 0.5f, 30.0f}, 225.0f}}},
    {"lvl2.lvl",
     "lvl2.lvl",
     {-50.0f, -50.0f, 50.0f, 50.0f},
     "lvl2_ground.jpg",
     "lvl2_height.png",
     {{"arena_house1", "house.md2"},
      {"arena_pine1", "pine.md2"},
      {"arena_oak1", "oak.md2"},
      {"arena_rock1", "rock.md2"},
      {"arena_crate1", "crate.md2"},
      {"arena_crate2", "crate.md2"}},
     {{"arena_player1", "tank1.md2", "spieler1", "kampfpanzer", "kanone", 100, {0.0f, 0.5f, -18.0f}, 0.0f},
      {"arena_player2",
       "tank2.md2",
       "spieler2",
       "spaehpanzer",
       "schnellfeuer",
       100,
       {0.0f, 0.5f, 18.0f},
       180.0f},
      {"arena_cpu1", "tank2.md2", "cpu", "spaehpanzer", "schnellfeuer", 30, {-16.0f, 0.5f, 2.0f}, 90.0f},
      {"arena_cpu2", "tank1.md2", "cpu", "kampfpanzer", "kanone", 30, {16.0f, 0.5f, -2.0f}, 270.0f}}},
};

class ShippedLevelRecords : public ::testing::TestWithParam<ShippedLevel> {
protected:
    void SetUp() override
    {
        level.reset(reader.readLevelFile(path()));
        // A fatal failure in SetUp skips the test body, so the tests below may dereference level
        // without checking it.
        ASSERT_NE(level, nullptr) << "cannot read data/level/" << GetParam().file;
    }

    std::string path() const { return std::string(GRELLON_SOURCE_DIR) + "/data/level/" + GetParam().file; }

    LevelFileReader reader;
    std::unique_ptr<Level> level;
};

// As an editor may save them: without the last line end, or with carriage returns.
TEST_P(ShippedLevelRecords, ReadTheSameInEveryLineEndSpelling)
{
    // Binary mode keeps any carriage returns, so each spelling starts from the file's exact bytes.
    std::ifstream in(path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this, a file that failed to open would give empty text for every spelling.
    ASSERT_FALSE(text.empty());
    const std::string expected = leveltext::describe(*level);
    ScratchFolder folder;
    for (const leveltext::Spelling& spelling : leveltext::SPELLINGS) {
        // Stderr is captured for each spelling, so any warning the reader prints for one line-end
        // form fails the check that follows.
        testing::internal::CaptureStderr();
        const std::unique_ptr<Level> copy(
            reader.readLevelFile(folder.write(GetParam().file, leveltext::spelled(text, spelling))));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << spelling.name;
        ASSERT_NE(copy, nullptr) << spelling.name;
        // The description of the read from the original path is the reference, so every spelling
        // must yield the same records.
        EXPECT_EQ(leveltext::describe(*copy), expected) << spelling.name;
    }
}

TEST_P(ShippedLevelRecords, DetailsSurfaceAndLightAreRead)
{
    const ShippedLevel& expected = GetParam();
    EXPECT_EQ(level->getLvlName(), expected.name);
    EXPECT_EQ(level->getLvlFileName(), expected.file);
    EXPECT_FLOAT_EQ(level->getX1(), expected.bounds[0]);
    EXPECT_FLOAT_EQ(level->getZ1(), expected.bounds[1]);
    EXPECT_FLOAT_EQ(level->getX2(), expected.bounds[2]);
    EXPECT_FLOAT_EQ(level->getZ2(), expected.bounds[3]);
    EXPECT_EQ(level->getBGPicture(), expected.bgPicture);
    EXPECT_EQ(level->getHeightMap(), expected.heightMap);
    // Asserted rather than expected: the next line reads front(), which needs at least one light.
    ASSERT_EQ(level->getLightDataList()->size(), 1u);
    const LightData& light = *level->getLightDataList()->front();
    EXPECT_EQ(light.lightnumber, 0);
    // Only one colour component is checked. Its message names the key it is read from.
    EXPECT_FLOAT_EQ(light.color[1], 0.95f) << "color_b, the light's last colour key";
}

TEST_P(ShippedLevelRecords, ObjectsAreReadInFileOrderToTheirLastKey)
{
    const std::vector<ExpectedObject>& expected = GetParam().objects;
    ASSERT_EQ(level->getObjectDataList()->size(), expected.size());
    std::size_t i = 0;
    for (const ObjectData* object : *level->getObjectDataList()) {
        EXPECT_EQ(object->name, expected[i].name);
        EXPECT_EQ(object->model, expected[i].model) << object->name;
        // Each object in the shipped files ends with the static key, so isStatic being true shows
        // the reader reached every record's last line.
        EXPECT_TRUE(object->isStatic) << object->name << ": \"static\" is each object's last key";
        ++i;
    }
}

TEST_P(ShippedLevelRecords, VehiclesAreReadInFileOrder)
{
    const std::vector<ExpectedVehicle>& expected = GetParam().vehicles;
    ASSERT_EQ(level->getVehicleDataList()->size(), expected.size());
    std::size_t i = 0;
    for (const VehicleData* vehicle : *level->getVehicleDataList()) {
        const ExpectedVehicle& e = expected[i++];
        EXPECT_EQ(vehicle->name, e.name);
        EXPECT_EQ(vehicle->model, e.model) << e.name;
        EXPECT_EQ(vehicle->owner, e.owner) << e.name;
        EXPECT_EQ(vehicle->fahrzeugtyp, e.fahrzeugtyp) << e.name;
        EXPECT_EQ(vehicle->weapon, e.weapon) << e.name;
        EXPECT_EQ(vehicle->life, e.life) << e.name;
        // Compared axis by axis, so the failure message names the vehicle and the axis that
        // differ.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(vehicle->pos[axis], e.pos[axis]) << e.name << " axis " << axis;
        }
        EXPECT_FLOAT_EQ(vehicle->rotation, e.rotation) << e.name;
    }
}

TEST_P(ShippedLevelRecords, ObjectiveIsLastManStandingAndThereAreNoPowerUps)
{
    // Asserted, because front() below needs one objective to exist.
    ASSERT_EQ(level->getMissionsZieleList()->size(), 1u);
    const MissionsZiel& ziel = *level->getMissionsZieleList()->front();
    EXPECT_EQ(ziel.getName(), "Last Man Standing");
    EXPECT_EQ(ziel.getTyp(), MissionsZiel::TYP_LAST_MAN_STANDING);
    EXPECT_TRUE(level->getLevelPowerUps()->empty());
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedLevelRecords, ::testing::ValuesIn(SHIPPED_LEVELS),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                             // Yields "lvl1" and "lvl2". Gtest rejects duplicate parameter names,
                             // so every shipped file name must differ within its first four
                             // characters.
                             return std::string(info.param.file).substr(0, 4);
                         });

} // namespace
