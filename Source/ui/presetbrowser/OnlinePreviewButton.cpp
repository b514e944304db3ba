/*
 * Draws a rounded button whose icon, colour and progress bar follow a state and a progress value
 * set by the owner. setPreviewState stores both and asks for a repaint, and paintButton reads them
 * without changing them. Clicks leave the state as it is until the owner sets a new one.
 */
#include "ui/presetbrowser/OnlinePreviewButton.h"

#include "ui/presetbrowser/BrowserLookAndFeel.h"

namespace ombrix
{
OnlinePreviewButton::OnlinePreviewButton() : juce::Button ("Preset preview")
{
    setTitle ("Preset preview");
    setDescription ("Play or stop the selected preset's audio preview");
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void OnlinePreviewButton::setPreviewState (State newState, double newProgress)
{
    state = newState;
    // NaN fails every comparison and would slip through jlimit, so it is caught first. Infinity
    // also counts as 0, not as 1.
    progress = std::isfinite (newProgress) ? juce::jlimit (0.0, 1.0, newProgress) : 0.0;
    repaint();
}

void OnlinePreviewButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = juce::jmax ((float) getWidth() - 2.0f, 0.0f);
    const auto h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    const auto base = state == State::failed ? juce::Colour (0xffffa500) : browserPaletteFor (this).accent;
    const auto outline = base.withAlpha ((juce::uint8) (highlighted ? 242 : 199));

    g.setColour (base.withAlpha ((juce::uint8) (down ? 71 : highlighted ? 51
                                                                        : 31)));
    g.fillRoundedRectangle (1.0f, 1.0f, w, h, 8.0f);
    g.setColour (outline);
    g.drawRoundedRectangle (1.0f, 1.0f, w, h, 8.0f, 1.0f);

    // Top left of an 18 by 18 icon box centred in the button; the shapes below use coordinates
    // within it. At a width of 32, w is 30 and the box starts at x 7.
    const juce::Point<float> corner ((w - 18.0f) / 2.0f + 1.0f, (h - 18.0f) / 2.0f + 1.0f);
    const auto at = [corner] (float x, float y)
    { return corner + juce::Point<float> (x, y); };
    switch (state)
    {
        case State::idle:
        {
            juce::Path triangle;
            triangle.addTriangle (at (5.0f, 2.5f), at (16.0f, 9.0f), at (5.0f, 15.5f));
            g.fillPath (triangle);
            break;
        }
        case State::loading:
        {
            juce::Path arc;
            const auto centre = at (9.0f, 9.0f);
            // JUCE measures these angles clockwise from the top, so the arc covers 1.5 pi, three
            // quarters of a turn.
            arc.addCentredArc (centre.x, centre.y, 7.0f, 7.0f, 0.0f, -0.65f * juce::MathConstants<float>::pi,
                               0.85f * juce::MathConstants<float>::pi, true);
            g.strokePath (arc, juce::PathStrokeType (2.0f));
            break;
        }
        case State::playing:
            g.fillRoundedRectangle (juce::Rectangle<float> (3.0f, 2.0f, 4.0f, 14.0f) + corner, 1.2f);
            g.fillRoundedRectangle (juce::Rectangle<float> (11.0f, 2.0f, 4.0f, 14.0f) + corner, 1.2f);
            break;
        case State::failed:
            g.drawLine ({ at (9.0f, 3.0f), at (9.0f, 13.0f) }, 2.0f);
            g.fillEllipse (juce::Rectangle<float> (7.8f, 14.8f, 2.4f, 2.4f) + corner);
            break;
    }

    // The bar depends on progress alone, not on the state; exactly 0 and exactly 1 hide it.
    if (progress > 0.0 && progress < 1.0)
    {
        const auto v = juce::jmin (h, 2.0f);
        // The track ends at the outline's lower edge. In a 32 by 32 button it spans x 5 to 27 and
        // y 29 to 31, and a progress of 0.5 fills 11 px.
        const juce::Rectangle<float> track (5.0f, h + 1.0f - v, juce::jmax (w - 8.0f, 0.0f), v);
        g.setColour (base.withAlpha ((juce::uint8) 64));
        g.fillRoundedRectangle (track, 1.0f);
        g.setColour (base.withAlpha ((juce::uint8) 235));
        g.fillRoundedRectangle (track.withWidth (track.getWidth() * (float) progress), 1.0f);
    }
}
} // namespace ombrix
