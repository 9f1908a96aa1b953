// A large mesh's edges mapped in bands on threads give the angles of Bullet's walk over the whole mesh;
// triangles of no area take no part, and a mesh of triangles piled on one another goes without the map.
#include "platform/physics/MeshEdges.h"
#include "tests/support/Stopwatch.h"
#include "tests/support/WithoutThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

const int GRID = 40;

// Hills and flat ground in a grid of quads, each with six vertices of its own as the terrain makes them;
// shuffled, the triangles' order says nothing about where they lie.
NxTriangleMesh terrainLike(bool shuffled)
{
    const auto height = [](int a, int b) {
        return (a > GRID / 2 ? 0.0f : 3.0f * std::sin(0.4f * a) * std::cos(0.3f * b)) +
               (b == 7 ? 1.0f : 0.0f);
    };
    std::vector<int> order(GRID * GRID);
    for (int q = 0; q < GRID * GRID; ++q) {
        order[q] = q;
    }
    if (shuffled) {
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
    }
    static const int CORNERS[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    std::vector<NxVec3> points;
    std::vector<NxU32> indices;
    for (const int q : order) {
        for (const auto& corner : CORNERS) {
            const int a = q % GRID + corner[0];
            const int b = q / GRID + corner[1];
            indices.push_back(static_cast<NxU32>(points.size()));
            points.emplace_back(5.0f * a, height(a, b), 5.0f * b);
        }
    }
    return NxTriangleMesh(points, indices, 0);
}

// The mesh with triangles added whose three corners are given by make(i) for i = 0 .. count - 1.
template <typename Corners> NxTriangleMesh withTriangles(const NxTriangleMesh& mesh, int count, Corners make)
{
    std::vector<NxVec3> points = mesh.getPoints();
    std::vector<NxU32> indices = mesh.getIndices();
    for (int i = 0; i < count; ++i) {
        for (const NxVec3& p : make(i)) {
            indices.push_back(static_cast<NxU32>(points.size()));
            points.push_back(p);
        }
    }
    return NxTriangleMesh(points, indices, 0);
}

using Corners = std::array<NxVec3, 3>;

bool sameAngles(const std::vector<TriangleEdgeAngles>& whole, const std::vector<TriangleEdgeAngles>& bands)
{
    const auto same = [](const TriangleEdgeAngles& a, const TriangleEdgeAngles& b) {
        return a.triangle == b.triangle && a.flags == b.flags && a.v0v1 == b.v0v1 && a.v1v2 == b.v1v2 &&
               a.v2v0 == b.v2v0;
    };
    return std::equal(whole.begin(), whole.end(), bands.begin(), bands.end(), same);
}

// The mesh mapped in 1 and in 4 bands. A hang fails the bound, not a slow machine: each map takes well
// under a second.
std::vector<MeshEdgeAngles> mappedPromptly(const NxTriangleMesh& mesh)
{
    std::vector<MeshEdgeAngles> maps;
    for (const int bands : {1, 4}) {
        const Stopwatch watch;
        maps.push_back(meshEdgeAngles(mesh, bands));
        EXPECT_LT(watch.seconds(), 10.0) << bands << " bands";
    }
    return maps;
}

void expectSameAngles(const std::vector<TriangleEdgeAngles>& whole,
                      const std::vector<TriangleEdgeAngles>& bands)
{
    ASSERT_EQ(whole.size(), bands.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(whole[i].triangle);
        EXPECT_EQ(whole[i].triangle, bands[i].triangle);
        EXPECT_EQ(whole[i].flags, bands[i].flags);
        EXPECT_EQ(whole[i].v0v1, bands[i].v0v1);
        EXPECT_EQ(whole[i].v1v2, bands[i].v1v2);
        EXPECT_EQ(whole[i].v2v0, bands[i].v2v0);
    }
}

TEST(MeshEdges, BandsGiveTheAnglesOfTheWholeMesh)
{
    for (const bool shuffled : {false, true}) {
        const NxTriangleMesh mesh = terrainLike(shuffled);
        const MeshEdgeAngles map = meshEdgeAngles(mesh, 1);
        ASSERT_TRUE(map.mapped);
        const std::vector<TriangleEdgeAngles>& whole = map.triangles;
        // Every triangle has neighbours, and both flat and bent seams are there.
        ASSERT_EQ(whole.size(), mesh.getTriangleCount());
        const auto flat = [](float angle) { return angle == 0.0f; };
        const auto bent = [](float angle) { return angle != 0.0f && std::fabs(angle) < 6.0f; };
        EXPECT_TRUE(std::any_of(whole.begin(), whole.end(),
                                [&](const TriangleEdgeAngles& t) { return flat(t.v0v1); }));
        EXPECT_TRUE(std::any_of(whole.begin(), whole.end(), [&](const TriangleEdgeAngles& t) {
            return bent(t.v0v1) || bent(t.v1v2) || bent(t.v2v0);
        }));
        for (const int bands : {2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << (shuffled ? "shuffled, " : "in rows, ") << bands << " bands");
            const MeshEdgeAngles inBands = meshEdgeAngles(mesh, bands);
            EXPECT_TRUE(inBands.mapped);
            expectSameAngles(whole, inBands.triangles);
        }
    }
}

// Sixty thousand triangles on one point of the terrain and along one line across it, as a damaged cache
// file may hold them: every one of their boxes meets all the others on its spot, and none has an angle.
TEST(MeshEdges, TrianglesOfNoAreaTakeNoPart)
{
    const NxTriangleMesh terrain = terrainLike(false);
    const std::vector<TriangleEdgeAngles> alone = meshEdgeAngles(terrain, 1).triangles;
    const NxVec3 spot = terrain.getPoints()[100];
    NxTriangleMesh mesh = withTriangles(terrain, 40000, [&](int) { return Corners{spot, spot, spot}; });
    mesh = withTriangles(mesh, 20000, [&](int i) {
        const NxVec3 along(0.01f * (i % 100), 1.0f, 0.02f * (i % 100));
        return Corners{spot, spot + along, spot + along * 2.0f};
    });
    for (const MeshEdgeAngles& map : mappedPromptly(mesh)) {
        EXPECT_TRUE(map.mapped);
        expectSameAngles(alone, map.triangles);
    }
}

// Twenty thousand triangles of a metre each in one cubic metre: the walk would take minutes, so it stops
// and the mesh has no map at all, not half of one. The terrain beside them changes nothing.
TEST(MeshEdges, MeshOfTrianglesPiledOnOneAnotherGoesWithoutTheMap)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> within(0.0f, 1.0f);
    const auto point = [&] { return NxVec3(within(random), within(random), within(random)); };
    const NxTriangleMesh mesh = withTriangles(terrainLike(true), 20000, [&](int) {
        return Corners{point(), point(), point()};
    });
    for (const MeshEdgeAngles& map : mappedPromptly(mesh)) {
        EXPECT_FALSE(map.mapped);
        EXPECT_TRUE(map.triangles.empty());
    }
}

