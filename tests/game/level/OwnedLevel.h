// A level read in a test, released with all its records (the level itself keeps all but the lights).
#pragma once

#include "game/level/Level.h"

#include <memory>

struct LevelRecordsDeleter {
    void operator()(Level* level) const
    {
        for (ObjectData* object : *level->getObjectDataList()) {
            delete object;
        }
        for (VehicleData* vehicle : *level->getVehicleDataList()) {
            delete vehicle;
        }
        for (MissionsZiel* ziel : *level->getMissionsZieleList()) {
            delete ziel;
        }
        for (LevelPowerUpData* powerUp : *level->getLevelPowerUps()) {
            delete powerUp;
        }
        delete level;
    }
};

using OwnedLevel = std::unique_ptr<Level, LevelRecordsDeleter>;
