// What each GLUT event does to the game and the main menu: the mode, the key tables of character and
// special keys, the function-key toggles, menu hover and clicks, the camera drag, the
// idle step with its frame clock, and the reshape. The GLUT callbacks hand their events here and carry
// out the action returned, which keeps these rules free of the window system.
#pragma once

#include "foundation/config/Res.h"

class GameClass;
class MainMenu;

class GlutEvents {
public:
    static constexpr int MENU_MODE = 1;
    static constexpr int GAME_MODE = 2;
    static constexpr int KEY_COUNT = 256;
    static constexpr unsigned char ESCAPE_KEY = 27;
    static constexpr unsigned char MINI_MAP_KEY = 'm';
    // The level the game item starts.
    static const char* const START_LEVEL;

    // What the callback has to do after an event.
    enum class Action { None, Quit, RedrawMenu, Redisplay };

    GlutEvents(GameClass& game, MainMenu& menu);

    void clearKeys();
    // The character keys held, by character code: the table the players read.
    bool* getKeys() { return keys; }
    bool isKeyDown(int code) const { return code >= 0 && code < KEY_COUNT && keys[code]; }
    // The special keys held, by GLUT special-key code; apart from F1 to F11 they do nothing.
    bool isSpecialKeyDown(int code) const { return code >= 0 && code < KEY_COUNT && specialKeys[code]; }
    int getMode() const { return mode; }
    void setMode(int value) { mode = value; }
    // The window's size until the first reshape tells it: the size it opens with.
    void setWindowSize(Res size) { windowSize = size; }

    // A character key pressed or let go of, with the modifiers held then (glutGetModifiers). A letter
    // stands for both its cases, so Caps Lock and Shift change nothing about what it does.
    void keyboard(unsigned char key, int modifiers = 0);
    Action keyboardUp(unsigned char key, int modifiers = 0);
    void special(int key);
    void specialUp(int key);

    Action passiveMotion(int x, int y);
    // Any button event over the game item starts the game (which draws), over the exit item quits.
    Action mouse(int button, int state, int x, int y);
    void motion(int x, int y);

    // One idle call at the timer reading now, in seconds.
    Action idle(double now);
    // The menu always takes the window's new size, so its pictures and hit areas match the window; in
    // the game the viewport and projection follow it too. A game started later takes the size as well.
    void reshape(int w, int h);
    // Draws the menu or the game frame; both swap the buffers.
    void display();

    // Enters the game with the start level; stays in the menu, saying why, when there is none.
    bool startGame();

private:
    static void setFlag(bool* table, int code, bool down);
    void setCharacterFlags(unsigned char code, bool down);
    // Lets go of the presses a release stands for and tells whether the mini-map key was among them.
    bool releaseCharacter(unsigned char key, int modifiers);
    bool releasePress(unsigned char code);
    void toggleHeldFunctionKeys();
    void returnToMenu();

    GameClass& game;
    MainMenu& menu;
    Res windowSize;
    int mode = MENU_MODE;
    bool keys[KEY_COUNT] = {};
    bool specialKeys[KEY_COUNT] = {};
    // The character keys pressed and not yet let go of, by their code (a letter's small one), with the
    // modifiers held when each was pressed.
    bool pressed[KEY_COUNT] = {};
    int pressModifiers[KEY_COUNT] = {};
    double timeStamp = 0.0;
    double fpsTimer = 0.0;
    int mouseStartX = 0;
    int mouseStartY = 0;
    bool mouseRightDown = false;
};
