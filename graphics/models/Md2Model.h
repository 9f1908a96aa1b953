// An MD2 model: the file's raw lumps and the one static pose derived from its second frame.
#pragma once

#include <string>

class Vector3D;

// The 17 little-endian int32 fields at the start of every MD2 file, in file order.
struct Md2Header {
    int ident;
    int version;
    int skinwidth;
    int skinheight;
    int framesize;
    int num_skins;
    int num_vertices;
    int num_st;
    int num_tris;
    int num_glcmds;
    int num_frames;
    int ofs_skins;
    int ofs_st;
    int ofs_tris;
    int ofs_frames;
    int ofs_glcmds;
    int ofs_end;
};

// What a packed byte of a model's pose counts in its physics hull, before the hull's own scale: every
// hull is cooked from the raw bytes times this, and the shipped models are written with it as their
// frames' scale, so that hull and drawing coincide.
constexpr double MD2_HULL_UNIT = 0.048;

// Zero-terminated skin path.
typedef char Md2Skin[64];

// Texture coordinate in skin texels.
struct Md2TexCoord {
    short s;
    short t;
};

// Indices of one triangle into the frame vertices and into the texture coordinates.
struct Md2Triangle {
    unsigned short vertex[3];
    unsigned short st[3];
};

// Packed vertex: position bytes to be scaled and translated by its frame.
struct Md2Vertex {
    unsigned char v[3];
    unsigned char normalIndex;
};

struct Md2Frame {
    float scale[3];
    float translate[3];
    char name[16];
    Md2Vertex* verts;
};

// Filled by ReadMD2Model; every array below belongs to the model.
class Md2Model {
public:
    Md2Model();
    ~Md2Model();

    Md2Model(const Md2Model&) = delete;
    Md2Model& operator=(const Md2Model&) = delete;

    Md2Header header;

    // Raw lumps, as in the file.
    Md2Skin* skins = nullptr;
    Md2TexCoord* st = nullptr;
    Md2Triangle* tris = nullptr;
    int* glcmds = nullptr;
    Md2Frame* frames = nullptr;

    // The pose of frame 1, one entry per vertex (or per triangle for the face normals).
    float (*vertices)[3] = nullptr;
    float (*texcoords)[2] = nullptr;
    int* indices = nullptr;
    Vector3D* faceNormals = nullptr;
    Vector3D* vertexNormals = nullptr;

    std::string name;

    // Releases the arrays and leaves an empty model (header zeroed).
    void clear();
    // The texture the model is drawn with: the text after the first skin path's last "/", or nothing
    // for a model without skins.
    std::string getSkinName() const;
};
