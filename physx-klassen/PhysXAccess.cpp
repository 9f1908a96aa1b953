// The scene: set-up, stepping by real time, pose read-back, forces, contact pairs and releases.
#include "physx-klassen/PhysXAccess.h"

#include "game/objects/SpielObject.h"
#include "platform/PerformanceCounter.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxConvexShape.h"
#include "platform/physics/NxCookingInterface.h"
#include "platform/physics/NxFoundationSDK.h"
#include "platform/physics/NxMaterial.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxPlaneShapeDesc.h"
#include "platform/physics/NxRay.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxShape.h"
#include "platform/physics/NxTriangleMeshShape.h"
#include "platform/physics/NxUserRaycastReport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// A vehicle's push: only x and z are scaled. A downward force of the vehicle's weight presses it onto
// the ground as well, over whatever time the next step covers, so it weighs the same at any frame rate.
const float VEHICLE_MASS = 600.0f;
const float PUSH_SCALE = 450.0f;
const NxVec3 DOWNWARD_FORCE(0.0f, -VEHICLE_MASS * 9.8f, 0.0f);
// Room between a hull and a shot set down ahead of it: more than half a shell's length (0.9) and both
// contact margins, so the two do not touch.
const NxReal SHOT_CLEARANCE = 0.5f;
// How far ahead of where a shot is set down a body counts as one it starts in: its length (0.9) and
// what it flies in its first steps, less than it could turn away from a body in.
const NxReal SHOT_START_REACH = 1.0f;
// Half a shell's width (0.26) and both contact margins: a body this near the shot's line touches it.
const NxReal SHOT_HALF_WIDTH = 0.25f;

// Whether a point lies within a hull's world bounds widened by the clearance, and how far ahead of it
// along a direction the hull's front is.
struct HullReach {
    bool touches;
    NxReal front;
};

HullReach reachOf(const NxConvexShape& hull, const NxMat34& pose, const NxVec3& start, const NxVec3& along)
{
    const std::vector<NxVec3>& points = hull.getConvexMesh().getPoints();
    if (points.empty()) {
        return {false, 0.0f};
    }
    const NxMat34& local = hull.getLocalPose();
    NxVec3 low = pose * (local * points[0]);
    NxVec3 high = low;
    NxReal front = (low - start).dot(along);
    for (const NxVec3& p : points) {
        const NxVec3 w = pose * (local * p);
        low.set(std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z));
        high.set(std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z));
        front = std::max(front, (w - start).dot(along));
    }
    const auto near = [](NxReal v, NxReal lo, NxReal hi) {
        return v >= lo - SHOT_CLEARANCE && v <= hi + SHOT_CLEARANCE;
    };
    const bool touches =
        near(start.x, low.x, high.x) && near(start.y, low.y, high.y) && near(start.z, low.z, high.z);
    return {touches, front};
}

// Stops at the first static shape a ray meets that is not one of the terrain's walls.
class StaticBodyOnLine : public NxUserRaycastReport {
public:
    explicit StaticBodyOnLine(NxCollisionGroup passedGroup) : passed(passedGroup) {}
    bool onHit(const NxRaycastHit& hit) override
    {
        met = hit.shape != nullptr && hit.shape->getGroup() != passed;
        return !met;
    }
    bool met = false;

private:
    NxCollisionGroup passed;
};

void say(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

} // namespace

PhysXAccess::PhysXAccess()
    : cookingLib(nullptr), physicsSDK(nullptr), scene(nullptr), triangleMeshCount(0), convexMeshCount(0),
      player1Actor(nullptr), groundPlane(nullptr)
{
    sceneDesc.setToDefault();
}

PhysXAccess::~PhysXAccess()
{
}

