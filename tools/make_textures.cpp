// Writes every picture of data/textures/ into the folder given on the command line: sky faces,
// terrain tiles and height maps, model skins, menu pictures and particle sprites. Every picture comes
// from a fixed seed, so the same program always writes the same bytes.
#include "tools/common/Image.h"
#include "tools/textures/GroundPainter.h"
#include "tools/textures/MenuPainter.h"
#include "tools/textures/ParticlePainter.h"
#include "tools/textures/SkinPainter.h"
#include "tools/textures/SkyPainter.h"

#include <IL/il.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each entry holds the output name, whether the saved file keeps alpha, and a painter that runs
// only when main reaches it. Building the list paints nothing.
struct Picture {
    std::string file;
    bool alpha;
    std::function<Image()> paint;
};

constexpr int SKY_SIZE = 512;
constexpr int ITEM_WIDTH = 512;
constexpr int ITEM_HEIGHT = 128;
// Font cell of the menu titles: the longest title, "HIGH SCORES", fills the plate.
constexpr float ITEM_CELL = 6.8f;

// faces() returns an array and reports its length through count. Each face is copied into its
// lambda, so the lambda stays valid after the loop. Every face is painted by a fresh SkyPainter
// built with the same seed, so the result of a face does not depend on which faces were painted
// before it.
void addSky(std::vector<Picture>* list)
{
    int count = 0;
    const SkyPainter::Face* faces = SkyPainter::faces(&count);
    for (int i = 0; i < count; ++i) {
        const SkyPainter::Face face = faces[i];
        list->push_back({face.file, false, [face] { return SkyPainter(1201u).paint(face, SKY_SIZE); }});
    }
}

void addMenu(std::vector<Picture>* list)
{
    struct Item {
        const char* name;
        const char* title;
    };
    // Each item gives two files, name.png and name_over.png, that differ only in the second
    // argument of MenuPainter::item, false and then true.
    const Item items[] = {{"start", "START GAME"},
                          {"options", "OPTIONS"},
                          {"help", "HELP"},
                          {"exit", "EXIT"},
                          {"highscore", "HIGH SCORES"}};
    list->push_back({"menu_back.jpg", false, [] { return MenuPainter::background(1024, 768, 4401u); }});
    for (const Item& item : items) {
        const std::string base = std::string("menu_") + item.name;
        const std::string title = item.title;
        // The lambda captures the title by value, as a std::string it owns.
        list->push_back({base + ".png", true, [title] {
                             return MenuPainter::item(title, false, ITEM_WIDTH, ITEM_HEIGHT, ITEM_CELL);
                         }});
        list->push_back({base + "_over.png", true, [title] {
                             return MenuPainter::item(title, true, ITEM_WIDTH, ITEM_HEIGHT, ITEM_CELL);
                         }});
    }
}

// The list order is the order in which the files are written. A failure stops the run, so earlier
// files stay written and later ones are never made.
std::vector<Picture> pictures()
{
    std::vector<Picture> list;
    addSky(&list);
    addMenu(&list);
    list.push_back({"lvl1_ground.jpg", false,
                    [] { return GroundPainter::paintGround(GroundPainter::meadow(), 512, 11u); }});
    list.push_back({"lvl1_height.png", false, [] { return GroundPainter::paintHeightMap(200, 0.62f, 12u); }});
    list.push_back({"lvl2_ground.jpg", false,
                    [] { return GroundPainter::paintGround(GroundPainter::steppe(), 512, 21u); }});
    list.push_back({"lvl2_height.png", false, [] { return GroundPainter::paintHeightMap(100, 0.55f, 22u); }});
    list.push_back(
        {"tank_woodland.jpg", false, [] { return SkinPainter::tank(SkinPainter::woodland(), 512, 31u); }});
    list.push_back(
        {"tank_desert.jpg", false, [] { return SkinPainter::tank(SkinPainter::desert(), 512, 32u); }});
    list.push_back({"house.jpg", false, [] { return SkinPainter::house(512, 41u); }});
    list.push_back({"masonry.jpg", false, [] { return SkinPainter::masonry(256, 42u); }});
    list.push_back({"rock.jpg", false, [] { return SkinPainter::rock(256, 43u); }});
    list.push_back({"tree.jpg", false, [] { return SkinPainter::tree(256, 44u); }});
    list.push_back({"crate.jpg", false, [] { return SkinPainter::crate(256, 45u); }});
    list.push_back({"bullet.jpg", false, [] { return SkinPainter::brass(64, 46u); }});
    list.push_back({"Cloud.jpg", false, [] { return ParticlePainter::cloud(128, 51u); }});
    list.push_back({"Blow.jpg", false, [] { return ParticlePainter::blow(128, 52u); }});
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // DevIL is initialised once, before any picture is painted or saved.
    ilInit();
    const std::string folder = argv[1];
    // The vector returned by pictures() lives for the whole loop. A failed save ends the run with
    // status 1, apart from the usage error's status 2.
    for (const Picture& picture : pictures()) {
        const std::string path = folder + "/" + picture.file;
        if (!picture.paint().save(path, picture.alpha)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
