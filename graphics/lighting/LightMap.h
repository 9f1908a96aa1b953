// Per-texel light from one fixed point light, laid over the terrain quads and the level objects on
// texture unit 1. Terrain maps are made in the first terrain draw and belong to the quads by their
// drawing order; object maps are 32 x 32 images handed to the texture cache.
#pragma once

#include "foundation/math/VectorOperations.h"
#include "graphics/lighting/LightData.h"
#include "graphics/lighting/LightMapAtlas.h"
#include "graphics/lighting/surface3.h"
#include "graphics/lighting/surface4.h"
#include "graphics/models/MultiTexWrapper.h"
#include "graphics/textures/DevilImageDefinition.h"

#include <GL/gl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Md2Model;

class LightMap {
public:
    static const int TERRAIN_MAP_SIZE = 16;
    static const int MODEL_MAP_SIZE = 32;

    LightMap();
    ~LightMap();

    // Start of a terrain draw: the first one generates the maps, later ones reuse them.
    void initial();
    void newLightMap(bool generate);
    // Deletes the GL textures of all quads; their entries stay.
    void freeLightMapIDs();
    // Gives every map back, textures and atlas pages (which wait for the next atlas); the next terrain
    // draw generates them again.
    void release();
    // Draws one terrain quad with texture on unit 0 and, when useLightMap, its light map on unit 1.
    // The quad goes as its two triangles (c0, c1, c2) and (c0, c2, c3), the split of the terrain's physics
    // mesh: a renderer may split GL_QUADS one way when they are sent and another when a display list
    // stores them, and the terrain's lists must draw the pixels of the quads sent one by one.
    void RenderLMOnPoly4(float corners[4][3], GLuint texture, bool useLightMap);
    // The light map of the next quad in drawing order, made (when generating) without drawing the quad;
    // it goes into the atlas only, and gets a texture of its own if the quad is later drawn on its own.
    void prepareLightMap4(float corners[4][3]);
    // prepareLightMap4 for count quads in a row, the corners of the i-th given by cornersOf(i): the same
    // maps, computed on the machine's cores, since the maps of a whole terrain are the dearest part of a
    // level's first frame.
    void prepareLightMaps4(int count, const std::function<const float (*(int))[3]>& cornersOf);
    // Uploads the atlas of the maps made so far; outside a display list, before one is compiled.
    void uploadAtlas();
    // The terrain as RenderLMOnPoly4 draws it, quad by quad in the same order, but with each map read from
    // the atlas and one bind per atlas page: beginQuadBatch, batchQuad for every quad, endQuadBatch.
    void beginQuadBatch(GLuint texture, bool useLightMap);
    void batchQuad(const float corners[4][3]);
    void endQuadBatch() const;
    // The triangle form: texture on unit 0, no light map of its own.
    void RenderLMOnPoly3(float corners[3][3], GLuint texture);
    void activatePreStepping() { preStepped = true; }
    void generatePreStepped4(surface4*) {}
    void generatePreStepped3(surface3*) {}

    surface4* new_surface4(float corners[4][3]);
    GLuint generate_lightmap4(surface4* quad);
    surface3* new_surface3(float corners[3][3]);
    // Writes the whole model image from the triangle's plane.
    void generate_lightmap3(surface3* triangle, short texcoords[3][2], Md2Model* model);
    void RenderLMOnModel(Md2Model* model, float corners[3][3], short texcoords[3][2]);
    // The 32 x 32 light map of a model placed as an object is drawn: scaled by size, turned -90
    // degrees about x and rotation degrees about y, moved to pos. The image's pixels are new and pass to
    // the caller; the map's own model image holds the same texels.
    DevilImageDefinition calcModelLightMapTexture(Md2Model* model, std::string name, const float* pos,
                                                  float rotation, float size);
    // A w x h RGB image of zero bytes. The pixels pass to whoever keeps the record.
    DevilImageDefinition generateTexture(int w, int h);
    // Uploads the 32 x 32 model image.
    GLuint getTexIDForModel(Md2Model* model);
    // The same texture coordinate on units 0 and 1. Static, so that display lists compiled outside any
    // light map can send it too.
    static void setCoords(float s, float t);
    void setLight(LightData light);

    // Texel bytes of the light at point p: full within distance 100 of the light, 10000 / distance^2
    // beyond.
    void lightValue(const float* p, unsigned char* texel) const;
    // The terrain map of a quad index; 0 when that quad has none.
    GLuint getLightMapID(int quadIndex) const;
    int getLightMapCount() const { return static_cast<int>(lightMapIDs.size()); }
    const LightMapAtlas& getAtlas() const { return atlas; }
    // The image the model light maps are written into; the light map owns its pixels.
    const DevilImageDefinition& getModelImage() const { return modelImage; }
    bool isGenerating() const { return generate; }
    bool isPreStepped() const { return preStepped; }
    const std::map<int, LightData>& getLights() const { return lights; }

private:
    // The quad record of the corners: their copy and the frame spanned from corner 0.
    void spanQuad(const float (*corners)[3], surface4& quad) const;
    // The quad's 16 x 16 map.
    void fillQuadTexels(const surface4* quad, unsigned char* texels) const;
    // Fills size x size RGB texels sampling origin + s * (uLength * u) + t * (vLength * v) at the
    // texels' lower corners.
    void fillTexels(const float* origin, const float (*basis)[3], float uLength, float vLength, int size,
                    unsigned char* texels) const;
    // Basis rows: the unit vectors along uTo - uFrom and vTo - vFrom and their cross product; the
    // edges' lengths go to uLength and vLength.
    void spanBasis(const float* uFrom, const float* uTo, const float* vFrom, const float* vTo,
                   float (*basis)[3], float& uLength, float& vLength) const;
    // The last triangle whose corners are all vertices of the model; -1 when there is none.
    static int lastPlaceableTriangle(const Md2Model* model);
    void lightModelTriangle(Md2Model* model, int index, const float* pos, float rotation, float size);
    void placeAsDrawn(float* vertex, const float* pos, float rotation, float size) const;
    void sendCorner(const float* corner, float s, float t) const;
    void bindQuadTextures(GLuint texture, bool useLightMap, GLuint map) const;
    // The quad's basis for drawing, and its light map under the current quad index when generating.
    surface4* nextQuad(float corners[4][3], bool ownTexture);
    GLuint quadTexture(int index);
    // A fresh zeroed model image, replacing (and freeing) the one before.
    void newModelImage();

    std::map<int, LightData> lights;
    std::vector<GLuint> lightMapIDs;
    // The same maps again, packed for the batched terrain.
    LightMapAtlas atlas;
    bool batchLightMap = false;
    GLuint batchPage = 0;
    VectorOperations vectorOperations;
    surface4 workQuad{};
    surface3 workTriangle{};
    bool initialised = false;
    bool generate = true;
    bool preStepped = false;
    int quadIndex = 0;
    int frameCounter = -1;
    float lightPos[3] = {-75.0f, -50.0f, 75.0f};
    float lightColor[3] = {1.0f, 1.0f, 1.0f};
    MultiTexWrapper multiTexWrapper;
    DevilImageDefinition modelImage;
    std::unique_ptr<unsigned char[]> modelPixels;
};
