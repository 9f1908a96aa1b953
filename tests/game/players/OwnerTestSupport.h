// Shared by the owner tests: a game in a scratch directory with helpers that put vehicles and shots
// into its lists, and a key table.
#pragma once

#include "foundation/config/Weapon.h"
#include "game/GameClass.h"
#include "game/level/VehicleData.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/Projektil.h"
#include "game/players/AiData.h"
#include "game/players/ComputerSpieler.h"
#include "game/players/Spieler.h"
#include "tests/game/GameTestSupport.h"

#include <array>
#include <string>

namespace ownertest {

struct Keys {
    std::array<bool, 256> flags{};

    void hold(char code) { flags[static_cast<unsigned char>(code)] = true; }
    const bool* table() const { return flags.data(); }
};

class OwnerTest : public gametest::ScratchGameTest {
protected:
    void SetUp() override
    {
        ScratchGameTest::SetUp();
        human = new Spieler('w', 's', 'a', 'd', ' ');
        game->setSpieler1(human);
    }

    // A vehicle of the built-in type (no turret, so the muzzle is at its position) in the game's list.
    Fahrzeug* addVehicle(Owner* owner, float x, float z, float heading = 0.0f)
    {
        VehicleData record;
        record.name = "tank" + std::to_string(game->getFahrzeugvektor()->size());
        record.pos[0] = x;
        record.pos[2] = z;
        record.rotation = heading;
        Fahrzeug* vehicle = new Fahrzeug(&record, game.get(), owner);
        game->getFahrzeugvektor()->push_back(vehicle);
        return vehicle;
    }

    // A computer vehicle with its opponent state, seeing through the game's scene.
    Fahrzeug* addComputerVehicle(float x, float z, float heading = 0.0f)
    {
        Fahrzeug* vehicle = addVehicle(game->getComputerSpieler(), x, z, heading);
        vehicle->setAiData(new AiData(game->getPhysXAccess()));
        return vehicle;
    }

    // A shot of shooter's, moved to (x, 0, z) and kept in the game's list.
    Projektil* addShot(Fahrzeug* shooter, float x, float z)
    {
        shooter->getWeapon()->setReloadTime(0.0f);
        Projektil* shot = shooter->shoot();
        const float at[3] = {x, 0.0f, z};
        shot->setPos(at);
        game->getProjektilvektor()->push_back(shot);
        return shot;
    }

    // Projectiles handed out by an owner belong to the game, which deletes them.
    Projektil* keep(Projektil* shot)
    {
        if (shot != nullptr) {
            game->getProjektilvektor()->push_back(shot);
        }
        return shot;
    }

    Spieler* human = nullptr;
};

} // namespace ownertest
