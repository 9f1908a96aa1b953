// The physics layer's scene: time stepping, bodies, forces, damping and materials.
#include "tests/physics/PhysicsTestScene.h"

#include "platform/physics/BulletReferenceScene.h"
#include "platform/physics/NxFoundationSDK.h"
#include "platform/physics/NxMaterial.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using physicstest::PhysicsTestScene;

namespace {

// One fixed step lasts 1/60 s.
const float STEP = 1.0f / 60.0f;
const float GRAVITY = 9.8f;

class SceneStepping : public PhysicsTestScene {};

// elapsed lists the time handed to each step call in turn; steps is the number of fixed steps
// expected to run in total.
struct SteppingCase {
    const char* name;
    std::vector<float> elapsed;
    int steps;
};

} // namespace

// A body falling freely gains g * step of downward speed per step, so its speed counts the steps.
TEST_F(SceneStepping, FetchRunsFixedStepsOfTheElapsedTimeAtMostEight)
{
    // Leftover time carries over: 0.5 + 0.6 steps make one step. Any wait is capped at eight
    // steps, and a wait cut by that cap leaves nothing behind, so the later 0.6 step adds no
    // ninth. Negative, NaN and infinite times run no step at all, unlike three days, which run
    // eight.
    const SteppingCase cases[] = {
        {"no time", {0.0f}, 0},
        {"one step", {STEP}, 1},
        {"half steps carry over", {0.5f * STEP, 0.6f * STEP}, 1},
        {"three steps", {3.0f * STEP + 0.001f}, 3},
        {"days", {86400.0f * 3.0f}, 8},
        {"nothing of a long wait carries over", {1000.5f * STEP, 0.6f * STEP}, 8},
        {"negative time", {-1.0f}, 0},
        {"not a number", {std::numeric_limits<float>::quiet_NaN()}, 0},
        {"infinity", {std::numeric_limits<float>::infinity()}, 0},
    };
    for (const SteppingCase& c : cases) {
        // Each case gets a new box, which is released afterwards, so velocities from earlier cases
        // do not add up.
        NxActor* body = box(NxVec3(0.0f, 100.0f, 0.0f), &dynamicBody);
        for (const float seconds : c.elapsed) {
            step(seconds);
        }
        // The downward speed divided by 9.8/60 counts the steps. Eight steps give 8 * 9.8 / 60 =
        // 1.307.
        EXPECT_NEAR(-body->getLinearVelocity().y, GRAVITY * STEP * c.steps, 1e-3f) << c.name;
        scene->releaseActor(*body);
    }
}

TEST_F(SceneStepping, PoseStaysThatOfTheLastFetchUntilTheNextFetch)
{
    NxActor* body = box(NxVec3(0.0f, 10.0f, 0.0f), &dynamicBody);
    scene->simulate(0.5f);
    EXPECT_EQ(body->getGlobalPosition().y, 10.0f) << "simulate alone moves nothing";
    // The first fetch after simulate returns true and moves the body; a second fetch has nothing
    // left to fetch and returns false.
    EXPECT_TRUE(scene->fetchResults(NX_RIGID_BODY_FINISHED, false));
    EXPECT_LT(body->getGlobalPosition().y, 10.0f);
    EXPECT_FALSE(scene->fetchResults(NX_RIGID_BODY_FINISHED, false)) << "nothing left to fetch";
}

