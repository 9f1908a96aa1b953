// The central object of the game: the world of the running level, the tables read at start, the
// camera, the players, the physics scene, the texture cache, the font, the display lists and every
// render option that the function keys switch. One instance lives for the whole run.
#pragma once

#include "foundation/RecycledList.h"
#include "foundation/config/ConfigReader.h"
#include "graphics/Font.h"
#include "graphics/lighting/ShadowCasters.h"
#include "graphics/models/DisplayListHolder.h"
#include "graphics/particles/ParticleEngineHelp.h"
#include "graphics/textures/TextureHolder.h"
#include "physx-klassen/PhysXAccess.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CameraSpace;
class CFahrzeugTypDaten;
class CPowerUpData;
class ComputerSpieler;
class Fahrzeug;
class Level;
class LightMap;
class LvlObject;
class Md2Model;
class MissionsZiel;
struct ObjectData;
class PlayerConfig;
class PowerUpObject;
class Projektil;
class ShadowMap;
class SpielObject;
class Spieler;
struct VehicleData;
class VertexBufferHandler;
class Weapon;

// The fixed light of every level: a directional light from (-5, 100, -100).
extern float LightPosition[4];

class GameClass {
public:
    static constexpr float MESSAGE_SECONDS = 2.0f;
    // doAction's answers: go on, paused (nothing was updated), leave the game for the menu.
    static constexpr int UPDATE_GO_ON = 0;
    static constexpr int UPDATE_PAUSED = 2;
    static constexpr int UPDATE_LEAVE = 3;

    GameClass();
    ~GameClass();
    GameClass(const GameClass&) = delete;
    GameClass& operator=(const GameClass&) = delete;

    void initGL();

    // Advances the running game by one frame of dt seconds; keys is the 256-flag key table.
    int doAction(float dt, bool* keys);

    // Imports from a directory given with its trailing separator ("data/textures/").
    bool importTextures(std::string dir);
    bool importLevels(std::string dir);
    bool importModells(std::string dir);

    bool loadLevel(std::string name);
    bool loadLevel(Level* level);
    // The owner texts of vehicle records that make a vehicle at the level start, compared exactly.
    static std::vector<std::string> getVehicleOwners();
    // Compiles model into the display list listId.
    void createList(unsigned int listId, const Md2Model* model);

    // Render options: F1 to F11, 'm' and the three without a key.
    void setDisplayHelp(bool value);
    void setDisplayFPS(bool value);
    void setShowWireFrame(bool value);
    void changeTextureQuality();
    void changeMipMappingQuality();
    void changeRenderMode();
    void setUseDisplayLists(bool value);
    void setUseFrustumCulling(bool value);
    void setTransparenz(bool value);
    void setUseLightmap(bool value);
    void setUseShadowmap(bool value);
    void setUseParticleEngine(bool value);
    void setUseComplexParticleEngine(bool value);
    void setUseMipMapping(bool value);
    void setDrawMiniMap(bool value);

    bool getDisplayHelp() const { return displayHelp; }
    bool getDisplayFPS() const { return displayFPS; }
    bool getShowWireFrame() const { return showWireFrame; }
    bool getUseDisplayLists() const { return useDisplayLists; }
    bool getUseFrustumCulling() const { return useFrustumCulling; }
    bool getTransparenz() const { return transparenz; }
    bool getUseLightmap() const { return useLightmap; }
    bool getUseShadowmap() const { return useShadowmap; }
    bool getUseParticleEngine() const { return useParticleEngine; }
    bool getUseComplexParticleEngine() const { return useComplexParticleEngine; }
    bool getUseMipMapping() const { return useMipMapping; }
    bool getDrawMiniMap() const { return showMiniMap; }
    int getTextureQuality() const { return textureQuality; }
    int getMipMappingQuality() const { return mipMappingQuality; }
    int getRenderMode() const { return renderMode; }
    const std::string& getMessage() const { return message; }
    float getMessageTime() const { return messageTime; }

    void setAngleX(float value);
    float getAngleX() const { return angleX; }
    float getAngleY() const { return angleY; }
    void setAngleY(float value) { angleY = value; }
    void addAngleY(float value) { angleY += value; }
    void setCamDistance(float value) { camDistance = value; }
    float getCamDistance() const { return camDistance; }

    // The game takes the player over; a player it replaces is deleted. Null keeps the current one.
    void setSpieler1(Spieler* player);
    void setSpieler2(Spieler* player);
    Spieler* getSpieler1() const { return spieler1; }
    Spieler* getSpieler2() const { return spieler2; }
    ComputerSpieler* getComputerSpieler() const { return computerSpieler; }
    Fahrzeug* getFahrzeugSpieler1() const { return fahrzeugSpieler1; }
    Fahrzeug* getFahrzeugSpieler2() const { return fahrzeugSpieler2; }
    void setFahrzeugSpieler1(Fahrzeug* vehicle) { fahrzeugSpieler1 = vehicle; }
    void setFahrzeugSpieler2(Fahrzeug* vehicle) { fahrzeugSpieler2 = vehicle; }
    void setPlayerConfig(PlayerConfig* config) { playerConfig = config; }
    // Both human players with the key bindings of config, which the game keeps for its zoom keys.
    void setPlayers(PlayerConfig* config);

