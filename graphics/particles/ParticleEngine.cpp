/*
 * Implements the machinery shared by the particle effects: storage, per-frame movement, GL state
 * for additive billboards, and two drawing orders. A sorted frame first recomputes each particle's
 * view z from the heading. It sorts only when the countdown has run out and the angles changed,
 * then draws from the largest z back to the smallest. Texture names resolve through TextureHolder
 * via a one-entry cache; without a holder everything is drawn untextured. Each begin call must be
 * paired with its end call so that lighting, blending, depth writes and texturing are restored.
 */
#include "graphics/particles/ParticleEngine.h"

#include "graphics/textures/TextureHolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Degrees to radians, π/180.
const float DEGREES_TO_RADIANS = 0.017453292f;

void copy3(float* to, const float* from)
{
    std::copy(from, from + 3, to);
}

// Textured billboards when a texture was looked up, else untextured ones. The textured ones go to GL
// as one batch: one matrix and one bind for all, where each particle's own turns and bind would make a
// draw of its own, the dearest part of an effect on a software renderer.
template <class Iterator>
void drawBillboards(Iterator first, Iterator last, const GLuint* texture, float rotX, float rotY)
{
    if (texture == nullptr) {
        for (; first != last; ++first) {
            first->draw();
        }
        return;
    }
    // The axes that glRotatef(rotY, y) and then glRotatef(-rotX, x) give the square's x and y.
    const float a = -rotX * DEGREES_TO_RADIANS;
    const float b = rotY * DEGREES_TO_RADIANS;
    // For example, rotX 0 and rotY 90 give right (0, 0, -1) and up (0, 1, 0).
    const float right[3] = {std::cos(b), 0.0f, -std::sin(b)};
    const float up[3] = {std::sin(a) * std::sin(b), std::cos(a), std::sin(a) * std::cos(b)};
    // One bind and a single begin/end pair cover the whole batch.
    glBindTexture(GL_TEXTURE_2D, *texture);
    glBegin(GL_TRIANGLES);
    for (; first != last; ++first) {
        first->sendBillboard(right, up);
    }
    glEnd();
}

} // namespace

ParticleEngine::ParticleEngine(const float* position, int count, float time, TextureHolder* holder)
    : timeToLife(time), particleCount(count), textureHolder(holder)
{
    copy3(pos, position);
    // A negative count reserves nothing.
    particles.reserve(count > 0 ? count : 0);
}

ParticleEngine::~ParticleEngine() = default;

void ParticleEngine::draw(float, float, float)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const CParticle& particle : particles) {
        particle.draw();
    }
    glDisable(GL_BLEND);
}

// Only the emitter position follows the owner; particles already emitted keep their own paths.
void ParticleEngine::doAction(float dt, float* position)
{
    copy3(pos, position);
    moveParticles(dt);
}

void ParticleEngine::doAction(float dt)
{
    moveParticles(dt);
}

void ParticleEngine::drawSorted(float, float, float)
{
}

void ParticleEngine::setPos(const float* position)
{
    copy3(pos, position);
}

void ParticleEngine::setPosWC(const float* position)
{
    copy3(posWC, position);
}

void ParticleEngine::setColor4f(const float* rgba)
{
    std::copy(rgba, rgba + 4, color);
}

void ParticleEngine::sort()
{
    // Starting at min(1, size) keeps an empty list from advancing begin past end.
    for (auto current = particles.begin() + std::min<std::size_t>(1, particles.size());
         current != particles.end(); ++current) {
        const float z = current->getPosWC()[2];
        auto slot = current;
        // The strict > stops in front of equal z, so ties keep their order. For example, z values
        // 3, 1, 2 become 1, 3, 2 and then 1, 2, 3.
        while (slot != particles.begin() && (slot - 1)->getPosWC()[2] > z) {
            --slot;
        }
        // Moves current into slot and shifts the particles between them one place right.
        std::rotate(slot, current, current + 1);
    }
}

float ParticleEngine::randomUnit()
{
    // Steps of 0.001.
    return static_cast<float>(std::rand() % 1000) / 1000.0f;
}

void ParticleEngine::moveParticles(float dt)
{
    for (CParticle& particle : particles) {
        particle.move(dt);
    }
}

GLuint ParticleEngine::textureID(const char* name) const
{
    // Compares pointers, not text, so a different string with the same text triggers a fresh
    // lookup. A cached 0 is retried on every call.
    if (name != cachedTextureName || cachedTexture == 0) {
        cachedTexture = textureHolder->getTextureIDByString(name);
        cachedTextureName = name;
    }
    return cachedTexture;
}

void ParticleEngine::beginAdditiveBillboards(bool modulate) const
{
    glDisable(GL_LIGHTING);
    beginAdditiveBlend();
    glDepthMask(GL_FALSE);
    if (modulate) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
}

void ParticleEngine::enableTexturingIfTextured() const
{
    if (textureHolder) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

void ParticleEngine::endAdditiveBillboards() const
{
    glDepthMask(GL_TRUE);
    endAdditiveBlend();
    glEnable(GL_LIGHTING);
}

void ParticleEngine::beginAdditiveBlend() const
{
    enableTexturingIfTextured();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void ParticleEngine::endAdditiveBlend() const
{
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void ParticleEngine::drawInListOrder(const char* textureName, float rotX, float rotY) const
{
    // With no holder a null pointer is passed, which selects the untextured path.
    const GLuint texture = textureHolder ? textureID(textureName) : 0;
    drawBillboards(particles.begin(), particles.end(), textureHolder ? &texture : nullptr, rotX, rotY);
}

void ParticleEngine::drawSortedPass(float rotX, float rotY, int resortSpread)
{
    updateSortPositions(rotY);
    resortIfDue(rotX, rotY, resortSpread);
    drawBackToFront(rotX, rotY);
}

void ParticleEngine::updateSortPositions(float rotY)
{
    // Turns only about y; pitch does not affect the depth order. With rotY 0, posWC equals pos.
    const float r = rotY * DEGREES_TO_RADIANS;
    const float c = std::cos(r);
    const float s = std::sin(r);
    for (CParticle& particle : particles) {
        const float* p = particle.getPos();
        particle.setPosWC(p[0] * c - p[2] * s, p[1], p[0] * s + p[2] * c);
    }
}

bool ParticleEngine::resortIfDue(float rotX, float rotY, int resortSpread)
{
    // A countdown of n skips the next n + 1 calls, because it runs n..0 before reaching -1.
    if (resortCountdown >= 0) {
        --resortCountdown;
        return false;
    }
    // The first test always sorts because no angles have been stored yet.
    const bool anglesChanged = !hasSortAngles || rotX != lastRotX || rotY != lastRotY;
    if (anglesChanged) {
        sort();
        lastRotX = rotX;
        lastRotY = rotY;
        hasSortAngles = true;
    }
    resortCountdown = resortSpread > 0 ? std::rand() % resortSpread : 0;
    return anglesChanged;
}

void ParticleEngine::drawBackToFront(float rotX, float rotY) const
{
    // This pass always textures with Cloud.jpg, whatever texture the effect uses for its unsorted
    // draw.
    const GLuint texture = textureHolder ? textureID("Cloud.jpg") : 0;
    // Reverse iteration over the ascending sort draws the largest z first.
    drawBillboards(particles.rbegin(), particles.rend(), textureHolder ? &texture : nullptr, rotX, rotY);
}
