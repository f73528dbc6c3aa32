#pragma once

// An image button that steps through a list of icons on every click (a press inside)
// and reports the new index.

#include "ImageButton.h"

#include <functional>
#include <string>
#include <vector>

class CycleImageToggleButton : public ImageButton
{
public:
    CycleImageToggleButton() = default;
    // The copy cycles itself, not the widget it was copied from.
    CycleImageToggleButton(const CycleImageToggleButton& other);
    CycleImageToggleButton& operator=(const CycleImageToggleButton& other);

    // Appends an icon and returns its index; the first one is shown (and reported) at once.
    int addImage(const std::string& path);
    // Makes a click advance to the next icon, wrapping after the last.
    void initializeOnClick();
    // Shows icon i modulo the count and reports the index; nothing without icons.
    void setIndex(unsigned i);
    int getIndex() const { return mIndex; }
    int getImageCount() const { return int(mImagePaths.size()); }
    void setOnIndexChanged(std::function<void(int)> callback) { onIndexChanged = std::move(callback); }

private:
    void copyOwnState(const CycleImageToggleButton& other);

    std::vector<std::string> mImagePaths;
    int mIndex = 0;
    std::function<void(int)> onIndexChanged;
    bool mClickInstalled = false;
};
