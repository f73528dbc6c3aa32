/*
 * Lays out the options in a column below the button. The button's click toggles the column open or
 * closed, and each option's click calls selectOption. Opening and closing send one AnimatedDouble
 * to the GUI manager. Each draw reads its value, and updateOpenAnimation turns that value into
 * each option's alpha and input state. Copying rebuilds the options and the animation and rebinds
 * every click to the copy. Pointer events reach the options from last to first, then the base
 * widget, and a press that no option takes while the column is open closes it.
 */
#include "RadioImageDropdown.h"

#include <algorithm>

namespace {

constexpr double kOpenSeconds = 0.3;
// Of the open animation, the share over which the options start one after the other;
// each then takes the rest to fade in fully.
constexpr double kStaggerShare = 0.6;

} // namespace

RadioImageDropdown::RadioImageDropdown(bool noAutoSelect)
    : mNoAutoSelect(noAutoSelect), mOpenAnimation(std::make_shared<AnimatedDouble>(kOpenSeconds, 0.0, 1.0))
{
}

RadioImageDropdown::RadioImageDropdown(const RadioImageDropdown& other) : ImageButton(other)
{
    copyOwnState(other);
}

RadioImageDropdown& RadioImageDropdown::operator=(const RadioImageDropdown& other)
{
    if (this != &other) {
        ImageButton::operator=(other);
        copyOwnState(other);
    }
    return *this;
}

void RadioImageDropdown::copyOwnState(const RadioImageDropdown& other)
{
    // Clearing matters for assignment, where this drop-down may already hold options. The options
    // are copied rather than shared, so rebinding their clicks below leaves the other drop-down's
    // options untouched.
    mOptions.clear();
    for (const std::shared_ptr<ImageButton>& option : other.mOptions)
        mOptions.push_back(std::make_shared<ImageButton>(*option));
    mOptionRects = other.mOptionRects;
    mSelectedIndex = other.mSelectedIndex;
    mSpacing = other.mSpacing;
    onSelected = other.onSelected;
    onChanged = other.onChanged;
    mClickInstalled = other.mClickInstalled;
    mIsOpen = other.mIsOpen;
    mNoAutoSelect = other.mNoAutoSelect;
    // A separate animation lets the copy open and close without moving the original's options.
    mOpenAnimation = std::make_shared<AnimatedDouble>(*other.mOpenAnimation);
    mAppliedValue = other.mAppliedValue;
    mAutoClose = other.mAutoClose;
    mKeepOpenIndices = other.mKeepOpenIndices;

    // The copied clicks still point at the other drop-down.
    if (mClickInstalled)
        installToggleClick();
    // Each copied option's click still captures the other drop-down's this, so every one is
    // rebound to this copy.
    for (std::size_t i = 0; i < mOptions.size(); ++i)
        installSelectClick(int(i));
}

void RadioImageDropdown::installToggleClick()
{
    // The lambda captures this, which is why copyOwnState reinstalls it rather than keeping the
    // copied click.
    setOnClick([this] { toggle(); });
}

void RadioImageDropdown::installSelectClick(int index)
{
    mOptions[std::size_t(index)]->setOnClick([this, index] { selectOption(index, false); });
}

int RadioImageDropdown::addOption(std::shared_ptr<ImageButton> option)
{
    // The toggle is installed only when the first option arrives, so a drop-down with no options
    // keeps the button's own click.
    if (!mClickInstalled) {
        installToggleClick();
        mClickInstalled = true;
    }
    mOptions.push_back(std::move(option));
    // Growing mOptionRects with mOptions keeps the two in step, since layoutOptions indexes both
    // by the same i.
    mOptionRects.emplace_back();
    layoutOptions();
    const int index = int(mOptions.size()) - 1;
    installSelectClick(index);
    // Index 0 equals the initial mSelectedIndex, so only onSelected fires and not onChanged. The
    // close that follows does nothing because the column is not open.
    if (index == 0 && !mNoAutoSelect)
        selectOption(0, false);
    return index;
}

std::shared_ptr<ImageButton> RadioImageDropdown::getOption(int index) const
{
    if (index < 0 || index >= getOptionCount())
        return nullptr;
    return mOptions[std::size_t(index)];
}

