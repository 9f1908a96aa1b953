// A shot meeting a tank through the real physics scene: the contact report explodes the shot and
// deals the tank 10 damage, where the tank is drawn whichever way it faces.
#include "game/GameClass.h"
#include "game/level/VehicleData.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/Projektil.h"
#include "game/players/ComputerSpieler.h"
#include "graphics/models/Md2Model.h"
#include "graphics/particles/CPeRauch.h"
#include "physx-klassen/PhysXAccess.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxUserContactReport.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

using gametest::ScratchGameTest;

namespace {

// Builds vehicles straight from a VehicleData record and fires by hand, pairing each shot with
// every vehicle as the update does. This lets contacts and reports be driven without doAction.
class HitRule : public ScratchGameTest {
protected:
    // A vehicle in the game's list; with a body it also gets a dynamic actor in the scene.
    Fahrzeug* addVehicle(const char* name, float z, Owner* owner, bool withBody)
    {
        // x is always 0 here; only z varies.
        return addVehicleAt(name, 0.0f, z, owner, withBody);
    }

    Fahrzeug* addVehicleAt(const char* name, float x, float z, Owner* owner, bool withBody)
    {
        VehicleData record;
        record.name = name;
        record.pos[0] = x;
        // Height 0.5, the same as lift in the update tests.
        record.pos[1] = 0.5f;
        record.pos[2] = z;
        Fahrzeug* vehicle = new Fahrzeug(&record, game.get(), owner);
        float smoke[4] = {1.0f, 0.5f, 0.5f, 1.0f};
        // Smoke makes the vehicle count damage, as arm does in the update tests.
        vehicle->addPertikleEffekt(new CPeRauch(vehicle->getPos(), smoke, 4, 1.0f, 5.0f, 1.0f, nullptr));
        game->getFahrzeugvektor()->push_back(vehicle);
        // Without a body the vehicle has no actor, so actorOf(name) cannot be used for it.
        if (withBody) {
            // The actor takes the vehicle's name, which is the name the tests pass to actorOf.
            gametest::addBody(*game, vehicle, name);
        }
        return vehicle;
    }

    Projektil* fire(Fahrzeug* shooter)
    {
        // No reload time, so shoot is not held back by the previous shot.
        shooter->getWeapon()->setReloadTime(0.0f);
        Projektil* shot = shooter->shoot();
        game->getProjektilvektor()->push_back(shot);
        // The pairing includes the shooter itself.
        for (Fahrzeug* vehicle : *game->getFahrzeugvektor()) {
            game->getPhysXAccess()->setContactReport(shot, vehicle);
        }
        return shot;
    }

    NxActor* actorOf(const std::string& name) const
    {
        return game->getPhysXAccess()->getActorMap().at(name).getActor();
    }

    // Frames of 1/60 s, then the poses go to the game objects as at the start of an update.
    void stepFrames(int frames)
    {
        NxScene* scene = game->getPhysXAccess()->getScene();
        for (int i = 0; i < frames; ++i) {
            scene->simulate(1.0f / 60.0f);
            scene->fetchResults(NX_RIGID_BODY_FINISHED, false);
        }
        // Poses are copied once, after all the frames, so the game objects see only the final
        // pose.
        game->getPhysXAccess()->updateObjects();
    }

