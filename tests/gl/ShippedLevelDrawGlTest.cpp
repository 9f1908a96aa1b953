// The shipped level lvl2 started as the game starts it, its terrain and sky drawn from a camera over it.
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "game/players/Spieler.h"
#include "graphics/models/MultiTexWrapper.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxScene.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

using gltest::Rgba;

class ShippedLevelDrawGlTest : public gltest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        game = std::make_unique<GameClass>();
        game->importTextures("data/textures/");
        game->importLevels("data/level/");
        game->importModells("data/model/");
        game->setSpieler1(new Spieler('w', 's', 'a', 'd', ' '));
        game->setSpieler2(new Spieler('i', 'k', 'j', 'l', 'm'));
        testing::internal::CaptureStdout();
        started = game->loadLevel("lvl2.lvl");
        testing::internal::GetCapturedStdout();
        level = game->getCurrentLevel();
    }

    void TearDown() override
    {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glDisable(GL_LIGHTING);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GlTest::TearDown();
    }

    // From the game's camera position toward the terrain's centre, pitch degrees up (negative: down).
    void look(float pitch)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(80.0, 1.0, 1.0, 5000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const std::array<float, 3> eye = game->getCameraPos();
        const float length = std::sqrt(eye[0] * eye[0] + eye[2] * eye[2]);
        const float dx = -eye[0] / length;
        const float dz = -eye[2] / length;
        gluLookAt(eye[0], eye[1], eye[2], eye[0] + dx, eye[1] + std::tan(pitch * 0.017453292f), eye[2] + dz,
                  0.0, 1.0, 0.0);
    }

    // One frame of terrain (and sky) with lighting off, so that only textures and light maps colour it.
    std::vector<Rgba> drawFrame(bool lightmap, bool sky)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glColor3f(1.0f, 1.0f, 1.0f);
        level->drawSurface(false, lightmap, 1, 0, 1, true);
        disableUpperUnits();
        if (sky) {
            level->drawLvlHintergrund(1, 0, 1);
        }
        glDisable(GL_LIGHTING);
        return gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    }

    static void disableUpperUnits()
    {
        MultiTexWrapper::glActiveTextureARB1();
        glDisable(GL_TEXTURE_2D);
        MultiTexWrapper::glActiveTextureARB0();
        glDisable(GL_TEXTURE_2D);
    }

    static const Rgba& at(const std::vector<Rgba>& frame, int x, int y)
    {
        return frame[static_cast<std::size_t>(y) * gltest::WINDOW_WIDTH + x];
    }

    static bool drawn(const Rgba& c) { return (c.r | c.g | c.b) != 0; }

    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::Everything};
    std::unique_ptr<GameClass> game;
    bool started = false;
    Level* level = nullptr;
};

TEST_F(ShippedLevelDrawGlTest, TerrainCarriesItsTextureAndLightMapsUnderTheSky)
{
    ASSERT_TRUE(started);
    ASSERT_NE(level, nullptr);
    // 25 degrees down: the terrain fills the lower part of the picture, the horizon the upper quarter.
    look(-25.0f);
    const std::vector<Rgba> plain = drawFrame(false, false);
    const std::vector<Rgba> lit = drawFrame(true, false);
    ASSERT_EQ(game->getPhysXAccess()->getActorMap().count("heightmap"), 1u);
    NxActor* terrain = game->getPhysXAccess()->getActorMap().at("heightmap").getActor();
    NxScene* scene = game->getPhysXAccess()->getScene();
    NxActor** actors = scene->getActors();
    EXPECT_NE(std::find(actors, actors + scene->getNbActors(), terrain), actors + scene->getNbActors());

    // The terrain covers the bottom rows; its ground texture makes many colours, the light maps change them.
    int terrainPixels = 0;
    int changedByLightMaps = 0;
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < gltest::WINDOW_WIDTH; ++x) {
            const Rgba& p = at(plain, x, y);
            terrainPixels += drawn(p) ? 1 : 0;
            colours.insert({p.r, p.g, p.b});
            const Rgba& l = at(lit, x, y);
            changedByLightMaps += (p.r != l.r || p.g != l.g || p.b != l.b) ? 1 : 0;
        }
    }
    EXPECT_GT(terrainPixels, 64 * gltest::WINDOW_WIDTH * 9 / 10);
    EXPECT_GT(colours.size(), 50u) << "textured, not one flat colour";
    EXPECT_GT(changedByLightMaps, terrainPixels / 2) << "F10 off and on differ";

    // Above the horizon the sky, where nothing was drawn without it.
    const std::vector<Rgba> withSky = drawFrame(true, true);
    int skyPixels = 0;
    for (int y = 224; y < gltest::WINDOW_HEIGHT; ++y) {
        for (int x = 0; x < gltest::WINDOW_WIDTH; ++x) {
            EXPECT_FALSE(drawn(at(lit, x, y))) << "nothing but the sky lies up there";
            const Rgba& s = at(withSky, x, y);
            skyPixels += drawn(s) ? 1 : 0;
        }
    }
    EXPECT_EQ(skyPixels, 32 * gltest::WINDOW_WIDTH);
    EXPECT_EQ(at(withSky, 10, 10), at(lit, 10, 10)) << "the nearer terrain hides the sky";
}

// Seen from inside with back faces culled, as the game draws, the top face closes the cube.
TEST_F(ShippedLevelDrawGlTest, SkyCoversTheViewStraightUp)
{
    ASSERT_NE(level, nullptr);
    look(55.0f);
    const std::vector<Rgba> frame = drawFrame(true, true);
    EXPECT_TRUE(gltest::isEnabled(GL_CULL_FACE));
    EXPECT_EQ(std::count_if(frame.begin(), frame.end(), drawn), static_cast<long>(frame.size()));
}

} // namespace
