// One level object of a level file's [OBJECT] section; the base of a vehicle record.
#pragma once

#include <string>

struct ObjectData {
    std::string name;
    std::string model;
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float rotation = 0.0f;
    float size = 1.0f;
    bool collision = true;
    bool destroyable = true;
    bool lightsource = false;
    bool throwsshadow = true;
    float color[3] = {1.0f, 1.0f, 1.0f};
    // The level start gives every level object a static actor, whatever this says.
    bool isStatic = false;
};
