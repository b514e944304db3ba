/*
    DestOrbPainting: how a destination orb of the Reredo Rivoze page's
    footer is drawn, from a record of everything the drawing reads: the
    look its state and route count give and the phases of its breathing at
    the time drawn. The orb fills the record; keeping the drawing a function
    of it lets the orb tell whether a tick would change a pixel.

    Breathing moves an orb without routes by a few colour levels a second:
    in visible steps, its phases snap to a grid fine enough that no pixel
    strays more than three levels from the exact phase, and every orb
    on the page changes on the same tick. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** The phases of an orb's animation at one time. */
struct DestOrbBreath
{
    float body = 0.0f;  ///< the slow breathing of the body and its gloss, -0.5..0.5
    float pulse = 0.5f; ///< the faster pulse of the glyph's core, 0..1
    double turn = 0.0;  ///< the petals' turn, radians

    /** The exact phases at a time in seconds. */
    static DestOrbBreath at (double seconds);

    /** The phases an orb without petals draws: body and pulse on their visible steps, no turn. */
    DestOrbBreath inVisibleSteps() const;

    bool operator== (const DestOrbBreath& other) const noexcept;
};

/** Everything one paint of an orb reads. */
struct DestOrbDrawing
{
    juce::Rectangle<float> area; ///< the orb's bounds inset by 3
    juce::Colour colour;         ///< the group's colour
    int routeCount = 0;
    bool connected = false;     ///< the state is Connected
    bool hot = false;           ///< under the mouse, dragged from or dragged over
    float ringAlpha = 0.35f;    ///< of the outer ring
    float ringThickness = 1.3f; ///< of the outer ring, pixels
    int petals = 0;
    float intensity = 0.24f;  ///< of the glyph before the pulse, by state
    float labelAlpha = 0.55f; ///< of the short code, by state
    int glyph = 0;            ///< id for drawGlyph
    bool showLabel = false;   ///< the short code instead of the core and glyph
    juce::String shortCode;
    DestOrbBreath breath;

    bool operator== (const DestOrbDrawing& other) const;
    bool operator!= (const DestOrbDrawing& other) const { return ! (*this == other); }
};

/** Paints the body, then the label, or the core and the glyph. */
void paintDestOrb (juce::Graphics& g, const DestOrbDrawing& drawing);

//==============================================================================
// The same drawing in its layers, back to front: the body (with its petals and gloss), the
// core's disc (not with the label), then the marks over it.

void paintDestOrbBody (juce::Graphics& g, const DestOrbDrawing& drawing);
/** The alpha the core's disc is filled with. */
float destOrbCoreAlpha (const DestOrbDrawing& drawing);
/** Fills the core's disc in a colour. */
void fillDestOrbCore (juce::Graphics& g, const DestOrbDrawing& drawing, juce::Colour colour);
/** The core's rim and the glyph, or the label. */
void paintDestOrbMarks (juce::Graphics& g, const DestOrbDrawing& drawing);
} // namespace OMBRIX::UI
