// The computer opponent: the per-vehicle state table, aiming at the nearest human tank with trial
// turns, and firing once aimed and loaded.
#include "game/objects/Heading.h"
#include "tests/game/players/OwnerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using ownertest::OwnerTest;

namespace {

// A table entry of -1 means that thing is absent, so no case can place a tank or shot at exactly
// -1.
constexpr float NONE = -1.0f;
// Every call in these tests advances one frame of 0.1; turns and reload countdowns scale with it.
constexpr float DT = 0.1f;

class ComputerSpielerTest : public OwnerTest {
protected:
    void SetUp() override
    {
        OwnerTest::SetUp();
        cpu = game->getComputerSpieler();
        // The vehicle under test sits at the origin facing +z, and all distances in the tables are
        // measured from it.
        self = addComputerVehicle(0.0f, 0.0f);
        // Another computer tank far off: no enemy, but its shots are foreign.
        shooter = addComputerVehicle(0.0f, 1000.0f);
    }

    // Deletes every shot and every vehicle the case added.
    void clearCase()
    {
        // Shots are deleted first and then every vehicle but the two fixed ones. Because of this,
        // each table row starts from the same scene, and the state of one row cannot leak into the
        // next.
        for (Projektil* p : *game->getProjektilvektor()) {
            delete p;
        }
        game->getProjektilvektor()->clear();
        auto& vehicles = *game->getFahrzeugvektor();
        for (auto it = vehicles.begin(); it != vehicles.end();) {
            if (*it == self || *it == shooter) {
                ++it;
            } else {
                delete *it;
                // Erase returns the next element, so the loop advances without touching a removed
                // iterator.
                it = vehicles.erase(it);
            }
        }
    }

    void engage() { self->getAiData()->setStatus(AiData::STATUS_ENGAGED); }
    // One trial turn in degrees at DT with the built-in turning rate.
    float step() const { return self->getTurningrate() * DT; }

    ComputerSpieler* cpu = nullptr;
    Fahrzeug* self = nullptr;
    Fahrzeug* shooter = nullptr;
};

// The row names read the status numbers as 1 at the start, 2 idle, 3 after a close shot and 6
// engaged.
struct StateCase {
    const char* name;
    int from;
    float enemy;              // a human tank along x, or NONE
    std::vector<float> shots; // foreign shots along z, in list order
    float ownShot;            // a shot of the vehicle's own along z, or NONE
    float otherComputer;      // another computer tank along x, or NONE
    int to;
};

// An enemy within 20 engages from the start or from idle, and an engaged vehicle holds on up to
// 40. Only the last foreign shot in the list counts: with shots at 5 then 30, the 30 is judged,
// and that is beyond 20, so the state stays at 1.
const StateCase STATE_CASES[] = {
    {"enemy at 15 engages from the start", 1, 15.0f, {}, NONE, NONE, 6},
    {"enemy at exactly 20 is within reach", 1, 20.0f, {}, NONE, NONE, 6},
    {"enemy at 15 engages again from idle", 2, 15.0f, {}, NONE, NONE, 6},
    {"enemy backing off to 30 stays engaged", 6, 30.0f, {}, NONE, NONE, 6},
    {"enemy at exactly 40 stays engaged", 6, 40.0f, {}, NONE, NONE, 6},
    {"enemy beyond 40 goes idle", 6, 40.5f, {}, NONE, NONE, 2},
    {"no enemy at all goes idle", 6, NONE, {}, NONE, NONE, 2},
    {"foreign shot within 20 and no enemy near", 1, 25.0f, {10.0f}, NONE, NONE, 3},
    {"foreign shot within 20 from idle", 2, NONE, {10.0f}, NONE, NONE, 3},
    {"enemy within 20 wins over a close shot", 1, 15.0f, {10.0f}, NONE, NONE, 6},
    {"the last foreign shot counts, not the nearest", 1, NONE, {5.0f, 30.0f}, NONE, NONE, 1},
    {"a close last foreign shot counts", 1, NONE, {30.0f, 5.0f}, NONE, NONE, 3},
    {"its own shot is no threat", 1, NONE, {}, 5.0f, NONE, 1},
    {"after a close shot an enemy within 20 does not engage", 3, 15.0f, {}, NONE, NONE, 3},
    {"after a close shot every enemy beyond 20 goes idle", 3, 25.0f, {}, NONE, NONE, 2},
    {"another computer tank is no enemy", 1, NONE, {}, NONE, 5.0f, 1},
    {"nothing near stays at the start", 1, NONE, {}, NONE, NONE, 1},
};

struct AimCase {
    const char* name;
    std::vector<std::pair<float, float>> humans; // (x, z) in list order
    float reload;
    // Plus one is one trial step to the left, minus one a step to the right, and zero means no
    // turn.
    float turns; // expected heading change in trial steps
};

// The tank faces +z; +x lies to its left, where a positive heading change turns it.
const AimCase AIM_CASES[] = {
    {"target to the left turns left", {{15.0f, 0.0f}}, 0.0f, 1.0f},
    {"target to the right turns right", {{-15.0f, 0.0f}}, 0.0f, -1.0f},
    {"aimed within 0.3 while reloading keeps turning toward the target",
     {{15.0f * std::sin(10.0f * heading::DEG_TO_RAD), 15.0f * std::cos(10.0f * heading::DEG_TO_RAD)}},
     0.5f,
     1.0f},
    {"aimed exactly while reloading keeps its heading", {{0.0f, 15.0f}}, 0.5f, 0.0f},
    {"the later of two equally near targets wins", {{15.0f, 0.0f}, {-15.0f, 0.0f}}, 0.0f, -1.0f},
    {"the later of two equally near targets wins, swapped", {{-15.0f, 0.0f}, {15.0f, 0.0f}}, 0.0f, 1.0f},
    {"the nearer target wins over a later one", {{-10.0f, 0.0f}, {15.0f, 0.0f}}, 0.0f, -1.0f},
};

} // namespace

