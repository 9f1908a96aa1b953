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
#include "graphics/models/MultiTexWrapper.h"
#include "platform/Memory.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/gl.h>

#include <memory>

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
        game->importTextures("data/textures/");
        game->importLevels("data/level/");
        game->importModells("data/model/");
        events = std::make_unique<GlutEvents>(*game, *menu);
    }

    // The game leaves its own GL state behind; the next test starts from the usual one.
    void TearDown() override
    {
        events.reset();
        menu.reset();
        game.reset();
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        MultiTexWrapper::glActiveTextureARB2();
        for (const GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
            glDisable(gen);
        }
        MultiTexWrapper::glActiveTextureARB0();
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
