/*
 * Checks DisplayListHolder in a live GL context. Each model name is stored under the part after
 * its last '/'. An id is handed out only for a name not stored yet, the second request getting 0.
 * Lookups of unknown or full-path names give 0. Freeing deletes the GL list and the entry. The
 * last test checks ZeichenDaten's test drawing.
 */
#include "graphics/models/DisplayListHolder.h"
#include "graphics/models/ZeichenDaten.h"
#include "tests/gl/GlTestSupport.h"

using DisplayListHolderGl = gltest::GlTest;

TEST_F(DisplayListHolderGl, SamePlainNameGetsANewListOnlyTheFirstTime)
{
    DisplayListHolder holder;
    const unsigned int first = holder.generateDisplayListId("tank1.md2");
    EXPECT_NE(first, 0u);
    // 0 means the name is taken; the lookup still gives the first id, so the stored list stays in
    // place.
    EXPECT_EQ(holder.generateDisplayListId("tank1.md2"), 0u);
    EXPECT_EQ(holder.getDisplayListIDByString("tank1.md2"), first);
}

TEST_F(DisplayListHolderGl, NameWithADirectoryIsStoredUnderTheFileNameAlone)
{
    DisplayListHolder holder;
    const unsigned int id = holder.generateDisplayListId("data/model/tree.md2");
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(holder.Contains("data/model/tree.md2"));
    EXPECT_TRUE(holder.Contains("tree.md2"));
    EXPECT_EQ(holder.getDisplayListIDByString("tree.md2"), id);
    EXPECT_EQ(holder.getDisplayListIDByString("data/model/tree.md2"), 0u);
    // "other/tree.md2" reduces to the same "tree.md2" key, so it collides with the stored entry
    // and gets 0 rather than a new list.
    EXPECT_EQ(holder.generateDisplayListId("other/tree.md2"), 0u) << "a stored list is never replaced";
}

TEST_F(DisplayListHolderGl, CompiledListDrawsWhenCalledAndFreeingDeletesIt)
{
    DisplayListHolder holder;
    const unsigned int id = holder.generateDisplayListId("quad.md2");
    // The holder only reserves the id; the test fills the list itself, as a model loader would.
    glNewList(id, GL_COMPILE);
    glColor3f(0.0f, 1.0f, 0.0f);
    glRectf(-0.5f, -0.5f, 0.5f, 0.5f);
    glEndList();
    EXPECT_EQ(gltest::countLitPixels(), 0) << "compiling draws nothing";

    glCallList(holder.getDisplayListIDByString("quad.md2"));
    EXPECT_EQ(gltest::readPixel(128, 128), (gltest::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(gltest::readPixel(10, 10), (gltest::Rgba{0, 0, 0, 255}));
    // 128 * 128 is a quarter of a 256 x 256 window, the square spanning half of the view each way.
    EXPECT_EQ(gltest::countLitPixels(), 128 * 128);

    holder.freeDisplayList("quad.md2");
    EXPECT_EQ(glIsList(id), GL_FALSE);
    EXPECT_FALSE(holder.Contains("quad.md2"));
}

TEST_F(DisplayListHolderGl, UnknownNameHasNoList)
{
    DisplayListHolder holder;
    EXPECT_FALSE(holder.Contains("none.md2"));
    EXPECT_EQ(holder.getDisplayListIDByString("none.md2"), 0u);
    // Freeing a name that was never stored must simply return.
    holder.freeDisplayList("none.md2");
}

TEST_F(DisplayListHolderGl, TestDrawingClearsAndDrawsOneTriangle)
{
    // A blue clear colour tells drawGLCode's own clear apart from the black the window starts
    // with.
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    ZeichenDaten().drawGLCode();
    EXPECT_EQ(gltest::readPixel(128, 128), (gltest::Rgba{255, 255, 255, 255})) << "inside";
    EXPECT_EQ(gltest::readPixel(5, 250), (gltest::Rgba{0, 0, 255, 255})) << "cleared outside";
}
