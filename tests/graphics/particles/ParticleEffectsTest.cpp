/*
 * Tests the four particle effects by replaying std::rand from a fixed seed. Each test seeds,
 * builds the effect, reseeds, and then redraws the same values in the same order the tests expect
 * the effect to draw them, comparing every particle field. drawUnit, drawSquareSpawn and
 * expectSpawned hold the spawn formulas the smoke and fire tests expect. Further tests cover
 * ageing through doAction with and without an owner position, respawning dead smoke and fire
 * particles at the new position with the current colour, and updates through a ParticleEngine base
 * pointer. Any change in the number or order of rand calls inside an effect breaks these replays.
 */
#include "graphics/particles/CMuendungsFeuer.h"
#include "graphics/particles/CPeExplosion.h"
#include "graphics/particles/CPeFeuer.h"
#include "graphics/particles/CPeRauch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The value itself does not matter. The effect and the replay both reseed with it, so their rand
// sequences match.
const unsigned SEED = 20261216;

// The effects' U: one fresh draw in [0, 0.999].
float drawUnit()
{
    // Uses exactly one rand call, so a replay must call it exactly where the effect draws.
    return static_cast<float>(std::rand() % 1000) / 1000.0f;
}

float length(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

float distance(const float* a, const float* b)
{
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return length(d);
}

// Checks that actual equals raw divided by its length, within 1e-6 per axis. For example, raw (3,
// 0, 4) has length 5, so (0.6, 0, 0.8) is expected.
void expectUnitAlong(const float* actual, const float* raw)
{
    const float n = length(raw);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual[axis], raw[axis] / n, 1e-6f) << "axis " << axis;
    }
}

// What a smoke or fire particle is spawned with: spawn point, push and life draws.
struct RiseDraws {
    // Spawn point: x and z offset from the centre by [0, size), y kept.
    float at[3];
    // Sideways push on x and z; it stays zero when withPush is false.
    float push[2];
    // Life in seconds at spawn, before any move.
    float life;
};

// Replays one particle's spawn draws in order: x, z, then two push draws only when withPush, then
// one life draw. lifeDraws is the modulus of the life draw, 1000 at first spawn and 1100 in the
// respawn tests. Life is draw/1000 times height/speed, so a draw of 500 with height 5 and speed 1
// gives 2.5 s.
RiseDraws drawSquareSpawn(const float* centre, float size, bool withPush, int lifeDraws, float height,
                          float speed)
{
    RiseDraws d{};
    d.at[0] = centre[0] + drawUnit() * size;
    d.at[1] = centre[1];
    d.at[2] = centre[2] + drawUnit() * size;
    if (withPush) {
        const float dx = centre[0] - d.at[0];
        const float dz = centre[2] - d.at[2];
        // The push points from the spawn point back toward the centre on each axis, scaled by a
        // draw in [-0.25, 0.249]. For example, dx = -0.6, dz = -0.8 and l = 1 with px = 0.1 give a
        // push of -0.06 on x. A spawn on the centre gives l = 0 and zero push, yet both draws are
        // still used.
        const float l = std::sqrt(dx * dx + dz * dz);
        const float px = static_cast<float>(std::rand() % 500) / 1000.0f - 0.25f;
        const float pz = static_cast<float>(std::rand() % 500) / 1000.0f - 0.25f;
        d.push[0] = l != 0.0f ? px * dx / l : 0.0f;
        d.push[1] = l != 0.0f ? pz * dz / l : 0.0f;
    }
    d.life = static_cast<float>(std::rand() % lifeDraws) / 1000.0f * height / speed;
    return d;
}

// Expects the state one move of dt after spawn: position moved by dir*speed*dt, life reduced by
// dt, speed unchanged, and alpha fading at 1/life so it reaches zero exactly when life ends. With
// dt = 0 this checks the spawn state itself.
void expectSpawned(const CParticle& particle, const RiseDraws& d, float dt, float speed)
{
    EXPECT_FLOAT_EQ(particle.getPos()[0], d.at[0] + particle.getDir()[0] * speed * dt);
    EXPECT_FLOAT_EQ(particle.getPos()[1], d.at[1] + particle.getDir()[1] * speed * dt);
    EXPECT_FLOAT_EQ(particle.getPos()[2], d.at[2] + particle.getDir()[2] * speed * dt);
    EXPECT_FLOAT_EQ(particle.getLife(), d.life - dt);
    EXPECT_FLOAT_EQ(particle.getFadeColor()[3], 1.0f / d.life);
    EXPECT_EQ(particle.getSpeed(), speed);
}

} // namespace

