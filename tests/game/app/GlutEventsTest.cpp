#include "game/GlutEvents.h"

#include "game/GameClass.h"
#include "game/menu/MainMenu.h"
#include "tests/game/app/ShippedDataFolder.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Action = GlutEvents::Action;

// Items listed in over are placed over the point (512, 400) of a 1024 x 768 window; the others lie
// in the top strip of the window.
MainMenuDefinition layoutWithItemsOver(const std::vector<int>& over)
{
    MainMenuDefinition d;
    d.setDefinitionResX(1024);
    d.setDefinitionResY(768);
    d.setItem1x(1.0);
    d.setItem2x(1.0);
    d.setItem3x(1.0);
    d.setItem4x(1.0);
    d.setItem5x(1.0);
    d.setItemImg1x(200);
    d.setItemImg2x(200);
    d.setItemImg3x(200);
    d.setItemImg4x(200);
    d.setItemImg5x(200);
    d.setItemImg1y(100);
    d.setItemImg2y(100);
    d.setItemImg3y(100);
    d.setItemImg4y(100);
    d.setItemImg5y(100);
    void (MainMenuDefinition::*const setY[])(double) = {
        &MainMenuDefinition::setItem1y, &MainMenuDefinition::setItem2y, &MainMenuDefinition::setItem3y,
        &MainMenuDefinition::setItem4y, &MainMenuDefinition::setItem5y};
    for (int item = 1; item <= 5; ++item) {
        (d.*setY[item - 1])(0.0);
    }
    for (const int item : over) {
        (d.*setY[item - 1])(0.5);
    }
    return d;
}

const int OVER_X = 512;
const int OVER_Y = 400;

// The rules over a real game built from the shipped configuration and a menu of the test's layout.
class GlutEventsTest : public ::testing::Test {
protected:
    void useMenu(const std::vector<int>& over)
    {
        menu = std::make_unique<MainMenu>(layoutWithItemsOver(over));
        menu->setResolution(1024, 768);
        events = std::make_unique<GlutEvents>(game, *menu);
    }

    void SetUp() override { useMenu({MainMenu::GAME_ITEM}); }

    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::ConfigOnly};
    GameClass game;
    std::unique_ptr<MainMenu> menu;
    std::unique_ptr<GlutEvents> events;
};

TEST_F(GlutEventsTest, PressingASpecialKeyTogglesEveryHeldFunctionKey)
{
    events->special(GLUT_KEY_F1);
    EXPECT_TRUE(game.getDisplayHelp());
    events->special(GLUT_KEY_F2);
    EXPECT_FALSE(game.getDisplayHelp()) << "F1 still held acts again on the F2 press";
    EXPECT_FALSE(game.getDisplayFPS());

    events->specialUp(GLUT_KEY_F1);
    events->specialUp(GLUT_KEY_F2);
    events->special(GLUT_KEY_F3);
    EXPECT_FALSE(game.getDisplayHelp()) << "released keys no longer act";
    EXPECT_FALSE(game.getDisplayFPS());
    EXPECT_TRUE(game.getShowWireFrame());
}

TEST_F(GlutEventsTest, SpecialKeysHaveATableOfTheirOwn)
{
    events->keyboard('\t');
    events->special(GLUT_KEY_UP);
    EXPECT_FALSE(game.getTransparenz()) << "a held Tab is not F9";
    EXPECT_TRUE(events->isSpecialKeyDown(GLUT_KEY_UP));
    EXPECT_FALSE(events->isKeyDown(GLUT_KEY_UP)) << "the up arrow is not 'e'";
    events->specialUp(GLUT_KEY_UP);
    EXPECT_FALSE(events->isSpecialKeyDown(GLUT_KEY_UP));

    // Left, up, right and down arrow, and freeglut's codes of the Shift, Control and Alt keys.
    for (const int code : {100, 101, 102, 103, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75}) {
        events->special(code);
        EXPECT_FALSE(events->isKeyDown(code)) << "special key " << code << " shows as a character";
        events->specialUp(code);
    }

    events->keyboard(200);
    EXPECT_TRUE(events->isKeyDown(200)) << "codes above 127 have flags of their own";
    events->keyboardUp(200);
    EXPECT_FALSE(events->isKeyDown(200));
}

