// The game's physics world: placement, pose read-back, pushes, shots, contact pairs and releases.
#include "tests/physics/PhysXAccessFixture.h"

#include "foundation/config/ValueRange.h"
#include "game/level/LevelFileReader.h"
#include "graphics/models/Md2Model.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxShape.h"
#include "tests/support/WithoutThreads.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

using physicstest::PhysXAccessTest;

namespace {

class PhysXAccessScene : public PhysXAccessTest {};

} // namespace

TEST_F(PhysXAccessScene, ActorStandsAtTheGamePositionWithXAndZNegated)
{
    SpielObject tank;
    // Game position (10, 5, 20) is expected at scene position (-10, 5, -20): x and z change sign
    // between game and scene, while y is the same in both.
    addTank("tank", {10.0f, 5.0f, 20.0f}, &tank);
    ASSERT_NE(actor("tank"), nullptr);
    EXPECT_EQ(actor("tank")->getGlobalPosition(), NxVec3(-10.0f, 5.0f, -20.0f));
    // The SpielObject handed to addTank becomes the actor's userData, and the contact report later
    // gives that pointer back for each actor of a pair.
    EXPECT_EQ(actor("tank")->userData, &tank);
}

TEST_F(PhysXAccessScene, UpdateObjectsCopiesThePoseOfTheLastStepBackNegatingXAndZ)
{
    SpielObject tank;
    addTank("tank", {10.0f, 5.0f, 20.0f}, &tank);
    // Twenty steps let the tank fall from height 5, so the pose read back differs from the one it
    // was placed with.
    step(20);
    const NxVec3 p = actor("tank")->getGlobalPosition();
    float expectedPose[16];
    // The expected pose is taken from the actor before updateObjects runs, so the comparison is
    // against the scene's own matrix.
    actor("tank")->getGlobalPose().getColumnMajor44(expectedPose);
    // updateObjects writes the position into the SpielObject with x and z negated. The sixteen
    // pose entries are copied as the scene holds them, in column-major order and without any
    // negation.
    physics->updateObjects();
    EXPECT_EQ(tank.getPos()[0], -p.x);
    EXPECT_EQ(tank.getPos()[1], p.y);
    EXPECT_EQ(tank.getPos()[2], -p.z);
    EXPECT_LT(tank.getPos()[1], 5.0f) << "the tank fell";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(tank.getPose()[i], expectedPose[i]) << "pose entry " << i << " stays in scene coordinates";
    }
}

TEST_F(PhysXAccessScene, TerrainLiesAtTheGameHeightAndCarriesATank)
{
    // The terrain is named "heightmap" and is made at height 3 in game units.
    addTerrain(3.0f);
    ASSERT_NE(actor("heightmap"), nullptr);
    // The terrain is given no SpielObject, so it carries a null userData.
    EXPECT_EQ(actor("heightmap")->userData, nullptr);
    SpielObject tank;
    addTank("tank", {10.0f, 6.0f, 10.0f}, &tank);
    // 180 steps of 1/60 s are 3 seconds, enough for a tank dropped from 6 to settle onto the
    // terrain at height 3.
    step(180);
    physics->updateObjects();
    EXPECT_NEAR(tank.getPos()[1], 3.0f, 0.05f) << "the hull's bottom rests on the terrain";
    EXPECT_NEAR(tank.getPos()[0], 10.0f, 0.05f);
    EXPECT_NEAR(tank.getPos()[2], 10.0f, 0.05f);
}

// Under a process limit the terrain's edges are mapped on the calling thread, band by band, and the
// terrain is there as before.
TEST_F(PhysXAccessScene, TerrainLargeEnoughForBandsIsMadeWhereNoThreadCanBeStarted)
{
    // EXPECT_EXIT runs the block in a child process, so the thread limit set there does not reach
    // the other tests. The check passes only if the child exits with code 0.
    EXPECT_EXIT(testsupport::exitWithoutThreads([this] {
                    // A terrain size of 40 is what makes its edges large enough to be mapped band
                    // by band.
                    addTerrain(3.0f, 40);
                    SpielObject tank;
                    addTank("tank", {10.0f, 6.0f, 10.0f}, &tank);
                    step(180);
                    physics->updateObjects();
                    // Both checks are folded into one boolean, because only the child's exit code
                    // reaches the parent.
                    return actor("heightmap") != nullptr && std::fabs(tank.getPos()[1] - 3.0f) < 0.05f;
                }),
                testing::ExitedWithCode(0), "");
}

