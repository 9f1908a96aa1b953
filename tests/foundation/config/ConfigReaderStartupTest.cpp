/*
 * Checks how ConfigReader turns the startup files glutconfig.ini, playerconfig.ini and
 * mainmenu.ini into GlutConfig, PlayerConfig and MainMenuDefinition records. Each test builds a
 * key map, usually by changing or dropping keys from a complete one. It renders the map as file
 * text and writes it through the fixture's folder under data/config. It then calls the matching
 * Read method and checks the record fields, the thrown ConfigFile exception or the lines printed
 * on standard error. fitWindowToScreen is also called directly on a hand-filled record with a
 * screen size passed in.
 */
#include "foundation/config/ConfigReader.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Keys = std::map<std::string, std::string>;

// A complete glutconfig.ini that the first test checks field by field. The other glut tests start
// from it and change or drop keys, so every key the reader requires must stay here. Exactly one
// depth-function flag, lequal, is true.
const Keys GLUT_KEYS = {
    {"reswidth", "800"},
    {"resheight", "600"},
    {"winposwidth", "10"},
    {"winposheight", "20"},
    {"windowname", "Grellon"},
    {"fullscreenmode", "false"},
    {"colordepth", "32"},
    {"glut_rgba", "true"},
    {"glut_rgb", "false"},
    {"glut_index", "false"},
    {"glut_single", "false"},
    {"glut_double", "true"},
    {"glut_accum", "false"},
    {"glut_stencil", "false"},
    {"glut_depth", "true"},
    {"gl_flat", "false"},
    {"gl_smooth", "true"},
    {"gl_depth_test", "true"},
    {"gl_clear_depth", "1.0"},
    {"gl_depth_func_never", "false"},
    {"gl_depth_func_less", "false"},
    {"gl_depth_func_equal", "false"},
    {"gl_depth_func_lequal", "true"},
    {"gl_depth_func_greater", "false"},
    {"gl_depth_func_notequal", "false"},
    {"gl_depth_func_gequal", "false"},
    {"gl_depth_func_always", "false"},
    {"gl_clear_color_red", "0.1"},
    {"gl_clear_color_green", "0.2"},
    {"gl_clear_color_blue", "0.3"},
    {"gl_clear_color_alpha", "0.4"},
};

// A complete playerconfig.ini. Button values are single characters, while zoomin and zoomout are
// numeric codes that the reader stores as chars.
const Keys PLAYER_KEYS = {
    {"buttonup1", "w"},    {"buttondown1", "s"}, {"buttonleft1", "a"},   {"buttonright1", "d"},
    {"shoot1", "q"},       {"buttonup2", "i"},   {"buttondown2", "k"},   {"buttonleft2", "j"},
    {"buttonright2", "l"}, {"shoot2", "u"},      {"playername1", "Red"}, {"playername2", "Blue"},
    {"buttonmap", "m"},    {"zoomin", "43"},     {"zoomout", "45"},
};

// Builds a complete mainmenu.ini. For item i from 1 to 5, y is 0.1*i, x is 1+i, imgx is 100+i and
// imgy is 50+i, so item 2 has x 3 and imgy 52.
Keys menuKeys()
{
    Keys keys = {{"backimg", "back.png"}, {"definitionresx", "1024"}, {"definitionresy", "768"}};
    for (int i = 1; i <= 5; ++i) {
        const std::string item = "item" + std::to_string(i);
        // std::to_string prints six decimals, so item 1's y is written as 0.100000 and parses back
        // to 0.1.
        keys[item + "y"] = std::to_string(0.1 * i);
        keys[item + "x"] = std::to_string(1.0 + i);
        keys[item + "img"] = item + ".png";
        keys[item + "imgover"] = item + "_over.png";
        keys[item + "imgx"] = std::to_string(100 + i);
        keys[item + "imgy"] = std::to_string(50 + i);
    }
    return keys;
}

// Renders keys as one key=value line each, in the map's alphabetical order, with CRLF endings. A
// leading comment line and a closing EndConfigFile line are added, so every read passes through a
// comment and carriage returns.
std::string fileText(const Keys& keys)
{
    std::string text = "# written by the test\r\n";
    for (const auto& entry : keys) {
        text += entry.first + "=" + entry.second + "\r\n";
    }
    return text + "EndConfigFile\r\n";
}

