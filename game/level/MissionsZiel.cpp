/*
 * Decides a last-man-standing objective once one vehicle remains, by comparing that vehicle's
 * owner with player 1.
 */
#include "game/level/MissionsZiel.h"

#include "game/GameClass.h"
#include "game/objects/Fahrzeug.h"
#include "game/players/Spieler.h"

void MissionsZiel::check(const GameClass* game)
{
    if (typ != TYP_LAST_MAN_STANDING) {
        return;
    }
    const std::vector<Fahrzeug*>& vehicles = *game->getFahrzeugvektor();
    // With zero or several vehicles the status stays as it was.
    if (vehicles.size() != 1) {
        return;
    }
    // The same owner object, not the same name.
    const Owner* player1 = game->getSpieler1();
    status = vehicles.front()->getOwner() == player1 ? STATUS_MET : STATUS_LOST;
}
