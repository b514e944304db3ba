/*
    The EQ panel's text: the Rajdhani family in four weights and a routine
    that fits one line into a box, first by shrinking the font (to no less
    than 0.72 of its height, nor below 8 px), then by squeezing it horizontally (to no less
    than 0.82 of the caller's minimum scale), with the cap height centred on
    the line's centre. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace Vavavovuz
{
/** Font weights: 0 regular, 1 medium, 2 semibold, 3 bold. */
enum OeqWeight
{
    oeqRegular = 0,
    oeqMedium = 1,
    oeqSemiBold = 2,
    oeqBold = 3
};

/** The style of the family to use for a weight, tried in preference order against its styles; empty when
    none is there. The styles are those the program embeds, listed once. */
juce::String resolveOeqFontStyle (int weight);

/** Picks the first of the preferences for a weight among the styles; empty when none is there. */
juce::String pickOeqFontStyle (int weight, const juce::StringArray& installedStyles);

/** Rajdhani at the height (clamped to 8..10000, the smallest that reads) in the weight's style (bold for 2 and 3 without one),
    with the extra kerning factor. */
juce::Font makeOeqFont (float height, int weight, float kerning);

/** How a line is fitted into its box. */
struct OeqTextFit
{
    juce::Font font;              ///< the font after shrinking
    float horizontalScale = 1.0f; ///< the squeeze applied when it still does not fit
    float left = 0.0f;            ///< left edge of the drawn text
    float baseline = 0.0f;        ///< y of the baseline
};

/** The fit of a line in the box (x, width) on centreY, or nothing when there is no text or the box is at
    most 1 px wide. */
std::optional<OeqTextFit> fitOeqText (const juce::String& text, float x, float width, float centreY, const juce::Font& font,
                                      juce::Justification justification, float minimumScale);

/** Draws one line fitted into the box (x, width) and centred on centreY. */
void drawOeqText (juce::Graphics& g, const juce::String& text, float x, float width, float centreY, const juce::Font& font,
                  juce::Colour colour, juce::Justification justification, float minimumScale);

/** The component's "oeqCompact" property; false when absent. */
bool isOeqCompact (const juce::Component& component);
} // namespace Vavavovuz
