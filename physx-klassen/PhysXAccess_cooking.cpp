// Actors from meshes, with the file cache of cooked meshes and their size files. A cache entry is used
// only when both files are there, intact, and cooked from the same input; otherwise it is cooked again.
#include "physx-klassen/PhysXAccess.h"

#include "foundation/config/ConfigReader.h"
#include "graphics/models/Md2Model.h"
#include "physx-klassen/PhysXStream.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxConvexMesh.h"
#include "platform/physics/NxConvexShapeDesc.h"
#include "platform/physics/NxCookedMesh.h"
#include "platform/physics/NxCookingInterface.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxScene.h"
#include "platform/physics/NxTriangleMesh.h"
#include "platform/physics/NxTriangleMeshShapeDesc.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Raw MD2 position bytes to game units.
const float DEGREES_TO_RADIANS = 3.14159265f / 180.0f;
const NxReal BODY_DENSITY = 500.0f;
// Every dynamic body, cooked or read, turns only when the game turns it.
const NxReal BODY_ANGULAR_DAMPING = 600.0f;
const int CREATE_ATTEMPTS = 2;

// Actor names come from level files: every byte but letters, digits, "_" and "-" is written as %XX, so a
// name can never make a path that leaves its cache folder, and different names stay different files.
std::string fileSafe(const std::string& name)
{
    static const char* const HEX = "0123456789ABCDEF";
    std::string safe;
    for (const char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '_' || byte == '-';
        if (plain) {
            safe += c;
        } else {
            safe += '%';
            safe += HEX[byte >> 4];
            safe += HEX[byte & 15];
        }
    }
    return safe;
}

std::string cookedPath(const char* prefix, const std::string& name)
{
    return "data/model_cooked/" + std::string(prefix) + fileSafe(name) + ".bin";
}

std::string sizePath(const char* prefix, const std::string& name)
{
    return "data/config/cookedmodel_config/" + std::string(prefix) + fileSafe(name) + ".ini";
}

void complain(const std::string& text)
{
    std::printf("\nPhysX: %s", text.c_str());
    std::fflush(stdout);
}

// Per axis: max + min when min < 0 (twice the centre), else max - min.
NxVec3 extentsOf(const NxVec3& low, const NxVec3& high)
{
    const auto extent = [](float lo, float hi) { return lo < 0.0f ? hi + lo : hi - lo; };
    return NxVec3(extent(low.x, high.x), extent(low.y, high.y), extent(low.z, high.z));
}

// A value below the least so far replaces it, else one above the greatest replaces that.
void widen(const NxVec3& p, NxVec3& low, NxVec3& high)
{
    float* const lows[3] = {&low.x, &low.y, &low.z};
    float* const highs[3] = {&high.x, &high.y, &high.z};
    const float values[3] = {p.x, p.y, p.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (values[axis] < *lows[axis]) {
            *lows[axis] = values[axis];
        } else if (values[axis] > *highs[axis]) {
            *highs[axis] = values[axis];
        }
    }
}

NxConvexMeshDesc convexDesc(const std::vector<NxVec3>& points)
{
    NxConvexMeshDesc desc;
    desc.numVertices = static_cast<NxU32>(points.size());
    desc.pointStrideBytes = sizeof(NxVec3);
    desc.points = points.data();
    desc.flags = NX_CF_COMPUTE_CONVEX;
    return desc;
}

NxTriangleMeshDesc triangleDesc(const std::vector<NxVec3>& points, const std::vector<NxU32>& indices)
{
    NxTriangleMeshDesc desc;
    desc.numVertices = static_cast<NxU32>(points.size());
    desc.numTriangles = static_cast<NxU32>(indices.size() / 3);
    desc.pointStrideBytes = sizeof(NxVec3);
    desc.triangleStrideBytes = 3 * sizeof(NxU32);
    desc.points = points.data();
    desc.triangles = indices.data();
    desc.flags = NX_MF_FLIPNORMALS;
    return desc;
}

