// A small viewer of the shipped world: the first level's terrain, objects and tanks under the sky
// cube, drawn the way the game lays them out (models from their second frame, turned -90 degrees about
// x, sky faces on a cube around the eye). With "--shot FILE [HEADING DISTANCE HEIGHT]" it draws one
// frame, writes it as a PNG and quits; without, it keeps turning the camera around the village. Run it
// from the repository root.
#include "foundation/math/Vector3D.h"
#include "game/level/Level.h"
#include "game/level/LevelFileReader.h"
#include "game/level/ObjectData.h"
#include "game/level/SkyCube.h"
#include "game/level/VehicleData.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/ReadMD2Model.h"
#include "graphics/textures/TextureGenerator.h"
#include "graphics/textures/TextureHolder.h"
#include "platform/DirectoryListing.h"
#include "tools/common/Image.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <IL/il.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Window size in pixels; saveShot reads back exactly this many.
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
// Terrain quad edge in height-map samples; drawTerrain steps by its integer part.
constexpr float QUAD = 5.0f;

// All state display() needs, reached through the global pointer because GLUT callbacks take no
// arguments.
struct Scene {
    TextureHolder textures;
    std::map<std::string, std::unique_ptr<Md2Model>> models;
    std::unique_ptr<Level> level;
    // One height sample per map texel, row-major with mapSize samples per z row.
    std::vector<int> heights;
    int mapSize = 0;
    // Camera: heading around the village in degrees, distance and height of the eye.
    float angle = 8.0f;
    float distance = 56.0f;
    float eyeHeight = 7.0f;
    std::string shotPath;
};

// Set in main before any GLUT callback is registered.
Scene* scene = nullptr;

void loadScene(Scene& s)
{
    for (const std::string& file : platform::listDirectory("data/textures/", "*.*")) {
        // Names starting with a dot are skipped.
        if (file[0] != '.') {
            s.textures.setTextureByString("data/textures/" + file);
        }
    }
    for (const std::string& file : platform::listDirectory("data/model/", "*.md2")) {
        auto model = std::make_unique<Md2Model>();
        // Only models that ReadMD2Model reports as 1 are kept, keyed by file name; objects naming
        // any other model are skipped in drawModel.
        if (ReadMD2Model(("data/model/" + file).c_str(), model.get()) == 1) {
            s.models[file] = std::move(model);
        }
    }
    LevelFileReader reader;
    s.level.reset(reader.readLevelFile("data/level/lvl1.lvl"));
    const DevilImageDefinition* map = s.textures.getTextureByString(s.level->getHeightMap());
    // The map is taken as square: its width serves for both sides.
    s.mapSize = map->getIlImageWidth();
    for (int i = 0; i < s.mapSize * s.mapSize; ++i) {
        // Only the first channel of each pixel is read, stepping by the colour depth: with depth
        // 3, pixel i is at byte 3 * i.
        s.heights.push_back(map->getIlImageData()[i * map->getIlImageColorDepth()]);
    }
}

float height(const Scene& s, int x, int z)
{
    // Clamping lets neighbour lookups at a - 1 or past the far edge reuse the border sample.
    x = std::max(0, std::min(s.mapSize - 1, x));
    z = std::max(0, std::min(s.mapSize - 1, z));
    // A sample of 255 gives a height of 8.5.
    return static_cast<float>(s.heights[z * s.mapSize + x]) / 30.0f;
}

void bindMipmapped(Scene& s, const std::string& name)
{
    // Mipmap generation is on only around this bind and off again for later binds.
    TextureGenerator::setMipmapGeneration(true);
    glBindTexture(GL_TEXTURE_2D, s.textures.getTextureIDByString(name));
    TextureGenerator::setMipmapGeneration(false);
    // Trilinear filtering for the texture just bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void drawSky(Scene& s, const float* eye)
{
    glDisable(GL_LIGHTING);
    // With depth writes off, the terrain and models drawn afterwards cover the sky whatever the
    // cube's size.
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    // Clamped so face edges do not sample the opposite side of their texture; repeat is restored
    // afterwards for the rest of the scene.
    TextureGenerator::setTexWrapMode(GL_CLAMP_TO_EDGE);
    glPushMatrix();
    // The cube is centred on the eye, so it keeps the same distance as the camera moves.
    glTranslatef(eye[0], eye[1], eye[2]);
    for (const skycube::Face& q : skycube::FACES) {
        glBindTexture(GL_TEXTURE_2D, s.textures.getTextureIDByString(q.texture));
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2i(q.st[i][0], q.st[i][1]);
            glVertex3fv(q.corners[i]);
        }
        glEnd();
    }
    glPopMatrix();
    TextureGenerator::setTexWrapMode(GL_REPEAT);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
}

void terrainVertex(const Scene& s, int a, int b, float s0, float t0)
{
    // Centres the map on the origin: with mapSize 256, sample 0 sits at -128.
    const float half = static_cast<float>(s.mapSize) / 2.0f;
    // Central differences over two samples; with the 2 in the y component, flat ground gives (0,
    // 2, 0), which GL_NORMALIZE scales to unit length.
    const float dx = height(s, a + 1, b) - height(s, a - 1, b);
    const float dz = height(s, a, b + 1) - height(s, a, b - 1);
    glNormal3f(-dx, 2.0f, -dz);
    glTexCoord2f(s0, t0);
    glVertex3f(static_cast<float>(a) - half, height(s, a, b), static_cast<float>(b) - half);
}

