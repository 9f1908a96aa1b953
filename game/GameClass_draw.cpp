// One game frame: the camera behind player 1's tank, the shadow pass from the fixed light, the lit
// scene of objects, terrain and sky, the depth-sorted particle effects and the overlays.
#include "foundation/math/COLOR.h"
#include "game/CameraSpace.h"
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "game/objects/Projektil.h"
#include "graphics/lighting/ShadowMap.h"
#include "graphics/models/MultiTexWrapper.h"
#include "graphics/particles/ParticleEngine.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

float LightPosition[4] = {-5.0f, 100.0f, -100.0f, 0.0f};

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;
const float OVERLAY_YELLOW[3] = {1.0f, 1.0f, 0.0f};
const float OVERLAY_WHITE[3] = {1.0f, 1.0f, 1.0f};
void* const OVERLAY_FONT = GLUT_BITMAP_9_BY_15;
const char* const MISSION_COMPLETE_TEXT = "MISSION COMPLETE!\n\n(exit with escape)";
const char* const HELP_LINES[2] = {
    "F1 = Help | F2 = FPS | F3 = Wired | F4 = TexQuality | F5 = MipMap | F6 = VertexArrays",
    "F7 = DisplayList | F8 = Frustum | F9 = Transparency | F10 = Lightmap | F11 = Shadowmap",
};
const float HELP_LINE_Y[2] = {0.05f, 0.08f};
// Farther than the texts drawn over the mini-map, nearer than all but the nearest few units of the scene.
const GLclampd MAP_FOOTPRINT_DEPTH = 0.75;

// Appends the effects of every object in objects to the frame's list, in camera space. With culling
// an effect behind the camera is counted, one in front but outside the wedge is left out uncounted.
template <typename T>
int gatherEffects(const std::vector<T*>& objects, const CameraSpace& camera, bool culling,
                  RecycledList<ParticleEngineHelp>& effects)
{
    int culled = 0;
    for (T* object : objects) {
        for (ParticleEngine* effect : *object->getParticleEngineVector()) {
            float c[3];
            camera.transform(effect->getPos(), c);
            if (culling && !CameraSpace::inFront(c)) {
                ++culled;
            } else if (!culling || CameraSpace::inWedge(c)) {
                effect->setPosWC(c);
                effects.push_back(effect);
            }
        }
    }
    return culled;
}

} // namespace

void GameClass::formatFpsText(char* out, std::size_t size, double fps, bool withCulled, int culled)
{
    if (withCulled) {
        std::snprintf(out, size, "%.2f fps                Objects not drawn by Frustumculling:%d", fps,
                      culled);
    } else {
        std::snprintf(out, size, "%.2f fps", fps);
    }
}

// Without player 1's tank the eye the camera kept.
std::array<float, 3> GameClass::getCameraPos() const
{
    if (fahrzeugSpieler1 == nullptr) {
        return {cameraEye[0], cameraEye[1], cameraEye[2]};
    }
    const float* pos = fahrzeugSpieler1->getPos();
    return {pos[0] + viewPos[0], pos[1] + viewPos[1], pos[2] + viewPos[2]};
}

// The eye sits behind the heading rotY + angleY, raised by the pitch: a tank at heading 0 drives
// toward +z, so its camera is on its -z side, looking the way it drives and fires.
void GameClass::calcViewPos(float rotY)
{
    const float a = angleX * DEG_TO_RAD;
    const float y = -camDistance * std::sin(a);
    float z = camDistance * std::cos(a);
    const float b = viewHeading(rotY) * DEG_TO_RAD;
    const float x = z * std::sin(b);
    z *= std::cos(b);
    viewPos[0] = x;
    viewPos[1] = y;
    viewPos[2] = z;
}

// The heading at which the eye sits from what it follows; the camera-space transform, the mini-map and
// the particle billboards take it as the camera's heading.
float GameClass::viewHeading(float rotY) const
{
    return rotY + angleY + 180.0f;
}

