#include "graphics/models/Md2Model.h"

#include "foundation/math/Vector3D.h"

Md2Model::Md2Model() : header()
{
}

Md2Model::~Md2Model()
{
    clear();
}

void Md2Model::clear()
{
    if (frames != nullptr) {
        for (int i = 0; i < header.num_frames; ++i) {
            delete[] frames[i].verts;
        }
    }
    delete[] skins;
    delete[] st;
    delete[] tris;
    delete[] glcmds;
    delete[] frames;
    delete[] vertices;
    delete[] texcoords;
    delete[] indices;
    delete[] faceNormals;
    delete[] vertexNormals;
    skins = nullptr;
    st = nullptr;
    tris = nullptr;
    glcmds = nullptr;
    frames = nullptr;
    vertices = nullptr;
    texcoords = nullptr;
    indices = nullptr;
    faceNormals = nullptr;
    vertexNormals = nullptr;
    header = Md2Header();
}
