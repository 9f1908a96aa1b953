// One level as its level file describes it: name, terrain bounds and pictures, and the records the level
// start turns into the live world. It also carries the state of its terrain drawing.
#pragma once

#include "game/level/LevelPowerUpData.h"
#include "game/level/MissionsZiel.h"
#include "game/level/ObjectData.h"
#include "game/level/SkyCube.h"
#include "game/level/TerrainCover.h"
#include "game/level/VehicleData.h"
#include "graphics/lighting/LightData.h"
#include "graphics/lighting/LightMap.h"
#include "graphics/textures/ImageLoader.h"

#include <array>
#include <future>
#include <list>
#include <string>
#include <vector>

class GameClass;
class PhysXAccess;

class Level {
public:
    // The widest terrain along either axis, in units: a height map is a picture of at most 4096 pixels
    // a side, one grid step per unit.
    static const int MAX_TERRAIN_EXTENT = 4096;

    Level() {}
    // Deletes every record of the five lists, each once. The game's objective list holds this level's
    // objectives once it has been started; the game's level table outlives that list.
    ~Level();

    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void addLightSource(LightData* light);
    void addObjectData(ObjectData* object);
    void addVehicleData(VehicleData* vehicle);
    void addMissionsZiel(MissionsZiel* ziel);
    void addLevelPowerUpData(LevelPowerUpData* powerUp);

    std::list<LightData*>* getLightDataList() { return &lightDataList; }
    std::list<ObjectData*>* getObjectDataList() { return &objectDataList; }
    std::list<VehicleData*>* getVehicleDataList() { return &vehicleDataList; }
    std::list<MissionsZiel*>* getMissionsZieleList() { return &missionsZiele; }
    std::list<LevelPowerUpData*>* getLevelPowerUps() { return &levelPowerUps; }

    void setLvlName(const char* name);
    void setLvlFileName(const char* fileName);
    void setBGPicture(const char* picture);
    void setHeightMap(std::string map);
    std::string getLvlName() const { return lvlName; }
    std::string getLvlFileName() const { return lvlFileName; }
    std::string getBGPicture() const { return bgPicture; }
    std::string getHeightMap() const { return heightMap; }

    void setX1(float value) { x1 = value; }
    void setZ1(float value) { z1 = value; }
    void setX2(float value) { x2 = value; }
    void setZ2(float value) { z2 = value; }
    float getX1() const { return x1; }
    float getZ1() const { return z1; }
    float getX2() const { return x2; }
    float getZ2() const { return z2; }

    void setGC(GameClass* game) { gameClass = game; }
    void setPhysXAccess(PhysXAccess* physX) { physXAccess = physX; }

