// One power-up of a level file's POWERUP section.
#pragma once

#include <string>
#include <utility>

class LevelPowerUpData {
public:
    LevelPowerUpData() {}

    std::string getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }

    std::string getTypName() const { return typName; }
    void setTypName(std::string value) { typName = std::move(value); }

    // The pointer is into this object's array and lasts only as long as it.
    const float* getPos() const { return pos; }
    void setPos(const float* value);

private:
    std::string name;
    std::string typName;
    // The origin until setPos; a level file read sets only the name and type name.
    float pos[3] = {0.0f, 0.0f, 0.0f};
};
