// Drawing a game object's model in the four render modes, with its skin on unit 0 and its light map
// on unit 1.
#include "game/GameClass.h"

#include "foundation/math/Vector3D.h"
#include "game/objects/SpielObject.h"
#include "graphics/models/DisplayListHolder.h"
#include "graphics/models/Md2Drawing.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/MultiTexWrapper.h"
#include "graphics/textures/TextureGenerator.h"
#include "graphics/textures/TextureHolder.h"

#include <GL/gl.h>

#include <string>

namespace {

enum RenderMode { IMMEDIATE = 0, DISPLAY_LISTS = 1, VERTEX_ARRAYS = 2 };

const std::string LIGHT_MAP_SUFFIX = "light";

} // namespace

void SpielObject::draw(float, float, bool, bool useLightmap, int renderMode, int textureQuality,
                       int mipMappingQuality)
{
    const Md2Model* model = modell.getModel();
    if (model == nullptr || gameClass == nullptr || model->header.num_frames < 2) {
        return;
    }
    glPushMatrix();
    glTranslatef(pos[0], pos[1], pos[2]);
    glRotatef(rotY, 0.0f, 1.0f, 0.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    const float scale = modell.getScale();
    glScalef(scale, scale, scale);
    glColor3f(0.0f, 0.0f, 0.0f);

    bindTextures(*model, useLightmap);
    TextureGenerator::applyFilterSwitch(textureQuality, mipMappingQuality);

    switch (renderMode) {
    case VERTEX_ARRAYS:
        md2drawing::sendVertexArrays(*model);
        break;
    case DISPLAY_LISTS:
        callDisplayList(*model);
        break;
    case IMMEDIATE:
        md2drawing::sendImmediate(*model);
        break;
    default:
        // The vertex-buffer mode draws no models.
        break;
    }

    glPopMatrix();
    const MultiTexWrapper multiTex;
    glDisable(GL_TEXTURE_2D);
    multiTex.glActiveTextureARB1();
    glDisable(GL_TEXTURE_2D);
    multiTex.glActiveTextureARB0();
    glDisable(GL_TEXTURE_2D);
}

// Skin on unit 0 and, with light maps on, the object's light map on unit 1, which then stays active.
// Both are requested with mip-map generation on, so their first upload builds mip-maps.
void SpielObject::bindTextures(const Md2Model& model, bool useLightmap)
{
    TextureHolder* textures = gameClass->getTextureHolder();
    const MultiTexWrapper multiTex;
    TextureGenerator::setMipmapGeneration(true);
    multiTex.glActiveTextureARB0();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textures->getTextureIDByString(skinTextureName(model)));
    if (useLightmap) {
        multiTex.glActiveTextureARB1();
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textures->getTextureIDByString(lightTextureName()));
    }
    TextureGenerator::setMipmapGeneration(false);
}

const std::string& SpielObject::skinTextureName(const Md2Model& model)
{
    if (skinModel != &model) {
        skinTexture = model.getSkinName();
        skinModel = &model;
    }
    return skinTexture;
}

// The object light map's name: the object's name followed by "light". A renamed vehicle gets it anew.
const std::string& SpielObject::lightTextureName()
{
    const std::size_t length = name.size();
    if (lightTexture.size() != length + LIGHT_MAP_SUFFIX.size() ||
        lightTexture.compare(0, length, name) != 0) {
        lightTexture = name + LIGHT_MAP_SUFFIX;
    }
    return lightTexture;
}

// The model's display list, compiled on its first use unless the level start compiled it already.
void SpielObject::callDisplayList(const Md2Model& model)
{
    DisplayListHolder* lists = gameClass->getDisplayListHolder();
    if (!lists->Contains(model.name)) {
        const unsigned int id = lists->generateDisplayListId(model.name);
        if (id != 0) {
            gameClass->createList(id, &model);
        }
    }
    glCallList(lists->getDisplayListIDByString(model.name));
}
