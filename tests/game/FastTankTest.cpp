// The fastest tank the vehicle table accepts, driven at the terrain's edge: forward into it, backward into
// it and in circles beside it, for a minute at 60 frames a second and at 7.5, the lowest frame rate at
// which the scene still runs every step of the game's time. The walls on the terrain's edges and the
// terrain itself must hold it: it stays within a unit of the terrain's bounds and never under the ground.
#include "game/GameClass.h"
#include "game/level/VehicleData.h"
#include "game/objects/Fahrzeug.h"
#include "game/players/Spieler.h"
#include "graphics/models/Modell.h"
#include "physx-klassen/PhysXAccess.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxConvexShape.h"
#include "tests/game/app/ShippedDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char FORWARD = 'w';
constexpr char BACKWARD = 's';
constexpr char LEFT = 'a';
constexpr char RIGHT = 'd';
constexpr char FIRE = 'q';

// The shipped main battle tank with the highest driving values the table takes.
const char* const FAST_TYPE = "accel=10000\n"
                              "turningrate=3600\n"
                              "maxspeedforward=1000\n"
                              "maxspeedreturn=-1000\n"
                              "posturmx=0\nposturmy=1.67\nposturmz=0\n"
                              "muendungposx=0\nmuendungposy=0\nmuendungposz=3.52\n"
                              "life=100\nmaxlife=100\nammunition=40\nmodel=tank1.md2\n"
                              "EndConfigFile\n";
const char* const TYPE_INDEX = "fahrzeugname1=kampfpanzer\n"
                               "fahrzeugpath1=data/config/fahrzeuge/kampfpanzer.ini\n"
                               "fahrzeugname2=rennpanzer\n"
                               "fahrzeugpath2=data/config/fahrzeuge/rennpanzer.ini\n"
                               "EndConfigFile\n";

// 5-unit quads over 200 x 200 units, two triangles each as the terrain drawing hands them over, rolling
// between 1 and 9 units high.
constexpr int QUADS = 40;
constexpr float QUAD = 5.0f;
constexpr float SIDE = QUADS * QUAD;

float groundHeight(float x, float z)
{
    return 5.0f + 4.0f * std::sin(x / 23.0f) * std::cos(z / 31.0f);
}

struct RollingTerrain {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<float, 3>> triangles;

    RollingTerrain()
    {
        for (int a = 0; a < QUADS; ++a) {
            for (int b = 0; b < QUADS; ++b) {
                const float x = QUAD * a;
                const float z = QUAD * b;
                const float q[4][2] = {{x, z}, {x + QUAD, z}, {x + QUAD, z + QUAD}, {x, z + QUAD}};
                const float first = static_cast<float>(vertices.size());
                for (const int c : {0, 1, 2, 0, 2, 3}) {
                    vertices.push_back({q[c][0], groundHeight(q[c][0], q[c][1]), q[c][1]});
                }
                triangles.push_back({first, first + 1, first + 2});
                triangles.push_back({first + 3, first + 4, first + 5});
            }
        }
    }
};

// The height of the terrain's mesh under a point, on the triangle (q0, q1, q2) or (q0, q2, q3) of its quad.
float meshHeight(float x, float z)
{
    const float cx = std::clamp(x, 0.0f, SIDE - 1e-3f);
    const float cz = std::clamp(z, 0.0f, SIDE - 1e-3f);
    const float x0 = std::floor(cx / QUAD) * QUAD;
    const float z0 = std::floor(cz / QUAD) * QUAD;
    const float u = (cx - x0) / QUAD;
    const float v = (cz - z0) / QUAD;
    const float h0 = groundHeight(x0, z0);
    const float h1 = groundHeight(x0 + QUAD, z0);
    const float h2 = groundHeight(x0 + QUAD, z0 + QUAD);
    const float h3 = groundHeight(x0, z0 + QUAD);
    // q0 (0,0), q1 (1,0), q2 (1,1), q3 (0,1): the diagonal q0-q2 splits the quad at u = v.
    return u >= v ? h0 + u * (h1 - h0) + v * (h2 - h1) : h0 + v * (h3 - h0) + u * (h2 - h3);
}

struct Manoeuvre {
    const char* what;
    float start[2];
    float heading;
    std::vector<char> held;
};

// Heading 0 faces +z, 90 faces +x. Each starts 30 units from an edge and drives at it or beside it.
const Manoeuvre MANOEUVRES[] = {
    {"forward into the +z edge", {100.0f, 170.0f}, 0.0f, {FORWARD}},
    {"backward into the -z edge", {100.0f, 30.0f}, 0.0f, {BACKWARD}},
    {"forward into the +x edge, turning", {170.0f, 100.0f}, 90.0f, {FORWARD, LEFT}},
    {"backward into a corner, turning", {20.0f, 20.0f}, 45.0f, {BACKWARD, RIGHT}},
};

const float FRAME_RATES[] = {60.0f, 7.5f};

