/*
    The behaviour-model precompute: regenerates the embedded behaviour models
    of the built-in tables from the running processor. Every built-in,
    procedural factory and Native Factory table of the catalogue is played
    on oscillator 1 in turn, analysed by an atlas data provider, given its
    calm region and danger onset, and turned into a behaviour model; the
    document of all models is written to the output file through a
    temporary file, only when every table succeeded and the 34 built-in
    slots are all covered. OSC1_WT_TABLE is put back whatever happens.

    It runs when OMBRIX_WAVETABLE_BEHAVIOR_PRECOMPUTE_OUTPUT names a file, at
    the end of the processor's construction, on the message thread.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor;
}

namespace OMBRIX::Wavetable
{
/** The analysis version every precomputed model carries. */
inline constexpr const char* kPrecomputeAnalysisVersion = "atlas-structure-r1_behavior-r2_regions-provisional-1";

/** Writes the behaviour models of processor's built-in tables to output; false with error set (and output
    as it was) on the first table that fails or when the built-in slots are not all covered. */
bool precomputeBehaviorModels (OMBRIX::Processor::TarnwickAudioProcessor& processor, const juce::File& output, juce::String& error);

/** Runs the precompute into the file OMBRIX_WAVETABLE_BEHAVIOR_PRECOMPUTE_OUTPUT names; nothing when it is
    unset or blank. A failure is logged. */
void precomputeBehaviorModelsWhenAsked (OMBRIX::Processor::TarnwickAudioProcessor& processor);
} // namespace OMBRIX::Wavetable
