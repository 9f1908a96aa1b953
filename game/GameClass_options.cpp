// The render options that the function keys switch, with their console lines and on-screen messages.
#include "game/GameClass.h"

#include <cstdio>

namespace {

// The position of each text is its textureQuality value, and the array's length sets the cycle:
// from 1, changeTextureQuality steps to 0 and shows the GL_LINEAR text.
const char* const TEXTURE_QUALITY_MESSAGES[] = {
    "change Texturequality to GL_LINEAR",
    "change Texturequality to GL_NEAREST",
};

// Indexed by mipMappingQuality, 0 to 2; the length of three makes 2 step back to 0.
const char* const MIP_MAPPING_MESSAGES[] = {
    "change MipMappingMode to AUS",
    "change MipMappingMode to NEAREST",
    "change MipMappingMode to LINEAR",
};

// Indexed by renderMode, 0 to 3; from 3 the next change returns to 0, immediate mode.
const char* const RENDER_MODE_MESSAGES[] = {
    "change RenderMode to ImediateMode",
    "change RenderMode to DisplayLists",
    "change RenderMode to VertexArrays",
    "change RenderMode to VBO's",
};

// The number of entries of an array, known at compile time, so adding a message lengthens its
// cycle with no other change.
template <typename T, int N> constexpr int count(T (&)[N])
{
    return N;
}

// The next step of a cycle of n values.
int nextInCycle(int value, int n)
{
    // Any value at or above n - 1 wraps to 0: with n = 4, 2 gives 3, while 3 and 7 both give 0.
    return value + 1 >= n ? 0 : value + 1;
}

void printLine(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

} // namespace

// Replaces any message still showing and restarts its time; countDownMessage in the per-frame
// update clears it once that time drops below 0.
void GameClass::showMessage(const char* text)
{
    message = text;
    messageTime = MESSAGE_SECONDS;
}

// Every two-state option: its flag, its console lines and its on-screen messages.
const GameClass::Toggle GameClass::TOGGLES[] = {
    {&GameClass::displayHelp, "Display Help", "Hide Help", nullptr, nullptr},
    {&GameClass::displayFPS, "Display FPS", "Disable FPS", "Display FPS", "Disable FPS"},
    {&GameClass::showWireFrame, "Show Wireframe", "Disable Wireframe", "Show Wireframe", "Disable Wireframe"},
    {&GameClass::useDisplayLists, "Use DisplayLists on", "Use DisplayLists off", "Use DisplayLists on",
     "Use DisplayLists off"},
    {&GameClass::useFrustumCulling, "Enable FrustumCulling", "Disable FrustumCulling",
     "Enable FrustumCulling", "Disable FrustumCulling"},
    {&GameClass::transparenz, "Enable Transparency", "Disable Transparency", "Enable Transparency",
     "Disable Transparency"},
    {&GameClass::useLightmap, "Use Lightmap on", "Use Lightmap off", "Use Lightmap on", "Use Lightmap off"},
    {&GameClass::useShadowmap, "Use Shadowmap on", "Use Shadowmap off", "Use Shadowmap on",
     "Use Shadowmap off"},
    {&GameClass::showMiniMap, "Minimap on", "Minimap off", nullptr, nullptr},
    {&GameClass::useParticleEngine, "Use ParticleEngine on", "Use ParticleEngine off", nullptr, nullptr},
    {&GameClass::useComplexParticleEngine, "Use ComplexParticleEngine on", "Use ComplexParticleEngine off",
     nullptr, nullptr},
    {&GameClass::useMipMapping, "Use MipMapping on", "Use MipMapping off", nullptr, nullptr},
};

// Looks the member up in TOGGLES; a flag that has no entry there is left unchanged and nothing is
// printed.
void GameClass::setToggle(bool GameClass::*flag, bool value)
{
    for (const Toggle& option : TOGGLES) {
        if (option.flag == flag) {
            this->*flag = value;
            // The console line is printed on every change, even when the state has no on-screen
            // message.
            printLine(value ? option.consoleOn : option.consoleOff);
            const char* text = value ? option.messageOn : option.messageOff;
            // A null message, as for help or the minimap, leaves the screen's current message as
            // it is.
            if (text != nullptr) {
                showMessage(text);
            }
        }
    }
}

// Each setter passes its member to setToggle, so the flag, its console line and its message come
// from one TOGGLES entry.
void GameClass::setDisplayHelp(bool value)
{
    setToggle(&GameClass::displayHelp, value);
}

void GameClass::setDisplayFPS(bool value)
{
    setToggle(&GameClass::displayFPS, value);
}

void GameClass::setShowWireFrame(bool value)
{
    setToggle(&GameClass::showWireFrame, value);
}

void GameClass::setUseDisplayLists(bool value)
{
    setToggle(&GameClass::useDisplayLists, value);
}

void GameClass::setUseFrustumCulling(bool value)
{
    setToggle(&GameClass::useFrustumCulling, value);
}

void GameClass::setTransparenz(bool value)
{
    setToggle(&GameClass::transparenz, value);
}

void GameClass::setUseLightmap(bool value)
{
    setToggle(&GameClass::useLightmap, value);
}

void GameClass::setUseShadowmap(bool value)
{
    setToggle(&GameClass::useShadowmap, value);
}

void GameClass::setDrawMiniMap(bool value)
{
    setToggle(&GameClass::showMiniMap, value);
}

void GameClass::setUseParticleEngine(bool value)
{
    setToggle(&GameClass::useParticleEngine, value);
}

void GameClass::setUseComplexParticleEngine(bool value)
{
    setToggle(&GameClass::useComplexParticleEngine, value);
}

void GameClass::setUseMipMapping(bool value)
{
    setToggle(&GameClass::useMipMapping, value);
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
    // The console gets only this fixed line; the mode reached is named only on screen.
    printLine("change MipMappingMode");
    showMessage(MIP_MAPPING_MESSAGES[mipMappingQuality]);
}

void GameClass::changeRenderMode()
{
    renderMode = nextInCycle(renderMode, count(RENDER_MODE_MESSAGES));
    printLine("change RenderMode");
    showMessage(RENDER_MODE_MESSAGES[renderMode]);
}
