/*
    The EQ panel's small drawing routines: chevrons, the band-type icons, the
    section titles, dividers, segmented tracks, the accent box of a selected
    segment and the fixed slope strip.
*/
#pragma once

#include "ui/lookandfeel/OeqColourSet.h"

namespace Vavavovuz
{
/** A three-point chevron centred on centre, size z; direction -1 left, 0 down, +1 right. */
void drawOeqArrow (juce::Graphics& g, juce::Point<float> centre, float size, int direction, juce::Colour colour, float thickness);

/** The outline of a band type's response in the rectangle; any type other than 0..6 (none selected: -1)
    is the bell. */
juce::Path makeBandTypeIconPath (int type, juce::Rectangle<float> area);

/** A glowing dot at (x, y) and the label to its right at x + labelOffset. */
void drawOeqSectionTitle (juce::Graphics& g, float x, float y, const juce::String& label, float fontHeight, float dotRadius,
                          juce::Colour dotColour, const OMBRIX::UI::OeqColourSet& colours, float labelOffset);

/** A vertical rule fading out at both ends. */
void drawOeqDivider (juce::Graphics& g, float x, float top, float bottom, juce::Colour colour);

/** The track behind n segment buttons. */
void drawOeqSegmentTrack (juce::Graphics& g, juce::Rectangle<float> area, int segments, float corner, const OMBRIX::UI::OeqColourSet& colours);

/** The box of a selected segment, with a glow of the amount. */
void drawOeqAccentBox (juce::Graphics& g, juce::Rectangle<float> area, float corner, const OMBRIX::UI::OeqColourSet& colours, float glow);

/** The fixed "12 dB / 24 dB / 48 dB" strip with its middle segment marked. */
void drawOeqSlopeStrip (juce::Graphics& g, juce::Rectangle<float> area, float fontHeight, const OMBRIX::UI::OeqColourSet& colours);
} // namespace Vavavovuz
