// The game's one physics world: creates the SDK, the cooking library and the scene, keeps every actor the
// game made under its name, steps the simulation once a frame and copies the actors' positions back into
// their game objects. It is the scene's contact report itself. Scene coordinates are the game's with x and
// z negated.
#pragma once

#include "foundation/config/PhysXActor.h"
#include "physx-klassen/CStepCallback.h"
#include "physx-klassen/CTriggerCallback.h"
#include "physx-klassen/MyContactReport.h"
#include "platform/physics/NxMat33.h"
#include "platform/physics/NxMaterialDesc.h"
#include "platform/physics/NxSceneDesc.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class NxActor;
class NxConvexMesh;
class NxCookingInterface;
class NxPhysicsSDK;
class NxScene;
class NxTriangleMesh;
class SpielObject;
struct Md2Triangle;
struct Md2Vertex;

class PhysXAccess : public MyContactReport {
    // The game may step the scene by hand (GameClass::physXsimulate).
    friend class GameClass;

public:
    PhysXAccess();
    ~PhysXAccess() override;

    PhysXAccess(const PhysXAccess&) = delete;
    PhysXAccess& operator=(const PhysXAccess&) = delete;

    void initialPhysX();

    // Static terrain actor from a triangle soup; read from the mesh cache or cooked into it.
    void prepareTriangleMesh(int vertexCount, int triangleCount, float (*vertices)[3], float (*triangles)[3],
                             std::string name, float* pos, float scale, float angle);
    // Static or dynamic actor from the convex hull of a model's packed vertices; cached like the terrain.
    void prepareConvexMesh(int vertexCount, int triangleCount, Md2Vertex* vertices, Md2Triangle* triangles,
                           std::string name, float* pos, float scale, float angle, SpielObject* object,
                           bool isStatic);
    // A shot: a dynamic actor under its own name, from the one cached mesh of its model, flying straight.
    void fireBullet(float* pos, float* direction, float speed, int vertexCount, int triangleCount,
                    Md2Vertex* vertices, Md2Triangle* triangles, std::string name, std::string modelName,
                    float scale, float angle, SpielObject* object);

    // Invisible walls on the four sides of the box the terrain's mesh spans (game coordinates; x and z
    // are read): tanks stop at them, shots fly on. Walls made before go; bounds that are inverted or no
    // number make none.
    void encloseTerrain(const float* low, const float* high);

    // With seconds > 0 every step advances the scene by exactly that much, whatever time has passed, so a
    // run can be replayed frame by frame; 0 steps by the wall clock again.
    void setFixedTimeStep(float seconds);

    // A force applied now: an impulse on the named actor of mass 600, (450 x, y, 450 z) of force in game
    // coordinates, and a downward force of its weight over the next step (over the coming step alone when
    // given from a step's push).
    void forceActor(std::string name, float* force);
    // The same on the object's own actor, whatever name it shares with others.
    void forceActor(const SpielObject* object, const float* force);
    // A step's push: the object's own actor is pushed before every step of the next fetch; push gets the
    // step's seconds and sizes its force from how the body moves then. The push belongs to the actor, so
    // actors of one name each keep theirs. An object without an actor changes nothing.
    void pushBeforeEachStep(const SpielObject* object, CStepCallback::Push push);
    // Turns the named actor about the vertical axis to a heading in degrees, as its start pose turns it
    // by its record's rotation; its position and motion stay. Any other name does nothing.
    void turnActor(const std::string& name, float heading);
    void turnActor(const SpielObject* object, float heading);
    // The named actor's velocity in game coordinates; zeros for a name that is not in the map.
    std::array<float, 3> getLinearVelocity(const std::string& name) const;
    // The object's own actor's velocity in game coordinates; zeros for an object without an actor.
    std::array<float, 3> getLinearVelocity(const SpielObject* object) const;
    void forcePlayer1(float* force);
    void updateObjects();
    // The scene time, in seconds, between the poses the last updateObjects copied and the ones it copied
    // before: 0 when no step ran in between.
    float getCopiedStepSeconds() const { return copiedStepSeconds; }
    void setContactReport(SpielObject* a, SpielObject* b);
    // A point inside or touching the named actor's hull moves along direction to just ahead of the hull,
    // so a shot starting there does not begin in contact with it; any other point stays (game coordinates).
    void clearOfActor(const std::string& name, const float* direction, float* point) const;
    void clearOfActor(const SpielObject* object, const float* direction, float* point) const;
    // Whether a shot set down at point, flying along direction, would start in a static body (a level
    // object, the terrain, the ground), looked for along the line from back to just ahead of point (game
    // coordinates). The terrain's walls, which shots pass, do not count.
    bool shotStartsInStaticBody(const float* back, const float* point, const float* direction) const;

