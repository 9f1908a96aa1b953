// A power-up placed in a level. It keeps nothing of its arguments; no power-up table is ever filled,
// so the game makes none.
#pragma once

class CPowerUpData;

class PowerUpObject {
public:
    PowerUpObject() {}
    PowerUpObject(const float* pos, float lifetime, const CPowerUpData* data);
    ~PowerUpObject() {}
};
