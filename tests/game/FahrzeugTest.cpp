/*
 * Checks the vehicle class on a scratch game: its built-in values and default weapon, how held
 * driving keys become speed and heading, how the heading wraps and carries turret and muzzle
 * along, and what damage, explosion, shooting and weapon sharing do to its status and effect list.
 * Most tests build their vehicle through makeVehicle, which fills a level record and, with smoke
 * on, adds one smoke effect, so that smoke is entry 0 of the effect list and later effects follow
 * it. Several expectations trace fixed sequences of move and driveStep calls, whose order and
 * frame lengths set the numbers checked.
 */
#include "game/objects/Fahrzeug.h"

#include "foundation/config/Weapon.h"
#include "game/level/VehicleData.h"
#include "game/objects/Projektil.h"
#include "game/objects/Turm.h"
#include "graphics/particles/CPeRauch.h"
#include "graphics/particles/ParticleEngine.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using gametest::ScratchGameTest;

namespace {

// Degrees to radians, so the expected move direction can be built with std::sin and std::cos from
// a heading given in degrees.
constexpr float DEG = 0.017453292f;

class FahrzeugTest : public ScratchGameTest {
protected:
    // A vehicle of the given type (none: the built-in defaults) with its smoke, as the level start
    // makes it.
    std::unique_ptr<Fahrzeug> makeVehicle(const std::string& type = "", int life = 100, bool smoke = true)
    {
        VehicleData record;
        record.name = "tank-a";
        record.fahrzeugtyp = type;
        record.life = life;
        // Only x is set; the muzzle and explosion expectations below start from x 5 with y and z
        // at 0.
        record.pos[0] = 5.0f;
        // No player is attached; the tests press the keys through the vehicle's setters
        // themselves.
        auto vehicle = std::make_unique<Fahrzeug>(&record, game.get(), nullptr);
        if (smoke) {
            float colour[4] = {1.0f, 0.5f, 0.5f, 1.0f};
            // The effect is handed over as a raw new; the damage tests read it back as entry 0 of
            // getParticleEngineVector.
            vehicle->addPertikleEffekt(
                new CPeRauch(vehicle->getPos(), colour, 4, 1.0f, 5.0f, 1.0f, game->getTextureHolder()));
        }
        return vehicle;
    }
};

} // namespace

// A type name the game does not know leaves every driving value at its built-in default and gives
// no turret; 10, 1.5, 10 and -4 are the numbers the driving tests below compute with.
TEST_F(FahrzeugTest, UnknownTypeGivesTheBuiltInDefaults)
{
    const auto vehicle = makeVehicle("no such type");
    EXPECT_FLOAT_EQ(vehicle->getAccel(), 10.0f);
    EXPECT_FLOAT_EQ(vehicle->getTurningrate(), 1.5f);
    EXPECT_FLOAT_EQ(vehicle->getMaxSpeedForward(), 10.0f);
    EXPECT_FLOAT_EQ(vehicle->getMaxSpeedReturn(), -4.0f);
    EXPECT_EQ(vehicle->getMaxLife(), 100u);
    EXPECT_EQ(vehicle->getTurm(), nullptr);
    // Compares pointers: the vehicle's model must wrap the same model the game holds under
    // tank1.md2.
    EXPECT_EQ(vehicle->getModell()->getModel(), game->getModell("tank1.md2"));
    // Status 1 is where a vehicle starts; damage moves it to 3, an explosion to 4, and the end of
    // the explosion timer to 5.
    EXPECT_EQ(vehicle->getStatus(), 1);
    EXPECT_EQ(vehicle->getActorName(), "tank-a");
    float muzzle[3];
    vehicle->getPosMuendung(muzzle);
    EXPECT_FLOAT_EQ(muzzle[0], 5.0f) << "without a turret the muzzle is the vehicle position";
}