class FastTank : public ::testing::Test {
protected:
    void start(const Manoeuvre& manoeuvre, float frameRate)
    {
        folder.write("data/config/fahrzeuge/rennpanzer.ini", FAST_TYPE);
        folder.write("data/config/fahrzeugconfig.ini", TYPE_INDEX);
        testing::internal::CaptureStdout();
        game = std::make_unique<GameClass>();
        game->importModells("data/model/");
        game->setSpieler1(new Spieler(FORWARD, BACKWARD, LEFT, RIGHT, FIRE));
        PhysXAccess* physics = game->getPhysXAccess();
        RollingTerrain terrain;
        float origin[3] = {0.0f, 0.0f, 0.0f};
        physics->prepareTriangleMesh(
            static_cast<int>(terrain.vertices.size()), static_cast<int>(terrain.triangles.size()),
            reinterpret_cast<float(*)[3]>(terrain.vertices.data()),
            reinterpret_cast<float(*)[3]>(terrain.triangles.data()), "heightmap", origin, 1.0f, -90.0f);
        const float low[3] = {0.0f, 0.0f, 0.0f};
        const float high[3] = {SIDE, 0.0f, SIDE};
        physics->encloseTerrain(low, high);

        VehicleData record;
        record.name = "player1";
        record.model = "tank1.md2";
        record.fahrzeugtyp = "rennpanzer";
        record.pos[0] = manoeuvre.start[0];
        record.pos[2] = manoeuvre.start[1];
        record.pos[1] = meshHeight(record.pos[0], record.pos[2]) + 0.5f;
        record.rotation = manoeuvre.heading;
        tank = new Fahrzeug(&record, game.get(), game->getSpieler1());
        game->getFahrzeugvektor()->push_back(tank);
        game->setFahrzeugSpieler1(tank);
        const Modell hull(game->getModell(record.model));
        physics->prepareConvexMesh(hull.getVerticesCount(), hull.getTrianglesCount(), hull.getAllVertices(),
                                   hull.getAllTriangles(), record.name, record.pos, record.size,
                                   record.rotation, tank, false);
        testing::internal::GetCapturedStdout();
        keys.fill(false);
        dt = 1.0f / frameRate;
        physics->setFixedTimeStep(dt);
    }

    void TearDown() override { game.reset(); }

    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::Everything};
    std::unique_ptr<GameClass> game;
    Fahrzeug* tank = nullptr;
    std::array<bool, 256> keys{};
    float dt = 0.0f;
};

// How far the tank's position (the middle of its footprint, on the ground) and any corner of its hull
// got beyond the terrain's bounds over a run, and how far the position got under the ground.
struct Excursion {
    float beyond = 0.0f;
    float hullBeyond = 0.0f;
    float under = 0.0f;

    static float outside(float x, float z) { return std::max({-x, x - SIDE, -z, z - SIDE}); }

    void add(const NxActor& hull, const float* pos)
    {
        beyond = std::max(beyond, outside(pos[0], pos[2]));
        under = std::max(under, meshHeight(pos[0], pos[2]) - pos[1]);
        const NxConvexShape& shape = *hull.getShapes()[0]->isConvexMesh();
        const NxMat34 pose = hull.getGlobalPose();
        for (const NxVec3& point : shape.getConvexMesh().getPoints()) {
            // Scene x and z are the game's negated.
            const NxVec3 corner = pose * (shape.getLocalPose() * point);
            hullBeyond = std::max(hullBeyond, outside(-corner.x, -corner.z));
        }
    }

    // What the contacts hold a hull at against a wall.
    static constexpr float HULL_SLACK = 0.1f;
};

} // namespace

TEST_F(FastTank, DrivenAtTheEdgeForAMinuteStaysOnTheTerrainAndOnTheGround)
{
    for (const float rate : FRAME_RATES) {
        for (const Manoeuvre& manoeuvre : MANOEUVRES) {
            start(manoeuvre, rate);
            ASSERT_FLOAT_EQ(tank->getAccel(), 10000.0f) << "the table refused the fast type";
            const int frames = static_cast<int>(std::lround(60.0f / dt));
            for (int i = 0; i < static_cast<int>(std::lround(1.0f / dt)); ++i) {
                game->doAction(dt, keys.data());
            }
            for (const char key : manoeuvre.held) {
                keys[static_cast<unsigned char>(key)] = true;
            }
            Excursion run;
            for (int i = 0; i < frames; ++i) {
                game->doAction(dt, keys.data());
                run.add(*game->getPhysXAccess()->getActorMap().at("player1").getActor(), tank->getPos());
            }
            EXPECT_LE(run.beyond, 1.0f) << manoeuvre.what << " at " << rate << " fps: beyond the edge";
            EXPECT_LE(run.under, 0.5f) << manoeuvre.what << " at " << rate << " fps: under the ground";
            EXPECT_LE(run.hullBeyond, Excursion::HULL_SLACK)
                << manoeuvre.what << " at " << rate << " fps: the hull beyond the edge";
            game.reset();
        }
    }
}

// Held against an edge and let go, the tank stays where the wall stopped it: the wall does not throw it
// back across the terrain.
TEST_F(FastTank, LetGoAgainstAnEdgeItStaysThere)
{
    for (int m = 0; m < 2; ++m) {
        const Manoeuvre& manoeuvre = MANOEUVRES[m];
        start(manoeuvre, 60.0f);
        for (const char key : manoeuvre.held) {
            keys[static_cast<unsigned char>(key)] = true;
        }
        for (int i = 0; i < 180; ++i) {
            game->doAction(dt, keys.data());
        }
        keys.fill(false);
        const float from = tank->getPos()[2];
        float farthest = 0.0f;
        for (int i = 0; i < 600; ++i) {
            game->doAction(dt, keys.data());
            farthest = std::max(farthest, std::fabs(tank->getPos()[2] - from));
        }
        EXPECT_LT(farthest, 1.0f) << manoeuvre.what << ", then let go";
        game.reset();
    }
}