    // Terrain and sky (Level_terrain.cpp).
    // The height grid of the height map and the triangle budget of the terrain mesh; needs setGC.
    void calculateSurfaceMesh();
    // The quads with their light maps and lists, the physics actor "heightmap" with the walls on its edges
    // and the sky's textures; the first terrain draw calls it, after the level start's setGC and
    // setPhysXAccess.
    void prepareTerrain();
    // The terrain in 5 x 5 quads; the first draw prepares the terrain, and returns with its actor made
    // unless the actor's wait was put off.
    void drawSurface(bool wire, bool lightmap, int renderMode, int textureQuality, int mipMappingQuality,
                     bool texture);
    // The next first draw returns while the terrain's actor is still being made, on a thread of its
    // own that touches only the physics and the quads; finishTerrainActor waits for it. The frame puts
    // the wait after its swap, so that the actor is made while the renderer shades the first frame.
    void putOffActorWait() { actorWaitPutOff = true; }
    void finishTerrainActor();
    // The sky cube around the camera.
    void drawLvlHintergrund(int renderMode, int textureQuality, int mipMappingQuality);
    // The terrain height of grid offsets a, b (units from the terrain's corner); a corner outside the
    // grid takes the nearest grid entry.
    float heightAt(int a, int b) const;
    // The highest point of the terrain's surface under the rectangle of half sides halfX, halfZ around
    // (x, z), in game units; a rectangle reaching beyond the terrain takes the part on it. 0 without a
    // height grid.
    float groundHeightUnder(float x, float z, float halfX, float halfZ) const;
    // The surface's height at grid offsets a, b (units from the terrain's corner), on the quads'
    // triangles; offsets below 0, and any that are no number, read as 0.
    float surfaceHeight(double a, double b) const;
    const std::vector<int>& getHeights() const { return heights; }
    int getMeshTriCount() const { return meshTriCount; }
    // The terrain's quads over the bounds, with their heights from the grid; no GL.
    void buildTerrainQuads();
    // Quads of the terrain's drawing order, known once the terrain is prepared.
    int getTerrainQuadCount() const { return static_cast<int>(terrainQuads.size()); }
    // Whether the last sky draw left out its floor, which the terrain drawn before it hid.
    bool skyFloorLeftOut() const { return skyShareLeftOut(skycube::FLOOR) == 1.0f; }
    // The share of a sky face's height, from its bottom edge up, that the terrain drawn before the last sky
    // draw hid: 1 for a face left out, 0 for one drawn whole.
    float skyShareLeftOut(int face) const
    {
        return face >= 0 && face < skycube::FACE_COUNT ? skyShares[face] : 0.0f;
    }
    // The window rows, from the viewport's bottom up, that the last sky draw left out of a face drawn in
    // part.
    int skyRowsLeftOut(int face) const { return face >= 0 && face < skycube::FACE_COUNT ? skyRows[face] : 0; }
    bool isFirstDraw() const { return firstDraw; }
    const LightMap& getLightMap() const { return lightMap; }
    // A later start of this level prepares the terrain anew, its actor with it.
    void resetFirstDraw() { firstDraw = true; }
    // While another level runs this one holds no GL memory: its light maps (their atlas pages serve
    // the running level) and terrain lists go, and its next first draw makes them again.
    void releaseTerrainGl();

private:
    void scaleToTerrain(std::vector<unsigned char>& pixels, int& depth, int& w, int& h) const;
    void fillHeightGrid(const unsigned char* pixels, int depth, int w, int h);
    void bindGroundTexture(int textureQuality, int mipMappingQuality);
    void loadGroundTexture();
    std::future<void> startPreparingTerrain();
    void makeQuadLightMaps();
    void compileTerrainList(bool lightmap);
    void sendTerrainQuads(bool lightmap);
    void deleteTerrainLists();
    void makeTerrainActor();
    void loadSkyTextures();
    void leaveOutHiddenSky(const std::array<float, 3>& centre);
    void drawSkyFace(int face) const;
    // Built and destroyed with the level; the terrain takes its height map from the texture cache.
    ImageLoader imageLoader;
    std::string lvlName;
    std::string lvlFileName;
    std::string bgPicture;
    bool firstDraw = true;
    bool actorWaitPutOff = false;
    std::future<void> pendingActor;
    // Terrain bounds; the file's y axis is the game's z axis. A level without bounds keeps 0.
    float x1 = 0.0f;
    float z1 = 0.0f;
    float x2 = 0.0f;
    float z2 = 0.0f;
    std::string heightMap;
    int meshTriCount = 0;
    // (gridWidth + 1) x (gridHeight + 1) grid values in rows of gridWidth + 1; a height is value / 30.
    std::vector<int> heights;
    int gridWidth = 0;
    int gridHeight = 0;
    struct TerrainQuad {
        float corners[4][3];
    };
    // Built at the first draw, so that every frame draws the same quads in the same order: the light
    // maps belong to the quads by that order.
    std::vector<TerrainQuad> terrainQuads;
    unsigned int groundTexture = 0;
    bool groundTextureLoaded = false;
    // The quads' GL calls compiled once their light maps exist, without and with the light maps: the
    // first of TERRAIN_RUNS consecutive lists, one for each run of quads in their drawing order.
    static constexpr int TERRAIN_RUNS = 3;
    unsigned int terrainLists[2] = {0, 0};
    // The box of the quads, and what the last terrain draw hides of what comes next.
    float terrainLow[3] = {0.0f, 0.0f, 0.0f};
    float terrainHigh[3] = {-1.0f, -1.0f, -1.0f};
    // The lowest height on the terrain's edges.
    float terrainEdgeLow = 0.0f;
    TerrainCover terrainCover;
    // The sky faces' GL names, requested at the first sky draw.
    unsigned int skyTextures[6] = {0, 0, 0, 0, 0, 0};
    bool skyTexturesLoaded = false;
    float skyShares[skycube::FACE_COUNT] = {};
    int skyRows[skycube::FACE_COUNT] = {};
    // The level owns every record in these lists: the reader creates them, the destructor deletes them.
    std::list<LightData*> lightDataList;
    std::list<ObjectData*> objectDataList;
    std::list<VehicleData*> vehicleDataList;
    std::list<MissionsZiel*> missionsZiele;
    std::list<LevelPowerUpData*> levelPowerUps;
    GameClass* gameClass = nullptr;
    PhysXAccess* physXAccess = nullptr;
    // The terrain quads' light maps, made in the first terrain draw.
    LightMap lightMap;
};
