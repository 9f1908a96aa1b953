/*
 * Owns the model's arrays: clear frees and resets them, and getSkinName reads the first skin
 * entry.
 */
#include "graphics/models/Md2Model.h"

#include "foundation/math/Vector3D.h"

#include <algorithm>

Md2Model::Md2Model() : header()
{
}

Md2Model::~Md2Model()
{
    clear();
}

void Md2Model::clear()
{
    // Each frame's vertex array is reached through frames using num_frames, so the header is reset
    // only after everything is freed.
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

std::string Md2Model::getSkinName() const
{
    if (header.num_skins <= 0 || skins == nullptr) {
        return std::string();
    }
    const char* begin = skins[0];
    // The search stops at the entry's 64 bytes, so even an entry without a terminator gives a
    // bounded string; a/b/skin.pcx returns skin.pcx.
    const std::string path(begin, std::find(begin, begin + sizeof(Md2Skin), '\0'));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
