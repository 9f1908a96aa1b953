/*
 * Tests the game class on a scratch folder: importing levels, textures and models from folders
 * under root, the settings it starts with, the clamped pitch, player ownership, and how each
 * option setter or cycler stores its value, prints a console line and sets the on-screen message.
 * Import tests write files under root and then import them by the same relative path, capturing
 * standard output to check the exact console lines. The option tests run every setter on and then
 * off, and compare the message and its 2-second timer with what was shown before the call.
 */
#include "game/GameClass.h"

#include "game/level/Level.h"
#include "game/players/Spieler.h"
#include "graphics/models/Md2Model.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using gametest::ScratchGameTest;
using gametest::writeFile;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// A minimal level file: the name and background picture vary, while bounds 0 to 10 on both axes
// and one heightmap entry are fixed.
std::string levelText(const std::string& name, const std::string& background)
{
    return "[LEVELDETAILS]\nname=" + name + "\nfilename=x\nbgpicture=" + background +
           "\nx1=0\ny1=0\nx2=10\ny2=10\n\n[SURFACE]\nheightmap=h.png\n";
}

// Three empty fixtures that only group tests on the same scratch game.
class GameImport : public ScratchGameTest {};
class GameOptions : public ScratchGameTest {};
class GameState : public ScratchGameTest {};

} // namespace

// Two files name their level "arena": only the one read first, a.lvl, is kept, so the map holds
// two levels and the background from b.lvl is lost.
TEST_F(GameImport, OfTwoLevelsWithOneNameTheFirstListedWins)
{
    writeFile(root / "data/level/a.lvl", levelText("arena", "first.png"));
    writeFile(root / "data/level/b.lvl", levelText("arena", "second.png"));
    writeFile(root / "data/level/c.lvl", levelText("other", "third.png"));
    EXPECT_TRUE(game->importLevels("data/level/"));
    ASSERT_EQ(game->getLevels().size(), 2u);
    EXPECT_EQ(game->getLevels().at("arena")->getBGPicture(), "first.png");
    EXPECT_EQ(game->getLevels().at("other")->getBGPicture(), "third.png");
}

// b.lvl is a link to a missing file, so it is listed but fails to open; the import then returns
// false, prints Load failed and stops, keeping a.lvl but never reading c.lvl.
TEST_F(GameImport, LevelFileThatFailsStopsTheImportWithLoadFailed)
{
    writeFile(root / "data/level/a.lvl", levelText("first", "a.png"));
    // A link to nowhere is listed but cannot be opened.
    gametest::fs::create_symlink(root / "absent.lvl", root / "data/level/b.lvl");
    writeFile(root / "data/level/c.lvl", levelText("third", "c.png"));
    CaptureStdout();
    const bool imported = game->importLevels("data/level/");
    const std::string out = GetCapturedStdout();
    EXPECT_FALSE(imported);
    EXPECT_NE(out.find("Load failed"), std::string::npos) << out;
    EXPECT_EQ(game->getLevels().count("first"), 1u);
    EXPECT_EQ(game->getLevels().count("third"), 0u) << "files after the failing one are not read";
}

TEST_F(GameImport, LevelFileWithoutANameIsNamedAsYieldingNoLevel)
{
    // Four texts without a name: empty, details without a name key, a surface section only, and
    // one line of 100000 characters. Each is written over the same file, and each must give
    // exactly this one console line.
    const std::string nameless[] = {"", "[LEVELDETAILS]\nx1=0\n", "[SURFACE]\nheightmap=h.png\n",
                                    std::string(100000, 'x') + "\n"};
    for (const std::string& text : nameless) {
        writeFile(root / "data/level/broken.lvl", text);
        CaptureStdout();
        const bool imported = game->importLevels("data/level/");
        const std::string out = GetCapturedStdout();
        EXPECT_FALSE(imported);
        EXPECT_EQ(out, "Load failed: \"data/level/broken.lvl\" yields no level (unreadable, or no name in "
                       "[LEVELDETAILS])\n");
        EXPECT_EQ(game->getLevels().count(""), 0u) << "a level without a name is not kept";
    }
}

