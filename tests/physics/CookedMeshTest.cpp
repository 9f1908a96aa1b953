// Cooked meshes: our own format, read back only when whole and intact; shapes count their mesh's users.
#include "tests/physics/PhysicsTestScene.h"
#include "tests/support/ScratchFolder.h"

#include "platform/physics/NxConvexShape.h"
#include "platform/physics/NxCookedMesh.h"
#include "platform/physics/NxTriangleMesh.h"
#include "platform/physics/NxTriangleMeshShapeDesc.h"

#include <vector>

using physicstest::boxCorners;
using physicstest::cookHull;
using physicstest::hullDesc;
using physicstest::PhysicsTestScene;

namespace {

// Cooks the hull of the eight corners at ±0.5 into memory and returns exactly the bytes written.
// It uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros can only be used in
// functions that return void.
std::vector<NxU8> cookedCube()
{
    NxCookingInterface* cooking = NxGetCookingLib(NX_PHYSICS_SDK_VERSION);
    cooking->NxInitCooking();
    const std::vector<NxVec3> corners = boxCorners(0.5f);
    MemoryWriteBuffer written;
    EXPECT_TRUE(cooking->NxCookConvexMesh(hullDesc(corners), written));
    // Takes storedSize bytes from the start of the block, so the vector holds the whole cooked
    // file and nothing after it.
    return std::vector<NxU8>(written.block, written.block + written.storedSize);
}

// A two-triangle square of side 10 at height 0.
struct Square {
    // The corners run 0 to 3 around the square, and the indices split it along the diagonal from 0
    // to 2 into triangles (0,1,2) and (0,2,3).
    std::vector<NxVec3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    std::vector<NxU32> indices = {0, 1, 2, 0, 2, 3};

    // The returned desc points into this Square's own vectors, so the Square must outlive every
    // use of it. The strides match the packed vectors, and numTriangles is 6 / 3 = 2.
    NxTriangleMeshDesc desc() const
    {
        NxTriangleMeshDesc d;
        d.numVertices = static_cast<NxU32>(points.size());
        d.numTriangles = static_cast<NxU32>(indices.size() / 3);
        d.pointStrideBytes = sizeof(NxVec3);
        d.triangleStrideBytes = 3 * sizeof(NxU32);
        d.points = points.data();
        d.triangles = indices.data();
        return d;
    }
};

class CookedMeshes : public PhysicsTestScene {
protected:
    // Reads from a copy of exactly these bytes and nothing after, so a read past the end is caught by ASan.
    NxConvexMesh* readConvex(const std::vector<NxU8>& bytes)
    {
        std::vector<NxU8> exact(bytes);
        // The buffer is given only the start of the bytes and no length, so any limit on the read
        // has to come from the cooked data itself.
        MemoryReadBuffer in(exact.data());
        return sdk->createConvexMesh(in);
    }
};

} // namespace

TEST_F(CookedMeshes, ConvexHullRoundTripKeepsHullPointsVolumeAndFingerprint)
{
    // The corners at ±1 make a box of side 2 and volume 8. The origin and (0.2, -0.3, 0.1) added
    // next both lie inside it.
    std::vector<NxVec3> cloud = boxCorners(1.0f);
    cloud.emplace_back(0.0f, 0.0f, 0.0f);
    cloud.emplace_back(0.2f, -0.3f, 0.1f);
    NxConvexMesh* mesh = cookHull(*sdk, cloud);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getPoints().size(), 8u) << "inner points are not part of the hull";
    EXPECT_NEAR(mesh->getVolume(), 8.0f, 1e-3f);
    // The fingerprint is taken from the desc of the whole cloud, inner points included, so it
    // describes what was cooked, not the resulting hull.
    EXPECT_EQ(mesh->getFingerprint(), NxMeshFingerprint(hullDesc(cloud)));
    // No shape uses the mesh yet.
    EXPECT_EQ(mesh->getReferenceCount(), 0u);
}