// Takes keys by value and returns the copy with each change overwriting or adding its key, so
// shared tables such as GLUT_KEYS stay untouched.
Keys changed(Keys keys, const Keys& changes)
{
    for (const auto& change : changes) {
        keys[change.first] = change.second;
    }
    return keys;
}

// Returns a copy without key; a key that is absent leaves the copy unchanged.
Keys without(Keys keys, const std::string& key)
{
    keys.erase(key);
    return keys;
}

class ConfigReaderStartup : public ::testing::Test {
protected:
    void writeConfig(const std::string& name, const Keys& keys)
    {
        folder.write("data/config/" + name, fileText(keys));
    }

    // Runs read and returns the key named by the key_not_found it throws, or a marker text when
    // the read succeeds, so a comparison against a key name then fails visibly. Only a plain
    // function pointer is accepted, so only captureless lambdas and free functions such as
    // readGlut fit.
    std::string missingKeyOf(void (*read)(ConfigReader&))
    {
        try {
            read(reader);
        } catch (const ConfigFile::key_not_found& missing) {
            return missing.key;
        }
        return "(nothing missing)";
    }

    // The tests write files through folder under the same relative paths that reader opens.
    WorkingFolder folder;
    ConfigReader reader;
};

// A free-function form of ReadGlutConfig, usable as the function pointer that missingKeyOf takes.
void readGlut(ConfigReader& reader)
{
    reader.ReadGlutConfig();
}

} // namespace

TEST_F(ConfigReaderStartup, GlutConfigFillsEveryField)
{
    writeConfig("glutconfig.ini", GLUT_KEYS);
    const GlutConfig glut = reader.ReadGlutConfig();
    EXPECT_EQ(glut.getResolution().getWidth(), 800);
    EXPECT_EQ(glut.getResolution().getHeight(), 600);
    EXPECT_EQ(glut.getWindowPos().getWidth(), 10);
    EXPECT_EQ(glut.getWindowPos().getHeight(), 20);
    EXPECT_EQ(glut.getWindow_name(), "Grellon");
    EXPECT_FALSE(glut.isFullscreen());
    EXPECT_EQ(glut.getColorDepth(), 32);
    // The game-mode text joins width, height and colour depth as widthxheight:depth.
    EXPECT_EQ(glut.getGameMode(), "800x600:32");
    EXPECT_TRUE(glut.isGlutRgba());
    EXPECT_TRUE(glut.isGlutDouble());
    EXPECT_TRUE(glut.isGlutDepth());
    EXPECT_FALSE(glut.isGlutStencil());
    EXPECT_TRUE(glut.isGlSmooth());
    EXPECT_FALSE(glut.isGlFlat());
    EXPECT_TRUE(glut.isGlDepthTest());
    // 18 is the sum for the flags set in GLUT_KEYS; the next test shows that turning off
    // glut_double and glut_depth brings it to 0.
    EXPECT_EQ(glut.getDisplayMode(), 18);
    EXPECT_TRUE(glut.isGlDepthFuncLequal());
    EXPECT_EQ(glut.getGlDepthFuncValue(), 0x0203);
    EXPECT_FLOAT_EQ(glut.getGlClearDepth(), 1.0f);
    EXPECT_FLOAT_EQ(glut.getGlClearColorRed(), 0.1f);
    EXPECT_FLOAT_EQ(glut.getGlClearColorGreen(), 0.2f);
    EXPECT_FLOAT_EQ(glut.getGlClearColorBlue(), 0.3f);
    EXPECT_FLOAT_EQ(glut.getGlClearColorAlpha(), 0.4f);
}

TEST_F(ConfigReaderStartup, DisplayModeAddsTheBitsOfTheSetFlags)
{
    // Each case changes GLUT_KEYS and gives the expected sum. Turning on glut_index adds 1, and
    // glut_accum and glut_stencil add 4 and 32. Swapping rgba for rgb plus single leaves 18, so
    // those three flags add nothing here.
    const std::pair<Keys, int> cases[] = {
        {{{"glut_double", "false"}, {"glut_depth", "false"}}, 0},
        {{{"glut_index", "true"}}, 19},
        {{{"glut_accum", "true"}, {"glut_stencil", "true"}}, 18 + 4 + 32},
        {{{"glut_rgba", "false"}, {"glut_rgb", "true"}, {"glut_single", "true"}}, 18},
    };
    for (const auto& c : cases) {
        writeConfig("glutconfig.ini", changed(GLUT_KEYS, c.first));
        EXPECT_EQ(reader.ReadGlutConfig().getDisplayMode(), c.second);
    }
}

