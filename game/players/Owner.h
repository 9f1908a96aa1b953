// The controller of a vehicle. Once per frame the game asks each vehicle's owner to act on it; the
// owner may hand back a new projectile, which then joins the game.
#pragma once

#include <string>
#include <utility>

class Fahrzeug;
class Projektil;

class Owner {
public:
    static constexpr int TYPE_COMPUTER = 3;
    static constexpr int TYPE_HUMAN = 4;

    Owner() {}
    virtual ~Owner() {}

    // Acts on vehicle for one frame of dt seconds; keys is the 256-flag key table. The new projectile,
    // or null.
    virtual Projektil* doSomething(Fahrzeug* vehicle, const bool* keys, float dt);

    std::string getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    int getOwnerTyp() const { return ownerTyp; }
    void setOwnerTyp(int value) { ownerTyp = value; }

private:
    std::string name;
    int ownerTyp = TYPE_HUMAN;
};
