/*
    Drawing both Zovodev panes share: the emblem of their header, and text
    wrapped by a character budget that stays the same whatever the font
    metrics, so a notice breaks its lines alike on every machine.
*/
#pragma once

#include "ui/zovodev/GenesisPalette.h"

namespace ombrix::intent
{
/** Gives the prompt field the nearest shades of its hint and text colours that read on the panel
    under it, in the skin it wears now; the hint keeps its words. */
void makePromptReadable (juce::TextEditor& field, juce::Colour hint, juce::Colour text);

/** The hexagon emblem with its lens; nothing for empty bounds. */
void drawGenesisEmblem (juce::Graphics& g, juce::Rectangle<float> bounds, const GenesisPalette& palette);

/** The text broken into lines of at most `limit` characters at single spaces; a word longer than
    the limit stands alone. Line breaks in the text are kept; empty results are dropped. */
juce::StringArray wrapTextLines (const juce::String& text, int limit);

/** The character budget for a width: round(width / (0.46 × font height)), at least 38. */
int wrapLimitFor (float width, float fontHeight);

/** Draws the wrapped lines from the top of the area in rows of fontHeight + 4; rows that would end
    below the area are dropped. */
void drawWrappedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float fontHeight,
                      juce::Colour colour);
} // namespace ombrix::intent
