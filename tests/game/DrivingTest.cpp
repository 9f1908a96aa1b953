// Driving the shipped tank types through the per-frame update in a physics scene with its ground: held
// forward or backward, a tank reaches its type's top speed in units a second, whatever the frame rate and
// however often it is driven, and its hull stays on the ground plane or the terrain mesh under it.
#include "game/GameClass.h"
#include "game/level/VehicleData.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/Projektil.h"
#include "game/players/Spieler.h"
#include "graphics/models/Modell.h"
#include "physx-klassen/PhysXAccess.h"
#include "platform/physics/NxActor.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/physics/PhysXAccessFixture.h"

#include <gtest/gtest.h>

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

struct TankType {
    const char* type;
    const char* model;
    float maxSpeedForward;
    float maxSpeedReturn;
};

// As data/config/fahrzeuge/ ships them.
const TankType TYPES[] = {{"kampfpanzer", "tank1.md2", 10.0f, -4.0f},
                          {"spaehpanzer", "tank2.md2", 14.0f, -6.0f}};
const int FRAME_RATES[] = {30, 60, 120, 240};

// What the tank stands on: the scene's ground plane, or a terrain mesh above it, made of two triangles
// per quad as the terrain drawing hands it over, flat or rising ahead of the tank at 20 degrees.
enum class Ground { Plane, TerrainMesh, Uphill };
const Ground GROUNDS[] = {Ground::Plane, Ground::TerrainMesh};
constexpr float TERRAIN_HEIGHT = 3.0f;
constexpr float UPHILL_DEGREES = 20.0f;

const char* nameOf(Ground ground)
{
    static const char* const NAMES[] = {"on the plane", "on the terrain mesh", "20 degrees uphill"};
    return NAMES[static_cast<int>(ground)];
}

// The game in a copy of the shipped data, with player 1's tank of one type standing on the ground at
// (x, z), heading 0 (toward +z), its hull made as the level start makes it.
class Driving : public ::testing::Test {
protected:
    void start(const TankType& type, int frameRate, Ground ground = Ground::Plane)
    {
        testing::internal::CaptureStdout();
        game = std::make_unique<GameClass>();
        game->importModells("data/model/");
        game->setSpieler1(new Spieler(FORWARD, BACKWARD, LEFT, RIGHT, FIRE));
        VehicleData record;
        record.name = "player1";
        record.model = type.model;
        record.fahrzeugtyp = type.type;
        record.pos[1] = 0.5f;
        if (ground != Ground::Plane) {
            // 200 units square; the tank starts well inside and drives along +z without leaving it. Its
            // level hull rests on the slope by its front edge, 3 units ahead.
            const float slope = ground == Ground::Uphill ? UPHILL_DEGREES : 0.0f;
            physicstest::FlatTerrain terrain(40, TERRAIN_HEIGHT, slope);
            float origin[3] = {0.0f, 0.0f, 0.0f};
            game->getPhysXAccess()->prepareTriangleMesh(
                static_cast<int>(terrain.vertices.size()), static_cast<int>(terrain.triangles.size()),
                terrain.vertexData(), terrain.triangleData(), "heightmap", origin, 1.0f, -90.0f);
            record.pos[0] = 100.0f;
            record.pos[2] = 20.0f;
            record.pos[1] += TERRAIN_HEIGHT + std::tan(slope * 0.017453292f) * (record.pos[2] + 3.0f);
        }
        tank = new Fahrzeug(&record, game.get(), game->getSpieler1());
        game->getFahrzeugvektor()->push_back(tank);
        game->setFahrzeugSpieler1(tank);
        const Modell hull(game->getModell(record.model));
        game->getPhysXAccess()->prepareConvexMesh(hull.getVerticesCount(), hull.getTrianglesCount(),
                                                  hull.getAllVertices(), hull.getAllTriangles(), record.name,
                                                  record.pos, record.size, record.rotation, tank, false);
        testing::internal::GetCapturedStdout();
        keys.fill(false);
        dt = 1.0f / static_cast<float>(frameRate);
        game->getPhysXAccess()->setFixedTimeStep(dt);
    }

