// The terrain's edges hold the tanks: player 1's tank of the shipped type, on a small level of its own
// whose ground rises from its -x edge (at the ground plane's height) to its +x edge (8.5 units above it),
// is driven from the middle against each side and into two corners, held there, and driven back. It
// stops at the edge, never leaves the terrain nor gets under its surface, and comes back; a shot fired
// over the edge flies on.
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/Projektil.h"
#include "game/players/Spieler.h"
#include "physx-klassen/PhysXAccess.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/graphics/TestImages.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr char FORWARD = 'w';
constexpr char BACKWARD = 's';
constexpr char FIRE = 'q';
// The terrain spans -HALF to HALF along x and z.
constexpr float HALF = 20.0f;
constexpr int SIDE = 40;
// How far below the surface under its middle a tank's origin may be while it rests on a slope by an
// edge of its level hull.
constexpr float BELOW_SURFACE = 0.1f;

const std::string LEVEL = "[LEVELDETAILS]\nname=edges.lvl\nfilename=edges.lvl\nx1=-20\ny1=-20\nx2=20\ny2=20\n"
                          "bgpicture=lvl1_ground.jpg\n"
                          "[SURFACE]\nheightmap=edges_height.png\n"
                          "[VEHICLE]\nname=player1\nmodel=tank1.md2\nfahrzeugtyp=kampfpanzer\n"
                          "owner=spieler1\nlife=100\npos_x=0\npos_y=0\npos_z=0\nrotation=0\nsize=1.0\n";

// A 40 x 40 height map whose grey rises column by column from 0 to 255, so heights 0 to 8.5 along x.
std::string risingMap()
{
    std::vector<testfiles::Rgb> pixels;
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            const auto grey = static_cast<unsigned char>(column * 255 / (SIDE - 1));
            pixels.push_back({grey, grey, grey});
        }
    }
    const std::vector<unsigned char> bytes = testfiles::png(SIDE, SIDE, pixels);
    return std::string(bytes.begin(), bytes.end());
}

class TerrainEdge : public gltest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        gametest::writeFile("data/level/edges.lvl", LEVEL);
        gametest::writeFile("data/textures/edges_height.png", risingMap());
        testing::internal::CaptureStdout();
        game = std::make_unique<GameClass>();
        game->setSpieler1(new Spieler(FORWARD, BACKWARD, 'a', 'd', FIRE));
        game->importTextures("data/textures/");
        game->importLevels("data/level/");
        game->importModells("data/model/");
        game->getPhysXAccess()->setFixedTimeStep(FRAME_SECONDS);
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        game.reset();
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        GlTest::TearDown();
    }

    // The level started with player 1's tank in the middle facing the heading, its terrain drawn once so
    // that the terrain has its body, and a second to settle.
    void startFacing(float heading)
    {
        testing::internal::CaptureStdout();
        const bool started = game->loadLevel("edges.lvl");
        if (started) {
            game->getCurrentLevel()->drawSurface(false, false, 1, 0, 1, true);
        }
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started);
        tank = game->getFahrzeugSpieler1();
        ASSERT_NE(tank, nullptr);
        tank->setRotY(heading);
        keys.fill(false);
        play(1.0f);
    }

    // Frames for the given seconds; every frame the tank must be on the terrain and not under its surface.
    void play(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / FRAME_SECONDS));
        for (int i = 0; i < frames; ++i) {
            game->doAction(FRAME_SECONDS, keys.data());
            const float* p = tank->getPos();
            worstOutside = std::fmax(worstOutside, std::fmax(std::fabs(p[0]), std::fabs(p[2])) - HALF);
            const float surface = game->getCurrentLevel()->surfaceHeight(p[0] + HALF, p[2] + HALF);
            worstBelow = std::fmax(worstBelow, surface - p[1]);
        }
    }

    void hold(char key, bool down) { keys[static_cast<unsigned char>(key)] = down; }

    // How far the tank is from the middle, along the ground.
    float fromMiddle() const { return std::hypot(tank->getPos()[0], tank->getPos()[2]); }

    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::Everything};
    std::unique_ptr<GameClass> game;
    Fahrzeug* tank = nullptr;
    std::array<bool, 256> keys{};
    float worstOutside = -1e9f;
    float worstBelow = -1e9f;
};

} // namespace

// At full speed the tank reaches any edge from the middle within 3.5 s; the last 1.5 s of pushing it must
// stand there. Backing off for 3 s takes it well away from the edge again.
TEST_F(TerrainEdge, TankDrivenAgainstEachEdgeStopsThereStaysOnTheSurfaceAndBacksOff)
{
    const struct {
        const char* what;
        float heading;
    } cases[] = {{"the +x side, where the edge is high", 90.0f},
                 {"the -x side, where the edge is low", 270.0f},
                 {"the +z side", 0.0f},
                 {"the -z side", 180.0f},
                 {"the high corner", 45.0f},
                 {"the low corner", 225.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startFacing(c.heading);
        worstOutside = -1e9f;
        worstBelow = -1e9f;
        hold(FORWARD, true);
        play(3.5f);
        const float atEdge = fromMiddle();
        play(1.5f);
        EXPECT_NEAR(fromMiddle(), atEdge, 0.25f) << "still moving while pushed against the edge";
        EXPECT_GT(atEdge, HALF - 4.0f) << "short of the edge";
        hold(FORWARD, false);
        hold(BACKWARD, true);
        play(3.0f);
        hold(BACKWARD, false);
        play(0.5f);
        EXPECT_LT(fromMiddle(), atEdge - 5.0f) << "did not back off the edge";
        EXPECT_LE(worstOutside, 0.0f) << "the tank's middle went past the edge";
        EXPECT_LE(worstBelow, BELOW_SURFACE) << "the tank got under the surface";
    }
}

// What stops a tank at the edge lets shots by: one fired over the high edge flies on, at its speed.
TEST_F(TerrainEdge, ShotFiredOverTheEdgeFliesOn)
{
    startFacing(90.0f);
    hold(FORWARD, true);
    play(5.0f);
    hold(FORWARD, false);
    play(0.5f);
    hold(FIRE, true);
    game->doAction(FRAME_SECONDS, keys.data());
    hold(FIRE, false);
    ASSERT_EQ(game->getProjektilvektor()->size(), 1u);
    const Projektil* shot = game->getProjektilvektor()->front();
    const float speed = shot->getSpeed();
    play(1.0f);
    ASSERT_EQ(game->getProjektilvektor()->size(), 1u) << "the shot is gone";
    EXPECT_EQ(shot->getStatus(), 1) << "the shot exploded";
    EXPECT_GT(shot->getPos()[0], HALF + 0.5f * speed) << "the shot did not get far past the edge";
    const std::array<float, 3> v = game->getPhysXAccess()->getLinearVelocity(shot->getActorName());
    EXPECT_NEAR(v[0], speed, 0.01f * speed) << "the shot was slowed";
}