// Behind player 1's tank while there is one; without it the camera stays where it was, or, when it
// never had a tank to follow, looks down at the level's centre.
void GameClass::followPlayer1()
{
    if (fahrzeugSpieler1 != nullptr) {
        const float rotY = fahrzeugSpieler1->getRotY();
        calcViewPos(rotY);
        const float* pos = fahrzeugSpieler1->getPos();
        const float eye[3] = {pos[0] + viewPos[0], pos[1] + viewPos[1], pos[2] + viewPos[2]};
        placeCamera(eye, pos, viewHeading(rotY));
    } else if (!cameraPlaced) {
        calcViewPos(0.0f);
        const float centre[3] = {(currentLevel->getX1() + currentLevel->getX2()) * 0.5f, 0.0f,
                                 (currentLevel->getZ1() + currentLevel->getZ2()) * 0.5f};
        const float eye[3] = {centre[0] + viewPos[0], centre[1] + viewPos[1], centre[2] + viewPos[2]};
        placeCamera(eye, centre, viewHeading(0.0f));
    }
}

void GameClass::draw()
{
    if (currentLevel == nullptr || shadowMap == nullptr) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        return;
    }
    setUpFrameMatrices();
    renderShadowPass();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(shadowMap->getCameraProjectionMatrix().entries);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(shadowMap->getCameraViewMatrix().entries);
    glViewport(0, 0, width, height);
    setUpLight();
    reserveMiniMapFootprint();
    useParticleEngine = false;
    if (useShadowmap) {
        shadowMap->generateTextureMatrix();
    }
    // The renderer's threads shade the objects while the terrain is being sent, which hands its runs
    // over in the same way.
    int culled = drawObjects(cameraHeading, nullptr, true);
    currentLevel->putOffActorWait();
    currentLevel->drawSurface(showWireFrame, useLightmap, renderMode, textureQuality, mipMappingQuality,
                              true);
    disableTexturing();
    useParticleEngine = true;
    currentLevel->drawLvlHintergrund(renderMode, textureQuality, mipMappingQuality);
    culled += drawParticleEffects();
    drawOverlays(culled);
    glColor3f(0.0f, 0.0f, 0.0f);
    glutSwapBuffers();
    // The rest of the frame touches no physics, and the next update needs the terrain's actor.
    currentLevel->finishTerrainActor();
}

// The camera and light matrices of the frame, built on the modelview stack and captured by the
// shadow map; the modelview matrix is left as it was.
void GameClass::setUpFrameMatrices()
{
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(80.0, 1.0, 1.0, 5000.0);
    shadowMap->setCameraProjectionMatrix();
    glLoadIdentity();
    followPlayer1();
    glPolygonMode(GL_FRONT_AND_BACK, showWireFrame ? GL_LINE : GL_FILL);
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(cameraEye[0], cameraEye[1], cameraEye[2], cameraCentre[0], cameraCentre[1], cameraCentre[2],
              0.0, 1.0, 0.0);
    shadowMap->setCameraViewMatrix();
    glLoadIdentity();
    gluPerspective(50.0, 1.0, 50.0, 300.0);
    shadowMap->setLightProjectionMatrix();
    glLoadIdentity();
    gluLookAt(LightPosition[0], LightPosition[1], LightPosition[2], 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    shadowMap->setLightViewMatrix();
    glPopMatrix();
}

// Every object goes into the depth texture: no culling, no effects. The light never moves, so while
// no object moved, turned or changed the texture still holds the last pass, and the pass is left out;
// when some did, only the parts of the map they cover before and after are drawn again.
void GameClass::renderShadowPass()
{
    if (!useShadowmap) {
        return;
    }
    describeShadowCasters(shadowCasters);
    if (shadowMap->holdsPassOf(shadowCasters)) {
        return;
    }
    const bool particles = useParticleEngine;
    const bool culling = useFrustumCulling;
    useParticleEngine = false;
    useFrustumCulling = false;
    shadowMap->updateShadowMap(this, cameraHeading, shadowCasters);
    useParticleEngine = particles;
    useFrustumCulling = culling;
}

void GameClass::setUpLight() const
{
    glLightfv(GL_LIGHT1, GL_POSITION, LightPosition);
    glLightfv(GL_LIGHT1, GL_SPECULAR, black);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT1, GL_AMBIENT, white * 0.2f);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
}

