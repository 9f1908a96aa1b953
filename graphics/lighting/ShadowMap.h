// Shadows from the one fixed light by the two-pass depth-texture technique: the first pass draws the
// shadow casters from the light into a depth texture, the second binds it on texture unit 2 with
// eye-linear coordinates so that each fragment farther from the light than the stored depth is drawn at
// 40 % of its colour.
#pragma once

#include "foundation/math/MATRIX4X4.h"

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
    // The words that tell everything the first pass draws from: each caster's model, place, turn and
    // size, and how it is drawn. The light never moves, so while they and the light's matrices stay
    // the same the depth texture already holds what the pass would draw.
    using CasterState = std::vector<std::uint32_t>;
    bool holdsPassOf(const CasterState& casters) const;
    // Remembers the state createShadowMap just drew from.
    void keepPassOf(const CasterState& casters);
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
    CasterState passCasters;
    MATRIX4X4 passLightProjection;
    MATRIX4X4 passLightView;
};
