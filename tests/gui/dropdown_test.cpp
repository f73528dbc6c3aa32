// The drop-down: option column, staggered fade, opening and closing by presses, and
// selection reports, also for a drop-down copied from a configured prototype.

#include "RadioImageDropdown.h"
#include "guitest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace guitest;

namespace {

// The button the drop-down sits on: 50 × 50 at (100, 10), so press(125, 35) hits its centre, and
// options stack below it every 50 + kSpacing pixels.
const ofRectangle kButton(100, 10, 50, 50);
constexpr int kSpacing = 6;

// Centre of option i in the column below the button.
PointerEvent pressOnOption(int i)
{
    // Option i's centre is at y 35 + 56 × (i + 1); for option 2 that is 35 + 168 = 203, inside its
    // rectangle from 178 to 228.
    return press(125, 35 + float((50 + kSpacing) * (i + 1)));
}

// Callback arguments kept in order, so tests compare whole sequences: a repeated pick adds to
// selected but not to changed.
struct Reports
{
    std::vector<int> selected;
    std::vector<int> changed;
};

void addOptions(RadioImageDropdown& dropdown, int count)
{
    for (int i = 0; i < count; ++i)
        dropdown.addOption(std::make_shared<ImageButton>());
}

// A drop-down in a layer, with five options and its reports recorded.
struct DropdownInLayer
{
    GUIManager manager;
    std::shared_ptr<WidgetLayer> layer = manager.createLayer();
    std::shared_ptr<RadioImageDropdown> dropdown = std::make_shared<RadioImageDropdown>();
    Reports reports;

    // Callbacks are set before the widget joins the layer. The closing call leaves every option at
    // alpha 0 and disabled, so presses on the column fall through until openFully.
    DropdownInLayer()
    {
        dropdown->setRect(kButton);
        addOptions(*dropdown, 5);
        dropdown->setSpacing(kSpacing);
        dropdown->setOnSelected([this](int i) { reports.selected.push_back(i); });
        dropdown->setOnChanged([this](int i) { reports.changed.push_back(i); });
        layer->addWidget(dropdown);
        dropdown->updateOpenAnimation(0.0);  // closed, as the first frame draws it
    }

    // The event is taken by value and returned after the manager has handled it, so the caller can
    // read whether anything set consumed.
    PointerEvent send(PointerEvent event)
    {
        manager.onPointerEvent(event);
        return event;
    }
    // open() alone only starts the animation; driving it to 1.0 shows and enables the options at
    // once, with no frames running.
    void openFully()
    {
        dropdown->open();
        dropdown->updateOpenAnimation(1.0);
    }
};

} // namespace

TEST(RadioImageDropdown, OptionColumnAndStaggeredAlphas)
{
    RadioImageDropdown dropdown;
    dropdown.setRect(kButton);
    addOptions(dropdown, 5);
    dropdown.setSpacing(kSpacing);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dropdown.getOption(i)->getRect(), ofRectangle(100, 10 + 56.0f * float(i + 1), 50, 50));

    dropdown.updateOpenAnimation(0.5);
    // The fade is staggered about progress 0.5: opposite options sum to 1 (0.962 + 0.038, 0.731 +
    // 0.269) and the middle one is exactly 0.5.
    const double alphas[] = {0.962, 0.731, 0.5, 0.269, 0.038};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(dropdown.getOption(i)->getAlpha(), alphas[i], 0.0005);
        EXPECT_TRUE(dropdown.getOption(i)->isEnabled());
    }
    dropdown.updateOpenAnimation(0.0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dropdown.getOption(i)->getAlpha(), 0.0);
        EXPECT_FALSE(dropdown.getOption(i)->isEnabled());
    }

    // A new spacing lays the column out again.
    dropdown.setSpacing(10);
    // With spacing 10 the pitch is 60, so option 4 lies at y 10 + 60 × 5 = 310; with five options,
    // index 5 gives null.
    EXPECT_EQ(dropdown.getOption(4)->getRect().y, 10 + 60.0f * 5);
    EXPECT_EQ(dropdown.getOption(5), nullptr);
}