// A letter's press and release stand for both its cases: with Caps Lock on or Shift held the drive, turn
// and fire keys work as without, and a key let go of in the other case is let go of.
TEST_F(GlutEventsTest, LetterKeysStandForBothCases)
{
    const struct {
        unsigned char pressed;
        int pressedWith;
        unsigned char released;
        int releasedWith;
    } cases[] = {{'W', 0, 'W', 0},
                 {'W', GLUT_ACTIVE_SHIFT, 'W', GLUT_ACTIVE_SHIFT},
                 {'w', 0, 'W', GLUT_ACTIVE_SHIFT},
                 {'W', GLUT_ACTIVE_SHIFT, 'w', 0},
                 {0xe4, 0, 0xc4, GLUT_ACTIVE_SHIFT},
                 {0xd6, 0, 0xd6, 0}};
    for (const auto& c : cases) {
        events->keyboard('x');
        events->keyboard(c.pressed, c.pressedWith);
        const unsigned char small = c.pressed >= 'A' && c.pressed <= 'Z'    ? c.pressed + 32
                                    : c.pressed >= 0xc0 && c.pressed < 0xe0 ? c.pressed + 32
                                                                            : c.pressed;
        EXPECT_TRUE(events->isKeyDown(small)) << int(c.pressed) << " pressed";
        EXPECT_TRUE(events->isKeyDown(small - 32)) << int(c.pressed) << " pressed";
        events->keyboardUp(c.released, c.releasedWith);
        EXPECT_FALSE(events->isKeyDown(small)) << int(c.pressed) << " released as " << int(c.released);
        EXPECT_FALSE(events->isKeyDown(small - 32)) << int(c.pressed) << " released as " << int(c.released);
        EXPECT_TRUE(events->isKeyDown('x')) << "releasing " << int(c.released) << " let go of x";
        events->keyboardUp('x');
    }
    events->keyboard(0xdf);
    EXPECT_TRUE(events->isKeyDown(0xdf)) << "a letter without another case";
    EXPECT_FALSE(events->isKeyDown(0xff));
    events->keyboardUp(0xdf);
    EXPECT_FALSE(events->isKeyDown(0xdf));
}

// The key's release arrives as the symbol it gives with the modifiers held then, on whatever layout:
// US and German pairs alike. A held letter and a held key pressed with the modifiers of the release are
// not let go of with it.
TEST_F(GlutEventsTest, ReleaseClearsTheKeyWhicheverSymbolItArrivesAs)
{
    constexpr int SHIFT = GLUT_ACTIVE_SHIFT;
    const struct {
        const char* layout;
        unsigned char pressed;
        int pressedWith;
        unsigned char released;
        int releasedWith;
    } cases[] = {
        {"US", '+', SHIFT, '=', 0},      {"US", '=', 0, '+', SHIFT},     {"US", '1', 0, '!', SHIFT},
        {"US", '/', 0, '?', SHIFT},      {"US", '\\', 0, '|', SHIFT},    {"US", '+', SHIFT, '+', SHIFT},
        {"German", '+', 0, '*', SHIFT},  {"German", '*', SHIFT, '+', 0}, {"German", '#', 0, '\'', SHIFT},
        {"German", '\'', SHIFT, '#', 0}, {"German", '8', 0, '(', SHIFT}, {"German", '-', 0, '_', SHIFT}};
    for (const auto& c : cases) {
        const std::string what =
            std::string(c.layout) + " " + char(c.pressed) + " released as " + char(c.released);
        events->keyboard('w');
        events->keyboard(')', c.releasedWith);
        events->keyboard(c.pressed, c.pressedWith);
        events->keyboardUp(c.released, c.releasedWith);
        EXPECT_FALSE(events->isKeyDown(c.pressed)) << what;
        EXPECT_FALSE(events->isKeyDown(c.released)) << what;
        EXPECT_TRUE(events->isKeyDown('w')) << what << ": let go of w";
        EXPECT_TRUE(events->isKeyDown(')')) << what << ": let go of )";
        events->keyboardUp('w');
        events->keyboardUp(')', c.releasedWith);
    }
}

