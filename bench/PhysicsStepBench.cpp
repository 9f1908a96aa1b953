// One physics step of a busy battle: 20 tanks pushed every frame and 200 shots registered against every
// tank, on a 250 x 250 terrain. Once through the game's PhysXAccess and our physics layer, once with the
// very same bodies in a plain Bullet world; the ratio of the two is what the layer costs.
#include "bench/RatioTable.h"
#include "bench/SideBySide.h"
#include "graphics/models/Md2Model.h"
#include "physx-klassen/PhysXAccess.h"
#include "platform/physics/BulletReferenceScene.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxScene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int TANKS = 20;
const int SHOTS_PER_TANK = 10;
const int QUADS = 50;
const float QUAD_SIZE = 5.0f;
const float SHOT_SPEED = 20.0f;
// Every one and a half seconds the shots start their flight again, so hits keep happening.
const int VOLLEY_STEPS = 90;
const float STEP = 1.0f / 60.0f;

float terrainHeight(float x, float z)
{
    return 4.0f + 0.25f * std::sin(x * 0.05f) * std::cos(z * 0.04f);
}

// The terrain as the game hands it over: six corners and two triangles per quad, indices as floats.
struct Terrain {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<float, 3>> triangles;

    Terrain()
    {
        for (int a = 0; a < QUADS; ++a) {
            for (int b = 0; b < QUADS; ++b) {
                const float x = a * QUAD_SIZE;
                const float z = b * QUAD_SIZE;
                const float q[4][2] = {
                    {x, z}, {x + QUAD_SIZE, z}, {x + QUAD_SIZE, z + QUAD_SIZE}, {x, z + QUAD_SIZE}};
                const int corners[6] = {0, 1, 2, 0, 2, 3};
                const float first = static_cast<float>(vertices.size());
                for (const int c : corners) {
                    vertices.push_back({q[c][0], terrainHeight(q[c][0], q[c][1]), q[c][1]});
                }
                triangles.push_back({first, first + 1, first + 2});
                triangles.push_back({first + 3, first + 4, first + 5});
            }
        }
    }
};

// A box of packed MD2 vertices with a smaller box on top.
std::vector<Md2Vertex> boxModel(unsigned char width, unsigned char length, unsigned char height)
{
    std::vector<Md2Vertex> vertices;
    const unsigned char turret[3] = {static_cast<unsigned char>(width / 3),
                                     static_cast<unsigned char>(length / 3),
                                     static_cast<unsigned char>(height + height / 2)};
    for (int i = 0; i < 8; ++i) {
        vertices.push_back({{i & 1 ? width : (unsigned char)0, i & 2 ? length : (unsigned char)0,
                             i & 4 ? height : (unsigned char)0},
                            0});
        vertices.push_back(
            {{static_cast<unsigned char>(i & 1 ? 2 * turret[0] : turret[0]),
              static_cast<unsigned char>(i & 2 ? 2 * turret[1] : turret[1]), i & 4 ? turret[2] : height},
             0});
    }
    return vertices;
}

class Battle {
public:
    Battle()
    {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "grellon-bench-physics";
        std::filesystem::create_directories(dir / "data/model_cooked");
        std::filesystem::create_directories(dir / "data/config/cookedmodel_config");
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        physics.initialPhysX();
        // The first step, begun by initialPhysX, covers the time since the counter's start.
        physics.getScene()->fetchResults(NX_RIGID_BODY_FINISHED, false);
        buildTerrain();
        buildTanks();
        fireVolley();
    }
    ~Battle()
    {
        physics.FreeEverything();
        std::filesystem::current_path(previousDir);
    }

    PhysXAccess physics;
    std::vector<std::string> tankNames;
    std::vector<NxActor*> shots;
    std::vector<NxMat34> shotStarts;
    std::vector<NxVec3> shotVelocities;

    // Puts every shot back at its muzzle with its first speed.
    template <typename Scene> void restartVolley(Scene& scene, const std::vector<int>& shotIndices)
    {
        for (std::size_t i = 0; i < shotIndices.size(); ++i) {
            scene.setGlobalPose(shotIndices[i], shotStarts[i]);
            scene.setLinearVelocity(shotIndices[i], shotVelocities[i]);
            scene.setAngularVelocity(shotIndices[i], NxVec3());
        }
    }

private:
    void buildTerrain()
    {
        Terrain terrain;
        float origin[3] = {0.0f, 0.0f, 0.0f};
        physics.prepareTriangleMesh(
            static_cast<int>(terrain.vertices.size()), static_cast<int>(terrain.triangles.size()),
            reinterpret_cast<float(*)[3]>(terrain.vertices.data()),
            reinterpret_cast<float(*)[3]>(terrain.triangles.data()), "heightmap", origin, 1.0f, -90.0f);
    }

    static void tankPosition(int tank, float* pos)
    {
        pos[0] = 60.0f + 20.0f * (tank % 5);
        pos[2] = 35.0f + 45.0f * (tank / 5);
        pos[1] = terrainHeight(pos[0], pos[2]) + 1.0f;
    }

    void buildTanks()
    {
        std::vector<Md2Vertex> tank = boxModel(83, 125, 42);
        for (int t = 0; t < TANKS; ++t) {
            float pos[3];
            tankPosition(t, pos);
            tankNames.push_back("tank" + std::to_string(t));
            physics.prepareConvexMesh(static_cast<int>(tank.size()), 0, tank.data(), nullptr,
                                      tankNames.back(), pos, 1.0f, 0.0f, nullptr, false);
        }
    }

