// A cooked triangle mesh, read back from its stream by NxPhysicsSDK::createTriangleMesh. Shapes share it;
// it counts the shapes that use it.
#pragma once

#include "platform/physics/NxVec3.h"

#include <utility>
#include <vector>

class NxTriangleMesh {
public:
    NxTriangleMesh(std::vector<NxVec3> meshPoints, std::vector<NxU32> meshIndices, NxU64 inputFingerprint)
        : points(std::move(meshPoints)), indices(std::move(meshIndices)), fingerprint(inputFingerprint)
    {
    }

    NxU32 getReferenceCount() const { return referenceCount; }
    const std::vector<NxVec3>& getPoints() const { return points; }
    // Three vertex indices per triangle.
    const std::vector<NxU32>& getIndices() const { return indices; }
    NxU32 getTriangleCount() const { return static_cast<NxU32>(indices.size() / 3); }
    NxU64 getFingerprint() const { return fingerprint; }
    // False once its first shape found the triangles overlapping too much to map the angles across their
    // edges: contacts then meet the seams as edges, and later shapes do not try again.
    bool hasEdgeAngles() const { return edgeAngles; }
    void dropEdgeAngles() { edgeAngles = false; }

    void addReference() { ++referenceCount; }
    void removeReference() { --referenceCount; }

private:
    std::vector<NxVec3> points;
    std::vector<NxU32> indices;
    NxU64 fingerprint;
    NxU32 referenceCount = 0;
    bool edgeAngles = true;
};
