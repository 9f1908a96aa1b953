/*
 * Both senders draw the same triangles of a model's pose. sendImmediate reads the raw triangle and
 * texture-coordinate tables; sendVertexArrays reads the arrays the reader derived per vertex.
 */
#include "graphics/models/Md2Drawing.h"

#include "foundation/math/Vector3D.h"
#include "graphics/models/Md2Model.h"

#include <GL/gl.h>

namespace md2drawing {

void sendImmediate(const Md2Model& model)
{
    const float skinWidth = static_cast<float>(model.header.skinwidth);
    const float skinHeight = static_cast<float>(model.header.skinheight);
    glColor3f(0.8f, 0.8f, 0.8f);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < model.header.num_tris; ++i) {
        const Md2Triangle& tri = model.tris[i];
        // There is one normal per triangle, so lighting is flat across each face.
        glNormal3fv(&model.faceNormals[i].x);
        for (int j = 0; j < 3; ++j) {
            const Md2TexCoord& st = model.st[tri.st[j]];
            // Skin texels divided by the skin size give 0..1 coordinates; the reader rejects
            // non-positive skin sizes whenever there are triangles.
            glTexCoord2f(st.s / skinWidth, st.t / skinHeight);
            // Frame 1's scale x packed vertex + translate, as the reader derived it.
            glVertex3fv(model.vertices[tri.vertex[j]]);
        }
    }
    glEnd();
}

void sendVertexArrays(const Md2Model& model)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, model.vertices);
    // Vector3D is read as three packed floats, which the reader's static_assert holds.
    glNormalPointer(GL_FLOAT, 0, model.vertexNormals);
    glTexCoordPointer(2, GL_FLOAT, 0, model.texcoords);
    glDrawElements(GL_TRIANGLES, 3 * model.header.num_tris, GL_UNSIGNED_INT, model.indices);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

} // namespace md2drawing
