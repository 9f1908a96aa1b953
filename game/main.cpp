// Program entry: reads the start-up settings and prints what it read.
#include "foundation/config/ConfigReader.h"

#include <cstdio>

namespace {

void printGlutConfig(const GlutConfig& glut)
{
    std::printf("window \"%s\" %dx%d at (%d, %d), game mode %s, %s\n", glut.getWindow_name().c_str(),
                glut.getResolution().getWidth(), glut.getResolution().getHeight(),
                glut.getWindowPos().getWidth(), glut.getWindowPos().getHeight(), glut.getGameMode().c_str(),
                glut.isFullscreen() ? "full screen" : "windowed");
    std::printf("display mode %d, depth function 0x%04x, clear colour (%g, %g, %g, %g)\n",
                glut.getDisplayMode(), glut.getGlDepthFuncValue(), glut.getGlClearColorRed(),
                glut.getGlClearColorGreen(), glut.getGlClearColorBlue(), glut.getGlClearColorAlpha());
}

void printPlayerConfig(const PlayerConfig& players)
{
    std::printf("%s: up %c down %c left %c right %c shoot %c\n", players.getPlayerName1().c_str(),
                players.getUpButton1(), players.getDownButton1(), players.getLeftButton1(),
                players.getRightButton1(), players.getShootButton1());
    std::printf("%s: up %c down %c left %c right %c shoot %c\n", players.getPlayerName2().c_str(),
                players.getUpButton2(), players.getDownButton2(), players.getLeftButton2(),
                players.getRightButton2(), players.getShootButton2());
    std::printf("map %c, zoom in %d, zoom out %d\n", players.getMapButton(),
                static_cast<unsigned char>(players.getZoomIn()),
                static_cast<unsigned char>(players.getZoomOut()));
}

void printMainMenu(const MainMenuDefinition& menu)
{
    std::printf("menu %s at %dx%d, items %s %s %s %s %s\n", menu.getBackImg().c_str(),
                menu.getDefinitionResX(), menu.getDefinitionResY(), menu.getItem1Img().c_str(),
                menu.getItem2Img().c_str(), menu.getItem3Img().c_str(), menu.getItem4Img().c_str(),
                menu.getItem5Img().c_str());
}

} // namespace

int main()
{
    ConfigReader reader;
    try {
        printGlutConfig(reader.ReadGlutConfig());
        printPlayerConfig(reader.ReadPlayerConfig());
        printMainMenu(reader.ReadMainMenuDefinition());
    } catch (const ConfigFile::file_not_found& missing) {
        std::fprintf(stderr, "Error: couldn't open \"%s\"!\n", missing.filename.c_str());
        return 1;
    } catch (const ConfigFile::key_not_found& missing) {
        std::fprintf(stderr, "Error: key \"%s\" is missing!\n", missing.key.c_str());
        return 1;
    }
    return 0;
}
