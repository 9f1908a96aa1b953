#include "game/players/ComputerSpieler.h"

#include "game/GameClass.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/Projektil.h"
#include "game/players/AiData.h"
#include "game/players/Reload.h"

#include <cmath>
#include <vector>

namespace {

// Farther than anything in a level: no enemy, no projectile.
constexpr float FAR_AWAY = 9999999.0f;
// Aim error (length of the difference of two unit vectors) under which the opponent fires.
constexpr float AIM_TOLERANCE = 0.3f;

float distance(const float* a, const float* b)
{
    const float dx = a[0] - b[0];
    const float dy = a[1] - b[1];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool isComputerControlled(const Fahrzeug& vehicle)
{
    const Owner* owner = vehicle.getOwner();
    return owner == nullptr || owner->getOwnerTyp() == Owner::TYPE_COMPUTER;
}

// What checkStatus sees around a vehicle.
struct Surroundings {
    float enemy = FAR_AWAY;
    float shot = FAR_AWAY;
};

bool enemyWithin(const Surroundings& s, float r)
{
    return s.enemy <= r;
}

bool shotWithin(const Surroundings& s, float r)
{
    return s.shot <= r;
}

bool enemyBeyond(const Surroundings& s, float r)
{
    return s.enemy > r;
}

bool enemyBeyondTwice(const Surroundings& s, float r)
{
    return s.enemy > 2.0f * r;
}

struct Transition {
    int from;
    bool (*holds)(const Surroundings& s, float radius);
    int to;
};

// Tested in this order; the first row that matches the current state and holds gives the new state.
constexpr Transition TRANSITIONS[] = {
    {AiData::STATUS_START, enemyWithin, AiData::STATUS_ENGAGED},
    {AiData::STATUS_IDLE, enemyWithin, AiData::STATUS_ENGAGED},
    {AiData::STATUS_START, shotWithin, AiData::STATUS_SHOT_CLOSE},
    {AiData::STATUS_IDLE, shotWithin, AiData::STATUS_SHOT_CLOSE},
    {AiData::STATUS_SHOT_CLOSE, enemyBeyond, AiData::STATUS_IDLE},
    {AiData::STATUS_ENGAGED, enemyBeyondTwice, AiData::STATUS_IDLE},
};

int nextStatus(int status, const Surroundings& s, float radius)
{
    for (const Transition& t : TRANSITIONS) {
        if (t.from == status && t.holds(s, radius)) {
            return t.to;
        }
    }
    return status;
}

float aimError(const float* aim, const Fahrzeug& vehicle)
{
    return distance(aim, vehicle.getMoveDirection());
}

struct Target {
    const Fahrzeug* vehicle = nullptr;
    float distance = FAR_AWAY;
};

// The nearest human vehicle in sight; of equally near ones the later in the list.
Target findTarget(const Fahrzeug& self, const AiData& ai, const std::vector<Fahrzeug*>& vehicles)
{
    float muzzle[3];
    self.getPosMuendung(muzzle);
    Target best;
    for (const Fahrzeug* v : vehicles) {
        if (v == &self || isComputerControlled(*v) || !ai.checkLineOfSight(muzzle, v->getPos())) {
            continue;
        }
        const float d = distance(v->getPos(), self.getPos());
        if (d <= best.distance) {
            best.distance = d;
            best.vehicle = v;
        }
    }
    return best;
}

// Tries a turn by +step, then by -step from the start; the first that lowers the aim error below err
// stays, else the start heading comes back.
void turnByTrial(Fahrzeug& vehicle, const float* aim, float err, float step)
{
    const float start = vehicle.getRotY();
    for (const float trial : {start + step, start - step}) {
        vehicle.setRotY(trial);
        if (aimError(aim, vehicle) < err) {
            return;
        }
    }
    vehicle.setRotY(start);
}

} // namespace

ComputerSpieler::ComputerSpieler()
{
    setOwnerTyp(TYPE_COMPUTER);
}

Projektil* ComputerSpieler::doSomething(Fahrzeug* vehicle, const bool*, float dt)
{
    checkStatus(vehicle, dt);
    Projektil* const result = thinkAboutIt(vehicle, dt);
    reload::countDown(vehicle->getWeapon(), dt);
    return result;
}

void ComputerSpieler::checkStatus(Fahrzeug* vehicle, float)
{
    AiData* const ai = vehicle->getAiData();
    GameClass* const game = vehicle->getGameClass();
    if (ai == nullptr || game == nullptr) {
        return;
    }
    Surroundings around;
    for (const Fahrzeug* v : *game->getFahrzeugvektor()) {
        if (v->getOwner() != this && !isComputerControlled(*v)) {
            const float d = distance(v->getPos(), vehicle->getPos());
            if (d <= around.enemy) {
                around.enemy = d;
            }
        }
    }
    // The last foreign projectile in the list counts, not the nearest.
    for (const Projektil* p : *game->getProjektilvektor()) {
        if (p->getFahrzeug() != vehicle) {
            around.shot = distance(p->getPos(), vehicle->getPos());
        }
    }
    ai->setStatus(nextStatus(ai->getStatus(), around, ai->getActionRadius()));
}

Projektil* ComputerSpieler::thinkAboutIt(Fahrzeug* vehicle, float dt)
{
    const AiData* const ai = vehicle->getAiData();
    GameClass* const game = vehicle->getGameClass();
    if (ai == nullptr || game == nullptr || ai->getStatus() != AiData::STATUS_ENGAGED) {
        return nullptr;
    }
    const Target target = findTarget(*vehicle, *ai, *game->getFahrzeugvektor());
    // A target on the vehicle's own position gives no direction to turn to.
    if (target.vehicle == nullptr || !(target.distance > 0.0f)) {
        return nullptr;
    }
    float aim[3];
    for (int i = 0; i < 3; ++i) {
        aim[i] = (target.vehicle->getPos()[i] - vehicle->getPos()[i]) / target.distance;
    }
    const float err = aimError(aim, *vehicle);
    if (err < AIM_TOLERANCE && reload::isLoaded(vehicle->getWeapon())) {
        return vehicle->shoot();
    }
    turnByTrial(*vehicle, aim, err, vehicle->getTurningrate() * dt);
    return nullptr;
}
