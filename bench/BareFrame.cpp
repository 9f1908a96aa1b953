// The lists and the framebuffer calls go straight to GL: this loop is the limit, without wrappers.
#define GL_GLEXT_PROTOTYPES
#include "bench/BareFrame.h"

#include "foundation/math/MATRIX4X4.h"
#include "foundation/math/Vector3D.h"
#include "game/GameClass.h"
#include "game/level/Level.h"
#include "game/level/SkyCube.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "graphics/lighting/LightMap.h"
#include "graphics/models/Md2Drawing.h"
#include "graphics/models/Md2Model.h"
#include "graphics/particles/ParticleEngine.h"
#include "graphics/textures/TextureHolder.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

// Multiplies degrees into radians for the camera's sine and cosine.
const float DEG = 0.017453292f;
// The fourth component 0 makes GL_LIGHT1 a directional light; the same point is also the eye of
// the shadow pass, which looks at the origin.
const float LIGHT_POSITION[4] = {-5.0f, 100.0f, -100.0f, 0.0f};
// Edge length of a terrain quad, both in world units and in height-grid steps, which advance
// together.
const int QUAD = 5;
// Width and height in texels of the depth texture and of the shadow pass's viewport.
const int SHADOW_SIZE = 1024;

// Both units get the coordinate before the vertex, because glVertex closes the vertex with the
// coordinates current at that moment.
void sendCorner(const float* corner, float s, float t)
{
    glMultiTexCoord2f(GL_TEXTURE0, s, t);
    glMultiTexCoord2f(GL_TEXTURE1, s, t);
    glVertex3fv(corner);
}

// Frame 1 of the model with per-vertex normals and the skin coordinates on units 0 and 1.
GLuint compileModel(const Md2Model& model)
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    // MD2 texture coordinates are in skin pixels; dividing by the skin size gives 0..1, e.g. s =
    // 128 on a 256-wide skin becomes 0.5.
    const float sw = static_cast<float>(model.header.skinwidth);
    const float sh = static_cast<float>(model.header.skinheight);
    for (int i = 0; i < model.header.num_tris; ++i) {
        const Md2Triangle& tri = model.tris[i];
        for (int j = 0; j < 3; ++j) {
            const Md2TexCoord& st = model.st[tri.st[j]];
            glNormal3fv(&model.vertexNormals[tri.vertex[j]].x);
            sendCorner(model.vertices[tri.vertex[j]], st.s / sw, st.t / sh);
        }
    }
    glEnd();
    glEndList();
    return list;
}

