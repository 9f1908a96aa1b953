#include "graphics/lighting/LightMapAtlas.h"

#include <algorithm>

namespace {

// The maps come and go as RGB. The pages hold RGBA with an opaque alpha, the layout the renderer keeps
// its textures in: it copies an upload straight into the texture instead of converting it through
// memory of its own, which a software renderer takes anew at each upload. Sampled, both give the same.
const int CHANNELS = 3;
const int PAGE_CHANNELS = 4;
const unsigned char OPAQUE = 255;

struct Cell {
    int page, x, y;
};

Cell cellOf(int index)
{
    const int cell = index % LightMapAtlas::CELLS_PER_PAGE;
    return {index / LightMapAtlas::CELLS_PER_PAGE,
            cell % LightMapAtlas::CELLS_PER_ROW * LightMapAtlas::CELL_SIZE,
            cell / LightMapAtlas::CELLS_PER_ROW * LightMapAtlas::CELL_SIZE};
}

// Black and opaque, as a page starts.
void clearPagePixels(std::vector<unsigned char>& pixels)
{
    const std::size_t side = LightMapAtlas::PAGE_SIZE;
    pixels.resize(side * side * PAGE_CHANNELS);
    for (std::size_t i = 0; i < pixels.size(); i += PAGE_CHANNELS) {
        pixels[i] = 0;
        pixels[i + 1] = 0;
        pixels[i + 2] = 0;
        pixels[i + 3] = OPAQUE;
    }
}

void uploadTexture(GLuint texture, int size, GLint wrap, GLint internalFormat, GLenum format,
                   const unsigned char* texels)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size, size, 0, format, GL_UNSIGNED_BYTE, texels);
}

} // namespace

// One GL context draws the game, so a page's texture serves any atlas of the process; so do the pixels
// of cleared pages: memory already in use costs no page faults to fill.
std::shared_ptr<LightMapAtlas::SparePages> LightMapAtlas::processSpares()
{
    static const std::shared_ptr<SparePages> spares = std::make_shared<SparePages>();
    return spares;
}

LightMapAtlas::LightMapAtlas() : spares(processSpares())
{
}

void uploadLightMapTexture(GLuint texture, int size, GLint wrap, const unsigned char* texels)
{
    uploadTexture(texture, size, wrap, CHANNELS, GL_RGB, texels);
}

void LightMapAtlas::place(int index, const unsigned char* texels)
{
    if (index < 0) {
        return;
    }
    reserve(index, 1);
    placeReserved(index, texels);
}

void LightMapAtlas::reserve(int first, int count)
{
    if (first < 0 || count <= 0) {
        return;
    }
    const int last = cellOf(first + count - 1).page;
    if (last >= getPageCount()) {
        pages.resize(last + 1);
    }
    for (int p = cellOf(first).page; p <= last; ++p) {
        std::vector<unsigned char>& pixels = pages[p].pixels;
        if (pixels.empty()) {
            std::vector<std::vector<unsigned char>>& spare = spares->pixels;
            if (!spare.empty()) {
                pixels.swap(spare.back());
                spare.pop_back();
            }
            clearPagePixels(pixels);
        }
        pages[p].dirty = true;
    }
}

void LightMapAtlas::placeReserved(int index, const unsigned char* texels)
{
    const Cell cell = cellOf(index);
    unsigned char* pixels = pages[cell.page].pixels.data();
    // The border rows and columns (-1 and MAP_SIZE) repeat the opposite edge, as GL_REPEAT would.
    for (int row = -1; row <= MAP_SIZE; ++row) {
        const unsigned char* from = texels + (row + MAP_SIZE) % MAP_SIZE * MAP_SIZE * CHANNELS;
        unsigned char* to = &pixels[((cell.y + 1 + row) * PAGE_SIZE + cell.x + 1) * PAGE_CHANNELS];
        for (int column = -1; column <= MAP_SIZE; ++column) {
            const unsigned char* texel = from + (column + MAP_SIZE) % MAP_SIZE * CHANNELS;
            for (int c = 0; c < CHANNELS; ++c) {
                to[column * PAGE_CHANNELS + c] = texel[c];
            }
        }
    }
}

void LightMapAtlas::upload()
{
    for (Page& page : pages) {
        if (!page.dirty) {
            continue;
        }
        if (page.texture == 0) {
            takeSparePage(page);
        }
        if (page.stored) {
            glBindTexture(GL_TEXTURE_2D, page.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PAGE_SIZE, PAGE_SIZE, GL_RGBA, GL_UNSIGNED_BYTE,
                            page.pixels.data());
        } else {
            // The borders do the wrapping inside the cells.
            uploadTexture(page.texture, PAGE_SIZE, GL_CLAMP_TO_EDGE, GL_RGBA8, GL_RGBA, page.pixels.data());
            page.stored = true;
        }
        page.dirty = false;
    }
}

bool LightMapAtlas::holds(int index) const
{
    const int page = index >= 0 ? cellOf(index).page : -1;
    return page >= 0 && page < getPageCount() && !pages[page].pixels.empty();
}

void LightMapAtlas::copyMap(int index, unsigned char* texels) const
{
    if (!holds(index)) {
        return;
    }
    const Cell cell = cellOf(index);
    const std::vector<unsigned char>& pixels = pages[cell.page].pixels;
    for (int row = 0; row < MAP_SIZE; ++row) {
        const unsigned char* from = &pixels[((cell.y + 1 + row) * PAGE_SIZE + cell.x + 1) * PAGE_CHANNELS];
        for (int column = 0; column < MAP_SIZE; ++column) {
            std::copy_n(from + column * PAGE_CHANNELS, CHANNELS, texels);
            texels += CHANNELS;
        }
    }
}

// A spare texture already has the page's size and settings; one the context no longer knows is dropped.
void LightMapAtlas::takeSparePage(Page& page)
{
    std::vector<GLuint>& spare = spares->textures;
    while (!spare.empty()) {
        const GLuint texture = spare.back();
        spare.pop_back();
        if (glIsTexture(texture) == GL_TRUE) {
            page.texture = texture;
            page.stored = true;
            return;
        }
    }
    glGenTextures(1, &page.texture);
    page.stored = false;
}

LightMapAtlas::~LightMapAtlas()
{
    clear();
}

void LightMapAtlas::clear()
{
    for (Page& page : pages) {
        if (page.texture != 0 && page.stored) {
            spares->textures.push_back(page.texture);
        }
        if (!page.pixels.empty()) {
            spares->pixels.push_back(std::move(page.pixels));
        }
    }
    pages.clear();
}

int LightMapAtlas::sparePageCount()
{
    return static_cast<int>(processSpares()->textures.size());
}

GLuint LightMapAtlas::pageOf(int index) const
{
    const int page = index >= 0 ? cellOf(index).page : -1;
    return page >= 0 && page < getPageCount() && !pages[page].dirty ? pages[page].texture : 0;
}

void LightMapAtlas::coordsOf(int index, float s, float t, float& pageS, float& pageT) const
{
    const Cell cell = cellOf(index < 0 ? 0 : index);
    const float scale = static_cast<float>(MAP_SIZE) / PAGE_SIZE;
    pageS = static_cast<float>(cell.x + 1) / PAGE_SIZE + s * scale;
    pageT = static_cast<float>(cell.y + 1) / PAGE_SIZE + t * scale;
}
