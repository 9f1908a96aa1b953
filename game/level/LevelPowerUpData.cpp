/*
 * Copies three floats into the position; a null pointer leaves it unchanged.
 */
#include "game/level/LevelPowerUpData.h"

void LevelPowerUpData::setPos(const float* value)
{
    if (!value) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        pos[i] = value[i];
    }
}
