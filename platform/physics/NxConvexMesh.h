// A cooked convex hull, read back from its stream by NxPhysicsSDK::createConvexMesh. Shapes share it;
// it counts the shapes that use it.
#pragma once

#include "platform/physics/NxVec3.h"

#include <utility>
#include <vector>

class NxConvexMesh {
public:
    NxConvexMesh(std::vector<NxVec3> hullPoints, NxReal hullVolume, NxU64 inputFingerprint)
        : points(std::move(hullPoints)), volume(hullVolume), fingerprint(inputFingerprint)
    {
    }

    NxU32 getReferenceCount() const { return referenceCount; }
    const std::vector<NxVec3>& getPoints() const { return points; }
    NxReal getVolume() const { return volume; }
    // Fingerprint of the cooking input, see NxMeshFingerprint.
    NxU64 getFingerprint() const { return fingerprint; }

    void addReference() { ++referenceCount; }
    void removeReference() { --referenceCount; }

private:
    std::vector<NxVec3> points;
    NxReal volume;
    NxU64 fingerprint;
    NxU32 referenceCount = 0;
};
