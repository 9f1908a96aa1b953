// ARB vertex buffer objects by name and kind: positions, normals, texture coordinates and indices.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <map>
#include <string>

class VertexBufferHandler {
public:
    // The kinds; any other value is accepted and ignored.
    static const int POSITIONS = 1;
    static const int NORMALS = 2;
    static const int TEX_COORDS = 3;
    static const int INDICES = 4;

    // Looks the five entry points up again; when the extension is missing they stay null and every
    // operation below does nothing.
    VertexBufferHandler();
    // Buffers are not deleted.
    ~VertexBufferHandler() {}

    // The exact name is a key of the kind's map.
    bool Contains(std::string name, int kind) const;
    // 0 for a name not stored or a kind outside 1..4.
    unsigned int getVertexBufferIDByString(std::string name, int kind) const;
    // Binds the kind's buffer stored under the exact name and points the kind's array at its start.
    // A name that is not stored changes nothing.
    void activateBuffer(std::string name, int kind) const;
    // A new buffer of count floats (an array buffer), stored under the name's base name in the kind's
    // map; 0 when that key is taken or count is negative. Reports on standard output whether GL kept every
    // byte.
    unsigned int generateVertexBuffer(std::string name, int kind, int count, float* data);
    // count vertices of three floats, as 3 x count floats.
    unsigned int generateVertexBuffer(std::string name, int kind, int count, float (*data)[3]);
    // count ints in an element array buffer.
    unsigned int generateVertexBuffer(std::string name, int kind, int count, int* data);
    // Deletes the buffers stored under the exact name, kinds 1, 2, 4 and 3 in this order, and their
    // entries.
    void freeVertexBuffers(std::string name);

    // Shared by every handler.
    static PFNGLGENBUFFERSARBPROC glGenBuffersARB;
    static PFNGLBINDBUFFERARBPROC glBindBufferARB;
    static PFNGLBUFFERDATAARBPROC glBufferDataARB;
    static PFNGLDELETEBUFFERSARBPROC glDeleteBuffersARB;
    static PFNGLGETBUFFERPARAMETERIVARBPROC glGetBufferParameterivARB;

private:
    typedef std::map<std::string, unsigned int> BufferMap;

    static bool entryPointsPresent();
    const BufferMap* buffersOf(int kind) const;
    BufferMap* buffersOf(int kind);
    unsigned int generate(const std::string& name, int kind, GLenum target, int count, const void* data);

    BufferMap positionBuffers;
    BufferMap normalBuffers;
    BufferMap texCoordBuffers;
    BufferMap indexBuffers;
};
