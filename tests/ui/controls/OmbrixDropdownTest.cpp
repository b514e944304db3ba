// The themed dropdown's glow: levels that rise by 24 % and fall by 18 % of the
// gap per step, a timer that runs only while a level moves and the box is on
// screen and enabled, and a drawing that follows the eased levels.
#include "ui/controls/OmbrixDropdown.h"

#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

struct DropdownWindow : juce::Component
{
    DropdownWindow()
    {
        setLookAndFeel (&look);
        setSize (240, 80);
        dropdown.addItemList ({ "Serial", "Parallel" }, 1);
        dropdown.setSelectedId (1, juce::dontSendNotification);
        dropdown.setBounds (20, 20, 150, 24);
        addAndMakeVisible (dropdown);
    }
    ~DropdownWindow() override { setLookAndFeel (nullptr); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff12141a)); }

    CustomLookAndFeel look { ThemeID::black };
    OmbrixDropdown dropdown;
};

/** One glow step, as the timer would take it. */
void step (OmbrixDropdown& dropdown)
{
    static_cast<juce::Timer&> (dropdown).timerCallback();
}

// Another program on the display may take the keyboard focus between a grab and the
// look at it, so the window and then the box ask again until the box holds it.
bool focus (GuiHarness& gui, DropdownWindow& window)
{
    juce::ignoreUnused (gui);
    return GuiHarness::pumpUntil (
        [&window]
        {
            if (! window.getPeer()->isFocused())
                window.getPeer()->grabFocus();
            else if (! window.dropdown.hasKeyboardFocus (true))
                window.dropdown.grabKeyboardFocus();
            return window.dropdown.hasKeyboardFocus (true);
        },
        5000);
}

TEST (OmbrixDropdown, KeyboardFocusAloneEasesTheFocusGlowUpAndDown)
{
    GuiHarness gui;
    DropdownWindow window;
    gui.show (window);
    auto& dropdown = window.dropdown;
    const auto settledLook = GuiHarness::snapshot (window);
    ASSERT_TRUE (focus (gui, window)) << "the dropdown could not take the keyboard focus";
    ASSERT_TRUE (dropdown.isTimerRunning()) << "focus starts the glow";

    // By hand, without the message loop: 0.24, 0.4224, 0.561 ...
    const float rising[] { 0.24f, 0.4224f, 0.561024f };
    for (float expected : rising)
    {
        step (dropdown);
        EXPECT_NEAR (dropdown.getFocusAmount(), expected, 1.0e-5f);
    }
    EXPECT_EQ (dropdown.getHoverAmount(), 0.0f);
    EXPECT_EQ (dropdown.getPressAmount(), 0.0f);
    int ticks = 3;
    while (dropdown.isTimerRunning() && ticks < 100)
    {
        step (dropdown);
        ++ticks;
    }
    EXPECT_EQ (ticks, 22) << "settled within 0.003 of 1 after 22 steps";
    EXPECT_GT (dropdown.getFocusAmount(), 0.997f);
    EXPECT_EQ (dropdown.getHoverAmount(), 0.0f);
    EXPECT_NE (GuiHarness::snapshot (window).getPixelAt (152, 32), settledLook.getPixelAt (152, 32))
        << "the drawing follows the glow: the accent line beside the arrow";

    dropdown.giveAwayKeyboardFocus();
    ASSERT_FALSE (dropdown.hasKeyboardFocus (true));
    ASSERT_TRUE (dropdown.isTimerRunning()) << "losing focus starts the fade";
    step (dropdown);
    EXPECT_NEAR (dropdown.getFocusAmount(), 0.82f * (1.0f - std::pow (0.76f, 22.0f)), 1.0e-5f) << "18 % of the gap";
    ticks = 1;
    while (dropdown.isTimerRunning() && ticks < 100)
    {
        step (dropdown);
        ++ticks;
    }
    EXPECT_EQ (ticks, 30) << "falling is slower: 30 steps";
    EXPECT_LT (dropdown.getFocusAmount(), 0.003f);
}

TEST (OmbrixDropdown, TheTimerRunsOnlyWhileShowingAndEnabled)
{
    GuiHarness gui;
    OmbrixDropdown offScreen;
    offScreen.updateGlowTimer();
    EXPECT_FALSE (offScreen.isTimerRunning()) << "never while not showing";
    offScreen.setEnabled (false);
    offScreen.setEnabled (true);
    EXPECT_FALSE (offScreen.isTimerRunning());

    DropdownWindow window;
    gui.show (window);
    auto& dropdown = window.dropdown;
    ASSERT_TRUE (focus (gui, window));
    for (int i = 0; i < 5; ++i)
        step (dropdown);
    const auto halfway = dropdown.getFocusAmount();
    ASSERT_GT (halfway, 0.5f);

    // Disabling drops the targets, closes the timer and keeps the levels where they are.
    dropdown.setEnabled (false);
    EXPECT_FALSE (dropdown.isTimerRunning());
    EXPECT_EQ (dropdown.getFocusAmount(), halfway);
    dropdown.updateGlowTargets();
    step (dropdown);
    EXPECT_LT (dropdown.getFocusAmount(), halfway) << "a disabled box eases towards 0";

    // Enabled again, the targets are read afresh and the timer runs until they are met.
    dropdown.setEnabled (true);
    EXPECT_TRUE (dropdown.isTimerRunning());
    window.setVisible (false);
    dropdown.updateGlowTimer();
    EXPECT_FALSE (dropdown.isTimerRunning()) << "hidden: stopped";
}

TEST (OmbrixDropdown, TheHoverGlowFollowsThePointerOnTheRealTimer)
{
    GuiHarness gui;
    DropdownWindow window;
    gui.show (window, { 380, 300 }); // away from the other tests' windows on the display
    auto& dropdown = window.dropdown;

    // The box asks the display where the pointer is, so the display's pointer is moved
    // (again on every wait, in case another program on the display moves it meanwhile).
    const auto hoverSettlesAt = [&] (juce::Point<int> local, bool over)
    {
        return GuiHarness::pumpUntil (
            [&]
            {
                if (window.getLocalPoint (nullptr, juce::Desktop::getMousePosition()) != local)
                {
                    juce::Desktop::setMousePosition (window.localPointToGlobal (local));
                    gui.mouseMove (window, local.toFloat());
                }
                const auto target = over ? 1.0f : 0.0f;
                return std::abs (dropdown.getHoverAmount() - target) <= 0.003f && ! dropdown.isTimerRunning();
            },
            5000);
    };
    EXPECT_TRUE (hoverSettlesAt (dropdown.getBounds().getCentre(), true)) << "hover " << dropdown.getHoverAmount();
    EXPECT_EQ (dropdown.getFocusAmount(), 0.0f);
    EXPECT_TRUE (hoverSettlesAt ({ 200, 70 }, false)) << "hover " << dropdown.getHoverAmount();
}
} // namespace
