// The level's ground and sky: the height grid read from the height map at the level start, the terrain
// drawn as light-mapped 5 x 5 quads every frame (its physics mesh made at the first draw), and the
// textured cube of the sky around the camera.
#include "game/level/Level.h"

#include "foundation/BackgroundTask.h"
#include "game/GameClass.h"
#include "game/level/SkyCube.h"
#include "graphics/models/MultiTexWrapper.h"
#include "graphics/textures/TextureGenerator.h"
#include "graphics/textures/TextureHolder.h"
#include "physx-klassen/PhysXAccess.h"

#include <GL/gl.h>
#include <IL/il.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>
#include <vector>

namespace {

const float QUAD_SIZE = 5.0f;
const int QUAD_STEP = 5;
const float HEIGHT_SCALE = 30.0f;
const char* const TERRAIN_ACTOR = "heightmap";
const float TERRAIN_ANGLE = -90.0f;

void setCorner(float* corner, float x, float y, float z)
{
    corner[0] = x;
    corner[1] = y;
    corner[2] = z;
}

} // namespace

void Level::calculateSurfaceMesh()
{
    DevilImageDefinition empty;
    const DevilImageDefinition* image =
        gameClass != nullptr ? gameClass->getTextureHolder()->getTextureByString(heightMap) : &empty;
    int depth = image->getIlImageColorDepth();
    int w = std::max(image->getIlImageWidth(), 0);
    int h = std::max(image->getIlImageHeight(), 0);
    std::printf("Data Color Depth: %i\n", depth);
    std::printf("Image format: %i\n", image->getIlImageFormat());
    std::printf("Image width: %i\n", image->getIlImageWidth());
    std::printf("Image height: %i\n", image->getIlImageHeight());
    std::fflush(stdout);

    std::vector<unsigned char> pixels;
    if (image->getIlTextureID() != 0 && depth > 0 && w > 0 && h > 0) {
        pixels.resize(static_cast<std::size_t>(depth) * w * h);
        ilBindImage(image->getIlTextureID());
        ilCopyPixels(0, 0, 0, w, h, 1, static_cast<ILenum>(image->getIlImageFormat()), IL_UNSIGNED_BYTE,
                     pixels.data());
        scaleToTerrain(pixels, depth, w, h);
    }
    fillHeightGrid(pixels.empty() ? nullptr : pixels.data(), depth, pixels.empty() ? 0 : w,
                   pixels.empty() ? 0 : h);
    meshTriCount = (w + 2) * (h + 2) * 2 / 5;
}

namespace {

// Whole units of a terrain side, 0 when the bounds give no terrain the grid can hold.
int terrainSide(float low, float high)
{
    const double side = std::floor(double(high) - double(low));
    return side >= 1.0 && side <= Level::MAX_TERRAIN_EXTENT ? static_cast<int>(side) : 0;
}

} // namespace

// The grid has one entry per unit of the terrain: a map of another size is scaled to it (nearest
// pixel), so every quad corner finds its height and the ground lies where the level's objects expect it.
// The scaled pixels keep only the byte the heights come from.
void Level::scaleToTerrain(std::vector<unsigned char>& pixels, int& depth, int& w, int& h) const
{
    const int tw = terrainSide(x1, x2);
    const int th = terrainSide(z1, z2);
    if (tw == 0 || th == 0 || (tw == w && th == h)) {
        return;
    }
    std::fprintf(stderr,
                 "Height map \"%s\" of level \"%s\" is %i x %i pixels, its terrain %i x %i units: "
                 "the map is scaled to the terrain\n",
                 heightMap.c_str(), lvlName.c_str(), w, h, tw, th);
    std::fflush(stderr);
    std::vector<unsigned char> scaled(static_cast<std::size_t>(tw) * th);
    for (int row = 0; row < th; ++row) {
        const std::size_t from = static_cast<std::size_t>(row) * h / th * w;
        for (int column = 0; column < tw; ++column) {
            scaled[static_cast<std::size_t>(row) * tw + column] =
                pixels[(from + static_cast<std::size_t>(column) * w / tw) * depth];
        }
    }
    pixels.swap(scaled);
    depth = 1;
    w = tw;
    h = th;
}

