/*
    The one way source orbs are made: makeSourceOrb builds the orb of one
    source with the class, colour and labels that source gets, and
    buildSourceOrbs the standard row of sixteen that the source bar and the
    FILTER CORE page place. Only the LFOs, envelopes, velocity, note,
    arpeggiator position and mod wheel have orbs; "Off", the macros and
    Delta Mod have none.
*/
#pragma once

#include "ui/modulation/SourceOrb.h"

#include <array>
#include <memory>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

/** The sources of the standard row, in order. */
inline constexpr std::array<int, 16> sourceOrbOrder { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 25 };

/** The orb's label ("LFO1", "AMP", ...) or, when shortForm, what the orb draws ("1", "A", ...);
    "?" for a source without an orb. */
juce::String getSourceOrbLabel (int sourceIndex, bool shortForm);

/** The orb of the source, or null for a source without one. noteDna (may be null) is the editor's
    Note DNA service the envelope orbs write through. */
std::unique_ptr<SourceOrb> makeSourceOrb (juce::AudioProcessorValueTreeState& parameterState, int sourceIndex,
                                          NoteDnaInteractionService* noteDna);

/** Replaces the array's orbs by the standard row; the caller adds them as children. */
void buildSourceOrbs (juce::OwnedArray<SourceOrb>& orbs, juce::AudioProcessorValueTreeState& parameterState,
                      NoteDnaInteractionService* noteDna);
} // namespace OMBRIX::UI