// Both players hold their drive, turn and fire keys; one of them lets go of a key with Control, Alt or
// Shift held at the press or the release. The release arrives as the character X makes of the key under
// the modifiers held then: Control makes control characters of letters and of a few signs and digits.
// Only that key is let go of.
TEST_F(GlutEventsTest, ReleaseUnderAModifierLetsGoOfItsOwnKeyOnly)
{
    constexpr int SHIFT = GLUT_ACTIVE_SHIFT;
    constexpr int CTRL = GLUT_ACTIVE_CTRL;
    constexpr int ALT = GLUT_ACTIVE_ALT;
    const unsigned char bothPlayers[] = {'w', 'd', 'q', 'i', 'l', 'o'};
    // The key each case lets go of, as the players hold it: a letter or sign, or its control character
    // when it was pressed under Control.
    const struct {
        const char* what;
        unsigned char key;
        unsigned char pressed;
        int pressedWith;
        unsigned char released;
        int releasedWith;
    } cases[] = {
        {"i under Control", 'i', 'i', 0, 0x09, CTRL},
        {"w under Control", 'w', 'w', 0, 0x17, CTRL},
        {"o under Control and Shift", 'o', 'o', 0, 0x0f, CTRL | SHIFT},
        {"l under Control and Alt", 'l', 'l', 0, 0x0c, CTRL | ALT},
        {"i under Alt", 'i', 'i', 0, 'i', ALT},
        {"i under Shift", 'i', 'i', 0, 'I', SHIFT},
        {"i pressed under Control", 'i', 0x09, CTRL, 'i', 0},
        {"q pressed under Control, let go of under Shift", 'q', 0x11, CTRL, 'Q', SHIFT},
        {"[ under Control", '[', '[', 0, 0x1b, CTRL},
        {"2 under Control", '2', '2', 0, 0x00, CTRL},
        {"8 under Control", '8', '8', 0, 0x7f, CTRL},
        {"/ under Control", '/', '/', 0, 0x1f, CTRL},
    };
    for (const auto& c : cases) {
        for (const unsigned char key : bothPlayers) {
            if (key != c.key) {
                events->keyboard(key);
            }
        }
        events->keyboard(c.pressed, c.pressedWith);
        ASSERT_TRUE(events->isKeyDown(c.pressed)) << c.what;
        events->keyboardUp(c.released, c.releasedWith);
        EXPECT_FALSE(events->isKeyDown(c.pressed)) << c.what << ": still held";
        for (const unsigned char key : bothPlayers) {
            if (key != c.key) {
                EXPECT_TRUE(events->isKeyDown(key)) << c.what << ": let go of " << key;
            }
        }
        events->clearKeys();
    }
}

// Tab, Enter and Backspace are the codes Control makes of i, m and h. A release of one of them under
// Control lets go of that key where it is held, pressed with Control or without, and leaves the letter
// held; only where that key is not held does it let go of the letter.
TEST_F(GlutEventsTest, ReleaseUnderControlLetsGoOfAHeldKeyOfItsOwnCodeBeforeTheLetter)
{
    const struct {
        unsigned char code;
        unsigned char letter;
    } pairs[] = {{0x09, 'i'}, {0x0d, 'm'}, {0x08, 'h'}};
    for (const auto& p : pairs) {
        for (const int codePressedWith : {0, GLUT_ACTIVE_CTRL}) {
            SCOPED_TRACE(testing::Message()
                         << "code " << int(p.code) << ", pressed under " << codePressedWith);
            events->keyboard(p.letter);
            events->keyboard(p.code, codePressedWith);
            events->keyboardUp(p.code, GLUT_ACTIVE_CTRL);
            EXPECT_FALSE(events->isKeyDown(p.code)) << "the key of that code is let go of";
            EXPECT_TRUE(events->isKeyDown(p.letter)) << "the letter stays held";
            events->keyboardUp(p.code, GLUT_ACTIVE_CTRL);
            EXPECT_FALSE(events->isKeyDown(p.letter))
                << "with the code's key up, the release stands for the letter";
            events->clearKeys();
        }
    }
}

