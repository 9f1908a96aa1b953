/*
 * Starts the game from the main menu's start item and checks what the switch into game mode sets
 * up: the mode, GL initialisation, the first level, the camera, lighting and the viewport. Each
 * test builds a game from every shipped file, loads the shipped levels, and wires a menu and the
 * GLUT event handler to it at the configured 1024 x 768. Clicks, key presses, reshapes and idle
 * calls go through the event handler, as GLUT would deliver them. Resizes in either mode are
 * checked against both the game's size and where the menu places its items.
 */
#include "game/GameClass.h"
#include "game/GlutEvents.h"
#include "game/menu/MainMenu.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/freeglut.h>

#include <array>
#include <memory>

namespace {

// The shipped game and menu with the shipped levels; the start item lies at (512, 278) of the
// configured 1024 x 768 window.
class MenuStartGlTest : public gltest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        game = std::make_unique<GameClass>();
        menu = std::make_unique<MainMenu>();
        menu->setGameClass(game.get());
        // The levels are imported after the menu is linked to the game and before any click, so
        // that starting finds a level to enter.
        game->importLevels("data/level/");
        events = std::make_unique<GlutEvents>(*game, *menu);
        events->setWindowSize(Res(1024, 768));
        menu->setResolution(1024, 768);
    }

    void TearDown() override
    {
        // Entering the game turns lighting on and reshapes change the viewport; both are reset for
        // the next test.
        glDisable(GL_LIGHTING);
        glViewport(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        GlTest::TearDown();
    }

    // The start item of a window w pixels wide, the layout scaled from 1024 x 768.
    void clickStart(int w = 1024, int h = 768)
    {
        // Standard output is captured during the click so that a test can look for the
        // initialisation message.
        testing::internal::CaptureStdout();
        // The start item's spot is scaled to the window: for 800 x 450 it is (512 * 800 / 1024,
        // 278 * 450 / 768) = (400, 162) in integer arithmetic.
        events->mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 512 * w / 1024, 278 * h / 768);
        console = testing::internal::GetCapturedStdout();
    }

    static std::array<GLint, 4> viewport()
    {
        std::array<GLint, 4> values{};
        glGetIntegerv(GL_VIEWPORT, values.data());
        return values;
    }

    // The scratch folder copies everything, levels included, and is built before the game.
    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::Everything};
    std::unique_ptr<GameClass> game;
    std::unique_ptr<MainMenu> menu;
    std::unique_ptr<GlutEvents> events;
    std::string console;
};

TEST_F(MenuStartGlTest, StartItemEntersTheGameWithItsCameraAtTheWindowsSize)
{
    clickStart();
    EXPECT_EQ(events->getMode(), GlutEvents::GAME_MODE);
    EXPECT_NE(console.find("InitGL"), std::string::npos) << console;
    EXPECT_NE(game->getCurrentLevel(), nullptr);
    EXPECT_FLOAT_EQ(game->getAngleX(), -45.0f);
    EXPECT_FLOAT_EQ(game->getCamDistance(), 70.0f);
    EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
    // The viewport matches the window size given to the event handler, not anything from the
    // configuration.
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 1024, 768})) << "the size the window opened with";
}

TEST_F(MenuStartGlTest, ResizesInTheMenuAndInTheGameReachBothAndTheMenuItemsFollow)
{
    // Reshaping in menu mode moves the start item, so the click must land where the 800 x 450
    // layout puts it.
    events->reshape(800, 450);
    clickStart(800, 450);
    ASSERT_EQ(events->getMode(), GlutEvents::GAME_MODE) << "the start item where the resized menu shows it";
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 800, 450}))
        << "the window's size, not the configured one";
    EXPECT_EQ(game->getWidth(), 800);
    EXPECT_EQ(game->getHeight(), 450);

    // A reshape while in game mode reaches both the viewport and the game's size.
    events->reshape(640, 600);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 640, 600}));
    EXPECT_EQ(game->getWidth(), 640);
    EXPECT_EQ(game->getHeight(), 600);
    // Escape is pressed and released to leave the game; the mode is checked only after the
    // release.
    events->keyboard(GlutEvents::ESCAPE_KEY);
    events->keyboardUp(GlutEvents::ESCAPE_KEY);
    ASSERT_EQ(events->getMode(), GlutEvents::MENU_MODE);
    // Back in the menu, the start item lies at (320, 217), scaled to the 640 x 600 the game was
    // last given, and no longer at (400, 162) from 800 x 450.
    EXPECT_TRUE(menu->isGame(512 * 640 / 1024, 278 * 600 / 768)) << "the menu took the size the game got";
    EXPECT_FALSE(menu->isGame(512 * 800 / 1024, 278 * 450 / 768));
}

TEST_F(MenuStartGlTest, SecondStartBeginsWithAFreshFrameClock)
{
    clickStart();
    // The first idle call after a start only sets the frame clock and asks for no redraw; the
    // next, 0.1 later, asks for one.
    EXPECT_EQ(events->idle(100.0), GlutEvents::Action::None);
    EXPECT_EQ(events->idle(100.1), GlutEvents::Action::Redisplay);
    events->keyboard(GlutEvents::ESCAPE_KEY);
    events->keyboardUp(GlutEvents::ESCAPE_KEY);
    ASSERT_EQ(events->getMode(), GlutEvents::MENU_MODE);

    clickStart();
    ASSERT_EQ(events->getMode(), GlutEvents::GAME_MODE);
    // The time spent in the menu between the two starts must not count as a frame, so the first
    // idle after the second start again asks for nothing.
    EXPECT_EQ(events->idle(500.0), GlutEvents::Action::None) << "the menu time is not a frame";
    EXPECT_EQ(events->idle(500.1), GlutEvents::Action::Redisplay);
    EXPECT_EQ(events->getMode(), GlutEvents::GAME_MODE) << "the first start's exit does not end the second";
}

} // namespace
