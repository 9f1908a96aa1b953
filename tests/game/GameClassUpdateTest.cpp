// The per-frame update on worlds made by hand: zoom, pause, the exit after the mission, the message
// timer, new shots and their contact pairs, spent shots, destroyed vehicles and the mission check.
#include "foundation/config/PlayerConfig.h"
#include "game/level/MissionsZiel.h"
#include "game/objects/Explosion.h"
#include "graphics/particles/CPeRauch.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxUserContactReport.h"
#include "tests/game/players/OwnerTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using ownertest::Keys;
using ownertest::OwnerTest;

namespace {

// Code of the held key that asks to leave; 27 is the ASCII escape character.
constexpr char ESCAPE = 27;

// Drives GameClass::doAction directly with a held-key array, so each test builds its world by hand
// and picks the frame time of every update. It uses game, human, addVehicle and addShot from
// OwnerTest.
class GameUpdate : public OwnerTest {
protected:
    // Returns doAction's result code, which the tests compare with UPDATE_GO_ON, UPDATE_PAUSED and
    // UPDATE_LEAVE. keys.flags is read on every call, so any change to keys between calls is seen
    // by the next update.
    int update(float dt) { return game->doAction(dt, keys.flags.data()); }

    // Lifted onto the ground, where shots fly.
    static Fahrzeug* lift(Fahrzeug* vehicle)
    {
        // Only y changes; x and z keep their values, so a vehicle added at (30, 0) ends up at (30,
        // 0.5, 0).
        const float at[3] = {vehicle->getPos()[0], 0.5f, vehicle->getPos()[2]};
        vehicle->setPos(at);
        return vehicle;
    }

    // The vehicle on the ground with a dynamic actor of its own, under its actor name.
    Fahrzeug* withBody(Fahrzeug* vehicle)
    {
        // Lifting comes first because addBody places the actor at the position getPos returns when
        // it is called.
        gametest::addBody(*game, lift(vehicle), vehicle->getActorName());
        return vehicle;
    }

    // Smoke makes a vehicle count damage, so it explodes once its life is gone.
    static void arm(Fahrzeug* vehicle, int life)
    {
        const float smoke[4] = {1.0f, 0.5f, 0.5f, 1.0f};
        vehicle->addPertikleEffekt(new CPeRauch(vehicle->getPos(), smoke, 4, 1.0f, 5.0f, 1.0f, nullptr));
        // Life is set after the smoke is added, so the damage that follows counts down from
        // exactly this value.
        vehicle->setLife(life);
    }

    // Exploding now: status 4 with its 3 s explosion ahead.
    static void wreck(Fahrzeug* vehicle)
    {
        // Life 10 minus damage 10 reaches zero. ASSERT_EQ in a void helper returns only from
        // wreck, so the calling test carries on even if the status check fails.
        arm(vehicle, 10);
        vehicle->addDamage(10);
        ASSERT_EQ(vehicle->getStatus(), Fahrzeug::STATUS_EXPLODING);
    }

    bool hasActor(const std::string& name) const
    {
        // Compares the count with 1, so this is true exactly when the actor map holds the name.
        return game->getPhysXAccess()->getActorMap().count(name) == 1;
    }

    NxActor* actorOf(const std::string& name) const
    {
        // The tests call this only for names that were given a body.
        return game->getPhysXAccess()->getActorMap().at(name).getActor();
    }

    // Updates in real time, so the physics steps, until done() holds or three seconds have passed.
    template <typename Done> bool updateUntil(Done done)
    {
        // The deadline is wall-clock time, and each pass adds 0.01 s of game time plus a 4 ms
        // sleep.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            update(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        // done() is checked once more after the loop, so the result shows the final state whether
        // the loop stopped on success or on the deadline.
        return done();
    }

    // Held keys passed to every update; assigning Keys() releases them all.
    Keys keys;
    // A fixture member, so the pointer given to setPlayerConfig stays valid across all of a test's
    // updates.
    PlayerConfig config;
};

} // namespace

