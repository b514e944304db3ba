/*
    The words of JUCE's stock text buttons and labels, as the looks that keep
    JUCE's placing of them draw them: the colour that reads over the grounds
    they lie on, and the stock layout. JUCE draws a disabled button's or
    label's words at half their opacity, which read 1.9 to 2.9:1 on the
    project's dark faces; here disabled words keep half their opacity only
    where that still reads 3:1, and otherwise take the nearest shade of their
    colour that does. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The button's text colour for its toggle state where it reads over every ground (4.5:1; a disabled
    button's starts at half its opacity and needs 3:1), else its nearest readable shade. A transparent
    colour (words hidden on purpose) stays as it is. */
juce::Colour readableButtonTextColour (const juce::TextButton& button, const juce::Array<juce::Colour>& grounds);

/** What a stock face's words lie on, where it is known: the grounds the button declares in its
    "ombrixTextGround" property (for a face that lets a card show through) under the face as JUCE draws it,
    or else the face itself when it is opaque. Empty for a translucent face on an unknown ground. */
juce::Array<juce::Colour> knownTextGrounds (const juce::TextButton& button);

/** The grounds a component declares its words lie on in its "ombrixTextGround" property: one ARGB number
    or an array of them; empty when it declares none. */
juce::Array<juce::Colour> declaredTextGrounds (const juce::Component& component);

/** JUCE's own colour for the button's words: its text colour, at half its opacity when disabled. */
juce::Colour stockButtonTextColour (const juce::TextButton& button);

/** Draws the button's words in the font and colour where JUCE's stock look places them. */
void drawButtonWords (juce::Graphics& g, juce::TextButton& button, const juce::Font& font, juce::Colour colour);

/** The colour a disabled control's words take from their own: half its opacity where that reads 3:1 over every
    ground, else the nearest shade that does; a transparent colour stays as it is. */
juce::Colour readableDisabledTextColour (juce::Colour own, const juce::Array<juce::Colour>& grounds);

/** Draws the label as JUCE's stock look does (its background, its text fitted in its border, its outline),
    with the text in the colour. */
void drawLabelWords (juce::Graphics& g, juce::Label& label, const juce::Font& font, juce::Colour colour);
} // namespace OMBRIX::UI