// A few hundred triangles piled in one cubic metre above the terrain's far rows, all of them in the
// mesh's last band: that band alone meets more boxes than 64 for each of its triangles, the mesh as a
// whole far fewer than 64 for each of its own. The budget is the mesh's, so however many bands it is
// mapped in, and so on however many cores, the mesh keeps its map.
TEST(MeshEdges, MeshKeepsOrLosesItsMapWhateverTheBandsItIsMappedIn)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> within(0.0f, 1.0f);
    const auto point = [&] {
        return NxVec3(100.0f + within(random), 20.0f + within(random), 190.0f + within(random));
    };
    const NxTriangleMesh mesh = withTriangles(terrainLike(false), 380, [&](int) {
        return Corners{point(), point(), point()};
    });
    const MeshEdgeAngles whole = meshEdgeAngles(mesh, 1);
    ASSERT_TRUE(whole.mapped) << "the pile is small beside the mesh";
    for (const int bands : {2, 3, 4}) {
        const MeshEdgeAngles inBands = meshEdgeAngles(mesh, bands);
        EXPECT_TRUE(inBands.mapped) << bands << " bands";
        EXPECT_TRUE(sameAngles(whole.triangles, inBands.triangles)) << bands << " bands";
    }
}

// Under a process limit no band gets a thread of its own: the calling thread maps them all.
TEST(MeshEdges, BandsAreMappedOnTheCallingThreadWhereNoThreadCanBeStarted)
{
    const NxTriangleMesh mesh = terrainLike(true);
    const std::vector<TriangleEdgeAngles> whole = meshEdgeAngles(mesh, 1).triangles;
    EXPECT_EXIT(testsupport::exitWithoutThreads([&] {
                    const MeshEdgeAngles inBands = meshEdgeAngles(mesh, 4);
                    return inBands.mapped && sameAngles(whole, inBands.triangles);
                }),
                testing::ExitedWithCode(0), "");
}

} // namespace