TEST_F(GameUpdate, ZoomKeysMoveTheCameraByFiveUnitsASecondEitherWayWithoutBound)
{
    struct Case {
        const char* what;
        unsigned char zoomIn;
        std::vector<unsigned char> held;
        float start;
        float expected;
    };
    // Half a second at five units a second is 2.5: zoom out adds it and zoom in subtracts it, so
    // 70 becomes 72.5 or 67.5. Holding both keys cancels out, and 1.0 − 2.5 = −1.5 shows there is
    // no lower bound.
    const Case cases[] = {
        {"no key", '+', {}, 70.0f, 70.0f},
        {"zoom out", '+', {'-'}, 70.0f, 72.5f},
        {"zoom in", '+', {'+'}, 70.0f, 67.5f},
        {"both together", '+', {'+', '-'}, 70.0f, 70.0f},
        {"zoom in configured above 127", 200, {200}, 70.0f, 67.5f},
        {"zoom in past zero", '+', {'+'}, 1.0f, -1.5f},
    };
    // Zoom out stays '-'; zoom in is set again for each case.
    config.setZoomOut('-');
    game->setPlayerConfig(&config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 200 may become a negative char where char is signed; that case checks that the game
        // still finds the held key.
        config.setZoomIn(static_cast<char>(c.zoomIn));
        // A fresh Keys for each case, so keys from the previous case are not still held.
        keys = Keys();
        for (const unsigned char code : c.held) {
            keys.hold(static_cast<char>(code));
        }
        // Reset for each case, because the previous case's update moved the camera.
        game->setCamDistance(c.start);
        update(0.5f);
        EXPECT_FLOAT_EQ(game->getCamDistance(), c.expected);
    }
}

TEST_F(GameUpdate, PauseReturnsTwoAndLeavesTimerPhysicsAndObjectsStill)
{
    // Everything an unpaused update would change is set up: a shot in flight, space held with no
    // reload time, 'w' held, and the FPS display, which starts a message timer.
    Fahrzeug* tank = withBody(addVehicle(human, 0.0f, 0.0f));
    const Projektil* shot = addShot(tank, 0.0f, 5.0f);
    const NxVec3 shotAt = actorOf(shot->getActorName())->getGlobalPosition();
    tank->getWeapon()->setReloadTime(0.0f);
    keys.hold(' ');
    keys.hold('w');
    game->setDisplayFPS(true);
    game->setPause(true);

    // Real time passes between the paused updates, so a scene that stepped on wall-clock time
    // would have moved the shot.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(update(0.5f), GameClass::UPDATE_PAUSED);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The message timer still stands at its full MESSAGE_SECONDS.
    EXPECT_FLOAT_EQ(game->getMessageTime(), GameClass::MESSAGE_SECONDS);
    // Only the shot added by hand exists, so the held space never fired.
    EXPECT_EQ(game->getProjektilvektor()->size(), 1u) << "the owner was not asked";
    EXPECT_FALSE(tank->getKeyForward());
    // A shot's TTL starts at 10, and the paused updates took none of it.
    EXPECT_FLOAT_EQ(shot->getTTL(), 10.0f);
    EXPECT_FLOAT_EQ(shot->getPos()[2], 5.0f) << "no pose was copied";
    const NxVec3 shotNow = actorOf(shot->getActorName())->getGlobalPosition();
    EXPECT_FLOAT_EQ(shotNow.z, shotAt.z) << "the scene was not stepped";
}

TEST_F(GameUpdate, EscapeLeavesOnlyOnceTheMissionIsComplete)
{
    keys.hold(ESCAPE);
    // In this same update the empty objective list completes the mission, yet the held escape does
    // not leave yet.
    EXPECT_EQ(update(0.1f), GameClass::UPDATE_GO_ON) << "the first update completes the empty mission";
    EXPECT_TRUE(game->getMissionComplete());
    EXPECT_EQ(update(0.1f), GameClass::UPDATE_LEAVE);
    keys = Keys();
    // With every key released the update still returns UPDATE_LEAVE, so the exit stays latched.
    EXPECT_EQ(update(0.1f), GameClass::UPDATE_LEAVE) << "nothing resets the exit";
}

