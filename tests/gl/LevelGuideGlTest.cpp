// The guide's worked example, started as the guide tells a level maker to start a level of their own:
// named "lvl1.lvl", with the shipped first level renamed, in a copy of the shipped data.
#include "game/GameClass.h"
#include "game/GlutEvents.h"
#include "game/objects/Fahrzeug.h"
#include "tests/gl/ShippedGameGlTest.h"
#include "tests/support/LevelGuide.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string withLine(std::string text, const std::string& from, const std::string& to)
{
    const std::string::size_type at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written before the fixture's game imports the levels.
class LevelGuideGlTest : public ShippedGameGlTest {
protected:
    LevelGuideGlTest()
    {
        const levelguide::Example example = levelguide::example();
        folder.write(example.path, withLine(example.text, "name=arena\n", "name=lvl1.lvl\n"));
        folder.write("data/level/lvl1.lvl",
                     withLine(readFile("data/level/lvl1.lvl"), "name=lvl1.lvl\n", "name=village\n"));
    }
};

TEST_F(LevelGuideGlTest, ExampleLevelStartsFromTheMenuWithItsObjectsAndTanks)
{
    ASSERT_TRUE(game->loadLevel(GlutEvents::START_LEVEL));
    EXPECT_EQ(game->getLevelObjectVektor()->size(), 2u);
    EXPECT_EQ(game->getFahrzeugvektor()->size(), 3u);
    ASSERT_NE(game->getFahrzeugSpieler1(), nullptr);
    EXPECT_EQ(game->getFahrzeugSpieler1()->getName(), "arena_example_player");
    EXPECT_EQ(game->getFahrzeugSpieler2(), nullptr);
    // A frame of play: the world steps and nothing is won or lost yet.
    bool keys[256] = {};
    EXPECT_EQ(game->doAction(0.02f, keys), GameClass::UPDATE_GO_ON);
    EXPECT_EQ(game->getFahrzeugvektor()->size(), 3u);
}

} // namespace