    // The window size the frame and its texts are laid out for.
    void setResolution(int w, int h);
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    void setFps(double value) { fps = value; }
    void setExitVar(bool value) { exitVar = value; }
    bool getMissionComplete() const { return missionComplete; }
    bool getPause() const { return pause; }
    void setPause(bool value) { pause = value; }

    Level* getCurrentLevel() const { return currentLevel; }
    std::vector<Fahrzeug*>* getFahrzeugvektor() { return &vehicles; }
    const std::vector<Fahrzeug*>* getFahrzeugvektor() const { return &vehicles; }
    std::vector<Projektil*>* getProjektilvektor() { return &projectiles; }
    const std::vector<Projektil*>* getProjektilvektor() const { return &projectiles; }
    std::vector<LvlObject*>* getLevelObjectVektor() { return &levelObjects; }
    const std::vector<PowerUpObject*>* getPowerUpObjects() const { return &powerUpObjects; }
    std::list<MissionsZiel*>* getMissionsZiele() { return &missionsZiele; }
    const std::map<std::string, Level*>& getLevels() const { return levels; }
    PhysXAccess* getPhysXAccess() { return &physXAccess; }
    TextureHolder* getTextureHolder() { return &textureHolder; }
    DisplayListHolder* getDisplayListHolder() { return &displayListHolder; }
    Md2Model* getModell(std::string fileName) const;
    ShadowMap* getShadowMap() const { return shadowMap; }
    VertexBufferHandler* getVertexBufferHandler() const { return vertexBufferHandler; }
    // Player 1's tank plus the camera offset; without the tank the eye the camera kept.
    std::array<float, 3> getCameraPos() const;
    CFahrzeugTypDaten* getFahrzeugDatenTyp(std::string typeName) const;

    // The game objects behind a physics actor's user data, or null when obj is none of the game's.
    Projektil* findProjektil(const SpielObject* obj) const;
    Fahrzeug* findFahrzeug(const SpielObject* obj) const;

    void physXsimulate();
    void drawHelp() {}

    // One game frame, buffers swapped (GameClass_draw.cpp).
    void draw();
    // Sets viewPos, the camera's offset from the followed vehicle, for the vehicle heading rotY: behind
    // the vehicle, turned further by angleY and raised by the pitch angleX.
    void calcViewPos(float rotY);
    // The camera's heading for a followed heading rotY: the direction from the followed point to the eye.
    float viewHeading(float rotY) const;
    void drawMiniMap();
    void drawStats();
    // Draws the effects farthest first; eye and centre are not used.
    void drawSortedParticleEngines(std::list<ParticleEngineHelp>* effects, const float* eye,
                                   const float* centre, float rotX, float rotY);
    void drawMissionComplete();
    // The frame-rate line: fps with two decimals and " fps", and while culling is on the count of what
    // it left out.
    static void formatFpsText(char* out, std::size_t size, double fps, bool withCulled, int culled);
    // Draws the vehicles, level objects and projectiles, or of them in that order those that only marks;
    // returns how many frustum culling left out (GameClass_objects.cpp). With handOver the vehicles go
    // to the renderer as soon as they are sent, and the rest after them.
    int drawObjects(float heading, const std::vector<bool>* only = nullptr, bool handOver = false);
    // What drawObjects draws from in the shadow pass, as the shadow map compares it: how objects are
    // drawn, then each object in drawObjects' order (GameClass_objects.cpp).
    void describeShadowCasters(ShadowCasters& out) const;

    // The camera of the last frame: each frame with player 1's vehicle follows it, a frame without one
    // keeps what was placed last. A level start forgets it.
    void placeCamera(const float* eye, const float* centre, float heading);
    const float* getCameraEye() const { return cameraEye; }
    const float* getCameraCentre() const { return cameraCentre; }
    float getCameraHeading() const { return cameraHeading; }

private:
    // One two-state option: its flag and its texts; a null message shows nothing on screen.
    struct Toggle {
        bool GameClass::*flag;
        const char* consoleOn;
        const char* consoleOff;
        const char* messageOn;
        const char* messageOff;
    };
    static const Toggle TOGGLES[];
    // Sets the flag and shows its row's texts.
    void setToggle(bool GameClass::*flag, bool value);
    void showMessage(const char* text);