void GameClass::disableTexturing() const
{
    glDisable(GL_TEXTURE_2D);
    MultiTexWrapper::glActiveTextureARB2();
    glDisable(GL_TEXTURE_2D);
    MultiTexWrapper::glActiveTextureARB1();
    glDisable(GL_TEXTURE_2D);
    MultiTexWrapper::glActiveTextureARB0();
    glDisable(GL_TEXTURE_2D);
    shadowMap->endShadowLookup();
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_Q);
    glDisable(GL_LIGHTING);
}

// The effects of every vehicle, level object and projectile; returns how many culling left out.
int GameClass::drawParticleEffects()
{
    const CameraSpace camera(cameraEye, cameraHeading, angleX);
    frameEffects.clear();
    int culled = gatherEffects(vehicles, camera, useFrustumCulling, frameEffects);
    culled += gatherEffects(levelObjects, camera, useFrustumCulling, frameEffects);
    culled += gatherEffects(projectiles, camera, useFrustumCulling, frameEffects);
    drawSortedParticleEngines(&frameEffects.list(), cameraEye, cameraCentre, angleX, cameraHeading);
    return culled;
}

void GameClass::drawSortedParticleEngines(std::list<ParticleEngineHelp>* effects, const float*, const float*,
                                          float rotX, float rotY)
{
    // A stable sort, deepest first: effects of equal depth keep their order, and are drawn reversed.
    effects->sort();
    for (auto it = effects->rbegin(); it != effects->rend(); ++it) {
        it->getEngine()->drawSorted(rotX, rotY + 180.0f, 0.0f);
    }
}

void GameClass::drawOverlays(int culled)
{
    if (showMiniMap) {
        drawMiniMap();
    }
    if (showStats) {
        drawStats();
    }
    if (missionComplete) {
        drawMissionComplete();
    }
    if (messageTime > 0.0f && !message.empty()) {
        drawWhiteText(message.c_str());
    }
    if (displayFPS) {
        formatFpsText(fpsText, sizeof(fpsText), fps, useFrustumCulling, culled);
        font.drawHorizontal(0.01f * width, 0.02f * height, 0.0f, OVERLAY_YELLOW, OVERLAY_FONT, fpsText);
    }
    if (displayHelp) {
        for (int i = 0; i < 2; ++i) {
            font.drawHorizontal(0.01f * width, HELP_LINE_Y[i] * height, 0.0f, OVERLAY_YELLOW, OVERLAY_FONT,
                                HELP_LINES[i]);
        }
    }
}

void GameClass::drawStats()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glLoadIdentity();
    if (spieler1 != nullptr) {
        glColor3f(0.0f, 0.0f, 0.0f);
    }
    glPopMatrix();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void GameClass::drawMissionComplete()
{
    drawWhiteText(MISSION_COMPLETE_TEXT);
}

// The mission-complete text and the messages share one place in the window.
void GameClass::drawWhiteText(const char* text) const
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glLoadIdentity();
    font.drawHorizontal(0.4f * width, 0.4f * height, 0.0f, OVERLAY_WHITE, OVERLAY_FONT, text);
    glPopMatrix();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

// The level's background picture 7 units wide, 10 units in front of the eye, centred on the followed
// tank and turning with the camera, so that what lies ahead of it is above it; with the objects, tanks
// and shots on it. The camera's heading points back from the tank, hence the half turn.
void GameClass::drawMiniMap()
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureHolder.getTextureIDByString(currentLevel->getBGPicture()));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    loadMiniMapMatrix();
    glColor3f(0.0f, 0.0f, 0.0f);
    sendMiniMapQuad();
    drawMiniMapObjects();
    glPopMatrix();
    glColor3f(0.0f, 0.0f, 0.0f);
    glDisable(GL_POINT_SMOOTH);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

