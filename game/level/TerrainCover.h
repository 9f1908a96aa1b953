// What the terrain just drawn hides: a world polygon lying below the whole terrain, all of whose part in
// the view is seen through the terrain, gets no fragment through the depth test. The sky's floor is
// such a polygon whenever the eye is over the terrain far enough from its edges.
#pragma once

class TerrainCover {
public:
    // After the terrain is drawn: its box (low, high), and whether the GL state let it fill every pixel
    // it covers into the depth buffer so that anything farther fails the test there.
    void terrainDrawn(const float* low, const float* high);
    // Before the next drawing: whether every fragment of the convex polygon would lie behind the
    // terrain drawn last, seen with the matrices in force then. Forgets the terrain.
    bool hides(const float (*corners)[3], int count);

private:
    bool hiddenPoint(const float* eye, const float* p) const;

    bool valid = false;
    float low[3] = {0.0f, 0.0f, 0.0f};
    float high[3] = {0.0f, 0.0f, 0.0f};
    float modelview[16] = {};
    float projection[16] = {};
};
