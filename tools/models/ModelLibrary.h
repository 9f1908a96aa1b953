// Every model the game ships, built from solid primitives. Each entry names its file, its skin and
// the mesh; tanks also carry the points the vehicle type needs (turret and muzzle offsets).
#pragma once

#include "tools/models/Md2Writer.h"
#include "tools/models/Mesh.h"

#include <string>
#include <vector>

struct ModelEntry {
    std::string file;
    std::string skin; // image file in data/textures/
    int skinSize;
    Mesh mesh;
    bool isTank = false;
    Vec3 barrelTip;                // tanks: the barrel's front end on its axis, in mesh coordinates
    float unit = Md2Writer::SCALE; // model units per packed byte
};

class ModelLibrary {
public:
    static std::vector<ModelEntry> all();

private:
    struct TankShape {
        float length, width, trackWidth, trackHeight, deck;
        float turretBack, turretFront, turretHalfWidth, turretTop, turretZ;
        float barrelLength, barrelRadius;
        int wheels;
    };
    static ModelEntry tank(const std::string& file, const std::string& skin, const TankShape& shape);
    static void addRunningGear(Mesh& m, const TankShape& t);
    static void addHull(Mesh& m, const TankShape& t);
    // Adds turret, mantlet, cupola and stowage; returns the mantlet's front on the gun's axis.
    static Vec3 addTurret(Mesh& m, const TankShape& t);
    static ModelEntry bullet();
    static ModelEntry house();
    static ModelEntry tower();
    static ModelEntry pine();
    static ModelEntry broadleaf();
    static ModelEntry rock();
    static ModelEntry crate();
};
