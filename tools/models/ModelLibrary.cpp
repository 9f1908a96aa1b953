/*
 * Builds every shipped model as a ModelEntry out of Mesh primitives, each placed on a named
 * SkinRegion of its skin picture. all() calls one builder per model and returns them in a fixed
 * order, tanks first. tank() runs addRunningGear, addHull and addTurret on the same mesh, then
 * hangs the barrel on the point addTurret returns and records the barrel's far end as barrelTip.
 * The other builders stand alone and leave isTank false.
 */
#include "tools/models/ModelLibrary.h"

namespace {

// Skin layouts, as the skin painter lays out its atlases.
const SkinRegion CAMO{0.0f, 0.0f, 0.5f, 1.0f, 0.08f};
// CAMO, TRACK and METAL take the strips SkinPainter::tank paints: camouflage over the left half,
// tracks from a half to three quarters, metal over the last quarter.
const SkinRegion TRACK{0.5f, 0.0f, 0.75f, 1.0f, 0.06f};
const SkinRegion METAL{0.75f, 0.0f, 1.0f, 1.0f, 0.1f};
// The house regions follow SkinPainter::house: front-wall bricks, door and windows over pixel rows
// 0 to size/2, the gable bricks in the lower left, roof tiles in the lower right.
const SkinRegion FRONT_WALL{0.0f, 0.0f, 1.0f, 0.5f};
// BRICK is a patch of the front-wall bricks; its width of 0.12 stops short of the left window,
// which SkinPainter::house starts at 1.0 of 8 units, or 0.125.
const SkinRegion BRICK{0.0f, 0.0f, 0.12f, 0.2f, 0.06f};
const SkinRegion GABLE_WALL{0.0f, 0.5f, 0.5f, 1.0f};
const SkinRegion ROOF{0.5f, 0.5f, 1.0f, 1.0f};
const SkinRegion WHOLE{0.0f, 0.0f, 1.0f, 1.0f};
const SkinRegion MASONRY{0.0f, 0.0f, 1.0f, 1.0f, 0.15f};
// BARK and LEAVES split the picture as SkinPainter::tree does: bark on the left half, foliage on
// the right.
const SkinRegion BARK{0.0f, 0.0f, 0.5f, 1.0f};
const SkinRegion LEAVES{0.5f, 0.0f, 1.0f, 1.0f};
const SkinRegion CANOPY{0.5f, 0.0f, 1.0f, 1.0f, 0.2f};
const SkinRegion STONE{0.0f, 0.0f, 1.0f, 1.0f, 0.3f};

} // namespace

void ModelLibrary::addRunningGear(Mesh& m, const TankShape& t)
{
    // inner is the x of each track's inner face; for the heavy tank, width 3.3 and track width
    // 0.62 give hw 1.65 and inner 1.03.
    const float hl = t.length / 2.0f, hw = t.width / 2.0f, inner = hw - t.trackWidth;
    // A run of track with raised ends on each side, road wheels on the outside.
    const std::vector<Vec2> track = {{-hl + 0.3f, 0.0f},           {hl - 0.35f, 0.0f},
                                     {hl, t.trackHeight * 0.5f},   {hl - 0.1f, t.trackHeight},
                                     {-hl + 0.05f, t.trackHeight}, {-hl, t.trackHeight * 0.45f}};
    // The profile's first coordinate runs along z and its second is height; it is extruded once
    // over the right track's x span and once over the left's.
    m.addExtrusionX(track, inner, hw, TRACK);
    m.addExtrusionX(track, -hw, -inner, TRACK);
    const float r = t.trackHeight * 0.38f, y = r + 0.05f;
    for (int i = 0; i < t.wheels; ++i) {
        // Wheels are spread evenly from 0.7 inside one end to 0.7 inside the other, so wheels must
        // be at least 2, as the divisor is wheels - 1. Heavy tank: length 5 and five wheels give z
        // = -1.8, -0.9, 0, 0.9, 1.8.
        const float z =
            -hl + 0.7f + (t.length - 1.4f) * static_cast<float>(i) / static_cast<float>(t.wheels - 1);
        // Each wheel reaches from 0.02 inside the track's outer face to 0.05 outside it; the
        // second call mirrors it in x.
        m.addCylinder({hw - 0.02f, y, z}, {hw + 0.05f, y, z}, r, r, 10, METAL, METAL);
        m.addCylinder({-hw + 0.02f, y, z}, {-hw - 0.05f, y, z}, r, r, 10, METAL, METAL);
    }
}

