// The camera follows player 1's tank from behind: a shot it fires flies up the picture, away from the
// viewer, whichever way the tank faces.
#include "game/objects/Fahrzeug.h"
#include "game/players/Spieler.h"
#include "graphics/models/MultiTexWrapper.h"
#include "tests/game/GameTestSupport.h"
#include "tests/gl/GlTestSupport.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr char FIRE = ' ';

// A 60 x 60 flat ground with player 1 alone on it, 25 units from the middle, facing it.
std::string levelText(float x, float z, float rotation)
{
    return "[LEVELDETAILS]\nname=range.lvl\nfilename=range.lvl\nx1=-30\ny1=-30\nx2=30\ny2=30\n"
           "bgpicture=ground.png\n[SURFACE]\nheightmap=flat.png\n"
           "[VEHICLE]\nname=player1\nmodel=tank1.md2\nfahrzeugtyp=tank\nowner=spieler1\nlife=100\n"
           "pos_x=" +
           std::to_string(x) + "\npos_y=0.5\npos_z=" + std::to_string(z) +
           "\nrotation=" + std::to_string(rotation) + "\nsize=1.0\n";
}

std::string picture(int size, testfiles::Rgb colour)
{
    const std::vector<unsigned char> bytes = testfiles::png(size, size, colour);
    return std::string(bytes.begin(), bytes.end());
}

// Where the pure blue shot shows in a frame: the middle of its pixels, in window pixels from the
// bottom left; found is false when no pixel is blue.
struct Sighting {
    bool found = false;
    float x = 0.0f;
    float y = 0.0f;
};

Sighting findShot()
{
    const std::vector<gltest::Rgba> pixels =
        gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
    for (int i = 0; i < static_cast<int>(pixels.size()); ++i) {
        const gltest::Rgba& c = pixels[static_cast<std::size_t>(i)];
        if (c.b > c.r + 40 && c.b > c.g + 40) {
            sumX += i % gltest::WINDOW_WIDTH;
            sumY += i / gltest::WINDOW_WIDTH;
            ++count;
        }
    }
    Sighting sighting;
    if (count > 0) {
        sighting = {true, static_cast<float>(sumX / count), static_cast<float>(sumY / count)};
    }
    return sighting;
}

class ChaseCamera : public gametest::ScratchGameTest {
protected:
    // A blue shot a unit wide: drawn at a hundredth of its model's size.
    ChaseCamera()
    {
        bullet.skin = "models/shot.png";
        bullet.scale = 5.0f;
    }

    void SetUp() override
    {
        gltest::resetGlState();
        ScratchGameTest::SetUp();
        gametest::writeFile(root / "data/textures/flat.png", picture(30, testfiles::Rgb{0, 0, 0}));
        gametest::writeFile(root / "data/textures/ground.png", picture(2, testfiles::Rgb{120, 120, 110}));
        gametest::writeFile(root / "data/textures/skin.png", picture(2, testfiles::Rgb{200, 60, 40}));
        gametest::writeFile(root / "data/textures/shot.png", picture(2, testfiles::Rgb{0, 0, 255}));
        game->setSpieler1(new Spieler('w', 's', 'a', 'd', FIRE));
        game->importTextures("data/textures/");
        game->getPhysXAccess()->setFixedTimeStep(FRAME_SECONDS);
        // As the window's start-up state has it.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }

    // The shared window must not keep this game's state for the next tests.
    void TearDown() override
    {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT1);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        MultiTexWrapper::glActiveTextureARB2();
        for (const GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
            glDisable(gen);
        }
        MultiTexWrapper::glActiveTextureARB0();
        ScratchGameTest::TearDown();
        EXPECT_EQ(gltest::takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending";
    }

    // Starts the range with the tank at (x, z) facing rotation, the camera as the menu's start sets it.
    void start(float x, float z, float rotation)
    {
        gametest::writeFile(root / "data/level/range.lvl", levelText(x, z, rotation));
        testing::internal::CaptureStdout();
        game->importLevels("data/level/");
        game->initGL();
        const bool started = game->loadLevel("range.lvl");
        game->setAngleX(-45.0f);
        game->setCamDistance(40.0f);
        game->setResolution(gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started);
    }

    void update() { game->doAction(FRAME_SECONDS, keys.data()); }

    Sighting drawAndFindShot()
    {
        testing::internal::CaptureStdout();
        game->draw();
        testing::internal::GetCapturedStdout();
        return findShot();
    }

    // Fires one shot and follows it over five frames drawn 0.2 s apart.
    void expectShotFliesUp(float x, float z, float rotation)
    {
        start(x, z, rotation);
        keys[static_cast<unsigned char>(FIRE)] = true;
        // The first reload takes 1 s.
        for (int i = 0; i < 90 && game->getProjektilvektor()->empty(); ++i) {
            update();
        }
        keys[static_cast<unsigned char>(FIRE)] = false;
        ASSERT_EQ(game->getProjektilvektor()->size(), 1u) << "the tank fired once";

        std::vector<Sighting> track;
        for (int sample = 0; sample < 5; ++sample) {
            for (int i = 0; i < 12; ++i) {
                update();
            }
            track.push_back(drawAndFindShot());
            ASSERT_TRUE(track.back().found) << "shot out of the picture at sample " << sample;
        }
        // Ahead of the tank, which the camera keeps in the middle of the picture.
        EXPECT_GT(track.front().y, gltest::WINDOW_HEIGHT / 2.0f);
        for (std::size_t i = 1; i < track.size(); ++i) {
            EXPECT_GT(track[i].y, track[i - 1].y + 1.0f) << "sample " << i << " is not higher up";
            EXPECT_NEAR(track[i].x, gltest::WINDOW_WIDTH / 2.0f, 4.0f)
                << "sample " << i << " drifted sideways";
        }
    }

    std::array<bool, 256> keys{};
};

} // namespace

TEST_F(ChaseCamera, ShotOfATankFacingPlusZFliesUpThePicture)
{
    expectShotFliesUp(0.0f, -25.0f, 0.0f);
}

TEST_F(ChaseCamera, ShotOfATankFacingPlusXFliesUpThePicture)
{
    expectShotFliesUp(-25.0f, 0.0f, 90.0f);
}