TEST(CMuendungsFeuer, EmitsAScatteredConeWithTheSeededDraws)
{
    float position[3] = {1.0f, 2.0f, 3.0f};
    float direction[3] = {0.0f, 0.0f, 1.0f};
    float rgb[3] = {1.0f, 0.5f, 0.5f};
    std::srand(SEED);
    // The 0.5 becomes both the effect's time to live and every particle's life; 1.5 scales the
    // speed draw.
    const CMuendungsFeuer flash(position, direction, rgb, 20, 0.5f, 1.5f, nullptr);
    ASSERT_EQ(flash.getParticles().size(), 20u);
    EXPECT_EQ(flash.getTimeToLife(), 0.5f);
    EXPECT_EQ(flash.getColor4f()[3], 1.0f);

    std::srand(SEED);
    for (const CParticle& particle : flash.getParticles()) {
        float raw[3];
        for (int axis = 0; axis < 3; ++axis) {
            // For each particle the replay draws three direction jitters in [-0.4, 0.399] added to
            // the firing direction, then one speed draw: U * 1.5 + 0.25, which lies in [0.25,
            // 1.7485].
            raw[axis] = direction[axis] + static_cast<float>(std::rand() % 800) / 1000.0f - 0.4f;
        }
        const float speed = drawUnit() * 1.5f + 0.25f;
        expectUnitAlong(particle.getDir(), raw);
        EXPECT_FLOAT_EQ(particle.getSpeed(), speed);
        EXPECT_EQ(particle.getLife(), 0.5f);
        // Alpha fades at 1 / 0.5 = 2 per second, so it hits zero as life ends. The colour channels
        // do not fade.
        EXPECT_FLOAT_EQ(particle.getFadeColor()[3], 2.0f);
        EXPECT_EQ(particle.getFadeColor()[0], 0.0f);
        EXPECT_EQ(particle.getHalfSquareLength(), 0.125f);
        EXPECT_EQ(particle.getPos()[1], 2.0f);
        EXPECT_EQ(particle.getColor()[1], 0.5f);
        EXPECT_EQ(particle.getColor()[3], 1.0f);
    }
}

TEST(CMuendungsFeuer, AgesAndStaysWhereItWasFiredWhileTheVehicleDrivesOn)
{
    float position[3] = {1.0f, 2.0f, 3.0f};
    float direction[3] = {1.0f, 0.0f, 0.0f};
    float rgb[3] = {1.0f, 0.5f, 0.5f};
    CMuendungsFeuer flash(position, direction, rgb, 3, 0.5f, 1.5f, nullptr);
    float vehicle[3] = {50.0f, 0.0f, 50.0f};
    // The vehicle position does not drag the flash. Its own x stays 1 while its time to live drops
    // to 0.5 - 0.2 = 0.3, and each particle moves on from where it was fired.
    flash.doAction(0.2f, vehicle);
    EXPECT_FLOAT_EQ(flash.getTimeToLife(), 0.3f);
    EXPECT_EQ(flash.getPos()[0], 1.0f);
    const CParticle& particle = flash.getParticles()[0];
    EXPECT_FLOAT_EQ(particle.getPos()[0], 1.0f + particle.getDir()[0] * particle.getSpeed() * 0.2f);
    flash.doAction(0.4f, vehicle);
    // After 0.6 s of a 0.5 s life the time to live is negative; nothing clamps it at zero.
    EXPECT_LT(flash.getTimeToLife(), 0.0f);
}

TEST(CPeExplosion, EmitsNormalisedDirectionsWithTheSeededDraws)
{
    float centre[3] = {0.0f, 1.0f, 0.0f};
    float rgba[4] = {1.0f, 0.25f, 0.25f, 1.0f};
    std::srand(SEED);
    // Radius 3 and time 2 give every particle speed 3 / 2 = 1.5 and an alpha fade of 1/2 per
    // second.
    const CPeExplosion explosion(centre, rgba, 50, 3.0f, 2.0f, nullptr);
    ASSERT_EQ(explosion.getParticles().size(), 50u);
    EXPECT_EQ(explosion.getTimeToLife(), 2.0f);

    std::srand(SEED);
    for (const CParticle& particle : explosion.getParticles()) {
        float raw[3];
        for (float& component : raw) {
            // Each direction comes from three draws in [-0.5, 0.499], normalised, with no other
            // draws per particle.
            component = static_cast<float>(std::rand() % 1000) / 1000.0f - 0.5f;
        }
        expectUnitAlong(particle.getDir(), raw);
        EXPECT_EQ(particle.getSpeed(), 1.5f);
        EXPECT_EQ(particle.getLife(), 2.0f);
        EXPECT_EQ(particle.getFadeColor()[3], 0.5f);
        EXPECT_EQ(particle.getHalfSquareLength(), 0.25f);
        EXPECT_EQ(particle.getColor()[1], 0.25f);
    }
}