TEST_F(ConfigReaderStartup, DepthFunctionIsTheLastTrueFlagInOrder)
{
    // Every gl_depth_func_* flag is false here, so the empty change gives 0 and each case turns on
    // only the flags it names.
    const Keys allFalse = changed(GLUT_KEYS, {{"gl_depth_func_lequal", "false"}});
    // Values run from 0x0200 for never to 0x0207 for always, in the order of the keys. When
    // several flags are true, the later key wins: less with lequal gives 0x0203, and never with
    // always gives 0x0207. The value 1 counts as true for greater. With notequal true, the result
    // does not depend on how yes is read.
    const std::pair<Keys, int> cases[] = {
        {{}, 0},
        {{{"gl_depth_func_less", "true"}, {"gl_depth_func_lequal", "true"}}, 0x0203},
        {{{"gl_depth_func_never", "true"}}, 0x0200},
        {{{"gl_depth_func_always", "true"}, {"gl_depth_func_never", "true"}}, 0x0207},
        {{{"gl_depth_func_notequal", "true"}, {"gl_depth_func_equal", "yes"}}, 0x0205},
        {{{"gl_depth_func_greater", "1"}}, 0x0204},
        {{{"gl_depth_func_gequal", "true"}}, 0x0206},
    };
    for (const auto& c : cases) {
        writeConfig("glutconfig.ini", changed(allFalse, c.first));
        EXPECT_EQ(reader.ReadGlutConfig().getGlDepthFuncValue(), c.second);
    }
}

TEST_F(ConfigReaderStartup, WindowPositionMayBeLeftOut)
{
    // Both position keys are dropped: the reader must not throw, and the position stays 0 by 0.
    writeConfig("glutconfig.ini", without(without(GLUT_KEYS, "winposwidth"), "winposheight"));
    const GlutConfig glut = reader.ReadGlutConfig();
    EXPECT_EQ(glut.getWindowPos().getWidth(), 0);
    EXPECT_EQ(glut.getWindowPos().getHeight(), 0);
}

TEST_F(ConfigReaderStartup, GameModeUsesTheResolutionTextsAsWritten)
{
    // 800.0 parses to width 800, yet the game mode repeats the file text as written rather than
    // the parsed number.
    writeConfig("glutconfig.ini", changed(GLUT_KEYS, {{"reswidth", "800.0"}}));
    const GlutConfig glut = reader.ReadGlutConfig();
    EXPECT_EQ(glut.getResolution().getWidth(), 800);
    EXPECT_EQ(glut.getGameMode(), "800.0x600:32");
}

TEST_F(ConfigReaderStartup, MissingGlutKeyIsReportedInReadingOrder)
{
    // With two keys missing, the one the reader asks for first is reported: windowname before
    // reswidth, and gl_clear_depth before gl_clear_color_alpha. The single-missing cases check
    // that each key is noticed alone.
    const std::pair<Keys, const char*> cases[] = {
        {without(GLUT_KEYS, "reswidth"), "reswidth"},
        {without(without(GLUT_KEYS, "reswidth"), "windowname"), "windowname"},
        {without(without(GLUT_KEYS, "gl_clear_color_alpha"), "gl_clear_depth"), "gl_clear_depth"},
        {without(GLUT_KEYS, "gl_clear_color_alpha"), "gl_clear_color_alpha"},
    };
    for (const auto& c : cases) {
        writeConfig("glutconfig.ini", c.first);
        EXPECT_EQ(missingKeyOf(readGlut), c.second);
    }
}

TEST_F(ConfigReaderStartup, MissingFilesThrowFileNotFoundWithTheirPaths)
{
    // Captureless lambdas convert to the function pointer type. No file is written, so each read
    // must throw file_not_found with the full relative path.
    const std::pair<void (*)(ConfigReader&), const char*> cases[] = {
        {[](ConfigReader& r) { r.ReadGlutConfig(); }, "data/config/glutconfig.ini"},
        {[](ConfigReader& r) { r.ReadPlayerConfig(); }, "data/config/playerconfig.ini"},
        {[](ConfigReader& r) { r.ReadMainMenuDefinition(); }, "data/config/mainmenu.ini"},
    };
    for (const auto& c : cases) {
        try {
            c.first(reader);
            // Reached only if the read returned, which counts as a failure.
            ADD_FAILURE() << "expected file_not_found for " << c.second;
        } catch (const ConfigFile::file_not_found& missing) {
            EXPECT_EQ(missing.filename, c.second);
        }
    }
}

