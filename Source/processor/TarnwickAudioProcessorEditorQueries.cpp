// What the editor's furniture asks the processor about MIDI learn and the
// sample engine's key range. Message thread.
#include "processor/TarnwickAudioProcessor.h"

MidiLearnBindingInfo TarnwickAudioProcessor::getMidiLearnBinding (const juce::String&) const
{
    // The manager keeps no binding table yet, so no parameter is learnable.
    return {};
}

void TarnwickAudioProcessor::cancelMidiLearn()
{
    // No request can be pending without a binding table.
}

SamplePlaybackInfo TarnwickAudioProcessor::getSamplePlaybackInfo (int) const
{
    return {};
}

std::optional<SampleTempoSettings> TarnwickAudioProcessor::getSampleTempoSettings (int) const
{
    return std::nullopt;
}
