// The main menu's layout arithmetic, shared by drawing and hit tests, and its drawing.
#include "game/menu/MainMenu.h"

#include "game/GameClass.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The definition's getters of one item, so that every item is read the same way.
struct ItemGetters {
    // Pointers to const getters of the definition, called on it with .* in item(), so one table
    // row describes one item.
    double (MainMenuDefinition::*x)() const;
    double (MainMenuDefinition::*y)() const;
    std::string (MainMenuDefinition::*img)() const;
    std::string (MainMenuDefinition::*imgOver)() const;
    int (MainMenuDefinition::*imgW)() const;
    int (MainMenuDefinition::*imgH)() const;
};

// Row number minus one holds item number: the rows follow GAME 1, OPTION 2, HELP 3, EXIT 4,
// HIGHSCORE 5, so reordering rows swaps items between their numbers.
const ItemGetters ITEM_GETTERS[] = {
    {&MainMenuDefinition::getItem1x, &MainMenuDefinition::getItem1y, &MainMenuDefinition::getItem1Img,
     &MainMenuDefinition::getItem1ImgOver, &MainMenuDefinition::getItemImg1x,
     &MainMenuDefinition::getItemImg1y},
    {&MainMenuDefinition::getItem2x, &MainMenuDefinition::getItem2y, &MainMenuDefinition::getItem2Img,
     &MainMenuDefinition::getItem2ImgOver, &MainMenuDefinition::getItemImg2x,
     &MainMenuDefinition::getItemImg2y},
    {&MainMenuDefinition::getItem3x, &MainMenuDefinition::getItem3y, &MainMenuDefinition::getItem3Img,
     &MainMenuDefinition::getItem3ImgOver, &MainMenuDefinition::getItemImg3x,
     &MainMenuDefinition::getItemImg3y},
    {&MainMenuDefinition::getItem4x, &MainMenuDefinition::getItem4y, &MainMenuDefinition::getItem4Img,
     &MainMenuDefinition::getItem4ImgOver, &MainMenuDefinition::getItemImg4x,
     &MainMenuDefinition::getItemImg4y},
    {&MainMenuDefinition::getItem5x, &MainMenuDefinition::getItem5y, &MainMenuDefinition::getItem5Img,
     &MainMenuDefinition::getItem5ImgOver, &MainMenuDefinition::getItemImg5x,
     &MainMenuDefinition::getItemImg5y},
};

// Items are drawn in this order, so the exit item lies over the high-score item where they meet.
const int DRAW_ORDER[] = {MainMenu::GAME_ITEM, MainMenu::OPTION_ITEM, MainMenu::HELP_ITEM,
                          MainMenu::HIGHSCORE_ITEM, MainMenu::EXIT_ITEM};

// Window size over design size; a design size that is not positive scales every item to nothing.
double scale(int window, int design)
{
    // A window of 1024 over a design width of 800 gives 1.28.
    return design > 0 ? static_cast<double>(window) / design : 0.0;
}

// Truncation towards zero that stays defined for values a broken layout can produce.
int truncated(double value)
{
    // NaN gives 0 and values past either int limit are pinned to it, since casting an out-of-range
    // double to int is undefined.
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (std::isnan(value)) {
        return 0;
    }
    return value <= low    ? std::numeric_limits<int>::min()
           : value >= high ? std::numeric_limits<int>::max()
                           : static_cast<int>(value);
}

// Texture row 0 goes to the top edge; with the menu's y-down projection pictures appear upright.
void quad(int left, int top, int right, int bottom)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(left, top);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(left, bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(right, bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(right, top);
    glEnd();
}

} // namespace

// configReader is declared before menuDefinition, so it is already constructed when used here;
// swapping the two members would break that.
MainMenu::MainMenu() : menuDefinition(configReader.ReadMainMenuDefinition())
{
    checkDefinition();
}

MainMenu::MainMenu(const MainMenuDefinition& definition) : menuDefinition(definition)
{
    checkDefinition();
}

// Only warns: scale() then returns 0, so every item collapses to zero width and height, while the
// background still fills the window.
void MainMenu::checkDefinition() const
{
    const int x = menuDefinition.getDefinitionResX();
    const int y = menuDefinition.getDefinitionResY();
    if (x <= 0 || y <= 0) {
        std::printf("data/config/mainmenu.ini: design resolution %dx%d is not positive, no item is shown\n",
                    x, y);
    }
}