TEST_F(FahrzeugTest, NewVehicleCarriesAFreshDefaultWeapon)
{
    const auto vehicle = makeVehicle();
    const Weapon* weapon = vehicle->getWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FLOAT_EQ(weapon->getShootDelay(), 1.0f);
    // A reload time of 1.0 at creation is why the first shoot call in the projectile test returns
    // nullptr.
    EXPECT_FLOAT_EQ(weapon->getReloadTime(), 1.0f);
    EXPECT_FLOAT_EQ(weapon->getSpeed(), 20.0f);
    EXPECT_TRUE(weapon->getExplodiert());
}

// Worked: forward held 40 frames gives 40 × 0.2 = 8; 60 frames would give 12 and stop at 10;
// backward 40 frames would give -8 and stop at -4. Turning adds 1.5 × 0.02 = 0.03 degrees a frame,
// so 10 frames give 0.3 to the left, or -0.3 to the right, which wraps to 359.7.
TEST_F(FahrzeugTest, DrivingKeysTurnIntoSpeedAndHeading)
{
    struct Case {
        const char* what;
        bool forward, backward, left, right;
        int frames;
        float speed;
        float heading;
    };
    // Frames of 0.02 s, each with one physics step as long, with accel 10 and turning rate 1.5: 0.2 of
    // speed a step up to 10, down to -4. Without a body the ground speed is 0, which a tank with no drive
    // key, or both, coasts at.
    const Case cases[] = {
        {"forward once", true, false, false, false, 1, 0.2f, 0.0f},
        {"forward held", true, false, false, false, 40, 8.0f, 0.0f},
        {"forward held past the top speed", true, false, false, false, 60, 10.0f, 0.0f},
        {"backward held past the reverse limit", false, true, false, false, 40, -4.0f, 0.0f},
        {"both drive keys", true, true, false, false, 10, 0.0f, 0.0f},
        {"left held", false, false, true, false, 10, 0.0f, 0.3f},
        {"right held", false, false, false, true, 10, 0.0f, 360.0f - 0.3f},
        {"both turn keys", false, false, true, true, 10, 0.0f, 0.0f},
    };
    // A fresh vehicle per case, so every case starts from speed 0 and heading 0.
    for (const Case& c : cases) {
        const auto vehicle = makeVehicle();
        vehicle->setKeyForward(c.forward);
        vehicle->setKeyBackward(c.backward);
        vehicle->setKeyLeft(c.left);
        vehicle->setKeyRight(c.right);
        for (int i = 0; i < c.frames; ++i) {
            // driveStep alone changes the speed, as the inverted-limit test shows; each frame runs
            // move first and driveStep second with the same length.
            vehicle->move(0.02f);
            vehicle->driveStep(0.02f);
        }
        EXPECT_NEAR(vehicle->getSpeed(), c.speed, 1e-4f) << c.what;
        EXPECT_NEAR(vehicle->getRotY(), c.heading, 1e-3f) << c.what;
    }
}

// setRotY adds or subtracts 360 only once: 370 gives 10, -10 gives 350, but 730 gives 370, still
// above a full turn. The move direction follows the stored heading as sine on x and cosine on z,
// so heading 0 moves along +z.
TEST_F(FahrzeugTest, HeadingWrapsOnceAndKeepsTheMoveDirectionInStep)
{
    struct Case {
        float set;
        float heading;
    };
    const Case cases[] = {{370.0f, 10.0f}, {-10.0f, 350.0f}, {730.0f, 370.0f}, {0.0f, 0.0f}};
    const auto vehicle = makeVehicle();
    for (const Case& c : cases) {
        vehicle->setRotY(c.set);
        EXPECT_FLOAT_EQ(vehicle->getRotY(), c.heading) << "setRotY(" << c.set << ")";
        EXPECT_FLOAT_EQ(vehicle->getMoveDirection()[0], std::sin(c.heading * DEG)) << c.set;
        EXPECT_FLOAT_EQ(vehicle->getMoveDirection()[2], std::cos(c.heading * DEG)) << c.set;
    }
}

