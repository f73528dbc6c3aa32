#pragma once

// The interface theme is one object for the whole process: a test that changes it puts
// it back when it ends, pass or fail, so later cases of the same program start on the
// theme they expect.

#include "guithemesmanager.h"

class ThemeGuard
{
public:
    ThemeGuard() : mTheme(GUIThemesManager::Instance().GetTheme()) {}
    ~ThemeGuard() { GUIThemesManager::Instance().SetTheme(mTheme, false); }
    ThemeGuard(const ThemeGuard&) = delete;
    ThemeGuard& operator=(const ThemeGuard&) = delete;

private:
    GUIThemesManager::Theme mTheme;
};
