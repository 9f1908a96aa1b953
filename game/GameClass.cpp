// The game's construction and destruction, and the look-ups into its tables and its world.
#include "game/GameClass.h"

#include "foundation/config/PlayerConfig.h"
#include "game/level/Level.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "game/objects/PowerUpObject.h"
#include "game/objects/Projektil.h"
#include "game/players/ComputerSpieler.h"
#include "game/players/Spieler.h"
#include "graphics/lighting/ShadowMap.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/VertexBufferHandler.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

// Deletes from the back until the container is empty.
template <typename T> void deleteFromBack(std::vector<T*>& objects)
{
    while (!objects.empty()) {
        delete objects.back();
        objects.pop_back();
    }
}

template <typename T> T* findIn(const std::vector<T*>& objects, const SpielObject* obj)
{
    for (T* candidate : objects) {
        if (static_cast<const SpielObject*>(candidate) == obj) {
            return candidate;
        }
    }
    return nullptr;
}

// A player handed over replaces, and deletes, the one in the slot; null leaves the slot as it is.
void replacePlayer(Spieler*& slot, Spieler* player)
{
    if (player != nullptr && player != slot) {
        delete slot;
        slot = player;
    }
}

} // namespace

GameClass::GameClass()
{
    computerSpieler = new ComputerSpieler();
    physXAccess.initialPhysX();
    fahrzeugTypen = configReader.ReadFahrzeuge();
    weapons = configReader.ReadWeapons();
}

GameClass::~GameClass()
{
    delete computerSpieler;
    delete spieler1;
    delete spieler2;
    deleteFromBack(levelObjects);
    deleteFromBack(vehicles);
    deleteFromBack(powerUpObjects);
    for (auto& entry : models) {
        delete entry.second;
    }
    models.clear();
    deleteFromBack(projectiles);
    delete shadowMap;
    delete vertexBufferHandler;
    physXAccess.FreeEverything();
    // The tables and levels live as long as the game, which lives until the process ends.
    missionsZiele.clear();
    currentLevel = nullptr;
    for (auto& entry : levels) {
        delete entry.second;
    }
    levels.clear();
    delete fahrzeugTypen;
    delete weapons;
    // Only a window that still exists has buffers to swap; without one GLUT would end the process.
    if (glutGet(GLUT_INIT_STATE) != 0 && glutGetWindow() != 0) {
        glutSwapBuffers();
    }
}

void GameClass::initGL()
{
    std::printf("InitGL");
    std::fflush(stdout);
    glEnable(GL_LIGHTING);
    glLoadIdentity();
}

void GameClass::setAngleX(float value)
{
    if (value >= -80.0f && value <= -10.0f) {
        angleX = value;
    }
}

void GameClass::setSpieler1(Spieler* player)
{
    replacePlayer(spieler1, player);
}

void GameClass::setSpieler2(Spieler* player)
{
    replacePlayer(spieler2, player);
}

void GameClass::setPlayers(PlayerConfig* config)
{
    setSpieler1(new Spieler(config->getUpButton1(), config->getDownButton1(), config->getLeftButton1(),
                            config->getRightButton1(), config->getShootButton1()));
    setSpieler2(new Spieler(config->getUpButton2(), config->getDownButton2(), config->getLeftButton2(),
                            config->getRightButton2(), config->getShootButton2()));
    playerConfig = config;
}

void GameClass::setResolution(int w, int h)
{
    width = w;
    height = h;
    font.init(w, h);
}

Md2Model* GameClass::getModell(std::string fileName) const
{
    const auto it = models.find(fileName);
    return it == models.end() ? nullptr : it->second;
}

CFahrzeugTypDaten* GameClass::getFahrzeugDatenTyp(std::string typeName) const
{
    if (fahrzeugTypen == nullptr) {
        return nullptr;
    }
    const auto it = fahrzeugTypen->find(typeName);
    return it == fahrzeugTypen->end() ? nullptr : &it->second;
}

Projektil* GameClass::findProjektil(const SpielObject* obj) const
{
    return findIn(projectiles, obj);
}

Fahrzeug* GameClass::findFahrzeug(const SpielObject* obj) const
{
    return findIn(vehicles, obj);
}

void GameClass::physXsimulate()
{
    physXAccess.GetPhysicsResults();
    physXAccess.Simulate();
}
