// A weapon's parameters. Every vehicle fires a weapon with the defaults below; the weapon table read
// from weaponconfig.ini is held by the game but not looked up.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

class Weapon {
public:
    float getShootDelay() const { return shootDelay; }
    void setShootDelay(float value) { shootDelay = value; }
    float getReloadTime() const { return reloadTime; }
    void setReloadTime(float value) { reloadTime = value; }
    float getSpeed() const { return speed; }
    void setSpeed(float value) { speed = value; }
    float getWeaponPower() const { return weaponPower; }
    void setWeaponPower(float value) { weaponPower = value; }
    float getExplosionTime() const { return explosionTime; }
    void setExplosionTime(float value) { explosionTime = value; }
    float getExplosionRadius() const { return explosionRadius; }
    void setExplosionRadius(float value) { explosionRadius = value; }
    bool getExplodiert() const { return explodiert; }
    void setExplodiert(bool value) { explodiert = value; }
    bool getMuendungsFeuer() const { return muendungsFeuer; }
    void setMuendungsFeuer(bool value) { muendungsFeuer = value; }
    std::string getWeaponName() const { return weaponName; }
    void setWeaponName(std::string value) { weaponName = std::move(value); }

    // Red, green, blue, alpha.
    float* getMFColor4f() { return MFColor4f; }
    const float* getMFColor4f() const { return MFColor4f; }
    void setMFColor4f(const float* rgba) { std::copy(rgba, rgba + 4, MFColor4f); }
    float* getExplosionsColor() { return explosionsColor; }
    const float* getExplosionsColor() const { return explosionsColor; }
    void setExplosionsColor(const float* rgba) { std::copy(rgba, rgba + 4, explosionsColor); }

    // The vehicle and its controllers count the reload down and reset it on each shot.
    float shootDelay = 1.0f;
    float reloadTime = 1.0f;
    float speed = 20.0f;
    float weaponPower = 0.0f;
    float MFColor4f[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    bool muendungsFeuer = true;
    bool explodiert = true;
    float explosionTime = 1.0f;
    float explosionsColor[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    float explosionRadius = 3.0f;
    std::string weaponName;
};
