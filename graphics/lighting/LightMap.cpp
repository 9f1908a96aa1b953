/*
 * Builds per-texel light maps from one point light for terrain quads and model triangles, and
 * keeps their GL textures. A running quadIndex, reset by initial, ties each map to its quad's
 * place in drawing order, so every terrain draw must send its quads in the same order. Maps are
 * computed only while generate is set: RenderLMOnPoly4 uploads one per quad, while
 * prepareLightMap4 and prepareLightMaps4 fill the atlas for batched drawing and quadTexture's
 * later upload. workQuad and workTriangle are scratch records reused by each quad or triangle;
 * every model map goes into the one modelImage.
 */
#include "graphics/lighting/LightMap.h"

#include "foundation/WorkerCrew.h"
#include "graphics/models/Md2Model.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace {

const float DEGREES_TO_RADIANS = 0.017453292f;
// Intensity is 1 up to half the squared distance 5000, that is within distance 100 of the light.
const float FULL_LIGHT_HALF_SQUARED_DISTANCE = 5000.0f;
// Fewer quads than this per worker are not worth waking a worker.
const int MIN_QUADS_PER_WORKER = 64;
const int MAX_WORKERS = 8;
// Quads a worker claims at once from the shared counter; larger runs mean fewer atomic updates,
// smaller ones a more even split.
const int QUADS_PER_RUN = 16;

// Texture coordinates of the quad corners c0..c3 on both units: s runs to c3, t to c1.
const float QUAD_COORDS[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

float squaredDistance(const float* a, const float* b)
{
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}

// A size x size RGB texture with repeat wrapping, linear filters and no mip-maps, modulating on the
// active unit.
GLuint uploadRgb(int size, const unsigned char* texels)
{
    GLuint tex = 0;
    glGenTextures(1, &tex);
    uploadLightMapTexture(tex, size, GL_REPEAT, texels);
    return tex;
}

} // namespace

LightMap::LightMap() = default;

LightMap::~LightMap() = default;

void LightMap::initial()
{
    initialised = true;
    quadIndex = 0;
    // The level's light map is built before the window exists: look the entry points up in the context.
    multiTexWrapper = MultiTexWrapper();
    // frameCounter is -1 only before the first terrain draw and after release, so only then are
    // maps generated; every later initial reuses them with generate cleared.
    if (frameCounter == -1) {
        newLightMap(true);
        frameCounter = 0;
    } else {
        newLightMap(false);
    }
}

void LightMap::newLightMap(bool g)
{
    generate = g;
    if (g) {
        freeLightMapIDs();
    }
}

void LightMap::freeLightMapIDs()
{
    if (!lightMapIDs.empty()) {
        // GL skips zero names, so the entries of quads whose map lives only in the atlas pass
        // through without effect.
        glDeleteTextures(static_cast<GLsizei>(lightMapIDs.size()), lightMapIDs.data());
    }
    atlas.clear();
}

void LightMap::release()
{
    freeLightMapIDs();
    // Clearing the entries after deletion makes getLightMapCount 0, so quadTexture and
    // getLightMapID return 0 until maps are generated again.
    lightMapIDs.clear();
    frameCounter = -1;
}

GLuint LightMap::getLightMapID(int index) const
{
    return index >= 0 && index < getLightMapCount() ? lightMapIDs[index] : 0;
}

void LightMap::RenderLMOnPoly4(float corners[4][3], GLuint texture, bool useLightMap)
{
    static const int SPLIT[6] = {0, 1, 2, 0, 2, 3};
    const surface4* quad = nextQuad(corners, true);
    // quadTexture may upload the map from the atlas on first use; with generate set, nextQuad has
    // already given this quad its own texture.
    bindQuadTextures(texture, useLightMap, quadTexture(quadIndex));
    glBegin(GL_TRIANGLES);
    for (const int i : SPLIT) {
        sendCorner(quad->corner[i], QUAD_COORDS[i][0], QUAD_COORDS[i][1]);
    }
    glEnd();
    // Advancing after drawing keeps quadIndex on the next quad's map; a skipped increment would
    // shift every later quad's map by one.
    ++quadIndex;
}

