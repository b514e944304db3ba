/*
    The FILTER CORE page's fixed 1060 x 670 layout, and the colours of its
    sections. One set of rectangles serves painting, hit testing and partial
    repaints.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI::FilterCoreLayout
{
using R = juce::Rectangle<int>;

// Rectangles are x, y, width, height in page pixels, so the right edge of a box is the first
// number plus the third.
inline const R page { 0, 0, 1060, 670 };
inline const R graph { 0, 56, 1060, 254 };
inline const R helpHotspot { 378, 16, 24, 24 };
inline const R closeCross { 1038, 18, 22, 24 };
inline constexpr int closeReach = 4;
// The columns are the frames for the boxes below: x 18 to 421, 429 to 662 and 671 to 1060. A
// control moved within its column should stay inside that span.
inline const R columnA { 18, 319, 403, 236 };
inline const R routingColumn { 429, 319, 233, 250 };
inline const R columnB { 671, 319, 389, 236 };
inline const R typeChipA { 173, 329, 135, 23 };
inline const R typeChipB { 827, 329, 128, 23 };
inline const R serialButton { 445, 329, 93, 24 };
inline const R parallelButton { 548, 329, 98, 24 };
inline const R linkSwitch { 536, 367, 57, 23 };
inline const R cutoffA { 40, 393, 90, 90 }, resonanceA { 146, 393, 90, 90 };
inline const R driveA { 264, 389, 52, 52 }, envA { 339, 389, 52, 52 };
// Filter B's boxes are not Filter A's shifted by one fixed amount: cutoff moves by 653, resonance
// by 655 and env by 651. A change on one side has to be worked out separately for the other.
inline const R cutoffB { 693, 393, 90, 90 }, resonanceB { 801, 393, 90, 90 };
inline const R driveB { 918, 389, 52, 52 }, envB { 990, 389, 52, 52 };
inline const R keytrack { 457, 489, 52, 52 };
inline const R balance { 584, 487, 56, 56 };
inline const R labelsToggle { 532, 500, 30, 30 };
inline const R characterA { 240, 512, 173, 30 }, characterB { 882, 512, 173, 30 };
inline const R mixReadout { 548, 545, 108, 22 };
// Ends at 581 + 89 = 670, the bottom of the page.
inline const R bottomStrip { 0, 581, 1060, 89 };
inline const R orbStrip { 116, 598, 832, 56 };
inline const R openMatrix { 956, 607, 92, 40 };
} // namespace OMBRIX::UI::FilterCoreLayout

namespace OMBRIX::UI
{
/** The FILTER CORE colours of the built-in dark skin. */
struct FilterCoreColours
{
    juce::Colour backgroundTop { 0xff091014 }, backgroundBottom { 0xff05080b };
    juce::Colour panelTop { 0xff0c1217 }, panelBottom { 0xff070b0f };
    // Translucent white, as are the texts below, so the visible shade depends on what was painted
    // underneath.
    juce::Colour outline = juce::Colours::white.withAlpha (0.16f);
    juce::Colour hairline = juce::Colours::white.withAlpha (0.075f);
    juce::Colour textStrong = juce::Colours::white.withAlpha (0.9f);
    juce::Colour textLabel = juce::Colours::white.withAlpha (0.62f);
    juce::Colour textDim = juce::Colours::white.withAlpha (0.5f); // 0.42 read below 4.5:1 on the panel
    juce::Colour accentA { 0xff21d8ef }, accentB { 0xff9d4dff }, accentRouting { 0xfff2962f };
    juce::Colour chipFill = juce::Colours::black.withAlpha (0.34f);
    juce::Colour hoverFill = juce::Colours::white.withAlpha (0.1f);
};
} // namespace OMBRIX::UI
