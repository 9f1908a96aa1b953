// The shadow map drawn again in part, where only some casters moved, against the whole pass drawn afresh:
// the shipped levels and models, their tanks and objects turned, moved, taken away and put back at
// seeded steps, in the render modes that draw models.
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "game/players/Spieler.h"
#include "graphics/lighting/ShadowMap.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/gl/ShippedGameGlTest.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// The fixed seed 46 makes every run take the same steps. between keeps the top 24 bits of each
// 32-bit draw and divides by 2^24, giving a fraction in [0, 1); an all-ones draw gives 16777215 /
// 16777216. below truncates, so below(10) yields 0 to 9.
class SeededSteps {
public:
    float between(float low, float high)
    {
        return low + (high - low) * static_cast<float>(generator() >> 8) / 16777216.0f;
    }
    int below(int count) { return static_cast<int>(between(0.0f, static_cast<float>(count))); }

private:
    std::mt19937 generator{46};
};

struct PassOptions {
    int renderMode;
    bool wire;
    bool transparency;
};
// Each level is run four times: mode 1, mode 0 with transparency, mode 2, and mode 1 as wireframe.
const PassOptions PASS_OPTIONS[] = {{1, false, false}, {0, false, true}, {2, false, false}, {1, true, false}};
// Two levels times four option sets times 24 steps gives 192 steps in all.
const int STEPS_PER_RUN = 24;

std::vector<std::uint32_t> depthTexels(const ShadowMap& map)
{
    // There is one 32-bit depth value per texel; pack alignment 1 keeps rows unpadded, and the
    // bind changes the active unit's 2D binding.
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(ShadowMap::SHADOW_MAP_WIDTH) *
                                      ShadowMap::SHADOW_MAP_HEIGHT);
    glBindTexture(GL_TEXTURE_2D, map.getDepthTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, texels.data());
    return texels;
}

// Both vectors come from depthTexels, so they have the same size.
int differingTexels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

void moveBy(SpielObject& object, float dx, float dz)
{
    const float* p = object.getPos();
    // Height is kept; only x and z shift.
    const float moved[3] = {p[0] + dx, p[1], p[2] + dz};
    object.setPos(moved);
}

class ShadowPass : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<GameClass>();
        game->setSpieler1(new Spieler('w', 's', 'a', 'd', ' '));
        // The shipped data is imported with its output captured.
        quietly([this] { importShippedData(*game); });
        gltest::resetGlState();
        glEnable(GL_DEPTH_TEST);
    }

    void TearDown() override
    {
        // The error check runs before the GL state is reset, and the game goes last.
        EXPECT_EQ(gltest::takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending";
        gltest::resetAfterGameFrames();
        game.reset();
    }

    template <typename F> static void quietly(F f)
    {
        testing::internal::CaptureStdout();
        f();
        testing::internal::GetCapturedStdout();
    }

    void start(const char* name, const PassOptions& options)
    {
        bool started = false;
        quietly([&] {
            // The loop stops as soon as the mode matches, after at most four switches.
            for (int i = 0; i < 4 && game->getRenderMode() != options.renderMode; ++i) {
                game->changeRenderMode();
            }
            game->setUseShadowmap(true);
            game->setShowWireFrame(options.wire);
            game->setTransparenz(options.transparency);
            game->setDisplayFPS(false);
            game->setDisplayHelp(false);
            game->setDrawMiniMap(false);
            // The result is carried out of the lambda because an ASSERT inside it would return
            // only from the lambda, not stop the test.
            started = game->loadLevel(name);
            game->setResolution(gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        });
        ASSERT_TRUE(started) << name;
    }

    std::vector<gltest::Rgba> frame()
    {
        quietly([this] { game->draw(); });
        // One game frame is drawn, and the whole window is read back.
        return gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    }

    // Changes some casters as play does, seeded: player 1's tank turned a little (the most common),
    // moved a little or far, other tanks and level objects moved and turned, a tank taken out of the
    // list or put back, or nothing.
    void step(SeededSteps& steps, std::vector<Fahrzeug*>& taken, float halfExtent)
    {
        std::vector<Fahrzeug*>& vehicles = *game->getFahrzeugvektor();
        std::vector<LvlObject*>& objects = *game->getLevelObjectVektor();
        Fahrzeug* tank = game->getFahrzeugSpieler1();
        // Kinds 0 to 3 turn the tank, 4 moves it a little, 5 places it anywhere, 6 moves another
        // tank, 7 an object, 8 takes a tank out or puts one back, and 9 does nothing; 7 with no
        // objects also does nothing.
        const int kind = steps.below(10);
        if (kind <= 3) {
            tank->setRotY(tank->getRotY() + steps.between(-3.0f, 3.0f));
        } else if (kind == 4) {
            moveBy(*tank, steps.between(-0.5f, 0.5f), steps.between(-0.5f, 0.5f));
            tank->setRotY(tank->getRotY() + steps.between(-1.0f, 1.0f));
        } else if (kind == 5) {
            // Anywhere over the level, and now and then beyond its edges.
            const float reach = halfExtent * 1.3f;
            const float place[3] = {steps.between(-reach, reach), steps.between(0.0f, 6.0f),
                                    steps.between(-reach, reach)};
            tank->setPos(place);
        } else if (kind == 6) {
            // The index is drawn over the whole list, so this can pick player 1's tank as well.
            Fahrzeug* other = vehicles[static_cast<std::size_t>(steps.below(static_cast<int>(vehicles.size())))];
            moveBy(*other, steps.between(-4.0f, 4.0f), steps.between(-4.0f, 4.0f));
            other->setRotY(other->getRotY() + steps.between(-40.0f, 40.0f));
            tank->setRotY(tank->getRotY() + steps.between(-3.0f, 3.0f));
        } else if (kind == 7 && !objects.empty()) {
            LvlObject* object = objects[static_cast<std::size_t>(steps.below(static_cast<int>(objects.size())))];
            moveBy(*object, steps.between(-10.0f, 10.0f), steps.between(-10.0f, 10.0f));
            object->setRotY(object->getRotY() + steps.between(-90.0f, 90.0f));
        } else if (kind == 8) {
            // A tank other than player 1's leaves the list, or one that left comes back at its end.
            if (!taken.empty() && steps.below(2) == 0) {
                vehicles.push_back(taken.back());
                taken.pop_back();
            } else if (vehicles.size() > 1) {
                // With more than one tank in the list, a tank other than player 1's exists, so the
                // iterator found is one that can be erased.
                const auto at = std::find_if(vehicles.begin(), vehicles.end(),
                                             [tank](const Fahrzeug* v) { return v != tank; });
                taken.push_back(*at);
                vehicles.erase(at);
            }
        }
    }

    // The copied shipped data folder is a member, so it exists before SetUp imports from it.
    const apptest::ShippedDataFolder shipped{apptest::ShippedDataFolder::Copy::Everything};
    std::unique_ptr<GameClass> game;
};

} // namespace