// Files starting with a dot are not loaded: the lookup of .hidden.png finds a texture of width 0,
// while red.png has the width 2 of the written picture.
TEST_F(GameImport, TexturesSkipDotFilesAndKeyByFileName)
{
    writeFile(root / "data/textures/red.png", gametest::pngBytes(255, 0, 0));
    writeFile(root / "data/textures/.hidden.png", gametest::pngBytes(0, 255, 0));
    EXPECT_TRUE(game->importTextures("data/textures/"));
    EXPECT_EQ(game->getTextureHolder()->getTextureByString("red.png")->getIlImageWidth(), 2);
    EXPECT_EQ(game->getTextureHolder()->getTextureByString(".hidden.png")->getIlImageWidth(), 0);
}

// An unreadable model is dropped without failing the import; models are looked up by file name,
// and unknown names give nullptr.
TEST_F(GameImport, ModelsAreKeptByFileNameAndUnreadableOnesDropped)
{
    writeFile(root / "data/model/broken.md2", "not a model");
    EXPECT_TRUE(game->importModells("data/model/"));
    ASSERT_NE(game->getModell("tank1.md2"), nullptr);
    EXPECT_EQ(game->getModell("tank1.md2")->name, "tank1.md2");
    EXPECT_EQ(game->getModell("broken.md2"), nullptr);
    EXPECT_EQ(game->getModell("missing.md2"), nullptr);
}

// A FIFO would keep its reader waiting for a writer for ever; a folder is no picture, level or model.
TEST_F(GameImport, OnlyRegularFilesAreReadAndEveryOtherEntryIsSkippedWithOneLine)
{
    // Three FIFOs, one in each folder, and a directory named like a picture: each import still
    // succeeds, prints one Skipped line per entry and goes on to the regular files.
    writeFile(root / "data/textures/red.png", gametest::pngBytes(255, 0, 0));
    writeFile(root / "data/level/b.lvl", levelText("b", "red.png"));
    const char* const others[] = {"data/textures/rock.jpg", "data/level/a.lvl", "data/model/a.md2"};
    for (const char* fifo : others) {
        // mkfifo returns 0 on success; on failure the test stops here.
        ASSERT_EQ(mkfifo((root / fifo).c_str(), 0600), 0) << fifo;
    }
    std::filesystem::create_directories(root / "data/textures/folder.png");
    CaptureStdout();
    EXPECT_TRUE(game->importTextures("data/textures/"));
    EXPECT_TRUE(game->importLevels("data/level/"));
    EXPECT_TRUE(game->importModells("data/model/"));
    const std::string console = GetCapturedStdout();
    for (const char* skipped : {others[0], others[1], others[2], "data/textures/folder.png"}) {
        const std::string line = std::string("Skipped \"") + skipped + "\": not a regular file\n";
        EXPECT_NE(console.find(line), std::string::npos) << "expected the line " << line << "in\n" << console;
    }
    EXPECT_EQ(game->getTextureHolder()->getTextureByString("red.png")->getIlImageWidth(), 2);
    EXPECT_EQ(game->getLevels().count("b"), 1u) << "the level after the skipped entry is read";
    EXPECT_NE(game->getModell("tank1.md2"), nullptr);
}

// A y2 of 3000000000 gets the level refused: the message starts with the file and names both y
// keys with their values, the large one printed as 3e+09. The import stops there, so b.lvl is not
// kept either.
TEST_F(GameImport, RefusedLevelIsNamedWithItsKeyAndStopsTheImport)
{
    writeFile(root / "data/level/a.lvl", "[LEVELDETAILS]\nname=a\nx1=0\ny1=0\nx2=10\ny2=3000000000\n");
    writeFile(root / "data/level/b.lvl", levelText("b", "x.png"));
    CaptureStdout();
    EXPECT_FALSE(game->importLevels("data/level/"));
    const std::string console = GetCapturedStdout();
    EXPECT_EQ(
        console.rfind("Load failed: \"data/level/a.lvl\" is refused: keys \"y1\" (0) and \"y2\" (3e+09)", 0),
        0u)
        << console;
    EXPECT_TRUE(game->getLevels().empty());
}

