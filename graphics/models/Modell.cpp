/*
 * Reads a model's geometry through frame 1 only. Every accessor answers null or zero unless the
 * model has that frame, and getReach caches its result in the mutable fields.
 */
#include "graphics/models/Modell.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame that every user of a model reads.
const int POSE_FRAME = 1;

bool hasPose(const Md2Model* model)
{
    // Frame 1 exists only when num_frames is at least 2.
    return model != nullptr && model->frames != nullptr && model->header.num_frames > POSE_FRAME;
}

} // namespace

void Modell::calcBorder()
{
    if (!hasPose(model) || model->header.num_tris <= 0) {
        return;
    }
    const Md2Frame& frame = model->frames[POSE_FRAME];
    // These start values are replaced by the first corner on each axis, as long as values stay
    // within ±999999. Only vertices used by triangles are counted.
    float low[3] = {999999.0f, 999999.0f, 999999.0f};
    float high[3] = {-999999.0f, -999999.0f, -999999.0f};
    for (int i = 0; i < model->header.num_tris; ++i) {
        for (const unsigned short k : model->tris[i].vertex) {
            for (int a = 0; a < 3; ++a) {
                const float value = frame.verts[k].v[a] * frame.scale[a];
                low[a] = value < low[a] ? value : low[a];
                high[a] = value > high[a] ? value : high[a];
            }
        }
    }
    for (int a = 0; a < 3; ++a) {
        // Each axis is shifted down by half its extent: low 0 and high 10 give half 5 and a stored
        // range of -5..5.
        const float half = (high[a] - low[a]) / 2.0f;
        rect[2 * a] = low[a] - half;
        rect[2 * a + 1] = high[a] - half;
    }
}

float Modell::getReach() const
{
    const float(*vertices)[3] = model != nullptr ? model->vertices : nullptr;
    // Recomputed only when the model or its vertex array differs from the last call, so a reload
    // that allocates new vertices refreshes it.
    if (model != reachOf || vertices != reachVertices) {
        float longest = 0.0f;
        if (hasPose(model) && vertices != nullptr) {
            for (int k = 0; k < model->header.num_vertices; ++k) {
                const float* v = model->vertices[k];
                // Squared lengths are compared and one square root is taken at the end: a vertex
                // at (3, 4, 0) gives 25 and a reach of 5.
                longest = std::max(longest, v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            }
        }
        reach = std::sqrt(longest);
        reachOf = model;
        reachVertices = vertices;
    }
    return reach;
}

int Modell::getTrianglesCount() const
{
    return hasPose(model) ? model->header.num_tris : 0;
}

int Modell::getVerticesCount() const
{
    return hasPose(model) ? model->header.num_vertices : 0;
}

Md2Vertex* Modell::getAllVertices() const
{
    return hasPose(model) ? model->frames[POSE_FRAME].verts : nullptr;
}

Md2Triangle* Modell::getAllTriangles() const
{
    return hasPose(model) ? model->tris : nullptr;
}

const float* Modell::getPoseScale() const
{
    return hasPose(model) ? model->frames[POSE_FRAME].scale : nullptr;
}

void Modell::setColor(float r, float g, float b)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
}