void ModelLibrary::addHull(Mesh& m, const TankShape& t)
{
    const float hl = t.length / 2.0f, hw = t.width / 2.0f, inner = hw - t.trackWidth;
    // The tub between the tracks and the sloped upper hull over them.
    m.addBox({-inner, 0.25f, -hl + 0.2f}, {inner, t.trackHeight + 0.05f, hl - 0.3f}, CAMO);
    // The upper hull rises from the track tops to the deck. Its front end (positive z, where the
    // gun points) pulls back 0.6 at deck height, the rear only 0.15. It is 0.03 wider than the
    // tracks on each side.
    const std::vector<Vec2> upper = {{-hl - 0.05f, t.trackHeight},
                                     {hl + 0.05f, t.trackHeight},
                                     {hl - 0.6f, t.deck},
                                     {-hl + 0.15f, t.deck}};
    m.addExtrusionX(upper, -hw - 0.03f, hw + 0.03f, CAMO);
}

Vec3 ModelLibrary::addTurret(Mesh& m, const TankShape& t)
{
    const float tz = t.turretZ, tw = t.turretHalfWidth, back = tz - t.turretBack;
    // A six-sided footprint in x and z: full half-width at the back, 1.12 times it 0.25 ahead of
    // tz, 0.6 times at the front face. Heavy tank: back = -0.35 - 1.25 = -1.6, front = 0.9.
    const std::vector<Vec2> turret = {{-tw, back},
                                      {tw, back},
                                      {tw * 1.12f, tz + 0.25f},
                                      {tw * 0.6f, tz + t.turretFront},
                                      {-tw * 0.6f, tz + t.turretFront},
                                      {-tw * 1.12f, tz + 0.25f}};
    m.addTaperedY(turret, t.deck, t.turretTop, 0.85f, CAMO);
    // The gun axis sits halfway up the turret, (1.3 + 2.05) / 2 = 1.675 for the heavy tank, and
    // the barrel in tank() takes its height from here.
    const float axisY = t.deck + (t.turretTop - t.deck) * 0.5f;
    const float front = tz + t.turretFront;
    // Mantlet, commander's cupola and the stowage box on the turret's back.
    m.addBox({-0.36f, axisY - 0.26f, front - 0.25f}, {0.36f, axisY + 0.22f, front + 0.22f}, METAL);
    const float cx = tw * 0.4f, cz = tz - t.turretBack * 0.35f;
    m.addCylinder({cx, t.turretTop - 0.05f, cz}, {cx, t.turretTop + 0.28f, cz}, 0.3f, 0.27f, 10, CAMO, METAL);
    m.addBox({-tw * 0.7f, t.deck + 0.1f, back - 0.4f}, {tw * 0.7f, axisY + 0.05f, back + 0.05f}, TRACK);
    // The returned point is at the turret's front face on the centre line, not at the mantlet
    // box's front, which lies 0.22 further on.
    return {0.0f, axisY, front};
}

ModelEntry ModelLibrary::tank(const std::string& file, const std::string& skin, const TankShape& t)
{
    ModelEntry e{file, skin, 512, Mesh{}, true, {}};
    addRunningGear(e.mesh, t);
    addHull(e.mesh, t);
    // The barrel needs the point addTurret returns; the three part builders only add to the mesh
    // and do not read each other's output.
    const Vec3 mantlet = addTurret(e.mesh, t);
    // Barrel with a muzzle brake.
    const float y = mantlet.y, r = t.barrelRadius;
    // The tip lies barrelLength + 0.2 ahead of the turret face: 0.9 + 0.2 + 2.3 = 3.4 for the
    // heavy tank.
    const float tip = mantlet.z + 0.2f + t.barrelLength;
    e.mesh.addCylinder({0.0f, y, mantlet.z + 0.1f}, {0.0f, y, tip - 0.3f}, r, r, 10, METAL, METAL);
    // The muzzle brake starts 0.05 before the tube ends, so the two overlap, and ends where
    // barrelTip is set.
    e.mesh.addCylinder({0.0f, y, tip - 0.35f}, {0.0f, y, tip}, r * 1.5f, r * 1.4f, 10, METAL, METAL);
    e.barrelTip = {0.0f, y, tip};
    return e;
}

