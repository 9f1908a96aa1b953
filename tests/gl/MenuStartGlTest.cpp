#include "game/GameClass.h"
#include "game/GlutEvents.h"
#include "game/menu/MainMenu.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/freeglut.h>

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
        game->importLevels("data/level/");
        events = std::make_unique<GlutEvents>(*game, *menu);
        events->setGameResolution(Res(1024, 768));
        menu->setResolution(1024, 768);
    }

    void TearDown() override
    {
        glDisable(GL_LIGHTING);
        glViewport(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        GlTest::TearDown();
    }

    void clickStart()
    {
        testing::internal::CaptureStdout();
        events->mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 512, 278);
        console = testing::internal::GetCapturedStdout();
    }

    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::Everything};
    std::unique_ptr<GameClass> game;
    std::unique_ptr<MainMenu> menu;
    std::unique_ptr<GlutEvents> events;
    std::string console;
};

TEST_F(MenuStartGlTest, StartItemEntersTheGameWithItsCameraAndTheConfiguredSize)
{
    menu->setResolution(640, 480);
    events->reshape(640, 480);
    menu->setResolution(1024, 768);
    clickStart();
    EXPECT_EQ(events->getMode(), GlutEvents::GAME_MODE);
    EXPECT_NE(console.find("InitGL"), std::string::npos) << console;
    EXPECT_NE(game->getCurrentLevel(), nullptr);
    EXPECT_FLOAT_EQ(game->getAngleX(), -45.0f);
    EXPECT_FLOAT_EQ(game->getCamDistance(), 70.0f);
    EXPECT_TRUE(gltest::isEnabled(GL_LIGHTING));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024) << "the configured width, not the window's";
    EXPECT_EQ(viewport[3], 768);
}

TEST_F(MenuStartGlTest, SecondStartBeginsWithAFreshFrameClock)
{
    clickStart();
    EXPECT_EQ(events->idle(100.0), GlutEvents::Action::None);
    EXPECT_EQ(events->idle(100.1), GlutEvents::Action::Redisplay);
    events->keyboard(GlutEvents::ESCAPE_KEY);
    events->keyboardUp(GlutEvents::ESCAPE_KEY);
    ASSERT_EQ(events->getMode(), GlutEvents::MENU_MODE);

    clickStart();
    ASSERT_EQ(events->getMode(), GlutEvents::GAME_MODE);
    EXPECT_EQ(events->idle(500.0), GlutEvents::Action::None) << "the menu time is not a frame";
    EXPECT_EQ(events->idle(500.1), GlutEvents::Action::Redisplay);
    EXPECT_EQ(events->getMode(), GlutEvents::GAME_MODE) << "the first start's exit does not end the second";
}

} // namespace