// Rows of w + 1 entries: each row of the map with one entry repeated where the walk over the grid meets a
// multiple of w, and a last row equal to the one above it. A pixel's height is its first byte.
void Level::fillHeightGrid(const unsigned char* pixels, int depth, int w, int h)
{
    gridWidth = w;
    gridHeight = h;
    heights.assign(static_cast<std::size_t>(w + 1) * (h + 1), 0);
    const int cells = w * h;
    int n = 0;
    for (int t = 0; t < (w + 1) * h; ++t) {
        if (t > 0 && t % w == 0) {
            heights[t] = heights[t - 1];
            if (t >= cells) {
                heights[t + w + 1] = heights[t - 1];
            }
            continue;
        }
        const int value = pixels[static_cast<std::size_t>(depth) * n];
        heights[t] = value;
        if (t >= cells - 1) {
            heights[t + w + 1] = value;
        }
        ++n;
    }
}

float Level::heightAt(int a, int b) const
{
    if (heights.empty()) {
        return 0.0f;
    }
    const int column = std::clamp(a, 0, gridWidth);
    const int row = std::clamp(b, 0, gridHeight);
    return static_cast<float>(heights[column + row * (gridWidth + 1)]) / HEIGHT_SCALE;
}

namespace {

// Kept within [0, side]; a value that is no number goes to 0.
double onTerrain(double offset, double side)
{
    return offset > 0.0 ? std::min(offset, side) : 0.0;
}

// The offsets from the terrain's corner, [first, last], under a footprint of half side half around at.
void footprintSpan(float at, float half, float low, float high, double& first, double& last)
{
    const double side = onTerrain(double(high) - double(low), double(Level::MAX_TERRAIN_EXTENT));
    const double offset = onTerrain(double(at) + side / 2.0, side);
    first = onTerrain(offset - half, side);
    last = std::max(first, onTerrain(offset + half, side));
}

// The ends of [low, high] and the multiples of the quad step between them.
std::vector<double> gridCuts(double low, double high)
{
    std::vector<double> cuts = {low};
    for (double at = (std::floor(low / QUAD_STEP) + 1.0) * QUAD_STEP; at < high; at += QUAD_STEP) {
        cuts.push_back(at);
    }
    cuts.push_back(high);
    return cuts;
}

} // namespace

// The quad with its corner at grid offsets (qa, qb) is split along its diagonal from that corner, as the
// physics mesh is: (0, 1, 2) and (0, 2, 3) of the corners in drawing order.
float Level::surfaceHeight(double a, double b) const
{
    a = onTerrain(a, MAX_TERRAIN_EXTENT);
    b = onTerrain(b, MAX_TERRAIN_EXTENT);
    const int qa = static_cast<int>(std::floor(a / QUAD_STEP)) * QUAD_STEP;
    const int qb = static_cast<int>(std::floor(b / QUAD_STEP)) * QUAD_STEP;
    const double u = (a - qa) / QUAD_STEP;
    const double v = (b - qb) / QUAD_STEP;
    const double h0 = heightAt(qa, qb);
    const double h2 = heightAt(qa + QUAD_STEP, qb + QUAD_STEP);
    if (u >= v) {
        const double h1 = heightAt(qa + QUAD_STEP, qb);
        return static_cast<float>(h0 + (h1 - h0) * u + (h2 - h1) * v);
    }
    const double h3 = heightAt(qa, qb + QUAD_STEP);
    return static_cast<float>(h0 + (h3 - h0) * v + (h2 - h3) * u);
}

// The surface is flat over each triangle, so its highest point over the rectangle lies where the
// rectangle's corners or edges meet the triangles' edges, or on a grid corner inside: only those points
// are looked at. Offsets are kept to the terrain.
float Level::groundHeightUnder(float x, float z, float halfX, float halfZ) const
{
    if (heights.empty()) {
        return 0.0f;
    }
    double a0 = 0.0, a1 = 0.0, b0 = 0.0, b1 = 0.0;
    footprintSpan(x, halfX, x1, x2, a0, a1);
    footprintSpan(z, halfZ, z1, z2, b0, b1);
    const std::vector<double> columns = gridCuts(a0, a1);
    const std::vector<double> rows = gridCuts(b0, b1);
    float highest = surfaceHeight(a0, b0);
    for (const double a : columns) {
        for (const double b : rows) {
            highest = std::max(highest, surfaceHeight(a, b));
        }
    }
    // The diagonals, where a - b is a multiple of the step, cross an edge at [along0, along1] that
    // lies at the fixed offset across.
    const auto diagonals = [this, &highest](double along0, double along1, double across, bool edgeAlongA) {
        for (double at = across + std::ceil((along0 - across) / QUAD_STEP) * QUAD_STEP; at <= along1;
             at += QUAD_STEP) {
            highest = std::max(highest, edgeAlongA ? surfaceHeight(at, across) : surfaceHeight(across, at));
        }
    };
    for (const double b : {b0, b1}) {
        diagonals(a0, a1, b, true);
    }
    for (const double a : {a0, a1}) {
        diagonals(b0, b1, a, false);
    }
    return highest;
}

