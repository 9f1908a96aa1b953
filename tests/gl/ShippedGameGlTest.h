// The shipped game set up as the program sets it up (its allocator settings, the shipped key bindings,
// textures, levels and models, the menu and the GLUT events), in a scratch copy of the shipped data, for
// the GL tests that play it for a long time.
#pragma once

#include "foundation/config/ConfigReader.h"
#include "foundation/config/PlayerConfig.h"
#include "foundation/config/Res.h"
#include "game/GameClass.h"
#include "game/GlutEvents.h"
#include "game/menu/MainMenu.h"
#include "platform/Memory.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/gl.h>

#include <memory>

// The shipped textures, levels and models of the current folder's data/, imported as the program does.
inline void importShippedData(GameClass& game)
{
    game.importTextures("data/textures/");
    game.importLevels("data/level/");
    game.importModells("data/model/");
}

class ShippedGameGlTest : public gltest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        platform::keepLargeBlocksApart();
        game = std::make_unique<GameClass>();
        menu = std::make_unique<MainMenu>();
        menu->setGameClass(game.get());
        game->setPlayers(&bindings);
        importShippedData(*game);
        events = std::make_unique<GlutEvents>(*game, *menu);
    }

    // The game leaves its own GL state behind; the next test starts from the usual one.
    void TearDown() override
    {
        events.reset();
        menu.reset();
        game.reset();
        gltest::resetAfterGameFrames();
        glViewport(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        GlTest::TearDown();
    }

    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::Everything};
    // The shipped key bindings, read from the copy.
    PlayerConfig bindings = ConfigReader().ReadPlayerConfig();
    std::unique_ptr<GameClass> game;
    std::unique_ptr<MainMenu> menu;
    std::unique_ptr<GlutEvents> events;
};