    void TearDown() override { game.reset(); }

    // Frames of the update with the key table as it is, for the given seconds of game time.
    void play(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            game->doAction(dt, keys.data());
        }
    }

    float z() const { return tank->getPos()[2]; }

    // Where the hull is and how fast it moves after the last step, in the scene's coordinates.
    NxVec3 hullPosition() const
    {
        return game->getPhysXAccess()->getActorMap().at("player1").getActor()->getGlobalPosition();
    }
    NxVec3 hullVelocity() const
    {
        return game->getPhysXAccess()->getActorMap().at("player1").getActor()->getLinearVelocity();
    }

    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::Everything};
    std::unique_ptr<GameClass> game;
    Fahrzeug* tank = nullptr;
    std::array<bool, 256> keys{};
    float dt = 0.0f;
};

// The slowest and fastest of the runs at the four frame rates.
struct Spread {
    float low = 1e9f;
    float high = -1e9f;

    void add(float value)
    {
        low = std::fmin(low, value);
        high = std::fmax(high, value);
    }
    bool within(float share) const { return high <= (1.0f + share) * low; }
};

} // namespace

// After 4 s the tank has long reached its top speed; the next 4 s measure it. The distance counts from
// the key press, so it also takes in how fast the tank got there.
TEST_F(Driving, HeldDriveKeyLevelsOffAtTheTypesTopSpeedAtEveryFrameRate)
{
    constexpr float SETTLE = 4.0f;
    constexpr float MEASURE = 4.0f;
    for (const TankType& type : TYPES) {
        for (const char key : {FORWARD, BACKWARD}) {
            const float top = key == FORWARD ? type.maxSpeedForward : type.maxSpeedReturn;
            const std::string what = std::string(type.type) + " with key " + key;
            Spread speeds;
            Spread distances;
            for (const int rate : FRAME_RATES) {
                start(type, rate);
                play(0.5f);
                const float pressed = z();
                keys[static_cast<unsigned char>(key)] = true;
                play(SETTLE);
                const float from = z();
                play(MEASURE);
                const float speed = (z() - from) / MEASURE;
                EXPECT_NEAR(speed, top, 0.3f * std::fabs(top)) << what << " at " << rate << " fps";
                EXPECT_NEAR(tank->getPos()[0], 0.0f, 0.01f) << what << " at " << rate << " fps: off course";
                speeds.add(std::fabs(speed));
                distances.add(std::fabs(z() - pressed));
                game.reset();
            }
            EXPECT_TRUE(speeds.within(0.1f)) << what << ": speeds " << speeds.low << " to " << speeds.high;
            EXPECT_TRUE(distances.within(0.1f))
                << what << ": distances " << distances.low << " to " << distances.high;
        }
    }
}

// The drive is the same at every frame rate within 3 %, and a second drive of the same scene at the same
// rate gives the same speed: nothing but the inputs decides the outcome.
TEST_F(Driving, HeldForwardGivesTheSameSpeedAtEveryFrameRateAndInEveryRun)
{
    const TankType& type = TYPES[0];
    for (const Ground ground : GROUNDS) {
        Spread speeds;
        for (const int rate : FRAME_RATES) {
            float runs[2];
            for (float& speed : runs) {
                start(type, rate, ground);
                play(1.0f);
                keys[static_cast<unsigned char>(FORWARD)] = true;
                play(4.0f);
                const float from = z();
                play(4.0f);
                speed = (z() - from) / 4.0f;
                game.reset();
            }
            EXPECT_NEAR(runs[1], runs[0], 0.01f) << nameOf(ground) << " at " << rate << " fps";
            speeds.add(runs[0]);
        }
        EXPECT_TRUE(speeds.within(0.03f))
            << nameOf(ground) << ": speeds " << speeds.low << " to " << speeds.high;
    }
}

