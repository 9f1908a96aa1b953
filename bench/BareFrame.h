// The bare GL limit of a lvl1 frame: the same terrain quads with the same ground texture and one 16 x 16
// light map each, the same objects with their skins and light maps, the shadow pass into a 1024 x 1024
// depth texture, the sky and the particle effects, from the game's camera, with the terrain and the sky
// compiled once into display lists and no state change the pictures do not need. The models are drawn
// the way the game's render mode draws them: sent vertex by vertex (0), from lists (1), from client
// vertex arrays (2), or not at all (3).
#pragma once

#include <GL/gl.h>

#include <vector>

class GameClass;
class SpielObject;
class Md2Model;

class BareFrame {
public:
    // Compiles the lists from the game's running level; needs a completed level start.
    explicit BareFrame(GameClass& game);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // One frame of the running level, swapped and finished; overlays adds the mini-map with the objects
    // on it, the frame-rate line and the two help lines.
    void draw(bool shadows, bool lightMaps, bool overlays);

    // The game's render mode whose model drawing the frame copies; lists until set.
    void setRenderMode(int mode) { renderMode = mode; }

private:
    struct Drawn {
        const SpielObject* object;
        const Md2Model* model;
        GLuint list;
        GLuint skin;
        GLuint lightMap;
        float scale;
    };

    void compileTerrain();
    void compileSky();
    void collectObjects();
    void createShadowBuffer();
    void setCamera();
    void shadowPass();
    void bindShadowLookup();
    void drawObjects(bool textured, bool lightMaps, int mode) const;
    void drawParticles();
    void drawOverlays() const;

    GameClass& game;
    std::vector<GLuint> modelLists;
    std::vector<Drawn> objects;
    GLuint terrainList = 0;
    GLuint terrainListWithoutMaps = 0;
    GLuint skyList = 0;
    GLuint depthTexture = 0;
    GLuint shadowBuffer = 0;
    float eye[3] = {};
    float centre[3] = {};
    float heading = 0.0f;
    int renderMode = 1;
    float camera[16] = {};
    float light[16] = {};
};