TEST_F(GameUpdate, EscapeDuringAnOpenMissionDoesNothingButTheExitFlagLeaves)
{
    // A default objective that is never met keeps the mission open.
    MissionsZiel neverMet;
    game->getMissionsZiele()->push_back(&neverMet);
    keys.hold(ESCAPE);
    for (int i = 0; i < 3; ++i) {
        // While the mission is open, the held escape never leaves.
        EXPECT_EQ(update(0.1f), GameClass::UPDATE_GO_ON);
    }
    // The exit flag alone makes the next update leave.
    game->setExitVar(true);
    EXPECT_EQ(update(0.1f), GameClass::UPDATE_LEAVE);
}

TEST_F(GameUpdate, MessageIsClearedInTheFirstUpdatePastTwoSeconds)
{
    struct Case {
        float dt;
        int clearedBy;
    };
    // The message stays until the total passes 2 s: 0.3 × 6 = 1.8, and the seventh update reaches
    // 2.1; 0.7 × 2 = 1.4, and the third reaches 2.1; 2.5 passes 2 s in the first update.
    for (const Case c : {Case{0.3f, 7}, Case{0.7f, 3}, Case{2.5f, 1}}) {
        SCOPED_TRACE(c.dt);
        // Toggling the FPS display shows a fresh message and restarts its timer, since the
        // previous case cleared it.
        game->setDisplayFPS(!game->getDisplayFPS());
        const std::string shown = game->getMessage();
        ASSERT_FALSE(shown.empty());
        for (int i = 1; i < c.clearedBy; ++i) {
            update(c.dt);
        }
        EXPECT_EQ(game->getMessage(), shown);
        update(c.dt);
        EXPECT_EQ(game->getMessage(), "");
    }
}

TEST_F(GameUpdate, NewShotMovesAtOnceAndIsPairedWithEveryVehicleItsShooterIncluded)
{
    Fahrzeug* shooter = withBody(addVehicle(human, 0.0f, 0.0f));
    // A computer vehicle 30 units away, far enough that the shot cannot reach it in one update.
    Fahrzeug* other = withBody(addVehicle(game->getComputerSpieler(), 30.0f, 0.0f));
    shooter->getWeapon()->setReloadTime(0.0f);
    keys.hold(' ');
    update(0.25f);

    ASSERT_EQ(game->getProjektilvektor()->size(), 1u);
    const Projektil* shot = game->getProjektilvektor()->front();
    EXPECT_EQ(shot->getFahrzeug(), shooter);
    // 10 − 0.25 = 9.75, so the shot is aged in the same update that created it.
    EXPECT_FLOAT_EQ(shot->getTTL(), 9.75f);
    NxScene* scene = game->getPhysXAccess()->getScene();
    // The shooter gets the same contact flags as the other vehicle.
    for (const Fahrzeug* vehicle : {shooter, other}) {
        EXPECT_EQ(scene->getActorPairFlags(*actorOf(shot->getActorName()), *actorOf(vehicle->getActorName())),
                  static_cast<NxU32>(NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH))
            << vehicle->getActorName();
    }
}

TEST_F(GameUpdate, SpentShotTurnsIntoItsExplosionOrGoesWithItsActor)
{
    struct Case {
        const char* what;
        bool explodes;
        float explosionTime;
        bool stays;
    };
    // An update of 10 uses up a TTL of 10. An exploding weapon turns the shot into an explosion
    // whose TTL is the explosion time, and a time of 0 ends in that same update. A weapon without
    // explosion drops the shot and its actor at once.
    const Case cases[] = {
        {"exploding weapon", true, 1.0f, true},
        {"explosion time 0: exploded and removed at once", true, 0.0f, false},
        {"weapon without explosion", false, 1.0f, false},
    };
    // No owner and no body; only the shots need actors here.
    Fahrzeug* shooter = addVehicle(nullptr, 0.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shooter->getWeapon()->setExplodiert(c.explodes);
        shooter->getWeapon()->setExplosionTime(c.explosionTime);
        // Each case starts with an empty shot list, because every earlier case ends with its shot
        // removed.
        const std::string name = addShot(shooter, 0.0f, 5.0f)->getActorName();
        update(10.0f);
        ASSERT_EQ(game->getProjektilvektor()->size(), c.stays ? 1u : 0u);
        EXPECT_EQ(hasActor(name), c.stays);
        if (c.stays) {
            const Projektil* explosion = game->getProjektilvektor()->front();
            EXPECT_EQ(explosion->getStatus(), Projektil::STATUS_EXPLODING);
            EXPECT_FLOAT_EQ(explosion->getTTL(), c.explosionTime);
            // An update as long as the explosion time ends the explosion and releases its actor.
            update(c.explosionTime);
            EXPECT_TRUE(game->getProjektilvektor()->empty()) << "the explosion is over";
            EXPECT_FALSE(hasActor(name));
        }
    }
}

