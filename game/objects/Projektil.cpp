#include "game/objects/Projektil.h"

#include "foundation/config/Weapon.h"
#include "foundation/math/Vector3D.h"
#include "game/GameClass.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/MissingModel.h"
#include "graphics/models/Md2Model.h"
#include "graphics/particles/CPeExplosion.h"
#include "graphics/particles/ParticleEngine.h"
#include "physx-klassen/PhysXAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char* const BULLET_MODEL = "bullet.md2";
const char* const BULLET_MESH_NAME = "projektil";
constexpr float BULLET_SCALE = 0.01f;
constexpr int EXPLOSION_PARTICLES = 200;

// The vehicle's own record is shared, so it stays valid after the vehicle is gone; any other record
// belongs to whoever passed it.
std::shared_ptr<Weapon> shareOrBorrow(Weapon* weapon, const Fahrzeug* vehicle)
{
    if (vehicle != nullptr && vehicle->getWeapon() == weapon) {
        return vehicle->shareWeapon();
    }
    return std::shared_ptr<Weapon>(std::shared_ptr<Weapon>(), weapon);
}

} // namespace

Projektil::Projektil(const float* position, const float* direction, Weapon* w, Fahrzeug* vehicle,
                     GameClass* game, std::string projectileName)
{
    status = STATUS_FLYING;
    // Every shot draws a second ID, so a vehicle's projectiles are numbered 1, 3, 5, ...
    actorName = vehicle->getNextProjektilID();
    gameClass = game;
    std::memcpy(pos, position, sizeof(pos));
    std::memcpy(moveDirection, direction, sizeof(moveDirection));
    // The tank's own motion, not the speed it is driven at: a tank pushing against a wall stands.
    speed = w->getSpeed() + vehicle->getRealSpeed();
    ttl = FLIGHT_SECONDS;
    fahrzeug = vehicle;
    weapon = shareOrBorrow(w, vehicle);
    modell.setModel(game->getModell(BULLET_MODEL));
    modell.calcBorder();
    modell.setScale(BULLET_SCALE);
    rotY = vehicle->getRotY();
    const float* tint = vehicle->getModell()->getColor();
    modell.setColor(tint[0], tint[1], tint[2]);
    actorName = std::move(projectileName);
    createBody();
}

namespace {

// The axis the model's pose is drawn longest along: its packed bytes' span times the frame's scale.
int longestDrawnAxis(const Md2Vertex* vertices, int count, const float* unit)
{
    int low[3] = {255, 255, 255};
    int high[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], int(vertices[i].v[a]));
            high[a] = std::max(high[a], int(vertices[i].v[a]));
        }
    }
    int longest = 0;
    float longestSize = -1.0f;
    for (int a = 0; a < 3; ++a) {
        const float size = float(std::max(0, high[a] - low[a])) * std::fabs(unit[a]);
        if (size > longestSize) {
            longest = a;
            longestSize = size;
        }
    }
    return longest;
}

} // namespace

// The hull counts a byte alike on every axis, the drawing by its axis's scale: of an unevenly scaled model
// the hull takes the size of the axis the drawing is longest along.
float Projektil::hullScale(const Modell& modell)
{
    const float* unit = modell.getPoseScale();
    const Md2Vertex* vertices = modell.getAllVertices();
    if (unit == nullptr || vertices == nullptr) {
        return modell.getScale();
    }
    const int longest = longestDrawnAxis(vertices, modell.getVerticesCount(), unit);
    const float byteUnit = static_cast<float>(MD2_HULL_UNIT);
    const float scale = modell.getScale() * (std::fabs(unit[longest]) / byteUnit);
    const bool fits = scale > 0.0f && std::isfinite(255.0f * byteUnit * scale);
    return fits ? scale : modell.getScale();
}

// A projectile without its model flies without a body: it never hits and explodes when its time is up.
void Projektil::createBody()
{
    Md2Model* model = modell.getModel();
    if (model == nullptr) {
        reportMissingModel(actorName, BULLET_MODEL);
        return;
    }
    gameClass->getPhysXAccess()->fireBullet(pos, moveDirection, speed, modell.getVerticesCount(),
                                            modell.getTrianglesCount(), modell.getAllVertices(),
                                            modell.getAllTriangles(), actorName, BULLET_MESH_NAME,
                                            hullScale(modell), rotY, this);
}

Projektil::~Projektil()
{
    if (gameClass != nullptr) {
        gameClass->getPhysXAccess()->ReleaseActor(this);
    }
    deleteParticleEngines();
}

// The physics step moves the body and writes the position; only the time and the explosion age here.
void Projektil::move(float dt)
{
    for (ParticleEngine* effect : particleEngines) {
        effect->doAction(dt);
    }
    ttl -= dt;
}

int Projektil::explode()
{
    if (!weapon->getExplodiert()) {
        return NO_EXPLOSION;
    }
    moveDirection[0] = moveDirection[1] = moveDirection[2] = 0.0f;
    speed = 0.0f;
    ttl = weapon->getExplosionTime();
    particleEngines.push_back(new CPeExplosion(pos, weapon->getExplosionsColor(), EXPLOSION_PARTICLES,
                                               weapon->getExplosionRadius(), weapon->getExplosionTime(),
                                               gameClass->getTextureHolder()));
    // From now on only the explosion is drawn.
    modell.setModel(nullptr);
    status = STATUS_EXPLODING;
    return status;
}

void Projektil::hitWhereItStarts()
{
    if (explode() == NO_EXPLOSION) {
        ttl = 0.0f;
    }
}

void Projektil::reflect(const Vector3D* normal)
{
    Vector3D direction(moveDirection[0], moveDirection[1], moveDirection[2]);
    direction.reflectTo(normal);
    moveDirection[0] = direction.x;
    moveDirection[1] = direction.y;
    moveDirection[2] = direction.z;
}

void Projektil::reflect(const float* normal)
{
    const Vector3D n(normal[0], normal[1], normal[2]);
    reflect(&n);
}

int Projektil::getStatus() const
{
    return status;
}

float Projektil::getTTL() const
{
    return ttl;
}

Fahrzeug* Projektil::getFahrzeug() const
{
    return fahrzeug;
}

void Projektil::setFahrzeug(Fahrzeug* vehicle)
{
    fahrzeug = vehicle;
}

Weapon* Projektil::getWeapon() const
{
    return weapon.get();
}
