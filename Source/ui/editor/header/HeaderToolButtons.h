/*
    The header's hexagonal icon buttons: a raised hexagon body with a well,
    a face, a tint while the tool is active and a small status light, and
    the six icons drawn into the face (the Genome helix, the Zovodev eye,
    the Note DNA eighth note, the three KORRIN necks, the undo/redo arrow
    and the help question mark). On dark skins the bodies keep one fixed
    near-black look under every theme; only icons and glows take the tool
    colours.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::UI::HeaderToolButtons
{
/** The pointer state of a button as its drawing reads it. */
struct ButtonState
{
    bool hover = false;
    bool down = false;
    bool enabled = true;

    static ButtonState of (const juce::Button& button);
};

/** The tool colours of the Genome, Zovodev, Note DNA and KORRIN buttons. */
inline const juce::Colour genomeColour { 0xff3ed6e8 }, genesisColour { 0xfff0ae34 }, noteDnaColour { 0xfff2ac40 },
    korrinColour { 0xffb078ff };

/** The six-cornered outline of the buttons (pointed top and bottom); empty for an empty rectangle. */
juce::Path makeToolHexagon (juce::Rectangle<float> r);

/** The eight body colours c0..c7 of a skin. */
std::array<juce::Colour, 8> toolButtonColours (const SkinPalette& palette);

/** Draws the body of a button; returns its face rectangle (empty when the button is too small). */
juce::Rectangle<float> drawToolButtonBase (juce::Graphics& g, juce::Rectangle<float> bounds, ButtonState state,
                                           const SkinPalette& palette, juce::Colour toolColour, bool active, bool withLight);

void drawGenomeIcon (juce::Graphics&, juce::Rectangle<float> face, juce::Colour tool, ButtonState, bool active);
void drawGenesisIcon (juce::Graphics&, juce::Rectangle<float> face, juce::Colour tool, ButtonState, bool active);
void drawNoteDnaIcon (juce::Graphics&, juce::Rectangle<float> face, juce::Colour tool, ButtonState, bool armed,
                      bool noteSelected, bool capturing);
void drawKorrinIcon (juce::Graphics&, juce::Rectangle<float> face, juce::Colour tool, ButtonState, bool active);
/** The redo arrow; undo is the same arrow mirrored. */
void drawUndoRedoIcon (juce::Graphics&, juce::Rectangle<float> face, const SkinPalette&, ButtonState, bool redo);
void drawHelpIcon (juce::Graphics&, juce::Rectangle<float> face, const SkinPalette&, ButtonState, bool active);
} // namespace OMBRIX::UI::HeaderToolButtons