void RadioImageDropdown::layoutOptions()
{
    for (std::size_t i = 0; i < mOptions.size(); ++i) {
        // For example, with a height of 40 and a spacing of 10, option 0 sits at y + 50 and option
        // 1 at y + 100.
        const float offset = (mRect.height + float(mSpacing)) * float(i + 1);
        mOptionRects[i] = ofRectangle(mRect.x, mRect.y + offset, mRect.width, mRect.height);
        mOptions[i]->setRect(mOptionRects[i]);
    }
}

void RadioImageDropdown::setSpacing(int spacing)
{
    mSpacing = spacing;
    layoutOptions();
}

void RadioImageDropdown::setRotation(double degrees)
{
    ImageButton::setRotation(degrees);
    setOptionsRotation(degrees);
}

void RadioImageDropdown::setOptionsRotation(double degrees)
{
    for (const std::shared_ptr<ImageButton>& option : mOptions)
        option->setRotation(degrees);
}

void RadioImageDropdown::selectOption(int index, bool force)
{
    if (index < 0 || index >= getOptionCount())
        return;
    if (index != mSelectedIndex || force) {
        mSelectedIndex = index;
        if (onChanged)
            onChanged(index);
    }
    if (onSelected)
        onSelected(mSelectedIndex);
    if (!mAutoClose)
        return;
    if (std::find(mKeepOpenIndices.begin(), mKeepOpenIndices.end(), index) != mKeepOpenIndices.end())
        return;
    close();
}

void RadioImageDropdown::open()
{
    mIsOpen = true;
    mOpenAnimation->setRange(0.0, 1.0);
    if (mGUIManager)
        mGUIManager->addAnimation(mOpenAnimation);
}

void RadioImageDropdown::close()
{
    // open has no matching guard, so opening again while open still re-sends the animation.
    if (!mIsOpen)
        return;
    mIsOpen = false;
    mOpenAnimation->setRange(1.0, 0.0);
    if (mGUIManager)
        mGUIManager->addAnimation(mOpenAnimation);
}

void RadioImageDropdown::toggle()
{
    if (mIsOpen)
        close();
    else
        open();
}

void RadioImageDropdown::updateOpenAnimation(double value)
{
    // mAppliedValue starts at -1, so the first draw always applies.
    if (value == mAppliedValue)
        return;
    mAppliedValue = value;
    if (mOptions.empty())
        return;
    // For example, with 3 options, step is 0.2 and k is 1 / 0.6. Option 0 fades from value 0 to
    // 0.6, and option 2 fades from 0.4 to 1.0. For any count, the last option reaches full alpha
    // exactly at 1.
    const double step = kStaggerShare / double(mOptions.size());
    const double k = 1.0 / (step + (1.0 - kStaggerShare));
    for (std::size_t i = 0; i < mOptions.size(); ++i) {
        ImageButton& option = *mOptions[i];
        option.setAlpha(std::clamp((value - double(i) * step) * k, 0.0, 1.0));
        // Choosable as soon as the column starts to open.
        const bool active = value > 0.0;
        option.setEnabled(active);
        option.setBlocksInput(active);
    }
}

void RadioImageDropdown::draw()
{
    updateOpenAnimation(mOpenAnimation->getValue());
    for (std::size_t i = 0; i < mOptions.size(); ++i) {
        const std::shared_ptr<ImageButton> option = mOptions[i];
        option->draw();
    }
    ImageButton::draw();
}

bool RadioImageDropdown::onPointerEvent(PointerEvent& event)
{
    const bool consumedBefore = event.consumed;
    for (std::size_t i = mOptions.size(); i-- > 0;) {
        const std::shared_ptr<ImageButton> option = mOptions[i];
        option->onPointerEvent(event);
    }
    // A press on an option is the selection's to close (or, for options that keep the
    // drop-down open, not to close).
    const bool takenByOption = !consumedBefore && event.consumed;
    // The open state is captured before the base handling, because the toggle click may close it
    // during that call.
    const bool wasOpen = mIsOpen;
    Widget::onPointerEvent(event);
    // Any other press while open closes it: on the button (after its toggle, which
    // already closed it) or anywhere else.
    if (event.type == PointerEventType::Press && wasOpen && !takenByOption)
        close();
    return event.consumed;
}
