// The rules behind the GLUT callbacks.
#include "game/GlutEvents.h"

#include "game/GameClass.h"
#include "game/menu/MainMenu.h"
#include "graphics/lighting/ShadowMap.h"
#include "platform/Memory.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>
#include <utility>

namespace {

// The render option each function key F1 to F11 switches, in key order; the key's flag is its code.
using OptionToggle = void (*)(GameClass&);
const OptionToggle FUNCTION_KEY_TOGGLES[] = {
    [](GameClass& g) { g.setDisplayHelp(!g.getDisplayHelp()); },
    [](GameClass& g) { g.setDisplayFPS(!g.getDisplayFPS()); },
    [](GameClass& g) { g.setShowWireFrame(!g.getShowWireFrame()); },
    [](GameClass& g) { g.changeTextureQuality(); },
    [](GameClass& g) { g.changeMipMappingQuality(); },
    [](GameClass& g) { g.changeRenderMode(); },
    [](GameClass& g) { g.setUseDisplayLists(!g.getUseDisplayLists()); },
    [](GameClass& g) { g.setUseFrustumCulling(!g.getUseFrustumCulling()); },
    [](GameClass& g) { g.setTransparenz(!g.getTransparenz()); },
    [](GameClass& g) { g.setUseLightmap(!g.getUseLightmap()); },
    [](GameClass& g) { g.setUseShadowmap(!g.getUseShadowmap()); },
};
constexpr int FIRST_FUNCTION_KEY = GLUT_KEY_F1;

// Letters of ASCII and Latin-1 (freeglut's characters) and their other case; 0 for any other code.
unsigned char otherCase(unsigned char key)
{
    const bool latinLetter = key >= 0xc0 && key != 0xd7 && key != 0xf7 && key != 0xdf && key != 0xff;
    if ((key >= 'A' && key <= 'Z') || (latinLetter && key < 0xe0)) {
        return static_cast<unsigned char>(key + 0x20);
    }
    if ((key >= 'a' && key <= 'z') || latinLetter) {
        return static_cast<unsigned char>(key - 0x20);
    }
    return 0;
}

// A letter's press and release are kept under its small letter.
unsigned char pressCode(unsigned char key)
{
    const unsigned char other = otherCase(key);
    return other != 0 && other > key ? other : key;
}

// What Control makes of a character, as X translates a key: the letters, the space and the signs
// @ [ \ ] ^ _ ` { | } ~ become control characters, so do the digits 2 to 8 and "/"; the rest stays.
unsigned char underControl(unsigned char c)
{
    if ((c >= '@' && c < 0x7f) || c == ' ') {
        return static_cast<unsigned char>(c & 0x1f);
    }
    static const std::pair<unsigned char, unsigned char> OTHERS[] = {
        {'2', 0x00}, {'3', 0x1b}, {'4', 0x1c}, {'5', 0x1d},
        {'6', 0x1e}, {'7', 0x1f}, {'8', 0x7f}, {'/', 0x1f},
    };
    for (const auto& [plain, control] : OTHERS) {
        if (c == plain) {
            return control;
        }
    }
    return c;
}

// Whether a release is that of a held press of the same character (a letter in either case).
bool isSameCharacter(unsigned char key, unsigned char code)
{
    return pressCode(key) == code;
}

// Whether a release may be that of a held press whose character Control changed: the character Control
// makes of it when Control was held at only one of the two.
bool standsUnderControlFor(unsigned char key, int releasedWith, unsigned char code, int pressedWith)
{
    const bool controlAtRelease = (releasedWith & GLUT_ACTIVE_CTRL) != 0;
    const bool controlAtPress = (pressedWith & GLUT_ACTIVE_CTRL) != 0;
    if (controlAtRelease && !controlAtPress) {
        return underControl(code) == key;
    }
    if (controlAtPress && !controlAtRelease) {
        return underControl(key) == code;
    }
    return false;
}

// Whether a key pressed with one set of modifiers and let go of with another may have changed its
// character in a way the layout alone decides. Only Shift does that, and to a letter only its case,
// which its press code covers already; Control's change is known, and Alt changes nothing.
bool mayHaveChanged(unsigned char code, int pressedWith, int releasedWith)
{
    const bool shiftChanged = ((pressedWith ^ releasedWith) & GLUT_ACTIVE_SHIFT) != 0;
    return shiftChanged && otherCase(code) == 0;
}

// The menu items in the order they are asked for the hovered one.
using HitTest = bool (MainMenu::*)(int, int) const;
const std::pair<HitTest, int> HOVER_ORDER[] = {
    {&MainMenu::isGame, MainMenu::GAME_ITEM},           {&MainMenu::isOption, MainMenu::OPTION_ITEM},
    {&MainMenu::isHelp, MainMenu::HELP_ITEM},           {&MainMenu::isExit, MainMenu::EXIT_ITEM},
    {&MainMenu::isHighscore, MainMenu::HIGHSCORE_ITEM},
};

// doAction's answers that send the player back to the menu.
bool leavesGame(int result)
{
    return result == 1 || result == 3;
}

} // namespace

