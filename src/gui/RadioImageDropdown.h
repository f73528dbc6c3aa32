#pragma once

// The interface's menu and radio group: an image button that opens a column of image
// buttons (its options) below itself with a staggered fade, and closes when an option is
// chosen or the pointer is pressed anywhere. The options belong to no layer: they are
// drawn and offered pointer events only through the drop-down.

#include "ImageButton.h"

#include <functional>
#include <memory>
#include <vector>

class RadioImageDropdown : public ImageButton
{
public:
    // With noAutoSelect false, adding the first option selects it.
    explicit RadioImageDropdown(bool noAutoSelect = false);
    // The copy owns copies of the options and of the animation, bound to itself.
    RadioImageDropdown(const RadioImageDropdown& other);
    RadioImageDropdown& operator=(const RadioImageDropdown& other);

    void draw() override;
    bool onPointerEvent(PointerEvent& event) override;
    // The button's own rotation, then the same for every option.
    void setRotation(double degrees) override;
    void setOptionsRotation(double degrees);

    // Appends an option below the others and returns its index.
    int addOption(std::shared_ptr<ImageButton> option);
    std::shared_ptr<ImageButton> getOption(int index) const;
    int getOptionCount() const { return int(mOptions.size()); }
    int getSelectedIndex() const { return mSelectedIndex; }

    // Selects an option: onChanged when the index changes (or force is true), onSelected
    // always, then closes unless auto-close is off or the option keeps it open. An index
    // that names no option is ignored.
    void selectOption(int index, bool force);

    // Opening and closing run the open animation through the layer's manager.
    void open();
    void close();
    void toggle();
    bool isOpen() const { return mIsOpen; }

    // The gap between the button and the options and between options; lays them out.
    void setSpacing(int spacing);
    void addKeepOpenIndex(int index) { mKeepOpenIndices.push_back(index); }
    void setAutoClose(bool autoClose) { mAutoClose = autoClose; }
    void setAnimationDuration(double seconds) { mOpenAnimation->setDuration(seconds); }
    void setOnSelected(std::function<void(int)> callback) { onSelected = std::move(callback); }
    void setOnChanged(std::function<void(int)> callback) { onChanged = std::move(callback); }

    // Gives the options their alphas and states for an open-animation value (0 closed,
    // 1 open), when it differs from the value last applied. Drawing does this each frame.
    void updateOpenAnimation(double value);

private:
    void copyOwnState(const RadioImageDropdown& other);
    void layoutOptions();
    // The button's click toggles this drop-down; an option's click selects it here.
    void installToggleClick();
    void installSelectClick(int index);

    std::vector<std::shared_ptr<ImageButton>> mOptions;
    std::vector<ofRectangle> mOptionRects;
    int mSelectedIndex = 0;
    int mSpacing = 0;
    std::function<void(int)> onSelected;
    std::function<void(int)> onChanged;
    bool mClickInstalled = false;
    bool mIsOpen = false;
    bool mNoAutoSelect = false;
    std::shared_ptr<AnimatedDouble> mOpenAnimation;
    double mAppliedValue = -1.0;
    bool mAutoClose = true;
    std::vector<int> mKeepOpenIndices;
};