std::string skinOf(const Md2Model& model)
{
    // A model without skins gives an empty name.
    if (model.header.num_skins <= 0 || model.skins == nullptr) {
        return std::string();
    }
    // strnlen stops at the field's size, so a name that fills its field without a terminator is
    // still bounded.
    const std::string path(model.skins[0], strnlen(model.skins[0], sizeof(Md2Skin)));
    const std::size_t slash = path.rfind('/');
    // Only the part after the last slash is kept, e.g. "models/tank/skin.pcx" gives "skin.pcx"; a
    // name without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

BareFrame::BareFrame(GameClass& game_) : game(game_)
{
    // The terrain and sky lists, the object entries and the shadow framebuffer are all made once,
    // here.
    compileTerrain();
    compileSky();
    collectObjects();
    createShadowBuffer();
}

BareFrame::~BareFrame()
{
    // Each list here is one compiled model, shared by every object of that model.
    for (const GLuint list : modelLists) {
        glDeleteLists(list, 1);
    }
    glDeleteLists(terrainList, 1);
    glDeleteLists(terrainListWithoutMaps, 1);
    glDeleteLists(skyList, 1);
    glDeleteFramebuffers(1, &shadowBuffer);
    glDeleteTextures(1, &depthTexture);
}

// One light map per quad, made by the game's own light-map code and read from its atlas, one bind per
// atlas page: the maps are packed by the game, so these binds are the least the terrain needs.
void BareFrame::compileTerrain()
{
    Level& level = *game.getCurrentLevel();
    const LightMapAtlas& atlas = level.getLightMap().getAtlas();
    // Heights are read at the grid indices a and b, not at the centred positions.
    const auto height = [&](int a, int b) { return level.heightAt(a, b); };
    // The level is centred on the origin, e.g. X1 = 0 and X2 = 100 give cx = 50, so x runs -50,
    // -45, ... 45 while a runs 0 ... 95: twenty quads a row.
    const float cx = level.getX1() + (level.getX2() - level.getX1()) / 2.0f;
    const float cz = level.getZ1() + (level.getZ2() - level.getZ1()) / 2.0f;
    std::vector<std::array<float, 12>> quads;
    for (float x = level.getX1() - cx, a = 0; x < level.getX2() - cx; x += QUAD, a += QUAD) {
        for (float z = level.getZ1() - cz, b = 0; z < level.getZ2() - cz; z += QUAD, b += QUAD) {
            const int ia = static_cast<int>(a), ib = static_cast<int>(b);
            // The four corners in order around the quad, each with the height at its grid point.
            const float corners[4][3] = {{x, height(ia, ib), z},
                                         {x + QUAD, height(ia + QUAD, ib), z},
                                         {x + QUAD, height(ia + QUAD, ib + QUAD), z + QUAD},
                                         {x, height(ia, ib + QUAD), z + QUAD}};
            std::array<float, 12> flat;
            // Packed as twelve floats, so corner i starts at index 3 * i.
            std::memcpy(flat.data(), corners, sizeof corners);
            quads.push_back(flat);
        }
    }
    // Set outside the lists: the page binds compiled below act on whichever unit is active when a
    // list is called, and draw makes that unit 1.
    glActiveTexture(GL_TEXTURE0);
    // Ground coordinates per corner: each quad shows the whole ground texture once.
    const float coords[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    // Each quad as two triangles, corners 0-1-2 and 0-2-3, so all quads share one GL_TRIANGLES
    // batch.
    const int split[6] = {0, 1, 2, 0, 2, 3};
    // Two lists from the same quads: one binds the atlas pages, the other leaves the light-map
    // unit's binding alone for frames without light maps.
    for (const bool withMaps : {true, false}) {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glNormal3f(0.0f, 1.0f, 0.0f);
        // Page starts at 0, so the first quad's page is bound unless it is 0.
        GLuint page = 0;
        glBegin(GL_TRIANGLES);
        // The quad index, counted x-major then z, is the key the atlas is asked for.
        for (std::size_t q = 0; q < quads.size(); ++q) {
            const int index = static_cast<int>(q);
            // glBindTexture may not come between glBegin and glEnd, so a new page closes the
            // batch, binds and opens another; this happens only where the page changes.
            if (withMaps && atlas.pageOf(index) != page) {
                glEnd();
                page = atlas.pageOf(index);
                glBindTexture(GL_TEXTURE_2D, page);
                glBegin(GL_TRIANGLES);
            }
            for (const int i : split) {
                float s = 0.0f, t = 0.0f;
                // The atlas turns the corner's 0..1 position in quad q into coordinates inside its
                // page.
                atlas.coordsOf(index, coords[i][0], coords[i][1], s, t);
                glMultiTexCoord2f(GL_TEXTURE0, coords[i][0], coords[i][1]);
                glMultiTexCoord2f(GL_TEXTURE1, s, t);
                glVertex3fv(&quads[q][3 * i]);
            }
        }
        glEnd();
        glEndList();
        (withMaps ? terrainList : terrainListWithoutMaps) = list;
    }
}

void BareFrame::compileSky()
{
    TextureHolder& textures = *game.getTextureHolder();
    // Names are looked up before compiling, so the list holds fixed names and no lookup happens
    // per frame.
    GLuint ids[skycube::FACE_COUNT];
    for (int f = 0; f < skycube::FACE_COUNT; ++f) {
        ids[f] = textures.getTextureIDByString(skycube::FACES[f].texture);
    }
    skyList = glGenLists(1);
    glNewList(skyList, GL_COMPILE);
    for (int f = 0; f < skycube::FACE_COUNT; ++f) {
        const skycube::Face& face = skycube::FACES[f];
        glBindTexture(GL_TEXTURE_2D, ids[f]);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2i(face.st[k][0], face.st[k][1]);
            glVertex3fv(face.corners[k]);
        }
        glEnd();
    }
    glEndList();
}

void BareFrame::collectObjects()
{
    TextureHolder& textures = *game.getTextureHolder();
    std::map<const Md2Model*, GLuint> lists;
    // Each level object and vehicle becomes one entry; a missing model, or one with fewer than two
    // frames, is skipped.
    const auto add = [&](const SpielObject* object) {
        const Md2Model* model = object->getModell()->getModel();
        if (model == nullptr || model->header.num_frames < 2) {
            return;
        }
        // operator[] inserts 0 for a model seen first, so 0 means not yet compiled; later objects
        // of the same model reuse its list.
        GLuint& list = lists[model];
        if (list == 0) {
            list = compileModel(*model);
            modelLists.push_back(list);
        }
        // The light-map texture is looked up under the actor's name followed by "light".
        objects.push_back({object, model, list, textures.getTextureIDByString(skinOf(*model)),
                           textures.getTextureIDByString(object->getActorName() + "light"),
                           object->getModell()->getScale()});
    };
    for (const LvlObject* object : *game.getLevelObjectVektor()) {
        add(object);
    }
    for (const Fahrzeug* vehicle : *game.getFahrzeugvektor()) {
        add(vehicle);
    }
}

void BareFrame::createShadowBuffer()
{
    // The null data allocates storage only; the texels stay undefined until the shadow pass writes
    // them.
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_SIZE, SHADOW_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares the lookup's r with the stored depth, giving 1 where r <= depth (lit) and
    // 0 otherwise; the intensity mode puts that result in every channel, alpha included.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_INTENSITY);
    glGenFramebuffers(1, &shadowBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    // With no colour attachment, draw and read buffers set to none keep the framebuffer complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // Unbound so that later drawing goes to the window until shadowPass binds it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The game's camera: behind and above player 1's vehicle at the game's pitch, distance and view heading.
void BareFrame::setCamera()
{
    const Fahrzeug* followed = game.getFahrzeugSpieler1();
    const float* p = followed->getPos();
    // The heading is kept for the particles and the mini-map, which turn with the camera.
    heading = game.viewHeading(followed->getRotY());
    const float a = game.getAngleX() * DEG;
    const float b = heading * DEG;
    // With pitch a and distance d the eye sits d cos a away in the ground plane along the heading
    // and -d sin a above the vehicle, e.g. d = 10, a = -30 degrees, heading 0 give the offset (0,
    // 5, 8.66).
    const float z = game.getCamDistance() * std::cos(a);
    const float offset[3] = {z * std::sin(b), -game.getCamDistance() * std::sin(a), z * std::cos(b)};
    for (int i = 0; i < 3; ++i) {
        centre[i] = p[i];
        eye[i] = p[i] + offset[i];
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye[0], eye[1], eye[2], centre[0], centre[1], centre[2], 0.0, 1.0, 0.0);
    // Saved because the shadow pass replaces the modelview; draw reloads the view from here.
    glGetFloatv(GL_MODELVIEW_MATRIX, camera);
}

void BareFrame::drawObjects(bool textured, bool lightMaps, int mode) const
{
    for (const Drawn& drawn : objects) {
        const float* p = drawn.object->getPos();
        // Applied to the vertices from the last call back: scale, tip the model's z axis up onto
        // world y with the -90 degree turn about x, turn by the object's heading, move it to its
        // place.
        glPushMatrix();
        glTranslatef(p[0], p[1], p[2]);
        glRotatef(drawn.object->getRotY(), 0.0f, 1.0f, 0.0f);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        glScalef(drawn.scale, drawn.scale, drawn.scale);
        // The shadow pass passes false: only depth is written, so no skin is bound.
        if (textured) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, drawn.skin);
            if (lightMaps) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, drawn.lightMap);
            }
        }
        switch (mode) {
        case 0:
            md2drawing::sendImmediate(*drawn.model);
            break;
        case 1:
            glCallList(drawn.list);
            break;
        case 2:
            md2drawing::sendVertexArrays(*drawn.model);
            break;
        default:
            // The vertex-buffer mode draws no models.
            break;
        }
        glPopMatrix();
    }
}

