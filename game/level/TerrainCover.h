// What the terrain just drawn hides: a world polygon lying below the whole terrain, or beyond its edges
// and below them, all of whose part in the view is seen through the terrain, gets no fragment through
// the depth test. The sky's floor is such a polygon whenever the eye is over the terrain far enough
// from its edges, and so are the lower parts of the sky's sides, whose window rows below them a scissor
// box can drop.
#pragma once

class TerrainCover {
public:
    // After the terrain is drawn: its box (low, high), the lowest height on its edges, and whether the GL
    // state let it fill every pixel it covers into the depth buffer so that anything farther fails the
    // test there.
    void terrainDrawn(const float* low, const float* high, float edgeLow);
    // Before the next drawing: whether every fragment of the convex polygon would lie behind the
    // terrain drawn last, seen with the matrices in force then.
    bool hides(const float (*corners)[3], int count) const;
    // For an upright quad, corners 0 and 1 its top edge and 3 and 2 below them: the largest share of its
    // height, from its bottom edge up, within which it is hidden as hides says; 0 when none is.
    float hiddenShareFromBottom(const float (*quad)[3]) const;
    // For an upright quad whose lower share is hidden, as hiddenShareFromBottom found it: the rows of the
    // viewport, from its bottom up, in which every fragment of the quad belongs to that hidden part. A
    // scissor box above them drops only fragments that fail the depth test and leaves the others as they
    // are: the quad is still drawn whole.
    int rowsHiddenBelow(const float (*quad)[3], float share) const;
    // The viewport the terrain was drawn in: x, y, width and height.
    const int* getViewport() const { return viewport; }
    // After the drawing that the terrain may hide: later questions get no for an answer until the next
    // terrain is drawn.
    void forget() { valid = false; }

private:
    // The eye and the product of the matrices in force, when they and the viewport are the terrain's and
    // let the judgement be made.
    bool judgeable(float* eye, float* mvp) const;
    bool polygonHidden(const float* eye, const float* mvp, const float (*corners)[3], int count) const;
    // Whether the ray from the eye to p passes the given height within the terrain's bounds.
    bool crossesInside(const float* eye, const float* p, float level) const;
    bool hiddenPoint(const float* eye, const float* p) const;
    bool hiddenBeyondEdge(const float* eye, const float* p) const;

    bool valid = false;
    float low[3] = {0.0f, 0.0f, 0.0f};
    float high[3] = {0.0f, 0.0f, 0.0f};
    float edgeLow = 0.0f;
    float modelview[16] = {};
    float projection[16] = {};
    int viewport[4] = {};
};
