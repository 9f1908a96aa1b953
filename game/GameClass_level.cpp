// Starting a level, and compiling a model into a display list for the object drawing.
#include "game/GameClass.h"

#include "foundation/math/Vector3D.h"

#include "game/level/Level.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/MultiTexWrapper.h"

#include <GL/gl.h>

#include <cstdio>

bool GameClass::loadLevel(std::string name)
{
    const auto it = levels.find(name);
    return it != levels.end() && loadLevel(it->second);
}

bool GameClass::loadLevel(Level* level)
{
    if (level == nullptr) {
        return false;
    }
    currentLevel = level;
    return true;
}

// Black, per-vertex normals, the same texture coordinate on units 0 and 1 (skin and light map) and the
// positions of frame 1; binding, material and transform are the caller's.
void GameClass::createList(unsigned int listId, const Md2Model* model)
{
    std::printf("Creating Display List No. %i\n", static_cast<int>(listId));
    std::fflush(stdout);
    const MultiTexWrapper multiTex;
    glNewList(listId, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    glColor3f(0.0f, 0.0f, 0.0f);
    if (model != nullptr && model->header.num_frames >= 2) {
        const float skinWidth = static_cast<float>(model->header.skinwidth);
        const float skinHeight = static_cast<float>(model->header.skinheight);
        for (int i = 0; i < model->header.num_tris; ++i) {
            const Md2Triangle& tri = model->tris[i];
            for (int j = 0; j < 3; ++j) {
                const int k = tri.vertex[j];
                const Md2TexCoord& st = model->st[tri.st[j]];
                glNormal3fv(&model->vertexNormals[k].x);
                const float s = static_cast<float>(st.s) / skinWidth;
                const float t = static_cast<float>(st.t) / skinHeight;
                multiTex.glMultiTexCoord2fARB0(s, t);
                multiTex.glMultiTexCoord2fARB1(s, t);
                // The reader derived these from frame 1: byte x scale + translate, per axis.
                glVertex3fv(model->vertices[k]);
            }
        }
    }
    glEnd();
    glEndList();
}
