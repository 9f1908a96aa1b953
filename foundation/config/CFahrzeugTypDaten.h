// A vehicle type from fahrzeugconfig.ini: driving values, life, model and the turret and muzzle offsets.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

class CFahrzeugTypDaten {
public:
    // The driving values of a vehicle whose type is unknown; a type's value that no scene can use gives
    // way to the same.
    static constexpr float DEFAULT_ACCEL = 10.0f;
    static constexpr float DEFAULT_TURNINGRATE = 1.5f;
    static constexpr float DEFAULT_MAX_SPEED_FORWARD = 10.0f;
    static constexpr float DEFAULT_MAX_SPEED_RETURN = -4.0f;
    static constexpr unsigned int DEFAULT_MAX_LIFE = 100;

    float getAccel() const { return accel; }
    void setAccel(float value) { accel = value; }
    float getTurningrate() const { return turningrate; }
    void setTurningrate(float value) { turningrate = value; }
    float getMaxSpeedForward() const { return maxSpeedForward; }
    void setMaxSpeedForward(float value) { maxSpeedForward = value; }
    float getMaxSpeedReturn() const { return maxSpeedReturn; }
    void setMaxSpeedReturn(float value) { maxSpeedReturn = value; }
    unsigned int getAmmunition() const { return ammunition; }
    void setAmmunition(unsigned int value) { ammunition = value; }
    unsigned int getLife() const { return life; }
    void setLife(unsigned int value) { life = value; }
    unsigned int getMaxLife() const { return maxLife; }
    void setMaxLife(unsigned int value) { maxLife = value; }
    std::string getModellName() const { return modellName; }
    void setModellName(std::string value) { modellName = std::move(value); }
    std::string getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }

    // x, y, z: the muzzle from the turret, the turret from the vehicle.
    float* getMuendungPos() { return muendungPos; }
    const float* getMuendungPos() const { return muendungPos; }
    void setMuendungPos(const float* xyz) { std::copy(xyz, xyz + 3, muendungPos); }
    float* getTurmPos() { return turmPos; }
    const float* getTurmPos() const { return turmPos; }
    void setTurmPos(const float* xyz) { std::copy(xyz, xyz + 3, turmPos); }

private:
    float accel = 0.0f;
    float turningrate = 0.0f;
    float maxSpeedForward = 0.0f;
    float maxSpeedReturn = 0.0f;
    unsigned int ammunition = 0;
    unsigned int life = 0;
    unsigned int maxLife = 0;
    float muendungPos[3] = {0.0f, 0.0f, 0.0f};
    float turmPos[3] = {0.0f, 0.0f, 0.0f};
    std::string modellName;
    std::string name;
};
