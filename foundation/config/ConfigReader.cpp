// The start-up settings: window and GL state, player keys and the main menu's layout.
#include "foundation/config/ConfigReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Only values from the first of these files are checked, so reportSetting always names it.
const char* const GLUT_CONFIG_PATH = "data/config/glutconfig.ini";
const char* const PLAYER_CONFIG_PATH = "data/config/playerconfig.ini";
const char* const MAIN_MENU_PATH = "data/config/mainmenu.ini";

// GLUT display-mode bits; RGBA, RGB and SINGLE are 0 and add nothing.
const int GLUT_INDEX = 1;
// The bits that displayModeOf ORs into the display mode.
const int GLUT_DOUBLE = 2;
const int GLUT_ACCUM = 4;
const int GLUT_DEPTH = 16;
const int GLUT_STENCIL = 32;

// Ties a boolean key of glutconfig.ini to the GlutConfig setter that stores it as read.
struct GlutFlag {
    const char* key;
    void (GlutConfig::*set)(bool);
};

// In reading order.
const GlutFlag DISPLAY_FLAGS[] = {
    {"glut_rgba", &GlutConfig::setGlutRgba},
    {"glut_rgb", &GlutConfig::setGlutRgb},
    {"glut_index", &GlutConfig::setGlutIndex},
    {"glut_single", &GlutConfig::setGlutSingle},
    {"glut_double", &GlutConfig::setGlutDouble},
    {"glut_accum", &GlutConfig::setGlutAccum},
    {"glut_stencil", &GlutConfig::setGlutStencil},
    {"glut_depth", &GlutConfig::setGlutDepth},
    {"gl_flat", &GlutConfig::setGlFlat},
    {"gl_smooth", &GlutConfig::setGlSmooth},
    {"gl_depth_test", &GlutConfig::setGlDepthTest},
};

// Ties a GlutConfig flag to the display-mode bit it adds when true.
struct DisplayBit {
    bool (GlutConfig::*is)() const;
    int bit;
};

// Five flags only; the rgba, rgb and single flags and the gl_ flags are stored but have no row
// here.
const DisplayBit DISPLAY_BITS[] = {
    {&GlutConfig::isGlutIndex, GLUT_INDEX}, {&GlutConfig::isGlutDouble, GLUT_DOUBLE},
    {&GlutConfig::isGlutAccum, GLUT_ACCUM}, {&GlutConfig::isGlutStencil, GLUT_STENCIL},
    {&GlutConfig::isGlutDepth, GLUT_DEPTH},
};

// One depth-test choice: its key, the setter and getter of its flag, and the value depthFunctionOf
// hands on when it wins.
struct DepthFunction {
    const char* key;
    void (GlutConfig::*set)(bool);
    bool (GlutConfig::*is)() const;
    int glValue;
};

// In reading order; the last true flag of this order chooses the function.
const DepthFunction DEPTH_FUNCTIONS[] = {
    {"gl_depth_func_never", &GlutConfig::setGlDepthFuncNever, &GlutConfig::isGlDepthFuncNever, 0x0200},
    {"gl_depth_func_less", &GlutConfig::setGlDepthFuncLess, &GlutConfig::isGlDepthFuncLess, 0x0201},
    {"gl_depth_func_equal", &GlutConfig::setGlDepthFuncEqual, &GlutConfig::isGlDepthFuncEqual, 0x0202},
    {"gl_depth_func_lequal", &GlutConfig::setGlDepthFuncLequal, &GlutConfig::isGlDepthFuncLequal, 0x0203},
    {"gl_depth_func_greater", &GlutConfig::setGlDepthFuncGreater, &GlutConfig::isGlDepthFuncGreater, 0x0204},
    {"gl_depth_func_notequal", &GlutConfig::setGlDepthFuncNotEqual, &GlutConfig::isGlDepthFuncNotEqual,
     0x0205},
    {"gl_depth_func_gequal", &GlutConfig::setGlDepthFuncGequal, &GlutConfig::isGlDepthFuncGequal, 0x0206},
    {"gl_depth_func_always", &GlutConfig::setGlDepthFuncAlways, &GlutConfig::isGlDepthFuncAlways, 0x0207},
};

// A clear-colour channel, stored as read with no range check.
struct ClearColor {
    const char* key;
    void (GlutConfig::*set)(float);
};