TEST(CPeExplosion, ParticlesReachTheRadiusFadedOutWhenTheTimeIsUp)
{
    float centre[3] = {4.0f, 1.0f, -2.0f};
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CPeExplosion explosion(centre, rgba, 30, 3.0f, 2.0f, nullptr);
    // Four half-second steps use up the 2 s. At speed 1.5 along a unit direction, every particle
    // has travelled the radius of 3, and alpha has faded from 1 to 0.
    for (int frame = 0; frame < 4; ++frame) {
        explosion.doAction(0.5f);
    }
    EXPECT_FLOAT_EQ(explosion.getTimeToLife(), 0.0f);
    ASSERT_EQ(explosion.getParticles().size(), 30u);
    for (const CParticle& particle : explosion.getParticles()) {
        EXPECT_NEAR(distance(particle.getPos(), centre), 3.0f, 1e-4f);
        EXPECT_EQ(particle.getColor()[3], 0.0f);
    }
}

TEST(CPeExplosion, HalfAlphaIsGoneAfterHalfTheTime)
{
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float rgba[4] = {1.0f, 1.0f, 1.0f, 0.5f};
    CPeExplosion explosion(centre, rgba, 5, 3.0f, 2.0f, nullptr);
    // Alpha 0.5 minus 0.5 per second over 1 s reaches 0. The rate comes from the time alone, not
    // from the starting alpha, and red keeps its 1.
    explosion.doAction(1.0f);
    for (const CParticle& particle : explosion.getParticles()) {
        EXPECT_EQ(particle.getColor()[3], 0.0f);
        EXPECT_EQ(particle.getColor()[0], 1.0f);
    }
}

TEST(CPeExplosion, UpdateThroughTheOwnerPositionDoesNotAge)
{
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CPeExplosion explosion(centre, rgba, 5, 3.0f, 2.0f, nullptr);
    float vehicle[3] = {1.0f, 2.0f, 3.0f};
    // The explosion's owner-position overload takes the position but leaves the time to live at 2,
    // even for a 5 s step.
    explosion.doAction(5.0f, vehicle);
    EXPECT_EQ(explosion.getTimeToLife(), 2.0f);
    EXPECT_EQ(explosion.getPos()[2], 3.0f);
}

TEST(CPeExplosion, WithoutParticlesStillAges)
{
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // With no particles the time still counts down: 2 - 2.5 = -0.5.
    CPeExplosion explosion(centre, rgba, 0, 3.0f, 2.0f, nullptr);
    explosion.doAction(2.5f);
    EXPECT_TRUE(explosion.getParticles().empty());
    EXPECT_FLOAT_EQ(explosion.getTimeToLife(), -0.5f);
}

TEST(CPeRauch, EmitsFromASquareWithTheEmitterAtOneCorner)
{
    float position[3] = {10.0f, 0.0f, 20.0f};
    float rgba[4] = {0.5f, 1.0f, 0.5f, 1.0f};
    std::srand(SEED);
    // Size 1, height 5 and speed 1. The square runs from the emitter toward +x and +z, so x stays
    // in [10, 11). Each particle uses five draws: x, z, two push draws and life.
    const CPeRauch smoke(position, rgba, 200, 1.0f, 5.0f, 1.0f, nullptr);
    ASSERT_EQ(smoke.getParticles().size(), 200u);
    EXPECT_EQ(smoke.getTimeToLife(), 1.0f);

    std::srand(SEED);
    for (const CParticle& particle : smoke.getParticles()) {
        const RiseDraws d = drawSquareSpawn(position, 1.0f, true, 1000, 5.0f, 1.0f);
        expectSpawned(particle, d, 0.0f, 1.0f);
        EXPECT_FLOAT_EQ(particle.getDir()[0], d.push[0]);
        // Smoke rises at dir y = 1 with only the small push sideways, so its direction is not of
        // unit length.
        EXPECT_EQ(particle.getDir()[1], 1.0f);
        EXPECT_FLOAT_EQ(particle.getDir()[2], d.push[1]);
        EXPECT_EQ(particle.getHalfSquareLength(), 0.5f);
        EXPECT_EQ(particle.getColor()[0], 0.5f);
        EXPECT_GE(particle.getPos()[0], 10.0f);
        EXPECT_LT(particle.getPos()[0], 11.0f);
    }
}

