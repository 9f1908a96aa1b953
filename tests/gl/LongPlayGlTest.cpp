// Half an hour of play on the shipped lvl1 (ten minutes under the sanitizers, see below), run as the
// program runs it (its allocator settings, idle step, frame drawing with the software renderer's own
// threads, keys) with a fixed frame time: both players and the three computer tanks fight the whole
// time. The shots and the physics actors stay within what the fire rates and shot lifetimes allow, the
// memory stays flat, and the mesh cache keeps one file pair per mesh.
#include "foundation/config/Weapon.h"
#include "game/level/Level.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/Heading.h"
#include "game/objects/Projektil.h"
#include "physx-klassen/PhysXAccess.h"
#include "platform/physics/NxActor.h"
#include "platform/physics/NxScene.h"
#include "tests/gl/ShippedGameGlTest.h"
#include "tests/support/ProcessMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Under the sanitizers the memory is not checked (see ProcessMemory.h). Without that check, the one that
// needs the length, ten minutes do: the fight repeats every path it takes within seconds, and half an
// hour would make this the longest test of that tree by far (170 s on a busy 8-core machine, against
// 127 s for the next) and the whole test run a minute longer.
constexpr int PLAY_MINUTES = processmemory::MEANINGFUL ? 30 : 10;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int FRAMES_PER_SECOND = 60;
constexpr int FRAMES_PER_MINUTE = 60 * FRAMES_PER_SECOND;
// The memory from this minute on is the reference: by then every kind of shot, hit and effect has
// happened.
constexpr int REFERENCE_MINUTE = 5;
// The reference and the end are each the least over the draws of so many minutes. Right after a draw the
// bytes in use move by up to 0.7 MB with what the renderer still holds of its batches, and the least
// of one minute's draws by 0.35 MB; the least over five minutes stayed within 0.2 MB of the reference's
// in our runs.
constexpr int LEAST_OF_MINUTES = 5;
// Growth allowed from the reference to the end. A leak of 7 bytes a frame would exceed the heap's bound, and
// one of 100 bytes a shot failed the test in each of our runs. The resident memory moved by up to 1.8 MB
// of about 155 MB over the 25 minutes in our runs, renderer threads and all.
constexpr long HEAP_TOLERANCE_KB = 512;
constexpr long RSS_TOLERANCE_PERCENT = 3;
// Every so many frames (once a simulated second) a whole frame is drawn, so its per-frame work is
// covered too; drawing every frame would take the software renderer half an hour.
constexpr int DRAW_EVERY = 60;
// Degrees of aim error a player accepts before turning.
constexpr float AIM_DEAD_BAND = 2.0f;
// Seconds player 2 aims at one of its two computer tanks before it turns to the other.
constexpr int TARGET_SWITCH_SECONDS = 30;

struct Memory {
    long residentKb = -1;
    long heapInUseKb = -1;
};

Memory memoryNow()
{
    return {processmemory::residentKb(), processmemory::heapInUseKb()};
}

// The least of each figure over the samples taken.
struct LeastMemory {
    Memory least;
    bool taken = false;

    void take(const Memory& sample)
    {
        least.residentKb = taken ? std::min(least.residentKb, sample.residentKb) : sample.residentKb;
        least.heapInUseKb = taken ? std::min(least.heapInUseKb, sample.heapInUseKb) : sample.heapInUseKb;
        taken = true;
    }
};

// Whether frame lies in the minutes from first (counted from 1) to first + count - 1.
bool inMinutes(int frame, int first, int count)
{
    return frame > (first - 1) * FRAMES_PER_MINUTE && frame <= (first + count - 1) * FRAMES_PER_MINUTE;
}

// The stems of the files in folder with the extension, and how many files of any kind it holds.
std::set<std::string> stemsIn(const fs::path& folder, const std::string& extension, int& files)
{
    std::set<std::string> stems;
    files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        ++files;
        if (entry.path().extension() == extension) {
            stems.insert(entry.path().stem().string());
        }
    }
    return stems;
}

// One tank of the fight: what it fired and what hit it, over the whole run and its last minute.
struct Tank {
    Fahrzeug* vehicle = nullptr;
    int startLife = 0;
    float lastReload = 0.0f;
    int shots = 0;
    int hits = 0;
    int lateShots = 0;
    int lateHits = 0;
};