TEST_F(ConfigReaderStartup, PlayerConfigFillsKeysNamesAndZoomCodes)
{
    // buttonup1 is given four characters; only the first, w, is kept.
    writeConfig("playerconfig.ini", changed(PLAYER_KEYS, {{"buttonup1", "wasd"}}));
    const PlayerConfig players = reader.ReadPlayerConfig();
    EXPECT_EQ(players.getUpButton1(), 'w');
    EXPECT_EQ(players.getDownButton1(), 's');
    EXPECT_EQ(players.getLeftButton1(), 'a');
    EXPECT_EQ(players.getRightButton1(), 'd');
    EXPECT_EQ(players.getShootButton1(), 'q');
    EXPECT_EQ(players.getUpButton2(), 'i');
    EXPECT_EQ(players.getDownButton2(), 'k');
    EXPECT_EQ(players.getLeftButton2(), 'j');
    EXPECT_EQ(players.getRightButton2(), 'l');
    EXPECT_EQ(players.getShootButton2(), 'u');
    EXPECT_EQ(players.getPlayerName1(), "Red");
    EXPECT_EQ(players.getPlayerName2(), "Blue");
    EXPECT_EQ(players.getMapButton(), 'm');
    EXPECT_EQ(players.getZoomIn(), 43);
    EXPECT_EQ(players.getZoomOut(), 45);
}

TEST_F(ConfigReaderStartup, ZoomKeyKeepsTheLowEightBitsOfItsCode)
{
    // 299 is 256 + 43, so zoomin wraps to 43. The cast to unsigned char lets the comparison with
    // 200 hold whether char is signed or not.
    writeConfig("playerconfig.ini", changed(PLAYER_KEYS, {{"zoomin", "299"}, {"zoomout", "200"}}));
    const PlayerConfig players = reader.ReadPlayerConfig();
    EXPECT_EQ(static_cast<unsigned char>(players.getZoomIn()), 43);
    EXPECT_EQ(static_cast<unsigned char>(players.getZoomOut()), 200);
}

TEST_F(ConfigReaderStartup, LaterPlayerKeyLineReplacesAnEarlierOne)
{
    // The file starts with shoot1=x, and the full table later sets shoot1=q; reading q shows that
    // a later line replaces an earlier one.
    folder.write("data/config/playerconfig.ini", "shoot1=x\n" + fileText(PLAYER_KEYS));
    EXPECT_EQ(reader.ReadPlayerConfig().getShootButton1(), 'q');
}

TEST_F(ConfigReaderStartup, MainMenuDefinitionFillsAllFiveItems)
{
    writeConfig("mainmenu.ini", menuKeys());
    const MainMenuDefinition menu = reader.ReadMainMenuDefinition();
    EXPECT_DOUBLE_EQ(menu.getItem1y(), 0.1);
    EXPECT_DOUBLE_EQ(menu.getItem5y(), 0.5);
    EXPECT_DOUBLE_EQ(menu.getItem2x(), 3.0);
    EXPECT_EQ(menu.getItem3Img(), "item3.png");
    EXPECT_EQ(menu.getItem4ImgOver(), "item4_over.png");
    EXPECT_EQ(menu.getItemImg1x(), 101);
    EXPECT_EQ(menu.getItemImg5x(), 105);
    EXPECT_EQ(menu.getItemImg2y(), 52);
    EXPECT_EQ(menu.getBackImg(), "back.png");
    EXPECT_EQ(menu.getDefinitionResX(), 1024);
    EXPECT_EQ(menu.getDefinitionResY(), 768);
}