TEST(CPeRauch, RectangleSpawnIsCentredOnTheEmitter)
{
    float position[3] = {0.0f, 3.0f, 0.0f};
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::srand(SEED);
    // The eight-argument form takes width 4 and depth 2 before height and speed, and centres the
    // rectangle: x = U*4 - 2 and z = U*2 - 1.
    const CPeRauch smoke(position, rgba, 50, 4.0f, 2.0f, 5.0f, 1.0f, nullptr);

    std::srand(SEED);
    for (const CParticle& particle : smoke.getParticles()) {
        const float x = drawUnit() * 4.0f - 2.0f;
        const float z = drawUnit() * 2.0f - 1.0f;
        // The two push draws are used by the effect but not checked here.
        std::rand();
        std::rand();
        const float life = drawUnit() * 5.0f;
        EXPECT_FLOAT_EQ(particle.getPos()[0], x);
        EXPECT_EQ(particle.getPos()[1], 3.0f);
        EXPECT_FLOAT_EQ(particle.getPos()[2], z);
        EXPECT_FLOAT_EQ(particle.getLife(), life);
    }
}

TEST(CPeRauch, SpawnOnTheEmitterRisesStraightUpAndStillTakesThePushDraws)
{
    float position[3] = {1.0f, 2.0f, 3.0f};
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::srand(SEED);
    // A 0 by 0 rectangle puts every particle on the emitter. The replay skips x, z and both push
    // draws, four calls in all, and checks the life draw. The push is zero because the distance to
    // the centre is zero.
    const CPeRauch smoke(position, rgba, 10, 0.0f, 0.0f, 5.0f, 1.0f, nullptr);

    std::srand(SEED);
    for (const CParticle& particle : smoke.getParticles()) {
        for (int draw = 0; draw < 4; ++draw) {
            std::rand();
        }
        EXPECT_FLOAT_EQ(particle.getLife(), drawUnit() * 5.0f);
        EXPECT_EQ(particle.getDir()[0], 0.0f);
        EXPECT_EQ(particle.getDir()[1], 1.0f);
        EXPECT_EQ(particle.getDir()[2], 0.0f);
    }
}

TEST(CPeRauch, DeadParticlesRespawnAroundTheNewPositionBeforeTheMove)
{
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rgba[4] = {0.5f, 1.0f, 0.5f, 1.0f};
    CPeRauch smoke(position, rgba, 20, 1.0f, 5.0f, 1.0f, nullptr);
    // Every particle outlives no more than 5 s; this update only moves them past their end.
    float vehicle[3] = {100.0f, 1.0f, -50.0f};
    smoke.doAction(6.0f, vehicle);
    for (const CParticle& particle : smoke.getParticles()) {
        ASSERT_LT(particle.getLife(), 0.0f);
    }
    // The effect's position follows the vehicle within the same update.
    EXPECT_EQ(smoke.getPos()[0], 100.0f);

    float tint[4] = {1.0f, 0.2f, 0.2f, 1.0f};
    smoke.setColor4f(tint);
    std::srand(SEED);
    // The respawn step replays draws around the vehicle position in particle order, with life
    // drawn modulo 1100, so a respawned life can reach 1.099 * 5 s. Each particle then moves 0.1 s
    // and takes the tint set just before.
    smoke.doAction(0.1f, vehicle);
    // Smoke's time to live stays at 1 instead of counting down.
    EXPECT_EQ(smoke.getTimeToLife(), 1.0f);

    std::srand(SEED);
    for (const CParticle& particle : smoke.getParticles()) {
        const RiseDraws d = drawSquareSpawn(vehicle, 1.0f, true, 1100, 5.0f, 1.0f);
        expectSpawned(particle, d, 0.1f, 1.0f);
        EXPECT_FLOAT_EQ(particle.getDir()[0], d.push[0]);
        EXPECT_EQ(particle.getColor()[1], 0.2f);
    }
}