// The most shots of one weapon alive at once: a shot lives at most its flight time and then its
// explosion, plus the frame of its removal, and the weapon fires at most once per shoot delay (a
// frame sooner, as the reload counts down after the shot's own frame).
int mostShotsAlive(const Weapon& weapon)
{
    const double lifetime = Projektil::FLIGHT_SECONDS + weapon.getExplosionTime() + FRAME_SECONDS;
    const double interval = weapon.getShootDelay() - FRAME_SECONDS;
    return static_cast<int>(std::ceil(lifetime / interval)) + 1;
}

class LongPlay : public ShippedGameGlTest {
protected:
    void SetUp() override
    {
        ShippedGameGlTest::SetUp();
        events->setWindowSize(Res(gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT));
        // The physics steps by the same frame time as the game.
        game->getPhysXAccess()->setFixedTimeStep(static_cast<float>(FRAME_SECONDS));
        testing::internal::CaptureStdout();
        started = events->startGame();
        testing::internal::GetCapturedStdout();
    }

    // Moves a tank's body to x, z (game coordinates), a little above the ground it stood on.
    void place(const Fahrzeug& tank, float x, float z)
    {
        NxActor* actor = game->getPhysXAccess()->getActorMap().at(tank.getActorName()).getActor();
        const float y = actor->getGlobalPosition().y + 1.0f;
        actor->setGlobalPosition(NxVec3(-x, y, -z));
        actor->setLinearVelocity(NxVec3(0.0f, 0.0f, 0.0f));
    }

    // Holds the player's turn key toward target and its fire key down, as a player at the keyboard would.
    void aim(const Fahrzeug& player, const Fahrzeug& target, char left, char right, char fire)
    {
        const float dx = target.getPos()[0] - player.getPos()[0];
        const float dz = target.getPos()[2] - player.getPos()[2];
        const float wanted = std::atan2(dx, dz) / heading::DEG_TO_RAD;
        const float error = std::remainder(wanted - player.getRotY(), 360.0f);
        hold(left, error > AIM_DEAD_BAND);
        hold(right, error < -AIM_DEAD_BAND);
        hold(fire, true);
    }

    void hold(char key, bool down)
    {
        const unsigned char code = static_cast<unsigned char>(key);
        if (down) {
            events->keyboard(code);
        } else {
            events->keyboardUp(code);
        }
    }

    bool started = false;
};

} // namespace

