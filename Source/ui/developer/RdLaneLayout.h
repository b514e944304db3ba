/*
    RdLaneLayout: where the R&D page puts its two lane cards and, inside a
    card, the header (title, ORRERY, ATLAS), the visualiser, the first
    control row (ALGO caption, mode box, MUTATE, DNA, AUTO) and the knob
    rows. Integer pixels; no rectangle gets a negative size, so a page
    squeezed to nothing gives empty rectangles rather than inverted ones.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace OMBRIX::UI
{
struct RdLaneRects
{
    juce::Rectangle<int> title, orrery, atlas, visualiser;
    juce::Rectangle<int> algoCaption, modeBox, mutate, dna, autoButton;
    /** AMOUNT, WAVE, SEMI, FINE, then DENS, DECAY, GAIN (empty unless the third group shows). */
    std::array<juce::Rectangle<int>, 7> captions, knobs;
};

/** The two cards of a page of the given size: left, then right. */
std::array<juce::Rectangle<int>, 2> rdLaneCards (int width, int height);

/** The lane's controls inside card; light keeps 28 px free at the row's end and a narrower MUTATE. */
RdLaneRects layoutRdLane (juce::Rectangle<int> card, bool light, bool thirdGroupShown);
} // namespace OMBRIX::UI