// A folder that does not exist counts as empty: each import reports success and loads nothing.
TEST_F(GameImport, MissingDirectoriesImportNothingAndReportSuccess)
{
    EXPECT_TRUE(game->importTextures("data/none/"));
    EXPECT_TRUE(game->importLevels("data/none/"));
    EXPECT_TRUE(game->importModells("data/none/"));
    EXPECT_TRUE(game->getLevels().empty());
}

// Names are matched exactly: "LVL1.LVL" fails and leaves no current level, the exact name selects
// the map's level, and a null level pointer is refused.
TEST_F(GameState, LoadLevelByNameFindsOnlyExactNames)
{
    writeFile(root / "data/level/one.lvl", levelText("lvl1.lvl", "a.png"));
    game->importLevels("data/level/");
    EXPECT_FALSE(game->loadLevel(std::string("LVL1.LVL")));
    EXPECT_EQ(game->getCurrentLevel(), nullptr);
    EXPECT_TRUE(game->loadLevel(std::string("lvl1.lvl")));
    EXPECT_EQ(game->getCurrentLevel(), game->getLevels().at("lvl1.lvl"));
    EXPECT_FALSE(game->loadLevel(static_cast<Level*>(nullptr)));
}

TEST_F(GameState, StartsWithHelpAndWireframeOffDisplayListsOnAndNoMessage)
{
    EXPECT_FALSE(game->getDisplayHelp());
    EXPECT_TRUE(game->getDisplayFPS());
    EXPECT_FALSE(game->getShowWireFrame());
    EXPECT_TRUE(game->getUseDisplayLists());
    EXPECT_TRUE(game->getUseFrustumCulling());
    EXPECT_FALSE(game->getTransparenz());
    EXPECT_TRUE(game->getUseLightmap());
    EXPECT_TRUE(game->getUseShadowmap());
    EXPECT_TRUE(game->getUseParticleEngine());
    EXPECT_TRUE(game->getUseComplexParticleEngine());
    EXPECT_TRUE(game->getUseMipMapping());
    EXPECT_FALSE(game->getDrawMiniMap());
    // Render mode 1, texture quality 0 and mip-mapping quality 1 are the starting points of the
    // cycling tests below.
    EXPECT_EQ(game->getRenderMode(), 1);
    EXPECT_EQ(game->getTextureQuality(), 0);
    EXPECT_EQ(game->getMipMappingQuality(), 1);
    EXPECT_NE(game->getComputerSpieler(), nullptr);
    EXPECT_EQ(game->getMessageTime(), 0.0f);
}

// Out-of-range values are ignored and the previous pitch kept: -5 and -90 leave the -45 set first,
// and 0 leaves the -10 set just before it. The bounds -80 and -10 themselves are accepted.
TEST_F(GameState, PitchIsKeptWithinMinus80AndMinus10)
{
    struct Case {
        float value;
        float expected;
    };
    const Case cases[] = {{-45.0f, -45.0f}, {-5.0f, -45.0f},  {-90.0f, -45.0f},
                          {-80.0f, -80.0f}, {-10.0f, -10.0f}, {0.0f, -10.0f}};
    for (const Case& c : cases) {
        game->setAngleX(c.value);
        EXPECT_EQ(game->getAngleX(), c.expected) << "after setAngleX(" << c.value << ")";
    }
}

// Passing nullptr keeps the current player: player 1 stays first, and player 2, never set, stays
// nullptr.
TEST_F(GameState, NullPlayerKeepsThePreviousOne)
{
    Spieler* first = new Spieler('w', 's', 'a', 'd', ' ');
    game->setSpieler1(first);
    game->setSpieler1(nullptr);
    EXPECT_EQ(game->getSpieler1(), first);
    game->setSpieler2(nullptr);
    EXPECT_EQ(game->getSpieler2(), nullptr);
}

