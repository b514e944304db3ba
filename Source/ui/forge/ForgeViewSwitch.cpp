/*
 * Draws two halves and tracks which one the mouse is over, repainting only when the hovered half,
 * the selection or the ground colour changes. A release on the unselected half calls
 * onViewChanged, and the drawing follows once the owner answers with setLiveSelected().
 */
#include "ui/forge/ForgeViewSwitch.h"

#include "ui/common/Fonts.h"
#include "ui/common/ColourHelpers.h"
#include "ui/forge/ForgeLiveColours.h"

namespace OMBRIX::UI
{
ForgeViewSwitch::ForgeViewSwitch()
{
    // The mouse handlers below repaint when the hovered half changes, so JUCE's own repaint on
    // enter, exit and press is not needed.
    setRepaintsOnMouseActivity (false);
}

ForgeViewSwitch::~ForgeViewSwitch() = default;

void ForgeViewSwitch::setLiveSelected (bool live)
{
    if (live == liveSelected)
        return;
    liveSelected = live;
    repaint();
}

void ForgeViewSwitch::setGround (juce::Colour colour)
{
    if (colour == ground)
        return;
    ground = colour;
    repaint();
}

void ForgeViewSwitch::paint (juce::Graphics& g)
{
    // One pixel less, together with the 0.5 offset, keeps the 1 px outline inside the bounds. At
    // width 120, w is 119 and half 59.5; the segments run from 3.5 to 57 and from 63 to 116.5.
    const auto w = (float) juce::jmax (getWidth() - 1, 0);
    const auto h = (float) juce::jmax (getHeight() - 1, 0);
    const auto half = w * 0.5f;

    const juce::Rectangle<float> frame { 0.5f, 0.5f, w, h };
    // The labels read on whatever page colour shows through the translucent well.
    const auto well = ground.overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.fillRoundedRectangle (frame, 4.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1f));
    g.drawRoundedRectangle (frame, 4.0f, 1.0f);

    g.setFont (ombrix::makeRajdhaniFont ((float) getHeight() * 0.52f, juce::Font::bold));
    for (int i = 0; i < 2; ++i)
    {
        const juce::Rectangle<float> segment { 3.5f + (float) i * half, 3.5f, juce::jmax (juce::jmax (half, 0.0f) - 6.0f, 0.0f),
                                               juce::jmax (h - 6.0f, 0.0f) };
        if ((i == 1) == liveSelected)
        {
            g.setColour (kForgeLiveCyan.withAlpha ((juce::uint8) 0x24));
            g.fillRoundedRectangle (segment, 3.0f);
            g.setColour (kForgeLiveCyan);
            g.drawRoundedRectangle (segment, 3.0f, 1.3f);
            // Contrast is judged against the well with the cyan wash on top, since that is what
            // lies behind the selected label.
            g.setColour (readableOn (kForgeLiveText, well.overlaidWith (kForgeLiveCyan.withAlpha ((juce::uint8) 0x24))));
        }
        else
        {
            if (i == hoverHalf)
            {
                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0d));
                g.fillRoundedRectangle (segment, 3.0f);
            }
            g.setColour (readableOn (kForgeLiveDimText, well));
        }
        g.drawText (i == 0 ? "GENERATED" : "LIVE", segment, juce::Justification::centred, true);
    }
}

void ForgeViewSwitch::mouseMove (const juce::MouseEvent& e)
{
    const auto half = halfAt (e.x);
    if (half == hoverHalf)
        return;
    hoverHalf = half;
    repaint();
}

void ForgeViewSwitch::mouseExit (const juce::MouseEvent&)
{
    if (hoverHalf == -1)
        return;
    hoverHalf = -1;
    repaint();
}

void ForgeViewSwitch::mouseUp (const juce::MouseEvent& e)
{
    // JUCE sends the release to the component that was pressed even when the pointer has left it,
    // so dragging off the switch cancels the click.
    if (e.x < 0 || e.y < 0 || e.x >= getWidth() || e.y >= getHeight())
        return;
    const auto live = halfAt (e.x) == 1;
    // liveSelected is not changed here, and a click on the selected half asks for nothing.
    if (live != liveSelected && onViewChanged != nullptr)
        onViewChanged (live);
}
} // namespace OMBRIX::UI
