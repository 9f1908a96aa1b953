/*
 * Creates ARB vertex buffer objects, keeps their ids in four name-keyed maps (one per kind), and
 * binds them for drawing. The constructor fills the five static entry points that all handlers
 * share. Each operation that calls GL checks those pointers first, so without the extension
 * nothing is created, bound or deleted. generate uploads the data and stores the id under the
 * name's base name. Contains, getVertexBufferIDByString, activateBuffer and freeVertexBuffers look
 * up the exact name they are given.
 */
#include "graphics/models/VertexBufferHandler.h"

#include "graphics/textures/BaseName.h"
#include "platform/GlExtensions.h"

#include <cstdio>
#include <vector>

PFNGLGENBUFFERSARBPROC VertexBufferHandler::glGenBuffersARB = nullptr;
PFNGLBINDBUFFERARBPROC VertexBufferHandler::glBindBufferARB = nullptr;
PFNGLBUFFERDATAARBPROC VertexBufferHandler::glBufferDataARB = nullptr;
PFNGLDELETEBUFFERSARBPROC VertexBufferHandler::glDeleteBuffersARB = nullptr;
PFNGLGETBUFFERPARAMETERIVARBPROC VertexBufferHandler::glGetBufferParameterivARB = nullptr;

namespace {

// Passed with every entry-point name so that the platform lookup can tie each function to this
// extension.
const char* const VERTEX_BUFFER_EXTENSION = "GL_ARB_vertex_buffer_object";

template <typename Function> void lookUp(Function& function, const char* name)
{
    function = platform::getGlExtensionFunction<Function>(VERTEX_BUFFER_EXTENSION, name);
}

// Only INDICES selects the element array target; every other value, including kinds outside 1..4,
// selects the array target.
GLenum targetOf(int kind)
{
    return kind == VertexBufferHandler::INDICES ? GL_ELEMENT_ARRAY_BUFFER_ARB : GL_ARRAY_BUFFER_ARB;
}

// Points the kind's array at offset 0 of the bound buffer.
void setArrayPointer(int kind)
{
    // A buffer is bound when this runs, so the null pointer means offset 0 in that buffer. Kinds
    // outside 1..4 set no pointer.
    switch (kind) {
    case VertexBufferHandler::POSITIONS:
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        break;
    case VertexBufferHandler::NORMALS:
        glNormalPointer(GL_FLOAT, 0, nullptr);
        break;
    case VertexBufferHandler::TEX_COORDS:
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        break;
    case VertexBufferHandler::INDICES:
        glIndexPointer(GL_INT, 0, nullptr);
        break;
    }
}

// count is in 4-byte elements, so 10 floats should give a reported size of 40 bytes.
void reportSize(int count, GLint size)
{
    if (size == count * 4) {
        std::printf("VBO OK! %i = %i) [size=%i]!!!!\n", count, size, count);
    } else {
        std::printf("DATA CORRUPTION (%i != %i)!!!!\n", count, size);
    }
    std::fflush(stdout);
}

} // namespace

// Every construction writes the shared statics again, so all handlers use whatever the latest
// lookup returned.
VertexBufferHandler::VertexBufferHandler()
{
    lookUp(glGenBuffersARB, "glGenBuffersARB");
    lookUp(glBindBufferARB, "glBindBufferARB");
    lookUp(glBufferDataARB, "glBufferDataARB");
    lookUp(glDeleteBuffersARB, "glDeleteBuffersARB");
    lookUp(glGetBufferParameterivARB, "glGetBufferParameterivARB");
}

bool VertexBufferHandler::entryPointsPresent()
{
    return glGenBuffersARB != nullptr && glBindBufferARB != nullptr && glBufferDataARB != nullptr &&
           glDeleteBuffersARB != nullptr && glGetBufferParameterivARB != nullptr;
}

// Kind minus POSITIONS indexes the maps. For example, TEX_COORDS (3) selects maps[2],
// texCoordBuffers. Other kinds give null.
const VertexBufferHandler::BufferMap* VertexBufferHandler::buffersOf(int kind) const
{
    const BufferMap* const maps[] = {&positionBuffers, &normalBuffers, &texCoordBuffers, &indexBuffers};
    return kind >= POSITIONS && kind <= INDICES ? maps[kind - POSITIONS] : nullptr;
}