NxMat34 placement(const float* pos, const NxMat33& rotation)
{
    return NxMat34(rotation, NxVec3(-pos[0], pos[1], -pos[2]));
}

NxVec3 shapeOffset(const PhysXActor& sizes)
{
    return NxVec3(static_cast<float>(-sizes.getSizeX() / 2.0), 0.0f,
                  static_cast<float>(-sizes.getSizeZ() / 2.0));
}

std::array<double, 6> sizeValues(const PhysXActor& sizes)
{
    return {sizes.getSizeX(),     sizes.getSizeY(),     sizes.getSizeZ(),
            sizes.getSizeXreal(), sizes.getSizeYreal(), sizes.getSizeZreal()};
}

// The size file keeps eight decimals of what the mesh input gives; anything else is not its size file.
bool sizesMatch(const PhysXActor& read, const PhysXActor& expected)
{
    const std::array<double, 6> got = sizeValues(read);
    const std::array<double, 6> want = sizeValues(expected);
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (!(std::fabs(got[i] - want[i]) <= 1e-6 * std::max(1.0, std::fabs(want[i])))) {
            return false;
        }
    }
    return true;
}

// The model's packed vertices in scene coordinates, k = scale * MD2_HULL_UNIT: (-b0 k, b2 k, b1 k).
std::vector<NxVec3> convexPoints(const Md2Vertex* vertices, int count, float scale)
{
    const double k = double(scale) * MD2_HULL_UNIT;
    std::vector<NxVec3> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const unsigned char* b = vertices[i].v;
        points.emplace_back(static_cast<float>(-b[0] * k), static_cast<float>(b[2] * k),
                            static_cast<float>(b[1] * k));
    }
    return points;
}

// Convex sizes: extents over every point; real sizes in raw MD2 units.
PhysXActor convexSizes(const std::vector<NxVec3>& points)
{
    NxVec3 low = points[0];
    NxVec3 high = points[0];
    for (const NxVec3& p : points) {
        widen(p, low, high);
    }
    const NxVec3 e = extentsOf(low, high);
    PhysXActor sizes;
    sizes.setSizes(e.x, e.y, e.z);
    sizes.setSizesreal(-e.x / MD2_HULL_UNIT, e.y / MD2_HULL_UNIT, e.z / MD2_HULL_UNIT);
    return sizes;
}

// Terrain sizes come from the first point alone, which places the terrain where the game draws it.
PhysXActor triangleSizes(const std::vector<NxVec3>& points)
{
    const NxVec3 e = extentsOf(points[0], points[0]);
    PhysXActor sizes;
    sizes.setSizes(e.x, e.y, e.z);
    sizes.setSizesreal(-e.x, e.y, e.z);
    return sizes;
}

// Triangle corners are stored as floats holding whole vertex numbers.
bool triangleIndices(const float (*triangles)[3], int triangleCount, int vertexCount, std::vector<NxU32>& out)
{
    out.reserve(static_cast<std::size_t>(triangleCount) * 3);
    for (int t = 0; t < triangleCount; ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            const float index = triangles[t][corner];
            if (!(index >= 0.0f && index < float(vertexCount))) {
                return false;
            }
            out.push_back(static_cast<NxU32>(index));
        }
    }
    return true;
}

// The SDK names its calls after the kind of mesh; these overloads let one path serve both kinds.
struct MeshCalls {
    NxPhysicsSDK& sdk;
    NxCookingInterface& lib;
    void create(NxStream& in, NxTriangleMesh*& mesh) const { mesh = sdk.createTriangleMesh(in); }
    void create(NxStream& in, NxConvexMesh*& mesh) const { mesh = sdk.createConvexMesh(in); }
    void release(NxTriangleMesh& mesh) const { sdk.releaseTriangleMesh(mesh); }
    void release(NxConvexMesh& mesh) const { sdk.releaseConvexMesh(mesh); }
    void cook(const NxTriangleMeshDesc& desc, NxStream& out) const { lib.NxCookTriangleMesh(desc, out); }
    void cook(const NxConvexMeshDesc& desc, NxStream& out) const { lib.NxCookConvexMesh(desc, out); }
};

} // namespace

