/*
 * Holds a level's texts and records. The add methods take non-null records into the level's lists,
 * and the level owns them from then on. The text setters copy their input, and the destructor
 * first waits for the terrain actor, then deletes each list's records.
 */
#include "game/level/Level.h"

#include <utility>

namespace {

template <typename Record> void appendRecord(std::list<Record*>& list, Record* record)
{
    // A null record is dropped, so the lists never hold null.
    if (record) {
        list.push_back(record);
    }
}

// The same record may stand in a list twice; it is deleted once.
template <typename Record> void deleteRecords(std::list<Record*>& list)
{
    // Sorting puts equal pointers side by side, so unique keeps one of each: {a, b, a} becomes {a,
    // b}, and each is deleted once.
    list.sort();
    list.unique();
    for (Record* record : list) {
        delete record;
    }
    list.clear();
}

// A null text stands for the empty one rather than undefined behaviour.
std::string textOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

} // namespace

Level::~Level()
{
    // The actor's thread touches the quads, so it has to end before the level's members are
    // destroyed.
    finishTerrainActor();
    deleteRecords(lightDataList);
    deleteRecords(objectDataList);
    deleteRecords(vehicleDataList);
    deleteRecords(missionsZiele);
    deleteRecords(levelPowerUps);
}

void Level::addLightSource(LightData* light)
{
    appendRecord(lightDataList, light);
}

void Level::addObjectData(ObjectData* object)
{
    appendRecord(objectDataList, object);
}

void Level::addVehicleData(VehicleData* vehicle)
{
    appendRecord(vehicleDataList, vehicle);
}

void Level::addMissionsZiel(MissionsZiel* ziel)
{
    appendRecord(missionsZiele, ziel);
}

void Level::addLevelPowerUpData(LevelPowerUpData* powerUp)
{
    appendRecord(levelPowerUps, powerUp);
}

void Level::setLvlName(const char* name)
{
    lvlName = textOf(name);
}

void Level::setLvlFileName(const char* fileName)
{
    lvlFileName = textOf(fileName);
}

void Level::setBGPicture(const char* picture)
{
    bgPicture = textOf(picture);
}

void Level::setHeightMap(std::string map)
{
    heightMap = std::move(map);
}