// The map's level plane: x across, z up, the followed point at the centre of the view.
void GameClass::loadMiniMapMatrix() const
{
    const float s = (currentLevel->getX2() - currentLevel->getX1()) / 7.0f;
    glLoadIdentity();
    glRotatef(-(cameraHeading + 180.0f), 0.0f, 0.0f, 1.0f);
    glScalef(-1.0f, 1.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, -10.0f);
    glScalef(1.0f / s, 1.0f / s, 1.0f / s);
    glTranslatef(-cameraCentre[0], -cameraCentre[2], 0.0f);
}

// The level's extent with the whole picture on it.
void GameClass::sendMiniMapQuad() const
{
    const float x1 = currentLevel->getX1();
    const float x2 = currentLevel->getX2();
    const float z1 = currentLevel->getZ1();
    const float z2 = currentLevel->getZ2();
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x1, z2, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x2, z2, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x2, z1, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x1, z1, 0.0f);
    glEnd();
}

// The map's picture covers every pixel of its quad at the end of the frame, with neither blending nor
// the depth test, so nothing the scene shades under it is ever seen. Before the scene the same quad
// writes depth MAP_FOOTPRINT_DEPTH there, colour untouched, and the scene's fragments behind that fail
// the depth test before they are shaded. Every pixel stays the same:
// - Under the quad each depth value is then the lesser of that depth and the one the frame would have
//   had, as long as the depth test lets the nearer fragment through; other depth functions draw as
//   before.
// - The frame-rate and help texts, drawn last with the depth test at depth 0.5, lie in front of that
//   depth, so they pass or fail where they would have.
// - A picture with an alpha channel could let the alpha test show the scene through it, and wire
//   frames leave the quad's inside to the scene: both are drawn as before.
void GameClass::reserveMiniMapFootprint()
{
    if (!showMiniMap || showWireFrame) {
        return;
    }
    GLint depthFunction = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    if ((depthFunction != GL_LESS && depthFunction != GL_LEQUAL) || !miniMapPictureIsOpaque()) {
        return;
    }
    const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthRange(MAP_FOOTPRINT_DEPTH, MAP_FOOTPRINT_DEPTH);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    loadMiniMapMatrix();
    sendMiniMapQuad();
    glPopMatrix();
    if (culling) {
        glEnable(GL_CULL_FACE);
    }
    // The game draws everything else with the whole depth range.
    glDepthRange(0.0, 1.0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Whether the level's map picture is one without an alpha channel. Asked of the picture, not of its
// texture: a texture is made by its first request, and the terrain's first draw asks for the ground
// with its mip-maps.
bool GameClass::miniMapPictureIsOpaque()
{
    return textureHolder.getTextureByString(currentLevel->getBGPicture())->getIlImageColorDepth() == 3;
}

// The objects as the map shows them, whatever the render options say; the shots as points.
void GameClass::drawMiniMapObjects()
{
    glPushMatrix();
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glColor3f(0.75f, 0.75f, 0.75f);
    for (LvlObject* object : levelObjects) {
        object->draw(0.0f, 0.0f, false, true, 1, 0, 1);
    }
    for (Fahrzeug* vehicle : vehicles) {
        vehicle->draw(0.0f, 0.0f, false, true, 1, 0, 1);
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    // Lit, the points would take the material's colour, not their own.
    glDisable(GL_LIGHTING);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(2.0f);
    glBegin(GL_POINTS);
    for (const Projektil* projectile : projectiles) {
        if (projectile->getStatus() == Projektil::STATUS_EXPLODING) {
            glColor3f(1.0f, 1.0f, 0.0f);
        } else {
            glColor3f(0.0f, 0.0f, 1.0f);
        }
        const float* p = projectile->getPos();
        glVertex3f(p[0], p[2], -0.0f);
    }
    glEnd();
    glEnable(GL_LIGHTING);
}
