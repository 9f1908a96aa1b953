// The shipped levels, read with the game's level reader: every level fits its height map, stands its
// objects and tanks on open ground, names only shipped models, types and weapons, and gives every
// physics actor a name of its own.
#include "foundation/config/ConfigReader.h"
#include "game/level/Level.h"
#include "game/level/LevelFileReader.h"
#include "game/level/MissionsZiel.h"
#include "game/level/ObjectData.h"
#include "game/level/VehicleData.h"
#include "graphics/textures/ImageLoader.h"
#include "tests/data/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

// Highest height-map value of open ground: 4 / 30 units.
constexpr int FLAT_GROUND = 4;

// Reads every .lvl in data/level/ and owns each level through a unique_ptr; an unreadable file is
// recorded as a non-fatal failure and skipped, so the tests still see the remaining levels.
std::vector<std::unique_ptr<Level>> readLevels()
{
    LevelFileReader reader;
    std::vector<std::unique_ptr<Level>> levels;
    for (const std::string& file : DataFolder::list("level", "*.lvl")) {
        Level* level = reader.readLevelFile("data/level/" + file);
        if (level == nullptr) {
            ADD_FAILURE() << file << " does not read";
            continue;
        }
        levels.emplace_back(level);
    }
    return levels;
}

// Linear search by each level's own name; the first match wins, and nullptr comes back when no
// level has that name.
Level* byName(const std::vector<std::unique_ptr<Level>>& levels, const std::string& name)
{
    for (const auto& level : levels) {
        if (level->getLvlName() == name) {
            return level.get();
        }
    }
    return nullptr;
}

TEST(ShippedLevels, FirstLevelHasVillageTwoPlayersAndComputerTanksToTheLastManStanding)
{
    DataFolder root;
    const auto levels = readLevels();
    Level* level = byName(levels, "lvl1.lvl");
    ASSERT_NE(level, nullptr) << "the menu starts the level named lvl1.lvl";
    EXPECT_GE(level->getObjectDataList()->size(), 12u);
    std::set<std::string> models;
    for (const ObjectData* object : *level->getObjectDataList()) {
        models.insert(object->model);
    }
    for (const char* kind : {"house.md2", "pine.md2", "rock.md2", "crate.md2"}) {
        // count on a set is 0 or 1, so this requires each of the four kinds to appear among the
        // objects at least once.
        EXPECT_EQ(models.count(kind), 1u) << kind;
    }
    // A multiset keeps duplicates, so two vehicles owned by spieler1 would give a count of 2 and
    // fail.
    std::multiset<std::string> owners;
    for (const VehicleData* vehicle : *level->getVehicleDataList()) {
        owners.insert(vehicle->owner);
    }
    EXPECT_EQ(owners.count("spieler1"), 1u);
    EXPECT_EQ(owners.count("spieler2"), 1u);
    EXPECT_GE(owners.count("cpu"), 2u);
    ASSERT_EQ(level->getMissionsZieleList()->size(), 1u);
    EXPECT_EQ(level->getMissionsZieleList()->front()->getName(), "Last Man Standing");
    EXPECT_EQ(level->getMissionsZieleList()->front()->getTyp(), 1);
}

TEST(ShippedLevels, SecondLevelIsSmallerWithANameOfItsOwn)
{
    DataFolder root;
    const auto levels = readLevels();
    ASSERT_GE(levels.size(), 2u);
    std::set<std::string> names;
    for (const auto& level : levels) {
        EXPECT_TRUE(names.insert(level->getLvlName()).second) << level->getLvlName() << " twice";
    }
    const Level* first = byName(levels, "lvl1.lvl");
    ASSERT_NE(first, nullptr);
    // Looks for any level narrower along x than the first; the first itself never matches, since
    // its width is not less than itself.
    const auto smaller = std::find_if(levels.begin(), levels.end(), [first](const auto& level) {
        return level->getX2() - level->getX1() < first->getX2() - first->getX1();
    });
    EXPECT_NE(smaller, levels.end());
}

TEST(ShippedLevels, NamesAreUniqueAcrossLevelsForThePhysicsCache)
{
    // Cooked hulls are kept per actor name: two actors of one name would share one hull.
    DataFolder root;
    // One set across all levels and both record kinds, so a name reused in another level, or by an
    // object and a vehicle, fails too.
    std::set<std::string> names;
    for (const auto& level : readLevels()) {
        for (const ObjectData* object : *level->getObjectDataList()) {
            EXPECT_TRUE(names.insert(object->name).second) << object->name;
        }
        for (const VehicleData* vehicle : *level->getVehicleDataList()) {
            EXPECT_TRUE(names.insert(vehicle->name).second) << vehicle->name;
        }
    }
}

