// Starting a level: the world of objects, vehicles, their physics actors and light maps, the level's
// objectives in the game's list; and compiling a model into a display list for the object drawing.
#include "game/GameClass.h"

#include "foundation/config/CPowerUpData.h"
#include "foundation/config/ValueRange.h"
#include "foundation/math/Vector3D.h"
#include "game/level/Level.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "game/objects/PowerUpObject.h"
#include "game/objects/Projektil.h"
#include "game/players/AiData.h"
#include "game/players/ComputerSpieler.h"
#include "game/players/Spieler.h"
#include "graphics/lighting/LightMap.h"
#include "graphics/lighting/ShadowMap.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/Modell.h"
#include "graphics/models/MultiTexWrapper.h"
#include "graphics/models/VertexBufferHandler.h"
#include "graphics/particles/CPeRauch.h"
#include "platform/Memory.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

const int MAX_LIGHTS = 8;
const float POWER_UP_LIFETIME = 3600.0f;

// Smoke of the vehicles made at the level start: 200 particles from a square of side 1, rising 5.
const int SMOKE_PARTICLES = 200;
const float SMOKE_SIZE = 1.0f;
const float SMOKE_HEIGHT = 5.0f;
const float SMOKE_SPEED = 1.0f;
const double DEGREES_TO_RADIANS = 0.017453292;

enum class Driver { Player1, Player2, Computer };

// The owner texts of vehicle records, matched exactly; any other text makes no vehicle.
struct VehicleOwner {
    const char* text;
    Driver driver;
    float smoke[4];
};

const VehicleOwner VEHICLE_OWNERS[] = {
    {"spieler1", Driver::Player1, {0.5f, 1.0f, 0.5f, 1.0f}},
    {"spieler2", Driver::Player2, {0.5f, 0.5f, 1.0f, 1.0f}},
    {"cpu", Driver::Computer, {1.0f, 0.5f, 0.5f, 1.0f}},
};

const VehicleOwner* findOwner(const std::string& text)
{
    for (const VehicleOwner& owner : VEHICLE_OWNERS) {
        if (text == owner.text) {
            return &owner;
        }
    }
    return nullptr;
}

template <typename T> void deleteAll(std::vector<T*>& objects)
{
    for (T* object : objects) {
        delete object;
    }
    objects.clear();
}

// Half sides, along x and z, of the box around the hull's footprint once turned to the record's
// heading; the hull is centred on the vehicle's position across and along.
void footprintHalfSides(const Modell& modell, const VehicleData& record, float& halfX, float& halfZ)
{
    const Md2Vertex* vertices = modell.getAllVertices();
    const int count = vertices != nullptr ? modell.getVerticesCount() : 0;
    int low[2] = {255, 255};
    int high[2] = {0, 0};
    for (int i = 0; i < count; ++i) {
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], int(vertices[i].v[axis]));
            high[axis] = std::max(high[axis], int(vertices[i].v[axis]));
        }
    }
    const double k = std::fabs(double(record.size)) * MD2_HULL_UNIT / 2.0;
    const double across = count > 0 ? (high[0] - low[0]) * k : 0.0;
    const double along = count > 0 ? (high[1] - low[1]) * k : 0.0;
    const double c = std::fabs(std::cos(record.rotation * DEGREES_TO_RADIANS));
    const double s = std::fabs(std::sin(record.rotation * DEGREES_TO_RADIANS));
    halfX = static_cast<float>(c * across + s * along);
    halfZ = static_cast<float>(s * across + c * along);
}

// A record on the terrain whose hull would reach past its edge starts with the hull just inside, moved
// along the axis it crosses: the wall on that edge would push the tank out over its first steps. A record
// beyond the terrain is the level file reader's to bring onto it. The terrain is centred on the origin.
void keepHullOnTerrain(const Level& level, std::size_t place, VehicleData& record, float halfX, float halfZ)
{
    const struct {
        const char* key;
        float& at;
        float half;
        float hull;
    } axes[] = {{"pos_x", record.pos[0], (level.getX2() - level.getX1()) / 2.0f, halfX},
                {"pos_z", record.pos[2], (level.getZ2() - level.getZ1()) / 2.0f, halfZ}};
    for (const auto& axis : axes) {
        if (!(std::fabs(axis.at) <= axis.half)) {
            return;
        }
    }
    const std::string which = record.name.empty() ? std::to_string(place) : "\"" + record.name + "\"";
    for (const auto& axis : axes) {
        if (!(std::fabs(axis.at) + axis.hull > axis.half)) {
            continue;
        }
        const float start = std::copysign(std::max(axis.half - axis.hull, 0.0f), axis.at);
        ValueRange::report("Level \"" + level.getLvlName() + "\"", "[VEHICLE] record " + which, axis.key,
                           "is " + ValueRange::numberText(axis.at) + ", its hull past the terrain's edge (" +
                               ValueRange::numberText(-axis.half) + " to " +
                               ValueRange::numberText(axis.half) + ")",
                           "the vehicle starts at " + ValueRange::numberText(start));
        axis.at = start;
    }
}