// Read in this order: red, green, blue, alpha.
const ClearColor CLEAR_COLOR[] = {
    {"gl_clear_color_red", &GlutConfig::setGlClearColorRed},
    {"gl_clear_color_green", &GlutConfig::setGlClearColorGreen},
    {"gl_clear_color_blue", &GlutConfig::setGlClearColorBlue},
    {"gl_clear_color_alpha", &GlutConfig::setGlClearColorAlpha},
};

// A player key, read from playerconfig.ini as one character.
struct PlayerKey {
    const char* key;
    void (PlayerConfig::*set)(char);
};

// Movement and shoot keys of two players; the suffixes 1 and 2 pick the player.
const PlayerKey PLAYER_KEYS[] = {
    {"buttondown1", &PlayerConfig::setDownButton1},   {"buttondown2", &PlayerConfig::setDownButton2},
    {"buttonup1", &PlayerConfig::setUpButton1},       {"buttonup2", &PlayerConfig::setUpButton2},
    {"buttonleft1", &PlayerConfig::setLeftButton1},   {"buttonleft2", &PlayerConfig::setLeftButton2},
    {"buttonright1", &PlayerConfig::setRightButton1}, {"buttonright2", &PlayerConfig::setRightButton2},
    {"shoot1", &PlayerConfig::setShootButton1},       {"shoot2", &PlayerConfig::setShootButton2},
};

// One menu item's setters; readMenuItems picks a column through a pointer to one of these members,
// so one loop serves every kind of value, and the "imgx" and "imgy" keys land in setImgWidth and
// setImgHeight.
struct MenuItemSetters {
    void (MainMenuDefinition::*setY)(double);
    void (MainMenuDefinition::*setX)(double);
    void (MainMenuDefinition::*setImg)(std::string);
    void (MainMenuDefinition::*setImgOver)(std::string);
    void (MainMenuDefinition::*setImgWidth)(int);
    void (MainMenuDefinition::*setImgHeight)(int);
};

using M = MainMenuDefinition;
// Row i serves item i + 1, so the rows must stay in item order.
const MenuItemSetters MENU_ITEMS[] = {
    {&M::setItem1y, &M::setItem1x, &M::setItem1Img, &M::setItem1ImgOver, &M::setItemImg1x, &M::setItemImg1y},
    {&M::setItem2y, &M::setItem2x, &M::setItem2Img, &M::setItem2ImgOver, &M::setItemImg2x, &M::setItemImg2y},
    {&M::setItem3y, &M::setItem3x, &M::setItem3Img, &M::setItem3ImgOver, &M::setItemImg3x, &M::setItemImg3y},
    {&M::setItem4y, &M::setItem4x, &M::setItem4Img, &M::setItem4ImgOver, &M::setItemImg4x, &M::setItemImg4y},
    {&M::setItem5y, &M::setItem5x, &M::setItem5Img, &M::setItem5ImgOver, &M::setItemImg5x, &M::setItemImg5y},
};

// Values that would leave the game without a window or a picture give way to these.
const int DEFAULT_WIDTH = 1024;
// Also what fitSide falls back to, cut to the screen, for a side larger than the screen.
const int DEFAULT_HEIGHT = 768;
// The value that clearDepth's line reports as "1".
const float DEFAULT_CLEAR_DEPTH = 1.0f;

// Prints one line such as "data/config/glutconfig.ini": reswidth=-5 is not a positive number of
// pixels; using 1024.
void reportSetting(const std::string& key, const std::string& value, const std::string& fault,
                   const std::string& used)
{
    std::fprintf(stderr, "\"%s\": %s=%s %s; using %s\n", GLUT_CONFIG_PATH, key.c_str(), value.c_str(),
                 fault.c_str(), used.c_str());
    std::fflush(stderr);
}

// A window side must be a positive number of pixels; 'abc' reads as 0.
int windowSide(const ConfigFile& file, const char* key, int fallback)
{
    // The default 0 stands both for an absent key and for text that reads as 0, so keyExists tells
    // the two apart.
    const int side = file.read<int>(key, 0);
    // An absent side is reported as missing by the game-mode text.
    if (side > 0 || !file.keyExists(key)) {
        return side;
    }
    // reswidth=-5 gives -5: the key exists, so the line names -5 and 1024 takes its place.
    reportSetting(key, file.read<std::string>(key), "is not a positive number of pixels",
                  std::to_string(fallback));
    return fallback;
}