// What the terrain's triangle meshes and the models' convex meshes do differently; the cache, the cooking
// and the retries are the same for both.
struct PhysXAccess::TriangleKind {
    using Mesh = NxTriangleMesh;
    using ShapeDesc = NxTriangleMeshShapeDesc;
    static constexpr const char* PREFIX = "TM_";
    static NxTriangleMeshDesc meshDesc(const MeshInput& input)
    {
        return triangleDesc(input.points, input.indices);
    }
    // Triangles piled on one another leave the mesh without the angles that smooth its seams.
    static void reportEdges(const NxTriangleMesh& mesh, const std::string& name, const std::string& source)
    {
        if (!mesh.hasEdgeAngles()) {
            complain("The triangles of " + name + " (" + source +
                     ") overlap too much to map the angles across their edges: its seams are left as edges");
        }
    }
    // Terrain turns about x and has no body.
    static void describe(const ActorRequest& request, NxActorDesc& actorDesc, NxBodyDesc&)
    {
        actorDesc.density = BODY_DENSITY;
        NxMat33 rotation;
        rotation.rotX(request.angle * DEGREES_TO_RADIANS);
        actorDesc.globalPose = placement(request.pos, rotation);
    }
};

struct PhysXAccess::ConvexKind {
    using Mesh = NxConvexMesh;
    using ShapeDesc = NxConvexShapeDesc;
    static constexpr const char* PREFIX = "CM_";
    static NxConvexMeshDesc meshDesc(const MeshInput& input) { return convexDesc(input.points); }
    static void reportEdges(const NxConvexMesh&, const std::string&, const std::string&) {}
    // Models turn about y; a dynamic one gets a body, flying along its direction if it has one.
    static void describe(const ActorRequest& request, NxActorDesc& actorDesc, NxBodyDesc& bodyDesc)
    {
        bodyDesc.angularDamping = BODY_ANGULAR_DAMPING;
        if (request.direction != nullptr) {
            const float* d = request.direction;
            bodyDesc.linearVelocity.set(-d[0] * request.speed, d[1] * request.speed, -d[2] * request.speed);
        }
        if (!request.isStatic) {
            actorDesc.body = &bodyDesc;
            actorDesc.density = BODY_DENSITY;
        }
        actorDesc.globalPose = placement(request.pos, headingOrientation(request.angle));
        actorDesc.userData = request.object;
    }
};

// Negating x and z between game and scene is a half turn about y, so a heading turns the same way in both.
NxMat33 PhysXAccess::headingOrientation(float heading)
{
    NxMat33 rotation;
    rotation.rotY(heading * DEGREES_TO_RADIANS);
    return rotation;
}

bool PhysXAccess::ExistFile(std::string path)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

void PhysXAccess::prepareTriangleMesh(int vertexCount, int triangleCount, float (*vertices)[3],
                                      float (*triangles)[3], std::string name, float* pos, float, float angle)
{
    MeshInput input;
    if (scene == nullptr || vertexCount <= 0 || triangleCount <= 0 ||
        !triangleIndices(triangles, triangleCount, vertexCount, input.indices)) {
        complain("No triangle mesh for " + name + "!");
        return;
    }
    for (int i = 0; i < vertexCount; ++i) {
        input.points.emplace_back(-vertices[i][0], vertices[i][2], vertices[i][1]);
    }
    input.sizes = triangleSizes(input.points);
    input.fingerprint = NxMeshFingerprint(triangleDesc(input.points, input.indices));
    ++triangleMeshCount;
    const ActorRequest request = {name, name, pos, angle, nullptr, 0.0f, nullptr, true};
    makeActor<TriangleKind>(request, input);
}