// Column by column, and within a column row by row, from the terrain's corner; the terrain is centred on
// the origin.
void Level::buildTerrainQuads()
{
    terrainQuads.clear();
    const float cx = x1 + (x2 - x1) / 2.0f;
    const float cz = z1 + (z2 - z1) / 2.0f;
    const float endX = x2 - cx;
    const float endZ = z2 - cz;
    float x = x1 - cx;
    for (int a = 0; x < endX; a += QUAD_STEP, x += QUAD_SIZE) {
        float z = z1 - cz;
        for (int b = 0; z < endZ; b += QUAD_STEP, z += QUAD_SIZE) {
            TerrainQuad quad;
            setCorner(quad.corners[0], x, heightAt(a, b), z);
            setCorner(quad.corners[1], x + QUAD_SIZE, heightAt(a + QUAD_STEP, b), z);
            setCorner(quad.corners[2], x + QUAD_SIZE, heightAt(a + QUAD_STEP, b + QUAD_STEP), z + QUAD_SIZE);
            setCorner(quad.corners[3], x, heightAt(a, b + QUAD_STEP), z + QUAD_SIZE);
            terrainQuads.push_back(quad);
        }
    }
    std::fill_n(terrainLow, 3, 1.0e30f);
    std::fill_n(terrainHigh, 3, -1.0e30f);
    for (const TerrainQuad& quad : terrainQuads) {
        for (const float* corner : quad.corners) {
            for (int axis = 0; axis < 3; ++axis) {
                terrainLow[axis] = std::min(terrainLow[axis], corner[axis]);
                terrainHigh[axis] = std::max(terrainHigh[axis], corner[axis]);
            }
        }
    }
    terrainEdgeLow = 1.0e30f;
    for (const TerrainQuad& quad : terrainQuads) {
        for (const float* corner : quad.corners) {
            if (corner[0] == terrainLow[0] || corner[0] == terrainHigh[0] || corner[2] == terrainLow[2] ||
                corner[2] == terrainHigh[2]) {
                terrainEdgeLow = std::min(terrainEdgeLow, corner[1]);
            }
        }
    }
}

// What stays the same for the level's run: the quads, the ground texture, the quads' light maps, the
// physics actor and the sky's textures, all made once, in the level's first terrain draw; the quads'
// lists follow as each is first drawn.
void Level::prepareTerrain()
{
    startPreparingTerrain().get();
}

// All of the preparation but the actor, which is made on a thread of its own: it needs the quads and the
// physics only, the rest the quads and the GL only. The returned future is the actor's.
std::future<void> Level::startPreparingTerrain()
{
    // An actor still being made reads the quads that are built anew here.
    finishTerrainActor();
    buildTerrainQuads();
    loadGroundTexture();
    std::future<void> actor = startBackgroundTask([this] { makeTerrainActor(); });
    makeQuadLightMaps();
    deleteTerrainLists();
    if (gameClass != nullptr && !skyTexturesLoaded) {
        TextureGenerator::setTexWrapMode(GL_CLAMP_TO_EDGE);
        loadSkyTextures();
        TextureGenerator::setTexWrapMode(GL_REPEAT);
    }
    firstDraw = false;
    return actor;
}

// The first draw compiles and draws the terrain while the actor is made; it returns with the actor there,
// unless its wait was put off.
void Level::drawSurface(bool, bool lightmap, int, int textureQuality, int mipMappingQuality, bool texture)
{
    std::future<void> actor;
    if (firstDraw) {
        actor = startPreparingTerrain();
    }
    // Each list is compiled when it is first drawn: light maps switched on or off later cost their
    // list then, not in the first frame.
    unsigned int& list = terrainLists[lightmap ? 1 : 0];
    if (list == 0) {
        compileTerrainList(lightmap);
    }
    lightMap.initial();
    if (texture) {
        bindGroundTexture(textureQuality, mipMappingQuality);
    }
    if (list != 0) {
        // Each run but the last goes to the renderer as soon as it is sent: a software renderer shades
        // nothing of a batch before it is flushed, and its threads would wait for the whole terrain
        // otherwise. The last run goes with the sky and the effects: a batch of its own would keep the
        // threads waiting at its end for the little that follows.
        for (int run = 0; run < TERRAIN_RUNS; ++run) {
            glCallList(list + run);
            if (run + 1 < TERRAIN_RUNS) {
                glFlush();
            }
        }
    } else {
        sendTerrainQuads(lightmap);
    }
    lightMap.activatePreStepping();
    if (texture) {
        glDisable(GL_TEXTURE_2D);
    }
    terrainCover.terrainDrawn(terrainLow, terrainHigh, terrainEdgeLow);
    if (actor.valid()) {
        pendingActor = std::move(actor);
        if (!actorWaitPutOff) {
            finishTerrainActor();
        }
    }
    actorWaitPutOff = false;
}