TEST_F(PhysXAccessScene, EveryDynamicBodyGetsAngularDamping600AndItsMassFromDensity)
{
    // A null SpielObject is accepted; the actor is still created and named.
    addTank("tank", {0.0f, 5.0f, 0.0f}, nullptr);
    NxActor* tank = actor("tank");
    EXPECT_TRUE(tank->isDynamic());
    // The Bodies tests below show that a damping of 600 keeps ground contacts from tipping a box
    // over.
    EXPECT_EQ(tank->getAngularDamping(), 600.0f);
    // The hull is a box of 83 x 125 x 42 model units, each scaled by MD2_HULL_UNIT. At density 500
    // the mass is 500 times this volume, and the check allows one part in a thousand.
    const double volume = 83 * 125 * 42 * std::pow(MD2_HULL_UNIT, 3);
    EXPECT_NEAR(tank->getMass(), 500.0 * volume, 500.0 * volume * 1e-3);
}

TEST_F(PhysXAccessScene, ForceActorSetsMass600AndPushesAlongGameX)
{
    SpielObject tank;
    // Starting at height 50 keeps the tank in free fall for the whole test, so no friction acts
    // along x.
    addTank("tank", {0.0f, 50.0f, 0.0f}, &tank);
    physics->updateObjects();
    const float startX = tank.getPos()[0];
    float push[3] = {1.0f, 0.0f, 0.0f};
    // forceActor first sets the mass to 600 and then applies a push of 450 along the given
    // direction, with x negated: 450 / 600 = 0.75 units/s along scene -x.
    physics->forceActor("tank", push);
    EXPECT_EQ(actor("tank")->getMass(), 600.0f);
    EXPECT_NEAR(actor("tank")->getLinearVelocity().x, -450.0f / 600.0f, 1e-3f) << "game x is scene -x";
    // getLinearVelocity reads the velocity back in game coordinates, negating x a second time, so
    // the result is +0.75.
    EXPECT_NEAR(physics->getLinearVelocity("tank")[0], 450.0f / 600.0f, 1e-3f) << "read back in game x";
    // An unknown name gives three zeros rather than failing.
    EXPECT_EQ(physics->getLinearVelocity("no such tank"), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    step(10);
    physics->updateObjects();
    // Ten steps at 0.75 units/s move the tank 10/60 * 0.75 = 0.125 along game x.
    EXPECT_NEAR(tank.getPos()[0], startX + 10.0f / 60.0f * 0.75f, 1e-3f) << "falling freely, no friction";
    // A push aimed at an unknown name has nothing to check against; the call only has to return.
    physics->forceActor("no such tank", push);
}

// The same heading given at the start or set later turns the hull alike; turning leaves where the body
// is and how it moves, and a body once turned keeps its heading while it flies.
TEST_F(PhysXAccessScene, TurnActorGivesTheStartOrientationOfThatHeadingAndKeepsPositionAndMotion)
{
    // These are the vertices of a box the size of the tank's hull. The reference body "placed" is
    // built from them with the heading given at creation.
    std::vector<Md2Vertex> tank = physicstest::boxVertices(83, 125, 42);
    // The headings include one past 180 degrees and one below zero, so angles outside 0..180 are
    // turned the same way.
    for (const float heading : {90.0f, 250.0f, -30.0f}) {
        SCOPED_TRACE(heading);
        float placed[3] = {-20.0f, 50.0f, 0.0f};
        // "placed" stands at game x -20 and the turned tank at +20, so the two bodies never meet
        // while they fly.
        physics->prepareConvexMesh(static_cast<int>(tank.size()), 0, tank.data(), nullptr, "placed", placed,
                                   1.0f, heading, nullptr, false);
        addTank("turned", {20.0f, 50.0f, 0.0f}, nullptr);
        float push[3] = {1.0f, 0.0f, 0.5f};
        physics->forceActor("turned", push);
        // Position and velocity are read after the push and before the turn, so any change caused
        // by turnActor would show.
        const NxVec3 position = actor("turned")->getGlobalPosition();
        const NxVec3 velocity = actor("turned")->getLinearVelocity();

        physics->turnActor("turned", heading);
        EXPECT_EQ(actor("turned")->getGlobalPosition(), position);
        EXPECT_EQ(actor("turned")->getLinearVelocity(), velocity);
        // Ten steps of flight let both bodies run their physics. If the turned tank's heading did
        // not hold while it moved, its orientation would drift away from the reference's.
        step(10);
        const NxMat33 expected = actor("placed")->getGlobalOrientation();
        const NxMat33 got = actor("turned")->getGlobalOrientation();
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                EXPECT_NEAR(got.m[row][col], expected.m[row][col], 1e-4f) << row << ", " << col;
            }
        }
        // The x position moves by exactly velocity * 10/60, so turning left the pushed velocity
        // unchanged.
        EXPECT_NEAR(actor("turned")->getGlobalPosition().x, position.x + velocity.x * 10.0f / 60.0f, 1e-3f);
        // Both actors are released so the next heading can reuse the two names.
        physics->ReleaseActor(std::string("placed"));
        physics->ReleaseActor(std::string("turned"));
    }
    // Turning an unknown name must simply return.
    physics->turnActor("no such tank", 90.0f);
}

