// A game object's use of an MD2 model: draw scale, three colour values, bounding box and the model.
#pragma once

#include "graphics/models/Md2Model.h"

class Modell {
public:
    Modell() {}
    // Gives the accessors below access to m's geometry; a null m leaves the record without a model.
    explicit Modell(Md2Model* m) : model(m) {}

    // Box of the pose frame's packed bytes times the frame scale (no translation), shifted by half its
    // size on each axis. A record without a model keeps its box.
    void calcBorder();

    int getTrianglesCount() const;
    int getVerticesCount() const;
    // The pose frame's packed vertices, neither scaled nor translated.
    Md2Vertex* getAllVertices() const;
    Md2Triangle* getAllTriangles() const;
    // The pose frame's scale per axis: what a packed byte counts in the drawing. Null without a pose.
    const float* getPoseScale() const;

    Md2Model* getModel() const { return model; }
    void setModel(Md2Model* m) { model = m; }
    float getScale() const { return scale; }
    void setScale(float s) { scale = s; }
    float* getColor() { return color; }
    void setColor(float r, float g, float b);
    // minX, maxX, minY, maxY, minZ, maxZ in model units before scaling.
    float* getRect() { return rect; }
    const float* getRect() const { return rect; }
    // The largest distance of a drawn vertex from the model's origin, before scaling; 0 without a pose.
    // However the object is turned, its drawing lies within this distance times the scale of its place.
    float getReach() const;

private:
    float scale = 1.0f;
    float color[3] = {1.0f, 1.0f, 1.0f};
    float rect[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    Md2Model* model = nullptr;
    // getReach's last answer and the model and vertices it was for.
    mutable const Md2Model* reachOf = nullptr;
    mutable const float (*reachVertices)[3] = nullptr;
    mutable float reach = 0.0f;
};
