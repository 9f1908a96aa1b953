/*
 * Checks VertexBufferHandler in a live GL context. Buffers are made per name and kind through ARB
 * entry points held as static pointers; a name with a folder is stored under its last part, bound
 * by activateBuffer and deleted per name. The fixture captures what generateVertexBuffer prints
 * and unbinds both buffer targets after each test, since bindings outlive a test. The test that
 * clears the static entry points relies on a later construction looking them up again.
 */
#include "graphics/models/VertexBufferHandler.h"
#include "tests/gl/GlTestSupport.h"

#include <string>

namespace {

class VertexBufferHandlerGl : public gltest::GlTest {
protected:
    void TearDown() override
    {
        glDisableClientState(GL_VERTEX_ARRAY);
        // The pointer is null if a test cleared it and no later construction found it again;
        // calling through it would crash.
        if (VertexBufferHandler::glBindBufferARB != nullptr) {
            VertexBufferHandler::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            VertexBufferHandler::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
        }
        gltest::GlTest::TearDown();
    }

    // The buffer's result and what it printed on standard output.
    template <typename Data>
    unsigned int generate(const std::string& name, int kind, int count, Data data, std::string& out)
    {
        ::testing::internal::CaptureStdout();
        // Stdout is captured only around the call, so out holds exactly the line this upload
        // printed.
        const unsigned int buffer = handler.generateVertexBuffer(name, kind, count, data);
        out = ::testing::internal::GetCapturedStdout();
        return buffer;
    }

    VertexBufferHandler handler;
    // Three vertices of three floats: a triangle around the viewport's centre with its apex at y
    // 0.5.
    float triangle[3][3] = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}};
};

} // namespace

TEST_F(VertexBufferHandlerGl, FloatBufferIsCheckedStoredAndNotMadeTwice)
{
    std::string out;
    float data[6] = {1, 2, 3, 4, 5, 6};
    const unsigned int buffer = generate("models/tex.md2", VertexBufferHandler::TEX_COORDS, 6, data, out);
    ASSERT_NE(buffer, 0u);
    // The printed line gives the float count and its byte size: 6 floats at 4 bytes each are 24.
    EXPECT_EQ(out, "VBO OK! 6 = 24) [size=6]!!!!\n");
    EXPECT_TRUE(handler.Contains("tex.md2", VertexBufferHandler::TEX_COORDS));
    EXPECT_FALSE(handler.Contains("tex.md2", VertexBufferHandler::POSITIONS));
    EXPECT_EQ(handler.getVertexBufferIDByString("tex.md2", VertexBufferHandler::TEX_COORDS), buffer);

    // The bare file name counts as the same entry, so the second call returns 0 and prints
    // nothing.
    EXPECT_EQ(generate("tex.md2", VertexBufferHandler::TEX_COORDS, 6, data, out), 0u);
    EXPECT_EQ(out, "") << "a second buffer under the same name is not made";
    // The array-buffer binding is back at 0 after generate, so later client-side arrays are not
    // read from this buffer.
    EXPECT_EQ(gltest::getInteger(GL_ARRAY_BUFFER_BINDING_ARB), 0) << "left unbound for client arrays";
}