TEST(RadioImageDropdown, ButtonPressesOpenAndClose)
{
    DropdownInLayer d;
    // The same press on the button opens the column and then closes it, and both presses are
    // consumed.
    EXPECT_TRUE(d.send(press(125, 35)).consumed);
    EXPECT_TRUE(d.dropdown->isOpen());
    EXPECT_TRUE(d.send(press(125, 35)).consumed);
    EXPECT_FALSE(d.dropdown->isOpen());

    // A closed column takes nothing.
    EXPECT_FALSE(d.send(pressOnOption(1)).consumed);
    EXPECT_TRUE(d.reports.selected.empty());

    // A press anywhere else closes it and stays free for the widgets below.
    d.openFully();
    // A press outside both the button and the open column closes the drop-down without consuming
    // the event.
    EXPECT_FALSE(d.send(press(500, 500)).consumed);
    EXPECT_FALSE(d.dropdown->isOpen());
}

TEST(RadioImageDropdown, ChoosingAnOption)
{
    DropdownInLayer d;
    d.openFully();
    EXPECT_TRUE(d.send(pressOnOption(2)).consumed);
    EXPECT_EQ(d.dropdown->getSelectedIndex(), 2);
    EXPECT_EQ(d.reports.changed, std::vector<int>{2});
    EXPECT_EQ(d.reports.selected, std::vector<int>{2});
    EXPECT_FALSE(d.dropdown->isOpen());

    // The same option again: selected, not changed.
    d.openFully();
    d.send(pressOnOption(2));
    EXPECT_EQ(d.reports.changed, std::vector<int>{2});
    EXPECT_EQ(d.reports.selected, (std::vector<int>{2, 2}));

    // Options that keep it open, or no auto-close at all.
    d.dropdown->addKeepOpenIndex(4);
    d.openFully();
    d.send(pressOnOption(4));
    EXPECT_TRUE(d.dropdown->isOpen());
    d.dropdown->setAutoClose(false);
    d.send(pressOnOption(0));
    EXPECT_TRUE(d.dropdown->isOpen());
    EXPECT_EQ(d.dropdown->getSelectedIndex(), 0);
}

TEST(RadioImageDropdown, SelectingFromCode)
{
    DropdownInLayer d;
    d.dropdown->selectOption(0, true);
    EXPECT_EQ(d.reports.changed, std::vector<int>{0});
    EXPECT_EQ(d.reports.selected, std::vector<int>{0});

    // Indices that name no option are ignored.
    for (int index : {-1, 5, 1000}) {
        d.dropdown->selectOption(index, true);
        EXPECT_EQ(d.dropdown->getSelectedIndex(), 0);
    }
    EXPECT_EQ(d.reports.selected.size(), 1u);
}

TEST(RadioImageDropdown, FirstOptionIsSelectedUnlessAskedNotTo)
{
    std::vector<int> selected;
    RadioImageDropdown menu;
    menu.setOnSelected([&](int i) { selected.push_back(i); });
    addOptions(menu, 2);
    EXPECT_EQ(selected, std::vector<int>{0});

    // Built with true, adding options reports no selection, so selected keeps only the first
    // menu's 0.
    RadioImageDropdown overflow(true);
    overflow.setOnSelected([&](int i) { selected.push_back(i); });
    addOptions(overflow, 2);
    EXPECT_EQ(selected, std::vector<int>{0});
}

TEST(RadioImageDropdown, CopyOfAConfiguredDropdownActsOnItself)
{
    GUIManager manager;
    const std::shared_ptr<WidgetLayer> layer = manager.createLayer();
    Reports reports;
    std::shared_ptr<RadioImageDropdown> dropdown;
    std::shared_ptr<ImageButton> prototypeOption;
    {
        // The prototype dies at the end of this block, so the copy must work on options of its
        // own; the captured reports outlive it.
        RadioImageDropdown prototype;
        prototype.setRect(kButton);
        addOptions(prototype, 3);
        prototype.setSpacing(kSpacing);
        prototype.setOnChanged([&](int i) { reports.changed.push_back(i); });
        prototypeOption = prototype.getOption(1);
        dropdown = std::make_shared<RadioImageDropdown>(prototype);
    }
    layer->addWidget(dropdown);
    EXPECT_NE(dropdown->getOption(1), prototypeOption);

    // The copy's own button opens it, and choosing option 1 reports to the callback copied from
    // the prototype, then closes it.
    PointerEvent event = press(125, 35);
    manager.onPointerEvent(event);
    EXPECT_TRUE(dropdown->isOpen());
    dropdown->updateOpenAnimation(1.0);
    event = pressOnOption(1);
    manager.onPointerEvent(event);
    EXPECT_EQ(dropdown->getSelectedIndex(), 1);
    EXPECT_EQ(reports.changed, std::vector<int>{1});
    EXPECT_FALSE(dropdown->isOpen());
}