TEST_F(SceneStepping, StaticActorStaysWhereItWasPut)
{
    // A null body description makes a static actor, which has a mass of 0.
    NxActor* wall = box(NxVec3(1.0f, 2.0f, 3.0f), nullptr);
    ASSERT_NE(wall, nullptr);
    stepFrames(30);
    EXPECT_FALSE(wall->isDynamic());
    EXPECT_EQ(wall->getGlobalPosition(), NxVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(wall->getMass(), 0.0f);
}

TEST_F(SceneStepping, BoxComesToRestOnTheGroundPlane)
{
    ground();
    NxActor* body = box(NxVec3(0.0f, 3.0f, 0.0f), &dynamicBody);
    stepFrames(240);
    // The unit box rests with its center at half its height, 0.5.
    EXPECT_NEAR(body->getGlobalPosition().y, 0.5f, 0.05f);
}

// The plain copy that measures the layer's own cost shares the process with the layer's worlds and the
// contact rules they hand to Bullet; its bodies are no actors of ours.
TEST_F(SceneStepping, PlainBulletCopyOfTheSceneRestsItsBoxOnTheGroundToo)
{
    ground();
    box(NxVec3(0.0f, 3.0f, 0.0f), &dynamicBody);
    // The copy holds two bodies, the ground and the box; index 1 is the box.
    BulletReferenceScene copy(*scene);
    ASSERT_EQ(copy.getNbBodies(), 2);
    for (int frame = 0; frame < 240; ++frame) {
        copy.simulate(STEP);
    }
    EXPECT_NEAR(copy.getGlobalPosition(1).y, 0.5f, 0.05f) << "the copy's box lies on the copy's ground";
}

namespace {

class Bodies : public PhysicsTestScene {};

} // namespace

TEST_F(Bodies, MassFollowsDensityTimesHullVolumeWhenNoMassIsGiven)
{
    EXPECT_NEAR(cube->getVolume(), 1.0f, 1e-4f);
    // The cube's volume is 1, so a density of 500 gives a mass of 500.
    EXPECT_NEAR(box(NxVec3(), &dynamicBody, 500.0f)->getMass(), 500.0f, 0.05f);
    NxBodyDesc heavy;
    heavy.mass = 42.0f;
    EXPECT_EQ(box(NxVec3(5.0f, 0.0f, 0.0f), &heavy, 500.0f)->getMass(), 42.0f) << "a given mass wins";
}

TEST_F(Bodies, DynamicActorWithoutMassOrDensityIsRefused)
{
    // A dynamic actor with neither a mass nor a density is refused: a null actor comes back and
    // none is added.
    EXPECT_EQ(box(NxVec3(), &dynamicBody, 0.0f), nullptr);
    EXPECT_EQ(scene->getNbActors(), 0u);
}

TEST_F(Bodies, SetMassKeepsTheInertiaInProportion)
{
    NxActor* body = box(NxVec3(), &dynamicBody, 500.0f);
    const NxVec3 before = body->getMassSpaceInertiaTensor();
    body->setMass(600.0f);
    const NxVec3 after = body->getMassSpaceInertiaTensor();
    EXPECT_NEAR(body->getMass(), 600.0f, 1e-3f);
    // The inertia scales by the same factor as the mass: 600 / 500 = 1.2.
    EXPECT_NEAR(after.x / before.x, 600.0f / 500.0f, 1e-4f);
    EXPECT_NEAR(after.y / before.y, 600.0f / 500.0f, 1e-4f);
    EXPECT_NEAR(after.z / before.z, 600.0f / 500.0f, 1e-4f);
}

TEST_F(Bodies, ImpulseChangesVelocityByImpulseOverMassAndWakesTheBody)
{
    ground();
    NxActor* body = box(NxVec3(0.0f, 0.5f, 0.0f), &dynamicBody, 500.0f);
    stepFrames(240);
    ASSERT_TRUE(body->isSleeping()) << "a resting body falls asleep";
    // An impulse of 1000 on a mass of 500 gives 2 units/s at once. The wake flag is set, and the
    // body stops sleeping.
    body->addForce(NxVec3(1000.0f, 0.0f, 0.0f), NX_IMPULSE, true);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_NEAR(body->getLinearVelocity().x, 2.0f, 1e-3f);
    stepFrames(10);
    EXPECT_GT(body->getGlobalPosition().x, 0.1f);
}

TEST_F(Bodies, ForceActsThroughEveryStepOfTheNextFetchOnly)
{
    // With gravity off, only the force changes the speed.
    scene->setGravity(NxVec3());
    NxActor* body = box(NxVec3(), &dynamicBody, 500.0f);
    // A force of 500 on a mass of 500 is 1 unit/s². Over four steps the speed grows to 4/60, about
    // 0.0667.
    body->addForce(NxVec3(500.0f, 0.0f, 0.0f), NX_FORCE, true);
    step(4.0f * STEP);
    EXPECT_NEAR(body->getLinearVelocity().x, 4.0f * STEP, 1e-4f) << "1 unit/s^2 for four steps";
    step(4.0f * STEP);
    EXPECT_NEAR(body->getLinearVelocity().x, 4.0f * STEP, 1e-4f) << "the force is used up";
}

TEST_F(Bodies, GravityFlagLetsABodyFlyStraight)
{
    // The velocity is set on the shared description, so the box starts with it.
    dynamicBody.linearVelocity.set(0.0f, 0.0f, 20.0f);
    NxActor* shot = box(NxVec3(0.0f, 5.0f, 0.0f), &dynamicBody);
    shot->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
    stepFrames(60);
    EXPECT_NEAR(shot->getGlobalPosition().y, 5.0f, 1e-4f);
    // 60 steps are 1 s at 20 units/s, so the box reaches z 20.
    EXPECT_NEAR(shot->getGlobalPosition().z, 20.0f, 1e-2f);
    shot->clearBodyFlag(NX_BF_DISABLE_GRAVITY);
    stepFrames(10);
    EXPECT_LT(shot->getGlobalPosition().y, 5.0f);
}

// A box dropped corner first onto the ground tips over unless its damping stops every turn.
TEST_F(Bodies, AngularDampingOf600KeepsContactsFromTurningTheBody)
{
    ground();
    NxMat34 tilted;
    tilted.M.rotX(0.6f);
    const struct {
        NxReal damping;
        bool turns;
    } cases[] = {{0.05f, true}, {600.0f, false}};
    for (const auto& c : cases) {
        dynamicBody.angularDamping = c.damping;
        // The boxes are placed at x = damping * 10, that is 0.5 and 6000, so the two cases never
        // touch.
        tilted.t.set(c.damping * 10.0f, 2.0f, 0.0f);
        NxActor* body = box(tilted.t, &dynamicBody);
        body->setGlobalPose(tilted);
        stepFrames(120);
        // A change of more than 0.05 in the rotation entry [1][1] counts as the body having
        // turned.
        const float turned = std::fabs(body->getGlobalOrientation().m[1][1] - tilted.M.m[1][1]);
        EXPECT_EQ(turned > 0.05f, c.turns) << "damping " << c.damping << " turned by " << turned;
        EXPECT_NEAR(body->getAngularDamping(), c.damping, 1e-6f);
    }
}

TEST_F(Bodies, GlobalOrientationAndPoseReadBack)
{
    NxActor* body = box(NxVec3(1.0f, 2.0f, 3.0f), nullptr);
    NxMat33 turn;
    turn.rotY(0.5f);
    body->setGlobalOrientation(turn);
    const NxMat34 pose = body->getGlobalPose();
    float m[16];
    pose.getColumnMajor44(m);
    EXPECT_NEAR(m[0], std::cos(0.5f), 1e-6f);
    // rotY(0.5) has a first column of (cos, 0, -sin). In column-major order that column fills
    // entries 0..2, and the translation fills 12..14.
    EXPECT_NEAR(m[2], -std::sin(0.5f), 1e-6f) << "column 0 holds the first column of the rotation";
    EXPECT_NEAR(m[8], std::sin(0.5f), 1e-6f);
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
    EXPECT_EQ(m[14], 3.0f);
    EXPECT_EQ(m[15], 1.0f);
}

TEST_F(Bodies, BouncinessFollowsTheMaterialsOfBothSurfaces)
{
    NxMaterialDesc bouncy;
    bouncy.restitution = 1.0f;
    bouncy.dynamicFriction = 0.5f;
    const NxMaterialIndex index = scene->createMaterial(bouncy)->getMaterialIndex();
    EXPECT_EQ(scene->getMaterialFromIndex(index)->getRestitution(), 1.0f);
    // The index after the newly created material has no material, so the lookup gives null.
    EXPECT_EQ(scene->getMaterialFromIndex(index + 1), nullptr);

    NxPlaneShapeDesc plane;
    plane.materialIndex = index;
    NxActorDesc floor;
    floor.shapes.push_back(&plane);
    scene->createActor(floor);
    // The box uses default material 0. Its restitution is raised to 1 as well, because the bounce
    // depends on both surfaces.
    scene->getMaterialFromIndex(0)->setRestitution(1.0f);
    NxActor* body = box(NxVec3(0.0f, 2.0f, 0.0f), &dynamicBody);
    float highestAfterBounce = 0.0f;
    bool bounced = false;
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        // An upward speed above 0.5 marks the bounce; from then on the highest point is tracked.
        bounced = bounced || body->getLinearVelocity().y > 0.5f;
        if (bounced) {
            highestAfterBounce = std::max(highestAfterBounce, body->getGlobalPosition().y);
        }
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highestAfterBounce, 1.5f) << "a restitution of 1 gives back most of the fall";
}

