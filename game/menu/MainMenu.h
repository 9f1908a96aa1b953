// The main menu: a background picture stretched over the window and five picture items centred
// horizontally, each drawn with its second picture while the mouse is over it. The layout comes from
// data/config/mainmenu.ini and is scaled from its design resolution to the window.
#pragma once

#include "foundation/config/ConfigReader.h"
#include "foundation/config/MainMenuDefinition.h"

#include <GL/gl.h>

#include <string>

class GameClass;

class MainMenu {
public:
    // Item numbers, which are also the hover values.
    static constexpr int GAME_ITEM = 1;
    static constexpr int OPTION_ITEM = 2;
    static constexpr int HELP_ITEM = 3;
    static constexpr int EXIT_ITEM = 4;
    static constexpr int HIGHSCORE_ITEM = 5;

    // Reads data/config/mainmenu.ini; a missing file or key throws the reader's exception.
    MainMenu();
    explicit MainMenu(const MainMenuDefinition& definition);

    void setGameClass(GameClass* game) { gameClass = game; }
    void setResolution(int w, int h);
    void setHoverElement(int element) { hoverElement = element; }
    int getHoverElement() const { return hoverElement; }

    // Draws the whole menu and swaps the buffers.
    void draw();

    // Whether the window point (origin top left, y down) lies strictly inside the item's rectangle.
    bool isGame(int x, int y) const { return isOver(GAME_ITEM, x, y); }
    bool isOption(int x, int y) const { return isOver(OPTION_ITEM, x, y); }
    bool isHelp(int x, int y) const { return isOver(HELP_ITEM, x, y); }
    bool isExit(int x, int y) const { return isOver(EXIT_ITEM, x, y); }
    bool isHighscore(int x, int y) const { return isOver(HIGHSCORE_ITEM, x, y); }

    void initGL();
    void drawBack(GLuint texture, int x1, int y1, int x2, int y2);
    void drawElement(GLuint texture, double itemX, double itemY, int imgW, int imgH);

    // Drops the background and the five normal item pictures from the game's texture cache.
    void freeImages();

private:
    // One item's values from the definition.
    struct Item {
        double x;
        double y;
        std::string img;
        std::string imgOver;
        int imgW;
        int imgH;
    };
    struct Rect {
        double left;
        double right;
        double top;
        double bottom;
    };

    void checkDefinition() const;
    Item item(int number) const;
    Rect itemRect(double itemX, double itemY, int imgW, int imgH) const;
    bool isOver(int number, int x, int y) const;
    GLuint texture(const std::string& name) const;

    ConfigReader configReader;
    MainMenuDefinition menuDefinition;
    GameClass* gameClass = nullptr;
    int resX = 0;
    int resY = 0;
    int hoverElement = 0;
};
