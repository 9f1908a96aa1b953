// The turret of a vehicle: its offset from the vehicle, the muzzle's offset from the turret and the
// turret's heading. The muzzle offset turns with the heading.
#pragma once

#include "graphics/models/Modell.h"

class Turm {
public:
    Turm();
    ~Turm();

    float* getPos();
    const float* getPos() const;
    void setPos(const float* p);
    float* getPosMuendung();
    const float* getPosMuendung() const;
    void setPosMuendung(const float* p);

    float getRotY() const;
    // New heading in degrees; the muzzle offset turns by the change.
    void setRotY(float r);

    // Turns offset about the vertical axis by the change from the current heading to r, the same turn
    // that setRotY gives the muzzle offset.
    void turnWithHeading(float* offset, float r) const;

private:
    float pos[3];
    float posMuendung[3];
    float rotY;
    Modell modell;
};
