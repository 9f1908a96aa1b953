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
#include "platform/physics/NxScene.h"
#include "platform/physics/NxTriangleMeshShape.h"

#include <cstdint>
#include <cstdio>

namespace {

// A vehicle's push: only x and z are scaled, and a fixed downward impulse keeps it on the ground.
const float VEHICLE_MASS = 600.0f;
const float PUSH_SCALE = 450.0f;
const NxVec3 DOWNWARD_IMPULSE(0.0f, -200.0f, 0.0f);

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
    groundPlane = CreateGroundPlane();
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

// Seconds since the previous call; the first call gives the counter's whole value.
float PhysXAccess::UpdateTime()
{
    static std::int64_t gTime = 0;
    static std::int64_t gLastTime = 0;
    gTime = platform::queryPerformanceCounter();
    const std::int64_t frequency = platform::queryPerformanceFrequency();
    const float seconds = static_cast<float>(double(gTime - gLastTime) / double(frequency));
    gLastTime = gTime;
    return seconds;
}

void PhysXAccess::Simulate()
{
    scene->simulate(UpdateTime());
    scene->flushStream();
}

void PhysXAccess::GetPhysicsResults()
{
    scene->fetchResults(NX_RIGID_BODY_FINISHED, false);
}

void PhysXAccess::updateObjects()
{
    if (scene == nullptr) {
        return;
    }
    for (const auto& entry : actorMap) {
        NxActor* actor = entry.second.getActor();
        SpielObject* object = actor != nullptr ? static_cast<SpielObject*>(actor->userData) : nullptr;
        if (object == nullptr) {
            continue;
        }
        const NxVec3 p = actor->getGlobalPosition();
        const float gamePos[3] = {-p.x, p.y, -p.z};
        object->setPos(gamePos);
        actor->getGlobalPose().getColumnMajor44(object->getPose());
    }
    Simulate();
    GetPhysicsResults();
}

void PhysXAccess::forceActor(std::string name, float* force)
{
    const auto found = actorMap.find(name);
    if (scene == nullptr || found == actorMap.end()) {
        return;
    }
    NxActor* actor = found->second.getActor();
    actor->setMass(VEHICLE_MASS);
    actor->addForce(NxVec3(-PUSH_SCALE * force[0], force[1], -PUSH_SCALE * force[2]), NX_IMPULSE, true);
    actor->addForce(DOWNWARD_IMPULSE, NX_IMPULSE, true);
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
    const auto first = actorMap.find(a->getActorName());
    const auto second = actorMap.find(b->getActorName());
    if (first != actorMap.end() && second != actorMap.end()) {
        scene->setActorPairFlags(*first->second.getActor(), *second->second.getActor(),
                                 NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH);
    }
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
    triangleMeshCount = 0;
    convexMeshCount = 0;
}

void PhysXAccess::FreeEverything()
{
    if (scene != nullptr) {
        NxActor** actors = scene->getActors();
        const std::vector<NxActor*> all(actors, actors + scene->getNbActors());
        for (NxActor* actor : all) {
            ReleaseActor(actor);
        }
        physicsSDK->releaseScene(*scene);
        scene = nullptr;
    }
    if (physicsSDK != nullptr) {
        physicsSDK->release();
        physicsSDK = nullptr;
    }
}

NxScene* PhysXAccess::getScene()
{
    return scene;
}

NxPhysicsSDK* PhysXAccess::getPhysicsSDK()
{
    return physicsSDK;
}

const std::map<std::string, PhysXActor>& PhysXAccess::getActorMap() const
{
    return actorMap;
}

std::array<float, 3> PhysXAccess::getSizereal(std::string name)
{
    const auto found = actorMap.find(name);
    if (found == actorMap.end()) {
        return {0.0f, 0.0f, 0.0f};
    }
    const PhysXActor& sizes = found->second;
    return {static_cast<float>(sizes.getSizeXreal()), static_cast<float>(sizes.getSizeYreal()),
            static_cast<float>(sizes.getSizeZreal())};
}