const char* const GlutEvents::START_LEVEL = "lvl1.lvl";

GlutEvents::GlutEvents(GameClass& game_, MainMenu& menu_) : game(game_), menu(menu_)
{
}

void GlutEvents::clearKeys()
{
    for (bool& key : keys) {
        key = false;
    }
    for (bool& key : specialKeys) {
        key = false;
    }
    for (bool& key : pressed) {
        key = false;
    }
}

void GlutEvents::setFlag(bool* table, int code, bool down)
{
    // Special keys come as GLUT codes; the few beyond the table have no flag.
    if (code >= 0 && code < KEY_COUNT) {
        table[code] = down;
    }
}

void GlutEvents::setCharacterFlags(unsigned char code, bool down)
{
    keys[code] = down;
    if (const unsigned char other = otherCase(code)) {
        keys[other] = down;
    }
}

void GlutEvents::keyboard(unsigned char key, int modifiers)
{
    const unsigned char code = pressCode(key);
    pressed[code] = true;
    pressModifiers[code] = modifiers;
    setCharacterFlags(code, true);
    if (keys[MINI_MAP_KEY]) {
        game.setDrawMiniMap(true);
    }
}

GlutEvents::Action GlutEvents::keyboardUp(unsigned char key, int modifiers)
{
    const bool escapeHeld = keys[ESCAPE_KEY];
    if (mode == MENU_MODE && escapeHeld) {
        return Action::Quit;
    }
    const bool inGame = mode == GAME_MODE;
    if (inGame && escapeHeld) {
        game.setExitVar(true);
        returnToMenu();
    }
    if (releaseCharacter(key, modifiers) && inGame) {
        game.setDrawMiniMap(false);
    }
    return Action::None;
}

// A release arrives as the character its key gives with the modifiers held now. It lets go of the held
// press of that very character; failing that, of every held press whose character Control changed into
// it or out of it (Tab under Control is a held Tab first, and only then an 'i'); failing that, the key
// was pressed as another character under another Shift state, and as the layout that pairs the two is
// unknown here, every held symbol pressed under the other Shift state is let go of. A release that none
// can have given (of a key pressed before the window had the keyboard) lets go of nothing.
bool GlutEvents::releaseCharacter(unsigned char key, int modifiers)
{
    bool miniMap = false;
    const auto releaseEach = [&](auto matches) {
        bool any = false;
        for (int held = 0; held < KEY_COUNT; ++held) {
            const unsigned char c = static_cast<unsigned char>(held);
            if (pressed[c] && matches(c)) {
                miniMap = releasePress(c) || miniMap;
                any = true;
            }
        }
        return any;
    };
    if (!releaseEach([&](unsigned char c) { return isSameCharacter(key, c); }) &&
        !releaseEach(
            [&](unsigned char c) { return standsUnderControlFor(key, modifiers, c, pressModifiers[c]); })) {
        releaseEach([&](unsigned char c) { return mayHaveChanged(c, pressModifiers[c], modifiers); });
    }
    return miniMap;
}

bool GlutEvents::releasePress(unsigned char code)
{
    pressed[code] = false;
    setCharacterFlags(code, false);
    return code == MINI_MAP_KEY;
}

// The frames leave the heap full of the renderer's freed working memory; the menu needs none of it.
void GlutEvents::returnToMenu()
{
    mode = MENU_MODE;
    platform::returnFreedMemory();
}

