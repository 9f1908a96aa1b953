// The shipped configuration files, read with the game's own loaders: every key the game asks for is
// there, and the values make a playable start.
#include "foundation/config/ConfigReader.h"
#include "tests/data/DataFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// getDisplayMode must equal the OR of these two bits exactly, so any further mode bit in the
// configuration fails the test.
constexpr int GLUT_RGBA_DOUBLE_DEPTH = 2 | 16;
constexpr int GL_LEQUAL = 0x0203;

TEST(ShippedConfig, GlutSettingsOpenADoubleBufferedDepthWindowOf1024By768)
{
    // Each test builds its own DataFolder first, since the readers find data/ relative to the
    // working directory.
    DataFolder root;
    const GlutConfig glut = ConfigReader().ReadGlutConfig();
    EXPECT_EQ(glut.getResolution().getWidth(), 1024);
    EXPECT_EQ(glut.getResolution().getHeight(), 768);
    EXPECT_FALSE(glut.isFullscreen());
    EXPECT_EQ(glut.getGameMode(), "1024x768:32");
    EXPECT_EQ(glut.getDisplayMode(), GLUT_RGBA_DOUBLE_DEPTH);
    EXPECT_TRUE(glut.isGlDepthTest());
    EXPECT_EQ(glut.getGlDepthFuncValue(), GL_LEQUAL);
    EXPECT_FLOAT_EQ(glut.getGlClearDepth(), 1.0f);
    EXPECT_FALSE(glut.getWindow_name().empty());
}

TEST(ShippedConfig, PlayerKeysAreDistinctLettersThatNoOtherKeyUses)
{
    DataFolder root;
    const PlayerConfig p = ConfigReader().ReadPlayerConfig();
    // Both players' movement and shoot bindings are checked as one list, so a key shared between
    // the two players counts as bound twice.
    const char keys[] = {p.getUpButton1(),    p.getDownButton1(), p.getLeftButton1(), p.getRightButton1(),
                         p.getShootButton1(), p.getUpButton2(),   p.getDownButton2(), p.getLeftButton2(),
                         p.getRightButton2(), p.getShootButton2()};
    std::set<char> seen;
    for (char key : keys) {
        EXPECT_TRUE(key >= 'a' && key <= 'z') << "binding '" << key << "' is no lower-case letter";
        EXPECT_NE(key, 'm') << "'m' is the mini-map key";
        // insert's second is false when the key was already in the set, which marks the duplicate
        // binding.
        EXPECT_TRUE(seen.insert(key).second) << "'" << key << "' is bound twice";
    }
    EXPECT_EQ(p.getZoomIn(), '+');
    EXPECT_EQ(p.getZoomOut(), '-');
    EXPECT_EQ(p.getMapButton(), 'm');
    EXPECT_FALSE(p.getPlayerName1().empty());
    EXPECT_NE(p.getPlayerName1(), p.getPlayerName2());
}

