// A window repaints a region by painting into an image it keeps and sending that to the server.
// Where the window is opaque its paint covers every pixel, and the region is laid over what the
// image last held; where it is not, the region is cleared first, so that nothing it painted
// before shows through. A view that lies about being opaque shows which happened.
#include <gtest/gtest.h>

#include "support/AsleepPump.h"
#include "support/GuiHarness.h"
#include "support/X11Windows.h"

namespace
{
/** Fills itself red at its first paint and, after that, paints its left half green alone. */
struct LeftHalfRepainter : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        if (paints++ == 0)
            g.fillAll (juce::Colours::red);
        else
        {
            g.setColour (juce::Colours::green);
            g.fillRect (getLocalBounds().removeFromLeft (getWidth() / 2));
        }
    }
    int paints = 0;
};

struct Case
{
    bool opaque;
    juce::Colour rightHalf; ///< what the right half shows after the second paint
};

class OpaqueWindowPaint : public ::testing::TestWithParam<Case>
{
};
} // namespace

TEST_P (OpaqueWindowPaint, IsClearedBeforeItsPaintOnlyWhereItIsNotOpaque)
{
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::X11Display display;
    ASSERT_TRUE (display.isOpen());
    LeftHalfRepainter window;
    window.setOpaque (GetParam().opaque);
    window.setSize (120, 80);
    const auto handle = (unsigned long) (juce::pointer_sized_uint) harness.show (window).getNativeHandle();
    display.keepContents (handle);
    const auto paintedAfter = [&] (int paints)
    {
        return OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                       { return window.paints > paints; });
    };
    ASSERT_TRUE (paintedAfter (0));
    OMBRIX::Testing::pumpAsleep (100);
    ASSERT_TRUE (OMBRIX::Testing::pixelIs (display.capture (handle), 90, 40, juce::Colours::red));

    const auto paintsBefore = window.paints;
    window.repaint();
    ASSERT_TRUE (paintedAfter (paintsBefore));
    OMBRIX::Testing::pumpAsleep (100);
    const auto shown = display.capture (handle);
    EXPECT_TRUE (OMBRIX::Testing::pixelIs (shown, 30, 40, juce::Colours::green));
    EXPECT_TRUE (OMBRIX::Testing::pixelIs (shown, 90, 40, GetParam().rightHalf));
}

INSTANTIATE_TEST_SUITE_P (Windows, OpaqueWindowPaint,
                          ::testing::Values (Case { true, juce::Colours::red }, Case { false, juce::Colours::black }),
                          [] (const auto& info)
                          { return info.param.opaque ? "Opaque" : "NotOpaque"; });
