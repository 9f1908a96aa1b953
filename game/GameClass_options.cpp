// The render options that the function keys switch, with their console lines and on-screen messages.
#include "game/GameClass.h"

#include <cstdio>

namespace {

const char* const TEXTURE_QUALITY_MESSAGES[] = {
    "change Texturequality to GL_LINEAR",
    "change Texturequality to GL_NEAREST",
};

const char* const MIP_MAPPING_MESSAGES[] = {
    "change MipMappingMode to AUS",
    "change MipMappingMode to NEAREST",
    "change MipMappingMode to LINEAR",
};

const char* const RENDER_MODE_MESSAGES[] = {
    "change RenderMode to ImediateMode",
    "change RenderMode to DisplayLists",
    "change RenderMode to VertexArrays",
    "change RenderMode to VBO's",
};

template <typename T, int N> constexpr int count(T (&)[N])
{
    return N;
}

// The next step of a cycle of n values.
int nextInCycle(int value, int n)
{
    return value + 1 >= n ? 0 : value + 1;
}

void printLine(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

} // namespace

void GameClass::showMessage(const char* text)
{
    message = text;
    messageTime = MESSAGE_SECONDS;
}

void GameClass::setToggle(const Toggle& option, bool value)
{
    this->*option.flag = value;
    printLine(value ? option.consoleOn : option.consoleOff);
    const char* text = value ? option.messageOn : option.messageOff;
    if (text != nullptr) {
        showMessage(text);
    }
}

void GameClass::setDisplayHelp(bool value)
{
    static const Toggle option{&GameClass::displayHelp, "Display Help", "Hide Help", nullptr, nullptr};
    setToggle(option, value);
}

void GameClass::setDisplayFPS(bool value)
{
    static const Toggle option{&GameClass::displayFPS, "Display FPS", "Disable FPS", "Display FPS",
                               "Disable FPS"};
    setToggle(option, value);
}

void GameClass::setShowWireFrame(bool value)
{
    static const Toggle option{&GameClass::showWireFrame, "Show Wireframe", "Disable Wireframe",
                               "Show Wireframe", "Disable Wireframe"};
    setToggle(option, value);
}

void GameClass::setUseDisplayLists(bool value)
{
    static const Toggle option{&GameClass::useDisplayLists, "Use DisplayLists on", "Use DisplayLists off",
                               "Use DisplayLists on", "Use DisplayLists off"};
    setToggle(option, value);
}

void GameClass::setUseFrustumCulling(bool value)
{
    static const Toggle option{&GameClass::useFrustumCulling, "Enable FrustumCulling",
                               "Disable FrustumCulling", "Enable FrustumCulling", "Disable FrustumCulling"};
    setToggle(option, value);
}

void GameClass::setTransparenz(bool value)
{
    static const Toggle option{&GameClass::transparenz, "Enable Transparency", "Disable Transparency",
                               "Enable Transparency", "Disable Transparency"};
    setToggle(option, value);
}

void GameClass::setUseLightmap(bool value)
{
    static const Toggle option{&GameClass::useLightmap, "Use Lightmap on", "Use Lightmap off",
                               "Use Lightmap on", "Use Lightmap off"};
    setToggle(option, value);
}

void GameClass::setUseShadowmap(bool value)
{
    static const Toggle option{&GameClass::useShadowmap, "Use Shadowmap on", "Use Shadowmap off",
                               "Use Shadowmap on", "Use Shadowmap off"};
    setToggle(option, value);
}

void GameClass::setDrawMiniMap(bool value)
{
    static const Toggle option{&GameClass::showMiniMap, "Minimap on", "Minimap off", nullptr, nullptr};
    setToggle(option, value);
}

void GameClass::setUseParticleEngine(bool value)
{
    static const Toggle option{&GameClass::useParticleEngine, "Use ParticleEngine on",
                               "Use ParticleEngine off", nullptr, nullptr};
    setToggle(option, value);
}

void GameClass::setUseComplexParticleEngine(bool value)
{
    static const Toggle option{&GameClass::useComplexParticleEngine, "Use ComplexParticleEngine on",
                               "Use ComplexParticleEngine off", nullptr, nullptr};
    setToggle(option, value);
}

void GameClass::setUseMipMapping(bool value)
{
    static const Toggle option{&GameClass::useMipMapping, "Use MipMapping on", "Use MipMapping off", nullptr,
                               nullptr};
    setToggle(option, value);
}

void GameClass::changeTextureQuality()
{
    textureQuality = nextInCycle(textureQuality, count(TEXTURE_QUALITY_MESSAGES));
    printLine(TEXTURE_QUALITY_MESSAGES[textureQuality]);
    showMessage(TEXTURE_QUALITY_MESSAGES[textureQuality]);
}

void GameClass::changeMipMappingQuality()
{
    mipMappingQuality = nextInCycle(mipMappingQuality, count(MIP_MAPPING_MESSAGES));
    printLine("change MipMappingMode");
    showMessage(MIP_MAPPING_MESSAGES[mipMappingQuality]);
}

void GameClass::changeRenderMode()
{
    renderMode = nextInCycle(renderMode, count(RENDER_MODE_MESSAGES));
    printLine("change RenderMode");
    showMessage(RENDER_MODE_MESSAGES[renderMode]);
}
