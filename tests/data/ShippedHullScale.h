// The scale the game cooks a shipped model's hull at for an object drawn at a size: level objects and
// tanks at their size, the shot at the scale the projectile gives its hull.
#pragma once

#include "game/objects/Projektil.h"
#include "graphics/models/Modell.h"

#include <string>

inline float shippedHullScale(const std::string& file, Md2Model* model, float size)
{
    if (file != "bullet.md2") {
        return size;
    }
    Modell shot(model);
    shot.setScale(size);
    return Projektil::hullScale(shot);
}
