// Drawing the world's objects once: frustum culling against the frame's view wedge, and the held-back
// pass that draws the objects other than the players' tanks last, nearest first, with blending.
#include "game/CameraSpace.h"
#include "game/GameClass.h"
#include "game/objects/Fahrzeug.h"
#include "game/objects/LvlObject.h"
#include "game/objects/Projektil.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Finds the first of the box's eight corners inside the view wedge and stores its camera-space point
// in depthPoint. The box is the model's, scaled and moved to the object, not turned with it.
bool findVisibleCorner(const SpielObject& object, const CameraSpace& camera, float* depthPoint)
{
    const float* rect = object.getModell()->getRect();
    const float scale = object.getModell()->getScale();
    const float* pos = object.getPos();
    const float xs[2] = {rect[0] * scale + pos[0], rect[1] * scale + pos[0]};
    const float ys[2] = {rect[2] * scale + pos[1], rect[3] * scale + pos[1]};
    const float zs[2] = {rect[4] * scale + pos[2], rect[5] * scale + pos[2]};
    for (int corner = 0; corner < 8; ++corner) {
        const float world[3] = {xs[corner & 1], ys[(corner >> 1) & 1], zs[(corner >> 2) & 1]};
        camera.transform(world, depthPoint);
        if (CameraSpace::inside(depthPoint)) {
            return true;
        }
    }
    return false;
}

// The words of a value's bytes, appended to out.
template <typename T> void appendWords(const T& value, std::vector<std::uint32_t>& out)
{
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0, "whole words only");
    std::uint32_t words[sizeof(T) / sizeof(std::uint32_t)];
    std::memcpy(words, &value, sizeof(T));
    out.insert(out.end(), std::begin(words), std::end(words));
}

// Writes the words of values one after the other into a caster's words.
class WordWriter {
public:
    explicit WordWriter(std::array<std::uint32_t, 8>& words_) : words(words_) {}
    template <typename T> WordWriter& operator<<(const T& value)
    {
        static_assert(sizeof(T) % sizeof(std::uint32_t) == 0, "whole words only");
        const std::size_t count = sizeof(T) / sizeof(std::uint32_t);
        if (at + count <= words.size()) {
            std::memcpy(&words[at], &value, sizeof(T));
        }
        at += count;
        return *this;
    }
    bool filled() const { return at == words.size(); }

private:
    std::array<std::uint32_t, 8>& words;
    std::size_t at = 0;
};

// The list's number keeps an object that moved from one list to the next from looking the same.
template <typename T>
void describeObjects(std::uint32_t list, const std::vector<T*>& objects, std::vector<ShadowCaster>& out)
{
    for (const T* object : objects) {
        const Modell* modell = object->getModell();
        const float* pos = object->getPos();
        ShadowCaster& caster = out.emplace_back();
        WordWriter words(caster.words);
        words << list << modell->getModel() << modell->getScale() << pos[0] << pos[1] << pos[2]
              << object->getRotY();
        assert(words.filled());
        std::copy_n(pos, 3, caster.centre);
        caster.reach = modell->getReach() * std::fabs(modell->getScale());
    }
}

} // namespace

void GameClass::describeShadowCasters(ShadowCasters& out) const
{
    out.drawing.clear();
    appendWords(renderMode, out.drawing);
    appendWords(static_cast<int>(showWireFrame), out.drawing);
    out.casters.clear();
    describeObjects(0, vehicles, out.casters);
    describeObjects(1, levelObjects, out.casters);
    describeObjects(2, projectiles, out.casters);
}

int GameClass::drawObjects(float heading, const std::vector<bool>* only, bool handOver)
{
    const CameraSpace camera(cameraEye, heading, angleX);
    heldBack.clear();
    int culled = 0;
    std::size_t index = 0;
    const auto chosen = [&] { return only == nullptr || (index < only->size() && (*only)[index]); };
    for (Fahrzeug* vehicle : vehicles) {
        const bool player = vehicle == fahrzeugSpieler1 || vehicle == fahrzeugSpieler2;
        if (chosen()) {
            culled += drawOrHoldBack(*vehicle, camera, heading, transparenz && !player, textureQuality,
                                     mipMappingQuality);
        }
        ++index;
    }
    // A software renderer shades a batch only once it is flushed. The vehicles are the dearest objects
    // to send (player 1's, the nearest, most of all), so their batch is shaded while the rest is sent.
    if (handOver) {
        glFlush();
    }
    // Level objects drawn at once keep their filters whatever the texture options say.
    for (LvlObject* object : levelObjects) {
        if (chosen()) {
            culled += drawOrHoldBack(*object, camera, heading, transparenz, 0, 1);
        }
        ++index;
    }
    for (Projektil* projectile : projectiles) {
        if (chosen()) {
            culled += drawOrHoldBack(*projectile, camera, heading, false, textureQuality, mipMappingQuality);
        }
        ++index;
    }
    if (transparenz) {
        drawHeldBack(heading);
    }
    if (handOver) {
        glFlush();
    }
    return culled;
}

// Returns 1 when culling leaves the object out, else 0.
int GameClass::drawOrHoldBack(SpielObject& object, const CameraSpace& camera, float heading, bool holdBack,
                              int objectTextureQuality, int objectMipMappingQuality)
{
    if (useFrustumCulling) {
        float depthPoint[3];
        if (!findVisibleCorner(object, camera, depthPoint)) {
            return 1;
        }
        if (holdBack) {
            object.setPosWC(depthPoint);
            heldBack.push_back(&object);
            return 0;
        }
    }
    object.draw(angleX, heading, showWireFrame, useLightmap, renderMode, objectTextureQuality,
                objectMipMappingQuality);
    return 0;
}

// The blend function is the one in force, the effects' additive one, so held-back objects add their
// colour to what lies behind them.
void GameClass::drawHeldBack(float heading)
{
    std::list<SpielObject*>& objects = heldBack.list();
    objects.sort([](const SpielObject* a, const SpielObject* b) { return *a < *b; });
    glEnable(GL_BLEND);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        (*it)->draw(angleX, heading, showWireFrame, useLightmap, renderMode, textureQuality,
                    mipMappingQuality);
    }
    glDisable(GL_BLEND);
}

void GameClass::placeCamera(const float* eye, const float* centre, float heading)
{
    for (int i = 0; i < 3; ++i) {
        cameraEye[i] = eye[i];
        cameraCentre[i] = centre[i];
    }
    cameraHeading = heading;
    cameraPlaced = true;
}