void PhysXAccess::prepareConvexMesh(int vertexCount, int, Md2Vertex* vertices, Md2Triangle*, std::string name,
                                    float* pos, float scale, float angle, SpielObject* object, bool isStatic)
{
    const ActorRequest request = {name, name, pos, angle, nullptr, 0.0f, object, isStatic};
    makeConvexActor(request, vertexCount, vertices, scale);
}

// The cache name is the model's, so all shots share one file pair; the actor keeps the shot's own name.
void PhysXAccess::fireBullet(float* pos, float* direction, float speed, int vertexCount, int,
                             Md2Vertex* vertices, Md2Triangle*, std::string name, std::string modelName,
                             float scale, float angle, SpielObject* object)
{
    const ActorRequest request = {modelName, name, pos, angle, direction, speed, object, false, SHOT_GROUP};
    makeConvexActor(request, vertexCount, vertices, scale);
    const auto found = actorMap.find(name);
    if (found != actorMap.end()) {
        found->second.getActor()->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
    }
}

void PhysXAccess::makeConvexActor(const ActorRequest& request, int vertexCount, const Md2Vertex* vertices,
                                  float scale)
{
    if (scene == nullptr || vertexCount <= 0 || vertices == nullptr) {
        complain("No convex mesh for " + request.actorName + "!");
        return;
    }
    MeshInput input;
    input.points = convexPoints(vertices, vertexCount, scale);
    input.sizes = convexSizes(input.points);
    input.fingerprint = NxMeshFingerprint(convexDesc(input.points));
    ++convexMeshCount;
    NxActor* actor = makeActor<ConvexKind>(request, input);
    if (actor != nullptr && convexMeshCount == 1) {
        player1Actor = actor;
    }
}

bool PhysXAccess::readSizeFile(const std::string& path, const PhysXActor& expected, PhysXActor& sizes)
{
    try {
        ConfigReader reader;
        sizes = reader.ReadPhysXActor(path);
    } catch (const ConfigFile::file_not_found&) {
        complain("Size file " + path + " is missing, cooking again");
        return false;
    } catch (const ConfigFile::key_not_found& missing) {
        complain("Size file " + path + " has no " + missing.key + ", cooking again");
        return false;
    }
    if (!sizesMatch(sizes, expected)) {
        complain("Size file " + path + " does not fit its mesh, cooking again");
        return false;
    }
    return true;
}

template <typename Kind> NxActor* PhysXAccess::makeActor(const ActorRequest& request, const MeshInput& input)
{
    NxActor* actor = readMesh<Kind>(request, input);
    return actor != nullptr ? actor : cookMesh<Kind>(request, input);
}

// A cache hit needs the cooked file of this very input and its size file.
template <typename Kind> NxActor* PhysXAccess::readMesh(const ActorRequest& request, const MeshInput& input)
{
    const std::string path = cookedPath(Kind::PREFIX, request.cacheName);
    PhysXActor sizes;
    if (!ExistFile(path) || !readSizeFile(sizePath(Kind::PREFIX, request.cacheName), input.sizes, sizes)) {
        return nullptr;
    }
    const MeshCalls calls = {*physicsSDK, *cookingLib};
    UserStream in(path.c_str(), true);
    typename Kind::Mesh* mesh = nullptr;
    calls.create(in, mesh);
    if (mesh == nullptr || mesh->getFingerprint() != input.fingerprint) {
        if (mesh != nullptr) {
            calls.release(*mesh);
        }
        complain(path + " is damaged or was cooked from other input, cooking again");
        return nullptr;
    }
    NxActor* actor = createActor<Kind>(request, *mesh, sizes, 1);
    if (actor != nullptr) {
        Kind::reportEdges(*mesh, request.actorName, path);
        registerActor(request.actorName, actor, sizes);
    }
    return actor;
}