void PhysXAccess::initialPhysX()
{
    cookingLib = NxGetCookingLib(NX_PHYSICS_SDK_VERSION);
    cookingLib->NxInitCooking();
    physicsSDK = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION);

    sceneDesc.gravity.set(0.0f, -9.8f, 0.0f);
    sceneDesc.simType = NX_SIMULATION_SW;
    sceneDesc.userContactReport = this;
    sceneDesc.userTriggerReport = &triggerCallback;
    sceneDesc.userStepReport = &stepCallback;
    scene = physicsSDK->createScene(sceneDesc);
    say(scene != nullptr ? "\nPhysX: Scene created" : "\nPhysX: Can't create scene!");

    physicsSDK->getFoundationSDK().getRemoteDebugger()->connect("localhost", NX_DBG_DEFAULT_PORT,
                                                                NX_DBG_EVENTMASK_EVERYTHING);
    physicsSDK->setParameter(NX_SKIN_WIDTH, 0.01f);
    physicsSDK->setParameter(NX_VISUALIZATION_SCALE, 1.0f);
    physicsSDK->setParameter(NX_VISUALIZE_COLLISION_SHAPES, 1.0f);
    physicsSDK->setParameter(NX_VISUALIZE_ACTOR_AXES, 1.0f);
    if (scene == nullptr) {
        return;
    }
    NxMaterial* defaultMaterial = scene->getMaterialFromIndex(0);
    defaultMaterial->setRestitution(0.5f);
    defaultMaterial->setStaticFriction(0.5f);
    defaultMaterial->setDynamicFriction(0.5f);
    scene->setGroupCollisionFlag(SHOT_GROUP, WALL_GROUP, false);
    scene->setGroupCollisionFlag(SHOT_GROUP, SHOT_GROUP, false);
    groundPlane = CreateGroundPlane();
    wallMaterial = CreateWallMaterial();
    Simulate();
}

NxActor* PhysXAccess::CreateGroundPlane()
{
    NxMaterialDesc materialDesc;
    materialDesc.dynamicFriction = 0.4f;
    materialDesc.staticFriction = 0.4f;
    materialDesc.restitution = 0.1f;
    const NxMaterial* material = scene->createMaterial(materialDesc);

    NxPlaneShapeDesc planeDesc;
    planeDesc.materialIndex = material->getMaterialIndex();
    NxActorDesc actorDesc;
    actorDesc.shapes.push_back(&planeDesc);
    return scene->createActor(actorDesc);
}

// A tank driven against an edge stops there: were the walls to bounce, the push that holds it against
// one would throw it back across the terrain once let go.
NxMaterialIndex PhysXAccess::CreateWallMaterial()
{
    NxMaterialDesc materialDesc;
    materialDesc.dynamicFriction = 0.5f;
    materialDesc.staticFriction = 0.5f;
    materialDesc.restitution = 0.0f;
    materialDesc.restitutionCombineMode = NX_CM_MIN;
    const NxMaterial* material = scene->createMaterial(materialDesc);
    return material != nullptr ? material->getMaterialIndex() : 0;
}

// Each wall is a plane whose solid side lies beyond the edge, so that nothing driven against it can get
// through or over it. Scene x and z are the game's negated.
void PhysXAccess::encloseTerrain(const float* low, const float* high)
{
    // The list is taken first: the walk ends whatever a release does with it.
    std::vector<NxActor*> oldWalls;
    oldWalls.swap(terrainWalls);
    for (NxActor* wall : oldWalls) {
        ReleaseActor(wall);
    }
    const bool finite =
        std::isfinite(low[0]) && std::isfinite(low[2]) && std::isfinite(high[0]) && std::isfinite(high[2]);
    if (scene == nullptr || !finite || !(low[0] <= high[0]) || !(low[2] <= high[2])) {
        return;
    }
    const struct {
        NxVec3 normal;
        NxReal d;
    } sides[] = {{NxVec3(1.0f, 0.0f, 0.0f), -high[0]},
                 {NxVec3(-1.0f, 0.0f, 0.0f), low[0]},
                 {NxVec3(0.0f, 0.0f, 1.0f), -high[2]},
                 {NxVec3(0.0f, 0.0f, -1.0f), low[2]}};
    for (const auto& side : sides) {
        NxPlaneShapeDesc planeDesc;
        planeDesc.normal = side.normal;
        planeDesc.d = side.d;
        planeDesc.group = WALL_GROUP;
        planeDesc.materialIndex = wallMaterial;
        NxActorDesc actorDesc;
        actorDesc.shapes.push_back(&planeDesc);
        NxActor* wall = scene->createActor(actorDesc);
        if (wall != nullptr) {
            terrainWalls.push_back(wall);
        }
    }
}

