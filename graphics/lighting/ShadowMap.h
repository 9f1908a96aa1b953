// Shadows from the one fixed light by the two-pass depth-texture technique: the first pass draws the
// shadow casters from the light into a depth texture, the second binds it on texture unit 2 with
// eye-linear coordinates so that each fragment farther from the light than the stored depth is drawn at
// 40 % of its colour.
#pragma once

#include "foundation/math/MATRIX4X4.h"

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

    // Creates and configures the depth texture; needs the GL context.
    void init();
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

private:
    unsigned int depthTexture = 0;
    MATRIX4X4 lightProjectionMatrix;
    MATRIX4X4 lightViewMatrix;
    MATRIX4X4 cameraProjectionMatrix;
    MATRIX4X4 cameraViewMatrix;
    bool isInitialized = false;
};
