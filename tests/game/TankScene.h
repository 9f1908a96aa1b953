// The game in a copy of the shipped data, with no level: tanks of the shipped types and level objects of
// the shipped models get their hulls as the level start makes them, and the per-frame update runs at a
// fixed frame rate with a key table the test holds.
#pragma once

#include "game/GameClass.h"
#include "game/level/VehicleData.h"
#include "game/objects/Fahrzeug.h"
#include "game/players/Spieler.h"
#include "graphics/models/Modell.h"
#include "graphics/particles/CPeRauch.h"
#include "physx-klassen/PhysXAccess.h"
#include "tests/game/app/ShippedDataFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace gametest {

class TankScene : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    // Player 1's and player 2's keys as the shipped configuration binds them.
    static constexpr char P1_FORWARD = 'w';
    static constexpr char P1_LEFT = 'a';
    static constexpr char P1_RIGHT = 'd';
    static constexpr char P1_FIRE = 'q';
    static constexpr char P2_FORWARD = 'i';

    void SetUp() override
    {
        testing::internal::CaptureStdout();
        game = std::make_unique<GameClass>();
        game->importModells("data/model/");
        game->setSpieler1(new Spieler(P1_FORWARD, 's', P1_LEFT, P1_RIGHT, P1_FIRE));
        game->setSpieler2(new Spieler(P2_FORWARD, 'k', 'j', 'l', 'o'));
        testing::internal::GetCapturedStdout();
        keys.fill(false);
        game->getPhysXAccess()->setFixedTimeStep(DT);
    }

    void TearDown() override { game.reset(); }

    // A tank of the first shipped type standing at (x, z) with the heading, smoking as the level start
    // makes it, so that hits can destroy it.
    Fahrzeug* addTank(const std::string& name, float x, float z, float heading, Owner* owner)
    {
        VehicleData record;
        record.name = name;
        record.model = "tank1.md2";
        record.fahrzeugtyp = "kampfpanzer";
        record.pos[0] = x;
        record.pos[1] = 0.5f;
        record.pos[2] = z;
        record.rotation = heading;
        Fahrzeug* tank = new Fahrzeug(&record, game.get(), owner);
        float smoke[4] = {0.5f, 1.0f, 0.5f, 1.0f};
        tank->addPertikleEffekt(
            new CPeRauch(tank->getPos(), smoke, 4, 1.0f, 5.0f, 1.0f, game->getTextureHolder()));
        game->getFahrzeugvektor()->push_back(tank);
        const Modell hull(game->getModell(record.model));
        game->getPhysXAccess()->prepareConvexMesh(hull.getVerticesCount(), hull.getTrianglesCount(),
                                                  hull.getAllVertices(), hull.getAllTriangles(), record.name,
                                                  record.pos, record.size, record.rotation, tank, false);
        return tank;
    }

    // A static level object of a shipped model at (x, z), size 1.
    void addObject(const std::string& name, const std::string& model, float x, float z)
    {
        const Modell hull(game->getModell(model));
        float pos[3] = {x, 0.0f, z};
        game->getPhysXAccess()->prepareConvexMesh(hull.getVerticesCount(), hull.getTrianglesCount(),
                                                  hull.getAllVertices(), hull.getAllTriangles(), name, pos,
                                                  1.0f, 0.0f, nullptr, true);
    }

    // Frames of the update with the key table as it is, for the given seconds of game time.
    void play(float seconds)
    {
        const long frames = std::lround(seconds / DT);
        for (long i = 0; i < frames; ++i) {
            game->doAction(DT, keys.data());
        }
    }

    void hold(char key, bool down) { keys[static_cast<unsigned char>(key)] = down; }

    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::Everything};
    std::unique_ptr<GameClass> game;
    std::array<bool, 256> keys{};
};

} // namespace gametest
