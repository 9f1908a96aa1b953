/*
 * Draws the particle effects (muzzle flash, explosion, smoke, fire) and the single particle
 * billboard into the GL test window and checks the GL state each draw leaves, the pixels it
 * lights, and the particle order a sorted draw produces. A texture cache holds two small white
 * sprites under the names the effects look up, and an orthographic projection 8 units wide keeps
 * the effects at the origin in view. Before a draw, tests set GL state opposite to what the
 * effects leave, so every change an effect makes shows in the checks. The last test compares an
 * effect's batched billboards with its particles drawn one by one.
 */
#include "graphics/particles/CMuendungsFeuer.h"
#include "graphics/particles/CPeExplosion.h"
#include "graphics/particles/CPeFeuer.h"
#include "graphics/particles/CPeRauch.h"
#include "graphics/textures/TextureHolder.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/gl.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using gltest::countLitPixels;
using gltest::getInteger;
using gltest::isEnabled;

namespace {

// Start point, colour and direction shared by the effects the tests build.
float origin[3] = {0.0f, 0.0f, 0.0f};
float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
float forward[3] = {0.0f, 0.0f, 1.0f};

// A texture cache holding the two particle sprites as small white images.
class ParticleGl : public gltest::GlTest {
protected:
    void SetUp() override
    {
        gltest::GlTest::SetUp();
        // Both sprites are pure white, so the texture lookup leaves the particle colour as it is
        // and any lit pixel comes from a drawn billboard.
        for (const char* name : {"Cloud.jpg", "Blow.jpg"}) {
            DevilImageDefinition image;
            image.setIlImageWidth(4);
            image.setIlImageHeight(4);
            image.setIlImageColorDepth(3);
            image.setIlImageFormat(GL_RGB);
            image.setIlImageData(sprite.data());
            textures.setInMemoryGeneratedTexture(image, name);
        }
        // An orthographic view from -4 to 4 on both axes puts the origin at the window's centre.
        glMatrixMode(GL_PROJECTION);
        glOrtho(-4.0, 4.0, -4.0, 4.0, -100.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
    }

    void TearDown() override
    {
        // Depth writes, blending and the texture environment are reset, since the effects and
        // setOppositeState change them.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        gltest::GlTest::TearDown();
    }

    // The state every effect changes, set to the opposite of what the effects leave behind.
    static void setOppositeState()
    {
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glBlendFunc(GL_ONE, GL_ZERO);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }

    // Effect numbers 0 to 3 give muzzle flash, explosion, smoke and fire; any other number also
    // gives fire.
    std::unique_ptr<ParticleEngine> make(int effect, TextureHolder* holder) const
    {
        float rgb[3] = {1.0f, 0.5f, 0.5f};
        switch (effect) {
        case 0:
            return std::make_unique<CMuendungsFeuer>(origin, forward, rgb, 20, 0.5f, 1.5f, holder);
        case 1:
            return std::make_unique<CPeExplosion>(origin, white, 50, 2.0f, 1.0f, holder);
        case 2:
            return std::make_unique<CPeRauch>(origin, white, 50, 1.0f, 5.0f, 1.0f, holder);
        default:
            return std::make_unique<CPeFeuer>(origin, white, 50, 1.0f, 5.0f, 1.0f, holder);
        }
    }

    // A 4 x 4 RGB sprite with every byte 255.
    std::vector<unsigned char> sprite = std::vector<unsigned char>(4 * 4 * 3, 255);
    TextureHolder textures;
};

GLint boundTexture()
{
    return getInteger(GL_TEXTURE_BINDING_2D);
}

GLint texEnvMode()
{
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return mode;
}

struct AdditiveCase {
    const char* name;
    int effect;
    bool sorted;
    // The muzzle flash's unsorted draw leaves the texture environment alone.
    bool setsModulate;
    // Name of the sprite expected to be left bound after the draw.
    const char* texture;
};

// Google Test prints a parameter through this, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const AdditiveCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParticleGlAdditive : public ParticleGl, public testing::WithParamInterface<AdditiveCase> {};

} // namespace

TEST_P(ParticleGlAdditive, DrawsAdditivelyAndLeavesLightingOnAndTheRestOff)
{
    const AdditiveCase c = GetParam();
    const std::unique_ptr<ParticleEngine> effect = make(c.effect, &textures);
    setOppositeState();
    // The sorted and unsorted paths are separate draws, so each case names one.
    if (c.sorted) {
        effect->drawSorted(0.0f, 0.0f, 0.0f);
    } else {
        effect->draw(0.0f, 0.0f, 0.0f);
    }
    EXPECT_TRUE(isEnabled(GL_LIGHTING));
    EXPECT_FALSE(isEnabled(GL_BLEND));
    EXPECT_FALSE(isEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
    // setOppositeState turned the depth test off, and it must stay off.
    EXPECT_FALSE(isEnabled(GL_DEPTH_TEST)) << "the depth test is not the effect's";
    EXPECT_EQ(getInteger(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(getInteger(GL_BLEND_DST), GL_ONE);
    // GL_REPLACE here means the draw left the value set by setOppositeState.
    EXPECT_EQ(texEnvMode(), c.setsModulate ? GL_MODULATE : GL_REPLACE);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(textures.getTextureIDByString(c.texture)));
    EXPECT_GT(countLitPixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, ParticleGlAdditive,
                         testing::Values(AdditiveCase{"MuzzleFlash", 0, false, false, "Blow.jpg"},
                                         AdditiveCase{"MuzzleFlashSorted", 0, true, true, "Cloud.jpg"},
                                         AdditiveCase{"Explosion", 1, false, true, "Cloud.jpg"},
                                         AdditiveCase{"ExplosionSorted", 1, true, true, "Cloud.jpg"},
                                         AdditiveCase{"Smoke", 2, false, true, "Cloud.jpg"},
                                         AdditiveCase{"SmokeSorted", 2, true, true, "Cloud.jpg"}),
                         [](const testing::TestParamInfo<AdditiveCase>& info) { return info.param.name; });

TEST_F(ParticleGl, FireDrawsOverEverythingAndLeavesLightingAndDepthWritesAlone)
{
    const std::unique_ptr<ParticleEngine> fire = make(3, &textures);
    for (bool sorted : {false, true}) {
        for (bool lighting : {false, true}) {
            setOppositeState();
            // The depth test is turned on so that the fire's handling of it is seen.
            glEnable(GL_DEPTH_TEST);
            lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
            sorted ? fire->drawSorted(0.0f, 0.0f, 0.0f) : fire->draw(0.0f, 0.0f, 0.0f);
            EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
            EXPECT_FALSE(isEnabled(GL_BLEND));
            EXPECT_FALSE(isEnabled(GL_TEXTURE_2D));
            EXPECT_EQ(isEnabled(GL_LIGHTING), lighting);
            // setOppositeState turned depth writes off and the fire leaves them so, unlike the
            // other effects, which turn them on.
            EXPECT_EQ(getInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
            EXPECT_EQ(texEnvMode(), GL_REPLACE);
            EXPECT_EQ(getInteger(GL_BLEND_SRC), GL_SRC_ALPHA);
        }
    }
}

TEST_F(ParticleGl, FireSortedDrawComputesNoSortPositions)
{
    const std::unique_ptr<ParticleEngine> fire = make(3, &textures);
    // Non-zero view angles would give non-zero sort depths if the fire computed them.
    fire->drawSorted(30.0f, 90.0f, 0.0f);
    for (const CParticle& particle : fire->getParticles()) {
        EXPECT_EQ(particle.getPosWC()[2], 0.0f);
    }
}

TEST_F(ParticleGl, SortedDrawOrdersTheParticlesByViewDepth)
{
    const std::unique_ptr<ParticleEngine> explosion = make(1, &textures);
    // Advancing the explosion spreads its particles, so their view depths differ before sorting.
    explosion->doAction(0.5f);
    explosion->drawSorted(10.0f, 45.0f, 0.0f);
    const std::vector<CParticle>& particles = explosion->getParticles();
    // The sorted draw reorders the particle vector itself, by view depth from lowest to highest.
    for (std::size_t i = 1; i < particles.size(); ++i) {
        EXPECT_LE(particles[i - 1].getPosWC()[2], particles[i].getPosWC()[2]) << "particle " << i;
    }
}

TEST_F(ParticleGl, WithoutATextureCacheEveryEffectDrawsUntexturedBillboards)
{
    for (int effect = 0; effect < 4; ++effect) {
        const std::unique_ptr<ParticleEngine> untextured = make(effect, nullptr);
        for (bool sorted : {false, true}) {
            // The state is reset on every pass so the previous draw's leftovers cannot decide the
            // result.
            gltest::resetGlState();
            // A black texture left enabled would hide a billboard that is drawn textured.
            GLuint black = 0;
            const unsigned char texel[3] = {0, 0, 0};
            glGenTextures(1, &black);
            glBindTexture(GL_TEXTURE_2D, black);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
            glEnable(GL_TEXTURE_2D);
            sorted ? untextured->drawSorted(0.0f, 0.0f, 0.0f) : untextured->draw(0.0f, 0.0f, 0.0f);
            EXPECT_GT(countLitPixels(), 0) << "effect " << effect << (sorted ? " sorted" : "");
            glDeleteTextures(1, &black);
        }
    }
}

TEST_F(ParticleGl, FadedOutExplosionStaysButAddsNothing)
{
    CPeExplosion explosion(origin, white, 50, 1.0f, 1.0f, &textures);
    // The explosion keeps all 50 particles after this step, but they light no pixel.
    explosion.doAction(1.0f);
    ASSERT_EQ(explosion.getParticles().size(), 50u);
    explosion.drawSorted(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(countLitPixels(), 0);
}

TEST_F(ParticleGl, EffectWithoutParticlesDrawsNothing)
{
    // An effect with zero particles must draw nothing yet still leave lighting on and blending
    // off, as the non-empty effects do.
    CPeExplosion empty(origin, white, 0, 1.0f, 1.0f, &textures);
    setOppositeState();
    empty.drawSorted(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(countLitPixels(), 0);
    EXPECT_TRUE(isEnabled(GL_LIGHTING));
    EXPECT_FALSE(isEnabled(GL_BLEND));
}

TEST_F(ParticleGl, BaseDrawBlendsAdditivelyAndSwitchesBlendingOffAgain)
{
    CPeExplosion explosion(origin, white, 10, 1.0f, 1.0f, nullptr);
    ParticleEngine& base = explosion;
    // The qualified call runs ParticleEngine's own draw, bypassing CPeExplosion's override.
    base.ParticleEngine::draw(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(isEnabled(GL_BLEND));
    EXPECT_EQ(getInteger(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(getInteger(GL_BLEND_DST), GL_ONE);
    EXPECT_GT(countLitPixels(), 0);
}

TEST_F(ParticleGl, BillboardFacesTheCameraOnlyInItsTexturedForm)
{
    CParticle particle(origin, white, 1.0f);
    const GLuint cloud = textures.getTextureIDByString("Cloud.jpg");
    // The window spans 8 units: a square of side 2 covers a quarter of each side.
    const int quarter = (gltest::WINDOW_WIDTH / 4) * (gltest::WINDOW_HEIGHT / 4);
    // Each entry pairs a draw with whether the square faces the viewer; a 90 degree turn about
    // either axis shows it edge-on.
    const std::vector<std::pair<std::function<void()>, bool>> draws = {
        {[&] { particle.draw(); }, true},
        {[&] { particle.draw(cloud, 0.0f, 0.0f); }, true},
        {[&] { particle.draw(cloud, 0.0f, 90.0f); }, false},
        {[&] { particle.draw(cloud, 90.0f, 0.0f); }, false},
    };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        gltest::resetGlState();
        glMatrixMode(GL_PROJECTION);
        glOrtho(-4.0, 4.0, -4.0, 4.0, -100.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_TEXTURE_2D);
        draws[i].first();
        glDisable(GL_TEXTURE_2D);
        const int lit = countLitPixels();
        if (draws[i].second) {
            // A window width of pixels is allowed either way for rasterisation at the square's
            // edges.
            EXPECT_NEAR(lit, quarter, gltest::WINDOW_WIDTH) << "draw " << i;
        } else {
            EXPECT_LT(lit, gltest::WINDOW_WIDTH) << "draw " << i << " is seen edge-on";
        }
        // Depth 1 means the particle's draw popped every matrix it pushed.
        EXPECT_EQ(getInteger(GL_MODELVIEW_STACK_DEPTH), 1);
    }
}

namespace {

// Reads the re-sort countdown an effect leaves after its sorted draw.
template <class Effect> class CountdownProbe : public Effect {
public:
    using Effect::Effect;
    // Inheriting the constructors lets the probe be built like the effect, and the member reads
    // the protected countdown.
    int countdown() const { return this->resortCountdown; }
};

} // namespace

TEST_F(ParticleGl, MuzzleFlashWaitsARandomNumberOfDrawsBeforeTheNextSortTest)
{
    float rgb[3] = {1.0f, 0.5f, 0.5f};
    CountdownProbe<CMuendungsFeuer> flash(origin, forward, rgb, 20, 0.5f, 1.5f, &textures);
    CountdownProbe<CPeExplosion> explosion(origin, white, 20, 1.0f, 1.0f, &textures);
    CountdownProbe<CPeRauch> smoke(origin, white, 20, 1.0f, 5.0f, 1.0f, &textures);
    // Seeding, drawing one value and reseeding with the same seed makes the flash's first rand()
    // call in drawSorted return that value.
    std::srand(77);
    const int expected = std::rand() % 20;
    std::srand(77);
    flash.drawSorted(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(flash.countdown(), expected);
    // The explosion and smoke leave their countdowns at 0 after a sorted draw.
    explosion.drawSorted(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(explosion.countdown(), 0);
    smoke.drawSorted(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(smoke.countdown(), 0);
}

// An effect sends its textured billboards as one batch; seen from any angle they give the pixels of its
// particles drawn one by one with their own turns. The corners are placed on the CPU rather than by
// GL's matrices, so a few texture lookups round differently: a few steps of a channel at most.
TEST_F(ParticleGl, BatchedBillboardsDrawThePixelsOfTheParticlesDrawnOneByOne)
{
    // A sprite whose four corners differ, so that a turned or mirrored square would show.
    std::vector<unsigned char> graded;
    for (int t = 0; t < 4; ++t) {
        for (int s = 0; s < 4; ++s) {
            // Texel (s, t) gets (60 s, 60 t, 200 - 40 s): corner (0, 0) is (0, 0, 200) and corner
            // (3, 3) is (180, 180, 80), so every corner differs.
            graded.insert(graded.end(),
                          {static_cast<unsigned char>(60 * s), static_cast<unsigned char>(60 * t),
                           static_cast<unsigned char>(200 - 40 * s)});
        }
    }
    TextureHolder gradedTextures;
    DevilImageDefinition image;
    image.setIlImageWidth(4);
    image.setIlImageHeight(4);
    image.setIlImageColorDepth(3);
    image.setIlImageFormat(GL_RGB);
    image.setIlImageData(graded.data());
    gradedTextures.setInMemoryGeneratedTexture(image, "Cloud.jpg");
    const GLuint cloud = gradedTextures.getTextureIDByString("Cloud.jpg");
    // Alpha 0.5 with additive blending keeps sums below saturation, so differences between the two
    // paths stay visible.
    float grey[4] = {0.6f, 0.6f, 0.6f, 0.5f};
    CPeExplosion explosion(origin, grey, 60, 2.0f, 1.0f, &gradedTextures);
    explosion.doAction(0.4f);

    const float angles[][2] = {{0.0f, 0.0f}, {25.0f, 40.0f}, {-30.0f, 200.0f}, {60.0f, -75.0f}};
    for (const auto& angle : angles) {
        SCOPED_TRACE(testing::Message() << angle[0] << ", " << angle[1]);
        // Both drawings run from the same reset state, perspective and camera turn, so only the
        // drawing differs between the two frames.
        const auto frame = [&](const std::function<void()>& drawing) {
            gltest::resetGlState();
            glMatrixMode(GL_PROJECTION);
            glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 50.0);
            glMatrixMode(GL_MODELVIEW);
            glRotatef(angle[0], 1.0f, 0.0f, 0.0f);
            // The camera turn uses the same two angles the draws receive, so the billboards should
            // face the viewer in both frames.
            glRotatef(-angle[1], 0.0f, 1.0f, 0.0f);
            glTranslatef(0.0f, 0.0f, -6.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            drawing();
            glDisable(GL_TEXTURE_2D);
            return gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        };
        const std::vector<gltest::Rgba> batched = frame([&] { explosion.draw(angle[0], angle[1], 0.0f); });
        // The one-by-one frame sets the additive state the effect uses and draws each particle
        // with its own billboard turn.
        const std::vector<gltest::Rgba> oneByOne = frame([&] {
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            for (const CParticle& particle : explosion.getParticles()) {
                particle.draw(cloud, angle[0], angle[1]);
            }
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        });
        // More than a twentieth of the pixels differ from a frame of default-constructed pixels,
        // so the particles cover enough of the window for the comparison to mean something.
        EXPECT_GT(gltest::differenceOf(oneByOne, std::vector<gltest::Rgba>(oneByOne.size())).differing,
                  gltest::WINDOW_WIDTH * gltest::WINDOW_HEIGHT / 20)
            << "the particles show";
        const gltest::PixelDifference difference = gltest::differenceOf(batched, oneByOne);
        // At most a fiftieth of the pixels may differ, each by at most 8 steps in any channel,
        // covering the rounding of the CPU-placed corners.
        EXPECT_LE(difference.differing, gltest::WINDOW_WIDTH * gltest::WINDOW_HEIGHT / 50);
        EXPECT_LE(difference.largestStep, 8);
    }
}