void reportSkippedRecord(const Level& level, const std::string& record, const std::string& model)
{
    std::fprintf(stderr, "Level \"%s\": record \"%s\" skipped, its model \"%s\" is not loaded\n",
                 level.getLvlName().c_str(), record.c_str(), model.c_str());
    std::fflush(stderr);
}

} // namespace

std::vector<std::string> GameClass::getVehicleOwners()
{
    std::vector<std::string> texts;
    for (const VehicleOwner& owner : VEHICLE_OWNERS) {
        texts.push_back(owner.text);
    }
    return texts;
}

bool GameClass::loadLevel(std::string name)
{
    const auto it = levels.find(name);
    return it != levels.end() && loadLevel(it->second);
}

bool GameClass::loadLevel(Level* level)
{
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    if (level == nullptr) {
        return false;
    }
    if (currentLevel != nullptr && currentLevel != level) {
        currentLevel->releaseTerrainGl();
    }
    releaseWorld();
    // One shadow map serves every start: its depth texture and framebuffer are the same for all levels,
    // and making them anew would clear and fault in their memory each time.
    if (shadowMap == nullptr) {
        shadowMap = new ShadowMap();
        shadowMap->init();
    } else {
        shadowMap->reportReady();
    }
    vertexBufferHandler = new VertexBufferHandler();
    level->setGC(this);
    level->calculateSurfaceMesh();
    currentLevel = level;

    // The frame has its one fixed light; the records only announce theirs.
    for (const LightData* light : *level->getLightDataList()) {
        if (light->lightnumber >= 0 && light->lightnumber < MAX_LIGHTS) {
            std::printf("Create Light");
        }
    }
    std::fflush(stdout);
    {
        LightMap lightMap;
        for (const ObjectData* record : *level->getObjectDataList()) {
            if (getModell(record->model) == nullptr) {
                reportSkippedRecord(*level, record->name, record->model);
                continue;
            }
            createLevelObject(*record, lightMap);
        }
    }
    std::size_t place = 0;
    for (VehicleData* record : *level->getVehicleDataList()) {
        ++place;
        if (getModell(record->model) == nullptr) {
            reportSkippedRecord(*level, record->name, record->model);
            continue;
        }
        createVehicle(*record, place);
    }
    // The objectives stay the level's; each enters the game open.
    for (MissionsZiel* ziel : *level->getMissionsZieleList()) {
        ziel->setStatus(MissionsZiel::STATUS_OPEN);
        missionsZiele.push_back(ziel);
    }
    createPowerUps(*level);
    level->setPhysXAccess(&physXAccess);
    return true;
}

// The world of an earlier start goes before a new one begins, so that a second start holds what a first
// one holds in a fresh process. Display lists and the shadow map stay: they are made once for the run.
void GameClass::releaseWorld()
{
    deleteAll(projectiles);
    deleteAll(vehicles);
    fahrzeugSpieler1 = nullptr;
    fahrzeugSpieler2 = nullptr;
    deleteAll(levelObjects);
    deleteAll(powerUpObjects);
    physXAccess.ReleaseWorldActors();
    if (currentLevel != nullptr) {
        currentLevel->resetFirstDraw();
    }
    delete vertexBufferHandler;
    vertexBufferHandler = nullptr;
    for (const std::string& name : objectLightMapNames) {
        textureHolder.freeTextureByString(name);
    }
    objectLightMapNames.clear();
    objectLightMapPixels.clear();
    missionsZiele.clear();
    missionComplete = false;
    message.clear();
    messageTime = 0.0f;
    resetCamera();
    platform::returnFreedMemory();
}

// A level without player 1's tank then shows its centre, as in a first game, not the earlier game's
// last view.
void GameClass::resetCamera()
{
    std::fill(std::begin(cameraEye), std::end(cameraEye), 0.0f);
    std::fill(std::begin(cameraCentre), std::end(cameraCentre), 0.0f);
    cameraHeading = 0.0f;
    cameraPlaced = false;
}

void GameClass::compileDisplayList(const std::string& modelName)
{
    const unsigned int id = displayListHolder.generateDisplayListId(modelName);
    if (id != 0) {
        createList(id, getModell(modelName));
    }
}

