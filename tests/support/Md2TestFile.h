// MD2 files written by the tests: a description of the lumps, laid out as a real file would be.
#pragma once

#include "graphics/models/Md2Model.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testfiles {

// One frame: its scale and translation, a name of which at most 15 bytes are written, and its
// vertices.
struct Md2FrameSpec {
    float scale[3];
    float translate[3];
    std::string name;
    std::vector<Md2Vertex> verts;
};

struct Md2Spec {
    // The default skin size of 4 by 8 spans the texture coordinates used by twoTriangleSquare,
    // 0..4 and 0..8.
    int skinwidth = 4;
    int skinheight = 8;
    std::vector<std::string> skins;
    std::vector<Md2TexCoord> st;
    std::vector<Md2Triangle> tris;
    std::vector<int> glcmds;
    // The header's vertex count and frame size come from frame 0 only, so every frame must have as
    // many vertices as frame 0.
    std::vector<Md2FrameSpec> frames;
};

// Byte offsets of header fields, for tests that break a file on purpose.
enum Md2HeaderField {
    // Each header field is a 32-bit int, so the offsets step by 4; OfsEnd at 64 is the 17th field,
    // which makes the header 68 bytes.
    Ident = 0,
    Version = 4,
    SkinWidth = 8,
    SkinHeight = 12,
    FrameSize = 16,
    NumSkins = 20,
    NumVertices = 24,
    NumSt = 28,
    NumTris = 32,
    NumGlcmds = 36,
    NumFrames = 40,
    OfsSkins = 44,
    OfsSt = 48,
    OfsTris = 52,
    OfsFrames = 56,
    OfsGlcmds = 60,
    OfsEnd = 64
};

// Writes little-endian, lowest byte first, whatever the host order; for example, 0x01020304 is
// written as 04 03 02 01.
inline void putInt(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// Writes the low 16 bits, low byte first; any higher bits are dropped.
inline void putShort(std::vector<unsigned char>& bytes, unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

inline void putFloat(std::vector<unsigned char>& bytes, float value)
{
    // memcpy takes the float's bit pattern without type punning, and that pattern is then written
    // like an int.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putInt(bytes, bits);
}

// Patches a field in place after md2Bytes has built the file; the vector must already hold at
// least field + 4 bytes.
inline void setHeaderInt(std::vector<unsigned char>& bytes, Md2HeaderField field, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(field) + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Header, skins, st, tris, frames, glcmds, in this order.
inline std::vector<unsigned char> md2Bytes(const Md2Spec& m)
{
    // With no frames, there are zero vertices and a frame size of 40.
    const int numVertices = m.frames.empty() ? 0 : static_cast<int>(m.frames[0].verts.size());
    // Each frame has 24 bytes of scale and translation floats plus a 16-byte name, then 4 bytes
    // per vertex; five vertices give 60.
    const int frameSize = 40 + 4 * numVertices;
    // The sections follow the 68-byte header, each at the end of the one before. For
    // twoTriangleSquare, one 64-byte skin puts st at 132, five 4-byte st entries put the triangles
    // at 152, two 12-byte triangles put the frames at 176, two 60-byte frames put glcmds at 296,
    // and three 4-byte commands end the file at 308.
    const int ofsSkins = 68;
    const int ofsSt = ofsSkins + 64 * static_cast<int>(m.skins.size());
    const int ofsTris = ofsSt + 4 * static_cast<int>(m.st.size());
    const int ofsFrames = ofsTris + 12 * static_cast<int>(m.tris.size());
    const int ofsGlcmds = ofsFrames + frameSize * static_cast<int>(m.frames.size());
    const int ofsEnd = ofsGlcmds + 4 * static_cast<int>(m.glcmds.size());
    // The fields are listed in the same order as the Md2HeaderField offsets, so setHeaderInt finds
    // each one.
    const int header[17] = {0x32504449,
                            8,
                            m.skinwidth,
                            m.skinheight,
                            frameSize,
                            static_cast<int>(m.skins.size()),
                            numVertices,
                            static_cast<int>(m.st.size()),
                            static_cast<int>(m.tris.size()),
                            static_cast<int>(m.glcmds.size()),
                            static_cast<int>(m.frames.size()),
                            ofsSkins,
                            ofsSt,
                            ofsTris,
                            ofsFrames,
                            ofsGlcmds,
                            ofsEnd};
    std::vector<unsigned char> bytes;
    for (const int field : header) {
        putInt(bytes, static_cast<std::uint32_t>(field));
    }
    for (const std::string& skin : m.skins) {
        std::vector<unsigned char> name(64, 0);
        // A skin name is truncated to 63 bytes, so at least one zero byte always ends it within
        // its 64-byte slot.
        std::memcpy(name.data(), skin.data(), skin.size() < 63 ? skin.size() : 63);
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    for (const Md2TexCoord& tc : m.st) {
        // Each coordinate is cut to 16 bits; a negative value is written as its low bits.
        putShort(bytes, static_cast<unsigned short>(tc.s));
        putShort(bytes, static_cast<unsigned short>(tc.t));
    }
    for (const Md2Triangle& t : m.tris) {
        for (const unsigned short v : t.vertex) {
            putShort(bytes, v);
        }
        for (const unsigned short s : t.st) {
            putShort(bytes, s);
        }
    }
    for (const Md2FrameSpec& f : m.frames) {
        for (const float s : f.scale) {
            putFloat(bytes, s);
        }
        for (const float t : f.translate) {
            putFloat(bytes, t);
        }
        std::vector<unsigned char> name(16, 0);
        // A frame name is capped at 15 bytes, leaving a terminating zero within its 16-byte slot.
        std::memcpy(name.data(), f.name.data(), f.name.size() < 15 ? f.name.size() : 15);
        bytes.insert(bytes.end(), name.begin(), name.end());
        for (const Md2Vertex& v : f.verts) {
            // Each vertex takes 4 bytes: three packed coordinates and a normal index, taken as
            // they are.
            bytes.insert(bytes.end(), {v.v[0], v.v[1], v.v[2], v.normalIndex});
        }
    }
    for (const int c : m.glcmds) {
        // Negative commands are written as their 32-bit two's-complement pattern, so -1 becomes FF
        // FF FF FF.
        putInt(bytes, static_cast<std::uint32_t>(c));
    }
    return bytes;
}

// A square of two triangles in the z = 0 plane, 10 units a side, plus one vertex no triangle uses.
// Frame 1 is the identity (scale 1, no translation); frame 0 is different, so a reader of the wrong
// frame shows. Vertex 0 is used by both triangles with different texture coordinates.
inline Md2Spec twoTriangleSquare()
{
    Md2Spec m;
    m.skins = {"models/square.png"};
    m.st = {{0, 0}, {4, 0}, {4, 8}, {0, 8}, {2, 4}};
    // Vertex 0 takes st 0 in the first triangle and st 4 in the second, so a reader that shares
    // coordinates by vertex shows up.
    m.tris = {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {4, 2, 3}}};
    m.glcmds = {3, -1, 0};
    const std::vector<Md2Vertex> square = {
        {{0, 0, 0}, 0}, {{10, 0, 0}, 0}, {{10, 10, 0}, 0}, {{0, 10, 0}, 0}, {{7, 7, 7}, 0}};
    // Frame 0 holds five value-initialised vertices, matching frame 1's count as md2Bytes
    // requires, with a different scale and translation.
    m.frames = {{{2.0f, 2.0f, 2.0f}, {50.0f, 50.0f, 50.0f}, "frame0", std::vector<Md2Vertex>(5)},
                {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, "frame1", square}};
    return m;
}

} // namespace testfiles