// A hull turned a little every frame rests on as few points of the ground as it touches at the moment;
// those alone carry it, so it stays at its resting height on the plane and on a terrain mesh alike.
TEST_F(PhysXAccessScene, HullTurnedEveryFrameStaysAtItsRestingHeight)
{
    for (const bool onTerrain : {false, true}) {
        SCOPED_TRACE(onTerrain ? "on the terrain mesh" : "on the ground plane");
        startRun();
        const float groundHeight = onTerrain ? 3.0f : 0.0f;
        if (onTerrain) {
            addTerrain(groundHeight);
        }
        SpielObject tank;
        // The tank is dropped half a unit above the ground height.
        addTank("tank", {10.0f, groundHeight + 0.5f, 10.0f}, &tank);
        // 120 steps, 2 seconds, let the tank settle before its resting height is measured.
        step(120);
        physics->updateObjects();
        const float rest = tank.getPos()[1];
        float low = rest;
        float high = rest;
        // The heading grows by 1.5 degrees per frame, so frame 240 reaches 1.5 * 240 = 360
        // degrees, one full turn.
        for (int frame = 1; frame <= 240; ++frame) {
            physics->turnActor("tank", 1.5f * static_cast<float>(frame));
            step(1);
            physics->updateObjects();
            // The lowest and highest heights seen over the turn are kept; each must stay within
            // 0.05 of the resting height.
            low = std::fmin(low, tank.getPos()[1]);
            high = std::fmax(high, tank.getPos()[1]);
        }
        EXPECT_NEAR(rest, groundHeight, 0.05f);
        EXPECT_NEAR(low, rest, 0.05f) << "sank into the ground";
        EXPECT_NEAR(high, rest, 0.05f) << "rose off the ground";
    }
}

// The push adds the tank's weight once more over the step that follows it, however long that step is.
TEST_F(PhysXAccessScene, ForceActorPressesTheTankDownWithItsWeightOverTheNextStep)
{
    // Height 500 keeps the tank falling with no ground contact through all the steps.
    addTank("tank", {0.0f, 500.0f, 0.0f}, nullptr);
    // A zero push leaves only the weight term that forceActor adds, so any extra speed comes from
    // that term alone.
    float none[3] = {0.0f, 0.0f, 0.0f};
    for (const int steps : {1, 4}) {
        const float before = actor("tank")->getLinearVelocity().y;
        // simulate with steps/60 makes one fetch cover that many fixed steps. The expected change
        // is twice gravity's: for 4 steps, -2 * 9.8 * 4/60 = -1.307; for 1 step, -0.327.
        physics->forceActor("tank", none);
        physics->getScene()->simulate(steps / 60.0f);
        physics->getScene()->fetchResults(NX_RIGID_BODY_FINISHED, false);
        EXPECT_NEAR(actor("tank")->getLinearVelocity().y - before, -2.0f * 9.8f * steps / 60.0f, 1e-3f)
            << "gravity and the push over " << steps << " steps";
    }
    const float before = actor("tank")->getLinearVelocity().y;
    // A plain step with no forceActor call before it changes the velocity by gravity alone:
    // -9.8/60 = -0.163.
    step(1);
    EXPECT_NEAR(actor("tank")->getLinearVelocity().y - before, -9.8f / 60.0f, 1e-3f)
        << "no push without a call";
}