TEST_F(CookedMeshes, FingerprintChangesWithAnyPointOrFlag)
{
    const std::vector<NxVec3> corners = boxCorners(0.5f);
    std::vector<NxVec3> moved = corners;
    // Moving a single coordinate by only 1e-6 is enough to change the fingerprint.
    moved[3].y += 1e-6f;
    NxConvexMeshDesc unflagged = hullDesc(corners);
    unflagged.flags = 0;
    const NxU64 base = NxMeshFingerprint(hullDesc(corners));
    // Corners built a second time give an equal fingerprint, so it depends on the values and not
    // on where they are stored.
    EXPECT_EQ(base, NxMeshFingerprint(hullDesc(boxCorners(0.5f))));
    EXPECT_NE(base, NxMeshFingerprint(hullDesc(moved)));
    EXPECT_NE(base, NxMeshFingerprint(unflagged));
}

TEST_F(CookedMeshes, EveryShortenedFileGivesNoMesh)
{
    const std::vector<NxU8> bytes = cookedCube();
    // The intact bytes must read back first, or the rejections below would prove nothing. This
    // read also adds the second mesh counted at the end.
    ASSERT_NE(readConvex(bytes), nullptr);
    const ScratchFolder scratch;
    const std::string path = scratch.path("short-cooked.bin");
    // Every length from 0 up to one byte short is tried, so the empty file is included.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::vector<NxU8> shortened(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(shortened.data(), 1, shortened.size(), file);
        std::fclose(file);
        UserStream in(path.c_str(), true);
        EXPECT_EQ(sdk->createConvexMesh(in), nullptr) << "cut after " << length << " bytes";
    }
    // The shortened reads must have added no mesh at all, not even a half-built one.
    EXPECT_EQ(sdk->getNbConvexMeshes(), 2u) << "the cube and the intact read";
}

TEST_F(CookedMeshes, AnyFlippedByteGivesNoMesh)
{
    const std::vector<NxU8> bytes = cookedCube();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<NxU8> corrupt = bytes;
        // Flips one bit of the byte at each position in turn. readConvex copies exactly these
        // bytes, so no intact copy lies beyond them.
        corrupt[at] ^= 0x10;
        EXPECT_EQ(readConvex(corrupt), nullptr) << "byte " << at << " changed";
    }
}

TEST_F(CookedMeshes, ConvexFileIsNoTriangleMeshAndGarbageIsNothing)
{
    std::vector<NxU8> bytes = cookedCube();
    // Intact convex bytes handed to the triangle-mesh reader must be refused as the wrong kind.
    MemoryReadBuffer asTriangles(bytes.data());
    EXPECT_EQ(sdk->createTriangleMesh(asTriangles), nullptr);
    std::vector<NxU8> garbage(64, 0xab);
    EXPECT_EQ(readConvex(garbage), nullptr);
}

TEST_F(CookedMeshes, TriangleMeshRoundTripAndFlippedNormalsReverseTheWinding)
{
    NxCookingInterface* cooking = NxGetCookingLib(NX_PHYSICS_SDK_VERSION);
    cooking->NxInitCooking();
    Square square;
    NxTriangleMeshDesc desc = square.desc();
    // After cooking with this flag, each triangle comes back with its second and third index
    // swapped: (0,1,2) and (0,2,3) become (0,2,1) and (0,3,2).
    desc.flags = NX_MF_FLIPNORMALS;
    MemoryWriteBuffer written;
    ASSERT_TRUE(cooking->NxCookTriangleMesh(desc, written));
    MemoryReadBuffer in(written.block);
    NxTriangleMesh* mesh = sdk->createTriangleMesh(in);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getPoints().size(), 4u);
    EXPECT_EQ(mesh->getIndices(), (std::vector<NxU32>{0, 2, 1, 0, 3, 2}));
    // The flag is part of the fingerprint, so the unflagged desc of the same square gives a
    // different one.
    EXPECT_EQ(mesh->getFingerprint(), NxMeshFingerprint(desc));
    EXPECT_NE(mesh->getFingerprint(), NxMeshFingerprint(square.desc()));
}