TEST_F(FahrzeugTest, TurretAndMuzzleTurnWithTheHeading)
{
    // The "tank" type has a turret: the muzzle sits 1 up and 2 forward of the vehicle at x 5, and
    // turning to 90 swings the forward 2 from +z onto +x, giving (7, 1, 0).
    const auto vehicle = makeVehicle("tank");
    ASSERT_NE(vehicle->getTurm(), nullptr);
    float muzzle[3];
    vehicle->getPosMuendung(muzzle);
    EXPECT_NEAR(muzzle[0], 5.0f, 1e-5f);
    EXPECT_NEAR(muzzle[1], 1.0f, 1e-5f);
    EXPECT_NEAR(muzzle[2], 2.0f, 1e-5f) << "muzzle 2 ahead along +z at heading 0";

    vehicle->setRotY(90.0f);
    vehicle->getPosMuendung(muzzle);
    EXPECT_NEAR(muzzle[0], 7.0f, 1e-5f) << "heading 90 faces +x";
    EXPECT_NEAR(muzzle[1], 1.0f, 1e-5f);
    EXPECT_NEAR(muzzle[2], 0.0f, 1e-5f);
}

// The turret offset (1, 0, 0) is turned with the heading at each of four quarter-turn setRotY
// calls; after the full turn it must be back at (1, 0, 0) with its length of 1 kept.
TEST_F(FahrzeugTest, TurretOffsetTurnsWithTheHeadingInsteadOfShrinking)
{
    VehicleData record;
    record.name = "offset";
    record.fahrzeugtyp = "tank";
    // Built directly, without smoke; here the record outlives the vehicle.
    Fahrzeug vehicle(&record, game.get(), nullptr);
    const float sideways[3] = {1.0f, 0.0f, 0.0f};
    vehicle.getTurm()->setPos(sideways);
    for (int step = 1; step <= 4; ++step) {
        vehicle.setRotY(90.0f * static_cast<float>(step));
    }
    EXPECT_NEAR(vehicle.getTurm()->getPos()[0], 1.0f, 1e-5f) << "a full turn brings the offset back";
    EXPECT_NEAR(vehicle.getTurm()->getPos()[2], 0.0f, 1e-5f);
}

// Life 20: the first hit of 10 leaves 10 and status 3 with the smoke tinted; the second reaches 0,
// moves to status 4 and adds the explosion effects with a 3.0 s timer. From then on shoot and move
// do nothing even when reload and keys would allow them.
TEST_F(FahrzeugTest, TwoHitsOfTenOnLifeTwentyDamageThenExplode)
{
    const auto vehicle = makeVehicle("", 20);
    vehicle->addDamage(10);
    EXPECT_EQ(vehicle->getStatus(), 3);
    EXPECT_EQ(vehicle->getLife(), 10);
    const float* tint = (*vehicle->getParticleEngineVector())[0]->getColor4f();
    EXPECT_FLOAT_EQ(tint[0], 0.9f) << "red = 1 - life / maxLife";
    EXPECT_FLOAT_EQ(tint[1], 0.4f);
    EXPECT_FLOAT_EQ(tint[2], 0.4f);
    EXPECT_FLOAT_EQ(tint[3], 1.0f);

    vehicle->addDamage(10);
    EXPECT_EQ(vehicle->getStatus(), 4);
    // The ten entries are the smoke at 0, eight random bursts at 1 to 8 and a core at 9, as the
    // next test reads them.
    EXPECT_EQ(vehicle->getParticleEngineVector()->size(), 10u) << "smoke and nine explosions";
    EXPECT_FLOAT_EQ(vehicle->getExplodeTimer(), 3.0f);

    // Zero reload, so the exploding status is the only thing left that can refuse the shot.
    vehicle->getWeapon()->setReloadTime(0.0f);
    EXPECT_EQ(vehicle->shoot(), nullptr) << "an exploding vehicle does not shoot";
    vehicle->setKeyForward(true);
    vehicle->setKeyLeft(true);
    vehicle->move(0.02f);
    EXPECT_FLOAT_EQ(vehicle->getSpeed(), 0.0f) << "nor drive";
    EXPECT_FLOAT_EQ(vehicle->getRotY(), 0.0f);
}

