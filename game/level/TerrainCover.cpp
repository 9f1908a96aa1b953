#include "game/level/TerrainCover.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Room kept to the terrain's edges and heights, in units.
const float MARGIN = 1.0f;
// The view taken a little wider than it is, so that pixels at its border are inside too.
const float VIEW_WIDENING = 1.02f;
// Halvings of an upright quad's height in the search for its hidden part.
const int HALVINGS = 12;

struct Point {
    float world[3];
    float clip[4];
};

void toClip(const float* m, const float* p, float* clip)
{
    for (int row = 0; row < 4; ++row) {
        clip[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    }
}

// The column-major product a x b.
void multiply(const float* a, const float* b, float* out)
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            out[column * 4 + row] = sum;
        }
    }
}

// Signed distance to one side of the widened view: x and y within w, in front of the eye.
float sideDistance(const float* c, int side)
{
    const float w = c[3] * VIEW_WIDENING;
    switch (side) {
    case 0:
        return w - c[0];
    case 1:
        return w + c[0];
    case 2:
        return w - c[1];
    case 3:
        return w + c[1];
    default:
        return c[2] + c[3];
    }
}

// The polygon's part on the inner side of one side of the view.
std::vector<Point> clipToSide(const std::vector<Point>& polygon, int side)
{
    std::vector<Point> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        const float da = sideDistance(a.clip, side);
        const float db = sideDistance(b.clip, side);
        if (da >= 0.0f) {
            kept.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            Point cut;
            for (int k = 0; k < 3; ++k) {
                cut.world[k] = a.world[k] + t * (b.world[k] - a.world[k]);
            }
            for (int k = 0; k < 4; ++k) {
                cut.clip[k] = a.clip[k] + t * (b.clip[k] - a.clip[k]);
            }
            kept.push_back(cut);
        }
    }
    return kept;
}

// The polygon's part in the widened view, in clip coordinates.
std::vector<Point> inView(const float* mvp, const float (*corners)[3], int count)
{
    std::vector<Point> polygon(count);
    for (int i = 0; i < count; ++i) {
        std::copy_n(corners[i], 3, polygon[i].world);
        toClip(mvp, corners[i], polygon[i].clip);
    }
    for (int side = 0; side < 5 && !polygon.empty(); ++side) {
        polygon = clipToSide(polygon, side);
    }
    return polygon;
}

// The part of an upright quad, corners 0 and 1 its top edge and 3 and 2 below them, between two shares
// of its height from its bottom edge up.
void partBetween(const float (*quad)[3], float from, float to, float (*part)[3])
{
    for (int axis = 0; axis < 3; ++axis) {
        part[0][axis] = quad[3][axis] + to * (quad[0][axis] - quad[3][axis]);
        part[1][axis] = quad[2][axis] + to * (quad[1][axis] - quad[2][axis]);
        part[2][axis] = quad[2][axis] + from * (quad[1][axis] - quad[2][axis]);
        part[3][axis] = quad[3][axis] + from * (quad[0][axis] - quad[3][axis]);
    }
}

// A turn and a shift, as gluLookAt builds: the columns of the turn are unit vectors at right angles.
bool isRigid(const float* m)
{
    const float TOLERANCE = 1.0e-4f;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            const float dot = m[a * 4] * m[b * 4] + m[a * 4 + 1] * m[b * 4 + 1] + m[a * 4 + 2] * m[b * 4 + 2];
            if (std::fabs(dot - (a == b ? 1.0f : 0.0f)) > TOLERANCE) {
                return false;
            }
        }
    }
    return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f;
}

// How far from the eye a point may lie and still be cut away by the near plane of a perspective
// projection (the distance of the near rectangle's corners); negative for any other projection.
float nearReach(const float* p)
{
    if (p[11] != -1.0f || p[15] != 0.0f || p[0] == 0.0f || p[5] == 0.0f || p[10] == 1.0f) {
        return -1.0f;
    }
    const float nearDistance = p[14] / (p[10] - 1.0f);
    const float tanX = 1.0f / p[0];
    const float tanY = 1.0f / p[5];
    return nearDistance > 0.0f ? nearDistance * std::sqrt(1.0f + tanX * tanX + tanY * tanY) : -1.0f;
}

// The eye of a view matrix without scaling: minus the transposed rotation times the translation.
void eyeOf(const float* m, float* eye)
{
    for (int axis = 0; axis < 3; ++axis) {
        eye[axis] = -(m[axis * 4] * m[12] + m[axis * 4 + 1] * m[13] + m[axis * 4 + 2] * m[14]);
    }
}

} // namespace

void TerrainCover::terrainDrawn(const float* terrainLow, const float* terrainHigh, float terrainEdgeLow)
{
    GLboolean depthWrites = GL_FALSE;
    GLint depthFunc = GL_LESS;
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    valid = glIsEnabled(GL_DEPTH_TEST) && depthWrites && (depthFunc == GL_LESS || depthFunc == GL_LEQUAL) &&
            polygonMode[0] == GL_FILL && polygonMode[1] == GL_FILL && terrainLow[0] <= terrainHigh[0];
    std::copy_n(terrainLow, 3, low);
    std::copy_n(terrainHigh, 3, high);
    edgeLow = terrainEdgeLow;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
}

