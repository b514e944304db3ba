// The header's GENERATED / LIVE switch: which half a release asks for, that
// only a release on the other half asks at all, and that the owner, not the
// switch, moves the selection.
#include "ui/forge/ForgeViewSwitch.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// The callback here just records what it is given and does not pass it back, so a selection that
// moved would have been moved by the switch itself.
TEST (ForgeViewSwitch, AReleaseAsksForTheHalfUnderItOnlyWhenThatHalfIsNotSelected)
{
    GuiHarness gui;
    ForgeViewSwitch viewSwitch;
    viewSwitch.setSize (200, 26);
    // A list rather than a flag, so a release that asked twice would show in the count.
    std::vector<bool> asked;
    viewSwitch.onViewChanged = [&asked] (bool live)
    { asked.push_back (live); };
    gui.show (viewSwitch);

    struct Case
    {
        bool liveSelected;
        float x;
        // The value the callback must receive, or empty where it must not be called.
        std::optional<bool> asks;
    };
    const Case cases[] = {
        { false, 100.0f, true }, // 200 / 2 is already the right half
        { false, 99.0f, std::nullopt },
        { true, 99.0f, false },
        { true, 100.0f, std::nullopt },
        { true, 199.0f, std::nullopt },
    };
    for (const auto& c : cases)
    {
        asked.clear();
        viewSwitch.setLiveSelected (c.liveSelected);
        gui.click (viewSwitch, { c.x, 13.0f });
        ASSERT_EQ (asked.size(), c.asks.has_value() ? 1u : 0u) << "x " << c.x << " live " << c.liveSelected;
        if (c.asks.has_value())
        {
            EXPECT_EQ (asked.front(), *c.asks);
        }
        EXPECT_EQ (viewSwitch.isLiveSelected(), c.liveSelected) << "the owner moves the selection";
    }

    asked.clear();
    viewSwitch.setLiveSelected (false);
    // The press lands on the unselected half, so a release there would ask. Only its height, 40 on
    // a switch 26 high, keeps it silent.
    gui.mouseDown (viewSwitch, { 150.0f, 13.0f });
    gui.mouseUp (viewSwitch, { 150.0f, 40.0f });
    EXPECT_TRUE (asked.empty()) << "a release below the switch asks nothing";
}

TEST (ForgeViewSwitch, HoverFollowsTheHalfAndClearsOnExit)
{
    GuiHarness gui;
    ForgeViewSwitch viewSwitch;
    // An odd width pins the rounding: the left half covers 0 to 49, the right one 50 to 100.
    viewSwitch.setSize (101, 26);
    gui.show (viewSwitch);
    // -1 stands for no half, both before the first move and after the pointer has left.
    EXPECT_EQ (viewSwitch.getHoverHalf(), -1);
    gui.mouseMove (viewSwitch, { 50.0f, 10.0f });
    EXPECT_EQ (viewSwitch.getHoverHalf(), 1) << "101 / 2 = 50 starts the right half";
    gui.mouseMove (viewSwitch, { 49.0f, 10.0f });
    EXPECT_EQ (viewSwitch.getHoverHalf(), 0);
    gui.mouseMove (viewSwitch, { 300.0f, 10.0f });
    EXPECT_EQ (viewSwitch.getHoverHalf(), -1);
}
} // namespace