// The game owns its players: the replaced one and the last one are deleted (a leak check sees both).
TEST_F(GameState, HandedOverPlayerReplacesTheCurrentOneAndTheGameDeletesBoth)
{
    // The same loop runs for both slots through member function pointers. Handing over the current
    // player again must keep it alive, since it is then replaced by second, which frees first; the
    // game deletes second when owner goes at the end of the round.
    for (auto setPlayer : {&GameClass::setSpieler1, &GameClass::setSpieler2}) {
        auto owner = std::make_unique<GameClass>();
        Spieler* first = new Spieler('w', 's', 'a', 'd', ' ');
        Spieler* second = new Spieler('i', 'k', 'j', 'l', 'm');
        (owner.get()->*setPlayer)(first);
        (owner.get()->*setPlayer)(first);
        (owner.get()->*setPlayer)(second);
        const Spieler* current =
            setPlayer == &GameClass::setSpieler1 ? owner->getSpieler1() : owner->getSpieler2();
        EXPECT_EQ(current, second);
    }
}

// Vehicle types are looked up with exact case.
TEST_F(GameState, UnknownVehicleTypeGivesNone)
{
    EXPECT_NE(game->getFahrzeugDatenTyp("tank"), nullptr);
    EXPECT_EQ(game->getFahrzeugDatenTyp("Tank"), nullptr);
}

namespace {

// One option: its setter and getter, the console line for on and off, and the on-screen message
// for each; an empty message means the option sets none.
struct ToggleCase {
    const char* option;
    std::function<void(GameClass&, bool)> set;
    std::function<bool(const GameClass&)> get;
    const char* consoleOn;
    const char* consoleOff;
    const char* messageOn;
    const char* messageOff;
};

// Twelve options, each labelled by its key or name; the member function pointers go into
// std::function, which calls them on the game reference it is given.
std::vector<ToggleCase> toggleCases()
{
    return {
        {"F1", &GameClass::setDisplayHelp, &GameClass::getDisplayHelp, "Display Help\n", "Hide Help\n", "",
         ""},
        {"F2", &GameClass::setDisplayFPS, &GameClass::getDisplayFPS, "Display FPS\n", "Disable FPS\n",
         "Display FPS", "Disable FPS"},
        {"F3", &GameClass::setShowWireFrame, &GameClass::getShowWireFrame, "Show Wireframe\n",
         "Disable Wireframe\n", "Show Wireframe", "Disable Wireframe"},
        {"F7", &GameClass::setUseDisplayLists, &GameClass::getUseDisplayLists, "Use DisplayLists on\n",
         "Use DisplayLists off\n", "Use DisplayLists on", "Use DisplayLists off"},
        {"F8", &GameClass::setUseFrustumCulling, &GameClass::getUseFrustumCulling, "Enable FrustumCulling\n",
         "Disable FrustumCulling\n", "Enable FrustumCulling", "Disable FrustumCulling"},
        {"F9", &GameClass::setTransparenz, &GameClass::getTransparenz, "Enable Transparency\n",
         "Disable Transparency\n", "Enable Transparency", "Disable Transparency"},
        {"F10", &GameClass::setUseLightmap, &GameClass::getUseLightmap, "Use Lightmap on\n",
         "Use Lightmap off\n", "Use Lightmap on", "Use Lightmap off"},
        {"F11", &GameClass::setUseShadowmap, &GameClass::getUseShadowmap, "Use Shadowmap on\n",
         "Use Shadowmap off\n", "Use Shadowmap on", "Use Shadowmap off"},
        {"m", &GameClass::setDrawMiniMap, &GameClass::getDrawMiniMap, "Minimap on\n", "Minimap off\n", "",
         ""},
        {"particles", &GameClass::setUseParticleEngine, &GameClass::getUseParticleEngine,
         "Use ParticleEngine on\n", "Use ParticleEngine off\n", "", ""},
        {"complex particles", &GameClass::setUseComplexParticleEngine,
         &GameClass::getUseComplexParticleEngine, "Use ComplexParticleEngine on\n",
         "Use ComplexParticleEngine off\n", "", ""},
        {"mip-mapping", &GameClass::setUseMipMapping, &GameClass::getUseMipMapping, "Use MipMapping on\n",
         "Use MipMapping off\n", "", ""},
    };
}

} // namespace