TEST_F(VertexBufferHandlerGl, VertexFormPacksThreeFloatsPerVertexAndDraws)
{
    std::string out;
    const unsigned int buffer = generate("tri", VertexBufferHandler::POSITIONS, 3, triangle, out);
    ASSERT_NE(buffer, 0u);
    // Passed as float[3][3] with count 3, the vertex form takes three floats per vertex: 9 floats,
    // 36 bytes.
    EXPECT_EQ(out, "VBO OK! 9 = 36) [size=9]!!!!\n");

    handler.activateBuffer("tri", VertexBufferHandler::POSITIONS);
    EXPECT_EQ(gltest::getInteger(GL_ARRAY_BUFFER_BINDING_ARB), GLint(buffer));
    EXPECT_EQ(gltest::getInteger(GL_VERTEX_ARRAY_BUFFER_BINDING_ARB), GLint(buffer));
    glEnableClientState(GL_VERTEX_ARRAY);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // A pixel inside the triangle is white and one outside it stays black, so the buffer's data
    // reached the draw.
    EXPECT_EQ(gltest::readPixel(128, 100), (gltest::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(gltest::readPixel(20, 230), (gltest::Rgba{0, 0, 0, 255}));
}

TEST_F(VertexBufferHandlerGl, IndexBufferIsAnElementArray)
{
    std::string out;
    int indices[3] = {0, 1, 2};
    const unsigned int buffer = generate("tri", VertexBufferHandler::INDICES, 3, indices, out);
    ASSERT_NE(buffer, 0u);
    // Three ints at 4 bytes each make 12.
    EXPECT_EQ(out, "VBO OK! 3 = 12) [size=3]!!!!\n");
    handler.activateBuffer("tri", VertexBufferHandler::INDICES);
    EXPECT_EQ(gltest::getInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB), GLint(buffer));
}

TEST_F(VertexBufferHandlerGl, KindOutsideOneToFourIsIgnored)
{
    std::string out;
    const unsigned int buffer = generate("odd", 5, 3, triangle, out);
    // A buffer is still made and returned for kind 5, but it is not stored under the name, so it
    // cannot be found or activated.
    EXPECT_NE(buffer, 0u);
    EXPECT_FALSE(handler.Contains("odd", 5));
    EXPECT_EQ(handler.getVertexBufferIDByString("odd", 5), 0u);

    generate("tri", VertexBufferHandler::POSITIONS, 3, triangle, out);
    const GLint vertexArrayBuffer = gltest::getInteger(GL_VERTEX_ARRAY_BUFFER_BINDING_ARB);
    // An unknown kind binds nothing and leaves the vertex array's buffer as the earlier generate
    // left it.
    handler.activateBuffer("tri", 5);
    EXPECT_EQ(gltest::getInteger(GL_ARRAY_BUFFER_BINDING_ARB), 0);
    EXPECT_EQ(gltest::getInteger(GL_VERTEX_ARRAY_BUFFER_BINDING_ARB), vertexArrayBuffer);
}

TEST_F(VertexBufferHandlerGl, NegativeCountMakesNoBufferInAnyForm)
{
    std::string out;
    int indices[3] = {0, 1, 2};
    EXPECT_EQ(generate("bad", VertexBufferHandler::POSITIONS, -1, triangle, out), 0u);
    EXPECT_EQ(generate("bad", VertexBufferHandler::NORMALS, -3, &triangle[0][0], out), 0u);
    // Each form of generate rejects a negative count, whether given a 2D array, a flat float
    // pointer or an int array.
    EXPECT_EQ(generate("bad", VertexBufferHandler::INDICES, -3, indices, out), 0u);
    for (const int kind : {1, 2, 4}) {
        EXPECT_FALSE(handler.Contains("bad", kind)) << "kind " << kind;
    }
}

TEST_F(VertexBufferHandlerGl, ActivatingAnUnknownNameChangesNothing)
{
    handler.activateBuffer("never", VertexBufferHandler::POSITIONS);
    EXPECT_EQ(gltest::getInteger(GL_ARRAY_BUFFER_BINDING_ARB), 0);
}

TEST_F(VertexBufferHandlerGl, FreeingDeletesEveryKindUnderTheName)
{
    std::string out;
    int indices[3] = {0, 1, 2};
    generate("m", VertexBufferHandler::POSITIONS, 3, triangle, out);
    generate("m", VertexBufferHandler::NORMALS, 3, triangle, out);
    generate("m", VertexBufferHandler::INDICES, 3, indices, out);
    handler.freeVertexBuffers("m");
    for (const int kind : {1, 2, 3, 4}) {
        EXPECT_FALSE(handler.Contains("m", kind)) << "kind " << kind;
    }
    // After freeing, the name can hold a buffer of the same kind again.
    EXPECT_NE(generate("m", VertexBufferHandler::POSITIONS, 3, triangle, out), 0u)
        << "the name is free again";
}

TEST_F(VertexBufferHandlerGl, MissingEntryPointsAreNeverCalled)
{
    VertexBufferHandler::glGenBuffersARB = nullptr;
    // With the static pointers null, generate returns 0 and stores nothing, and activateBuffer
    // returns without calling them.
    VertexBufferHandler::glBindBufferARB = nullptr;
    std::string out;
    EXPECT_EQ(generate("tri", VertexBufferHandler::POSITIONS, 3, triangle, out), 0u);
    EXPECT_FALSE(handler.Contains("tri", VertexBufferHandler::POSITIONS));
    handler.activateBuffer("tri", VertexBufferHandler::POSITIONS);

    // Constructing another handler refills the statics, which the fixture's TearDown and later
    // tests use.
    const VertexBufferHandler again;
    EXPECT_NE(VertexBufferHandler::glBindBufferARB, nullptr) << "every construction looks them up again";
}
