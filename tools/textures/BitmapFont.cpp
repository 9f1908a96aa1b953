/*
 * Renders text in a fixed 5 x 7 block font by answering, for one picture point, how much of it the
 * text covers. glyph looks up a character's rows, lit tests one font cell of the whole string, and
 * coverage samples lit on a grid inside the pixel; textWidth gives the width callers need to place
 * the text. Nothing is cached, so each sample scans the glyph table again.
 */
#include "tools/textures/BitmapFont.h"

#include <cctype>
#include <cmath>

namespace {

constexpr int GLYPH_WIDTH = 5;
constexpr int GLYPH_HEIGHT = 7;
// Each character takes six cell columns: five for its glyph and one blank gap.
constexpr int ADVANCE = GLYPH_WIDTH + 1;

struct GlyphRow {
    char c;
    const char* rows[GLYPH_HEIGHT];
};

// One entry per character; "#" is a lit cell.
const GlyphRow GLYPHS[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
};

} // namespace

const char* const* BitmapFont::glyph(char c)
{
    // Letters are matched in upper case, so "a" draws as "A"; a character not in the table,
    // including a space, gets nullptr and draws as blank cells.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const GlyphRow& g : GLYPHS) {
        if (g.c == upper) {
            return g.rows;
        }
    }
    return nullptr;
}

bool BitmapFont::lit(const std::string& text, int column, int row)
{
    if (column < 0 || row < 0 || row >= GLYPH_HEIGHT) {
        return false;
    }
    // The column picks the character and the place within its six columns: column 13 is character
    // 2, place 1; place 5 is the gap.
    const size_t index = static_cast<size_t>(column / ADVANCE);
    const int inGlyph = column % ADVANCE;
    if (index >= text.size() || inGlyph >= GLYPH_WIDTH) {
        return false;
    }
    const char* const* rows = glyph(text[index]);
    return rows != nullptr && rows[row][inGlyph] == '#';
}

float BitmapFont::textWidth(const std::string& text, float cell)
{
    // The last character's gap is dropped: "GRELLON" is 7 x 6 - 1 = 41 cells wide.
    return text.empty() ? 0.0f : (static_cast<float>(text.size() * ADVANCE) - 1.0f) * cell;
}

float BitmapFont::coverage(const std::string& text, float x, float y, float cell, float px, float py)
{
    // Each pixel is sampled on a 4 x 4 grid at 0.125, 0.375, 0.625 and 0.875 from (px, py), so
    // coverage moves in steps of 1/16.
    constexpr int kSamples = 4;
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const float u = (px + (static_cast<float>(sx) + 0.5f) / kSamples - x) / cell;
            const float v = (py + (static_cast<float>(sy) + 0.5f) / kSamples - y) / cell;
            // floor, unlike truncation toward zero, gives points left of or above the text a
            // negative cell, which lit rejects.
            const int column = static_cast<int>(std::floor(u));
            const int row = static_cast<int>(std::floor(v));
            if (lit(text, column, row)) {
                ++hits;
            }
        }
    }
    return static_cast<float>(hits) / (kSamples * kSamples);
}
