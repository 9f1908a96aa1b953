// Two tank records of one name, as a level maker may write them: each tank drives its own body, and the
// removal of either leaves the other driving.
#include "tests/game/TankScene.h"

#include <gtest/gtest.h>

namespace {

class SharedName : public gametest::TankScene {
protected:
    // Player 1's and player 2's tanks, both named alike, 40 units apart, heading toward +z.
    void addBoth()
    {
        first = addTank("mi_p1", -20.0f, 0.0f, 0.0f, game->getSpieler1());
        second = addTank("mi_p1", 20.0f, 0.0f, 0.0f, game->getSpieler2());
        game->setFahrzeugSpieler1(first);
        game->setFahrzeugSpieler2(second);
        play(0.5f);
    }

    // How far each tank gets along +z in two seconds with its forward key held.
    std::array<float, 2> driveBoth()
    {
        const float from[2] = {first != nullptr ? first->getPos()[2] : 0.0f,
                               second != nullptr ? second->getPos()[2] : 0.0f};
        hold(P1_FORWARD, true);
        hold(P2_FORWARD, true);
        play(2.0f);
        hold(P1_FORWARD, false);
        hold(P2_FORWARD, false);
        return {first != nullptr ? first->getPos()[2] - from[0] : 0.0f,
                second != nullptr ? second->getPos()[2] - from[1] : 0.0f};
    }

    // Shot to pieces: the update removes the tank once its explosion is over.
    void destroy(Fahrzeug*& tank)
    {
        tank->addDamage(1000);
        tank = nullptr;
        play(4.0f);
    }

    Fahrzeug* first = nullptr;
    Fahrzeug* second = nullptr;
};

// A tank of the shipped type gets about 12 units in two seconds from a standstill.
constexpr float DRIVEN = 8.0f;

TEST_F(SharedName, TwoTanksOfOneNameEachDriveTheirOwnBody)
{
    addBoth();
    const std::array<float, 2> way = driveBoth();
    EXPECT_GT(way[0], DRIVEN) << "player 1's tank";
    EXPECT_GT(way[1], DRIVEN) << "player 2's tank";
    EXPECT_NEAR(first->getPos()[0], -20.0f, 0.1f) << "each stays on its own course";
    EXPECT_NEAR(second->getPos()[0], 20.0f, 0.1f) << "each stays on its own course";
}

TEST_F(SharedName, RemovingEitherOfTwoTanksOfOneNameLeavesTheOtherDriving)
{
    for (const bool firstGoes : {true, false}) {
        SCOPED_TRACE(firstGoes ? "the first record's tank destroyed" : "the second record's tank destroyed");
        TearDown();
        SetUp();
        addBoth();
        destroy(firstGoes ? first : second);
        ASSERT_EQ(game->getFahrzeugvektor()->size(), 1u);
        const Fahrzeug* left = firstGoes ? second : first;
        const float from = left->getPos()[2];
        const std::array<float, 2> way = driveBoth();
        EXPECT_GT(way[firstGoes ? 1 : 0], DRIVEN) << "the tank left drives (from z " << from << ")";
    }
}

} // namespace