    // Frame steps (GameClass_draw.cpp).
    void followPlayer1();
    void setUpFrameMatrices();
    void renderShadowPass();
    void setUpLight() const;
    void disableTexturing() const;
    int drawParticleEffects();
    void drawOverlays(int culled);
    void drawWhiteText(const char* text) const;
    void drawMiniMapObjects();
    void loadMiniMapMatrix() const;
    void sendMiniMapQuad() const;
    void reserveMiniMapFootprint();
    bool miniMapPictureIsOpaque();

    // Object drawing steps (GameClass_objects.cpp).
    int drawOrHoldBack(SpielObject& object, const CameraSpace& camera, float heading, bool holdBack,
                       int objectTextureQuality, int objectMipMappingQuality);
    void drawHeldBack(float heading);

    // The steps of doAction that take more than a line.
    void zoom(const bool* keys, float dt);
    void countDownMessage(float dt);
    void letOwnersDecide(const bool* keys, float dt);
    void moveObjects(float dt);
    void removeSpentProjectiles();
    void removeDestroyedVehicles();
    void removeVehicle(Fahrzeug* vehicle);
    void checkMission();

    // Level start steps (GameClass_level.cpp).
    void releaseWorld();
    void resetCamera();
    void compileDisplayList(const std::string& modelName);
    void createLevelObject(const ObjectData& record, LightMap& lightMap);
    // place: the record's number among the level's vehicle records, from 1.
    void createVehicle(VehicleData& record, std::size_t place);
    void createPowerUps(Level& level);

    // Ownership: the game deletes, in its destructor and in this order, the computer player, both human
    // players, the level objects, vehicles, power-up objects, models and projectiles, then the physics
    // scene's actors, then the levels and the two tables. The objective list holds the current level's
    // own objectives, so it is emptied before the levels go. The shadow map and the vertex-buffer handler
    // are the game's too: a later level start replaces them, the destructor deletes the last ones. The
    // player configuration is the caller's.
    std::vector<LvlObject*> levelObjects;
    std::vector<Fahrzeug*> vehicles;
    std::vector<Projektil*> projectiles;
    std::vector<PowerUpObject*> powerUpObjects;
    std::list<MissionsZiel*> missionsZiele;
    std::unordered_map<std::string, Md2Model*> models;
    std::map<std::string, Level*> levels;
    std::map<std::string, CFahrzeugTypDaten>* fahrzeugTypen = nullptr;
    std::map<std::string, Weapon>* weapons = nullptr;
    std::map<std::string, CPowerUpData*> powerUpData;
    ConfigReader configReader;
    float viewPos[3] = {20.0f, 70.0f, 50.0f};
    float camDistance = 0.0f;
    float angleX = 0.0f;
    float angleY = 0.0f;
    double fps = 0.0;
    Level* currentLevel = nullptr;
    bool pause = false;
    int width = 0;
    int height = 0;
    Spieler* spieler1 = nullptr;
    Spieler* spieler2 = nullptr;
    Fahrzeug* fahrzeugSpieler1 = nullptr;
    Fahrzeug* fahrzeugSpieler2 = nullptr;
    ComputerSpieler* computerSpieler = nullptr;
    PlayerConfig* playerConfig = nullptr;
    PhysXAccess physXAccess;
    Font font;
    bool useShadowmap = true;
    bool useLightmap = true;
    bool useParticleEngine = true;
    bool useMipMapping = true;
    bool showMiniMap = false;
    bool showStats = true;
    bool useComplexParticleEngine = true;
    TextureHolder textureHolder;
    bool missionComplete = false;
    bool exitVar = false;
    std::string message;
    float messageTime = 0.0f;
    bool displayHelp = false;
    bool displayFPS = true;
    bool showWireFrame = false;
    bool useFrustumCulling = true;
    bool transparenz = false;
    int renderMode = 1;
    int textureQuality = 0;
    int mipMappingQuality = 1;
    bool useDisplayLists = true;
    int cameraMode = 2;
    float cameraEye[3] = {0.0f, 0.0f, 0.0f};
    float cameraCentre[3] = {0.0f, 0.0f, 0.0f};
    float cameraHeading = 0.0f;
    bool cameraPlaced = false;
    // Rebuilt in every frame; they keep their nodes, so a frame allocates nothing once they are grown.
    RecycledList<ParticleEngineHelp> frameEffects;
    RecycledList<SpielObject*> heldBack;
    ShadowCasters shadowCasters;
    char fpsText[128] = {};
    DisplayListHolder displayListHolder;
    ShadowMap* shadowMap = nullptr;
    VertexBufferHandler* vertexBufferHandler = nullptr;
    // The object light maps of the running level: their names in the texture cache and their pixels,
    // which the cache entries point at until a later start releases them.
    std::vector<std::string> objectLightMapNames;
    std::vector<std::unique_ptr<unsigned char[]>> objectLightMapPixels;
};
