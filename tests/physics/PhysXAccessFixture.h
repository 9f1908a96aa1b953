// A PhysXAccess in a scratch working directory with the two cache folders, plus small models made here.
#pragma once

#include "game/objects/SpielObject.h"
#include "graphics/models/Md2Model.h"
#include "physx-klassen/PhysXAccess.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxScene.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace physicstest {

// Packed MD2 vertices of a box: bytes 0..w along x, 0..l along the model's y, 0..h along its z (up).
inline std::vector<Md2Vertex> boxVertices(unsigned char w, unsigned char l, unsigned char h)
{
    std::vector<Md2Vertex> vertices;
    for (int i = 0; i < 8; ++i) {
        const unsigned char zero = 0;
        vertices.push_back({{i & 1 ? w : zero, i & 2 ? l : zero, i & 4 ? h : zero}, 0});
    }
    return vertices;
}

// A square terrain at the given height, as the terrain drawing hands it over: two triangles per 5 x 5
// quad, six corners each, indices stored as floats. A slope (degrees) makes it rise along +z from there.
struct FlatTerrain {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<float, 3>> triangles;

    FlatTerrain(int quads, float height, float slope = 0.0f)
    {
        const float rise = std::tan(slope * 0.017453292f);
        for (int a = 0; a < quads; ++a) {
            for (int b = 0; b < quads; ++b) {
                const float x = 5.0f * a;
                const float z = 5.0f * b;
                const float q[4][2] = {{x, z}, {x + 5.0f, z}, {x + 5.0f, z + 5.0f}, {x, z + 5.0f}};
                const float first = static_cast<float>(vertices.size());
                for (const int c : {0, 1, 2, 0, 2, 3}) {
                    vertices.push_back({q[c][0], height + rise * q[c][1], q[c][1]});
                }
                triangles.push_back({first, first + 1, first + 2});
                triangles.push_back({first + 3, first + 4, first + 5});
            }
        }
    }
    float (*vertexData())[3] { return reinterpret_cast<float(*)[3]>(vertices.data()); }
    float (*triangleData())[3] { return reinterpret_cast<float(*)[3]>(triangles.data()); }
};

class PhysXAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root / "work/data/model_cooked");
        std::filesystem::create_directories(root / "work/data/config/cookedmodel_config");
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(root / "work");
        startRun();
    }

    void TearDown() override
    {
        physics->FreeEverything();
        physics.reset();
        std::filesystem::current_path(previousDir);
    }

    // A new game run: a fresh PhysXAccess over the same cache folders.
    void startRun()
    {
        if (physics) {
            physics->FreeEverything();
        }
        physics = makeAccess();
        physics->initialPhysX();
        // The first step covers the counter's whole time; fetch it so tests step from here on.
        physics->getScene()->fetchResults(NX_RIGID_BODY_FINISHED, false);
    }

    virtual std::unique_ptr<PhysXAccess> makeAccess() { return std::make_unique<PhysXAccess>(); }

    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            physics->getScene()->simulate(1.0f / 60.0f);
            physics->getScene()->fetchResults(NX_RIGID_BODY_FINISHED, false);
        }
    }

    void addTank(const std::string& name, std::array<float, 3> pos, SpielObject* object, float scale = 1.0f)
    {
        std::vector<Md2Vertex> tank = boxVertices(83, 125, 42);
        physics->prepareConvexMesh(static_cast<int>(tank.size()), 0, tank.data(), nullptr, name, pos.data(),
                                   scale, 0.0f, object, false);
    }

    void addTerrain(float height, int quads = 4)
    {
        FlatTerrain terrain(quads, height);
        float origin[3] = {0.0f, 0.0f, 0.0f};
        physics->prepareTriangleMesh(static_cast<int>(terrain.vertices.size()),
                                     static_cast<int>(terrain.triangles.size()), terrain.vertexData(),
                                     terrain.triangleData(), "heightmap", origin, 1.0f, -90.0f);
    }

    void fire(const std::string& name, std::array<float, 3> pos, std::array<float, 3> direction,
              SpielObject* object)
    {
        std::vector<Md2Vertex> bullet = boxVertices(200, 200, 200);
        physics->fireBullet(pos.data(), direction.data(), 20.0f, static_cast<int>(bullet.size()), 0,
                            bullet.data(), nullptr, name, "projektil", 0.01f, 0.0f, object);
    }

    NxActor* actor(const std::string& name) const
    {
        const auto& map = physics->getActorMap();
        const auto found = map.find(name);
        return found != map.end() ? found->second.getActor() : nullptr;
    }

    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    ScratchFolder scratch;
    const std::filesystem::path root = scratch.path();
    std::filesystem::path previousDir;
    std::unique_ptr<PhysXAccess> physics;
};

} // namespace physicstest