TEST_F(ConfigReaderStartup, MissingMenuKeyIsReportedInReadingOrder)
{
    // Missing item5x is reported before missing item1img, and item2imgy before definitionresx,
    // which pins down the order in which the reader asks for these keys.
    writeConfig("mainmenu.ini", without(without(menuKeys(), "item5x"), "item1img"));
    EXPECT_EQ(missingKeyOf([](ConfigReader& r) { r.ReadMainMenuDefinition(); }), "item5x");
    writeConfig("mainmenu.ini", without(without(menuKeys(), "item2imgy"), "definitionresx"));
    EXPECT_EQ(missingKeyOf([](ConfigReader& r) { r.ReadMainMenuDefinition(); }), "item2imgy");
}

// Default-constructed records, never passed through a reader, hold zeros, false and empty strings.
TEST(ConfigRecords, UnfilledRecordsHoldZeroFalseAndEmptyTexts)
{
    const GlutConfig glut;
    EXPECT_EQ(glut.getResolution().getWidth(), 0);
    EXPECT_EQ(glut.getDisplayMode(), 0);
    EXPECT_FALSE(glut.isFullscreen());
    EXPECT_EQ(glut.getGlClearColorAlpha(), 0.0f);
    EXPECT_EQ(glut.getWindow_name(), "");
    const PlayerConfig players;
    EXPECT_EQ(players.getZoomIn(), '\0');
    EXPECT_EQ(players.getPlayerName2(), "");
    const MainMenuDefinition menu;
    EXPECT_EQ(menu.getItem3y(), 0.0);
    EXPECT_EQ(menu.getItemImg4y(), 0);
}

TEST(ConfigRecords, ResTakesTheWidthFirst)
{
    const Res res(800, 600);
    EXPECT_EQ(res.getWidth(), 800);
    EXPECT_EQ(res.getHeight(), 600);
}

// A window side that is no positive number, or a clear depth that lets nothing through, would leave the
// game without a window or a picture: one line names the file and the key, and the default is used.
TEST_F(ConfigReaderStartup, SettingWithoutAWindowOrAPictureGivesOneLineAndItsDefault)
{
    // Each case sets one key to an unusable value. It gives the width, height and clear depth
    // expected afterwards, the game mode built from them, and the value text the console line ends
    // with.
    struct Case {
        const char* key;
        const char* value;
        int width, height;
        float depth;
        const char* gameMode;
        const char* used;
    };
    // The default width is 1024 and the default height 768; zero, negative, empty or non-numeric
    // sides fall back to them. The clear depth must lie within 0 to 1: nan, inf, text and values
    // just outside, such as -1e-6 or 1.000001, fall back to 1.
    const Case cases[] = {
        {"reswidth", "abc", 1024, 600, 1.0f, "1024x600:32", "1024"},
        {"reswidth", "0", 1024, 600, 1.0f, "1024x600:32", "1024"},
        {"resheight", "-5", 800, 768, 1.0f, "800x768:32", "768"},
        {"resheight", "", 800, 768, 1.0f, "800x768:32", "768"},
        {"gl_clear_depth", "nan", 800, 600, 1.0f, "800x600:32", "1"},
        {"gl_clear_depth", "-0.5", 800, 600, 1.0f, "800x600:32", "1"},
        {"gl_clear_depth", "-1e-6", 800, 600, 1.0f, "800x600:32", "1"},
        {"gl_clear_depth", "1.000001", 800, 600, 1.0f, "800x600:32", "1"},
        {"gl_clear_depth", "1.5", 800, 600, 1.0f, "800x600:32", "1"},
        {"gl_clear_depth", "inf", 800, 600, 1.0f, "800x600:32", "1"},
        {"gl_clear_depth", "deep", 800, 600, 1.0f, "800x600:32", "1"},
    };
    for (const Case& c : cases) {
        writeConfig("glutconfig.ini", changed(GLUT_KEYS, {{c.key, c.value}}));
        // Standard error is captured around the read alone, so the line count below covers only
        // what ReadGlutConfig printed.
        testing::internal::CaptureStderr();
        const GlutConfig glut = reader.ReadGlutConfig();
        const std::string console = testing::internal::GetCapturedStderr();
        const std::string label = std::string(c.key) + "=" + c.value;
        EXPECT_EQ(glut.getResolution().getWidth(), c.width) << label;
        EXPECT_EQ(glut.getResolution().getHeight(), c.height) << label;
        EXPECT_FLOAT_EQ(glut.getGlClearDepth(), c.depth) << label;
        // The game mode follows the replaced size, so reswidth=0 gives 1024x600:32.
        EXPECT_EQ(glut.getGameMode(), c.gameMode) << label;
        // rfind with position 0 matches only at the start. The line must begin with the quoted
        // file path, then the key=value text and a space.
        EXPECT_EQ(console.rfind("\"data/config/glutconfig.ini\": " + label + " ", 0), 0u) << console;
        const std::string ending = std::string("; using ") + c.used + "\n";
        EXPECT_TRUE(console.size() > ending.size() &&
                    console.compare(console.size() - ending.size(), ending.size(), ending) == 0)
            << console;
        // Exactly one newline means exactly one line for the single bad key.
        EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
    }
}

