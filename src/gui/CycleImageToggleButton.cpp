/*
 * Keeps a list of image paths and an index, and shows the image at that index through ImageButton.
 * The click handler is a lambda bound to this object. The first addImage installs it, and the copy
 * operations install it again.
 */
#include "CycleImageToggleButton.h"

CycleImageToggleButton::CycleImageToggleButton(const CycleImageToggleButton& other) : ImageButton(other)
{
    copyOwnState(other);
}

CycleImageToggleButton& CycleImageToggleButton::operator=(const CycleImageToggleButton& other)
{
    if (this != &other) {
        ImageButton::operator=(other);
        copyOwnState(other);
    }
    return *this;
}

void CycleImageToggleButton::copyOwnState(const CycleImageToggleButton& other)
{
    mImagePaths = other.mImagePaths;
    mIndex = other.mIndex;
    onIndexChanged = other.onIndexChanged;
    mClickInstalled = other.mClickInstalled;
    // The copied click still points at the other button.
    if (mClickInstalled)
        initializeOnClick();
}

int CycleImageToggleButton::addImage(const std::string& path)
{
    if (!mClickInstalled) {
        initializeOnClick();
        mClickInstalled = true;
    }
    mImagePaths.push_back(path);
    if (mImagePaths.size() == 1)
        setIndex(0);
    return int(mImagePaths.size()) - 1;
}

void CycleImageToggleButton::initializeOnClick()
{
    // With three images, index 2 becomes 3 and wraps to 0.
    setOnClick([this] { setIndex(unsigned(mIndex) + 1); });  // setIndex wraps
}

void CycleImageToggleButton::setIndex(unsigned i)
{
    if (mImagePaths.empty())
        return;
    // Any i is accepted: i = 5 with three images shows image 2.
    mIndex = int(i % mImagePaths.size());
    setImagePath(mImagePaths[std::size_t(mIndex)]);
    if (onIndexChanged)
        onIndexChanged(mIndex);
}