TEST_F(GameUpdate, DestroyedVehiclesSideBySideGoInOneUpdateAndNothingKeepsThem)
{
    // A second human player with its own keys, so the two destroyed vehicles belong to the two
    // players.
    Spieler* second = new Spieler('i', 'k', 'j', 'l', 'u');
    game->setSpieler2(second);
    // Computer vehicles first and last, with the two wrecks next to each other between them. This
    // checks that removing neighbours in one pass skips none and keeps the order.
    Fahrzeug* first = addVehicle(game->getComputerSpieler(), -20.0f, 0.0f);
    Fahrzeug* player1 = withBody(addVehicle(human, 0.0f, 0.0f));
    Fahrzeug* player2 = withBody(addVehicle(second, 10.0f, 0.0f));
    Fahrzeug* last = addVehicle(game->getComputerSpieler(), 20.0f, 0.0f);
    game->setFahrzeugSpieler1(player1);
    game->setFahrzeugSpieler2(player2);
    // The orphan belongs to a vehicle that will be removed; the kept shot belongs to one that
    // stays. Both are at z = 40, well away from the vehicles.
    Projektil* orphan = addShot(player1, 0.0f, 40.0f);
    const Projektil* kept = addShot(first, -20.0f, 40.0f);
    wreck(player1);
    wreck(player2);
    const std::string names[] = {player1->getActorName(), player2->getActorName()};
    // Counted before removal; only the two player bodies should go, because the shots keep their
    // actors.
    const NxU32 actorsBefore = game->getPhysXAccess()->getScene()->getNbActors();

    // Four seconds outlast the 3 s explosion, but the vehicles leave the list only in the next
    // update.
    update(4.0f);
    ASSERT_EQ(game->getFahrzeugvektor()->size(), 4u) << "still exploding";
    update(0.1f);

    EXPECT_EQ(*game->getFahrzeugvektor(), (std::vector<Fahrzeug*>{first, last}));
    EXPECT_EQ(game->getFahrzeugSpieler1(), nullptr);
    EXPECT_EQ(game->getFahrzeugSpieler2(), nullptr);
    for (const std::string& name : names) {
        EXPECT_FALSE(hasActor(name)) << name;
    }
    EXPECT_EQ(game->getPhysXAccess()->getScene()->getNbActors(), actorsBefore - 2);
    ASSERT_EQ(game->getProjektilvektor()->size(), 2u);
    EXPECT_EQ(orphan->getFahrzeug(), nullptr) << "a shot in flight forgets its removed shooter";
    // An Explosion made from the orphan shot also carries no shooter.
    EXPECT_EQ(Explosion(orphan).getFahrzeug(), nullptr);
    EXPECT_EQ(kept->getFahrzeug(), first);
}