// From a standstill with forward held, the way and the speed after one and after two seconds of driving
// agree within 5 % and 3 % from 15 to 240 frames a second, on the flat and uphill, and the way is at
// least 90 % of what the type's numbers give: accel a second up to the top speed, then the top speed.
// The clock starts with the first frame that drives, and the hull is read as the scene left it, so the
// one frame the game shows the world late does not count.
TEST_F(Driving, WayAndSpeedAfterOneAndTwoSecondsAgreeFrom15To240FramesASecond)
{
    const int RATES[] = {15, 20, 30, 60, 240};
    constexpr float WAY_SHARE = 0.05f;
    constexpr float SPEED_SHARE = 0.03f;
    constexpr float LEAST_WAY_SHARE = 0.9f;
    for (const Ground ground : {Ground::Plane, Ground::TerrainMesh, Ground::Uphill}) {
        Spread ways[2];
        Spread speeds[2];
        float accel = 0.0f;
        float top = 0.0f;
        std::ostringstream figures;
        for (const int rate : RATES) {
            start(TYPES[0], rate, ground);
            accel = tank->getAccel();
            top = tank->getMaxSpeedForward();
            play(1.0f);
            keys[static_cast<unsigned char>(FORWARD)] = true;
            game->doAction(dt, keys.data());
            const NxVec3 from = hullPosition();
            figures << "\n  " << rate << " fps:";
            for (int second = 0; second < 2; ++second) {
                play(1.0f);
                const float way = (hullPosition() - from).magnitude();
                const float speed = hullVelocity().magnitude();
                ways[second].add(way);
                speeds[second].add(speed);
                figures << " way " << way << ", speed " << speed << " after " << second + 1 << " s;";
            }
            game.reset();
        }
        const float topAt = top / accel;
        for (int second = 0; second < 2; ++second) {
            const float t = static_cast<float>(second + 1);
            const float typeWay = t <= topAt ? 0.5f * accel * t * t : top * (t - 0.5f * topAt);
            EXPECT_GE(ways[second].low, LEAST_WAY_SHARE * typeWay)
                << nameOf(ground) << ", after " << second + 1 << " s: the type's accel and top speed give "
                << typeWay << figures.str();
            EXPECT_TRUE(ways[second].within(WAY_SHARE))
                << nameOf(ground) << ", after " << second + 1 << " s: ways " << ways[second].low << " to "
                << ways[second].high << figures.str();
            EXPECT_TRUE(speeds[second].within(SPEED_SHARE))
                << nameOf(ground) << ", after " << second + 1 << " s: speeds " << speeds[second].low << " to "
                << speeds[second].high << figures.str();
        }
    }
}

// Driving, turning in place and both at once leave the hull's origin where it rests: the tracks neither
// sink into the ground nor hop over the seams of the terrain's triangles.
TEST_F(Driving, HullStaysOnTheGroundWhileItDrivesAndTurns)
{
    struct Manoeuvre {
        const char* what;
        std::vector<char> held;
    };
    const Manoeuvre MANOEUVRES[] = {{"driving forward", {FORWARD}},
                                    {"turning in place", {LEFT}},
                                    {"driving and turning", {FORWARD, RIGHT}}};
    for (const Ground ground : GROUNDS) {
        for (const Manoeuvre& manoeuvre : MANOEUVRES) {
            start(TYPES[0], 60, ground);
            play(1.0f);
            const float rest = tank->getPos()[1];
            for (const char key : manoeuvre.held) {
                keys[static_cast<unsigned char>(key)] = true;
            }
            float low = rest;
            float high = rest;
            for (int frame = 0; frame < 240; ++frame) {
                game->doAction(dt, keys.data());
                low = std::fmin(low, tank->getPos()[1]);
                high = std::fmax(high, tank->getPos()[1]);
            }
            EXPECT_NEAR(low, rest, 0.05f) << manoeuvre.what << " " << nameOf(ground) << ": sank";
            EXPECT_NEAR(high, rest, 0.05f) << manoeuvre.what << " " << nameOf(ground) << ": rose";
            game.reset();
        }
    }
}

