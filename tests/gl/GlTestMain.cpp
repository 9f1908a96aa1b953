// Entry of the GL test program: one small GLUT window (double-buffered RGBA with depth) is opened
// before the first test and shared by all of them. Listing the tests needs no display.
#include "tests/gl/GlTestSupport.h"

#include "graphics/models/MultiTexWrapper.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdlib>

namespace {

int glutArgc = 1;
char glutProgramName[] = "gl_tests";
char* glutArgv[] = {glutProgramName, nullptr};

void displayNothing()
{
}

class GlWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            FAIL() << "The GL tests need a display: run them under xvfb-run -a -s '-screen 0 1280x1024x24'";
        }
        glutInit(&glutArgc, glutArgv);
        glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
        glutInitWindowSize(gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        window = glutCreateWindow("gl_tests");
        glutDisplayFunc(displayNothing);
        ASSERT_NE(glGetString(GL_VERSION), nullptr) << "no GL context after opening the window";
    }

    // Ends the context before the process exits, so that the driver's render threads are joined
    // while everything they use still exists rather than raced by the exit handlers.
    void TearDown() override
    {
        if (window != 0) {
            glFinish();
            glutDestroyWindow(window);
            glutExit();
            window = 0;
        }
    }

private:
    int window = 0;
};

} // namespace

namespace gltest {

void resetGlState()
{
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor3f(1.0f, 1.0f, 1.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    takeGlError();
}

void resetAfterGameFrames()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT1);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    MultiTexWrapper::glActiveTextureARB2();
    for (const GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
        glDisable(gen);
    }
    MultiTexWrapper::glActiveTextureARB0();
}

} // namespace gltest

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlWindowEnvironment);
    return RUN_ALL_TESTS();
}