TEST(PhysicsSDK, RemoteDebuggerConnectionFailsWithoutOpeningAnything)
{
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);
    NxRemoteDebugger* debugger = sdk->getFoundationSDK().getRemoteDebugger();
    // Connecting the remote debugger fails, and no connection is left open afterwards.
    EXPECT_FALSE(debugger->connect("localhost", 5425, 0xffffffff));
    EXPECT_FALSE(debugger->isConnected());
    sdk->release();
}

TEST(PhysicsSDK, WrongVersionGivesNoSdkAndNoCookingLibrary)
{
    NxSDKCreateError error = NXCE_NO_ERROR;
    // An SDK of that version is refused: a null SDK comes back and the error reports the wrong
    // version.
    EXPECT_EQ(NxCreatePhysicsSDK(0x02070000, nullptr, nullptr, NxPhysicsSDKDesc(), &error), nullptr);
    EXPECT_EQ(error, NXCE_WRONG_VERSION);
    EXPECT_EQ(NxGetCookingLib(0x02070000), nullptr);
}

namespace {

// A scene whose step report calls what the test gives it.
class StepReporting : public PhysicsTestScene {
protected:
    struct Report : NxUserStepReport {
        std::function<void(NxReal)> onEachStep;
        // Each step calls onEachStep. It must hold a callable whenever a step runs, because
        // calling an empty std::function throws bad_function_call.
        void onStep(NxReal seconds) override { onEachStep(seconds); }
    };
    NxUserStepReport* stepReport() override { return &report; }

