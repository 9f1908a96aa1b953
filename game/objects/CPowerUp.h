// A power-up carried by a vehicle; nothing in the game hands one out.
#pragma once

class CPowerUp {
public:
    CPowerUp() {}
    ~CPowerUp() {}
};
