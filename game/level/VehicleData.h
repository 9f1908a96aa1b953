// One vehicle of a level file's [VEHICLE] section.
#pragma once

#include "game/level/ObjectData.h"

#include <string>

struct VehicleData : ObjectData {
    // Upper case, so a vehicle without an owner line matches none of the owners the level start knows.
    std::string owner = "CPU";
    std::string weapon;
    std::string fahrzeugtyp;
    int life = 100;
};
