/*
 * Implements the SDK entry point: NxCreatePhysicsSDK checks the version and description and builds
 * the object that then creates and owns scenes, triangle meshes and convex meshes read from cooked
 * streams. Parameters are kept in a flat array indexed by NxParameter, and scenes read the skin
 * width from it when they build actors and test touches. Release calls remove the owned object
 * from its list, which destroys it; meshes are removed only while their reference count is zero.
 */
#include "platform/physics/BulletPhysicsSDK.h"

#include "platform/physics/CookedMeshFormat.h"

#include <algorithm>
#include <cmath>

namespace {

const NxReal DEFAULT_SKIN_WIDTH = 0.025f;

// Destroys the element that owns item by matching addresses; an item not in the list leaves the
// list unchanged.
template <typename T> void eraseOwned(std::vector<std::unique_ptr<T>>& owned, const T& item)
{
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [&item](const std::unique_ptr<T>& p) { return p.get() == &item; }),
                owned.end());
}

// Short-circuits: the mesh data is read only after a header was read and its kind matches the one
// asked for, so a convex stream fails as a triangle mesh and the other way round.
bool readCooked(NxStream& stream, cookedmesh::Kind kind, cookedmesh::Header& header, cookedmesh::Mesh& mesh)
{
    return cookedmesh::readHeader(stream, header) && header.kind == kind &&
           cookedmesh::readMesh(stream, header, mesh);
}

} // namespace

BulletPhysicsSDK::BulletPhysicsSDK()
{
    parameters.fill(0.0f);
    parameters[NX_SKIN_WIDTH] = DEFAULT_SKIN_WIDTH;
}

BulletPhysicsSDK::~BulletPhysicsSDK() = default;

bool BulletPhysicsSDK::setParameter(NxParameter parameter, NxReal value)
{
    // A rejected value leaves the stored one as it was.
    if (parameter < 0 || parameter >= NX_PARAMS_NUM_VALUES || !std::isfinite(value)) {
        return false;
    }
    // Written as a negated comparison so that any value that is not at least zero is refused.
    if (parameter == NX_SKIN_WIDTH && !(value >= 0.0f)) {
        return false;
    }
    parameters[parameter] = value;
    return true;
}

NxReal BulletPhysicsSDK::getParameter(NxParameter parameter) const
{
    return parameter >= 0 && parameter < NX_PARAMS_NUM_VALUES ? parameters[parameter] : 0.0f;
}

NxScene* BulletPhysicsSDK::createScene(const NxSceneDesc& desc)
{
    if (!desc.isValid()) {
        return nullptr;
    }
    scenes.push_back(std::make_unique<BulletScene>(*this, desc));
    return scenes.back().get();
}

void BulletPhysicsSDK::releaseScene(NxScene& scene)
{
    eraseOwned(scenes, static_cast<BulletScene&>(scene));
}

NxTriangleMesh* BulletPhysicsSDK::createTriangleMesh(NxStream& stream)
{
    cookedmesh::Header header;
    cookedmesh::Mesh mesh;
    if (!readCooked(stream, cookedmesh::TRIANGLES, header, mesh)) {
        return nullptr;
    }
    triangleMeshes.push_back(std::make_unique<NxTriangleMesh>(std::move(mesh.points), std::move(mesh.indices),
                                                              header.fingerprint));
    return triangleMeshes.back().get();
}

NxConvexMesh* BulletPhysicsSDK::createConvexMesh(NxStream& stream)
{
    cookedmesh::Header header;
    cookedmesh::Mesh mesh;
    if (!readCooked(stream, cookedmesh::CONVEX, header, mesh)) {
        return nullptr;
    }
    convexMeshes.push_back(
        std::make_unique<NxConvexMesh>(std::move(mesh.points), mesh.volume, header.fingerprint));
    return convexMeshes.back().get();
}

void BulletPhysicsSDK::releaseTriangleMesh(NxTriangleMesh& mesh)
{
    // A mesh still referenced stays owned and the call does nothing; it can be released again once
    // its count drops to zero.
    if (mesh.getReferenceCount() == 0) {
        eraseOwned(triangleMeshes, mesh);
    }
}

void BulletPhysicsSDK::releaseConvexMesh(NxConvexMesh& mesh)
{
    if (mesh.getReferenceCount() == 0) {
        eraseOwned(convexMeshes, mesh);
    }
}

void BulletPhysicsSDK::release()
{
    delete this;
}

NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 sdkVersion, NxUserAllocator*, NxUserOutputStream*,
                                 const NxPhysicsSDKDesc& desc, NxSDKCreateError* errorCode)
{
    const bool usable = sdkVersion == NX_PHYSICS_SDK_VERSION && desc.isValid();
    // Every failure, an invalid description included, is reported as a wrong version.
    if (errorCode != nullptr) {
        *errorCode = usable ? NXCE_NO_ERROR : NXCE_WRONG_VERSION;
    }
    return usable ? new BulletPhysicsSDK() : nullptr;
}