template <typename Kind> NxActor* PhysXAccess::cookMesh(const ActorRequest& request, const MeshInput& input)
{
    bool cached = false;
    typename Kind::Mesh* mesh = cookFile<Kind>(request, input, cached);
    NxActor* actor =
        mesh != nullptr ? createActor<Kind>(request, *mesh, input.sizes, CREATE_ATTEMPTS) : nullptr;
    if (actor == nullptr) {
        complain("Can't create actor " + request.actorName + "!");
        return nullptr;
    }
    Kind::reportEdges(*mesh, request.actorName,
                      cached ? cookedPath(Kind::PREFIX, request.cacheName) : "cooked in memory");
    registerActor(request.actorName, actor, input.sizes);
    // Sizes without their cooked file would only be read as a cache miss.
    if (cached) {
        ConfigReader().SetPhysXActor(input.sizes, sizePath(Kind::PREFIX, request.cacheName));
    }
    return actor;
}

// A cache folder that cannot be written (a system-wide install, another user's data) costs only the
// cache: the mesh is cooked in memory and used all the same.
template <typename Kind>
typename Kind::Mesh* PhysXAccess::cookFile(const ActorRequest& request, const MeshInput& input, bool& cached)
{
    const std::string path = cookedPath(Kind::PREFIX, request.cacheName);
    const MeshCalls calls = {*physicsSDK, *cookingLib};
    typename Kind::Mesh* mesh = nullptr;
    int failure = 0;
    {
        errno = 0;
        UserStream out(path.c_str(), false);
        failure = errno;
        cached = out.file != nullptr;
        if (cached) {
            calls.cook(Kind::meshDesc(input), out);
        }
    }
    if (cached) {
        UserStream in(path.c_str(), true);
        calls.create(in, mesh);
        return mesh;
    }
    reportUncachedMesh(request, path, failure);
    MemoryWriteBuffer out;
    calls.cook(Kind::meshDesc(input), out);
    if (out.storedSize == 0) {
        return nullptr;
    }
    MemoryReadBuffer in(out.block);
    calls.create(in, mesh);
    return mesh;
}

// A name too long for the file system is the record's own fault and is named with it; anything else is
// taken for the folder's, named once.
void PhysXAccess::reportUncachedMesh(const ActorRequest& request, const std::string& path, int failure)
{
    if (failure == ENAMETOOLONG) {
        std::printf(
            "PhysX: the mesh cache file \"%s\" of \"%s\" cannot be created (%s): its mesh is cooked in "
            "memory, not kept\n",
            path.c_str(), request.actorName.c_str(), std::strerror(failure));
        std::fflush(stdout);
        return;
    }
    if (unwritableCacheReported) {
        return;
    }
    unwritableCacheReported = true;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    std::printf(
        "PhysX: the mesh cache folder \"%s\" cannot be written: meshes are cooked in memory, not kept\n",
        folder.c_str());
    std::fflush(stdout);
}

// Gives up after the given number of failed attempts, releasing the mesh it was given.
template <typename Kind>
NxActor* PhysXAccess::createActor(const ActorRequest& request, typename Kind::Mesh& mesh,
                                  const PhysXActor& sizes, int attempts)
{
    typename Kind::ShapeDesc shapeDesc;
    shapeDesc.meshData = &mesh;
    shapeDesc.localPose.t = shapeOffset(sizes);
    shapeDesc.group = request.group;
    NxBodyDesc bodyDesc;
    NxActorDesc actorDesc;
    actorDesc.shapes.push_back(&shapeDesc);
    Kind::describe(request, actorDesc, bodyDesc);
    NxActor* actor = nullptr;
    for (int attempt = 0; attempt < attempts && actor == nullptr; ++attempt) {
        actor = scene->createActor(actorDesc);
    }
    if (actor == nullptr) {
        MeshCalls{*physicsSDK, *cookingLib}.release(mesh);
    }
    return actor;
}

void PhysXAccess::registerActor(const std::string& name, NxActor* actor, PhysXActor sizes)
{
    sizes.setName(name);
    sizes.setActor(actor);
    actorMap[name] = sizes;
    if (actor->userData != nullptr) {
        objectActors[static_cast<const SpielObject*>(actor->userData)] = actor;
    }
}
