/*
    Chrome drawing helpers: the bevelled, machined-metal chrome that the
    sample editor, the Korrin views and other panels share. A path of a
    rectangle with cut corners, a bevelled panel, and a chamfered button face
    that shows its states. The shades come from the process-wide chrome
    palette (getDefaultChromePalette): a caller that wants its own theme's
    shades calls themePaletteFor (this) at the top of its paint first. The
    helpers leave the context's fill at the last colour they set and do not
    save or restore its state. Message thread only (painting).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** A rectangle with its four corners cut by cut, as given: eight corners, non-zero winding. */
juce::Path makeOctagonPath (juce::Rectangle<float> bounds, float cut);

/** A rectangle with its four corners cut by min(0.45 h, 0.25 w, limit): eight corners,
    non-zero winding. */
juce::Path makeChamferedRectPath (juce::Rectangle<float> bounds, float cutLimit);

/** A bevelled panel: shadow, vertical body gradient, inner shade and hairline, and with
    glow an accent ring and top line. */
void drawChromePanel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour accent, bool glow, float cornerRadius);

/** A chamfered button face whose wash, highlight and accent underline follow its states. */
void drawChamferedChromeButton (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour accent, bool active, bool hovered,
                                bool pressed, bool enabled, float cutLimit);

/** The button's energy: 0.28 for hovered, 0.55 for active and 0.45 for pressed, summed. */
float chromeButtonEnergy (bool active, bool hovered, bool pressed) noexcept;
} // namespace OMBRIX::UI