// The texts as written ("800.0x600:32"), unless a side gave way to its default.
std::string gameModeText(const ConfigFile& file, const Res& size)
{
    // Keeps the text as written when it reads as the side in use, else writes that side: "800"
    // stays, "-5" becomes "1024"; both keys must exist or read<std::string> throws.
    const auto text = [&file](const char* key, int used) {
        const std::string written = file.read<std::string>(key);
        return file.read<int>(key, 0) == used ? written : std::to_string(used);
    };
    // Taken as written, without a check.
    const std::string depth = file.read<std::string>("colordepth");
    const std::string height = text("resheight", size.getHeight());
    const std::string width = text("reswidth", size.getWidth());
    // Width comes first in the text though height is read first, giving for example "1024x768:32".
    return width + "x" + height + ":" + depth;
}

// GL clamps a clear depth to [0, 1], so a value outside is not what was meant; 0 is the set-up of the
// greater-than depth tests. A text that is no number at all ('nan') would read as 0.
float clearDepth(const ConfigFile& file)
{
    // Throws key_not_found when absent, like the other required keys.
    const std::string text = file.read<std::string>("gl_clear_depth");
    char* end = nullptr;
    // strtod decides whether the text holds a number at all: end stays at the start when nothing
    // was parsed, and isfinite drops "inf" and "nan".
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && std::isfinite(value) && value >= 0.0 && value <= 1.0) {
        // The accepted value is read again through ConfigFile's float conversion, as every other
        // float key is.
        return file.read<float>("gl_clear_depth");
    }
    // "0.5" passes; "2", "-1" and "abc" land here and give 1.
    reportSetting("gl_clear_depth", text, "is not a number from 0 to 1", "1");
    return DEFAULT_CLEAR_DEPTH;
}

// A side larger than the screen gives way to the default, itself kept within the screen.
int fitSide(const char* key, int side, int screen, int fallback)
{
    // A screen side of 0 or less is unknown and leaves the side as it is.
    if (screen <= 0 || side <= screen) {
        return side;
    }
    // Side 1920 on a 1366 screen gives 1024; on an 800 screen the fallback itself is too big, so
    // 800.
    const int used = std::min(fallback, screen);
    reportSetting(key, std::to_string(side), "is larger than the screen (" + std::to_string(screen) + ")",
                  std::to_string(used));
    return used;
}

// ORs the bits of the true flags, so double and depth give 2 | 16 = 18; it reads the flags back,
// so they must already be set.
int displayModeOf(const GlutConfig& config)
{
    int mode = 0;
    for (const DisplayBit& flag : DISPLAY_BITS) {
        if ((config.*flag.is)()) {
            mode |= flag.bit;
        }
    }
    return mode;
}

// Every true flag overwrites the value, so the last in table order wins: less and lequal both true
// give lequal's value, and none true gives 0.
int depthFunctionOf(const GlutConfig& config)
{
    int value = 0;
    for (const DepthFunction& function : DEPTH_FUNCTIONS) {
        if ((config.*function.is)()) {
            value = function.glValue;
        }
    }
    return value;
}

// The five items' values of one kind, items 1 to 5 ("item3y", "item3imgover", ...).
template <class T, class Setter>
void readMenuItems(const ConfigFile& file, MainMenuDefinition& menu, const std::string& suffix,
                   Setter MenuItemSetters::*setter)
{
    // Counts rows from 1, so keys run from item1 to item5: "item" + "3" + "imgover" gives
    // "item3imgover", and the first absent key throws.
    int number = 1;
    for (const MenuItemSetters& item : MENU_ITEMS) {
        (menu.*(item.*setter))(file.read<T>("item" + std::to_string(number++) + suffix));
    }
}

// Zoom keys are written as decimal character codes; the key keeps the low eight bits.
char keyFromCode(int code)
{
    // 353 keeps 97; -1 keeps 255, the all-ones byte.
    return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

} // namespace

// All loaders share one delimiter, comment sign and sentry.
ConfigFile ConfigReader::openConfig(const std::string& path)
{
    return ConfigFile(path, "=", "#", "EndConfigFile");
}

