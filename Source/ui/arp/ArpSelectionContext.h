/*
    ArpSelectionContext: reads and writes one per-step lane over every step
    selected in the page's "ArpSelection" tree. A lane is addressed by its
    id prefix ("arpStepProb_" ...) and a step by its 0-based "index"; a
    "Step" child without an index, or an index that names no parameter, is
    skipped. A write is one gesture per parameter: all begin, all set, all
    end. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::UI
{
class ArpSelectionContext
{
public:
    struct Reading
    {
        bool found = false;  ///< at least one selected step has the parameter
        bool allSame = true; ///< every found value equals the first
        double value = 0.0;  ///< the first found value (native, snapped; rounded for integers)
    };

    ArpSelectionContext (juce::AudioProcessorValueTreeState& parameterState, juce::ValueTree selectionTree);

    /** The lane over the selection; integer readings compare rounded values, decimal ones
        differ by more than 0.000001. */
    Reading readAcrossSelection (const juce::String& lanePrefix, bool integerReading) const;

    /** Writes the native value (snapped to the parameter's legal values) into every selected step. */
    void applyToSelectedSteps (const juce::String& lanePrefix, double nativeValue) const;

private:
    juce::Array<juce::RangedAudioParameter*> selectedParameters (const juce::String& lanePrefix) const;

    juce::AudioProcessorValueTreeState& parameters;
    juce::ValueTree selection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpSelectionContext)
};
} // namespace OMBRIX::UI