TEST_F(LongPlay, HalfAnHourOfFightingKeepsShotsActorsMemoryAndTheMeshCacheBounded)
{
    ASSERT_TRUE(started);
    Fahrzeug* player1 = game->getFahrzeugSpieler1();
    Fahrzeug* player2 = game->getFahrzeugSpieler2();
    ASSERT_NE(player1, nullptr);
    ASSERT_NE(player2, nullptr);
    std::vector<Tank> tanks;
    std::vector<Fahrzeug*> computers;
    int shotBound = 0;
    for (Fahrzeug* vehicle : *game->getFahrzeugvektor()) {
        tanks.push_back({vehicle, vehicle->getLife(), vehicle->getWeapon()->getReloadTime()});
        shotBound += mostShotsAlive(*vehicle->getWeapon());
        if (vehicle != player1 && vehicle != player2) {
            computers.push_back(vehicle);
        }
    }
    ASSERT_EQ(computers.size(), 3u);
    // Each computer tank engages a player within its action radius of 20 and in sight: player 1 before
    // the first, player 2 between the other two.
    place(*player1, -26.0f, -2.0f);
    place(*player2, 33.0f, 12.0f);

    // The first frame completes the level start: the terrain gets its body when it is first drawn.
    events->display();
    NxScene* scene = game->getPhysXAccess()->getScene();
    const std::size_t worldActors = scene->getNbActors();
    const std::size_t namedActors = game->getPhysXAccess()->getActorMap().size();
    std::size_t mostShots = 0;
    int actorMismatches = 0;
    LeastMemory reference;
    LeastMemory end;
    const int frames = PLAY_MINUTES * FRAMES_PER_MINUTE;
    // The first idle call only starts the frame clock.
    events->idle(1.0);
    for (int frame = 1; frame <= frames; ++frame) {
        const Fahrzeug* target2 = computers[1 + (frame / (TARGET_SWITCH_SECONDS * FRAMES_PER_SECOND)) % 2];
        aim(*player1, *computers[0], bindings.getLeftButton1(), bindings.getRightButton1(),
            bindings.getShootButton1());
        aim(*player2, *target2, bindings.getLeftButton2(), bindings.getRightButton2(),
            bindings.getShootButton2());
        ASSERT_EQ(events->idle(1.0 + frame * FRAME_SECONDS), GlutEvents::Action::Redisplay);
        const bool lastMinute = frame > frames - FRAMES_PER_MINUTE;
        for (Tank& tank : tanks) {
            // A shot sets the reload time back up; a hit takes life. Every tank is repaired at once, as a
            // repair power-up would, so none is destroyed and the fight goes on.
            const float reload = tank.vehicle->getWeapon()->getReloadTime();
            const int fired = reload > tank.lastReload ? 1 : 0;
            const int hit = tank.vehicle->getLife() < tank.startLife ? 1 : 0;
            tank.lastReload = reload;
            tank.shots += fired;
            tank.hits += hit;
            tank.lateShots += lastMinute ? fired : 0;
            tank.lateHits += lastMinute ? hit : 0;
            tank.vehicle->setLife(tank.startLife);
        }
        if (frame % DRAW_EVERY == 0) {
            events->display();
            if (inMinutes(frame, REFERENCE_MINUTE, LEAST_OF_MINUTES)) {
                reference.take(memoryNow());
            }
            if (inMinutes(frame, PLAY_MINUTES - LEAST_OF_MINUTES + 1, LEAST_OF_MINUTES)) {
                end.take(memoryNow());
            }
        }
        const std::size_t shots = game->getProjektilvektor()->size();
        mostShots = std::max(mostShots, shots);
        // Every shot in the list has its one actor; nothing else comes or goes.
        const bool actorsMatch = scene->getNbActors() == worldActors + shots &&
                                 game->getPhysXAccess()->getActorMap().size() == namedActors + shots;
        actorMismatches += actorsMatch ? 0 : 1;
    }

    EXPECT_EQ(game->getFahrzeugvektor()->size(), tanks.size()) << "no tank was destroyed";
    for (const Tank& tank : tanks) {
        // A tank that fights fires nearly every time its weapon is loaded.
        const int fullRate = static_cast<int>(60.0f / tank.vehicle->getWeapon()->getShootDelay());
        EXPECT_GT(tank.lateShots, fullRate / 2)
            << tank.vehicle->getName() << " stopped firing (" << tank.shots << " shots in all)";
        EXPECT_GT(tank.lateHits, 0) << tank.vehicle->getName() << " was no longer hit (" << tank.hits
                                    << " hits in all)";
    }
    EXPECT_LE(mostShots, static_cast<std::size_t>(shotBound));
    EXPECT_EQ(actorMismatches, 0) << "frames whose actor count was not the world's plus one per shot";
    const Memory& first = reference.least;
    const Memory& last = end.least;
    std::printf("at most %zu shots at once (bound %d); least over minutes %d to %d and the last %d: resident "
                "%ld and %ld kB, heap in use %ld and %ld kB\n",
                mostShots, shotBound, REFERENCE_MINUTE, REFERENCE_MINUTE + LEAST_OF_MINUTES - 1,
                LEAST_OF_MINUTES, first.residentKb, last.residentKb, first.heapInUseKb, last.heapInUseKb);
    if (processmemory::MEANINGFUL) {
        EXPECT_LE(last.heapInUseKb, first.heapInUseKb + HEAP_TOLERANCE_KB) << "the heap in use grew";
        EXPECT_LE(last.residentKb, first.residentKb * (100 + RSS_TOLERANCE_PERCENT) / 100)
            << "resident memory grew";
    }

    // One cooked mesh and one size file for the terrain, each object, each tank and the shots' model.
    Level& level = *game->getCurrentLevel();
    const std::size_t meshes = 2 + level.getObjectDataList()->size() + level.getVehicleDataList()->size();
    int cookedFiles = 0;
    int sizeFiles = 0;
    const std::set<std::string> cooked = stemsIn("data/model_cooked", ".bin", cookedFiles);
    const std::set<std::string> sizes = stemsIn("data/config/cookedmodel_config", ".ini", sizeFiles);
    EXPECT_EQ(cooked.size(), meshes);
    EXPECT_EQ(cooked, sizes);
    EXPECT_EQ(cookedFiles, static_cast<int>(cooked.size())) << "nothing else in the cooked-mesh folder";
    EXPECT_EQ(sizeFiles, static_cast<int>(sizes.size())) << "nothing else in the size-file folder";
}
