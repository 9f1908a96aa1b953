/*
 * Checks the level container and two of its record types on their own, with no file read. The add
 * methods skip null and keep duplicates, and the list getters hand out the stored lists
 * themselves. A new or bare level has zero bounds and empty texts, and passing null to a text
 * setter clears the text. The power-up position is copied, and a new objective is open with type 3
 * and no name.
 */
#include "game/level/Level.h"

#include <gtest/gtest.h>

#include <memory>

// The level owns what it lists: a record listed twice is deleted once, and nothing leaks.
TEST(Level, AppendingNullLeavesTheListsUnchangedAndTheSameRecordTwiceListsItTwice)
{
    auto level = std::make_unique<Level>();
    // Each add is passed null before anything is added, so every list must still be empty when the
    // getters are read.
    level->addLightSource(nullptr);
    level->addObjectData(nullptr);
    level->addVehicleData(nullptr);
    level->addMissionsZiel(nullptr);
    level->addLevelPowerUpData(nullptr);
    EXPECT_TRUE(level->getLightDataList()->empty());
    EXPECT_TRUE(level->getObjectDataList()->empty());
    EXPECT_TRUE(level->getVehicleDataList()->empty());
    EXPECT_TRUE(level->getMissionsZieleList()->empty());
    EXPECT_TRUE(level->getLevelPowerUps()->empty());

    ObjectData* object = new ObjectData;
    VehicleData* vehicle = new VehicleData;
    MissionsZiel* ziel = new MissionsZiel;
    LevelPowerUpData* powerUp = new LevelPowerUpData;
    LightData* light = new LightData;
    level->addObjectData(object);
    level->addObjectData(object);
    level->addVehicleData(vehicle);
    level->addMissionsZiel(ziel);
    level->addLevelPowerUpData(powerUp);
    level->addLightSource(light);
    level->addLightSource(light);
    EXPECT_EQ(*level->getObjectDataList(), (std::list<ObjectData*>{object, object}));
    EXPECT_EQ(*level->getLightDataList(), (std::list<LightData*>{light, light}));
    EXPECT_EQ(level->getVehicleDataList()->front(), vehicle);
    EXPECT_EQ(level->getMissionsZieleList()->front(), ziel);
    EXPECT_EQ(level->getLevelPowerUps()->front(), powerUp);
    // Destroying the level inside the test runs its destructor over lists that hold the same
    // pointer twice, so a second delete of either record would show up in this case.
    level.reset();
}

TEST(Level, ListAccessorsReturnTheListsThemselves)
{
    Level level;
    LightData* light = new LightData;
    // The push goes through the returned pointer, and the next getter call sees it, so the getter
    // returns the stored list rather than a copy.
    level.getLightDataList()->push_back(light);
    EXPECT_EQ(level.getLightDataList()->size(), 1u);
    EXPECT_EQ(level.getLightDataList()->front(), light);
}

TEST(Level, LevelWithoutBoundsHasZeroBoundsAndEmptyTexts)
{
    // Const on purpose: every getter read here must be callable on a const level.
    const Level level;
    EXPECT_FLOAT_EQ(level.getX1(), 0.0f);
    EXPECT_FLOAT_EQ(level.getZ1(), 0.0f);
    EXPECT_FLOAT_EQ(level.getX2(), 0.0f);
    EXPECT_FLOAT_EQ(level.getZ2(), 0.0f);
    EXPECT_EQ(level.getLvlName(), "");
    EXPECT_EQ(level.getBGPicture(), "");
    EXPECT_EQ(level.getHeightMap(), "");
}

TEST(Level, NullTextSetsTheEmptyText)
{
    Level level;
    level.setLvlName("named");
    // A name is set first, so the check shows that null clears an earlier value rather than being
    // ignored.
    level.setLvlName(nullptr);
    level.setBGPicture(nullptr);
    level.setLvlFileName(nullptr);
    EXPECT_EQ(level.getLvlName(), "");
    EXPECT_EQ(level.getBGPicture(), "");
    EXPECT_EQ(level.getLvlFileName(), "");
}

TEST(LevelPowerUpData, SetPosCopiesThreeFloatsAndIgnoresNull)
{
    LevelPowerUpData powerUp;
    float pos[3] = {1.0f, 2.0f, 3.0f};
    powerUp.setPos(pos);
    // The caller's array is changed after setPos, and setPos(nullptr) follows, so the stored 1, 2,
    // 3 show both that the values were copied and that null leaves them as they were.
    pos[0] = 9.0f;
    powerUp.setPos(nullptr);
    EXPECT_FLOAT_EQ(powerUp.getPos()[0], 1.0f);
    EXPECT_FLOAT_EQ(powerUp.getPos()[1], 2.0f);
    EXPECT_FLOAT_EQ(powerUp.getPos()[2], 3.0f);
}

TEST(MissionsZiel, NewObjectiveIsOpenWithTypeThreeAndNoName)
{
    // A fresh objective must be neither met nor lost. Its type must be 3 and its name empty.
    const MissionsZiel ziel;
    EXPECT_NE(ziel.getStatus(), MissionsZiel::STATUS_MET);
    EXPECT_NE(ziel.getStatus(), MissionsZiel::STATUS_LOST);
    EXPECT_EQ(ziel.getTyp(), 3);
    EXPECT_EQ(ziel.getName(), "");
}