ModelEntry ModelLibrary::bullet()
{
    // A shell in model units; the game draws it at a hundredth of this, 0.9 units long and 0.26 across,
    // so that it shows from the follow camera. That is too long for bytes of MD2_HULL_UNIT, so its bytes
    // count eight times as much, and the game cooks its hull eight times larger to match.
    ModelEntry e{"bullet.md2", "bullet.jpg", 64, Mesh{}, false, {}, 8.0f * Md2Writer::SCALE};
    // The radius is also the axis height, so the shell's underside touches y = 0; the body runs to
    // 58 and the cone to 90.
    const float r = 13.0f;
    e.mesh.addCylinder({0.0f, r, 0.0f}, {0.0f, r, 58.0f}, r, r, 12, WHOLE, WHOLE);
    e.mesh.addCylinder({0.0f, r, 58.0f}, {0.0f, r, 90.0f}, r, 0.0f, 12, WHOLE, WHOLE);
    return e;
}

ModelEntry ModelLibrary::house()
{
    ModelEntry e{"house.md2", "house.jpg", 512, Mesh{}, false, {}};
    Mesh& m = e.mesh;
    const float hx = 4.0f, hz = 3.5f, wall = 5.0f, ridge = 7.5f;
    // The two long walls list their corners in opposite order, so each runs the same way round
    // seen from its own outside; the pentagonal end walls peak at z = 0 under the ridge.
    m.addPolygon({{-hx, 0.0f, hz}, {hx, 0.0f, hz}, {hx, wall, hz}, {-hx, wall, hz}}, FRONT_WALL);
    m.addPolygon({{hx, 0.0f, -hz}, {-hx, 0.0f, -hz}, {-hx, wall, -hz}, {hx, wall, -hz}}, FRONT_WALL);
    m.addPolygon({{hx, 0.0f, hz}, {hx, 0.0f, -hz}, {hx, wall, -hz}, {hx, ridge, 0.0f}, {hx, wall, hz}},
                 GABLE_WALL);
    m.addPolygon({{-hx, 0.0f, -hz}, {-hx, 0.0f, hz}, {-hx, wall, hz}, {-hx, ridge, 0.0f}, {-hx, wall, -hz}},
                 GABLE_WALL);
    // Two roof slabs overhanging the walls, the ridge running along x.
    const float ez = hz + 0.45f, ey = wall - 0.3f, thick = 0.25f, top = ridge + 0.2f;
    // Eaves at z ±3.95 and height 4.7, ridge top 7.7, slabs 0.25 thick, reaching 0.35 past each
    // end wall.
    m.addExtrusionX({{-ez, ey}, {-ez, ey + thick}, {0.0f, top + thick}, {0.0f, top}}, -hx - 0.35f, hx + 0.35f,
                    ROOF);
    m.addExtrusionX({{ez, ey}, {0.0f, top}, {0.0f, top + thick}, {ez, ey + thick}}, -hx - 0.35f, hx + 0.35f,
                    ROOF);
    // A chimney on the negative-z slope, rising to 8.6, above the roof's top at 7.95.
    m.addBox({1.5f, 5.6f, -1.9f}, {2.2f, 8.6f, -1.2f}, BRICK);
    return e;
}

ModelEntry ModelLibrary::tower()
{
    ModelEntry e{"tower.md2", "masonry.jpg", 256, Mesh{}, false, {}};
    Mesh& m = e.mesh;
    const float h = 2.2f;
    m.addTaperedY({{-h, -h}, {h, -h}, {h, h}, {-h, h}}, 0.0f, 9.0f, 0.82f, MASONRY);
    m.addBox({-2.3f, 9.0f, -2.3f}, {2.3f, 9.6f, 2.3f}, MASONRY);
    const float c = 2.3f, w = 0.8f;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the x side and bit 1 the z side, so i = 0 to 3 covers the four corners
        // once.
        const float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
        // Each merlon is a 0.8 cube flush with a platform corner: on the positive side 1.5 to 2.3,
        // on the negative -2.3 to -1.5.
        const Vec3 lo{sx > 0 ? c - w : -c, 9.6f, sz > 0 ? c - w : -c};
        m.addBox(lo, {lo.x + w, 10.6f, lo.z + w}, MASONRY);
    }
    return e;
}