void Level::finishTerrainActor()
{
    if (pendingActor.valid()) {
        pendingActor.get();
    }
}

// The first request uploads the ground with mip-maps.
void Level::loadGroundTexture()
{
    if (groundTextureLoaded) {
        return;
    }
    TextureGenerator::setMipmapGeneration(true);
    groundTexture = gameClass != nullptr ? gameClass->getTextureHolder()->getTextureIDByString(bgPicture) : 0;
    TextureGenerator::setMipmapGeneration(false);
    groundTextureLoaded = true;
}

// In the quads' drawing order, which they belong to; made on the light-map unit, which is left unbound.
void Level::makeQuadLightMaps()
{
    lightMap.initial();
    MultiTexWrapper::glActiveTextureARB1();
    lightMap.prepareLightMaps4(static_cast<int>(terrainQuads.size()),
                               [this](int i) -> const float(*)[3] { return terrainQuads[i].corners; });
    lightMap.uploadAtlas();
    glBindTexture(GL_TEXTURE_2D, 0);
    MultiTexWrapper::glActiveTextureARB0();
    lightMap.activatePreStepping();
}

// The quads' calls never change once their light maps exist. Quads sent one by one, each with its own
// texture bind, are the dearest part of a frame on a software renderer; the lists hold the same
// vertices in a few batches, with the maps read from the light map's atlas, and draw the pixels of the
// quads sent one by one. The quads are split into runs in their drawing order, so that the frame can
// hand each run to the renderer on its own.
void Level::compileTerrainList(bool lightmap)
{
    unsigned int& list = terrainLists[lightmap ? 1 : 0];
    list = glGenLists(TERRAIN_RUNS);
    if (list == 0) {
        return;
    }
    lightMap.initial();
    const std::size_t quads = terrainQuads.size();
    for (int run = 0; run < TERRAIN_RUNS; ++run) {
        glNewList(list + run, GL_COMPILE);
        glNormal3f(0.0f, 1.0f, 0.0f);
        lightMap.beginQuadBatch(groundTexture, lightmap);
        for (std::size_t q = quads * run / TERRAIN_RUNS; q < quads * (run + 1) / TERRAIN_RUNS; ++q) {
            lightMap.batchQuad(terrainQuads[q].corners);
        }
        lightMap.endQuadBatch();
        glEndList();
    }
}

void Level::sendTerrainQuads(bool lightmap)
{
    for (TerrainQuad& quad : terrainQuads) {
        glNormal3f(0.0f, 1.0f, 0.0f);
        lightMap.RenderLMOnPoly4(quad.corners, groundTexture, lightmap);
    }
}

void Level::releaseTerrainGl()
{
    finishTerrainActor();
    lightMap.release();
    deleteTerrainLists();
    firstDraw = true;
}

// The quads are built anew at each start of the level; their lists follow them.
void Level::deleteTerrainLists()
{
    for (unsigned int& list : terrainLists) {
        if (list != 0) {
            glDeleteLists(list, TERRAIN_RUNS);
            list = 0;
        }
    }
}