TEST(CPeRauch, TintReachesOnlyParticlesThatRespawnAfterIt)
{
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rgba[4] = {0.5f, 1.0f, 0.5f, 1.0f};
    std::srand(SEED);
    CPeRauch smoke(position, rgba, 100, 1.0f, 5.0f, 1.0f, nullptr);
    // Lives run up to 5 s: after 2.5 s roughly half of the particles have died.
    smoke.doAction(2.5f, position);
    // Records which particles were dead before the tint. Both groups must be non-empty for the
    // check below to mean anything.
    std::vector<bool> died;
    for (const CParticle& particle : smoke.getParticles()) {
        died.push_back(particle.getLife() < 0.0f);
    }
    ASSERT_NE(std::count(died.begin(), died.end(), true), 0);
    ASSERT_NE(std::count(died.begin(), died.end(), false), 0);

    float tint[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    smoke.setColor4f(tint);
    // Only particles already dead when tinted respawn with its green 0. The living ones keep the
    // green 1 they spawned with.
    smoke.doAction(0.01f, position);
    for (std::size_t i = 0; i < died.size(); ++i) {
        EXPECT_EQ(smoke.getParticles()[i].getColor()[1], died[i] ? 0.0f : 1.0f) << "particle " << i;
    }
}

TEST(CPeFeuer, EmitsStraightUpWithoutPushDraws)
{
    float position[3] = {2.0f, 0.0f, 2.0f};
    float rgba[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    std::srand(SEED);
    // Fire uses size 2, height 4 and speed 2, and only three draws per particle (x, z and life)
    // with no push, so the replay passes withPush false.
    const CPeFeuer fire(position, rgba, 30, 2.0f, 4.0f, 2.0f, nullptr);
    EXPECT_EQ(fire.getTimeToLife(), 1.0f);

    std::srand(SEED);
    for (const CParticle& particle : fire.getParticles()) {
        const RiseDraws d = drawSquareSpawn(position, 2.0f, false, 1000, 4.0f, 2.0f);
        expectSpawned(particle, d, 0.0f, 2.0f);
        EXPECT_EQ(particle.getDir()[0], 0.0f);
        EXPECT_EQ(particle.getDir()[1], 1.0f);
        EXPECT_EQ(particle.getHalfSquareLength(), 0.25f);
    }
}

TEST(CPeFeuer, RespawnKeepsDirectionAndTakesTheEffectColourAgain)
{
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rgba[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    CPeFeuer fire(position, rgba, 10, 1.0f, 4.0f, 2.0f, nullptr);
    float moved[3] = {5.0f, 0.0f, 5.0f};
    // 3 s outlasts the longest first life of 0.999 * 4 / 2 s. The next step respawns every
    // particle around the moved position in white, still heading straight up, and moves it 0.5 s.
    fire.doAction(3.0f, moved);
    float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    fire.setColor4f(white);
    std::srand(SEED);
    fire.doAction(0.5f, moved);
    EXPECT_EQ(fire.getTimeToLife(), 1.0f);

    std::srand(SEED);
    for (const CParticle& particle : fire.getParticles()) {
        const RiseDraws d = drawSquareSpawn(moved, 1.0f, false, 1100, 4.0f, 2.0f);
        expectSpawned(particle, d, 0.5f, 2.0f);
        EXPECT_EQ(particle.getDir()[1], 1.0f);
        EXPECT_EQ(particle.getColor()[1], 1.0f);
    }
}

TEST(ParticleEffects, HeldAsBaseAndUpdatedThroughTheFollowingSlot)
{
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float rgb[3] = {1.0f, 0.5f, 0.5f};
    // Each effect is owned through a ParticleEngine pointer, so doAction(dt, owner) reaches the
    // effect's own version.
    std::unique_ptr<ParticleEngine> effects[] = {
        std::make_unique<CMuendungsFeuer>(position, position, rgb, 2, 0.5f, 1.5f, nullptr),
        std::make_unique<CPeExplosion>(position, rgba, 2, 1.0f, 1.0f, nullptr),
        std::make_unique<CPeRauch>(position, rgba, 2, 1.0f, 5.0f, 1.0f, nullptr),
        std::make_unique<CPeFeuer>(position, rgba, 2, 1.0f, 5.0f, 1.0f, nullptr),
    };
    // Of these four, the muzzle flash counts down through this overload, 0.5 - 0.25; the explosion
    // keeps its time of 1, and smoke and fire stay at 1.
    const float expectedTime[] = {0.25f, 1.0f, 1.0f, 1.0f};
    float owner[3] = {1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        effects[i]->doAction(0.25f, owner);
        EXPECT_FLOAT_EQ(effects[i]->getTimeToLife(), expectedTime[i]) << "effect " << i;
    }
}
