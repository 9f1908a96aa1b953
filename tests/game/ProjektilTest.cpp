#include "game/objects/Projektil.h"

#include "foundation/config/Weapon.h"
#include "foundation/math/Vector3D.h"
#include "game/level/VehicleData.h"
#include "game/objects/Explosion.h"
#include "game/objects/Fahrzeug.h"
#include "graphics/particles/ParticleEngine.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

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
        record.rotation = 90.0f;
        shooter = std::make_unique<Fahrzeug>(&record, game.get(), nullptr);
    }
    void TearDown() override
    {
        shooter.reset();
        ScratchGameTest::TearDown();
    }

    std::unique_ptr<Projektil> fire()
    {
        const float muzzle[3] = {1.0f, 2.0f, 3.0f};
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
    for (int i = 0; i < 20; ++i) {
        shot->move(0.5f);
    }
    EXPECT_LE(shot->getTTL(), 0.0f);
    EXPECT_EQ(shot->getStatus(), 1);
    shot->explode();
    EXPECT_EQ(shot->getStatus(), 2);
    EXPECT_FLOAT_EQ(shot->getTTL(), 1.0f);
    EXPECT_FLOAT_EQ(shot->getSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(shot->getMoveDirection()[0], 0.0f);
    EXPECT_EQ(shot->getModell()->getModel(), nullptr) << "only the explosion is drawn";
    ASSERT_EQ(shot->getParticleEngineVector()->size(), 1u);
    const ParticleEngine* explosion = shot->getParticleEngineVector()->front();
    shot->move(0.5f);
    EXPECT_FLOAT_EQ(explosion->getTimeToLife(), 0.5f) << "the explosion ages with the projectile";
    shot->move(0.5f);
    EXPECT_LE(shot->getTTL(), 0.0f);
}

TEST_F(ProjektilTest, WeaponThatDoesNotExplodeLeavesTheShotInFlight)
{
    shooter->getWeapon()->setExplodiert(false);
    const auto shot = fire();
    EXPECT_EQ(shot->explode(), 3);
    EXPECT_EQ(shot->getStatus(), 1);
    EXPECT_FLOAT_EQ(shot->getTTL(), 10.0f);
    EXPECT_TRUE(shot->getParticleEngineVector()->empty());
}

TEST_F(ProjektilTest, SecondExplodeRestartsTheTimeAndAddsAnotherExplosion)
{
    const auto shot = fire();
    shot->explode();
    shot->move(0.75f);
    shot->explode();
    EXPECT_FLOAT_EQ(shot->getTTL(), 1.0f);
    EXPECT_EQ(shot->getParticleEngineVector()->size(), 2u);
}

TEST_F(ProjektilTest, ReflectMirrorsTheDirectionAtANormal)
{
    const auto shot = fire();
    const float wall[3] = {-2.0f, 0.0f, 0.0f};
    shot->reflect(wall);
    EXPECT_NEAR(shot->getMoveDirection()[0], -1.0f, 1e-6f);
    const Vector3D floor(0.0f, 1.0f, 0.0f);
    shot->reflect(&floor);
    EXPECT_NEAR(shot->getMoveDirection()[0], -1.0f, 1e-6f);
}

TEST_F(ProjektilTest, ExplosionRecordTakesTheWeaponTimeAndTheShooter)
{
    shooter->getWeapon()->setExplosionTime(2.0f);
    const auto shot = fire();
    const Explosion explosion(shot.get());
    EXPECT_FLOAT_EQ(explosion.getTTL(), 2.0f);
    EXPECT_EQ(explosion.getFahrzeug(), shooter.get());
}

TEST_F(ProjektilTest, ShotWithoutItsModelFliesWithoutABody)
{
    shooter.reset();
    game.reset();
    gametest::fs::remove(root / "data/model/bullet.md2");
    game = std::make_unique<GameClass>();
    game->importModells("data/model/");
    VehicleData record;
    record.name = "lonely";
    shooter = std::make_unique<Fahrzeug>(&record, game.get(), nullptr);
    testing::internal::CaptureStdout();
    const auto shot = fire();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("lonely-1"), std::string::npos) << out;
    EXPECT_NE(out.find("bullet.md2"), std::string::npos) << out;
    EXPECT_EQ(shot->getStatus(), 1);
}
