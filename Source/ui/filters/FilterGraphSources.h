/*
    What the filter graph and the Synth page's filter displays use of the
    processor: its sample rate, the filter analyser the graph switches and
    drains, the modulated filter values the audio thread publishes, and the
    processor as the key its Note DNA service is found by.
*/
#pragma once

#include "processor/telemetry/AdvancedFilterAnalyzer.h"
#include "processor/telemetry/DisplayTelemetry.h"

#include <juce_audio_processors/juce_audio_processors.h>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
struct FilterGraphSources
{
    const TarnwickAudioProcessor& owner;                     ///< only the key of its Note DNA service
    const juce::AudioProcessor& audio;                       ///< the current sample rate
    OMBRIX::Visualization::AdvancedFilterAnalyzer& analyser; ///< switched by the graph; the graph is its reader
    const DisplayTelemetry& telemetry;                       ///< the live filter frame and display cutoffs
};
} // namespace OMBRIX::UI
