// Shadows from the one fixed light by the two-pass depth-texture technique: the first pass draws the
// shadow casters from the light into a depth texture, the second binds it on texture unit 2 with
// eye-linear coordinates so that each fragment farther from the light than the stored depth is drawn at
// 40 % of its colour.
#pragma once

#include "foundation/math/MATRIX4X4.h"
#include "graphics/lighting/ShadowCasters.h"

#include <cstdint>
#include <vector>

class GameClass;

class ShadowMap {
public:
    static constexpr unsigned int SHADOW_MAP_WIDTH = 1024;
    static constexpr unsigned int SHADOW_MAP_HEIGHT = 1024;
    // The brightness of a fragment in shadow.
    static constexpr float SHADOW_LEVEL = 0.4f;

    ShadowMap() {}
    // Releases the depth texture (and the off-screen buffer of the first pass).
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Creates and configures the depth texture (and, where the GL offers framebuffer objects, the
    // off-screen depth buffer of the first pass); needs the GL context.
    void init();
    // The console line of a map made ready; a level start that reuses the map prints it again.
    void reportReady() const;
    bool initialized() const { return isInitialized; }
    unsigned int getDepthTexture() const { return depthTexture; }

    // Each copies the current modelview matrix, also for the projections: the caller builds every
    // matrix on the modelview stack.
    void setLightProjectionMatrix();
    void setLightViewMatrix();
    void setCameraProjectionMatrix();
    void setCameraViewMatrix();
    const MATRIX4X4& getLightProjectionMatrix() const { return lightProjectionMatrix; }
    const MATRIX4X4& getLightViewMatrix() const { return lightViewMatrix; }
    const MATRIX4X4& getCameraProjectionMatrix() const { return cameraProjectionMatrix; }
    const MATRIX4X4& getCameraViewMatrix() const { return cameraViewMatrix; }

    // First pass: the shadow casters of game, drawn from the light into the depth texture. Leaves the
    // viewport at the map's size and the light's matrices loaded.
    void createShadowMap(GameClass* game, float heading);
    // The light never moves, so while the casters and the light's matrices stay the same the depth
    // texture already holds what the pass would draw.
    bool holdsPassOf(const ShadowCasters& casters) const;
    // Remembers the state createShadowMap just drew from.
    void keepPassOf(const ShadowCasters& casters);
    // The first pass for casters, drawn where it is not held: where some casters changed and the pass
    // draws straight into the texture, only the boxes of the map that those covered before or cover now
    // are cleared and drawn again, with the casters that reach into them; each texel then holds what a
    // whole pass would give, the nearest depth of the casters over it. Otherwise, the whole pass.
    void updateShadowMap(GameClass* game, float heading, const ShadowCasters& casters);
    // Box of the map's texels, from x0, y0 up to and without x1, y1.
    struct MapBox {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
    };
    // Forgets what the texture holds: the next updateShadowMap draws the whole pass.
    void forgetPass() { holdsPass = false; }
    // The boxes the last updateShadowMap drew again; none after a whole pass.
    const std::vector<MapBox>& getRedrawnBoxes() const { return redrawnBoxes; }
    // Second pass set-up: the depth texture on unit 2 with eye-linear coordinates of the light's clip
    // space, so that everything drawn next is shadowed. Call it while the modelview matrix holds the
    // camera view. Unit 2 stays active.
    void generateTextureMatrix();
    // Switches off what generateTextureMatrix switched on beyond units 0 to 2.
    void endShadowLookup() const;
    bool rendersOffScreen() const { return framebuffer != 0; }

    // Maps the range -1..1 of each axis to 0..1; built by the first generateTextureMatrix.
    static const MATRIX4X4* getBiasMatrix() { return biasMatrix; }

private:
    // Texels a caster's box is widened by on each side.
    static constexpr int BOX_MARGIN = 2;

    void bindPassBuffer() const;
    // The light's matrices and the map's viewport loaded, back faces only, no colour.
    void setUpPass() const;
    // Unbinds the off-screen buffer or copies the window's depth into the texture; the frame's states
    // back.
    void endPass() const;
    // The texels a caster's drawing can reach: its sphere's cube projected by the light's matrices,
    // widened by two texels for rounding and lines. The whole map when the cube is not wholly in front
    // of the light.
    MapBox boxOf(const ShadowCaster& caster) const;
    // The boxes to draw again for casters, merged where they meet; false where the whole pass is due.
    bool findChangedBoxes(const ShadowCasters& casters, std::vector<MapBox>& boxes) const;
    void createFramebuffer();
    void releaseFramebuffer();
    void setUpShadowStages() const;

    static MATRIX4X4* biasMatrix;

    unsigned int depthTexture = 0;
    unsigned int framebuffer = 0;
    // Without the ambient extension two extra texture-combine stages make up the 40 %.
    bool combinesShadowLevel = false;
    MATRIX4X4 lightProjectionMatrix;
    MATRIX4X4 lightViewMatrix;
    MATRIX4X4 cameraProjectionMatrix;
    MATRIX4X4 cameraViewMatrix;
    bool isInitialized = false;
    // What the depth texture holds: the state and the light's matrices of the pass that drew it.
    bool holdsPass = false;
    ShadowCasters passCasters;
    std::vector<MapBox> passBoxes;
    std::vector<MapBox> redrawnBoxes;
    MATRIX4X4 passLightProjection;
    MATRIX4X4 passLightView;
};
