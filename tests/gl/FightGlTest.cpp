// A whole fight through the per-frame update: a small level of its own with player 1 facing one computer
// tank of little life; player 1 holds the fire key, real physics contacts destroy the computer tank, it
// is removed after its explosion, the last-man-standing mission completes and Escape leaves.
#include "game/objects/Fahrzeug.h"
#include "game/players/Spieler.h"
#include "tests/game/GameTestSupport.h"
#include "tests/gl/GlTestSupport.h"

#include <array>
#include <string>

namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr char FIRE = ' ';
constexpr unsigned char ESCAPE = 27;

// Player 1 at z = -12.5 facing +z, the computer tank 25 units ahead, beyond its action radius of 20, so
// it never shoots back. No objectives are listed, so the level's one objective is last man standing.
// The 30 x 30 ground is flat.
const char* const LEVEL = "[LEVELDETAILS]\nname=duel.lvl\nfilename=duel.lvl\nx1=-15\ny1=-15\nx2=15\ny2=15\n"
                          "bgpicture=ground.png\n"
                          "[SURFACE]\nheightmap=flat.png\n"
                          "[VEHICLE]\nname=player1\nmodel=tank1.md2\nfahrzeugtyp=tank\nowner=spieler1\n"
                          "life=100\npos_x=0\npos_y=0.5\npos_z=-12.5\nrotation=0\nsize=1.0\n"
                          "[VEHICLE]\nname=cpu1\nmodel=tank1.md2\nfahrzeugtyp=tank\nowner=cpu\n"
                          "life=10\npos_x=0\npos_y=0.5\npos_z=12.5\nrotation=180\nsize=1.0\n";

// A 30 x 30 PNG picture of one grey.
std::string flatMap(unsigned char grey)
{
    const std::vector<unsigned char> bytes = testfiles::png(30, 30, testfiles::Rgb{grey, grey, grey});
    return std::string(bytes.begin(), bytes.end());
}

class Fight : public gametest::ScratchGameTest {
protected:
    // The cube's hull is 0.96 units high, so the turret sits low enough for the shots to meet it.
    Fight() { turretUp = 0.4f; }

    void SetUp() override
    {
        gltest::resetGlState();
        gametest::writeFile(root / "data/level/duel.lvl", LEVEL);
        gametest::writeFile(root / "data/textures/flat.png", flatMap(0));
        gametest::writeFile(root / "data/textures/ground.png", flatMap(128));
        ScratchGameTest::SetUp();
        game->setSpieler1(new Spieler('w', 's', 'a', 'd', FIRE));
        game->importTextures("data/textures/");
        game->importLevels("data/level/");
        game->initGL();
        // The physics steps by the game's frame time, not by the time the test takes.
        game->getPhysXAccess()->setFixedTimeStep(FRAME_SECONDS);
    }

    void TearDown() override
    {
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        ScratchGameTest::TearDown();
        EXPECT_EQ(gltest::takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending";
    }

    int frame() { return game->doAction(FRAME_SECONDS, keys.data()); }

    // Frames until done() holds, for at most the given number of frames.
    template <typename Done> int framesUntil(int limit, Done done)
    {
        int frames = 0;
        while (!done() && frames < limit) {
            frame();
            ++frames;
        }
        return frames;
    }

    std::array<bool, 256> keys{};
};

} // namespace

TEST_F(Fight, HeldFireDestroysTheComputerTankCompletesTheMissionAndEscapeLeaves)
{
    ASSERT_TRUE(game->loadLevel("duel.lvl"));
    ASSERT_EQ(game->getFahrzeugvektor()->size(), 2u);
    Fahrzeug* player1 = game->getFahrzeugSpieler1();
    ASSERT_NE(player1, nullptr);
    const Fahrzeug* computer = game->getFahrzeugvektor()->back();
    keys[static_cast<unsigned char>(FIRE)] = true;

    // The weapon's first reload takes 1 s; a shot then needs about 1 s for the 23 units between muzzle
    // and target.
    framesUntil(600, [&] { return computer->getStatus() == Fahrzeug::STATUS_EXPLODING; });
    ASSERT_EQ(computer->getStatus(), Fahrzeug::STATUS_EXPLODING) << "player 1's shots never killed it";
    EXPECT_FALSE(game->getMissionComplete()) << "the wreck is still in the game";

    // 3 s of explosion, then removal, and with it the mission is complete.
    framesUntil(400, [&] { return game->getFahrzeugvektor()->size() == 1; });
    ASSERT_EQ(*game->getFahrzeugvektor(), (std::vector<Fahrzeug*>{player1}));
    EXPECT_TRUE(game->getMissionComplete());
    EXPECT_EQ(frame(), GameClass::UPDATE_GO_ON);

    keys[ESCAPE] = true;
    EXPECT_EQ(frame(), GameClass::UPDATE_LEAVE);
}