// Real contacts through the update: a shot whose weapon does not explode hits and flies on; the target
// it destroyed and then the shot itself are removed with their actors, so no later step reports them.
TEST_F(GameUpdate, ShotsAndVehiclesRemovedByTheUpdateReleaseTheirActors)
{
    // Only the target has an actor. The shooter is lifted to shot height without a body, 8 units
    // behind it on z.
    Fahrzeug* target = withBody(addVehicle(game->getComputerSpieler(), 0.0f, 0.0f));
    Fahrzeug* shooter = lift(addVehicle(human, 0.0f, -8.0f));
    const std::string targetName = target->getActorName();
    // With 10 life, the 10 damage of one hit is enough.
    arm(target, 10);
    // The shot does not explode on contact, so it flies on through the target.
    shooter->getWeapon()->setExplodiert(false);
    shooter->getWeapon()->setReloadTime(0.0f);
    keys.hold(' ');
    // One short update fires. Releasing space afterwards keeps it to a single shot.
    update(0.01f);
    keys = Keys();
    ASSERT_EQ(game->getProjektilvektor()->size(), 1u);
    const std::string shotName = game->getProjektilvektor()->front()->getActorName();
    // The count includes the target's actor and the shot's actor, the two removed later.
    const NxU32 actorsBefore = game->getPhysXAccess()->getScene()->getNbActors();

    // Contacts come only from real physics steps, so updates run in real time until the hit lands.
    ASSERT_TRUE(updateUntil([&] { return target->getStatus() == Fahrzeug::STATUS_EXPLODING; }))
        << "one hit takes the target's 10 life";
    EXPECT_EQ(game->getProjektilvektor()->front()->getStatus(), Projektil::STATUS_FLYING);
    // The first update runs the explosion out; the second removes the target and its actor.
    update(4.0f);
    update(0.01f);
    EXPECT_EQ(*game->getFahrzeugvektor(), (std::vector<Fahrzeug*>{shooter}));
    EXPECT_FALSE(hasActor(targetName));
    ASSERT_EQ(game->getProjektilvektor()->size(), 1u) << "the shot outlives its target";
    EXPECT_TRUE(hasActor(shotName));
    // The shot keeps flying while the target's actor is gone.
    for (int i = 0; i < 20; ++i) {
        update(0.01f);
    }

    // Ten seconds is more than the TTL left on the shot, so it is spent and removed with its
    // actor.
    update(10.0f);
    EXPECT_TRUE(game->getProjektilvektor()->empty());
    EXPECT_FALSE(hasActor(shotName));
    EXPECT_EQ(game->getPhysXAccess()->getScene()->getNbActors(), actorsBefore - 2);
    // Further steps run with both actors released, and the shooter's life stays unchanged.
    for (int i = 0; i < 20; ++i) {
        update(0.01f);
    }
    EXPECT_EQ(shooter->getLife(), 100);
}

TEST_F(GameUpdate, EmptyObjectiveListCompletesTheMissionInTheFirstUpdate)
{
    EXPECT_FALSE(game->getMissionComplete());
    // A list with no objectives counts as complete after one update.
    update(0.1f);
    EXPECT_TRUE(game->getMissionComplete());
}

TEST_F(GameUpdate, EveryObjectiveIsVisitedAndAMetOneStaysMet)
{
    MissionsZiel open;
    MissionsZiel lastManStanding;
    // With a human vehicle as the only one, this objective is met in the first update.
    lastManStanding.setTyp(MissionsZiel::TYP_LAST_MAN_STANDING);
    game->getMissionsZiele()->push_back(&open);
    game->getMissionsZiele()->push_back(&lastManStanding);
    // The only vehicle, owned by the human player.
    Fahrzeug* player1 = addVehicle(human, 0.0f, 0.0f);
    update(0.1f);
    EXPECT_EQ(lastManStanding.getStatus(), MissionsZiel::STATUS_MET) << "visited behind an open one";
    // The open objective ahead of it keeps the mission incomplete.
    EXPECT_FALSE(game->getMissionComplete());

    // Were it evaluated again, a computer vehicle as the last one would lose it.
    game->getFahrzeugvektor()->clear();
    delete player1;
    addVehicle(game->getComputerSpieler(), 5.0f, 0.0f);
    // Removes the open objective, leaving only the met one.
    game->getMissionsZiele()->pop_front();
    update(0.1f);
    EXPECT_EQ(lastManStanding.getStatus(), MissionsZiel::STATUS_MET);
    EXPECT_TRUE(game->getMissionComplete());
}
