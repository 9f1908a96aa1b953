// Window, display-mode and initial GL settings of glutconfig.ini.
#pragma once

#include "foundation/config/Res.h"

#include <string>
#include <utility>

// A plain record filled by ConfigReader::ReadGlutConfig; the flags hold the file's values as read,
// while displayMode and glDepthFuncValue are computed from them once and do not follow later
// changes to the flags.
class GlutConfig {
public:
    // ReadGlutConfig stores the sides after replacing non-positive ones; fitWindowToScreen may
    // shrink them later.
    Res getResolution() const { return resolution; }
    void setResolution(Res value) { resolution = value; }
    // Both parts are 0 when the position keys are absent.
    Res getWindowPos() const { return windowPos; }
    void setWindowPos(Res value) { windowPos = value; }
    std::string getWindow_name() const { return window_name; }
    void setWindow_name(std::string value) { window_name = std::move(value); }
    // The "widthxheight:depth" text built by ReadGlutConfig, such as "1024x768:32".
    std::string getGameMode() const { return gameMode; }
    void setGameMode(std::string value) { gameMode = std::move(value); }
    int getColorDepth() const { return colorDepth; }
    void setColorDepth(int value) { colorDepth = value; }
    bool isFullscreen() const { return fullscreen; }
    void setFullscreen(bool value) { fullscreen = value; }
    // OR of the index, double, accum, stencil and depth bits; setting a flag afterwards leaves it
    // unchanged.
    int getDisplayMode() const { return displayMode; }
    void setDisplayMode(int value) { displayMode = value; }
    // Stored as read; no display-mode bit follows from it, nor from rgb or single.
    bool isGlutRgba() const { return glutRgba; }
    void setGlutRgba(bool value) { glutRgba = value; }
    bool isGlutRgb() const { return glutRgb; }
    void setGlutRgb(bool value) { glutRgb = value; }
    bool isGlutIndex() const { return glutIndex; }
    void setGlutIndex(bool value) { glutIndex = value; }
    bool isGlutSingle() const { return glutSingle; }
    void setGlutSingle(bool value) { glutSingle = value; }
    bool isGlutDouble() const { return glutDouble; }
    void setGlutDouble(bool value) { glutDouble = value; }
    bool isGlutAccum() const { return glutAccum; }
    void setGlutAccum(bool value) { glutAccum = value; }
    bool isGlutStencil() const { return glutStencil; }
    void setGlutStencil(bool value) { glutStencil = value; }
    bool isGlutDepth() const { return glutDepth; }
    void setGlutDepth(bool value) { glutDepth = value; }
    // Depth test, flat and smooth are stored only; they add no display-mode bit.
    bool isGlDepthTest() const { return glDepthTest; }
    void setGlDepthTest(bool value) { glDepthTest = value; }
    bool isGlFlat() const { return glFlat; }
    void setGlFlat(bool value) { glFlat = value; }
    bool isGlSmooth() const { return glSmooth; }
    void setGlSmooth(bool value) { glSmooth = value; }
    // Value of the last true depth-function flag in reading order, or 0 when none is true.
    int getGlDepthFuncValue() const { return glDepthFuncValue; }
    void setGlDepthFuncValue(int value) { glDepthFuncValue = value; }
    // Several of these flags may be true at once; only glDepthFuncValue settles which one counts.
    bool isGlDepthFuncNever() const { return glDepthFuncNever; }
    void setGlDepthFuncNever(bool value) { glDepthFuncNever = value; }
    bool isGlDepthFuncLess() const { return glDepthFuncLess; }
    void setGlDepthFuncLess(bool value) { glDepthFuncLess = value; }
    bool isGlDepthFuncEqual() const { return glDepthFuncEqual; }
    void setGlDepthFuncEqual(bool value) { glDepthFuncEqual = value; }
    bool isGlDepthFuncLequal() const { return glDepthFuncLequal; }
    void setGlDepthFuncLequal(bool value) { glDepthFuncLequal = value; }
    bool isGlDepthFuncGreater() const { return glDepthFuncGreater; }
    void setGlDepthFuncGreater(bool value) { glDepthFuncGreater = value; }
    bool isGlDepthFuncNotEqual() const { return glDepthFuncNotEqual; }
    void setGlDepthFuncNotEqual(bool value) { glDepthFuncNotEqual = value; }
    bool isGlDepthFuncGequal() const { return glDepthFuncGequal; }
    void setGlDepthFuncGequal(bool value) { glDepthFuncGequal = value; }
    bool isGlDepthFuncAlways() const { return glDepthFuncAlways; }
    void setGlDepthFuncAlways(bool value) { glDepthFuncAlways = value; }
    // Within 0 to 1 when set by the reader, which gives 1 in place of other values.
    float getGlClearDepth() const { return glClearDepth; }
    void setGlClearDepth(float value) { glClearDepth = value; }
    // Red, blue, green and alpha are stored as read, without a range check.
    float getGlClearColorRed() const { return glClearColorRed; }
    void setGlClearColorRed(float value) { glClearColorRed = value; }
    float getGlClearColorBlue() const { return glClearColorBlue; }
    void setGlClearColorBlue(float value) { glClearColorBlue = value; }
    float getGlClearColorGreen() const { return glClearColorGreen; }
    void setGlClearColorGreen(float value) { glClearColorGreen = value; }
    float getGlClearColorAlpha() const { return glClearColorAlpha; }
    void setGlClearColorAlpha(float value) { glClearColorAlpha = value; }

private:
    // Default-constructed until the reader sets them.
    Res resolution;
    Res windowPos;
    std::string window_name;
    std::string gameMode;
    // Numbers start at 0 and flags at false, so a record not filled by the reader has no display
    // bits and a depth function of 0.
    int colorDepth = 0;
    bool fullscreen = false;
    int displayMode = 0;
    bool glutRgba = false;
    bool glutRgb = false;
    bool glutIndex = false;
    bool glutSingle = false;
    bool glutDouble = false;
    bool glutAccum = false;
    bool glutStencil = false;
    bool glutDepth = false;
    bool glDepthTest = false;
    bool glFlat = false;
    bool glSmooth = false;
    int glDepthFuncValue = 0;
    bool glDepthFuncNever = false;
    bool glDepthFuncLess = false;
    bool glDepthFuncEqual = false;
    bool glDepthFuncLequal = false;
    bool glDepthFuncGreater = false;
    bool glDepthFuncNotEqual = false;
    bool glDepthFuncGequal = false;
    bool glDepthFuncAlways = false;
    // This default 0 differs from the 1 the reader falls back to.
    float glClearDepth = 0.0f;
    float glClearColorRed = 0.0f;
    float glClearColorBlue = 0.0f;
    float glClearColorGreen = 0.0f;
    float glClearColorAlpha = 0.0f;
};
