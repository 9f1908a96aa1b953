/*
 * Tests a projectile fired from a standing vehicle: its starting state, its flight until the time
 * to live runs out, explode switching it from status 1 to status 2 with a particle explosion,
 * reflection off normals, and the Explosion record built from it. A separate test checks
 * Projektil::hullScale against a hand-built two-frame model. fire() builds each shot from the
 * shooter's direction, weapon and next projectile ID, so weapon changes must be made before
 * calling it.
 */
#include "game/objects/Projektil.h"

#include "foundation/config/Weapon.h"
#include "foundation/math/Vector3D.h"
#include "game/level/VehicleData.h"
#include "game/objects/Explosion.h"
#include "game/objects/Fahrzeug.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/Modell.h"
#include "graphics/particles/ParticleEngine.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using gametest::ScratchGameTest;

namespace {

class ProjektilTest : public ScratchGameTest {
protected:
    void SetUp() override
    {
        ScratchGameTest::SetUp();
        VehicleData record;
        record.name = "shooter";
        // A heading of 90 gives a move direction of sin(90°) = 1 along x, which the shot inherits.
        record.rotation = 90.0f;
        // The shooter has no owner.
        shooter = std::make_unique<Fahrzeug>(&record, game.get(), nullptr);
    }
    void TearDown() override
    {
        // The shooter is built with the game's pointer, so it is destroyed before the base
        // teardown while that game still exists.
        shooter.reset();
        ScratchGameTest::TearDown();
    }

    std::unique_ptr<Projektil> fire()
    {
        const float muzzle[3] = {1.0f, 2.0f, 3.0f};
        // Every getNextProjektilID call draws the next number: this argument draws shooter-1, the
        // Projektil constructor draws shooter-2 itself, so the next draw yields shooter-3.
        return std::make_unique<Projektil>(muzzle, shooter->getMoveDirection(), shooter->getWeapon(),
                                           shooter.get(), game.get(), shooter->getNextProjektilID());
    }

    std::unique_ptr<Fahrzeug> shooter;
};

} // namespace

// The shooter stands: its shot starts at the weapon's speed, whatever speed the tank is driven at.
TEST_F(ProjektilTest, StartsInFlightFromTheMuzzleAtWeaponPlusVehicleSpeed)
{
    shooter->setSpeed(0.5f);
    const auto shot = fire();
    EXPECT_EQ(shot->getStatus(), 1);
    // Ten seconds of flight; the next test burns them down in 20 steps.
    EXPECT_FLOAT_EQ(shot->getTTL(), 10.0f);
    EXPECT_FLOAT_EQ(shot->getSpeed(), 20.0f);
    EXPECT_FLOAT_EQ(shot->getRotY(), 90.0f);
    EXPECT_FLOAT_EQ(shot->getPos()[2], 3.0f);
    EXPECT_NEAR(shot->getMoveDirection()[0], 1.0f, 1e-6f);
    EXPECT_EQ(shot->getFahrzeug(), shooter.get());
    EXPECT_EQ(shot->getWeapon(), shooter->getWeapon());
    EXPECT_EQ(shot->getActorName(), "shooter-1") << "the constructor's own draw is 2";
    EXPECT_EQ(shooter->getNextProjektilID(), "shooter-3");
    EXPECT_FLOAT_EQ(shot->getModell()->getScale(), 0.01f);
}

