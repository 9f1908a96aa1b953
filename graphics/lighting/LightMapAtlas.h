// The terrain's 16 x 16 light maps packed side by side into a few larger textures, so that the terrain
// is drawn with a handful of binds instead of one per quad, which is what a frame costs most on a
// software renderer. Each map sits in a cell with a one-texel border copied from its opposite edges, so
// linear filtering at a cell's edges reads what the map's own repeating texture gives there.
#pragma once

#include <GL/gl.h>

#include <memory>
#include <vector>

// Uploads a size x size RGB light map into texture on the active unit: the given wrapping, linear filters,
// no mip-maps, modulating.
void uploadLightMapTexture(GLuint texture, int size, GLint wrap, const unsigned char* texels);

class LightMapAtlas {
public:
    static const int MAP_SIZE = 16;
    static const int CELL_SIZE = MAP_SIZE + 2;
    // A power of two keeps a cell's corner coordinates exact in float.
    static const int PAGE_SIZE = 256;
    static const int CELLS_PER_ROW = PAGE_SIZE / CELL_SIZE;
    static const int CELLS_PER_PAGE = CELLS_PER_ROW * CELLS_PER_ROW;

    LightMapAtlas();
    // Leaves its pages' textures to the next atlas, as clear does.
    ~LightMapAtlas();
    LightMapAtlas(const LightMapAtlas&) = delete;
    LightMapAtlas& operator=(const LightMapAtlas&) = delete;

    // Copies one map (MAP_SIZE x MAP_SIZE RGB texels) into the cell of map index.
    void place(int index, const unsigned char* texels);
    // Makes the pages of maps first to first + count - 1 and counts them as changed. placeReserved
    // then writes a map's cell and nothing else, so threads can place different maps at once.
    void reserve(int first, int count);
    void placeReserved(int index, const unsigned char* texels);
    // Whether the page of map index has been filled, and the map's own texels back from its cell.
    bool holds(int index) const;
    void copyMap(int index, unsigned char* texels) const;
    // Uploads, on the active unit, the pages changed since the last upload.
    void upload();
    // Forgets every map. The pages' textures and pixel buffers are kept for the pages of later atlases,
    // which then write into memory the process already has instead of new memory at each level start.
    void clear();
    // Textures of cleared pages that wait for a page of any atlas.
    static int sparePageCount();

    // 0 until the page holding map index is uploaded.
    GLuint pageOf(int index) const;
    // The page coordinates of the point (s, t) of map index, s and t in [0, 1].
    void coordsOf(int index, float s, float t, float& pageS, float& pageT) const;
    int getPageCount() const { return static_cast<int>(pages.size()); }

private:
    // The pixels stay after the upload, so a map placed again is uploaded with its neighbours.
    struct Page {
        GLuint texture = 0;
        std::vector<unsigned char> pixels;
        bool dirty = false;
        // The texture already holds a page's worth of texels, with the page's filters and wrapping.
        bool stored = false;
    };

    // Textures and pixel buffers of cleared pages, waiting for a page of any atlas.
    struct SparePages {
        std::vector<GLuint> textures;
        std::vector<std::vector<unsigned char>> pixels;
    };
    static std::shared_ptr<SparePages> processSpares();

    void takeSparePage(Page& page);

    std::vector<Page> pages;
    // Every atlas holds the process's spares, so they last as long as the last atlas: the game deletes
    // its levels at exit, after the statics made during play are gone.
    std::shared_ptr<SparePages> spares;
};
