// Driving the shipped tank types through the per-frame update in a physics scene with its ground: held
// forward or backward, a tank reaches its type's top speed in units a second, whatever the frame rate.
#include "game/GameClass.h"
#include "game/level/VehicleData.h"
#include "game/objects/Fahrzeug.h"
#include "game/players/Spieler.h"
#include "graphics/models/Modell.h"
#include "physx-klassen/PhysXAccess.h"
#include "tests/game/app/ShippedDataFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr char FORWARD = 'w';
constexpr char BACKWARD = 's';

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

// The game in a copy of the shipped data, with player 1's tank of one type standing on the ground
// plane at the origin, heading 0 (toward +z), its hull made as the level start makes it.
class Driving : public ::testing::Test {
protected:
    void start(const TankType& type, int frameRate)
    {
        testing::internal::CaptureStdout();
        game = std::make_unique<GameClass>();
        game->importModells("data/model/");
        game->setSpieler1(new Spieler(FORWARD, BACKWARD, 'a', 'd', 'q'));
        VehicleData record;
        record.name = "player1";
        record.model = type.model;
        record.fahrzeugtyp = type.type;
        record.pos[1] = 0.5f;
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