bool TerrainCover::crossesInside(const float* eye, const float* p, float level) const
{
    const float t = (eye[1] - level) / (eye[1] - p[1]);
    const float x = eye[0] + t * (p[0] - eye[0]);
    const float z = eye[2] + t * (p[2] - eye[2]);
    return x > low[0] + MARGIN && x < high[0] - MARGIN && z > low[2] + MARGIN && z < high[2] - MARGIN;
}

// The ray from the eye to p passes the terrain's heights inside its bounds, before it reaches p, which
// lies below them: the terrain is one surface over its bounds, so the ray meets it there.
bool TerrainCover::hiddenPoint(const float* eye, const float* p) const
{
    return p[1] < low[1] - MARGIN && crossesInside(eye, p, high[1] + MARGIN) &&
           crossesInside(eye, p, low[1] - MARGIN);
}

// For p beyond the terrain's edges: the ray from the eye to p passes above the terrain inside its bounds
// and sinks below the lowest edge still inside them, so it leaves them below the surface, having met it on
// the way.
bool TerrainCover::hiddenBeyondEdge(const float* eye, const float* p) const
{
    return p[1] < edgeLow - MARGIN && crossesInside(eye, p, high[1] + MARGIN) &&
           crossesInside(eye, p, edgeLow - MARGIN);
}

bool TerrainCover::judgeable(float* eye, float* mvp) const
{
    if (!valid) {
        return false;
    }
    float now[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, now);
    float nowProjection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, nowProjection);
    int nowViewport[4];
    glGetIntegerv(GL_VIEWPORT, nowViewport);
    if (std::memcmp(now, modelview, sizeof now) != 0 ||
        std::memcmp(nowProjection, projection, sizeof now) != 0 ||
        std::memcmp(nowViewport, viewport, sizeof nowViewport) != 0) {
        return false;
    }
    // The terrain lies farther from the eye than the near plane can cut, so none of it is cut away.
    const float reach = nearReach(projection);
    eyeOf(modelview, eye);
    if (!isRigid(modelview) || reach < 0.0f || !(eye[1] > high[1] + reach + MARGIN)) {
        return false;
    }
    multiply(projection, modelview, mvp);
    return true;
}

bool TerrainCover::polygonHidden(const float* eye, const float* mvp, const float (*corners)[3],
                                 int count) const
{
    const std::vector<Point> polygon = inView(mvp, corners, count);
    const auto all = [&](const auto& test) { return std::all_of(polygon.begin(), polygon.end(), test); };
    if (all([&](const Point& p) { return hiddenPoint(eye, p.world); })) {
        return true;
    }
    // Beyond the edges: the whole polygon on the far side of one of them.
    const bool beyondOneEdge = all([&](const Point& p) { return p.world[0] < low[0]; }) ||
                               all([&](const Point& p) { return p.world[0] > high[0]; }) ||
                               all([&](const Point& p) { return p.world[2] < low[2]; }) ||
                               all([&](const Point& p) { return p.world[2] > high[2]; });
    return beyondOneEdge && all([&](const Point& p) { return hiddenBeyondEdge(eye, p.world); });
}

bool TerrainCover::hides(const float (*corners)[3], int count) const
{
    float eye[3];
    float mvp[16];
    return judgeable(eye, mvp) && polygonHidden(eye, mvp, corners, count);
}

float TerrainCover::hiddenShareFromBottom(const float (*quad)[3]) const
{
    float eye[3];
    float mvp[16];
    if (!judgeable(eye, mvp)) {
        return 0.0f;
    }
    // The part below share s; a smaller part of a hidden one is hidden too, so the share is found by
    // halving, to a 4096th of the height.
    const auto partHidden = [&](float s) {
        float part[4][3];
        partBetween(quad, 0.0f, s, part);
        return polygonHidden(eye, mvp, part, 4);
    };
    float hidden = 0.0f;
    float shown = 1.0f;
    if (partHidden(shown)) {
        return shown;
    }
    for (int step = 0; step < HALVINGS; ++step) {
        const float s = (hidden + shown) / 2.0f;
        (partHidden(s) ? hidden : shown) = s;
    }
    return hidden;
}

int TerrainCover::rowsHiddenBelow(const float (*quad)[3], float share) const
{
    float eye[3];
    float mvp[16];
    if (!(share > 0.0f) || !judgeable(eye, mvp)) {
        return 0;
    }
    // The quad's fragments outside its hidden part lie within the part above it, in the view.
    float shown[4][3];
    partBetween(quad, share, 1.0f, shown);
    const std::vector<Point> polygon = inView(mvp, shown, 4);
    if (polygon.empty()) {
        return viewport[3];
    }
    float lowest = 1.0f;
    for (const Point& p : polygon) {
        lowest = std::min(lowest, p.clip[1] / p.clip[3]);
    }
    // A fragment lies in a row whose centre the part covers; a row more is kept for rounding.
    const float row = (lowest + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
    return std::clamp(static_cast<int>(std::floor(row)) - 1, 0, viewport[3]);
}