// Unit 0 takes the texture; unit 1 the map when light maps are on.
void LightMap::bindQuadTextures(GLuint texture, bool useLightMap, GLuint map) const
{
    multiTexWrapper.glActiveTextureARB0();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (useLightMap) {
        // Unit 1 stays active on return when useLightMap is set, which batchQuad relies on when it
        // rebinds a page.
        multiTexWrapper.glActiveTextureARB1();
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, map);
    }
}

void LightMap::prepareLightMap4(float corners[4][3])
{
    nextQuad(corners, false);
    ++quadIndex;
}

void LightMap::prepareLightMaps4(int count, const std::function<const float (*(int))[3]>& cornersOf)
{
    if (count <= 0) {
        return;
    }
    // Maps land at first + i, the same indices the quad-by-quad path would give these quads.
    const int first = quadIndex;
    if (generate) {
        // The workers take runs of quads until none are left, each map into its own cell of the atlas;
        // this thread works along, so on a busy machine a worker that gets no core leaves its share to
        // the others.
        atlas.reserve(first, count);
        std::atomic<int> nextRun{0};
        const auto fill = [&] {
            surface4 quad{};
            unsigned char texels[TERRAIN_MAP_SIZE * TERRAIN_MAP_SIZE * 3];
            for (int from = nextRun.fetch_add(QUADS_PER_RUN); from < count;
                 from = nextRun.fetch_add(QUADS_PER_RUN)) {
                // Example: count 40 gives runs starting at 0, 16 and 32; the last covers quads 32
                // to 39, and the next claim, 48, ends that worker's loop.
                for (int i = from; i < std::min(from + QUADS_PER_RUN, count); ++i) {
                    spanQuad(cornersOf(i), quad);
                    fillQuadTexels(&quad, texels);
                    atlas.placeReserved(first + i, texels);
                }
            }
        };
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        // Example: 8 cores and 1000 quads give min(8, 15) = 8 workers; 100 quads give 1, so this
        // thread does all the work. hardware_concurrency may report 0, which the clamp raises to
        // 1.
        const int workers = std::clamp(std::min(cores, count / MIN_QUADS_PER_WORKER), 1, MAX_WORKERS);
        WorkerCrew::shared(std::clamp(cores, 1, MAX_WORKERS) - 1).run(workers - 1, fill);
        if (first + count > getLightMapCount()) {
            lightMapIDs.resize(first + count, 0);
        }
        // Zero entries mark maps that live only in the atlas; quadTexture uploads such a map the
        // first time its quad is drawn on its own.
        std::fill_n(lightMapIDs.begin() + first, count, 0);
    }
    // The work record ends as the quad-by-quad form leaves it: with the last quad.
    spanQuad(cornersOf(count - 1), workQuad);
    // Moves quadIndex past the run, as count calls of prepareLightMap4 would.
    quadIndex = first + count;
}

// A map made for the batched terrain lives in the atlas only; it gets a texture of its own when its
// quad is first drawn on its own.
surface4* LightMap::nextQuad(float corners[4][3], bool ownTexture)
{
    // The returned record is workQuad, overwritten by the next quad.
    surface4* quad = new_surface4(corners);
    if (generate) {
        // Grows the ID list with zero entries up to this quad, so gaps left by earlier indices
        // read as no texture.
        if (quadIndex >= getLightMapCount()) {
            lightMapIDs.resize(quadIndex + 1, 0);
        }
        unsigned char texels[TERRAIN_MAP_SIZE * TERRAIN_MAP_SIZE * 3];
        fillQuadTexels(quad, texels);
        lightMapIDs[quadIndex] = ownTexture ? uploadRgb(TERRAIN_MAP_SIZE, texels) : 0;
        atlas.place(quadIndex, texels);
    }
    return quad;
}