// A release that no held press can have given, such as that of a key pressed before the window had the
// keyboard, lets go of nothing, whatever the modifiers: a control character's under Control, a letter's
// under Alt, an 'i' while only Tab, its control character, is held.
TEST_F(GlutEventsTest, ReleaseThatNoHeldPressCanHaveGivenLetsGoOfNothing)
{
    const struct {
        unsigned char released;
        int releasedWith;
    } cases[] = {{'a', 0}, {'*', 0}, {0x01, GLUT_ACTIVE_CTRL}, {'a', GLUT_ACTIVE_ALT}, {'@', GLUT_ACTIVE_ALT},
                 {'i', 0}};
    for (const auto& c : cases) {
        events->keyboard('w');
        events->keyboard('+');
        events->keyboard(0x09);
        events->keyboardUp(c.released, c.releasedWith);
        EXPECT_TRUE(events->isKeyDown('w')) << int(c.released) << " under " << c.releasedWith;
        EXPECT_TRUE(events->isKeyDown('+')) << int(c.released) << " under " << c.releasedWith;
        EXPECT_TRUE(events->isKeyDown(0x09)) << int(c.released) << " under " << c.releasedWith;
        events->clearKeys();
    }
}

TEST_F(GlutEventsTest, ReleaseLetsGoOfNothingButTheKeysOwnSymbols)
{
    events->keyboard('w');
    events->keyboard('i');
    events->keyboard('q');
    events->keyboardUp('I', GLUT_ACTIVE_SHIFT);
    EXPECT_TRUE(events->isKeyDown('w'));
    EXPECT_FALSE(events->isKeyDown('i'));
    EXPECT_TRUE(events->isKeyDown('q'));
    events->keyboardUp('q');
    EXPECT_TRUE(events->isKeyDown('w'));
}

TEST_F(GlutEventsTest, SpecialCodesOutsideTheTableSetNoFlag)
{
    events->special(300);
    events->special(-1);
    EXPECT_FALSE(events->isKeyDown(300));
    EXPECT_FALSE(game.getDisplayHelp());
    EXPECT_TRUE(game.getDisplayFPS());
    events->specialUp(300);
}

TEST_F(GlutEventsTest, MiniMapShowsWhileMIsHeldAndHidesOnReleaseInTheGameOnly)
{
    events->keyboard('m');
    EXPECT_TRUE(game.getDrawMiniMap()) << "'m' shows the mini-map in the menu too";
    events->keyboardUp('m');
    EXPECT_TRUE(game.getDrawMiniMap()) << "releasing 'm' in the menu keeps it";

    events->setMode(GlutEvents::GAME_MODE);
    events->keyboard('m');
    game.setDrawMiniMap(false);
    events->keyboard('x');
    EXPECT_TRUE(game.getDrawMiniMap()) << "any key pressed while 'm' is held shows it again";
    events->keyboardUp('m');
    EXPECT_FALSE(game.getDrawMiniMap());

    events->keyboard('m');
    events->keyboardUp('M', GLUT_ACTIVE_SHIFT);
    EXPECT_FALSE(game.getDrawMiniMap()) << "'m' let go with Shift held";

    events->keyboard('M', GLUT_ACTIVE_SHIFT);
    EXPECT_TRUE(game.getDrawMiniMap()) << "'M' is the mini-map key too";
    events->keyboardUp('M', GLUT_ACTIVE_SHIFT);
    EXPECT_FALSE(game.getDrawMiniMap());
}