    void ReleaseActor(NxActor* actor);
    void ReleaseActor(std::string name);
    // Releases the object's own actor, and its name's entry only where that entry is this actor.
    void ReleaseActor(const SpielObject* object);
    void FreeEverything();
    // Releases every actor but the ground plane and forgets their names; the mesh counts begin again, as
    // in a fresh scene.
    void ReleaseWorldActors();

    NxScene* getScene() const;
    NxPhysicsSDK* getPhysicsSDK() const;
    const std::map<std::string, PhysXActor>& getActorMap() const;
    // The real sizes of a named actor's mesh; zeros for a name that is not in the map.
    std::array<float, 3> getSizereal(std::string name) const;

private:
    // Shots collide neither with the terrain's walls nor with one another: two tanks that duel fire along
    // one line, and their shells would knock each other away.
    static constexpr NxCollisionGroup SHOT_GROUP = 1;
    static constexpr NxCollisionGroup WALL_GROUP = 2;

    // The orientation of a model's actor turned by a heading in degrees.
    static NxMat33 headingOrientation(float heading);

    // Where an actor's mesh comes from and where the actor goes.
    struct ActorRequest {
        std::string cacheName;
        std::string actorName;
        const float* pos;
        float angle;
        const float* direction;
        float speed;
        SpielObject* object;
        bool isStatic;
        NxCollisionGroup group = 0;
    };
    // Mesh input in scene coordinates, with what the cache needs to know about it.
    struct MeshInput {
        std::vector<NxVec3> points;
        std::vector<NxU32> indices;
        PhysXActor sizes;
        NxU64 fingerprint = 0;
    };

    NxActor* CreateGroundPlane();
    NxMaterialIndex CreateWallMaterial();
    float UpdateTime();
    void Simulate();
    void GetPhysicsResults();
    float steppedSeconds() const;

    bool ExistFile(std::string path);
    void makeConvexActor(const ActorRequest& request, int vertexCount, const Md2Vertex* vertices,
                         float scale);
    // The two kinds of cached mesh (PhysXAccess_cooking.cpp); one path serves both.
    struct TriangleKind;
    struct ConvexKind;
    // Read from the cache, else cooked into it; null when no actor could be made.
    template <typename Kind> NxActor* makeActor(const ActorRequest& request, const MeshInput& input);
    template <typename Kind> NxActor* readMesh(const ActorRequest& request, const MeshInput& input);
    template <typename Kind> NxActor* cookMesh(const ActorRequest& request, const MeshInput& input);
    // Cooked into the cache file, or in memory when the file cannot be created (cached then false).
    template <typename Kind>
    typename Kind::Mesh* cookFile(const ActorRequest& request, const MeshInput& input, bool& cached);
    void reportUncachedMesh(const ActorRequest& request, const std::string& path, int failure);
    template <typename Kind>
    NxActor* createActor(const ActorRequest& request, typename Kind::Mesh& mesh, const PhysXActor& sizes,
                         int attempts);
    bool readSizeFile(const std::string& path, const PhysXActor& expected, PhysXActor& sizes);
    NxActor* namedActor(const std::string& name) const;
    NxActor* actorOf(const SpielObject* object) const;
    void turn(NxActor* actor, float heading);
    static void clearOf(const NxActor* actor, const float* direction, float* point);
    static void applyForce(NxActor& actor, const float* force);
    void registerActor(const std::string& name, NxActor* actor, PhysXActor sizes);

    NxCookingInterface* cookingLib;
    NxPhysicsSDK* physicsSDK;
    NxSceneDesc sceneDesc;
    NxScene* scene;
    int triangleMeshCount;
    int convexMeshCount;
    NxActor* player1Actor;
    NxActor* groundPlane;
    std::vector<NxActor*> terrainWalls;
    NxMaterialIndex wallMaterial = 0;
    // Performance-counter value of the previous step; 0 before the first.
    std::int64_t lastStepTime = 0;
    // Seconds of every step, or 0 for the wall clock.
    float fixedTimeStep = 0.0f;
    float copiedStepSeconds = 0.0f;
    // The scene time the last fetch stepped.
    float fetchedStepSeconds = 0.0f;
    std::map<std::string, PhysXActor> actorMap;
    // Every actor that has a game object, under its object: actors of one name each have theirs here.
    std::map<const SpielObject*, NxActor*> objectActors;
    CTriggerCallback triggerCallback;
    CStepCallback stepCallback;
    // An unwritable cache folder is named once per run, not once per mesh.
    bool unwritableCacheReported = false;
};