void GlutEvents::special(int key)
{
    setFlag(specialKeys, key, true);
    toggleHeldFunctionKeys();
}

void GlutEvents::toggleHeldFunctionKeys()
{
    int code = FIRST_FUNCTION_KEY;
    for (const OptionToggle toggle : FUNCTION_KEY_TOGGLES) {
        if (specialKeys[code]) {
            toggle(game);
        }
        ++code;
    }
}

void GlutEvents::specialUp(int key)
{
    setFlag(specialKeys, key, false);
}

GlutEvents::Action GlutEvents::passiveMotion(int x, int y)
{
    if (mode != MENU_MODE) {
        return Action::None;
    }
    int hovered = 0;
    for (const auto& [hits, value] : HOVER_ORDER) {
        if ((menu.*hits)(x, y)) {
            hovered = value;
            break;
        }
    }
    menu.setHoverElement(hovered);
    return Action::RedrawMenu;
}

GlutEvents::Action GlutEvents::mouse(int button, int state, int x, int y)
{
    if (mode == MENU_MODE) {
        if (menu.isGame(x, y)) {
            startGame();
        } else if (menu.isExit(x, y)) {
            return Action::Quit;
        }
    }
    mouseRightDown = button == GLUT_RIGHT_BUTTON && state == GLUT_DOWN;
    if (mouseRightDown) {
        mouseStartX = x;
        mouseStartY = y;
    }
    return Action::None;
}

void GlutEvents::motion(int x, int y)
{
    if (!mouseRightDown) {
        return;
    }
    const int dx = x - mouseStartX;
    const int dy = y - mouseStartY;
    mouseStartX = x;
    mouseStartY = y;
    // The game refuses a pitch outside its range, so the pitch stops at the last one it took.
    game.setAngleX(game.getAngleX() - dy);
    game.setAngleY(game.getAngleY() + dx);
}

bool GlutEvents::startGame()
{
    if (game.getLevels().count(START_LEVEL) == 0) {
        std::printf("No level named \"%s\": staying in the menu\n", START_LEVEL);
        return false;
    }
    mode = GAME_MODE;
    // A second start must not end at once on the first start's exit, nor count the menu time as a frame.
    game.setExitVar(false);
    timeStamp = 0.0;
    fpsTimer = 0.0;
    game.loadLevel(START_LEVEL);
    game.setAngleX(-45.0f);
    game.setCamDistance(70.0f);
    game.initGL();
    game.setResolution(windowSize.getWidth(), windowSize.getHeight());
    reshape(windowSize.getWidth(), windowSize.getHeight());
    return true;
}

GlutEvents::Action GlutEvents::idle(double now)
{
    if (mode != GAME_MODE) {
        return Action::None;
    }
    // The first game frame only starts the clock.
    if (timeStamp == 0.0) {
        timeStamp = now;
        return Action::None;
    }
    const double dt = now - timeStamp;
    timeStamp += dt;
    fpsTimer += dt;
    if (fpsTimer > 1.0 && dt > 0.0) {
        game.setFps(1.0 / dt);
        fpsTimer -= 1.0;
    }
    if (leavesGame(game.doAction(static_cast<float>(dt), keys))) {
        returnToMenu();
    }
    return Action::Redisplay;
}

void GlutEvents::reshape(int w, int h)
{
    windowSize = Res(w, h);
    menu.setResolution(w, h);
    if (mode != GAME_MODE) {
        return;
    }
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // An empty side would make the aspect ratio 0 or infinite.
    w = w == 0 ? 1 : w;
    h = h == 0 ? 1 : h;
    const double aspect = static_cast<double>(w) / h;
    gluPerspective(80.0, aspect, 1.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    // The shadow map captures its matrices from the modelview stack, so the projection is built there too.
    if (ShadowMap* shadowMap = game.getShadowMap()) {
        glLoadIdentity();
        gluPerspective(80.0, aspect, 1.0, 5000.0);
        shadowMap->setCameraProjectionMatrix();
    }
    glLoadIdentity();
    game.setResolution(w, h);
}

void GlutEvents::display()
{
    if (mode == MENU_MODE) {
        menu.draw();
    } else if (mode == GAME_MODE) {
        game.draw();
    }
}