// Every clear depth GL keeps as it is: 0 is the set-up of the greater-than depth tests, 1 of the
// less-than ones.
TEST_F(ConfigReaderStartup, UsableWindowSizeAndClearDepthAreKeptWithoutALine)
{
    struct Case {
        const char* width;
        const char* depth;
        int expectedWidth;
        float expectedDepth;
    };
    // The ends of the clear-depth span, 0 and 1, written as integer or decimal, and the smallest
    // positive width are kept with nothing printed.
    const Case cases[] = {
        {"1", "0.25", 1, 0.25f}, {"800", "0", 800, 0.0f},   {"800", "0.0", 800, 0.0f},
        {"800", "1", 800, 1.0f}, {"800", "1.0", 800, 1.0f},
    };
    for (const Case& c : cases) {
        writeConfig("glutconfig.ini",
                    changed(GLUT_KEYS, {{"reswidth", c.width}, {"gl_clear_depth", c.depth}}));
        testing::internal::CaptureStderr();
        const GlutConfig glut = reader.ReadGlutConfig();
        const std::string label = std::string("reswidth=") + c.width + ", gl_clear_depth=" + c.depth;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << label;
        EXPECT_EQ(glut.getResolution().getWidth(), c.expectedWidth) << label;
        EXPECT_FLOAT_EQ(glut.getGlClearDepth(), c.expectedDepth) << label;
    }
}

TEST_F(ConfigReaderStartup, WindowLargerThanTheScreenGivesWayToTheDefaultButFullScreenKeepsItsSize)
{
    // A side larger than its screen side falls back to the default 1024 or 768, with one line per
    // side. When that default is also too large, as with 1281 by 1025 on 800 by 600, the result is
    // the screen size. A size equal to the screen stays, a 0 by 0 screen leaves any size alone,
    // and full screen keeps even 2147483647 without a line.
    struct Case {
        int width, height, screenWidth, screenHeight;
        bool fullScreen;
        int expectedWidth, expectedHeight, lines;
    };
    // Full screen sets the video mode to the configured size, or fills the screen: no window to fit.
    const Case cases[] = {
        {2147483647, 600, 1280, 1024, false, 1024, 600, 1},
        {800, 1025, 1280, 1024, false, 800, 768, 1},
        {1281, 1025, 800, 600, false, 800, 600, 2},
        {1280, 1024, 1280, 1024, false, 1280, 1024, 0},
        {99999, 99999, 0, 0, false, 99999, 99999, 0},
        {1920, 1200, 1280, 1024, true, 1920, 1200, 0},
        {2147483647, 600, 1280, 1024, true, 2147483647, 600, 0},
    };
    for (const Case& c : cases) {
        // The record is filled by hand rather than read, so fitWindowToScreen is checked alone,
        // with its screen size passed in.
        GlutConfig glut;
        glut.setResolution(Res(c.width, c.height));
        glut.setFullscreen(c.fullScreen);
        testing::internal::CaptureStderr();
        ConfigReader::fitWindowToScreen(glut, c.screenWidth, c.screenHeight);
        const std::string console = testing::internal::GetCapturedStderr();
        const std::string label = std::to_string(c.width) + " x " + std::to_string(c.height) + " on " +
                                  std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight) +
                                  (c.fullScreen ? ", full screen" : "");
        EXPECT_EQ(glut.getResolution().getWidth(), c.expectedWidth) << label;
        EXPECT_EQ(glut.getResolution().getHeight(), c.expectedHeight) << label;
        EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), c.lines) << label << ": " << console;
        if (c.lines > 0) {
            EXPECT_NE(console.find("is larger than the screen"), std::string::npos) << console;
        }
    }
}
