// Key bindings and names of the two players, and the mini-map and zoom keys, from playerconfig.ini.
// The keys are character codes that index the game's key table.
#pragma once

#include <string>
#include <utility>

// A plain holder: setters store any char without checking it against the key table, and every key
// starts as '\0' until it is set.
class PlayerConfig {
public:
    // Player 1's left, right, down, up and shoot keys. Each getter returns the stored code, so 'a'
    // reads as index 97 into the key table.
    char getLeftButton1() const { return leftButton1; }
    void setLeftButton1(char value) { leftButton1 = value; }
    char getRightButton1() const { return rightButton1; }
    void setRightButton1(char value) { rightButton1 = value; }
    char getDownButton1() const { return downButton1; }
    void setDownButton1(char value) { downButton1 = value; }
    char getUpButton1() const { return upButton1; }
    void setUpButton1(char value) { upButton1 = value; }
    char getShootButton1() const { return shootButton1; }
    void setShootButton1(char value) { shootButton1 = value; }
    // Player 2's keys. The fields below list up before down for this player, the reverse of player
    // 1, which changes nothing because each key has its own named accessor.
    char getLeftButton2() const { return leftButton2; }
    void setLeftButton2(char value) { leftButton2 = value; }
    char getRightButton2() const { return rightButton2; }
    void setRightButton2(char value) { rightButton2 = value; }
    char getUpButton2() const { return upButton2; }
    void setUpButton2(char value) { upButton2 = value; }
    char getDownButton2() const { return downButton2; }
    void setDownButton2(char value) { downButton2 = value; }
    char getShootButton2() const { return shootButton2; }
    void setShootButton2(char value) { shootButton2 = value; }
    // These keys belong to neither player: the mini-map key and the two zoom keys.
    char getMapButton() const { return mapButton; }
    void setMapButton(char value) { mapButton = value; }
    char getZoomIn() const { return zoomIn; }
    void setZoomIn(char value) { zoomIn = value; }
    char getZoomOut() const { return zoomOut; }
    void setZoomOut(char value) { zoomOut = value; }
    // Names are returned as copies and moved in by the setters; both stay empty until set.
    std::string getPlayerName1() const { return playerName1; }
    void setPlayerName1(std::string value) { playerName1 = std::move(value); }
    std::string getPlayerName2() const { return playerName2; }
    void setPlayerName2(std::string value) { playerName2 = std::move(value); }

private:
    // '\0' marks an unset key, and it is also index 0 of the key table, so an unset binding reads
    // key slot 0.
    char leftButton1 = '\0';
    char rightButton1 = '\0';
    char downButton1 = '\0';
    char upButton1 = '\0';
    char shootButton1 = '\0';
    char leftButton2 = '\0';
    char rightButton2 = '\0';
    char upButton2 = '\0';
    char downButton2 = '\0';
    char shootButton2 = '\0';
    char mapButton = '\0';
    char zoomIn = '\0';
    char zoomOut = '\0';
    // Player names are empty until setPlayerName1 or setPlayerName2 stores one.
    std::string playerName1;
    std::string playerName2;
};