// The test records the std::rand sequence after seeding 7, reseeds and lets the explosion draw
// from it, then reads burst i from offset 158 × i. Of each burst's draws, three give the centre
// offset (d % 4000 + 1) / 1000 - 2, from -1.999 to 2.0 around (5, 0, 0), three give the colour
// from 0.001 to 1.0, and one the lifetime from 0.001 to 10.0 s.
TEST_F(FahrzeugTest, ExplosionDrawsItsRandomNumbersInOrder)
{
    // Each burst draws 8 numbers, then its 50 particles draw 3 each for their directions.
    constexpr int kPerBurst = 8 + 50 * 3;
    const auto vehicle = makeVehicle("", 10);
    std::srand(7);
    std::vector<int> draws(8 * kPerBurst + 1);
    for (int& d : draws) {
        d = std::rand();
    }
    std::srand(7);
    vehicle->addDamage(10);
    const auto& effects = *vehicle->getParticleEngineVector();
    ASSERT_EQ(effects.size(), 10u);
    for (int i = 0; i < 8; ++i) {
        const int* d = draws.data() + kPerBurst * i;
        const float* centre = effects[1 + i]->getPos();
        EXPECT_FLOAT_EQ(centre[0], 5.0f + ((d[0] % 4000 + 1) / 1000.0f - 2.0f)) << "burst " << i;
        EXPECT_FLOAT_EQ(centre[1], 0.0f + ((d[1] % 4000 + 1) / 1000.0f - 2.0f)) << "burst " << i;
        EXPECT_FLOAT_EQ(centre[2], 0.0f + ((d[2] % 4000 + 1) / 1000.0f - 2.0f)) << "burst " << i;
        const float* colour = effects[1 + i]->getColor4f();
        EXPECT_FLOAT_EQ(colour[0], (d[3] % 1000 + 1) / 1000.0f) << "burst " << i;
        EXPECT_FLOAT_EQ(colour[1], (d[4] % 1000 + 1) / 1000.0f) << "burst " << i;
        EXPECT_FLOAT_EQ(colour[2], (d[5] % 1000 + 1) / 1000.0f) << "burst " << i;
        EXPECT_FLOAT_EQ(colour[3], 1.0f);
        EXPECT_FLOAT_EQ(effects[1 + i]->getTimeToLife(), (d[6] % 10000 + 1) / 1000.0f) << "burst " << i;
    }
    // The core, last in the list, sits at the vehicle position and lasts 3.0 s, the same as the
    // explode timer.
    const ParticleEngine* core = effects[9];
    EXPECT_FLOAT_EQ(core->getPos()[0], 5.0f);
    EXPECT_FLOAT_EQ(core->getColor4f()[1], 0.25f);
    EXPECT_FLOAT_EQ(core->getTimeToLife(), 3.0f);
}

// Thirty moves of 0.1 take the 3.0 s timer down to zero but not below; the 31st takes it below 0
// and only the 32nd sets status 5, one move later.
TEST_F(FahrzeugTest, ExplodingVehicleIsDestroyedOnTheMoveAfterItsTimerRanOut)
{
    const auto vehicle = makeVehicle("", 10);
    vehicle->addDamage(10);
    ASSERT_EQ(vehicle->getStatus(), 4);
    for (int i = 0; i < 30; ++i) {
        vehicle->move(0.1f);
    }
    EXPECT_EQ(vehicle->getStatus(), 4) << "3.0 s subtracted, the timer is not yet below 0";
    vehicle->move(0.1f);
    EXPECT_EQ(vehicle->getStatus(), 4) << "timer now below 0; status 5 follows on the next move";
    vehicle->move(0.1f);
    EXPECT_EQ(vehicle->getStatus(), 5);
}