void MainMenu::setResolution(int w, int h)
{
    resX = w;
    resY = h;
}

MainMenu::Item MainMenu::item(int number) const
{
    // number must be 1 to 5; any other value reads outside the table.
    const ItemGetters& get = ITEM_GETTERS[number - 1];
    const MainMenuDefinition& d = menuDefinition;
    return {(d.*get.x)(), (d.*get.y)(), (d.*get.img)(), (d.*get.imgOver)(), (d.*get.imgW)(), (d.*get.imgH)()};
}

MainMenu::Rect MainMenu::itemRect(double itemX, double itemY, int imgW, int imgH) const
{
    const double sx = scale(resX, menuDefinition.getDefinitionResX());
    const double sy = scale(resY, menuDefinition.getDefinitionResY());
    // Integer division before conversion: a 1025-wide window centres at 512. Example: resX 1024,
    // design 800, imgW 200, itemX 1.0 gives halfWidth 128, so left 384 and right 640; itemX scales
    // the width rather than placing the item.
    const double centre = resX / 2;
    const double halfWidth = sx * imgW / 2.0 * itemX;
    // itemY is a share of window height: resY 768, itemY 0.25 gives top 192; imgH 100 with sy 1.28
    // gives bottom 320.
    const double top = resY * itemY;
    return {centre - halfWidth, centre + halfWidth, top, top + imgH * sy};
}

bool MainMenu::isOver(int number, int x, int y) const
{
    const Item it = item(number);
    const Rect r = itemRect(it.x, it.y, it.imgW, it.imgH);
    // Strict comparisons on the unrounded rectangle: a point on an edge counts as outside, though
    // the drawn quad is truncated.
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

GLuint MainMenu::texture(const std::string& name) const
{
    // Without a game the name is 0, binding GL's default texture.
    return gameClass != nullptr ? gameClass->getTextureHolder()->getTextureIDByString(name) : 0;
}

void MainMenu::initGL()
{
    glViewport(0, 0, resX, resY);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrtho with zero width or height is a GL error, so the projection then stays identity. The
    // top and bottom arguments put y = 0 at the window's top, matching mouse coordinates.
    if (resX > 0 && resY > 0) {
        glOrtho(0, resX, resY, 0, 0, 100);
    }
    glMatrixMode(GL_MODELVIEW);
    // A game frame leaves its camera, its light, culling, blending and perhaps wire frame behind; the
    // menu's flat pictures need none of them.
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor3f(1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_ALPHA_TEST);
    // Texels with alpha 0 are discarded, so transparent parts of item pictures leave the
    // background showing.
    glAlphaFunc(GL_GREATER, 0.0f);
}

void MainMenu::drawBack(GLuint texture, int x1, int y1, int x2, int y2)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    quad(x1, y1, x2, y2);
}

void MainMenu::drawElement(GLuint texture, double itemX, double itemY, int imgW, int imgH)
{
    const Rect r = itemRect(itemX, itemY, imgW, imgH);
    glBindTexture(GL_TEXTURE_2D, texture);
    quad(truncated(r.left), truncated(r.top), truncated(r.right), truncated(r.bottom));
}

void MainMenu::draw()
{
    initGL();
    drawBack(texture(menuDefinition.getBackImg()), 0, 0, resX, resY);
    for (const int number : DRAW_ORDER) {
        const Item it = item(number);
        // The hover value equals the item number, so 0 shows every item with its normal picture.
        drawElement(texture(hoverElement == number ? it.imgOver : it.img), it.x, it.y, it.imgW, it.imgH);
    }
    glutSwapBuffers();
}

void MainMenu::freeImages()
{
    if (gameClass == nullptr) {
        return;
    }
    TextureHolder* textures = gameClass->getTextureHolder();
    textures->freeTextureByString(menuDefinition.getBackImg());
    // Numbers 1 to 5 cover all five items; the hover pictures stay cached.
    for (int number = GAME_ITEM; number <= HIGHSCORE_ITEM; ++number) {
        textures->freeTextureByString(item(number).img);
    }
}
