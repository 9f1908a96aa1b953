// The rules behind the GLUT callbacks.
#include "game/GlutEvents.h"

#include "game/GameClass.h"
#include "game/menu/MainMenu.h"
#include "graphics/lighting/ShadowMap.h"
#include "platform/Memory.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cctype>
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

// The two symbols of each key of the US layout that Shift switches between; letters switch case.
const char SHIFT_PAIRS[] = "`~1!2@3#4$5%6^7&8*9(0)-_=+[{]}\\|;:'\",<.>/?";

// The character the same key gives in the other Shift state, or the key itself.
unsigned char shiftPartner(unsigned char key)
{
    if (std::isalpha(key) && key < 128) {
        return static_cast<unsigned char>(std::isupper(key) ? std::tolower(key) : std::toupper(key));
    }
    for (std::size_t i = 0; i + 1 < sizeof(SHIFT_PAIRS); i += 2) {
        if (static_cast<unsigned char>(SHIFT_PAIRS[i]) == key) {
            return static_cast<unsigned char>(SHIFT_PAIRS[i + 1]);
        }
        if (static_cast<unsigned char>(SHIFT_PAIRS[i + 1]) == key) {
            return static_cast<unsigned char>(SHIFT_PAIRS[i]);
        }
    }
    return key;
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
}

void GlutEvents::setFlag(bool* table, int code, bool down)
{
    // Special keys come as GLUT codes; the few beyond the table have no flag.
    if (code >= 0 && code < KEY_COUNT) {
        table[code] = down;
    }
}

void GlutEvents::keyboard(unsigned char key)
{
    setFlag(keys, key, true);
    if (keys[MINI_MAP_KEY]) {
        game.setDrawMiniMap(true);
    }
}

GlutEvents::Action GlutEvents::keyboardUp(unsigned char key)
{
    const bool escapeHeld = keys[ESCAPE_KEY];
    if (mode == MENU_MODE && escapeHeld) {
        return Action::Quit;
    }
    if (mode == GAME_MODE) {
        if (escapeHeld) {
            game.setExitVar(true);
            returnToMenu();
        }
        if (key == MINI_MAP_KEY || shiftPartner(key) == MINI_MAP_KEY) {
            game.setDrawMiniMap(false);
        }
    }
    releaseCharacter(key);
    return Action::None;
}

void GlutEvents::releaseCharacter(unsigned char key)
{
    setFlag(keys, key, false);
    setFlag(keys, shiftPartner(key), false);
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
