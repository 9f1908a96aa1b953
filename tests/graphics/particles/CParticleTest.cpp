/*
 * Tests pin down how CParticle moves, ages, fades and orders. move(dt) advances the position by
 * dir*speed*dt without normalising dir, lowers life by dt with no floor, and lowers colour
 * channels by their fade rates, clamped to [0, 1]. A fade speed alone fades only alpha, while a
 * fade colour fades every channel at its own rate. Each test starts from its own copy of the state
 * that movingParticle builds. Ordering with < compares view-space depth only.
 */
#include "graphics/particles/CParticle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Shared start: at (1, 2, 3), heading (2, 0, -1), whose length is sqrt 5 rather than 1, at speed
// 3, grey at full alpha, fading alpha at 0.5 per second and with one second of life.
CParticle movingParticle()
{
    CParticle particle;
    particle.setPos(1.0f, 2.0f, 3.0f);
    particle.setDir(2.0f, 0.0f, -1.0f);
    particle.setSpeed(3.0f);
    particle.setColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    particle.setFadeSpeed(0.5f);
    particle.setLife(1.0f);
    return particle;
}

} // namespace

TEST(CParticle, MoveTravelsAlongTheUnnormalisedDirectionAtItsSpeed)
{
    CParticle particle = movingParticle();
    particle.move(0.5f);
    // x gains dir 2 times speed 3 times dt 0.5 = 3, giving 4, so the direction is used as given
    // and not scaled to unit length; z loses 1 * 3 * 0.5 = 1.5.
    EXPECT_FLOAT_EQ(particle.getPos()[0], 1.0f + 2.0f * 3.0f * 0.5f);
    EXPECT_FLOAT_EQ(particle.getPos()[1], 2.0f);
    EXPECT_FLOAT_EQ(particle.getPos()[2], 3.0f - 3.0f * 0.5f);
}

TEST(CParticle, MoveAgesTheParticleIntoNegativeLife)
{
    CParticle particle = movingParticle();
    // Life drops by dt with no floor: 1 - 0.75 = 0.25, then 0.25 - 0.75 = -0.5.
    particle.move(0.75f);
    EXPECT_FLOAT_EQ(particle.getLife(), 0.25f);
    particle.move(0.75f);
    EXPECT_FLOAT_EQ(particle.getLife(), -0.5f);
}

TEST(CParticle, ZeroTimeStepChangesNothing)
{
    CParticle particle = movingParticle();
    particle.move(0.0f);
    EXPECT_FLOAT_EQ(particle.getPos()[0], 1.0f);
    EXPECT_FLOAT_EQ(particle.getPos()[2], 3.0f);
    EXPECT_FLOAT_EQ(particle.getColor()[3], 1.0f);
    EXPECT_FLOAT_EQ(particle.getLife(), 1.0f);
}

// Alpha alone falls by fadeSpeed 0.5 over one second while red stays at 0.5. After setFadeColor4f,
// alpha falls by the fade colour's 0.4 rather than by fadeSpeed.
TEST(CParticle, FadeSpeedFadesAlphaAloneWhileFadeColorFadesEveryChannel)
{
    CParticle alphaOnly = movingParticle();
    alphaOnly.move(1.0f);
    EXPECT_FLOAT_EQ(alphaOnly.getColor()[0], 0.5f);
    EXPECT_FLOAT_EQ(alphaOnly.getColor()[3], 0.5f);

    CParticle allChannels = movingParticle();
    allChannels.setFadeColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    allChannels.move(1.0f);
    // Each channel loses its own rate over 1 s: red 0.5 - 0.1 = 0.4, green 0.5 - 0.2 = 0.3, blue
    // 0.5 - 0.3 = 0.2, and alpha 1 - 0.4 = 0.6 instead of the 0.5 that fadeSpeed alone gives.
    EXPECT_FLOAT_EQ(allChannels.getColor()[0], 0.4f);
    EXPECT_FLOAT_EQ(allChannels.getColor()[1], 0.3f);
    EXPECT_FLOAT_EQ(allChannels.getColor()[2], 0.2f);
    EXPECT_FLOAT_EQ(allChannels.getColor()[3], 0.6f);
}

TEST(CParticle, DefaultParticleHasNoFade)
{
    const CParticle particle;
    for (int channel = 0; channel < 4; ++channel) {
        // Exact equality: a default particle fades no channel at all.
        EXPECT_EQ(particle.getFadeColor()[channel], 0.0f);
    }
}

TEST(CParticle, ConstructorFromPositionColourAndHalfSideSetsThemWithoutFade)
{
    const float position[3] = {1.0f, 2.0f, 3.0f};
    const float rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    // The three-argument constructor takes position, RGBA and the half side length, and leaves the
    // fade colour at zero.
    const CParticle particle(position, rgba, 0.75f);
    EXPECT_EQ(particle.getPos()[2], 3.0f);
    EXPECT_EQ(particle.getColor()[3], 0.4f);
    EXPECT_EQ(particle.getHalfSquareLength(), 0.75f);
    EXPECT_EQ(particle.getFadeColor()[3], 0.0f);
}

// One clamping case: all four channels start at start, fade at rate for dt seconds and must end
// exactly at expected.
struct FadeCase {
    float start;
    float rate;
    float dt;
    float expected;
};

// GoogleTest calls this to show a case readably in failure messages and test names, instead of
// dumping raw bytes.
void PrintTo(const FadeCase& c, std::ostream* out)
{
    *out << c.start << " fading by " << c.rate << " for " << c.dt << " s gives " << c.expected;
}

class CParticleFade : public testing::TestWithParam<FadeCase> {};

TEST_P(CParticleFade, EveryChannelStaysInsideZeroToOne)
{
    const FadeCase c = GetParam();
    CParticle particle;
    particle.setColor4f(c.start, c.start, c.start, c.start);
    particle.setFadeColor4f(c.rate, c.rate, c.rate, c.rate);
    particle.move(c.dt);
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(particle.getColor()[channel], c.expected) << "channel " << channel;
    }
}

// 1 - 0.5 * 4 = -1 clamps to 0; 0.5 + 2 * 1 = 1.5 clamps to 1; 0.5 - 1 * 0.25 = 0.25 stays as it
// is. An infinite rate times zero seconds is NaN in IEEE floats, yet the channel must still come
// out as 0.
INSTANTIATE_TEST_SUITE_P(Clamping, CParticleFade,
                         testing::Values(FadeCase{1.0f, 0.5f, 4.0f, 0.0f},   // faded past zero
                                         FadeCase{0.5f, -2.0f, 1.0f, 1.0f},  // brightened past one
                                         FadeCase{0.5f, 1.0f, 0.25f, 0.25f}, // inside the range
                                         FadeCase{1.0f, std::numeric_limits<float>::infinity(), 0.0f,
                                                  0.0f})); // infinite rate over no time

// setPosWC sets the view-space position. x differs widely but only z decides, and -5 comes before
// 2. The comparison is strict, so a particle is not less than itself.
TEST(CParticle, LessThanComparesViewSpaceDepthOnly)
{
    CParticle near;
    CParticle far;
    near.setPosWC(100.0f, 0.0f, -5.0f);
    far.setPosWC(-100.0f, 0.0f, 2.0f);
    EXPECT_TRUE(near < far);
    EXPECT_FALSE(far < near);
    EXPECT_FALSE(near < near);
}
