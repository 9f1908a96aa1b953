// The shipped MD2 models, read with the game's reader. The drawn model (frame 1's bytes times the
// frame's scale plus its translation, turned -90 degrees about x) and the physics hull (the raw bytes
// times MD2_HULL_UNIT and the scale the hull is cooked at, mapped (b0, b1, b2) to (-b0, b2, b1) and shifted
// by half the extents) must be the same solid, and every tank's muzzle must lie outside its own hull.
#include "foundation/config/ConfigReader.h"
#include "graphics/models/Modell.h"
#include "graphics/models/ReadMD2Model.h"
#include "tests/data/DataFolder.h"
#include "tests/data/ShippedHullScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Point {
    double x, y, z;
};

std::unique_ptr<Md2Model> readModel(const std::string& file)
{
    auto model = std::make_unique<Md2Model>();
    if (ReadMD2Model(("data/model/" + file).c_str(), model.get()) != 1) {
        return nullptr;
    }
    return model;
}

// The drawn model in game space for an object at the origin with heading 0 and the given size.
std::vector<Point> drawnPoints(const Md2Model& model, double size)
{
    std::vector<Point> points;
    for (int k = 0; k < model.header.num_vertices; ++k) {
        const float* v = model.vertices[k];
        points.push_back({v[0] * size, v[2] * size, -v[1] * size});
    }
    return points;
}

// The convex-mesh actor's points in game space, built the way the physics cooking builds them.
std::vector<Point> hullPoints(const Md2Model& model, double size)
{
    const double k = size * MD2_HULL_UNIT;
    std::vector<Point> physics;
    for (int i = 0; i < model.header.num_vertices; ++i) {
        const unsigned char* b = model.frames[1].verts[i].v;
        physics.push_back({-b[0] * k, b[2] * k, b[1] * k});
    }
    Point lo = physics[0], hi = physics[0];
    for (const Point& p : physics) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    auto extent = [](double min, double max) { return min < 0.0 ? max + min : max - min; };
    const double ex = extent(lo.x, hi.x), ez = extent(lo.z, hi.z);
    std::vector<Point> game;
    for (const Point& p : physics) {
        // Shape offset inside the actor, then physics x and z negated back to the game's.
        game.push_back({-(p.x - ex / 2.0), p.y, -(p.z - ez / 2.0)});
    }
    return game;
}

class ShippedModel : public ::testing::TestWithParam<std::string> {
protected:
    DataFolder root;
};

std::vector<std::string> modelFiles()
{
    DataFolder root;
    return DataFolder::list("model", "*.md2");
}

TEST(ShippedModels, IncludeTheDefaultTankAndTheBullet)
{
    const std::vector<std::string> files = modelFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), "tank1.md2"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "bullet.md2"), files.end());
}

TEST_P(ShippedModel, ReadsWithTwoFramesAndASkinFromTheTextures)
{
    const auto model = readModel(GetParam());
    ASSERT_NE(model, nullptr);
    EXPECT_GE(model->header.num_frames, 2);
    EXPECT_GT(model->header.num_tris, 0);
    ASSERT_GE(model->header.num_skins, 1);
    const std::string skin(model->skins[0], strnlen(model->skins[0], sizeof(Md2Skin)));
    const std::string base = skin.substr(skin.find_last_of('/') + 1);
    EXPECT_TRUE(DataFolder::exists("data/textures/" + base)) << skin << " names no shipped image";
}

TEST_P(ShippedModel, DrawnModelAndPhysicsHullCoincide)
{
    const auto model = readModel(GetParam());
    ASSERT_NE(model, nullptr);
    // The hull takes every vertex, the drawing only those of triangles: an unused one widens the hull.
    std::vector<bool> used(model->header.num_vertices, false);
    for (int i = 0; i < 3 * model->header.num_tris; ++i) {
        used[model->indices[i]] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "vertices that no triangle uses";
    for (const double size : {1.0, 0.01, 1.5}) {
        const std::vector<Point> drawn = drawnPoints(*model, size);
        const std::vector<Point> hull =
            hullPoints(*model, shippedHullScale(GetParam(), model.get(), static_cast<float>(size)));
        double worst = 0.0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            worst = std::max({worst, std::fabs(drawn[i].x - hull[i].x), std::fabs(drawn[i].y - hull[i].y),
                              std::fabs(drawn[i].z - hull[i].z)});
        }
        EXPECT_LT(worst, 1e-4 * size) << "at size " << size;
    }
}

TEST_P(ShippedModel, StandsOnItsPositionCentredAcrossAndAlong)
{
    const auto model = readModel(GetParam());
    ASSERT_NE(model, nullptr);
    Modell record(model.get());
    record.calcBorder();
    const float* box = record.getRect();
    EXPECT_NEAR(box[0], -box[1], 1e-4f) << "x";
    EXPECT_NEAR(box[2], -box[3], 1e-4f) << "y";
    EXPECT_NEAR(box[4], -box[5], 1e-4f) << "z";
    double lowest = 1e9;
    for (const Point& p : drawnPoints(*model, 1.0)) {
        lowest = std::min(lowest, p.y);
    }
    EXPECT_NEAR(lowest, 0.0, 1e-6);
}

TEST_P(ShippedModel, FacesAreClockwiseSeenFromOutside)
{
    // The game draws clockwise triangles as front faces and takes face normals in that sense; the signed
    // volume of the closed solid is then negative in file order.
    const auto model = readModel(GetParam());
    ASSERT_NE(model, nullptr);
    double volume = 0.0;
    for (int i = 0; i < model->header.num_tris; ++i) {
        const float* a = model->vertices[model->indices[3 * i]];
        const float* b = model->vertices[model->indices[3 * i + 1]];
        const float* c = model->vertices[model->indices[3 * i + 2]];
        volume += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                  a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    EXPECT_LT(volume, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedModel, ::testing::ValuesIn(modelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(ShippedTanks, MuzzleLiesOutsideTheTanksOwnHullAtEveryHeading)
{
    DataFolder root;
    const std::map<std::string, CFahrzeugTypDaten>* types = ConfigReader().ReadFahrzeuge();
    ASSERT_FALSE(types->empty());
    double lowestRoof = 1e9;
    std::vector<Point> muzzles;
    for (const auto& entry : *types) {
        CFahrzeugTypDaten type = entry.second;
        const auto model = readModel(type.getModellName());
        ASSERT_NE(model, nullptr) << type.getModellName();
        const float* turret = type.getTurmPos();
        const float* muzzle = type.getMuendungPos();
        const Point m{turret[0] + muzzle[0], turret[1] + muzzle[1], turret[2] + muzzle[2]};
        double reach = 0.0, roof = 0.0;
        for (const Point& p : hullPoints(*model, 1.0)) {
            reach = std::max(reach, std::hypot(p.x, p.z));
            roof = std::max(roof, p.y);
        }
        EXPECT_GT(std::hypot(m.x, m.z), reach) << entry.first << ": a shot would start inside the shooter";
        EXPECT_GT(m.z, 0.0) << entry.first << ": the muzzle is not ahead of the tank";
        lowestRoof = std::min(lowestRoof, roof);
        muzzles.push_back(m);
    }
    for (const Point& m : muzzles) {
        EXPECT_GT(m.y, 0.5);
        EXPECT_LT(m.y, lowestRoof) << "a shot would fly over the lowest tank";
    }
    delete types;
}

} // namespace
