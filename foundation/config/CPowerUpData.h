// A power-up definition from powerups.ini: its name, type, model file and size.
#pragma once

#include <string>
#include <utility>

// Holds a power-up's fields with plain getters and setters; the getters return copies of the
// strings. A new object has an empty name and model, type 0 and size 0.
class CPowerUpData {
public:
    std::string getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    int getTyp() const { return typ; }
    void setTyp(int value) { typ = value; }
    std::string getModellName() const { return modellName; }
    void setModellName(std::string value) { modellName = std::move(value); }
    float getSize() const { return size; }
    void setSize(float value) { size = value; }

private:
    std::string name;
    int typ = 0;
    std::string modellName;
    float size = 0.0f;
};