// Reuses the const lookup; the pointer it returns points into this non-const object.
VertexBufferHandler::BufferMap* VertexBufferHandler::buffersOf(int kind)
{
    return const_cast<BufferMap*>(static_cast<const VertexBufferHandler*>(this)->buffersOf(kind));
}

bool VertexBufferHandler::Contains(std::string name, int kind) const
{
    const BufferMap* buffers = buffersOf(kind);
    return buffers != nullptr && buffers->count(name) != 0;
}

// 0 means not found. glGenBuffers never hands out name 0, so it cannot clash with a stored id.
unsigned int VertexBufferHandler::getVertexBufferIDByString(std::string name, int kind) const
{
    const BufferMap* buffers = buffersOf(kind);
    if (buffers == nullptr) {
        return 0;
    }
    const auto entry = buffers->find(name);
    return entry != buffers->end() ? entry->second : 0;
}

// Returns silently for an unknown name or a missing entry point, leaving the current binding and
// array pointers as they were.
void VertexBufferHandler::activateBuffer(std::string name, int kind) const
{
    const unsigned int buffer = getVertexBufferIDByString(name, kind);
    if (buffer == 0 || glBindBufferARB == nullptr) {
        return;
    }
    glBindBufferARB(targetOf(kind), buffer);
    setArrayPointer(kind);
}

// The upload is refused when either the exact name or its base name is already a key. A path whose
// base name is taken is therefore never stored twice.
unsigned int VertexBufferHandler::generate(const std::string& name, int kind, GLenum target, int count,
                                           const void* data)
{
    const std::string key = baseName(name);
    if (count < 0 || Contains(name, kind) || Contains(key, kind) || !entryPointsPresent()) {
        return 0;
    }
    GLuint buffer = 0;
    glGenBuffersARB(1, &buffer);
    glBindBufferARB(target, buffer);
    // The byte size is count x 4. It is widened to GLsizeiptrARB before the multiply, so a large
    // count does not overflow int.
    glBufferDataARB(target, static_cast<GLsizeiptrARB>(count) * 4, data, GL_STATIC_DRAW_ARB);
    GLint size = 0;
    glGetBufferParameterivARB(target, GL_BUFFER_SIZE_ARB, &size);
    reportSize(count, size);
    // Client-side vertex arrays drawn later must not read from this buffer.
    glBindBufferARB(target, 0);
    // For a kind outside 1..4 a buffer is still created and returned but recorded in no map, so no
    // name can find or free it.
    if (BufferMap* buffers = buffersOf(kind)) {
        (*buffers)[key] = buffer;
    }
    return buffer;
}

unsigned int VertexBufferHandler::generateVertexBuffer(std::string name, int kind, int count, float* data)
{
    return generate(name, kind, GL_ARRAY_BUFFER_ARB, count, data);
}

unsigned int VertexBufferHandler::generateVertexBuffer(std::string name, int kind, int count,
                                                       float (*data)[3])
{
    if (count < 0) {
        return 0;
    }
    // Packs each vertex's x, y, z in order. For example, 2 vertices become 6 floats, and 6 is the
    // count passed to generate.
    std::vector<float> packed;
    packed.reserve(3 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        packed.insert(packed.end(), {data[i][0], data[i][1], data[i][2]});
    }
    return generate(name, kind, GL_ARRAY_BUFFER_ARB, 3 * count, packed.data());
}

unsigned int VertexBufferHandler::generateVertexBuffer(std::string name, int kind, int count, int* data)
{
    return generate(name, kind, GL_ELEMENT_ARRAY_BUFFER_ARB, count, data);
}

// Matches exact names only, so a buffer stored under a base name must be freed by that base name.
void VertexBufferHandler::freeVertexBuffers(std::string name)
{
    if (glDeleteBuffersARB == nullptr) {
        return;
    }
    for (const int kind : {POSITIONS, NORMALS, INDICES, TEX_COORDS}) {
        BufferMap* buffers = buffersOf(kind);
        const auto entry = buffers->find(name);
        if (entry != buffers->end()) {
            glDeleteBuffersARB(1, &entry->second);
            buffers->erase(entry);
        }
    }
}
