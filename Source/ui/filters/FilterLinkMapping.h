/*
    FilterLinkMapping: how a node on the filter graph maps to the two filters'
    parameters, and the texts its readout shows. With the link off each node
    sets its own cutoff. With the link on, filter 2's cutoff parameter codes a
    relation to filter 1 on its 20..20000 Hz range: in the band form (filter
    1 a low-pass ladder or LP12, filter 2 HP12) a spread of 0..60 semitones
    either side of filter 1, which then also sets filter 2's resonance; in
    the offset form an offset of -48..+48 semitones.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI
{
/** The parameter values the mapping reads (raw values; missing ones as named). */
struct FilterLinkState
{
    bool link = false;
    int type1 = 0, type2 = 0;
    float cutoff1 = 20000.0f, cutoff2 = 20000.0f;
    int character1 = 0, character2 = 0;

    /** Filter 1 a ladder or LP12 and filter 2 HP12, with the link on. */
    bool isBandForm() const noexcept { return link && (type1 == 0 || type1 == 1) && type2 == 2; }
};

namespace FilterLinkMapping
{
/** The cutoff parameter value (Hz) for node 1 or 2 that puts that node at frequencyHz. */
float displayToCutoffValue (const FilterLinkState& state, int node, float frequencyHz) noexcept;

/** The plot frequency whose cutoff value for the node is the given value: a bisection of 28 steps. */
float cutoffValueToDisplay (const FilterLinkState& state, int node, float cutoffValue) noexcept;

/** The readout's value line: "CUTOFF  1 kHz", "MASTER  1 kHz", "SPREAD  60.0 st", "OFFSET  +48.0 st". */
juce::String valueLine (const FilterLinkState& state, int node);

/** The readout's resonance label, by the node's filter type and character. */
juce::String resonanceLabel (const FilterLinkState& state, int node);

/** The resonance (0..1) as the node's filter type reads it. */
juce::String resonanceValueText (const FilterLinkState& state, int node, float resonance);
} // namespace FilterLinkMapping
} // namespace OMBRIX::UI