GLuint LightMap::quadTexture(int index)
{
    if (index < 0 || index >= getLightMapCount()) {
        return 0;
    }
    // The upload happens once: afterwards the entry is non-zero and is returned directly.
    if (lightMapIDs[index] == 0 && atlas.holds(index)) {
        unsigned char texels[TERRAIN_MAP_SIZE * TERRAIN_MAP_SIZE * 3];
        atlas.copyMap(index, texels);
        lightMapIDs[index] = uploadRgb(TERRAIN_MAP_SIZE, texels);
    }
    return lightMapIDs[index];
}

void LightMap::uploadAtlas()
{
    atlas.upload();
}

void LightMap::beginQuadBatch(GLuint texture, bool useLightMap)
{
    batchLightMap = useLightMap;
    // The batch starts on the atlas page that holds the current quad's map.
    batchPage = atlas.pageOf(quadIndex);
    bindQuadTextures(texture, useLightMap, batchPage);
    glBegin(GL_TRIANGLES);
}

void LightMap::batchQuad(const float corners[4][3])
{
    static const int SPLIT[6] = {0, 1, 2, 0, 2, 3};
    // glBindTexture is not allowed between glBegin and glEnd, so a page change closes the triangle
    // list, rebinds on unit 1 and opens a new one.
    if (batchLightMap && atlas.pageOf(quadIndex) != batchPage) {
        glEnd();
        batchPage = atlas.pageOf(quadIndex);
        glBindTexture(GL_TEXTURE_2D, batchPage);
        glBegin(GL_TRIANGLES);
    }
    for (const int i : SPLIT) {
        float pageS = 0.0f;
        float pageT = 0.0f;
        // The corner's 0..1 coordinate becomes the coordinate of the quad's cell on its page for
        // unit 1, while unit 0 keeps the plain 0..1 pair.
        atlas.coordsOf(quadIndex, QUAD_COORDS[i][0], QUAD_COORDS[i][1], pageS, pageT);
        MultiTexWrapper::glMultiTexCoord2fARB0(QUAD_COORDS[i][0], QUAD_COORDS[i][1]);
        MultiTexWrapper::glMultiTexCoord2fARB1(pageS, pageT);
        glVertex3fv(corners[i]);
    }
    ++quadIndex;
}

void LightMap::endQuadBatch() const
{
    glEnd();
}

void LightMap::RenderLMOnPoly3(float corners[3][3], GLuint texture)
{
    const surface3* triangle = new_surface3(corners);
    multiTexWrapper.glActiveTextureARB0();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i) {
        // The triangle takes the first three quad coordinates, (0, 0), (0, 1) and (1, 1).
        sendCorner(triangle->corner[i], QUAD_COORDS[i][0], QUAD_COORDS[i][1]);
    }
    glEnd();
}

void LightMap::sendCorner(const float* corner, float s, float t) const
{
    setCoords(s, t);
    glVertex3fv(corner);
}

void LightMap::spanBasis(const float* uFrom, const float* uTo, const float* vFrom, const float* vTo,
                         float (*basis)[3], float& uLength, float& vLength) const
{
    for (int axis = 0; axis < 3; ++axis) {
        basis[0][axis] = uTo[axis] - uFrom[axis];
        basis[1][axis] = vTo[axis] - vFrom[axis];
    }
    uLength = std::sqrt(vectorOperations.dot_product(basis[0], basis[0]));
    vLength = std::sqrt(vectorOperations.dot_product(basis[1], basis[1]));
    // A degenerate edge keeps a zero axis rather than a NaN one; it spans nothing either way.
    if (uLength > 0.0f) {
        vectorOperations.normalize(basis[0]);
    }
    if (vLength > 0.0f) {
        vectorOperations.normalize(basis[1]);
    }
    // The third row is the cross product of the unit edge directions, normal to the plane when the
    // edges are not parallel; its length is the sine of the angle between them.
    vectorOperations.cross_product(basis[0], basis[1], basis[2]);
}

surface4* LightMap::new_surface4(float corners[4][3])
{
    spanQuad(corners, workQuad);
    return &workQuad;
}