void drawTerrain(Scene& s)
{
    glEnable(GL_TEXTURE_2D);
    bindMipmapped(s, s.level->getBGPicture());
    // With mapSize 256, a runs 0, 5, ... 255, and the last quad's far corner at 260 is clamped by
    // height().
    const int step = static_cast<int>(QUAD);
    glBegin(GL_QUADS);
    for (int a = 0; a < s.mapSize; a += step) {
        for (int b = 0; b < s.mapSize; b += step) {
            // Clockwise seen from above: the game's front faces.
            terrainVertex(s, a, b, 0.0f, 0.0f);
            // Each quad maps the whole background texture once, so the picture tiles every five
            // samples.
            terrainVertex(s, a + step, b, 0.0f, 1.0f);
            terrainVertex(s, a + step, b + step, 1.0f, 1.0f);
            terrainVertex(s, a, b + step, 1.0f, 0.0f);
        }
    }
    glEnd();
}

void drawModel(Scene& s, const ObjectData& object)
{
    const auto found = s.models.find(object.model);
    if (found == s.models.end()) {
        return;
    }
    const Md2Model& m = *found->second;
    // Only the first skin is used, looked up by its name after the last slash; with no slash, npos
    // + 1 is 0 and the whole name is kept.
    const std::string skin = m.skins[0];
    glPushMatrix();
    glTranslatef(object.pos[0], object.pos[1], object.pos[2]);
    glRotatef(object.rotation, 0.0f, 1.0f, 0.0f);
    // The -90 degree turn about x sends the model's z axis to world y; it runs after the scale and
    // before the y heading and the translation.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glScalef(object.size, object.size, object.size);
    bindMipmapped(s, skin.substr(skin.find_last_of('/') + 1));
    glBegin(GL_TRIANGLES);
    // Three indices per triangle; each index selects position, normal and texture coordinate
    // together.
    for (int i = 0; i < 3 * m.header.num_tris; ++i) {
        const int k = m.indices[i];
        glNormal3f(m.vertexNormals[k].x, m.vertexNormals[k].y, m.vertexNormals[k].z);
        glTexCoord2fv(m.texcoords[k]);
        glVertex3fv(m.vertices[k]);
    }
    glEnd();
    glPopMatrix();
}

void saveShot(const std::string& path)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(WIDTH) * HEIGHT * 3);
    // Tightly packed rows match the vector's indexing of three bytes per pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    Image shot(WIDTH, HEIGHT, Color{});
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // GL's first row is the bottom of the window.
            const unsigned char* p = &pixels[(static_cast<size_t>(HEIGHT - 1 - y) * WIDTH + x) * 3];
            // Bytes are mapped to 0 to 1 with full alpha.
            shot.at(x, y) = Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
        }
    }
    if (!shot.save(path, false)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
}

void display()
{
    Scene& s = *scene;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float r = s.angle * 0.017453292f;
    // The eye circles the origin: heading 0 puts it at z = -distance, heading 90 at x = distance.
    const float eye[3] = {std::sin(r) * s.distance, s.eyeHeight, -std::cos(r) * s.distance};
    // Always looks at the same point, 3 up and 10 toward -z.
    gluLookAt(eye[0], eye[1], eye[2], 0.0f, 3.0f, -10.0f, 0.0f, 1.0f, 0.0f);
    // w = 0 makes the light directional; set after the view matrix, it stays fixed in the world.
    const float light[4] = {-5.0f, 100.0f, -100.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    // The sky goes first because it writes no depth.
    drawSky(s, eye);
    drawTerrain(s);
    for (const ObjectData* object : *s.level->getObjectDataList()) {
        drawModel(s, *object);
    }
    for (const VehicleData* vehicle : *s.level->getVehicleDataList()) {
        drawModel(s, *vehicle);
    }
    glDisable(GL_TEXTURE_2D);
    if (!s.shotPath.empty()) {
        // Drawing must finish before the back buffer is read; the program exits without swapping.
        glFinish();
        saveShot(s.shotPath);
        std::exit(0);
    }
    glutSwapBuffers();
}

void idle()
{
    // 0.2 degrees per idle call.
    scene->angle += 0.2f;
    glutPostRedisplay();
}

void initGl()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise winding counts as front, matching the terrain and model order.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Needed because terrain normals and scaled model normals are not unit length.
    glEnable(GL_NORMALIZE);
    const float ambient[4] = {0.45f, 0.45f, 0.5f, 1.0f};
    const float diffuse[4] = {0.8f, 0.78f, 0.7f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<double>(WIDTH) / HEIGHT, 0.5, 1000.0);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    Scene s;
    // --shot is recognised only as the first argument.
    if (argc >= 3 && std::string(argv[1]) == "--shot") {
        s.shotPath = argv[2];
    }
    // The camera triple is read whenever there are exactly five arguments, even without --shot;
    // std::stof throws on text that is not a number.
    if (argc == 6) {
        s.angle = std::stof(argv[3]);
        s.distance = std::stof(argv[4]);
        s.eyeHeight = std::stof(argv[5]);
    }
    // DevIL is initialised before loadScene reads any texture.
    ilInit();
    loadScene(s);
    if (!s.level) {
        std::fprintf(stderr, "data/level/lvl1.lvl does not read; run from the repository root\n");
        return 1;
    }
    scene = &s;
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutCreateWindow("grellon data viewer");
    initGl();
    glutDisplayFunc(display);
    // Without a shot the camera keeps turning; with one, display exits after the first frame.
    if (s.shotPath.empty()) {
        glutIdleFunc(idle);
    }
    glutMainLoop();
    return 0;
}