    // Steps the scene in real time until the shot explodes or three seconds have passed.
    void stepUntilExploded(const Projektil* shot)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Status 1 is the flying shot. The loop never steps the scene itself; it only calls
        // updateObjects over wall-clock time.
        while (shot->getStatus() == 1 && std::chrono::steady_clock::now() < deadline) {
            game->getPhysXAccess()->updateObjects();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
};

// A tank 4.8 units long and 0.96 wide, drawn where its hull is: the frame's scale is the hull's byte unit and
// its translation centres the box on the tank's position. At heading 0 it lies along z; turned by 90
// degrees, along x.
gametest::Md2Spec longTank()
{
    gametest::Md2Spec tank;
    tank.corner[1] = 100;
    for (float& scale : tank.scale) {
        scale = static_cast<float>(MD2_HULL_UNIT);
    }
    // −0.48 and −2.4 are half of 0.96 and 4.8, which centres the box on the tank's position.
    tank.translate[0] = -0.48f;
    tank.translate[1] = -2.4f;
    return tank;
}

// A shot passing 1.8 units beside the tank's centre, along game z or along game x.
struct PassingShot {
    // The tank's heading in degrees.
    float heading;
    // Chooses whether the shot flies along game z or along game x.
    bool alongZ;
    // Whether the shot should hit.
    bool hits;
    const char* where;
};

// gtest prints the parameter through this, so a failure names its case by where.
std::ostream& operator<<(std::ostream& out, const PassingShot& shot)
{
    return out << shot.where;
}

// Against half-sizes of 0.48 and 2.4, an offset of 1.8 misses along the narrow side and hits
// across the length. It hits only where the crossing runs along the hull's long axis.
const PassingShot PASSING_SHOTS[] = {
    {0.0f, true, false, "beside the unturned tank"},
    {0.0f, false, true, "across the unturned tank's length"},
    {90.0f, true, true, "across the turned tank's length"},
    {90.0f, false, false, "beside the turned tank, where it lay unturned"},
};

class TurnedHull : public HitRule, public ::testing::WithParamInterface<PassingShot> {
protected:
    // Runs before SetUp, so SetUp writes the long tank's model.
    TurnedHull() { tankModel = gametest::md2Bytes(longTank()); }
};

} // namespace

TEST_P(TurnedHull, ShotMeetsTheTankWhereItsModelLies)
{
    const PassingShot& shot = GetParam();
    Fahrzeug* target = addVehicle("target", 0.0f, game->getComputerSpieler(), true);
    target->setRotY(shot.heading);
    const float offset = 1.8f;
    // Along z, the shooter sits at x = 1.8, z = −8 and faces heading 0. Along x, it sits at x =
    // −8, z = 1.8 and faces 90.
    Fahrzeug* shooter = shot.alongZ ? addVehicleAt("shooter", offset, -8.0f, nullptr, false)
                                    : addVehicleAt("shooter", -8.0f, offset, nullptr, false);
    shooter->setRotY(shot.alongZ ? 0.0f : 90.0f);
    game->getPhysXAccess()->setFixedTimeStep(1.0f / 60.0f);
    const Projektil* fired = fire(shooter);
    // Position index 2 is z and 0 is x.
    const int along = shot.alongZ ? 2 : 0;
    // Stops once the shot explodes or passes 6, beyond the 2.4 half-length, with at most 120
    // passes.
    for (int frame = 0; frame < 120 && fired->getStatus() == 1 && fired->getPos()[along] < 6.0f; ++frame) {
        game->getPhysXAccess()->updateObjects();
    }
    if (shot.hits) {
        EXPECT_EQ(fired->getStatus(), 2) << "the shot explodes on the tank";
        EXPECT_EQ(target->getLife(), 90);
    } else {
        EXPECT_EQ(fired->getStatus(), 1) << "the shot flies past";
        EXPECT_GE(fired->getPos()[along], 6.0f) << "beyond the tank";
        EXPECT_EQ(target->getLife(), 100);
    }
}

INSTANTIATE_TEST_SUITE_P(PassingShots, TurnedHull, ::testing::ValuesIn(PASSING_SHOTS));

TEST_F(HitRule, ShotAtAComputerTankExplodesOnContactAndDealsTen)
{
    Fahrzeug* target = addVehicle("target", 0.0f, game->getComputerSpieler(), true);
    Fahrzeug* shooter = addVehicle("shooter", -8.0f, nullptr, false);
    const Projektil* shot = fire(shooter);
    stepUntilExploded(shot);
    EXPECT_EQ(shot->getStatus(), 2) << "the shot explodes on contact";
    EXPECT_EQ(target->getLife(), 90);
    // Ten damage out of 100 leaves the target at status 3, not exploding.
    EXPECT_EQ(target->getStatus(), 3);
    // Without a body, the shooter cannot be touched.
    EXPECT_EQ(shooter->getLife(), 100);
}

TEST_F(HitRule, ExplodingTankTakesNoDamageButADestroyedOneDoes)
{
    Fahrzeug* target = addVehicle("target", 0.0f, game->getComputerSpieler(), true);
    Fahrzeug* shooter = addVehicle("shooter", -30.0f, nullptr, true);
    // With smoke, losing all 10 life puts it into the exploding status 4.
    target->setLife(10);
    target->addDamage(10);
    ASSERT_EQ(target->getStatus(), 4);
    // A pair built by hand and passed straight to onContactNotify, with no physics step.
    NxContactPair pair;
    const Projektil* first = fire(shooter);
    pair.actors[0] = actorOf(first->getActorName());
    pair.actors[1] = actorOf("target");
    game->getPhysXAccess()->onContactNotify(pair, NX_NOTIFY_ON_TOUCH);
    EXPECT_EQ(first->getStatus(), 1) << "the shot flies on";
    // While exploding, the hit neither stops the shot nor takes any life.
    EXPECT_EQ(target->getLife(), 0);

    // The explosion is moved on until the tank reaches status 5.
    while (target->getStatus() != 5) {
        target->move(0.5f);
    }
    game->getPhysXAccess()->onContactNotify(pair, NX_NOTIFY_ON_TOUCH);
    EXPECT_EQ(first->getStatus(), 2);
    // Life drops below zero, to −10, so damage is not floored at 0.
    EXPECT_EQ(target->getLife(), -10);
}

TEST_F(HitRule, PairReportedInEitherOrderHitsTheVehicle)
{
    Fahrzeug* target = addVehicle("target", 0.0f, game->getComputerSpieler(), true);
    Fahrzeug* shooter = addVehicle("shooter", -30.0f, nullptr, true);
    const Projektil* first = fire(shooter);
    NxContactPair registered;
    registered.actors[0] = actorOf(first->getActorName());
    registered.actors[1] = actorOf("target");
    game->getPhysXAccess()->onContactNotify(registered, NX_NOTIFY_ON_TOUCH);
    EXPECT_EQ(first->getStatus(), 2);
    EXPECT_EQ(target->getLife(), 90);

    const Projektil* second = fire(shooter);
    NxContactPair swapped;
    swapped.actors[0] = actorOf("target");
    swapped.actors[1] = actorOf(second->getActorName());
    // The actors are reversed and the flag is start-touch; the hit still lands, taking the life to
    // 80.
    game->getPhysXAccess()->onContactNotify(swapped, NX_NOTIFY_ON_START_TOUCH);
    EXPECT_EQ(second->getStatus(), 2);
    EXPECT_EQ(target->getLife(), 80);
    EXPECT_EQ(shooter->getLife(), 100);
}

TEST_F(HitRule, PairWithoutTwoGameObjectsOrWithoutAShotDoesNothing)
{
    Fahrzeug* target = addVehicle("target", 0.0f, game->getComputerSpieler(), true);
    Fahrzeug* other = addVehicle("other", 5.0f, game->getComputerSpieler(), true);
    NxContactPair lonely;
    // Only the first actor is set.
    lonely.actors[0] = actorOf("target");
    game->getPhysXAccess()->onContactNotify(lonely, NX_NOTIFY_ON_TOUCH);
    NxContactPair twoTanks;
    // Two vehicles, neither of them a shot.
    twoTanks.actors[0] = actorOf("other");
    twoTanks.actors[1] = actorOf("target");
    game->getPhysXAccess()->onContactNotify(twoTanks, NX_NOTIFY_ON_TOUCH);
    EXPECT_EQ(target->getLife(), 100);
    EXPECT_EQ(other->getLife(), 100);
}

// A tank without a vehicle type has no turret, so its muzzle is its own position, inside its hull.
TEST_F(HitRule, TypelessTanksShotLeavesItUnharmedAndStillHitsItComingBack)
{
    // "shooter" is not a type in the config tree, which defines only "tank", so the vehicle has no
    // turret.
    Fahrzeug* shooter = addVehicle("shooter", 0.0f, game->getComputerSpieler(), true);
    ASSERT_EQ(shooter->getTurm(), nullptr);
    const Projektil* shot = fire(shooter);
    // Non-zero flags mean the contact report still covers the shot and its own shooter.
    EXPECT_NE(game->getPhysXAccess()->getScene()->getActorPairFlags(*actorOf(shot->getActorName()),
                                                                    *actorOf("shooter")),
              0u)
        << "the shot stays paired with its shooter";
    // Thirty frames are half a second.
    stepFrames(30);
    EXPECT_EQ(shooter->getLife(), 100);
    EXPECT_EQ(shooter->getStatus(), 1);
    EXPECT_EQ(shot->getStatus(), 1) << "the shot flies on";
    EXPECT_GT(shot->getPos()[2], shooter->getPos()[2] + 5.0f) << "along the shooter's heading";

    NxContactPair back;
    back.actors[0] = actorOf(shot->getActorName());
    back.actors[1] = actorOf("shooter");
    // Reporting the pair by hand stands for the shot coming back into its shooter.
    game->getPhysXAccess()->onContactNotify(back, NX_NOTIFY_ON_START_TOUCH);
    EXPECT_EQ(shot->getStatus(), 2) << "a shot that comes back hits its shooter";
    EXPECT_EQ(shooter->getLife(), 90);
}

TEST_F(HitRule, TypelessTanksShotHitsTheTankInFront)
{
    Fahrzeug* target = addVehicle("target", 0.0f, game->getComputerSpieler(), true);
    // The shooter faces heading 0 and its muzzle is at its own position, 8 units behind the target
    // on z.
    Fahrzeug* shooter = addVehicle("shooter", -8.0f, game->getComputerSpieler(), true);
    const Projektil* shot = fire(shooter);
    // At most 120 frames, two seconds of steps, stopping at the first explosion.
    for (int frame = 0; frame < 120 && shot->getStatus() == 1; ++frame) {
        stepFrames(1);
    }
    EXPECT_EQ(shot->getStatus(), 2);
    EXPECT_EQ(target->getLife(), 90);
    EXPECT_EQ(shooter->getLife(), 100);
}
