// Prints the interface style that the screen under the window gives, as start-up takes
// it: "<scale> <button> <margin> <panel> <spacing>". There is no window, so its corner is
// at (0, 0), on the first screen; the screen's DPI comes from the X server, or from
// QT_FONT_DPI when that is set.

#include "GUIStyle.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    GUIStyle& style = GUIStyle::Instance();
    style.updateScaleForScreen();
    std::cout << style.mScale << " " << style.mButtonSize << " " << style.mMargin << " " << style.mPanelWidth << " "
              << style.mDropdownSpacing << std::endl;
    return 0;
}
