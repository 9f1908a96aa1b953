// Level files in the four ways an editor saves them, and a level written out whole as text, so that two
// readings of one file can be compared field by field. Header only, for every test program.
#pragma once

#include "game/level/Level.h"

#include <sstream>
#include <string>

namespace leveltext {

struct Spelling {
    const char* name;
    const char* lineEnd;
    bool lastLineEnd;
};

const Spelling SPELLINGS[] = {
    {"LF", "\n", true},
    {"LF without the last line end", "\n", false},
    {"CR LF", "\r\n", true},
    {"CR LF without the last line end", "\r\n", false},
};

// The lines of text (ended by "\n" or "\r\n", the last one maybe by nothing) with the spelling's line
// ends.
inline std::string spelled(const std::string& text, const Spelling& spelling)
{
    std::string result;
    std::string line;
    bool open = false;
    for (const char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            result += line + spelling.lineEnd;
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) {
        result += line + spelling.lineEnd;
    }
    if (!spelling.lastLineEnd && !result.empty()) {
        result.resize(result.size() - std::string(spelling.lineEnd).size());
    }
    return result;
}

template <std::size_t N> void floats(std::ostream& out, const char* name, const float (&values)[N])
{
    out << ' ' << name << '=';
    for (std::size_t i = 0; i < N; ++i) {
        out << (i == 0 ? "" : ",") << values[i];
    }
}

inline void objectFields(std::ostream& out, const ObjectData& o)
{
    out << " name=" << o.name << " model=" << o.model;
    floats(out, "pos", o.pos);
    out << " rotation=" << o.rotation << " size=" << o.size << " flags=" << o.collision << o.destroyable
        << o.lightsource << o.throwsshadow << o.isStatic;
    floats(out, "color", o.color);
}

// Every field the reader fills, one record a line.
inline std::string describe(Level& level)
{
    std::ostringstream out;
    out.precision(9);
    out << "level name=" << level.getLvlName() << " filename=" << level.getLvlFileName()
        << " bounds=" << level.getX1() << ',' << level.getZ1() << ',' << level.getX2() << ',' << level.getZ2()
        << " bgpicture=" << level.getBGPicture() << " heightmap=" << level.getHeightMap() << '\n';
    for (const LightData* l : *level.getLightDataList()) {
        out << "light";
        floats(out, "pos", l->pos);
        floats(out, "direction", l->direction);
        floats(out, "color", l->color);
        out << " intensity=" << l->intensity << " lightnumber=" << l->lightnumber << '\n';
    }
    for (const ObjectData* o : *level.getObjectDataList()) {
        out << "object";
        objectFields(out, *o);
        out << '\n';
    }
    for (const VehicleData* v : *level.getVehicleDataList()) {
        out << "vehicle";
        objectFields(out, *v);
        out << " owner=" << v->owner << " weapon=" << v->weapon << " life=" << v->life
            << " fahrzeugtyp=" << v->fahrzeugtyp << '\n';
    }
    for (const MissionsZiel* z : *level.getMissionsZieleList()) {
        out << "objective name=" << z->getName() << " typ=" << z->getTyp() << '\n';
    }
    for (const LevelPowerUpData* p : *level.getLevelPowerUps()) {
        out << "power-up name=" << p->getName() << " typ=" << p->getTypName() << '\n';
    }
    return out.str();
}

} // namespace leveltext