TEST_F(GameOptions, EveryToggleStoresItsValuePrintsItsLineAndShowsItsMessage)
{
    for (const ToggleCase& c : toggleCases()) {
        for (const bool value : {true, false}) {
            // The message before the call is kept, so an option without a message can be checked
            // to leave it unchanged.
            const std::string before = game->getMessage();
            CaptureStdout();
            c.set(*game, value);
            const std::string out = GetCapturedStdout();
            EXPECT_EQ(c.get(*game), value) << c.option;
            EXPECT_EQ(out, value ? c.consoleOn : c.consoleOff) << c.option;
            const std::string expected = value ? c.messageOn : c.messageOff;
            if (expected.empty()) {
                EXPECT_EQ(game->getMessage(), before) << c.option << " shows no message";
            } else {
                EXPECT_EQ(game->getMessage(), expected) << c.option;
                // Each message is shown for 2.0 s.
                EXPECT_EQ(game->getMessageTime(), 2.0f) << c.option;
            }
        }
    }
}

// Starting from quality 1, each press moves to the next mode, 2, 0, 1, 2, prints one fixed console
// line and shows the new mode's name.
TEST_F(GameOptions, MipMappingCyclesLinearOffNearestFromTheStart)
{
    const char* const expected[] = {"change MipMappingMode to LINEAR", "change MipMappingMode to AUS",
                                    "change MipMappingMode to NEAREST", "change MipMappingMode to LINEAR"};
    const int modes[] = {2, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        CaptureStdout();
        game->changeMipMappingQuality();
        EXPECT_EQ(GetCapturedStdout(), "change MipMappingMode\n");
        EXPECT_EQ(game->getMessage(), expected[i]) << "press " << i + 1;
        EXPECT_EQ(game->getMipMappingQuality(), modes[i]) << "press " << i + 1;
    }
}

// Starting from 0, each call swaps between 1 (GL_NEAREST) and 0 (GL_LINEAR).
TEST_F(GameOptions, TextureQualityAlternatesNearestAndLinear)
{
    CaptureStdout();
    game->changeTextureQuality();
    EXPECT_EQ(GetCapturedStdout(), "change Texturequality to GL_NEAREST\n");
    EXPECT_EQ(game->getMessage(), "change Texturequality to GL_NEAREST");
    EXPECT_EQ(game->getTextureQuality(), 1);
    CaptureStdout();
    game->changeTextureQuality();
    EXPECT_EQ(GetCapturedStdout(), "change Texturequality to GL_LINEAR\n");
    EXPECT_EQ(game->getMessage(), "change Texturequality to GL_LINEAR");
    EXPECT_EQ(game->getTextureQuality(), 0);
}

// From mode 1, four calls go 2, 3, 0, 1 and come back to the start.
TEST_F(GameOptions, RenderModeCyclesThroughAllFourModes)
{
    const char* const expected[] = {
        "change RenderMode to VertexArrays",
        "change RenderMode to VBO's",
        "change RenderMode to ImediateMode",
        "change RenderMode to DisplayLists",
    };
    const int modes[] = {2, 3, 0, 1};
    for (int i = 0; i < 4; ++i) {
        CaptureStdout();
        game->changeRenderMode();
        EXPECT_EQ(GetCapturedStdout(), "change RenderMode\n");
        EXPECT_EQ(game->getMessage(), expected[i]);
        EXPECT_EQ(game->getRenderMode(), modes[i]);
    }
}

// The second setter's message replaces the first's, and its timer starts again at 2.0 s.
TEST_F(GameOptions, NewMessageReplacesTheCurrentOneForAFullTwoSeconds)
{
    CaptureStdout();
    game->setShowWireFrame(true);
    game->setUseFrustumCulling(false);
    GetCapturedStdout();
    EXPECT_EQ(game->getMessage(), "Disable FrustumCulling");
    EXPECT_EQ(game->getMessageTime(), 2.0f);
}