// With smoke off the effect list is empty: a vehicle brought to life 0 then keeps status 1 and
// gets no explosion.
TEST_F(FahrzeugTest, DamageWithoutEffectsOnlyLowersLife)
{
    const auto vehicle = makeVehicle("", 10, false);
    vehicle->addDamage(10);
    EXPECT_EQ(vehicle->getLife(), 0);
    EXPECT_EQ(vehicle->getStatus(), 1);
    EXPECT_TRUE(vehicle->getParticleEngineVector()->empty());
}

// Projectile names are the actor name plus an odd counter, 1, 3, 5, and every shot sets the reload
// back to the shoot delay of 1.0, so each round zeroes it first.
TEST_F(FahrzeugTest, ProjectilesAreNamedWithOddNumbersAndWaitForTheReload)
{
    const auto vehicle = makeVehicle();
    EXPECT_EQ(vehicle->shoot(), nullptr) << "the weapon starts with 1.0 s of reload";
    const char* const names[] = {"tank-a-1", "tank-a-3", "tank-a-5"};
    for (const char* name : names) {
        vehicle->getWeapon()->setReloadTime(0.0f);
        // The caller owns the returned projectile.
        std::unique_ptr<Projektil> shot(vehicle->shoot());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->getActorName(), name);
        EXPECT_FLOAT_EQ(vehicle->getWeapon()->getReloadTime(), 1.0f) << "a shot reloads for the shoot delay";
    }
}

// Six moves of 0.1 s carry the 0.5 s flash past its end in the sixth frame; it is removed from the
// list on the seventh move, leaving only the smoke.
TEST_F(FahrzeugTest, MuzzleFlashIsDeletedOneFrameAfterItsHalfSecond)
{
    const auto vehicle = makeVehicle();
    vehicle->getWeapon()->setReloadTime(0.0f);
    std::unique_ptr<Projektil> shot(vehicle->shoot());
    ASSERT_EQ(vehicle->getParticleEngineVector()->size(), 2u) << "smoke and muzzle flash";
    for (int i = 0; i < 6; ++i) {
        vehicle->move(0.1f);
    }
    EXPECT_EQ(vehicle->getParticleEngineVector()->size(), 2u) << "the flash ran out in this frame";
    vehicle->move(0.1f);
    EXPECT_EQ(vehicle->getParticleEngineVector()->size(), 1u);
}

// The projectile holds the weapon too: after the vehicle is reset the weapon stays alive and
// reachable through the shot, and it is freed only when the shot goes.
TEST_F(FahrzeugTest, WeaponOutlivesTheVehicleUntilItsLastProjectileIsGone)
{
    auto vehicle = makeVehicle();
    vehicle->getWeapon()->setReloadTime(0.0f);
    std::unique_ptr<Projektil> shot(vehicle->shoot());
    const std::weak_ptr<Weapon> weapon = vehicle->shareWeapon();
    vehicle.reset();
    ASSERT_FALSE(weapon.expired());
    EXPECT_FLOAT_EQ(shot->getWeapon()->getExplosionTime(), 1.0f);
    shot.reset();
    EXPECT_TRUE(weapon.expired());
}

// Limits set the wrong way round on a vehicle are taken in order: forward drives up to the higher, backward
// down to the lower.
TEST_F(FahrzeugTest, InvertedSpeedLimitsDriveBetweenTheTwoInOrder)
{
    const struct {
        bool forward;
        float speed;
    } cases[] = {{true, 10.0f}, {false, -4.0f}};
    // 100 steps of 0.1 s, each adding 1.0 of speed at accel 10, are more than enough to reach
    // either limit from 0, so the final speed shows which limit each key stops at.
    for (const auto& c : cases) {
        const auto vehicle = makeVehicle();
        vehicle->setMaxSpeedForward(-4.0f);
        vehicle->setMaxSpeedReturn(10.0f);
        vehicle->setKeyForward(c.forward);
        vehicle->setKeyBackward(!c.forward);
        for (int i = 0; i < 100; ++i) {
            vehicle->driveStep(0.1f);
        }
        EXPECT_FLOAT_EQ(vehicle->getSpeed(), c.speed) << (c.forward ? "forward" : "backward");
    }
}
