// Layout of the main menu from mainmenu.ini: five items (1 play, 2 options, 3 help, 4 exit, 5 high
// scores), each with its top edge as a fraction of the window height, its horizontal scale, its two
// pictures and their size at the design resolution; and the background picture.
#pragma once

#include <string>
#include <utility>

// A plain value holder with no checks: every setter stores its argument as given, and a definition
// that was never filled keeps zero positions, zero sizes and empty picture names.
class MainMenuDefinition {
public:
    // Each of these is a fraction, so a window height turns it into pixels: 0.25 in a
    // 600-pixel-high window puts the item's top edge at 150.
    double getItem1y() const { return item1y; }
    void setItem1y(double value) { item1y = value; }
    double getItem2y() const { return item2y; }
    void setItem2y(double value) { item2y = value; }
    double getItem3y() const { return item3y; }
    void setItem3y(double value) { item3y = value; }
    double getItem4y() const { return item4y; }
    void setItem4y(double value) { item4y = value; }
    double getItem5y() const { return item5y; }
    void setItem5y(double value) { item5y = value; }
    // Here x is the item's horizontal scale, not a position, although the names follow the same
    // pattern as the y values above.
    double getItem1x() const { return item1x; }
    void setItem1x(double value) { item1x = value; }
    double getItem2x() const { return item2x; }
    void setItem2x(double value) { item2x = value; }
    double getItem3x() const { return item3x; }
    void setItem3x(double value) { item3x = value; }
    double getItem4x() const { return item4x; }
    void setItem4x(double value) { item4x = value; }
    double getItem5x() const { return item5x; }
    void setItem5x(double value) { item5x = value; }
    // String getters return a copy, so changing the result leaves the definition as it was, and
    // setters take their argument by value and move it in.
    std::string getItem1Img() const { return item1Img; }
    void setItem1Img(std::string value) { item1Img = std::move(value); }
    std::string getItem2Img() const { return item2Img; }
    void setItem2Img(std::string value) { item2Img = std::move(value); }
    std::string getItem3Img() const { return item3Img; }
    void setItem3Img(std::string value) { item3Img = std::move(value); }
    std::string getItem4Img() const { return item4Img; }
    void setItem4Img(std::string value) { item4Img = std::move(value); }
    std::string getItem5Img() const { return item5Img; }
    void setItem5Img(std::string value) { item5Img = std::move(value); }
    // Item N's second picture, paired with getItemNImg by the same number from 1 to 5.
    std::string getItem1ImgOver() const { return item1ImgOver; }
    void setItem1ImgOver(std::string value) { item1ImgOver = std::move(value); }
    std::string getItem2ImgOver() const { return item2ImgOver; }
    void setItem2ImgOver(std::string value) { item2ImgOver = std::move(value); }
    std::string getItem3ImgOver() const { return item3ImgOver; }
    void setItem3ImgOver(std::string value) { item3ImgOver = std::move(value); }
    std::string getItem4ImgOver() const { return item4ImgOver; }
    void setItem4ImgOver(std::string value) { item4ImgOver = std::move(value); }
    std::string getItem5ImgOver() const { return item5ImgOver; }
    void setItem5ImgOver(std::string value) { item5ImgOver = std::move(value); }
    // Picture widths in pixels at the design resolution of getDefinitionResX and
    // getDefinitionResY. Scaled in proportion, a width of 200 at design width 800 becomes 250 in a
    // 1000-pixel-wide window.
    int getItemImg1x() const { return itemImg1x; }
    void setItemImg1x(int value) { itemImg1x = value; }
    int getItemImg2x() const { return itemImg2x; }
    void setItemImg2x(int value) { itemImg2x = value; }
    int getItemImg3x() const { return itemImg3x; }
    void setItemImg3x(int value) { itemImg3x = value; }
    int getItemImg4x() const { return itemImg4x; }
    void setItemImg4x(int value) { itemImg4x = value; }
    int getItemImg5x() const { return itemImg5x; }
    void setItemImg5x(int value) { itemImg5x = value; }
    // Picture heights, measured at the same design resolution as the widths above.
    int getItemImg1y() const { return itemImg1y; }
    void setItemImg1y(int value) { itemImg1y = value; }
    int getItemImg2y() const { return itemImg2y; }
    void setItemImg2y(int value) { itemImg2y = value; }
    int getItemImg3y() const { return itemImg3y; }
    void setItemImg3y(int value) { itemImg3y = value; }
    int getItemImg4y() const { return itemImg4y; }
    void setItemImg4y(int value) { itemImg4y = value; }
    int getItemImg5y() const { return itemImg5y; }
    void setItemImg5y(int value) { itemImg5y = value; }
    // Like the item pictures, the background picture name is returned as a copy.
    std::string getBackImg() const { return backImg; }
    void setBackImg(std::string value) { backImg = std::move(value); }
    // The design resolution stays 0 until set, so no ratio may be taken against it before the menu
    // layout has been read.
    int getDefinitionResX() const { return definitionResX; }
    void setDefinitionResX(int value) { definitionResX = value; }
    int getDefinitionResY() const { return definitionResY; }
    void setDefinitionResY(int value) { definitionResY = value; }

private:
    // Zero by default: an item whose keys were never read sits at the top edge.
    double item1y = 0.0;
    double item2y = 0.0;
    double item3y = 0.0;
    double item4y = 0.0;
    double item5y = 0.0;
    // A scale of 0 until set.
    double item1x = 0.0;
    double item2x = 0.0;
    double item3x = 0.0;
    double item4x = 0.0;
    double item5x = 0.0;
    // Empty until set; each item has two picture names, and the background has one more below.
    std::string item1Img;
    std::string item2Img;
    std::string item3Img;
    std::string item4Img;
    std::string item5Img;
    std::string item1ImgOver;
    std::string item2ImgOver;
    std::string item3ImgOver;
    std::string item4ImgOver;
    std::string item5ImgOver;
    // Pixel sizes are zero until set.
    int itemImg1x = 0;
    int itemImg2x = 0;
    int itemImg3x = 0;
    int itemImg4x = 0;
    int itemImg5x = 0;
    int itemImg1y = 0;
    int itemImg2y = 0;
    int itemImg3y = 0;
    int itemImg4y = 0;
    int itemImg5y = 0;
    std::string backImg;
    // The design width and height that all the item picture sizes refer to.
    int definitionResX = 0;
    int definitionResY = 0;
};
