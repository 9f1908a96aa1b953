// A model's pose sent to GL the two ways that need no list: vertex by vertex, and from client vertex
// arrays. The game's render modes 0 and 2 draw with them, and so does the bench's bare loop.
#pragma once

class Md2Model;

namespace md2drawing {

// Triangles with the face normals, the skin coordinates on the current texture unit, colour 0.8 grey.
void sendImmediate(const Md2Model& model);
// One indexed draw of the pose's vertices, vertex normals and texture coordinates from client memory;
// the arrays are switched off again afterwards.
void sendVertexArrays(const Md2Model& model);

} // namespace md2drawing