void LightMap::spanQuad(const float (*corners)[3], surface4& quad) const
{
    std::memcpy(quad.corner, corners, sizeof quad.corner);
    // u runs from corner 0 to corner 3 and v from corner 0 to corner 1, matching QUAD_COORDS,
    // where s grows toward c3 and t toward c1.
    spanBasis(corners[0], corners[3], corners[0], corners[1], quad.basis, quad.uLength, quad.vLength);
}

surface3* LightMap::new_surface3(float corners[3][3])
{
    std::memcpy(workTriangle.corner, corners, sizeof workTriangle.corner);
    // For triangles u runs from corner 2 to corner 1 and v from corner 0 to corner 1, while
    // fillTexels starts sampling at corner 0.
    spanBasis(corners[2], corners[1], corners[0], corners[1], workTriangle.basis, workTriangle.uLength,
              workTriangle.vLength);
    return &workTriangle;
}

void LightMap::lightValue(const float* p, unsigned char* texel) const
{
    // Example: a point 200 from the light has squared distance 40000, so d = 20000 and intensity
    // 5000 / 20000 = 0.25, which a white light turns into the byte 63.
    float d = 0.5f * squaredDistance(p, lightPos);
    if (d < 1.0f) {
        // Clamping d to 1 avoids a division by zero at the light's own position; the cap below
        // limits the result to 1 anyway.
        d = 1.0f;
    }
    float intensity = FULL_LIGHT_HALF_SQUARED_DISTANCE / d;
    // Written so that a NaN point also gets a defined texel.
    if (!(intensity <= 1.0f)) {
        intensity = 1.0f;
    }
    for (int channel = 0; channel < 3; ++channel) {
        texel[channel] =
            static_cast<unsigned char>(static_cast<int>(intensity * 255.0f * lightColor[channel]));
    }
}

void LightMap::fillTexels(const float* origin, const float (*basis)[3], float uLength, float vLength,
                          int size, unsigned char* texels) const
{
    // With size 16 or 32 the step is a power of two, so the running sums s and t stay exact
    // floats: 0, 1/16, up to 15/16, never reaching 1.
    const float step = 1.0f / static_cast<float>(size);
    float t = 0.0f;
    for (int i = 0; i < size; ++i, t += step) {
        float s = 0.0f;
        for (int j = 0; j < size; ++j, s += step) {
            float p[3] = {s * uLength, t * vLength, 0.0f};
            vectorOperations.multiply_vector_by_matrix(&basis[0][0], p);
            vectorOperations.translate(p, origin[0], origin[1], origin[2]);
            // Row i follows v and column j follows u; texel (i, j) starts at byte 3 * (size * i +
            // j), so size 16 fills 768 bytes.
            lightValue(p, texels + 3 * (size * i + j));
        }
    }
}

GLuint LightMap::generate_lightmap4(surface4* quad)
{
    unsigned char texels[TERRAIN_MAP_SIZE * TERRAIN_MAP_SIZE * 3];
    fillQuadTexels(quad, texels);
    return uploadRgb(TERRAIN_MAP_SIZE, texels);
}

void LightMap::fillQuadTexels(const surface4* quad, unsigned char* texels) const
{
    fillTexels(quad->corner[0], quad->basis, quad->uLength, quad->vLength, TERRAIN_MAP_SIZE, texels);
}

void LightMap::newModelImage()
{
    modelImage = generateTexture(MODEL_MAP_SIZE, MODEL_MAP_SIZE);
    // The image record only points at the buffer; ownership lies with modelPixels.
    modelPixels.reset(modelImage.getIlImageData());
}

void LightMap::generate_lightmap3(surface3* triangle, short[3][2], Md2Model*)
{
    if (modelPixels == nullptr) {
        newModelImage();
    }
    fillTexels(triangle->corner[0], triangle->basis, triangle->uLength, triangle->vLength, MODEL_MAP_SIZE,
               modelImage.getIlImageData());
}

void LightMap::RenderLMOnModel(Md2Model* model, float corners[3][3], short texcoords[3][2])
{
    generate_lightmap3(new_surface3(corners), texcoords, model);
}

