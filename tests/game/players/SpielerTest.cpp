// The human player: key bindings to the vehicle's drive flags, firing with the shoot key and the
// weapon's reload count-down.
#include "graphics/particles/ParticleEngine.h"
#include "tests/game/players/OwnerTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using ownertest::Keys;
using ownertest::OwnerTest;

namespace {

class SpielerTest : public OwnerTest {};

// Pairs a readable name with a pointer to one of Fahrzeug's const flag getters, so a loop can call
// (tank->*flag)() for all four drive flags.
struct Binding {
    const char* name;
    bool (Fahrzeug::*flag)() const;
};

// The order matches the Spieler constructor's first four keys and each layout's codes, so
// BINDINGS[i] is the flag key i must set.
const Binding BINDINGS[] = {
    {"up drives forward", &Fahrzeug::getKeyForward},
    {"down drives backward", &Fahrzeug::getKeyBackward},
    {"left turns left", &Fahrzeug::getKeyLeft},
    {"right turns right", &Fahrzeug::getKeyRight},
};

} // namespace

TEST_F(SpielerTest, FireKeyHeldFromStartFiresAfterTheStartingReloadThenOncePerShootDelay)
{
    Fahrzeug* tank = addVehicle(human, 0.0f, 0.0f);
    Keys keys;
    keys.hold(' ');
    std::vector<int> shotFrames;
    // 0.25 s frames add up exactly: the 1.0 s start reload is gone after four frames.
    for (int frame = 0; frame < 13; ++frame) {
        // keep hands each shot to the game's list so the game deletes it. At 0.25 s per frame the
        // 1.0 s start reload reaches 0 after frame 3, so frame 4 fires; shots at 8 and 12 mean
        // each shot sets a reload that four frames use up.
        if (keep(human->doSomething(tank, keys.table(), 0.25f)) != nullptr) {
            shotFrames.push_back(frame);
        }
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{4, 8, 12}));
}

TEST_F(SpielerTest, EachBindingSetsOnlyItsDriveFlagAlsoForCodesAbove127)
{
    struct Layout {
        const char* name;
        char codes[4];
    };
    const Layout layouts[] = {
        {"letters", {'w', 's', 'a', 'd'}},
        {"codes above 127",
         {static_cast<char>(200), static_cast<char>(201), static_cast<char>(202), static_cast<char>(255)}},
    };
    for (const Layout& layout : layouts) {
        const char* c = layout.codes;
        // Fire key 128 is never held here, so no frame may fire.
        Spieler player(c[0], c[1], c[2], c[3], static_cast<char>(128));
        Fahrzeug* tank = addVehicle(&player, 0.0f, 0.0f);
        for (int held = 0; held < 4; ++held) {
            Keys keys;
            keys.hold(c[held]);
            // The same tank serves every held key, so this call must also clear the flag set in
            // the previous round.
            EXPECT_EQ(player.doSomething(tank, keys.table(), 0.1f), nullptr);
            for (int b = 0; b < 4; ++b) {
                EXPECT_EQ((tank->*BINDINGS[b].flag)(), b == held)
                    << layout.name << ": " << BINDINGS[held].name << " held, flag of " << BINDINGS[b].name;
            }
        }
    }
}

TEST_F(SpielerTest, FireKeyWithACodeAbove127Fires)
{
    // Registered as player 2, not left on the stack, since its tank stays in the game.
    Spieler* highPlayer = new Spieler('i', 'k', 'j', 'l', static_cast<char>(230));
    game->setSpieler2(highPlayer);
    Fahrzeug* tank = addVehicle(highPlayer, 0.0f, 0.0f);
    tank->getWeapon()->setReloadTime(0.0f);
    Keys keys;
    // static_cast<char>(230) is negative where char is signed; Keys::hold indexes through unsigned
    // char, and the player must do the same to find slot 230.
    keys.hold(static_cast<char>(230));
    EXPECT_NE(keep(highPlayer->doSomething(tank, keys.table(), 0.1f)), nullptr);
}

TEST_F(SpielerTest, ExplodingTankIgnoresEveryKeyAndKeepsItsReloadTime)
{
    Fahrzeug* tank = addVehicle(human, 0.0f, 0.0f);
    tank->setLife(10);
    tank->addPertikleEffekt(new ParticleEngine());
    tank->addDamage(10);
    ASSERT_EQ(tank->getStatus(), Fahrzeug::STATUS_EXPLODING);
    // Set after the tank explodes, so the check below shows an exploding tank's reload is not
    // counted down.
    tank->getWeapon()->setReloadTime(0.5f);
    Keys keys;
    for (char code : {'w', 's', 'a', 'd', ' '}) {
        keys.hold(code);
    }
    EXPECT_EQ(human->doSomething(tank, keys.table(), 0.1f), nullptr);
    EXPECT_FALSE(tank->getKeyForward());
    EXPECT_FALSE(tank->getKeyBackward());
    EXPECT_FALSE(tank->getKeyLeft());
    EXPECT_FALSE(tank->getKeyRight());
    EXPECT_FLOAT_EQ(tank->getWeapon()->getReloadTime(), 0.5f);
}

TEST_F(SpielerTest, ReloadStopsCountingAtOrBelowZero)
{
    Fahrzeug* tank = addVehicle(human, 0.0f, 0.0f);
    tank->getWeapon()->setReloadTime(0.1f);
    const Keys none;
    human->doSomething(tank, none.table(), 0.25f);
    // 0.1 - 0.25 = -0.15: a count-down takes the whole frame time without stopping at zero, and
    // the second call leaves it because counting happens only above zero.
    EXPECT_FLOAT_EQ(tank->getWeapon()->getReloadTime(), -0.15f);
    human->doSomething(tank, none.table(), 0.25f);
    EXPECT_FLOAT_EQ(tank->getWeapon()->getReloadTime(), -0.15f);
}