TEST_F(GlutEventsTest, EscapeReleaseInTheMenuQuits)
{
    events->keyboard('a');
    EXPECT_EQ(events->keyboardUp('a'), Action::None);
    events->keyboard(GlutEvents::ESCAPE_KEY);
    EXPECT_EQ(events->keyboardUp(GlutEvents::ESCAPE_KEY), Action::Quit);
}

TEST_F(GlutEventsTest, AnyKeyReleasedWhileEscapeIsHeldInTheMenuQuits)
{
    events->keyboard(GlutEvents::ESCAPE_KEY);
    events->keyboard('a');
    EXPECT_EQ(events->keyboardUp('a'), Action::Quit);
}

TEST_F(GlutEventsTest, EscapeReleaseInTheGameReturnsToTheMenuAtOnce)
{
    events->setMode(GlutEvents::GAME_MODE);
    events->keyboard(GlutEvents::ESCAPE_KEY);
    EXPECT_EQ(events->keyboardUp(GlutEvents::ESCAPE_KEY), Action::None) << "leaving the game never quits";
    EXPECT_EQ(events->getMode(), GlutEvents::MENU_MODE);
    EXPECT_FALSE(events->isKeyDown(GlutEvents::ESCAPE_KEY));
    EXPECT_EQ(events->idle(5.0), Action::None) << "no update once back in the menu";

    events->keyboard(GlutEvents::ESCAPE_KEY);
    EXPECT_EQ(events->keyboardUp(GlutEvents::ESCAPE_KEY), Action::Quit)
        << "the next release ends the program";
}

struct HoverCase {
    std::vector<int> itemsOver;
    int hovered;
};

class GlutEventsHover : public GlutEventsTest, public ::testing::WithParamInterface<HoverCase> {};

// Where items overlap, the first in the order game, option, help, exit, high score is hovered.
TEST_P(GlutEventsHover, FirstHitInHoverOrderIsHighlighted)
{
    useMenu(GetParam().itemsOver);
    EXPECT_EQ(events->passiveMotion(OVER_X, OVER_Y), Action::RedrawMenu);
    EXPECT_EQ(menu->getHoverElement(), GetParam().hovered);
}

INSTANTIATE_TEST_SUITE_P(OverlappingItems, GlutEventsHover,
                         ::testing::Values(HoverCase{{1, 2, 3, 4, 5}, 1}, HoverCase{{2, 3, 4, 5}, 2},
                                           HoverCase{{3, 4, 5}, 3}, HoverCase{{4, 5}, 4}, HoverCase{{5}, 5},
                                           HoverCase{{5, 3}, 3}, HoverCase{{}, 0}));

TEST_F(GlutEventsTest, HoverIsKeptWhileTheGameRuns)
{
    events->passiveMotion(OVER_X, OVER_Y);
    events->setMode(GlutEvents::GAME_MODE);
    EXPECT_EQ(events->passiveMotion(0, 0), Action::None);
    EXPECT_EQ(menu->getHoverElement(), MainMenu::GAME_ITEM);
}

TEST_F(GlutEventsTest, ExitItemQuitsAndTheOtherItemsDoNothing)
{
    useMenu({MainMenu::EXIT_ITEM});
    EXPECT_EQ(events->mouse(GLUT_LEFT_BUTTON, GLUT_UP, OVER_X, OVER_Y), Action::Quit);
    for (const int item : {MainMenu::OPTION_ITEM, MainMenu::HELP_ITEM, MainMenu::HIGHSCORE_ITEM}) {
        useMenu({item});
        EXPECT_EQ(events->mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, OVER_X, OVER_Y), Action::None)
            << "item " << item;
        EXPECT_EQ(events->getMode(), GlutEvents::MENU_MODE) << "item " << item;
    }
}