// The sides come before gameModeText, which takes the sides in use, and displayModeOf and
// depthFunctionOf run last because they read back the flags the loops set.
GlutConfig ConfigReader::ReadGlutConfig() const
{
    GlutConfig config;
    const ConfigFile file = openConfig(GLUT_CONFIG_PATH);
    // Height is checked before width, so its line comes out first.
    const int resHeight = windowSide(file, "resheight", DEFAULT_HEIGHT);
    const int resWidth = windowSide(file, "reswidth", DEFAULT_WIDTH);
    config.setResolution(Res(resWidth, resHeight));
    // The position keys are optional; absent ones give 0.
    const int posHeight = file.read<int>("winposheight", 0);
    const int posWidth = file.read<int>("winposwidth", 0);
    config.setWindowPos(Res(posWidth, posHeight));
    // These keys are required; a missing one throws key_not_found.
    config.setWindow_name(file.read<std::string>("windowname"));
    config.setFullscreen(file.read<bool>("fullscreenmode"));
    config.setColorDepth(file.read<int>("colordepth"));
    config.setGameMode(gameModeText(file, config.getResolution()));
    // Every flag key is required, including those that add no display bit.
    for (const GlutFlag& flag : DISPLAY_FLAGS) {
        (config.*flag.set)(file.read<bool>(flag.key));
    }
    config.setGlClearDepth(clearDepth(file));
    for (const DepthFunction& function : DEPTH_FUNCTIONS) {
        (config.*function.set)(file.read<bool>(function.key));
    }
    // Each channel is required and stored unchecked.
    for (const ClearColor& channel : CLEAR_COLOR) {
        (config.*channel.set)(file.read<float>(channel.key));
    }
    config.setDisplayMode(displayModeOf(config));
    config.setGlDepthFuncValue(depthFunctionOf(config));
    return config;
}

void ConfigReader::fitWindowToScreen(GlutConfig& config, int screenWidth, int screenHeight)
{
    // Full screen switches the video mode to the configured size, or fills the screen whatever it is.
    if (config.isFullscreen()) {
        return;
    }
    // Applies fitSide to each side, height first like ReadGlutConfig; a side already within the
    // screen is kept.
    const Res size = config.getResolution();
    const int height = fitSide("resheight", size.getHeight(), screenHeight, DEFAULT_HEIGHT);
    const int width = fitSide("reswidth", size.getWidth(), screenWidth, DEFAULT_WIDTH);
    config.setResolution(Res(width, height));
}

// Every key is required: six kinds for each of five items, then backimg and the two definition
// sizes.
MainMenuDefinition ConfigReader::ReadMainMenuDefinition() const
{
    MainMenuDefinition menu;
    const ConfigFile file = openConfig(MAIN_MENU_PATH);
    readMenuItems<double>(file, menu, "y", &MenuItemSetters::setY);
    readMenuItems<double>(file, menu, "x", &MenuItemSetters::setX);
    readMenuItems<std::string>(file, menu, "img", &MenuItemSetters::setImg);
    readMenuItems<std::string>(file, menu, "imgover", &MenuItemSetters::setImgOver);
    // "imgx" and "imgy" hold each item's image sizes.
    readMenuItems<int>(file, menu, "imgx", &MenuItemSetters::setImgWidth);
    readMenuItems<int>(file, menu, "imgy", &MenuItemSetters::setImgHeight);
    menu.setBackImg(file.read<std::string>("backimg"));
    menu.setDefinitionResX(file.read<int>("definitionresx"));
    menu.setDefinitionResY(file.read<int>("definitionresy"));
    return menu;
}

// Every key is required; movement, shoot and map keys are read as char, the zoom keys as numbers.
PlayerConfig ConfigReader::ReadPlayerConfig() const
{
    PlayerConfig players;
    const ConfigFile file = openConfig(PLAYER_CONFIG_PATH);
    for (const PlayerKey& key : PLAYER_KEYS) {
        (players.*key.set)(file.read<char>(key.key));
    }
    players.setPlayerName1(file.read<std::string>("playername1"));
    players.setPlayerName2(file.read<std::string>("playername2"));
    players.setMapButton(file.read<char>("buttonmap"));
    // zoomin=97 gives 'a'.
    players.setZoomIn(keyFromCode(file.read<int>("zoomin")));
    players.setZoomOut(keyFromCode(file.read<int>("zoomout")));
    return players;
}
