/*
    What the filter graph and the Synth page's filter displays use: the
    editor's Note DNA service, the processor's sample rate, the filter
    analyser the graph switches and drains, and the modulated filter values
    the audio thread publishes.
*/
#pragma once

#include "processor/telemetry/AdvancedFilterAnalyzer.h"
#include "processor/telemetry/DisplayTelemetry.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

struct FilterGraphSources
{
    NoteDnaInteractionService* noteDna;                      ///< the editor's Note DNA service; null for none
    const juce::AudioProcessor& audio;                       ///< the current sample rate
    OMBRIX::Visualization::AdvancedFilterAnalyzer& analyser; ///< switched by the graph; the graph is its reader
    const OMBRIX::Processor::DisplayTelemetry& telemetry;    ///< the live filter frame and display cutoffs
};
} // namespace OMBRIX::UI