// A shot starts at the weapon's speed plus the speed the tank really moves at along its heading: from a
// standing tank at the weapon's 20, from a driving one faster by what it covers a second, and from one
// driven against a wall, which stands, at 20 again, whatever speed it is driven at.
TEST_F(Driving, ShotStartsAtTheWeaponSpeedPlusTheTanksRealSpeed)
{
    constexpr float WEAPON_SPEED = 20.0f;
    const struct {
        const char* what;
        int rate;
        bool drive;
        bool wall;
    } cases[] = {{"standing", 60, false, false},
                 {"driving at 60 fps", 60, true, false},
                 {"driving at 240 fps", 240, true, false},
                 {"driven against a wall", 60, true, true}};
    for (const auto& c : cases) {
        start(TYPES[0], c.rate);
        if (c.wall) {
            // Two posts 12 units high, 4 units ahead of the tank's front, on either side of its barrel:
            // they stop the tank, and the shot flies on between them.
            std::vector<Md2Vertex> post = physicstest::boxVertices(20, 20, 255);
            for (const float x : {-1.3f, 1.3f}) {
                float at[3] = {x, 0.0f, 7.0f};
                game->getPhysXAccess()->prepareConvexMesh(static_cast<int>(post.size()), 0, post.data(),
                                                          nullptr, x < 0.0f ? "post left" : "post right", at,
                                                          1.0f, 0.0f, nullptr, true);
            }
        }
        play(1.0f);
        keys[static_cast<unsigned char>(FORWARD)] = c.drive;
        play(3.5f);
        const float from = z();
        play(0.5f);
        const float covered = (z() - from) / 0.5f;
        keys[static_cast<unsigned char>(FIRE)] = true;
        game->doAction(dt, keys.data());
        ASSERT_EQ(game->getProjektilvektor()->size(), 1u) << c.what;
        const Projektil* shot = game->getProjektilvektor()->front();
        const float flying = game->getPhysXAccess()->getLinearVelocity(shot->getActorName())[2];
        EXPECT_NEAR(shot->getSpeed(), WEAPON_SPEED + covered, 0.1f) << c.what;
        EXPECT_NEAR(flying, shot->getSpeed(), 1e-3f) << c.what << ": the body starts at the shot's speed";
        if (c.drive == c.wall) {
            EXPECT_NEAR(shot->getSpeed(), WEAPON_SPEED, 0.1f) << c.what;
        } else {
            EXPECT_GT(covered, 9.0f) << c.what << ": the tank did not get going";
        }
        if (c.wall) {
            EXPECT_GT(tank->getSpeed(), 9.0f) << "the tank is driven at its top speed";
        }
        game.reset();
    }
}

// The shipped shell is drawn 0.9 units long at the muzzle: its hull must start clear of the tank that
// fires it, standing or driving (two seconds from a standstill bring it to its top speed), and fly on
// untouched.
TEST_F(Driving, ShotLeavesItsOwnTankUntouched)
{
    for (const TankType& type : TYPES) {
        for (const bool drive : {false, true}) {
            start(type, 60);
            keys[static_cast<unsigned char>(FORWARD)] = drive;
            play(2.0f);
            if (drive) {
                EXPECT_GT(z(), type.maxSpeedForward) << type.type << ": the tank did not drive";
                EXPECT_GT(hullVelocity().magnitude(), 0.9f * type.maxSpeedForward)
                    << type.type << ": the tank is not at speed as it fires";
            }
            keys[static_cast<unsigned char>(FIRE)] = true;
            game->doAction(dt, keys.data());
            keys[static_cast<unsigned char>(FIRE)] = false;
            ASSERT_EQ(game->getProjektilvektor()->size(), 1u) << type.type;
            const Projektil* shot = game->getProjektilvektor()->front();
            const float from = shot->getPos()[2];
            const int life = tank->getLife();
            play(0.25f);
            EXPECT_EQ(shot->getStatus(), Projektil::STATUS_FLYING) << type.type << (drive ? " driving" : "");
            EXPECT_EQ(tank->getLife(), life) << type.type << (drive ? " driving" : "");
            // A frame reads the pose of the step before it.
            EXPECT_NEAR(shot->getPos()[2] - from, (0.25f - dt) * shot->getSpeed(), 0.05f)
                << type.type << (drive ? " driving" : "") << ": the shot flies straight on";
            game.reset();
        }
    }
}
