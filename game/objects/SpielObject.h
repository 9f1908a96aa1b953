// Base of every object that lives in a level: position, heading, motion, model, attached particle
// effects and the name of its physics actor. No virtual operations: the game keeps its objects in
// containers of their own types.
#pragma once

#include "graphics/models/Modell.h"

#include <string>
#include <vector>

class GameClass;
class Md2Model;
class ParticleEngine;

class SpielObject {
public:
    SpielObject();
    ~SpielObject();

    // Moves along moveDirection and lets every attached effect follow the new position.
    void move(float dt);

    // Draws the model in the given render mode; the first three arguments do not change the picture.
    void draw(float rotX, float rotY, bool wireFrame, bool useLightmap, int renderMode, int textureQuality,
              int mipMappingQuality);

    void addPertikleEffekt(ParticleEngine* effect);
    void drawParticleEngine(float rotX, float rotY);
    std::vector<ParticleEngine*>* getParticleEngineVector();

    // Footprint overlap in x and z; not symmetric (see the definition).
    bool detectCollison(const SpielObject* other) const;

    float* getPos();
    const float* getPos() const;
    void setPos(const float* p);
    float* getMoveDirection();
    const float* getMoveDirection() const;

    float getRotY() const;
    void setRotY(float r);
    float getSpeed() const;
    void setSpeed(float s);

    Modell* getModell();
    const Modell* getModell() const;
    float* getRect();
    GameClass* getGameClass() const;

    bool isLighsource() const;
    bool isCollision() const;
    bool isDestroyable() const;
    bool isThrowShadow() const;
    void setLighsource(bool value);
    void setCollision(bool value);
    void setDestroyable(bool value);
    void setThrowsShadow(bool value);

    void setPosWC(const float* p);
    float* getPosWC();
    bool operator<(const SpielObject& other) const;

    std::string getActorName() const;
    void setActorName(std::string n);

    float* getColor();
    void setColor4f(const float* c);

    // The physics actor's global pose, column-major, as the scene update writes it.
    float* getPose();
    void setPose(const float* m);

protected:
    void bindTextures(const Md2Model& model, bool useLightmap);
    void callDisplayList(const Md2Model& model);
    // Deletes the attached effects; for the subclasses that own theirs.
    void deleteParticleEngines();

    float pos[3];
    float rotY;
    float moveDirection[3];
    float posWC[3];
    float speed;
    bool lightsource;
    bool collision;
    bool destroyable;
    bool throwsshadow;
    std::string name;
    std::string actorName;
    float color[4];
    Modell modell;
    GameClass* gameClass;
    std::vector<ParticleEngine*> particleEngines;
    float pose[16];

private:
    // The texture names the draw looks up, built once rather than in every frame.
    const std::string& skinTextureName(const Md2Model& model);
    const std::string& lightTextureName();

    const Md2Model* skinModel = nullptr;
    std::string skinTexture;
    std::string lightTexture;
};
