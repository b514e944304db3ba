/*
    The caption label styles of the FX module panels, all in the "Orbitron"
    face. Each sets the text without notification, lets the text narrow to
    70 % to fit its cell before an ellipsis would cut it, and adds the label
    to its panel, visible.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vavavovuz
{
/** The "Orbitron" face at a size in points, 8 at the least (smaller does not read). */
juce::Font orbitronFont (float size, bool bold);

/** Parallax knob caption: centred, white at 0xc7, bold 10.6, ignores the mouse, carries the knob's tooltip. */
void styleParallaxCaption (juce::Component& panel, juce::Label& label, const juce::String& text, const juce::String& tooltip);

/** Parallax scope header: centred, #ffd7eeff on #eb0e1d2b, bold 9.2, ignores the mouse. */
void styleScopeHeaderLabel (juce::Component& panel, juce::Label& label, const juce::String& text);

/** Phaser caption: centred at the bottom, white at 0xbf, plain 11, attached above its knob. */
void stylePhaserCaption (juce::Component& panel, juce::Label& label, const juce::String& text, juce::Component& knob);

/** Delay caption (the Distortion's and the Reverb's knobs too): centred, white at 0xb8, plain 11; the layout places it. */
void styleDelayCaption (juce::Component& panel, juce::Label& label, const juce::String& text);
} // namespace Vavavovuz
