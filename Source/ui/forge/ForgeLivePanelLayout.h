/*
    Where the Diver Uror panel puts its parts: two oscillator columns (each a
    source section over a shaping section) above a modulation strip with the
    source orbs and OPEN MATRIX. Every length scales with the panel's UI
    scale, min(H / 612, W / 1072) held to 0.7 .. 1.6, and is rounded to the
    nearest pixel with ties to even, so the panel lays out the same on every
    build. A pure function of the size and the number of orbs.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace OMBRIX::UI
{
struct ForgeLivePanelLayout
{
    using Rect = juce::Rectangle<int>;

    float uiScale = 1.0f;
    std::array<Rect, 2> columns, sourceSections, shapingSections;
    Rect strip, openMatrix;
    std::vector<Rect> orbs;
    /** The caption "MODULATION" in the strip. */
    Rect stripCaption;
    /** The y of the hairline above each column's shaping section. */
    std::array<int, 2> shapingRuleY {};
};

/** The panel's layout at width x height with that many source orbs. */
ForgeLivePanelLayout layOutForgeLivePanel (int width, int height, int orbCount);
} // namespace OMBRIX::UI
