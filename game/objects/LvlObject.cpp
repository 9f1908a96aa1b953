/*
 * Builds scenery from a level record: each record constructor copies position, name and flags, and
 * the one with the game class also sets heading, model, scale and colour.
 */
#include "game/objects/LvlObject.h"

#include "game/GameClass.h"
#include "game/level/ObjectData.h"
#include "game/objects/MissingModel.h"

#include <cstring>

LvlObject::LvlObject()
{
}

LvlObject::LvlObject(const ObjectData* data)
{
    copyRecord(data);
}

LvlObject::LvlObject(const ObjectData* data, GameClass* gc)
{
    copyRecord(data);
    // Set directly, not through setRotY, so the heading is not wrapped and moveDirection keeps its
    // default +z.
    rotY = data->rotation;
    gameClass = gc;
    modell.setModel(gc->getModell(data->model));
    if (modell.getModel() == nullptr) {
        reportMissingModel(data->name, data->model);
    }
    modell.calcBorder();
    modell.setScale(data->size);
    modell.setColor(data->color[0], data->color[1], data->color[2]);
}

void LvlObject::copyRecord(const ObjectData* data)
{
    std::memcpy(pos, data->pos, sizeof(pos));
    name = data->name;
    lightsource = data->lightsource;
    collision = data->collision;
    destroyable = data->destroyable;
    throwsshadow = data->throwsshadow;
}