TEST(ShippedConfig, MenuItemsArePicturesThatFitTheWindowWithoutOverlapping)
{
    DataFolder root;
    const MainMenuDefinition m = ConfigReader().ReadMainMenuDefinition();
    // Item positions are fractions of the definition's height, turned into pixels by resY below.
    const double ys[] = {m.getItem1y(), m.getItem2y(), m.getItem3y(), m.getItem4y(), m.getItem5y()};
    const int heights[] = {m.getItemImg1y(), m.getItemImg2y(), m.getItemImg3y(), m.getItemImg4y(),
                           m.getItemImg5y()};
    const int widths[] = {m.getItemImg1x(), m.getItemImg2x(), m.getItemImg3x(), m.getItemImg4x(),
                          m.getItemImg5x()};
    const std::string pictures[] = {m.getBackImg(),      m.getItem1Img(),     m.getItem2Img(),
                                    m.getItem3Img(),     m.getItem4Img(),     m.getItem5Img(),
                                    m.getItem1ImgOver(), m.getItem2ImgOver(), m.getItem3ImgOver(),
                                    m.getItem4ImgOver(), m.getItem5ImgOver()};
    for (const std::string& picture : pictures) {
        EXPECT_TRUE(DataFolder::exists("data/textures/" + picture)) << picture << " is not in data/textures/";
    }
    const double resY = m.getDefinitionResY();
    for (int i = 0; i < 5; ++i) {
        // Top in pixels from the fraction, bottom by adding the picture's pixel height: y 0.25 at
        // resY 768 gives top 192, and a 64-pixel picture ends at 256.
        const double top = ys[i] * resY, bottom = top + heights[i];
        EXPECT_GT(top, 0.0);
        EXPECT_LT(bottom, resY) << "item " << i + 1 << " leaves the window";
        EXPECT_LT(widths[i], m.getDefinitionResX());
        for (int j = 0; j < 5; ++j) {
            const double otherTop = ys[j] * resY;
            // Every item starting at or below this one's top must start at or below its bottom;
            // two items with the same top therefore fail unless the upper one has no height.
            if (j != i && otherTop >= top) {
                EXPECT_GE(otherTop, bottom) << "items " << i + 1 << " and " << j + 1 << " overlap";
            }
        }
    }
}

TEST(ShippedConfig, VehicleTypesNameShippedModels)
{
    DataFolder root;
    // The map is keyed by type name, which the loop checks against each entry's own name before
    // checking its model and driving values.
    const std::map<std::string, CFahrzeugTypDaten>* types = ConfigReader().ReadFahrzeuge();
    ASSERT_GE(types->size(), 2u);
    for (const auto& entry : *types) {
        const CFahrzeugTypDaten& type = entry.second;
        EXPECT_EQ(type.getName(), entry.first);
        EXPECT_TRUE(DataFolder::exists("data/model/" + type.getModellName())) << type.getModellName();
        EXPECT_GT(type.getAccel(), 0.0f);
        EXPECT_GT(type.getTurningrate(), 0.0f);
        EXPECT_GT(type.getMaxSpeedForward(), 0.0f);
        // Reverse top speed is held as a negative number, so it must be below zero.
        EXPECT_LT(type.getMaxSpeedReturn(), 0.0f);
        EXPECT_GT(type.getMaxLife(), 0u);
    }
    // The reader hands back a heap map that the caller deletes.
    delete types;
}

TEST(ShippedConfig, WeaponsFireAtLeastOnceASecond)
{
    DataFolder root;
    const std::map<std::string, Weapon>* weapons = ConfigReader().ReadWeapons();
    ASSERT_GE(weapons->size(), 2u);
    for (const auto& entry : *weapons) {
        Weapon weapon = entry.second;
        EXPECT_EQ(weapon.getWeaponName(), entry.first);
        EXPECT_GT(weapon.getShootDelay(), 0.0f);
        EXPECT_LE(weapon.getShootDelay(), 1.0f);
        EXPECT_GT(weapon.getSpeed(), 0.0f);
        EXPECT_GE(weapon.getExplosionTime(), 1.0f) << "a shorter time is cut to 0 by the whole-number read";
    }
    delete weapons;
}

TEST(ShippedConfig, HighScoresAndPowerUpsRead)
{
    DataFolder root;
    Highscore table = ConfigReader().ReadHighscores();
    ASSERT_GE(table.getSize(), 1);
    const HighscoreElement* items = table.getAllHighscoreElements();
    // Each element's points must not exceed those of the next, so the table is in ascending order
    // of points.
    for (int i = 1; i <= table.getSize(); ++i) {
        EXPECT_LE(items[i - 1].getPunkte(), items[i].getPunkte());
    }
    std::map<std::string, CPowerUpData*> powerUps;
    // The reader fills the passed map with heap objects, deleted below; exactly two power-up kinds
    // are expected.
    ConfigReader().ReadPowerUpDaten(&powerUps);
    EXPECT_EQ(powerUps.size(), 2u);
    for (auto& entry : powerUps) {
        delete entry.second;
    }
}

} // namespace