void PhysXAccess::setFixedTimeStep(float seconds)
{
    fixedTimeStep = seconds > 0.0f ? seconds : 0.0f;
}

// Seconds since the previous call (the first call gives the counter's whole value), or the fixed step.
// The counter is read either way, so that a return to the wall clock does not step by the fixed time.
float PhysXAccess::UpdateTime()
{
    const std::int64_t now = platform::queryPerformanceCounter();
    const std::int64_t frequency = platform::queryPerformanceFrequency();
    const float seconds = static_cast<float>(double(now - lastStepTime) / double(frequency));
    lastStepTime = now;
    return fixedTimeStep > 0.0f ? fixedTimeStep : seconds;
}

void PhysXAccess::Simulate()
{
    scene->simulate(UpdateTime());
    scene->flushStream();
}

void PhysXAccess::GetPhysicsResults()
{
    scene->fetchResults(NX_RIGID_BODY_FINISHED, false);
    stepCallback.clear();
}

void PhysXAccess::updateObjects()
{
    if (scene == nullptr) {
        return;
    }
    for (const auto& entry : objectActors) {
        NxActor* actor = entry.second;
        SpielObject* object = static_cast<SpielObject*>(actor->userData);
        const NxVec3 p = actor->getGlobalPosition();
        const float gamePos[3] = {-p.x, p.y, -p.z};
        object->setPos(gamePos);
        actor->getGlobalPose().getColumnMajor44(object->getPose());
    }
    copiedStepSeconds = fetchedStepSeconds;
    Simulate();
    GetPhysicsResults();
    fetchedStepSeconds = steppedSeconds();
}

float PhysXAccess::steppedSeconds() const
{
    NxReal step = 0.0f;
    NxU32 maxIter = 0;
    NxTimeStepMethod method = NX_TIMESTEP_FIXED;
    NxU32 steps = 0;
    scene->getTiming(step, maxIter, method, &steps);
    return step * static_cast<float>(steps);
}

void PhysXAccess::forceActor(std::string name, float* force)
{
    const auto found = actorMap.find(name);
    if (scene != nullptr && found != actorMap.end() && found->second.getActor() != nullptr) {
        applyForce(*found->second.getActor(), force);
    }
}

void PhysXAccess::forceActor(const SpielObject* object, const float* force)
{
    NxActor* actor = actorOf(object);
    if (scene != nullptr && actor != nullptr) {
        applyForce(*actor, force);
    }
}

void PhysXAccess::applyForce(NxActor& actor, const float* force)
{
    actor.setMass(VEHICLE_MASS);
    // Only a push wakes the body: a tank that came to rest sleeps until it is driven, shot or hit,
    // instead of creeping over the ground by rounding.
    const NxVec3 push(-PUSH_SCALE * force[0], force[1], -PUSH_SCALE * force[2]);
    const bool pushed = !push.isZero();
    actor.addForce(push, NX_IMPULSE, pushed);
    actor.addForce(DOWNWARD_FORCE, NX_FORCE, pushed);
}

void PhysXAccess::pushBeforeEachStep(const SpielObject* object, CStepCallback::Push push)
{
    NxActor* actor = actorOf(object);
    if (scene != nullptr && actor != nullptr) {
        stepCallback.setPush(actor, std::move(push));
    }
}

NxActor* PhysXAccess::namedActor(const std::string& name) const
{
    const auto found = actorMap.find(name);
    return found != actorMap.end() ? found->second.getActor() : nullptr;
}

NxActor* PhysXAccess::actorOf(const SpielObject* object) const
{
    const auto found = objectActors.find(object);
    return found != objectActors.end() ? found->second : nullptr;
}

std::array<float, 3> PhysXAccess::getLinearVelocity(const std::string& name) const
{
    const auto found = actorMap.find(name);
    if (scene == nullptr || found == actorMap.end() || found->second.getActor() == nullptr) {
        return {0.0f, 0.0f, 0.0f};
    }
    const NxVec3 v = found->second.getActor()->getLinearVelocity();
    return {-v.x, v.y, -v.z};
}