DevilImageDefinition LightMap::calcModelLightMapTexture(Md2Model* model, std::string, const float* pos,
                                                        float rotation, float size)
{
    newModelImage();
    // Every triangle overwrites the whole image, so only the last one that can be placed decides it.
    const int last = lastPlaceableTriangle(model);
    if (last >= 0) {
        lightModelTriangle(model, last, pos, rotation, size);
    }
    DevilImageDefinition image = generateTexture(MODEL_MAP_SIZE, MODEL_MAP_SIZE);
    // The copy has its own zeroed buffer from generateTexture, so the caller's image and the model
    // image hold the same texels in separate memory.
    std::memcpy(image.getIlImageData(), modelImage.getIlImageData(), MODEL_MAP_SIZE * MODEL_MAP_SIZE * 3);
    return image;
}

int LightMap::lastPlaceableTriangle(const Md2Model* model)
{
    if (model == nullptr || model->vertices == nullptr || model->tris == nullptr) {
        return -1;
    }
    // Counting down returns the last triangle whose three vertex indices are in range; a model
    // with no triangles, or none in range, gives -1.
    for (int i = model->header.num_tris - 1; i >= 0; --i) {
        const unsigned short* v = model->tris[i].vertex;
        const int count = model->header.num_vertices;
        if (v[0] < count && v[1] < count && v[2] < count) {
            return i;
        }
    }
    return -1;
}

void LightMap::lightModelTriangle(Md2Model* model, int index, const float* pos, float rotation, float size)
{
    const Md2Triangle& triangle = model->tris[index];
    float corners[3][3];
    short texcoords[3][2] = {};
    for (int j = 0; j < 3; ++j) {
        std::memcpy(corners[j], model->vertices[triangle.vertex[j]], sizeof corners[j]);
        placeAsDrawn(corners[j], pos, rotation, size);
        // A texture index out of range, or a model without texture coordinates, leaves that
        // corner's coordinates at 0.
        if (model->st != nullptr && triangle.st[j] < model->header.num_st) {
            texcoords[j][0] = model->st[triangle.st[j]].s;
            texcoords[j][1] = model->st[triangle.st[j]].t;
        }
    }
    RenderLMOnModel(model, corners, texcoords);
}

void LightMap::placeAsDrawn(float* vertex, const float* pos, float rotation, float size) const
{
    // The row-vector rotations turn the other way round than glRotatef: negate the drawing's angles.
    vectorOperations.scale(vertex, size);
    // Scaling first and translating last turns the model about its own origin before it moves to
    // pos.
    vectorOperations.rotationX(vertex, 90.0f * DEGREES_TO_RADIANS);
    vectorOperations.rotationY(vertex, -rotation * DEGREES_TO_RADIANS);
    vectorOperations.translate(vertex, pos[0], pos[1], pos[2]);
}

DevilImageDefinition LightMap::generateTexture(int w, int h)
{
    DevilImageDefinition image;
    image.setIlImageWidth(w);
    image.setIlImageHeight(h);
    image.setIlImageColorDepth(3);
    image.setIlImageFormat(GL_RGB);
    image.setGlTextureID(0);
    if (w > 0 && h > 0) {
        // The trailing () zero-initializes the bytes; a non-positive size leaves the image without
        // pixels.
        image.setIlImageData(new unsigned char[static_cast<std::size_t>(w) * h * 3]());
    }
    return image;
}

GLuint LightMap::getTexIDForModel(Md2Model*)
{
    if (modelPixels == nullptr) {
        newModelImage();
    }
    // Each call generates a fresh texture name for the current model image.
    modelImage.setGlTextureID(uploadRgb(MODEL_MAP_SIZE, modelImage.getIlImageData()));
    return modelImage.getGlTextureID();
}

void LightMap::setCoords(float s, float t)
{
    // The same pair goes to both units, so a texture and its light map line up corner for corner.
    MultiTexWrapper::glMultiTexCoord2fARB0(s, t);
    MultiTexWrapper::glMultiTexCoord2fARB1(s, t);
}

void LightMap::setLight(LightData light)
{
    // The key is the number of lights already held, so lights added in turn get keys 0, 1, 2 in
    // call order.
    lights[static_cast<int>(lights.size())] = light;
}