TEST_F(ProjektilTest, FliesTenSecondsThenExplodesForTheExplosionTime)
{
    const auto shot = fire();
    // 20 steps of 0.5 s are exactly the 10 s time to live, so TTL reaches 0 or below, yet the
    // status stays 1 because moving alone never explodes the shot.
    for (int i = 0; i < 20; ++i) {
        shot->move(0.5f);
    }
    EXPECT_LE(shot->getTTL(), 0.0f);
    EXPECT_EQ(shot->getStatus(), 1);
    // Explode switches to status 2, restarts the time with the explosion time of 1 s, stops the
    // shot and drops its model.
    shot->explode();
    EXPECT_EQ(shot->getStatus(), 2);
    EXPECT_FLOAT_EQ(shot->getTTL(), 1.0f);
    EXPECT_FLOAT_EQ(shot->getSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(shot->getMoveDirection()[0], 0.0f);
    EXPECT_EQ(shot->getModell()->getModel(), nullptr) << "only the explosion is drawn";
    ASSERT_EQ(shot->getParticleEngineVector()->size(), 1u);
    const ParticleEngine* explosion = shot->getParticleEngineVector()->front();
    // One 0.5 s step ages the explosion's particle engine too: 1.0 becomes 0.5.
    shot->move(0.5f);
    EXPECT_FLOAT_EQ(explosion->getTimeToLife(), 0.5f) << "the explosion ages with the projectile";
    shot->move(0.5f);
    EXPECT_LE(shot->getTTL(), 0.0f);
}

TEST_F(ProjektilTest, WeaponThatDoesNotExplodeLeavesTheShotInFlight)
{
    // The weapon is the same object the shot gets, so this setting applies to the shot fired next.
    shooter->getWeapon()->setExplodiert(false);
    const auto shot = fire();
    // With a non-exploding weapon, explode returns 3 and changes nothing: still in flight with the
    // full 10 s and no particle engine.
    EXPECT_EQ(shot->explode(), 3);
    EXPECT_EQ(shot->getStatus(), 1);
    EXPECT_FLOAT_EQ(shot->getTTL(), 10.0f);
    EXPECT_TRUE(shot->getParticleEngineVector()->empty());
}

TEST_F(ProjektilTest, SecondExplodeRestartsTheTimeAndAddsAnotherExplosion)
{
    const auto shot = fire();
    shot->explode();
    // After 0.75 s, 0.25 s of explosion would be left; the second explode resets it to 1 s and
    // appends a second engine instead of replacing the first.
    shot->move(0.75f);
    shot->explode();
    EXPECT_FLOAT_EQ(shot->getTTL(), 1.0f);
    EXPECT_EQ(shot->getParticleEngineVector()->size(), 2u);
}

TEST_F(ProjektilTest, ReflectMirrorsTheDirectionAtANormal)
{
    const auto shot = fire();
    // The normal does not need unit length: the direction (1, 0, 0) mirrored at (-2, 0, 0) gives x
    // = -1. The floor normal after it leaves x unchanged.
    const float wall[3] = {-2.0f, 0.0f, 0.0f};
    shot->reflect(wall);
    EXPECT_NEAR(shot->getMoveDirection()[0], -1.0f, 1e-6f);
    const Vector3D floor(0.0f, 1.0f, 0.0f);
    shot->reflect(&floor);
    EXPECT_NEAR(shot->getMoveDirection()[0], -1.0f, 1e-6f);
}

TEST_F(ProjektilTest, ExplosionRecordTakesTheWeaponTimeAndTheShooter)
{
    // Set before firing; the Explosion built from the shot takes this 2 s and the shot's vehicle.
    shooter->getWeapon()->setExplosionTime(2.0f);
    const auto shot = fire();
    const Explosion explosion(shot.get());
    EXPECT_FLOAT_EQ(explosion.getTTL(), 2.0f);
    EXPECT_EQ(explosion.getFahrzeug(), shooter.get());
}

TEST_F(ProjektilTest, ShotWithoutItsModelFliesWithoutABody)
{
    // The shooter goes before the game, then the bullet model is deleted from the copied data and
    // a fresh game imports the models without it.
    shooter.reset();
    game.reset();
    gametest::fs::remove(root / "data/model/bullet.md2");
    game = std::make_unique<GameClass>();
    game->importModells("data/model/");
    VehicleData record;
    record.name = "lonely";
    shooter = std::make_unique<Fahrzeug>(&record, game.get(), nullptr);
    // The missing model is reported on stdout with the shot's ID and the file name, and the shot
    // still starts in flight.
    testing::internal::CaptureStdout();
    const auto shot = fire();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("lonely-1"), std::string::npos) << out;
    EXPECT_NE(out.find("bullet.md2"), std::string::npos) << out;
    EXPECT_EQ(shot->getStatus(), 1);
}

// The hull counts every packed byte alike, the drawing by the frame's scale of its axis. However the
// frame scales its axes, the hull a shot drawn at 0.01 is cooked at has the drawn size along the axis the
// drawing is longest along.
TEST(ProjektilHull, TakesTheDrawnSizeAlongTheLongestAxisWhateverTheAxesScales)
{
    // Each case sets frame 1 with one vertex packed at 5 on every axis and one at far, with
    // per-axis scales that may be negative. For example, in "z scaled least but longest" the drawn
    // spans are 15·0.3 = 4.5 along y and 195·0.1 = 19.5 along z, so z is the longest axis.
    const struct {
        const char* what;
        float unit[3];
        unsigned char far[3];
        int longest;
    } cases[] = {
        {"every axis alike", {0.384f, 0.384f, 0.384f}, {26, 26, 90}, 2},
        {"x scaled most and longest", {0.5f, 0.1f, 0.2f}, {40, 40, 40}, 0},
        {"z scaled least but longest", {0.3f, 0.3f, 0.1f}, {10, 20, 200}, 2},
        {"y longest, x mirrored", {-0.2f, 0.4f, 0.1f}, {50, 60, 90}, 1},
    };
    for (const auto& c : cases) {
        Md2Model model;
        model.header.num_frames = 2;
        model.header.num_vertices = 2;
        // The brackets zero-initialise the frames, so frame 0 stays all zero.
        model.frames = new Md2Frame[2]();
        for (int f = 0; f < 2; ++f) {
            model.frames[f].verts = new Md2Vertex[2]();
        }
        Md2Frame& pose = model.frames[1];
        for (int a = 0; a < 3; ++a) {
            pose.scale[a] = c.unit[a];
            pose.verts[0].v[a] = 5;
            pose.verts[1].v[a] = c.far[a];
        }
        Modell shot(&model);
        shot.setScale(0.01f);
        const int a = c.longest;
        // Span along the longest axis, e.g. 200 - 5 = 195 for z, drawn as 195 · 0.1 · 0.01 = 0.195
        // units.
        const float span = float(c.far[a] - 5);
        const float drawn = span * std::fabs(c.unit[a]) * 0.01f;
        // The hull counts packed steps at MD2_HULL_UNIT each, so hullScale must bring that to the
        // drawn size within a relative 1e-5.
        const float hull = span * static_cast<float>(MD2_HULL_UNIT) * Projektil::hullScale(shot);
        EXPECT_NEAR(hull, drawn, 1e-5f * drawn) << c.what;
    }
}