std::array<float, 3> PhysXAccess::getLinearVelocity(const SpielObject* object) const
{
    const NxActor* actor = actorOf(object);
    if (scene == nullptr || actor == nullptr) {
        return {0.0f, 0.0f, 0.0f};
    }
    const NxVec3 v = actor->getLinearVelocity();
    return {-v.x, v.y, -v.z};
}

void PhysXAccess::turnActor(const std::string& name, float heading)
{
    turn(namedActor(name), heading);
}

void PhysXAccess::turnActor(const SpielObject* object, float heading)
{
    turn(actorOf(object), heading);
}

void PhysXAccess::turn(NxActor* actor, float heading)
{
    if (scene != nullptr && actor != nullptr) {
        actor->setGlobalOrientation(headingOrientation(heading));
    }
}

void PhysXAccess::forcePlayer1(float* force)
{
    if (scene != nullptr && player1Actor != nullptr) {
        player1Actor->addForce(NxVec3(-force[0], force[1], -force[2]), NX_FORCE, true);
    }
}

void PhysXAccess::setContactReport(SpielObject* a, SpielObject* b)
{
    if (scene == nullptr || a == nullptr || b == nullptr) {
        return;
    }
    NxActor* first = actorOf(a);
    NxActor* second = actorOf(b);
    if (first != nullptr && second != nullptr) {
        scene->setActorPairFlags(*first, *second, NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH);
    }
}

void PhysXAccess::clearOfActor(const std::string& name, const float* direction, float* point) const
{
    clearOf(namedActor(name), direction, point);
}

void PhysXAccess::clearOfActor(const SpielObject* object, const float* direction, float* point) const
{
    clearOf(actorOf(object), direction, point);
}

void PhysXAccess::clearOf(const NxActor* actor, const float* direction, float* point)
{
    NxConvexShape* hull =
        actor != nullptr && actor->getNbShapes() > 0 ? actor->getShapes()[0]->isConvexMesh() : nullptr;
    NxVec3 along(-direction[0], direction[1], -direction[2]);
    if (hull == nullptr || along.normalize() == 0.0f) {
        return;
    }
    const NxVec3 start(-point[0], point[1], -point[2]);
    const HullReach reach = reachOf(*hull, actor->getGlobalPose(), start, along);
    if (!reach.touches) {
        return;
    }
    const NxVec3 ahead = start + along * (reach.front + SHOT_CLEARANCE);
    point[0] = -ahead.x;
    point[1] = ahead.y;
    point[2] = -ahead.z;
}

bool PhysXAccess::shotStartsInStaticBody(const float* back, const float* point, const float* direction) const
{
    NxVec3 along(-direction[0], direction[1], -direction[2]);
    if (scene == nullptr || along.normalize() == 0.0f) {
        return false;
    }
    const NxVec3 from(-back[0], back[1], -back[2]);
    const NxVec3 ahead = NxVec3(-point[0], point[1], -point[2]) + along * SHOT_START_REACH;
    const NxVec3 line = ahead - from;
    const NxReal length = line.magnitude();
    if (!(length > 0.0f)) {
        return false;
    }
    // The line of the shot's centre and four beside it, at its sides, top and bottom.
    NxVec3 side = along.cross(NxVec3(0.0f, 1.0f, 0.0f));
    if (side.normalize() == 0.0f) {
        side.set(1.0f, 0.0f, 0.0f);
    }
    const NxVec3 up = side.cross(along);
    const NxVec3 offsets[] = {NxVec3(0.0f, 0.0f, 0.0f), side * SHOT_HALF_WIDTH, side * -SHOT_HALF_WIDTH,
                              up * SHOT_HALF_WIDTH, up * -SHOT_HALF_WIDTH};
    for (const NxVec3& offset : offsets) {
        StaticBodyOnLine report(WALL_GROUP);
        scene->raycastAllShapes(NxRay(from + offset, line), report, NX_STATIC_SHAPES, 0xffffffff, length);
        if (report.met) {
            return true;
        }
    }
    return false;
}

