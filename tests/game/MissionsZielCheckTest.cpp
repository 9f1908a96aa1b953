/*
 * Tests that a last-man-standing objective becomes met when the only vehicle left in the game's
 * vehicle list is player 1's, lost when it belongs to any other owner, and stays open with no
 * vehicle, with several, or when the objective has another type. The fixture registers two players
 * on a scratch game, then each test fills the vehicle vector and calls check, so the game state
 * must be built before check runs.
 */
#include "game/level/MissionsZiel.h"

#include "game/level/VehicleData.h"
#include "game/objects/Fahrzeug.h"
#include "game/players/ComputerSpieler.h"
#include "game/players/Spieler.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using gametest::ScratchGameTest;

namespace {

class LastManStanding : public ScratchGameTest {
protected:
    void SetUp() override
    {
        ScratchGameTest::SetUp();
        player1 = new Spieler('w', 's', 'a', 'd', ' ');
        player2 = new Spieler('i', 'k', 'j', 'l', 'm');
        game->setSpieler1(player1);
        game->setSpieler2(player2);
        // Only the fixture's own objective gets this type; tests that need another state build a
        // fresh one.
        objective.setTyp(MissionsZiel::TYP_LAST_MAN_STANDING);
    }

    // The game owns the vehicles it holds.
    void addVehicle(Owner* owner)
    {
        VehicleData record;
        // The name comes from the current count, so the first vehicle is "v0" and the second "v1",
        // keeping names distinct.
        record.name = "v" + std::to_string(game->getFahrzeugvektor()->size());
        game->getFahrzeugvektor()->push_back(new Fahrzeug(&record, game.get(), owner));
    }

    // Deletes every vehicle and empties the vector so the next step starts with no vehicles and no
    // dangling pointers left in the game.
    void clearVehicles()
    {
        for (Fahrzeug* vehicle : *game->getFahrzeugvektor()) {
            delete vehicle;
        }
        game->getFahrzeugvektor()->clear();
    }

    Spieler* player1 = nullptr;
    Spieler* player2 = nullptr;
    MissionsZiel objective;
};

} // namespace

TEST_F(LastManStanding, MetWhenPlayerOnesVehicleIsTheOnlyOneLeft)
{
    addVehicle(player1);
    objective.check(game.get());
    EXPECT_EQ(objective.getStatus(), MissionsZiel::STATUS_MET);
}

TEST_F(LastManStanding, LostWhenAnotherOwnersVehicleIsTheOnlyOneLeft)
{
    // Each owner other than player 1 gets its own clean run: the list is emptied and a new
    // objective is used, so nothing from the previous iteration carries over.
    for (Owner* last : {static_cast<Owner*>(player2), static_cast<Owner*>(game->getComputerSpieler())}) {
        clearVehicles();
        MissionsZiel fresh;
        fresh.setTyp(MissionsZiel::TYP_LAST_MAN_STANDING);
        addVehicle(last);
        fresh.check(game.get());
        EXPECT_EQ(fresh.getStatus(), MissionsZiel::STATUS_LOST);
    }
}

TEST_F(LastManStanding, StaysOpenWithNoneOrSeveralVehiclesLeft)
{
    objective.check(game.get());
    EXPECT_EQ(objective.getStatus(), MissionsZiel::STATUS_OPEN) << "no vehicle";
    addVehicle(player1);
    addVehicle(game->getComputerSpieler());
    objective.check(game.get());
    EXPECT_EQ(objective.getStatus(), MissionsZiel::STATUS_OPEN) << "two vehicles";
}

TEST_F(LastManStanding, ObjectiveOfAnotherTypeIsNeverEvaluated)
{
    // Default-constructed with no setTyp call, so it is not a last-man-standing objective.
    MissionsZiel other;
    addVehicle(player1);
    other.check(game.get());
    EXPECT_EQ(other.getStatus(), MissionsZiel::STATUS_OPEN);
}

TEST_F(LastManStanding, OwnerIsComparedAsTheSameObjectNotByName)
{
    // Same keys and same name as player 1 but a separate object; the lost status shows owners are
    // matched by address.
    Spieler twin('w', 's', 'a', 'd', ' ');
    twin.setName(player1->getName());
    addVehicle(&twin);
    objective.check(game.get());
    EXPECT_EQ(objective.getStatus(), MissionsZiel::STATUS_LOST);
}