TEST_F(CookedMeshes, CookingRefusesBadInput)
{
    NxCookingInterface* cooking = NxGetCookingLib(NX_PHYSICS_SDK_VERSION);
    cooking->NxInitCooking();
    Square square;
    // The second triangle becomes (0,7,3), but the square has only vertices 0 to 3.
    square.indices[4] = 7;
    MemoryWriteBuffer written;
    EXPECT_FALSE(cooking->NxCookTriangleMesh(square.desc(), written)) << "index past the last vertex";
    std::vector<NxVec3> broken = boxCorners(0.5f);
    broken[2].x = NAN;
    EXPECT_FALSE(cooking->NxCookConvexMesh(hullDesc(broken), written));
    // A default desc has no points to cook.
    EXPECT_FALSE(cooking->NxCookConvexMesh(NxConvexMeshDesc(), written));
    // All three refused cooks wrote into the same buffer, and none of them left a byte in it.
    EXPECT_EQ(written.storedSize, 0u) << "nothing written";
}

TEST_F(CookedMeshes, ReleasingTheLastShapeBringsTheReferenceCountToZero)
{
    NxActor* first = box(NxVec3(), nullptr);
    NxActor* second = box(NxVec3(5.0f, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(cube->getReferenceCount(), 2u);
    NxConvexShape* shape = first->getShapes()[0]->isConvexMesh();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(&shape->getConvexMesh(), cube);
    // A convex shape answers null when asked for a triangle mesh.
    EXPECT_EQ(first->getShapes()[0]->isTriangleMesh(), nullptr);
    first->releaseShape(*shape);
    EXPECT_EQ(first->getNbShapes(), 0u);
    EXPECT_EQ(cube->getReferenceCount(), 1u);
    // The second actor still uses the mesh, so this release must leave it in place with a count of
    // 1.
    sdk->releaseConvexMesh(*cube);
    EXPECT_EQ(sdk->getNbConvexMeshes(), 1u) << "a mesh in use stays";
    scene->releaseActor(*second);
    EXPECT_EQ(cube->getReferenceCount(), 0u);
    // Once the last user is gone, the same call removes the mesh.
    sdk->releaseConvexMesh(*cube);
    EXPECT_EQ(sdk->getNbConvexMeshes(), 0u);
}

TEST_F(CookedMeshes, TriangleMeshShapeOnlyMakesStaticActors)
{
    NxCookingInterface* cooking = NxGetCookingLib(NX_PHYSICS_SDK_VERSION);
    cooking->NxInitCooking();
    Square square;
    MemoryWriteBuffer written;
    cooking->NxCookTriangleMesh(square.desc(), written);
    MemoryReadBuffer in(written.block);
    NxTriangleMesh* mesh = sdk->createTriangleMesh(in);
    NxTriangleMeshShapeDesc shape;
    shape.meshData = mesh;
    NxActorDesc desc;
    desc.shapes.push_back(&shape);
    // A triangle-mesh shape on an actor with a dynamic body is refused outright. Without the body,
    // the same desc makes a static actor that counts as the mesh's one user.
    desc.body = &dynamicBody;
    desc.density = 1.0f;
    EXPECT_EQ(scene->createActor(desc), nullptr);
    desc.body = nullptr;
    ASSERT_NE(scene->createActor(desc), nullptr);
    EXPECT_EQ(mesh->getReferenceCount(), 1u);

    // The terrain carries what falls on it.
    NxActor* body = box(NxVec3(5.0f, 2.0f, 5.0f), &dynamicBody);
    // The box dropped from y = 2 over the square's middle must end near y = 0.5, resting on the
    // surface at height 0 instead of falling through it.
    stepFrames(120);
    EXPECT_NEAR(body->getGlobalPosition().y, 0.5f, 0.05f);
}