ModelEntry ModelLibrary::pine()
{
    ModelEntry e{"pine.md2", "tree.jpg", 256, Mesh{}, false, {}};
    Mesh& m = e.mesh;
    m.addCylinder({0.0f, 0.0f, 0.0f}, {0.0f, 2.6f, 0.0f}, 0.3f, 0.22f, 8, BARK, BARK);
    // Each cone starts 1.2 below the tip of the one beneath it, with radii shrinking 2.3, 1.8,
    // 1.2.
    m.addCylinder({0.0f, 1.6f, 0.0f}, {0.0f, 4.8f, 0.0f}, 2.3f, 0.0f, 10, LEAVES, LEAVES);
    m.addCylinder({0.0f, 3.6f, 0.0f}, {0.0f, 6.6f, 0.0f}, 1.8f, 0.0f, 10, LEAVES, LEAVES);
    m.addCylinder({0.0f, 5.6f, 0.0f}, {0.0f, 8.6f, 0.0f}, 1.2f, 0.0f, 10, LEAVES, LEAVES);
    return e;
}

ModelEntry ModelLibrary::broadleaf()
{
    ModelEntry e{"oak.md2", "tree.jpg", 256, Mesh{}, false, {}};
    Mesh& m = e.mesh;
    m.addCylinder({0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, 0.4f, 0.28f, 8, BARK, BARK);
    m.addBlob({0.0f, 5.3f, 0.0f}, {2.6f, 2.0f, 2.6f}, 2, 0.3f, 0.0f, 31u, CANOPY);
    m.addBlob({0.9f, 6.4f, -0.6f}, {1.5f, 1.2f, 1.5f}, 2, 0.3f, 0.0f, 37u, CANOPY);
    return e;
}

ModelEntry ModelLibrary::rock()
{
    ModelEntry e{"rock.md2", "rock.jpg", 256, Mesh{}, false, {}};
    e.mesh.addBlob({0.0f, 0.5f, 0.0f}, {1.8f, 1.3f, 1.4f}, 2, 0.35f, 0.0f, 53u, STONE);
    return e;
}

ModelEntry ModelLibrary::crate()
{
    ModelEntry e{"crate.md2", "crate.jpg", 256, Mesh{}, false, {}};
    const std::vector<Vec2> side = {{-0.8f, 0.0f}, {0.8f, 0.0f}, {0.8f, 1.6f}, {-0.8f, 1.6f}};
    // A 1.6 square profile extruded over 1.6 in x gives a cube standing on y = 0.
    e.mesh.addExtrusionX(side, -0.8f, 0.8f, WHOLE);
    return e;
}

std::vector<ModelEntry> ModelLibrary::all()
{
    // Main battle tank: the built-in default model of a vehicle without a type.
    const TankShape heavy{5.0f, 3.3f, 0.62f, 0.85f, 1.3f, 1.25f, 1.25f, 1.05f, 2.05f, -0.35f, 2.3f, 0.11f, 5};
    // Scout tank: shorter, lower and narrower, with a long thin gun.
    const TankShape scout{4.3f, 2.8f, 0.5f, 0.75f, 1.15f, 0.95f, 0.95f, 0.8f, 1.75f, -0.2f, 2.2f, 0.08f, 4};
    std::vector<ModelEntry> models;
    // The scout's four wheels land at z = -1.45, about -0.48, 0.48 and 1.45.
    models.push_back(tank("tank1.md2", "tank_woodland.jpg", heavy));
    models.push_back(tank("tank2.md2", "tank_desert.jpg", scout));
    models.push_back(bullet());
    models.push_back(house());
    models.push_back(tower());
    models.push_back(pine());
    models.push_back(broadleaf());
    models.push_back(rock());
    models.push_back(crate());
    return models;
}