// The casters from the light, straight into the depth texture.
void BareFrame::shadowPass()
{
    // Everything until the framebuffer is unbound goes into the depth texture, at its full size.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer);
    glViewport(0, 0, SHADOW_SIZE, SHADOW_SIZE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    // The camera projection set by draw is pushed here and restored below.
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(50.0, 1.0, 50.0, 300.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(LIGHT_POSITION[0], LIGHT_POSITION[1], LIGHT_POSITION[2], 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    // Culling front faces stores the casters' back faces, so a lit surface does not shadow itself.
    glCullFace(GL_FRONT);
    glShadeModel(GL_FLAT);
    // Only depth is written; flat shading and the colour mask spare the colour work.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Only the objects cast shadows: the terrain is not drawn here.
    drawObjects(false, false, renderMode);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glShadeModel(GL_SMOOTH);
    glCullFace(GL_BACK);
    MATRIX4X4 lightProjection, lightView;
    // Read after drawing: drawObjects pushes and pops around each object, so the modelview still
    // holds the light's view.
    glGetFloatv(GL_MODELVIEW_MATRIX, lightView.entries);
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, lightProjection.entries);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Halving and shifting by a half takes the light's clip range -1..1 to the texture range 0..1:
    // -1 maps to 0, 1 maps to 1.
    const MATRIX4X4 bias(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f,
                         0.5f, 1.0f);
    // Bias after projection after view, so light holds the step from a world position to its
    // depth-texture coordinates.
    const MATRIX4X4 textureMatrix = bias * lightProjection * lightView;
    std::memcpy(light, textureMatrix.entries, sizeof light);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window's viewport is restored for the camera pass.
    glViewport(0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

// Eye-linear coordinates on unit 2 whose planes are the light's texture matrix: set under the camera
// view, GL turns eye space back into the world before applying them.
void BareFrame::bindShadowLookup()
{
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glEnable(GL_TEXTURE_2D);
    const GLenum coords[4] = {GL_S, GL_T, GL_R, GL_Q};
    const GLenum enables[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
    for (int i = 0; i < 4; ++i) {
        // Plane i is row i of the column-major matrix in light, so the generated s, t, r and q
        // equal that matrix times the position.
        const float plane[4] = {light[i], light[4 + i], light[8 + i], light[12 + i]};
        glTexGeni(coords[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGenfv(coords[i], GL_EYE_PLANE, plane);
        glEnable(enables[i]);
    }
    // A fragment in shadow keeps 40 % of its colour: unit 2 leaves min(1, comparison + 0.4) in the alpha,
    // unit 3 scales the colour by it, as the game does where the compare fail value is not offered.
    const float shadowLevel[4] = {0.0f, 0.0f, 0.0f, 0.4f};
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_ADD);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_CONSTANT);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, shadowLevel);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // Unit 3 multiplies the colour by unit 2's alpha: a texel of 0.8 in shadow becomes 0.8 x 0.4 =
    // 0.32, while a lit texel stays 0.8.
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    // The alpha goes back to the primary colour's, dropping the shadow factor.
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PRIMARY_COLOR);
}

void BareFrame::drawParticles()
{
    for (Fahrzeug* vehicle : *game.getFahrzeugvektor()) {
        for (ParticleEngine* effect : *vehicle->getParticleEngineVector()) {
            effect->drawSorted(game.getAngleX(), heading + 180.0f, 0);
        }
    }
}

// The game's mini-map in the camera projection, and its texts at the same places in the same font.
void BareFrame::drawOverlays() const
{
    const Level& level = *game.getCurrentLevel();
    const float x1 = level.getX1(), x2 = level.getX2(), z1 = level.getZ1(), z2 = level.getZ2();
    // s shrinks the level's width to seven units, e.g. X1 = 0 and X2 = 70 give s = 10.
    const float s = (x2 - x1) / 7.0f;
    // Depth test and culling are off so the map lies over the scene; both are turned on again at
    // the end.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, game.getTextureHolder()->getTextureIDByString(level.getBGPicture()));
    glPushMatrix();
    // Read from the bottom up on a vertex: move the followed vehicle's x and z to the origin,
    // shrink by s, set ten units into the screen, mirror x, and turn with the camera's heading.
    glLoadIdentity();
    glRotatef(-(heading + 180.0f), 0.0f, 0.0f, 1.0f);
    glScalef(-1.0f, 1.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, -10.0f);
    glScalef(1.0f / s, 1.0f / s, 1.0f / s);
    glTranslatef(-centre[0], -centre[2], 0.0f);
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
    // The -90 degree turn about x sends world z to map y and height into the screen, so objects
    // land on the map at their own x and z.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    // The mini-map draws its objects from the lists in every render mode.
    drawObjects(true, true, 1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    // Lighting off, so the text's raster colour is the yellow set next.
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 0.0f);
    const char* const lines[3] = {
        "45.00 fps                Objects not drawn by Frustumculling:3",
        "F1 = Help | F2 = FPS | F3 = Wired | F4 = TexQuality | F5 = MipMap | F6 = VertexArrays",
        "F7 = DisplayList | F8 = Frustum | F9 = Transparency | F10 = Lightmap | F11 = Shadowmap"};
    const float tops[3] = {0.02f, 0.05f, 0.08f};
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    for (int i = 0; i < 3; ++i) {
        // glWindowPos counts from the bottom left: in an 800 x 600 window the lines start at x = 8
        // and y = 588, 570 and 552.
        glWindowPos2f(0.01f * width, height - tops[i] * height);
        glutBitmapString(GLUT_BITMAP_9_BY_15, reinterpret_cast<const unsigned char*>(lines[i]));
    }
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void BareFrame::draw(bool shadows, bool lightMaps, bool overlays)
{
    // This projection serves every frame; setCamera then sets the modelview.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80.0, 1.0, 1.0, 5000.0);
    setCamera();
    if (shadows) {
        shadowPass();
    }
    // Cleared after the shadow pass, which cleared only its own depth buffer.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadMatrixf(camera);
    // Set under the camera view, because GL transforms a light's position by the current
    // modelview.
    glLightfv(GL_LIGHT1, GL_POSITION, LIGHT_POSITION);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    if (shadows) {
        // The generation planes are taken under the identity modelview, then the camera is loaded
        // again for drawing.
        glLoadIdentity();
        bindShadowLookup();
        glLoadMatrixf(camera);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE1);
    if (lightMaps) {
        glEnable(GL_TEXTURE_2D);
    }
    drawObjects(true, lightMaps, renderMode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D,
                  game.getTextureHolder()->getTextureIDByString(game.getCurrentLevel()->getBGPicture()));
    // Unit 1 is active when the list runs, so its page binds reach the light-map unit while unit 0
    // keeps the ground picture.
    glActiveTexture(GL_TEXTURE1);
    glCallList(lightMaps ? terrainList : terrainListWithoutMaps);
    // Unit 1 is still active here; units 3 and 2 and unit 2's coordinate generation follow, so the
    // sky and the particles get none of them.
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE3);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE2);
    glDisable(GL_TEXTURE_2D);
    for (const GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
        glDisable(gen);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    // The sky box follows the eye, so it never comes nearer or goes farther as the camera moves;
    // white with lighting off leaves its textures' colours unchanged.
    glTranslatef(eye[0], eye[1], eye[2]);
    glColor3f(1.0f, 1.0f, 1.0f);
    glCallList(skyList);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    drawParticles();
    glEnable(GL_LIGHTING);
    if (overlays) {
        drawOverlays();
        // drawOverlays leaves lighting off, so it is turned on again.
        glEnable(GL_LIGHTING);
    }
    glutSwapBuffers();
    // glFinish waits for the GPU, so a timed frame includes its drawing.
    glFinish();
}
