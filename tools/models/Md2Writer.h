// Writes a mesh as an MD2 model (version 8) that the game draws and collides the same way.
//
// The game draws frame 1 as byte x scale + translate, turned -90 degrees about x; its physics hull
// takes the raw bytes times MD2_HULL_UNIT, maps (b0, b1, b2) to (-b0, b2, b1) and shifts the shape by half
// its extents. With a scale of MD2_HULL_UNIT on every axis, bytes that start at 0 on every axis and
// translations that centre the first two axes (the third stays 0), both give the same solid: centred on the
// object's position across and along, standing on it. A model written with another unit, the same on
// every axis, gives that solid when its hull is cooked at unit / MD2_HULL_UNIT times the size it is drawn
// at.
#pragma once

#include "graphics/models/Md2Model.h"
#include "tools/models/Mesh.h"

#include <cstdint>
#include <string>
#include <vector>

class Md2Writer {
public:
    static constexpr float SCALE = static_cast<float>(MD2_HULL_UNIT);

    struct Skin {
        std::string name; // as stored in the file; its last path part names an image
        int width, height;
    };
    // Where a game-space point of the mesh lands relative to the object's position.
    struct Placement {
        Vec3 offset; // subtract from mesh coordinates
    };

    // The file's bytes, or an empty vector (with a message in *error) when the mesh does not fit in 255
    // steps of unit along an axis.
    static std::vector<std::uint8_t> encode(const Mesh& mesh, const Skin& skin, Placement* placement,
                                            std::string* error, float unit = SCALE);
};