TEST(ShippedLevels, RecordsNameShippedModelsTypesAndWeapons)
{
    DataFolder root;
    ConfigReader config;
    // The readers' heap maps are handed to unique_ptr, so they are freed even when an assertion
    // leaves the test early.
    const std::unique_ptr<std::map<std::string, CFahrzeugTypDaten>> types(config.ReadFahrzeuge());
    const std::unique_ptr<std::map<std::string, Weapon>> weapons(config.ReadWeapons());
    for (const auto& level : readLevels()) {
        EXPECT_TRUE(DataFolder::exists("data/textures/" + level->getBGPicture())) << level->getBGPicture();
        for (const ObjectData* object : *level->getObjectDataList()) {
            EXPECT_TRUE(DataFolder::exists("data/model/" + object->model)) << object->name;
            EXPECT_GT(object->size, 0.0f);
        }
        for (const VehicleData* vehicle : *level->getVehicleDataList()) {
            EXPECT_TRUE(DataFolder::exists("data/model/" + vehicle->model)) << vehicle->name;
            // Vehicle type and weapon are keys into the shipped maps; a count of 1 means the key
            // exists there.
            EXPECT_EQ(types->count(vehicle->fahrzeugtyp), 1u) << vehicle->name;
            EXPECT_EQ(weapons->count(vehicle->weapon), 1u) << vehicle->name;
            EXPECT_GT(vehicle->life, 0);
        }
    }
}

TEST(ShippedLevels, BoundsFitTheHeightMapAndEverythingStandsOnOpenGround)
{
    DataFolder root;
    for (const auto& level : readLevels()) {
        ImageLoader loader;
        DevilImageDefinition map = loader.loadImage("data/textures/" + level->getHeightMap());
        const std::string name = level->getLvlName();
        ASSERT_GT(map.getIlImageWidth(), 0) << name << ": no height map " << level->getHeightMap();
        // The height grid steps through the pixels three bytes at a time.
        EXPECT_EQ(map.getIlImageColorDepth(), 3) << name;
        EXPECT_EQ(map.getIlImageWidth(), map.getIlImageHeight()) << name;
        // The bounds must match the map at one unit per pixel: a 256-pixel map needs a width and
        // depth of 256.
        const float width = level->getX2() - level->getX1(), depth = level->getZ2() - level->getZ1();
        EXPECT_EQ(width, static_cast<float>(map.getIlImageWidth())) << name;
        EXPECT_EQ(depth, static_cast<float>(map.getIlImageHeight())) << name;
        // The width must also be a whole multiple of 5, so 255 would fail while 256 would not.
        EXPECT_EQ(std::fmod(width, 5.0f), 0.0f) << name;
        // The terrain is centred on the origin whatever the bounds.
        const float half = width / 2.0f;
        // Vehicles join a list of ObjectData pointers, so their position and name are read through
        // the ObjectData base.
        std::vector<const ObjectData*> things(level->getObjectDataList()->begin(),
                                              level->getObjectDataList()->end());
        things.insert(things.end(), level->getVehicleDataList()->begin(), level->getVehicleDataList()->end());
        for (const ObjectData* thing : things) {
            // A position becomes a pixel by shifting by half the width and truncating: on a
            // 100-wide map x = -12.7 gives column 37, and x = -50.5 gives -0.5, which truncates to
            // column 0.
            const int column = static_cast<int>(thing->pos[0] + half),
                      row = static_cast<int>(thing->pos[2] + half);
            // ASSERT ends the test at the first thing outside the map, before the pixel read below
            // could leave the image.
            ASSERT_TRUE(column >= 0 && column < map.getIlImageWidth() && row >= 0 &&
                        row < map.getIlImageHeight())
                << thing->name << " lies outside " << name;
            // Rows are width pixels of three bytes each; only the first byte of the pixel is
            // compared with FLAT_GROUND.
            const unsigned char* pixel = map.getIlImageData() + (row * map.getIlImageWidth() + column) * 3;
            EXPECT_LE(pixel[0], FLAT_GROUND) << thing->name << " stands on a hill";
        }
        // Closed inside the loop, so each level's height map is released before the next is
        // loaded.
        loader.closeImage(&map);
    }
}

} // namespace