TEST_F(GlutEventsTest, GameItemWithoutTheStartLevelStaysInTheMenuAndSaysSo)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(events->mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, OVER_X, OVER_Y), Action::None);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No level named \"lvl1.lvl\": staying in the menu\n");
    EXPECT_EQ(events->getMode(), GlutEvents::MENU_MODE);
}

TEST_F(GlutEventsTest, RightDragTurnsTheCameraAndThePitchStopsInsideItsRange)
{
    game.setAngleX(-45.0f);
    events->mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 100, 100);
    events->motion(110, 130);
    EXPECT_FLOAT_EQ(game.getAngleX(), -75.0f) << "moving down lowers the pitch";
    EXPECT_FLOAT_EQ(game.getAngleY(), 10.0f) << "moving right adds to the heading";
    events->motion(110, 140);
    EXPECT_FLOAT_EQ(game.getAngleX(), -75.0f) << "-85 is refused: the pitch stays at the last one taken";
    events->motion(110, 135);
    EXPECT_FLOAT_EQ(game.getAngleX(), -70.0f) << "the drag goes on from the last position";
    events->motion(110, 75);
    EXPECT_FLOAT_EQ(game.getAngleX(), -10.0f);
    events->motion(110, 74);
    EXPECT_FLOAT_EQ(game.getAngleX(), -10.0f) << "-9 is refused";
}

TEST_F(GlutEventsTest, AnyOtherMouseEventEndsTheDrag)
{
    events->mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    events->mouse(GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0);
    events->motion(50, 0);
    EXPECT_FLOAT_EQ(game.getAngleY(), 0.0f) << "the release disarms";

    events->mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    events->mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    events->motion(50, 0);
    EXPECT_FLOAT_EQ(game.getAngleY(), 0.0f) << "another button disarms";
}

TEST_F(GlutEventsTest, RightPressOverTheGameItemArmsTheDragToo)
{
    testing::internal::CaptureStdout();
    events->mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, OVER_X, OVER_Y);
    testing::internal::GetCapturedStdout();
    events->motion(OVER_X + 20, OVER_Y);
    EXPECT_FLOAT_EQ(game.getAngleY(), 20.0f);
}

TEST_F(GlutEventsTest, IdleWorksOnlyInTheGameAndItsFirstCallOnlyStartsTheClock)
{
    EXPECT_EQ(events->idle(10.0), Action::None) << "the menu has no idle work";
    events->setMode(GlutEvents::GAME_MODE);
    EXPECT_EQ(events->idle(11.0), Action::None) << "first game call: no update, no redisplay";
    EXPECT_EQ(events->idle(11.5), Action::Redisplay);
    EXPECT_EQ(events->getMode(), GlutEvents::GAME_MODE);
}

TEST_F(GlutEventsTest, IdleAdvancesTheGameByTheFrameTimeAndAnUpdateOfThreeReturnsToTheMenu)
{
    events->setMode(GlutEvents::GAME_MODE);
    events->idle(20.0);
    game.setDisplayFPS(!game.getDisplayFPS());
    EXPECT_EQ(events->idle(20.5), Action::Redisplay);
    EXPECT_FLOAT_EQ(game.getMessageTime(), GameClass::MESSAGE_SECONDS - 0.5f) << "the update ran with dt 0.5";
    ASSERT_EQ(events->getMode(), GlutEvents::GAME_MODE);
    game.setExitVar(true);
    EXPECT_EQ(events->idle(20.6), Action::Redisplay) << "the menu is drawn next";
    EXPECT_EQ(events->getMode(), GlutEvents::MENU_MODE);
}

TEST_F(GlutEventsTest, MenuReshapeResizesTheMenuOnly)
{
    events->reshape(512, 384);
    EXPECT_TRUE(menu->isGame(256, 200)) << "the item scaled to the new window";
    EXPECT_FALSE(menu->isGame(OVER_X, OVER_Y));
}

} // namespace
