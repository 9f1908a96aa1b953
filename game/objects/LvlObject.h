// Static scenery of a level, made from its object record.
#pragma once

#include "game/objects/SpielObject.h"

class GameClass;
struct ObjectData;

class LvlObject : public SpielObject {
public:
    LvlObject();
    explicit LvlObject(const ObjectData* data);
    LvlObject(const ObjectData* data, GameClass* gc);

private:
    void copyRecord(const ObjectData* data);
};