// Each shape's mesh goes with its last user.
void PhysXAccess::ReleaseActor(NxActor* actor)
{
    if (actor == nullptr || scene == nullptr) {
        return;
    }
    while (actor->getNbShapes() > 0) {
        NxShape* shape = actor->getShapes()[0];
        NxConvexShape* convex = shape->isConvexMesh();
        NxTriangleMeshShape* triangles = shape->isTriangleMesh();
        NxConvexMesh* convexMesh = convex != nullptr ? &convex->getConvexMesh() : nullptr;
        NxTriangleMesh* triangleMesh = triangles != nullptr ? &triangles->getTriangleMesh() : nullptr;
        actor->releaseShape(*shape);
        if (convexMesh != nullptr && convexMesh->getReferenceCount() == 0) {
            physicsSDK->releaseConvexMesh(*convexMesh);
        }
        if (triangleMesh != nullptr && triangleMesh->getReferenceCount() == 0) {
            physicsSDK->releaseTriangleMesh(*triangleMesh);
        }
    }
    if (actor == player1Actor) {
        player1Actor = nullptr;
    }
    if (actor == groundPlane) {
        groundPlane = nullptr;
    }
    terrainWalls.erase(std::remove(terrainWalls.begin(), terrainWalls.end(), actor), terrainWalls.end());
    const auto owned = objectActors.find(static_cast<const SpielObject*>(actor->userData));
    if (owned != objectActors.end() && owned->second == actor) {
        objectActors.erase(owned);
    }
    stepCallback.erasePush(actor);
    scene->releaseActor(*actor);
}

void PhysXAccess::ReleaseActor(std::string name)
{
    const auto found = actorMap.find(name);
    if (found != actorMap.end()) {
        ReleaseActor(found->second.getActor());
        actorMap.erase(found);
    }
}

void PhysXAccess::ReleaseActor(const SpielObject* object)
{
    NxActor* actor = actorOf(object);
    if (actor == nullptr || scene == nullptr) {
        return;
    }
    const auto named = actorMap.find(object->getActorName());
    if (named != actorMap.end() && named->second.getActor() == actor) {
        actorMap.erase(named);
    }
    ReleaseActor(actor);
}

// Releasing changes the scene's actor list, so the walks go over a copy of it.
void PhysXAccess::ReleaseWorldActors()
{
    if (scene != nullptr) {
        NxActor** actors = scene->getActors();
        const std::vector<NxActor*> all(actors, actors + scene->getNbActors());
        for (NxActor* actor : all) {
            if (actor != groundPlane) {
                ReleaseActor(actor);
            }
        }
    }
    actorMap.clear();
    objectActors.clear();
    stepCallback.clear();
    triangleMeshCount = 0;
    convexMeshCount = 0;
}

void PhysXAccess::FreeEverything()
{
    stepCallback.clear();
    if (scene != nullptr) {
        NxActor** actors = scene->getActors();
        const std::vector<NxActor*> all(actors, actors + scene->getNbActors());
        for (NxActor* actor : all) {
            ReleaseActor(actor);
        }
        physicsSDK->releaseScene(*scene);
        scene = nullptr;
        objectActors.clear();
    }
    if (physicsSDK != nullptr) {
        physicsSDK->release();
        physicsSDK = nullptr;
    }
}

NxScene* PhysXAccess::getScene() const
{
    return scene;
}

NxPhysicsSDK* PhysXAccess::getPhysicsSDK() const
{
    return physicsSDK;
}

const std::map<std::string, PhysXActor>& PhysXAccess::getActorMap() const
{
    return actorMap;
}

std::array<float, 3> PhysXAccess::getSizereal(std::string name) const
{
    const auto found = actorMap.find(name);
    if (found == actorMap.end()) {
        return {0.0f, 0.0f, 0.0f};
    }
    const PhysXActor& sizes = found->second;
    return {static_cast<float>(sizes.getSizeXreal()), static_cast<float>(sizes.getSizeYreal()),
            static_cast<float>(sizes.getSizeZreal())};
}