// After each step the frame draws the map again where the casters changed; the map and the frame must be
// those of the whole pass drawn afresh, texel for texel and pixel for pixel.
TEST_F(ShadowPass, MapDrawnAgainInPartHoldsWhatTheWholePassDraws)
{
    SeededSteps steps;
    int partial = 0;
    int whole = 0;
    int failed = 0;
    int total = 0;
    for (const char* name : {"lvl1.lvl", "lvl2.lvl"}) {
        for (const PassOptions& options : PASS_OPTIONS) {
            start(name, options);
            Level* const shown = game->getCurrentLevel();
            ASSERT_NE(shown, nullptr) << name;
            ASSERT_NE(game->getFahrzeugSpieler1(), nullptr) << name;
            ShadowMap& map = *game->getShadowMap();
            // Half the level's x span; a level from x = -50 to 50 gives 50, and place then reaches
            // up to 65 either way.
            const float halfExtent = (shown->getX2() - shown->getX1()) / 2.0f;
            std::vector<Fahrzeug*> taken;
            // The first frame draws the whole pass, so the first step already has a map to redraw
            // in part.
            frame();
            for (int i = 0; i < STEPS_PER_RUN; ++i, ++total) {
                step(steps, taken, halfExtent);
                game->setAngleY(steps.between(0.0f, 360.0f));
                game->setAngleX(steps.between(-70.0f, -15.0f));
                game->setCamDistance(steps.between(6.0f, 60.0f));
                const std::vector<gltest::Rgba> shownFrame = frame();
                // Boxes recorded after the frame mean this frame redrew the map only in part.
                const bool inPart = !map.getRedrawnBoxes().empty();
                partial += inPart ? 1 : 0;
                const std::vector<std::uint32_t> kept = depthTexels(map);
                // The kept texels are copied first; forgetting the pass makes the next frame draw
                // the map whole, which is counted as whole.
                map.forgetPass();
                const std::vector<gltest::Rgba> freshFrame = frame();
                whole += map.getRedrawnBoxes().empty() ? 1 : 0;
                const int texels = differingTexels(kept, depthTexels(map));
                const gltest::PixelDifference pixels = gltest::differenceOf(shownFrame, freshFrame);
                // Every failing step is counted, but only the first five are reported.
                if ((texels != 0 || pixels.differing != 0) && ++failed <= 5) {
                    ADD_FAILURE() << name << ", render mode " << options.renderMode << ", step " << i
                                  << (inPart ? " (drawn in part)" : "") << ": " << texels << " texels and "
                                  << pixels.differing << " pixels differ from the whole pass";
                }
            }
            // Tanks taken out during the run go back into the list before the next start.
            game->getFahrzeugvektor()->insert(game->getFahrzeugvektor()->end(), taken.begin(), taken.end());
        }
    }
    EXPECT_EQ(failed, 0) << "of " << total << " steps";
    // Of the 192 steps, more than 96 must have been drawn in part.
    EXPECT_GT(partial, total / 2) << "steps that drew the map in part";
    EXPECT_EQ(whole, total) << "frames after the pass was forgotten that drew it whole";
}