    // Each tank fires its shots one above the other toward its neighbour in its row.
    void fireVolley()
    {
        std::vector<Md2Vertex> bullet = boxModel(200, 200, 200);
        NxScene& scene = *physics.getScene();
        for (int t = 0; t < TANKS; ++t) {
            float from[3];
            float to[3];
            tankPosition(t, from);
            tankPosition(t % 5 == 4 ? t - 1 : t + 1, to);
            float direction[3] = {to[0] - from[0], 0.0f, to[2] - from[2]};
            const float length = std::sqrt(direction[0] * direction[0] + direction[2] * direction[2]);
            direction[0] /= length;
            direction[2] /= length;
            for (int s = 0; s < SHOTS_PER_TANK; ++s) {
                float pos[3] = {from[0] + direction[0] * 4.0f, from[1] + 0.2f * s,
                                from[2] + direction[2] * 4.0f};
                const std::string name = tankNames[t] + "_" + std::to_string(s);
                physics.fireBullet(pos, direction, SHOT_SPEED, static_cast<int>(bullet.size()), 0,
                                   bullet.data(), nullptr, name, "projektil", 0.01f, 0.0f, nullptr);
                NxActor* shot = physics.getActorMap().at(name).getActor();
                shots.push_back(shot);
                shotStarts.push_back(shot->getGlobalPose());
                shotVelocities.push_back(shot->getLinearVelocity());
                for (const std::string& tankName : tankNames) {
                    scene.setActorPairFlags(*shot, *physics.getActorMap().at(tankName).getActor(),
                                            NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH);
                }
            }
        }
    }

    std::filesystem::path previousDir;
};

// Our layer seen through indices, so the volley restart is the same code for both worlds.
struct LayerScene {
    std::vector<NxActor*>& actors;
    void setGlobalPose(int i, const NxMat34& pose)
    {
        actors[static_cast<std::size_t>(i)]->setGlobalPose(pose);
    }
    void setLinearVelocity(int i, const NxVec3& v)
    {
        actors[static_cast<std::size_t>(i)]->setLinearVelocity(v);
    }
    void setAngularVelocity(int i, const NxVec3& v)
    {
        actors[static_cast<std::size_t>(i)]->setAngularVelocity(v);
    }
};

std::vector<int> indicesOf(NxScene& scene, const std::vector<NxActor*>& wanted)
{
    std::vector<int> indices;
    NxActor** actors = scene.getActors();
    for (NxActor* actor : wanted) {
        int i = 0;
        while (actors[i] != actor) {
            ++i;
        }
        indices.push_back(i);
    }
    return indices;
}

// forceActor's downward force on a tank, its weight, over one step.
const float STANDING_PUSH = -600.0f * 9.8f * STEP;

// One frame of the battle through PhysXAccess and our layer.
class LayerStepper {
public:
    LayerStepper() : scene(*battle.physics.getScene()), layer{battle.shots}, shotIndices(battle.shots.size())
    {
        for (std::size_t i = 0; i < shotIndices.size(); ++i) {
            shotIndices[i] = static_cast<int>(i);
        }
    }

    void step()
    {
        if (++steps % VOLLEY_STEPS == 0) {
            battle.restartVolley(layer, shotIndices);
        }
        float standStill[3] = {0.0f, 0.0f, 0.0f};
        for (const std::string& tank : battle.tankNames) {
            battle.physics.forceActor(tank, standStill);
        }
        scene.simulate(STEP);
        scene.flushStream();
        scene.fetchResults(NX_RIGID_BODY_FINISHED, false);
    }

private:
    Battle battle;
    NxScene& scene;
    LayerScene layer;
    std::vector<int> shotIndices;
    int steps = 0;
};

// The same frame with the same bodies in plain Bullet: the pushes of forceActor, then Bullet's step.
class PlainStepper {
public:
    PlainStepper() : plain(*battle.physics.getScene())
    {
        NxScene& scene = *battle.physics.getScene();
        std::vector<NxActor*> tanks;
        for (const std::string& name : battle.tankNames) {
            tanks.push_back(battle.physics.getActorMap().at(name).getActor());
        }
        tankIndices = indicesOf(scene, tanks);
        shotIndices = indicesOf(scene, battle.shots);
    }

    void step()
    {
        if (++steps % VOLLEY_STEPS == 0) {
            battle.restartVolley(plain, shotIndices);
        }
        for (const int tank : tankIndices) {
            plain.setMass(tank, 600.0f);
            plain.addImpulse(tank, NxVec3(0.0f, STANDING_PUSH, 0.0f));
        }
        plain.simulate(STEP);
    }

private:
    Battle battle;
    BulletReferenceScene plain;
    std::vector<int> tankIndices;
    std::vector<int> shotIndices;
    int steps = 0;
};

void BM_PhysicsStepThroughLayer(benchmark::State& state)
{
    LayerStepper layer;
    for (auto _ : state) {
        layer.step();
    }
}
BENCHMARK(BM_PhysicsStepThroughLayer)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepPlainBullet(benchmark::State& state)
{
    PlainStepper plain;
    for (auto _ : state) {
        plain.step();
    }
}
BENCHMARK(BM_PhysicsStepPlainBullet)->Unit(benchmark::kMillisecond);

// Both worlds stepped in turn, so a busy machine slows both alike; "ratio" is layer time over plain time.
void BM_PhysicsStepLayerOverPlain(benchmark::State& state)
{
    LayerStepper layer;
    PlainStepper plain;
    const SideBySideTimes times = timeInTurn<ThreadCpuClock>(
        state, [&] { layer.step(); }, [&] { plain.step(); });
    ratiotable::record("physics step", {"our layer, ms per step", 1e3 * times.firstPerRound()},
                       {"plain Bullet, ms per step", 1e3 * times.secondPerRound()}, ratiotable::Goal::AT_MOST,
                       1.1);
}
BENCHMARK(BM_PhysicsStepLayerOverPlain)->Unit(benchmark::kMillisecond);

} // namespace