    Report report;
};

} // namespace

// The report sees each step's state before it runs, and a force it adds acts on that one step: the
// forces of four steps do not pile up within the fetch.
TEST_F(StepReporting, ReportIsToldBeforeEachStepAndItsForceActsOnThatStepAlone)
{
    scene->setGravity(NxVec3());
    NxActor* body = box(NxVec3(), &dynamicBody, 500.0f);
    std::vector<NxReal> lengths;
    std::vector<NxReal> speeds;
    // Each call records the step's length and the speed before that step, then adds a force of 1
    // unit/s².
    report.onEachStep = [&](NxReal seconds) {
        lengths.push_back(seconds);
        speeds.push_back(body->getLinearVelocity().x);
        body->addForce(NxVec3(500.0f, 0.0f, 0.0f), NX_FORCE, true);
    };
    step(4.0f * STEP);
    ASSERT_EQ(lengths.size(), 4u);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_FLOAT_EQ(lengths[i], STEP) << "step " << i;
        // The speed before step i is i/60, so each force acted on its own step only.
        EXPECT_NEAR(speeds[i], static_cast<float>(i) * STEP, 1e-5f) << "step " << i;
    }
    EXPECT_NEAR(body->getLinearVelocity().x, 4.0f * STEP, 1e-4f) << "1 unit/s^2 for four steps";
    // An empty callable stops the forces, so the next fetch must leave the speed unchanged.
    report.onEachStep = [](NxReal) {};
    step(4.0f * STEP);
    EXPECT_NEAR(body->getLinearVelocity().x, 4.0f * STEP, 1e-4f) << "nothing is left over for later";
}

// A box resting on a plane falls through it when their groups do not collide, in either order.
TEST_F(SceneStepping, ShapesOfGroupsThatDoNotCollidePassThroughEachOther)
{
    const struct {
        const char* what;
        NxCollisionGroup plane;
        NxCollisionGroup box;
        bool collide;
    } cases[] = {{"groups apart", 2, 1, false},
                 {"groups apart, the other way round", 1, 2, false},
                 {"a group with itself", 1, 1, true},
                 {"a group with the default group", 2, 0, true}};
    // Setting the flag for (2, 1) also sets it for (1, 2).
    scene->setGroupCollisionFlag(2, 1, false);
    EXPECT_FALSE(scene->getGroupCollisionFlag(1, 2));
    EXPECT_TRUE(scene->getGroupCollisionFlag(1, 1));
    for (const auto& c : cases) {
        NxActor* plane = ground(c.plane);
        NxActor* body = box(NxVec3(0.0f, 0.5f, 0.0f), &dynamicBody, 500.0f, c.box);
        stepFrames(60);
        // A height above 0.4 means the box still rests at 0.5; a box that passed through the plane
        // has fallen lower.
        EXPECT_EQ(body->getGlobalPosition().y > 0.4f, c.collide)
            << c.what << ": the box is at " << body->getGlobalPosition().y;
        scene->releaseActor(*body);
        scene->releaseActor(*plane);
    }
    // Turning the pair back on in the other order restores it both ways.
    scene->setGroupCollisionFlag(1, 2, true);
    EXPECT_TRUE(scene->getGroupCollisionFlag(2, 1));
}
