// Makes the seeds that data/ holds no file for: the cooked meshes of both kinds of every shipped model,
// and a size file for each, into OUTPUT_FOLDER/cooked_mesh and OUTPUT_FOLDER/size_table.
// Usage: fuzz_make_seeds DATA_FOLDER OUTPUT_FOLDER.
#include "foundation/config/ConfigReader.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/ReadMD2Model.h"
#include "tests/fuzz/Md2Cooking.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void writeBytes(const fs::path& path, const std::vector<NxU8>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        return 2;
    }
    const fs::path models = fs::absolute(fs::path(argv[1]) / "model");
    const fs::path out = argv[2];
    for (const char* folder : {"cooked_mesh", "size_table"}) {
        fs::remove_all(out / folder);
        fs::create_directories(out / folder);
    }
    // The size writer takes paths below the working directory only.
    fs::current_path(out);
    for (const fs::directory_entry& entry : fs::directory_iterator(models)) {
        if (entry.path().extension() != ".md2") {
            continue;
        }
        Md2Model model;
        if (ReadMD2Model(entry.path().c_str(), &model) == 0) {
            return 1;
        }
        const std::string name = entry.path().stem().string();
        writeBytes(fs::path("cooked_mesh") / (name + ".convex"), fuzz::cookedConvex(model));
        writeBytes(fs::path("cooked_mesh") / (name + ".triangles"), fuzz::cookedTriangles(model));
        PhysXActor sizes;
        sizes.setSizes(model.header.skinwidth * 0.01, model.header.num_vertices * 0.1, 1.5);
        sizes.setSizesreal(2.25, -0.5, 1e-3);
        ConfigReader().SetPhysXActor(sizes, "size_table/" + name + ".ini");
    }
    return 0;
}