// The options set the filters, but the minification filter is always the linear mip-map one: they change
// only the magnification filter. Unit 0, as the last frame may have left the light-map unit active.
void Level::bindGroundTexture(int textureQuality, int mipMappingQuality)
{
    MultiTexWrapper::glActiveTextureARB0();
    glBindTexture(GL_TEXTURE_2D, groundTexture);
    TextureGenerator::applyFilterSwitch(textureQuality, mipMappingQuality);
    glEnable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

// Two triangles per quad, (q0, q1, q2) and (q0, q2, q3), six vertices of their own; the arrays are sized
// by the quads actually drawn. Walls on the quads' outer edges keep the tanks on them.
void Level::makeTerrainActor()
{
    if (physXAccess == nullptr) {
        return;
    }
    const std::size_t quads = terrainQuads.size();
    std::vector<float> vertices(quads * 6 * 3);
    std::vector<float> triangles(quads * 2 * 3);
    static const int CORNER_ORDER[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t q = 0; q < quads; ++q) {
        for (int k = 0; k < 6; ++k) {
            std::copy_n(terrainQuads[q].corners[CORNER_ORDER[k]], 3, &vertices[(q * 6 + k) * 3]);
        }
        for (int k = 0; k < 6; ++k) {
            triangles[q * 6 + k] = static_cast<float>(q * 6 + k);
        }
    }
    float origin[3] = {0.0f, 0.0f, 0.0f};
    physXAccess->prepareTriangleMesh(static_cast<int>(quads * 6), static_cast<int>(quads * 2),
                                     reinterpret_cast<float(*)[3]>(vertices.data()),
                                     reinterpret_cast<float(*)[3]>(triangles.data()), TERRAIN_ACTOR, origin,
                                     1.0f, TERRAIN_ANGLE);
    // The terrain ends where its quads do: past that a tank would drive onto the ground plane below.
    physXAccess->encloseTerrain(terrainLow, terrainHigh);
}

// A face requested for the first time is uploaded with clamp-to-edge wrapping, so the cube shows no
// seams; the faces keep the filters of that upload.
void Level::loadSkyTextures()
{
    TextureHolder* textures = gameClass->getTextureHolder();
    for (int f = 0; f < skycube::FACE_COUNT; ++f) {
        skyTextures[f] = textures->getTextureIDByString(skycube::FACES[f].texture);
    }
    skyTexturesLoaded = true;
}

// The floor and the lower parts of the sides lie below the terrain; seen through it, they get no
// fragment past the depth test, and rasterising the part of the window they cover would cost as much as
// drawing it.
void Level::leaveOutHiddenSky(const std::array<float, 3>& centre)
{
    float world[skycube::FACE_COUNT][4][3];
    for (int f = 0; f < skycube::FACE_COUNT; ++f) {
        for (int k = 0; k < 4; ++k) {
            for (int axis = 0; axis < 3; ++axis) {
                world[f][k][axis] = centre[axis] + skycube::FACES[f].corners[k][axis];
            }
        }
        skyShares[f] = 0.0f;
        if (f == skycube::FLOOR) {
            skyShares[f] = terrainCover.hides(world[f], 4) ? 1.0f : 0.0f;
        } else if (f != skycube::TOP) {
            skyShares[f] = terrainCover.hiddenShareFromBottom(world[f]);
        }
        skyRows[f] = skyShares[f] < 1.0f ? terrainCover.rowsHiddenBelow(world[f], skyShares[f]) : 0;
    }
    terrainCover.forget();
}

// A face drawn in part keeps its corners and texture coordinates, so that each fragment it draws is the
// one the whole face gives: a scissor box leaves out the rows that the terrain hides.
void Level::drawSkyFace(int f) const
{
    const skycube::Face& face = skycube::FACES[f];
    const int rows = skyRows[f];
    if (rows > 0) {
        const int* viewport = terrainCover.getViewport();
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport[0], viewport[1] + rows, viewport[2], viewport[3] - rows);
    }
    glBindTexture(GL_TEXTURE_2D, skyTextures[f]);
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2i(face.st[k][0], face.st[k][1]);
        glVertex3fv(face.corners[k]);
    }
    glEnd();
    if (rows > 0) {
        glDisable(GL_SCISSOR_TEST);
    }
}

void Level::drawLvlHintergrund(int, int, int)
{
    if (gameClass == nullptr) {
        return;
    }
    const std::array<float, 3> centre = gameClass->getCameraPos();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    TextureGenerator::setTexWrapMode(GL_CLAMP_TO_EDGE);
    if (!skyTexturesLoaded) {
        loadSkyTextures();
    }
    leaveOutHiddenSky(centre);
    glPushMatrix();
    glTranslatef(centre[0], centre[1], centre[2]);
    for (int f = 0; f < skycube::FACE_COUNT; ++f) {
        if (skyShares[f] < 1.0f) {
            drawSkyFace(f);
        }
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    TextureGenerator::setTexWrapMode(GL_REPEAT);
    glEnable(GL_LIGHTING);
}