TEST_F(PhysXAccessScene, ShotFliesStraightAlongItsDirectionAndSharesOneCachedMesh)
{
    SpielObject first;
    SpielObject second;
    // A shot at game (0, 5, 0) fired along +z gets scene velocity (0, 0, -20), a speed of 20 along
    // the direction with z negated.
    fire("tank_1", {0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, &first);
    fire("tank_3", {5.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, &second);
    ASSERT_NE(actor("tank_1"), nullptr);
    ASSERT_NE(actor("tank_3"), nullptr);
    // Gravity is turned off on shots, which is why the height stays at 5.
    EXPECT_TRUE(actor("tank_1")->readBodyFlag(NX_BF_DISABLE_GRAVITY));
    EXPECT_EQ(actor("tank_1")->getLinearVelocity(), NxVec3(0.0f, 0.0f, -20.0f));
    EXPECT_EQ(actor("tank_3")->getLinearVelocity(), NxVec3(-20.0f, 0.0f, 0.0f));
    EXPECT_EQ(actor("tank_1")->getAngularDamping(), 600.0f);
    // 30 steps are 0.5 s, and at 20 units/s the shot reaches game z 10.
    step(30);
    physics->updateObjects();
    EXPECT_NEAR(first.getPos()[1], 5.0f, 1e-4f) << "no gravity on shots";
    EXPECT_NEAR(first.getPos()[2], 10.0f, 0.01f);

    // Every shot uses the cooked files under the one name "projektil", whatever the actor is
    // called.
    EXPECT_TRUE(exists("data/model_cooked/CM_projektil.bin"));
    EXPECT_TRUE(exists("data/config/cookedmodel_config/CM_projektil.ini"));
    EXPECT_FALSE(exists("data/model_cooked/CM_tank_1.bin")) << "shots do not cook under their own names";
    EXPECT_FALSE(exists("data/model_cooked/CM_tank_3.bin"));
}

// Two tanks that duel fire along one line: their shells pass through each other and fly on unslowed.
TEST_F(PhysXAccessScene, ShotsFiredAtEachOtherPassThroughOneAnother)
{
    SpielObject east;
    SpielObject west;
    // The shells start 10 units apart and close at 20 units/s each. After 30 steps, 0.5 s, each
    // has flown 10 units and they have swapped places; any collision between them would have
    // stopped them short of that.
    fire("tank_1", {-5.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, &east);
    fire("tank_3", {5.0f, 5.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, &west);
    step(30);
    physics->updateObjects();
    EXPECT_NEAR(east.getPos()[0], 5.0f, 0.05f) << "the shot fired east met the other";
    EXPECT_NEAR(west.getPos()[0], -5.0f, 0.05f) << "the shot fired west met the other";
    EXPECT_NEAR(east.getPos()[2], 0.0f, 0.05f);
    EXPECT_NEAR(west.getPos()[2], 0.0f, 0.05f);
}

// A shot at 20 units a second shows how much time each step covered; the steps wait longer than the fixed
// step between them, so only a step that ignores the wall clock covers exactly the fixed time.
TEST_F(PhysXAccessScene, FixedTimeStepAdvancesEveryStepByItsTimeAndZeroGoesBackToTheWallClock)
{
    SpielObject shot;
    fire("shot", {0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, &shot);
    // Each wait of 100 ms is twice the 0.05 s fixed step, so a step that followed the wall clock
    // would cover more time than the fixed one.
    const auto waitAndStep = [this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        physics->updateObjects();
    };
    physics->setFixedTimeStep(0.05f);
    // One update before the start is read, so the measured distance begins at a completed step.
    physics->updateObjects();
    const float start = shot.getPos()[2];
    for (int i = 0; i < 4; ++i) {
        waitAndStep();
    }
    // The pose is copied before each step, so the last copy shows four fixed steps. The scene may keep up
    // to one of its 1/60 s substeps back, and rounding may move one across.
    const float substep = 20.0f / 60.0f;
    // Four fixed steps of 0.05 s at 20 units/s make 4 units. The tolerance is 1.5 * 20/60 = 0.5
    // units.
    EXPECT_NEAR(shot.getPos()[2] - start, 4 * 0.05f * 20.0f, 1.5f * substep);

    // A fixed step of zero switches the world back to the wall clock.
    physics->setFixedTimeStep(0.0f);
    const float fixedEnd = shot.getPos()[2];
    waitAndStep();
    waitAndStep();
    // The first copy shows the last fixed step; the step after it covered at least the 100 ms waited.
    EXPECT_GT(shot.getPos()[2] - fixedEnd, 0.05f * 20.0f + 0.1f * 20.0f - substep);
}

TEST_F(PhysXAccessScene, ContactReportPairsAreSetOnlyForNamesInTheMap)
{
    SpielObject shot;
    SpielObject tank;
    SpielObject stranger;
    // setContactReport finds the actors by the names set on the SpielObjects.
    shot.setActorName("tank_1");
    tank.setActorName("tank");
    stranger.setActorName("nobody");
    fire("tank_1", {0.0f, 1.0f, -10.0f}, {0.0f, 0.0f, 1.0f}, &shot);
    addTank("tank", {0.0f, 0.0f, 0.0f}, &tank);
    // "nobody" has no actor, so this call registers no pair and must not fail.
    physics->setContactReport(&shot, &stranger);
    physics->setContactReport(&shot, &tank);
    NxScene& scene = *physics->getScene();
    // The registered pair carries exactly the start-touch and touch flags, and no others.
    EXPECT_EQ(scene.getActorPairFlags(*actor("tank_1"), *actor("tank")),
              NxU32(NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH));
}

TEST_F(PhysXAccessScene, ReleaseActorByNameFreesTheActorAndItsMesh)
{
    addTank("tank", {0.0f, 5.0f, 0.0f}, nullptr);
    const NxU32 actorsBefore = physics->getScene()->getNbActors();
    // The counts are taken after the tank exists, so each is expected to drop by exactly one.
    const NxU32 meshesBefore = physics->getPhysicsSDK()->getNbConvexMeshes();
    physics->ReleaseActor("tank");
    EXPECT_EQ(actor("tank"), nullptr);
    EXPECT_EQ(physics->getScene()->getNbActors(), actorsBefore - 1);
    // Releasing the actor also frees its convex mesh, leaving one mesh fewer.
    EXPECT_EQ(physics->getPhysicsSDK()->getNbConvexMeshes(), meshesBefore - 1);
    // A second release of the same name, and a release of a null actor pointer, must both do
    // nothing.
    physics->ReleaseActor("tank");
    physics->ReleaseActor(static_cast<NxActor*>(nullptr));
}

TEST_F(PhysXAccessScene, SecondActorUnderANameReplacesTheEntryAndTheFirstStaysInTheScene)
{
    addTank("tank", {0.0f, 5.0f, 0.0f}, nullptr);
    NxActor* first = actor("tank");
    addTank("tank", {20.0f, 5.0f, 0.0f}, nullptr);
    EXPECT_NE(actor("tank"), first);
    // The ground plane plus both tanks make 3 actors: the name now points at the second tank, but
    // the first is never released.
    EXPECT_EQ(physics->getScene()->getNbActors(), 3u) << "ground plane and both tanks";
}

TEST_F(PhysXAccessScene, FreeEverythingReleasesEveryActorAndLaterCallsAreHarmless)
{
    SpielObject tank;
    tank.setActorName("tank");
    // A terrain, a tank and a shot are all present, so the release covers each kind of actor.
    addTerrain(0.0f);
    addTank("tank", {0.0f, 5.0f, 0.0f}, &tank);
    fire("shot", {0.0f, 5.0f, 5.0f}, {0.0f, 0.0f, 1.0f}, nullptr);
    physics->FreeEverything();
    // After FreeEverything both the scene and the SDK are null.
    EXPECT_EQ(physics->getScene(), nullptr);
    EXPECT_EQ(physics->getPhysicsSDK(), nullptr);
    float push[3] = {1.0f, 0.0f, 0.0f};
    // Each call after the release has no expectation of its own; it only has to return. This
    // includes a second FreeEverything.
    physics->updateObjects();
    physics->forceActor("tank", push);
    physics->setContactReport(&tank, &tank);
    physics->ReleaseActor("tank");
    physics->FreeEverything();
}

// Returns true only when all three components are finite; a NaN or an infinity in any one of them
// fails.
bool finite(const NxVec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The sizes a level record may give scale a hull whose volume, mass and inertia a float still holds: a
// tank and a house of either end of the span get their bodies, and a pushed tank falls and moves.
TEST_F(PhysXAccessScene, SizesAtEitherEndOfTheLevelsSpanMakeBodiesThatMove)
{
    // The span of sizes that a level record may give.
    const ValueRange& sizes = LevelFileReader::SIZE_RANGE;
    for (const float size : {sizes.lowest(), sizes.highest()}) {
        SCOPED_TRACE(size);
        // The label keeps the actor names of the two passes apart. It takes the lowest size to be
        // below 1 and the highest to be 1 or more.
        const std::string end = size < 1.0f ? "smallest" : "largest";
        // Start height, and the house's offset, grow with the size, so the bodies do not overlap
        // at either end.
        const float height = 10.0f * size;
        std::vector<Md2Vertex> house = physicstest::boxVertices(100, 100, 100);
        float housePos[3] = {20.0f * size, 0.0f, 0.0f};
        physics->prepareConvexMesh(static_cast<int>(house.size()), 0, house.data(), nullptr, end + " house",
                                   housePos, size, 0.0f, nullptr, true);
        SpielObject tank;
        addTank(end + " tank", {0.0f, height, 0.0f}, &tank, size);
        ASSERT_NE(actor(end + " house"), nullptr);
        ASSERT_NE(actor(end + " tank"), nullptr);
        float push[3] = {1.0f, 0.0f, 0.0f};
        // The tank is pushed on every one of 30 frames. Extreme mass or inertia would show up here
        // as a non-finite position, velocity or pose.
        for (int frame = 0; frame < 30; ++frame) {
            physics->forceActor(end + " tank", push);
            step(1);
        }
        physics->updateObjects();
        EXPECT_TRUE(finite(actor(end + " tank")->getGlobalPosition()));
        EXPECT_TRUE(finite(actor(end + " tank")->getLinearVelocity()));
        for (int i = 0; i < 16; ++i) {
            EXPECT_TRUE(std::isfinite(tank.getPose()[i])) << "pose entry " << i;
        }
        EXPECT_LT(tank.getPos()[1], height) << "the tank fell";
        EXPECT_GT(tank.getPos()[0], 0.0f) << "the push moved the tank along game x";
        EXPECT_TRUE(finite(actor(end + " house")->getGlobalPosition()));
        // startRun is called before the next size is tried.
        startRun();
    }
}

TEST_F(PhysXAccessScene, ModelWithoutVerticesMakesNoActorAndNoFile)
{
    // With no vertices there is no hull to cook, so no actor is made and no cooked file is
    // written.
    physics->prepareConvexMesh(0, 0, nullptr, nullptr, "empty", std::array<float, 3>{}.data(), 1.0f, 0.0f,
                               nullptr, true);
    EXPECT_EQ(actor("empty"), nullptr);
    EXPECT_FALSE(exists("data/model_cooked/CM_empty.bin"));
}

TEST_F(PhysXAccessScene, SizerealGivesTheRealSizesOrZeros)
{
    addTank("tank", {0.0f, 5.0f, 0.0f}, nullptr);
    // The hull's 83 x 125 x 42 come back ordered as x 83, y 42, z 125: the model's second and
    // third sizes trade places.
    const std::array<float, 3> real = physics->getSizereal("tank");
    EXPECT_NEAR(real[0], 83.0f, 1e-3f);
    EXPECT_NEAR(real[1], 42.0f, 1e-3f);
    EXPECT_NEAR(real[2], 125.0f, 1e-3f);
    // An unknown name gives three zeros.
    EXPECT_EQ(physics->getSizereal("nobody"), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
}

// The tank's hull spans x 8.008..11.992, y 0..2.016 and z 7..13 in game units; a shot set down ahead of it
// keeps half a unit from it, more than half the shipped shell's length.
TEST_F(PhysXAccessScene, PointInOrTouchingAHullMovesJustAheadOfItAndAnyOtherStays)
{
    addTank("tank", {10.0f, 0.0f, 10.0f}, nullptr);
    // Each case gives an actor name, a start point, a direction and the point expected back, all
    // in game coordinates.
    const struct {
        const char* name;
        std::array<float, 3> point, direction, expected;
    } cases[] = {
        {"tank", {10.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, {10.0f, 0.0f, 13.5f}},
        {"tank", {10.0f, 1.0f, 10.0f}, {2.0f, 0.0f, 0.0f}, {12.492f, 1.0f, 10.0f}},
        {"tank", {10.0f, 1.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, {10.0f, 1.0f, 6.5f}},
        {"tank", {10.0f, -0.4f, 12.9f}, {0.0f, 0.0f, 1.0f}, {10.0f, -0.4f, 13.5f}},
        {"tank", {12.3f, 1.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, {12.3f, 1.0f, 13.5f}},
        {"tank", {10.0f, 1.0f, 13.6f}, {0.0f, 0.0f, 1.0f}, {10.0f, 1.0f, 13.6f}},
        {"tank", {12.6f, 1.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, {12.6f, 1.0f, 10.0f}},
        {"tank", {10.0f, 1.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f}},
        {"nobody", {10.0f, 1.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, {10.0f, 1.0f, 10.0f}},
    };
    // A point inside the hull, or within half a unit of it, is moved along the direction until it
    // is half a unit past the hull. For example, (10, 1, 10) along (2, 0, 0) lands at 11.992 + 0.5
    // = 12.492; the direction's length does not matter. A point farther out (z 13.6, or x 12.6)
    // stays where it is, as does any point given a zero direction or an unknown name.
    for (const auto& c : cases) {
        std::array<float, 3> point = c.point;
        // clearOfActor changes the point in place, so a fresh copy of the case's point is handed
        // to it each time.
        physics->clearOfActor(c.name, c.direction.data(), point.data());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(point[axis], c.expected[axis], 1e-3f)
                << c.name << " from (" << c.point[0] << ", " << c.point[1] << ", " << c.point[2]
                << ") along (" << c.direction[0] << ", " << c.direction[1] << ", " << c.direction[2]
                << "), axis " << axis;
        }
    }
}

namespace {

// The userData of a reported pair's two actors, in the order the report gave them.
struct RecordedPair {
    void* first;
    void* second;
};

// The game's physics world with its contact report replaced by one that records the pairs.
class RecordingPhysXAccess : public PhysXAccess {
public:
    // Only the actors' userData is kept; the event flags in the second argument are not used.
    void onContactNotify(NxContactPair& pair, NxU32) override
    {
        pairs.push_back({pair.actors[0]->userData, pair.actors[1]->userData});
    }
    std::vector<RecordedPair> pairs;
};

class PhysXAccessReports : public PhysXAccessTest {
protected:
    // Every world this fixture creates is a RecordingPhysXAccess, which makes the cast in pairs()
    // valid.
    std::unique_ptr<PhysXAccess> makeAccess() override { return std::make_unique<RecordingPhysXAccess>(); }
    const std::vector<RecordedPair>& pairs() const
    {
        return static_cast<RecordingPhysXAccess&>(*physics).pairs;
    }
};

} // namespace

TEST_F(PhysXAccessReports, ShotAtATankIsReportedShotFirstOncePerTouchingFetch)
{
    SpielObject shot;
    SpielObject tank;
    SpielObject bystander;
    shot.setActorName("shot");
    tank.setActorName("tank");
    bystander.setActorName("bystander");
    // The bystander stands 12 units behind the tank, along the shot's line of flight but behind
    // its start point.
    addTank("tank", {0.0f, 0.0f, 0.0f}, &tank);
    addTank("bystander", {0.0f, 0.0f, -12.0f}, &bystander);
    fire("shot", {2.0f, 1.0f, -6.0f}, {0.0f, 0.0f, 1.0f}, &shot);
    // Only the shot–tank pair is registered; the bystander's pair is not.
    physics->setContactReport(&shot, &tank);
    int fetches = 0;
    // The loop steps until the first report arrives, or until 60 fetches, one second, have passed.
    while (pairs().empty() && fetches < 60) {
        step(1);
        ++fetches;
    }
    ASSERT_EQ(pairs().size(), 1u) << "the shot reaches the tank within a second";
    // The shot, which is the first argument of setContactReport, comes first in the report.
    EXPECT_EQ(pairs()[0].first, &shot);
    EXPECT_EQ(pairs()[0].second, &tank);
    step(1);
    // One more fetch may add at most one more report.
    EXPECT_LE(pairs().size(), 2u) << "at most one report per fetch";
    for (const RecordedPair& pair : pairs()) {
        EXPECT_NE(pair.second, &bystander) << "the bystander's pair was never registered";
    }
}

// The terrain's walls stand on the given bounds in game coordinates: a tank driven at each of them stops
// with its hull inside, while a shot flies through.
TEST_F(PhysXAccessScene, TerrainWallsStopATankOnTheBoundsButNotAShot)
{
    const float low[3] = {-10.0f, 0.0f, -30.0f};
    const float high[3] = {10.0f, 0.0f, 30.0f};
    const NxU32 actorsBefore = physics->getScene()->getNbActors();
    // encloseTerrain adds four walls, one per side, at x ±10 and z ±30.
    physics->encloseTerrain(low, high);
    EXPECT_EQ(physics->getScene()->getNbActors(), actorsBefore + 4);
    const struct {
        const char* what;
        NxVec3 gameVelocity;
        int axis;
        float bound;
    } cases[] = {{"+x", NxVec3(5.0f, 0.0f, 0.0f), 0, high[0]},
                 {"-x", NxVec3(-5.0f, 0.0f, 0.0f), 0, low[0]},
                 {"+z", NxVec3(0.0f, 0.0f, 5.0f), 2, high[2]},
                 {"-z", NxVec3(0.0f, 0.0f, -5.0f), 2, low[2]}};
    for (const auto& c : cases) {
        SpielObject tank;
        addTank("tank", {0.0f, 0.5f, 0.0f}, &tank);
        // The game velocity is turned into a scene velocity by negating x and z.
        const NxVec3 sceneVelocity(-c.gameVelocity.x, 0.0f, -c.gameVelocity.z);
        // The velocity is set again every frame, so friction cannot stop the tank. 600 frames are
        // 10 s, and at 5 units/s the farthest wall, 30 units away, is reached in 6 s.
        for (int frame = 0; frame < 600; ++frame) {
            actor("tank")->setLinearVelocity(sceneVelocity);
            step(1);
        }
        physics->updateObjects();
        const float reached = tank.getPos()[c.axis];
        EXPECT_LT(std::fabs(reached), std::fabs(c.bound)) << c.what << ": the tank is at " << reached;
        // The tank must stop inside the bound, within 4 units of it.
        EXPECT_GT(std::fabs(reached), std::fabs(c.bound) - 4.0f) << c.what << ": the tank stopped short";
        // The tank is released so the next case can add a new tank under the same name.
        physics->ReleaseActor(std::string("tank"));
    }
    SpielObject shot;
    fire("tank_1", {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, &shot);
    // 60 steps at 20 units/s carry the shot 20 units, well past the wall at x 10.
    step(60);
    physics->updateObjects();
    EXPECT_GT(shot.getPos()[0], high[0] + 5.0f) << "the shot was stopped at the wall";
}

// Bounds given again take the old walls' place: bounds in order get four new walls, bounds that are
// inverted along either axis, or that are no number or infinite on any side, get none, and the old walls
// are gone all the same.
TEST_F(PhysXAccessScene, NewTerrainBoundsReplaceTheWallsAndInvertedOrNonFiniteBoundsLeaveNone)
{
    constexpr float NO_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    const float low[3] = {-10.0f, 0.0f, -30.0f};
    const float high[3] = {10.0f, 0.0f, 30.0f};
    const struct {
        const char* what;
        float low[3];
        float high[3];
        NxU32 walls;
    } cases[] = {{"wider, in order", {-20.0f, 0.0f, -40.0f}, {20.0f, 0.0f, 40.0f}, 4},
                 {"inverted", {20.0f, 0.0f, 20.0f}, {-10.0f, 0.0f, -30.0f}, 0},
                 {"inverted along x", {20.0f, 0.0f, -30.0f}, {10.0f, 0.0f, 30.0f}, 0},
                 {"inverted along z", {-10.0f, 0.0f, 40.0f}, {10.0f, 0.0f, 30.0f}, 0},
                 {"low x no number", {NO_NUMBER, 0.0f, -30.0f}, {10.0f, 0.0f, 30.0f}, 0},
                 {"high z no number", {-10.0f, 0.0f, -30.0f}, {10.0f, 0.0f, NO_NUMBER}, 0},
                 {"low z infinite", {-10.0f, 0.0f, -INF}, {10.0f, 0.0f, 30.0f}, 0},
                 {"high x infinite", {-10.0f, 0.0f, -30.0f}, {INF, 0.0f, 30.0f}, 0},
                 {"all infinite", {-INF, 0.0f, -INF}, {INF, 0.0f, INF}, 0}};
    const NxU32 actorsBefore = physics->getScene()->getNbActors();
    // Each case first sets the standard bounds and checks that four walls were added, then gives
    // its own bounds. Comparing against the count from before any walls shows the old walls are
    // gone whether or not new ones appear.
    for (const auto& c : cases) {
        physics->encloseTerrain(low, high);
        ASSERT_EQ(physics->getScene()->getNbActors(), actorsBefore + 4) << c.what << ": the first walls";
        physics->encloseTerrain(c.low, c.high);
        EXPECT_EQ(physics->getScene()->getNbActors(), actorsBefore + c.walls) << c.what;
    }
}