// Display list, light map under name + "light", game object and static actor of one object record.
void GameClass::createLevelObject(const ObjectData& record, LightMap& lightMap)
{
    compileDisplayList(record.model);
    Modell modell(getModell(record.model));
    float pos[3] = {record.pos[0], record.pos[1], record.pos[2]};
    const DevilImageDefinition image =
        lightMap.calcModelLightMapTexture(modell.getModel(), record.name, pos, record.rotation, record.size);
    const std::string lightMapName = record.name + "light";
    std::printf("%s", lightMapName.c_str());
    std::fflush(stdout);
    objectLightMapPixels.emplace_back(image.getIlImageData());
    objectLightMapNames.push_back(lightMapName);
    textureHolder.setInMemoryGeneratedTexture(image, lightMapName);

    LvlObject* object = new LvlObject(&record, this);
    levelObjects.push_back(object);
    physXAccess.prepareConvexMesh(modell.getVerticesCount(), modell.getTrianglesCount(),
                                  modell.getAllVertices(), modell.getAllTriangles(), record.name, pos,
                                  record.size, record.rotation, object, true);
}

// A vehicle for a record whose owner is one of the three known, with its smoke and its dynamic actor.
void GameClass::createVehicle(VehicleData& record, std::size_t place)
{
    compileDisplayList(record.model);
    const VehicleOwner* owner = findOwner(record.owner);
    if (owner == nullptr) {
        return;
    }
    const Modell modell(getModell(record.model));
    float halfX = 0.0f, halfZ = 0.0f;
    footprintHalfSides(modell, record, halfX, halfZ);
    keepHullOnTerrain(*currentLevel, place, record, halfX, halfZ);
    Fahrzeug* vehicle = nullptr;
    switch (owner->driver) {
    case Driver::Player1:
        vehicle = new Fahrzeug(&record, this, spieler1);
        vehicles.push_back(vehicle);
        fahrzeugSpieler1 = vehicle;
        break;
    case Driver::Player2:
        vehicle = new Fahrzeug(&record, this, spieler2);
        vehicles.push_back(vehicle);
        fahrzeugSpieler2 = vehicle;
        break;
    case Driver::Computer:
        vehicle = new Fahrzeug(&record, this, computerSpieler);
        vehicle->setAiData(new AiData(&physXAccess));
        vehicles.push_back(vehicle);
        break;
    }
    // A record below the ground under the hull (a height map the level was not made for) starts on
    // that ground instead; any other keeps its height.
    float* start = vehicle->getPos();
    start[1] = std::max(start[1], currentLevel->groundHeightUnder(start[0], start[2], halfX, halfZ));
    vehicle->addPertikleEffekt(new CPeRauch(vehicle->getPos(), owner->smoke, SMOKE_PARTICLES, SMOKE_SIZE,
                                            SMOKE_HEIGHT, SMOKE_SPEED, &textureHolder));
    physXAccess.prepareConvexMesh(modell.getVerticesCount(), modell.getTrianglesCount(),
                                  modell.getAllVertices(), modell.getAllTriangles(), record.name, start,
                                  record.size, record.rotation, vehicle, false);
}

// Nothing fills the power-up table, so this makes no objects; a definition there would get one.
void GameClass::createPowerUps(Level& level)
{
    for (const LevelPowerUpData* record : *level.getLevelPowerUps()) {
        const auto definition = powerUpData.find(record->getTypName());
        if (definition == powerUpData.end() || definition->second == nullptr) {
            continue;
        }
        PowerUpObject* object = new PowerUpObject(record->getPos(), POWER_UP_LIFETIME, definition->second);
        compileDisplayList(definition->second->getModellName());
        powerUpObjects.push_back(object);
    }
}

// Black, per-vertex normals, the same texture coordinate on units 0 and 1 (skin and light map) and the
// positions of frame 1; binding, material and transform are the caller's.
void GameClass::createList(unsigned int listId, const Md2Model* model)
{
    std::printf("Creating Display List No. %i\n", static_cast<int>(listId));
    std::fflush(stdout);
    const MultiTexWrapper multiTex;
    glNewList(listId, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    glColor3f(0.0f, 0.0f, 0.0f);
    if (model != nullptr && model->header.num_frames >= 2) {
        const float skinWidth = static_cast<float>(model->header.skinwidth);
        const float skinHeight = static_cast<float>(model->header.skinheight);
        for (int i = 0; i < model->header.num_tris; ++i) {
            const Md2Triangle& tri = model->tris[i];
            for (int j = 0; j < 3; ++j) {
                const int k = tri.vertex[j];
                const Md2TexCoord& st = model->st[tri.st[j]];
                glNormal3fv(&model->vertexNormals[k].x);
                const float s = static_cast<float>(st.s) / skinWidth;
                const float t = static_cast<float>(st.t) / skinHeight;
                multiTex.glMultiTexCoord2fARB0(s, t);
                multiTex.glMultiTexCoord2fARB1(s, t);
                // The reader derived these from frame 1: byte x scale + translate, per axis.
                glVertex3fv(model->vertices[k]);
            }
        }
    }
    glEnd();
    glEndList();
}