TEST_F(ComputerSpielerTest, StateTableFollowsEnemyAndShotDistances)
{
    for (const StateCase& c : STATE_CASES) {
        SCOPED_TRACE(c.name);
        if (c.enemy != NONE) {
            addVehicle(human, c.enemy, 0.0f);
        }
        if (c.otherComputer != NONE) {
            addComputerVehicle(c.otherComputer, 0.0f);
        }
        for (float z : c.shots) {
            addShot(shooter, 0.0f, z);
        }
        if (c.ownShot != NONE) {
            addShot(self, 0.0f, c.ownShot);
        }
        // Only checkStatus runs here, so the rows test the state change alone, without aiming or
        // firing.
        self->getAiData()->setStatus(c.from);
        cpu->checkStatus(self, DT);
        EXPECT_EQ(self->getAiData()->getStatus(), c.to);
        clearCase();
    }
}

TEST_F(ComputerSpielerTest, EnemyComingWithinReachIsEngagedAndTurnedToInTheSameFrame)
{
    addVehicle(human, 15.0f, 0.0f);
    const bool keys[256] = {};
    EXPECT_EQ(keep(cpu->doSomething(self, keys, DT)), nullptr);
    EXPECT_EQ(self->getAiData()->getStatus(), AiData::STATUS_ENGAGED);
    // One doSomething call from the start both engages and turns by one step. The reload time, 1.0
    // before the call, is counted down by one frame.
    EXPECT_FLOAT_EQ(self->getRotY(), step());
    EXPECT_FLOAT_EQ(self->getWeapon()->getReloadTime(), 1.0f - DT);
}

TEST_F(ComputerSpielerTest, TrialTurnsTowardTheNearestHumanTank)
{
    for (const AimCase& c : AIM_CASES) {
        SCOPED_TRACE(c.name);
        for (const auto& [x, z] : c.humans) {
            addVehicle(human, x, z);
        }
        // The vehicle is kept across rows, so its heading and reload time are reset before each
        // one.
        self->setRotY(0.0f);
        self->getWeapon()->setReloadTime(c.reload);
        engage();
        EXPECT_EQ(keep(cpu->thinkAboutIt(self, DT)), nullptr);
        // The expected heading goes through heading::wrapOnce, so a right turn is compared in the
        // same wrapped form the vehicle stores.
        EXPECT_FLOAT_EQ(self->getRotY(), heading::wrapOnce(c.turns * step()));
        clearCase();
    }
}

TEST_F(ComputerSpielerTest, AimedAndLoadedFiresWithoutTurning)
{
    addVehicle(human, 0.0f, 15.0f);
    self->getWeapon()->setReloadTime(0.0f);
    engage();
    const Projektil* shot = keep(cpu->thinkAboutIt(self, DT));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getFahrzeug(), self);
    // The target lies straight ahead at (0, 15): the shot is fired with no turn, and the reload
    // time restarts at the weapon's shoot delay.
    EXPECT_FLOAT_EQ(self->getWeapon()->getReloadTime(), self->getWeapon()->getShootDelay());
    EXPECT_FLOAT_EQ(self->getRotY(), 0.0f);
}

TEST_F(ComputerSpielerTest, OnlyTheEngagedStateAimsOrFires)
{
    addVehicle(human, 15.0f, 0.0f);
    self->getWeapon()->setReloadTime(0.0f);
    // With a loaded weapon and a human tank at 15, each of these three states must neither fire
    // nor turn.
    for (int status : {AiData::STATUS_START, AiData::STATUS_IDLE, AiData::STATUS_SHOT_CLOSE}) {
        self->getAiData()->setStatus(status);
        EXPECT_EQ(keep(cpu->thinkAboutIt(self, DT)), nullptr) << "status " << status;
        EXPECT_FLOAT_EQ(self->getRotY(), 0.0f) << "status " << status;
    }
}

TEST_F(ComputerSpielerTest, NoHumanTankLeavesNothingToAimAt)
{
    // A computer tank straight ahead at 15 is no target, so even engaged and loaded the vehicle
    // neither fires nor turns.
    addComputerVehicle(0.0f, 15.0f);
    self->getWeapon()->setReloadTime(0.0f);
    engage();
    EXPECT_EQ(keep(cpu->thinkAboutIt(self, DT)), nullptr);
    EXPECT_FLOAT_EQ(self->getRotY(), 0.0f);
}
