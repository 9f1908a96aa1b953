/*
 * Cooks mesh descriptions into the cooked-mesh stream format. Points are gathered from the strided
 * input and rejected when any is not finite. A triangle mesh also needs every index below
 * numVertices. Convex input goes through Bullet's btConvexHullComputer, which gives the hull
 * volume and, with NX_CF_COMPUTE_CONVEX, the hull vertices that replace the input points. Each
 * result gets a header with its kind, the input fingerprint and its counts before
 * cookedmesh::write puts it on the stream; cooking works only while the initialised flag set by
 * NxInitCooking holds.
 */
#include "platform/physics/NxCookingInterface.h"

#include "platform/physics/CookedMeshFormat.h"
#include "platform/physics/NxCookedMesh.h"

#include <LinearMath/btConvexHullComputer.h>

namespace {

// Volume of a closed hull: the sum of the tetrahedra from one hull vertex to every face triangle.
NxReal hullVolume(const btConvexHullComputer& hull)
{
    // Fewer than four hull vertices cannot enclose a volume, so flat or degenerate input gives 0.
    if (hull.vertices.size() < 4) {
        return 0.0f;
    }
    const btVector3 apex = hull.vertices[0];
    btScalar sixfold = 0.0f;
    // Each face's edge loop is fanned from its first vertex: for a quad s0..s3 the edges s1→s2 and
    // s2→s3 give triangles (s0,s1,s2) and (s0,s2,s3), and the loop stops at the edge back to s0.
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btVector3 a = hull.vertices[first->getSourceVertex()] - apex;
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        for (; edge->getTargetVertex() != first->getSourceVertex(); edge = edge->getNextEdgeOfFace()) {
            const btVector3 b = hull.vertices[edge->getSourceVertex()] - apex;
            const btVector3 c = hull.vertices[edge->getTargetVertex()] - apex;
            sixfold += a.dot(b.cross(c));
        }
    }
    // The triple products sum to six times the signed volume, and fabs drops the sign that face
    // winding gives; a unit cube sums to 6, so the volume is 1.
    return std::fabs(sixfold) / 6.0f;
}

bool allFinite(const std::vector<NxVec3>& points)
{
    for (const NxVec3& p : points) {
        if (!p.isFinite()) {
            return false;
        }
    }
    return true;
}

cookedmesh::Mesh cookHull(const std::vector<NxVec3>& points, bool computeHull)
{
    std::vector<btScalar> coords;
    coords.reserve(points.size() * 3);
    for (const NxVec3& p : points) {
        coords.insert(coords.end(), {p.x, p.y, p.z});
    }
    btConvexHullComputer hull;
    // A shrink of 0 and a clamp of 0 keep the hull at its full size.
    hull.compute(coords.data(), sizeof(btScalar) * 3, static_cast<int>(points.size()), 0.0f, 0.0f);

    cookedmesh::Mesh mesh;
    mesh.volume = hullVolume(hull);
    // The volume always comes from the hull, even when the input points are kept as given; an
    // empty hull also falls back to the input points.
    if (!computeHull || hull.vertices.size() == 0) {
        mesh.points = points;
        return mesh;
    }
    for (int i = 0; i < hull.vertices.size(); ++i) {
        mesh.points.emplace_back(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
    }
    return mesh;
}

} // namespace

bool NxCookingInterface::NxInitCooking(NxUserAllocator*, NxUserOutputStream*)
{
    // The allocator and output stream are ignored.
    initialised = true;
    return true;
}

void NxCookingInterface::NxCloseCooking()
{
    initialised = false;
}

bool NxCookingInterface::NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream) const
{
    if (!initialised || !desc.isValid()) {
        return false;
    }
    cookedmesh::Mesh mesh;
    mesh.points = cookedmesh::gatherPoints(desc.points, desc.numVertices, desc.pointStrideBytes);
    mesh.indices = cookedmesh::gatherIndices(desc);
    if (!allFinite(mesh.points)) {
        return false;
    }
    // An index that does not name a vertex rejects the whole mesh, so nothing is written.
    for (const NxU32 index : mesh.indices) {
        if (index >= desc.numVertices) {
            return false;
        }
    }
    cookedmesh::Header header;
    header.kind = cookedmesh::TRIANGLES;
    header.fingerprint = NxMeshFingerprint(desc);
    header.vertexCount = desc.numVertices;
    header.triangleCount = desc.numTriangles;
    cookedmesh::write(stream, header, mesh);
    return true;
}

bool NxCookingInterface::NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream) const
{
    if (!initialised || !desc.isValid()) {
        return false;
    }
    const std::vector<NxVec3> points =
        cookedmesh::gatherPoints(desc.points, desc.numVertices, desc.pointStrideBytes);
    if (!allFinite(points)) {
        return false;
    }
    const cookedmesh::Mesh mesh = cookHull(points, (desc.flags & NX_CF_COMPUTE_CONVEX) != 0);
    cookedmesh::Header header;
    header.kind = cookedmesh::CONVEX;
    header.fingerprint = NxMeshFingerprint(desc);
    // The count comes from the cooked points, which can differ from numVertices when the hull
    // replaced the input.
    header.vertexCount = static_cast<NxU32>(mesh.points.size());
    cookedmesh::write(stream, header, mesh);
    return true;
}

NxCookingInterface* NxGetCookingLib(NxU32 version)
{
    static NxCookingInterface cooking;
    // A wrong version gets null, never the shared object.
    return version == NX_PHYSICS_SDK_VERSION ? &cooking : nullptr;
}
