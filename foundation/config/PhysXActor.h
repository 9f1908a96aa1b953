// The sizes that belong to a cooked collision mesh, and the actor made from it. The scene owns the
// actor; this record only points at it.
#pragma once

#include <array>
#include <string>
#include <utility>

// Only declared here, because the record holds a pointer to the actor and never uses its members.
class NxActor;

// The two size triples are set separately, and this class never derives one from the other.
class PhysXActor {
public:
    std::string getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    NxActor* getActor() const { return actor; }
    void setActor(NxActor* value) { actor = value; }

    double getSizeX() const { return sizeX; }
    double getSizeY() const { return sizeY; }
    double getSizeZ() const { return sizeZ; }
    double getSizeXreal() const { return sizeXreal; }
    double getSizeYreal() const { return sizeYreal; }
    double getSizeZreal() const { return sizeZreal; }
    void setSizeX(double value) { sizeX = value; }
    void setSizeY(double value) { sizeY = value; }
    void setSizeZ(double value) { sizeZ = value; }
    void setSizeXreal(double value) { sizeXreal = value; }
    void setSizeYreal(double value) { sizeYreal = value; }
    void setSizeZreal(double value) { sizeZreal = value; }

    void setSizes(double x, double y, double z);
    // Reads exactly three doubles from xyz in x, y, z order, so xyz must point to at least three.
    void setSizes(const double* xyz) { setSizes(xyz[0], xyz[1], xyz[2]); }
    void setSizesreal(double x, double y, double z);
    void setSizesreal(const double* xyz) { setSizesreal(xyz[0], xyz[1], xyz[2]); }
    // Returned by value in x, y, z order, so changing the array leaves the record as it was.
    std::array<double, 3> getSizes() const { return {sizeX, sizeY, sizeZ}; }
    std::array<double, 3> getSizesreal() const { return {sizeXreal, sizeYreal, sizeZreal}; }

private:
    std::string name;
    // The pointer is null until setActor is called. Destroying the record leaves the actor alone,
    // and copies of the record share the same pointer.
    NxActor* actor = nullptr;
    double sizeX = 0.0;
    double sizeY = 0.0;
    double sizeZ = 0.0;
    double sizeXreal = 0.0;
    double sizeYreal = 0.0;
    double sizeZreal = 0.0;
};
