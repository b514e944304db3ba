/*
    ProcessorAtlasSource: the processor as the atlas data provider's source.
    The previews come from the processor's cached atlas previews, the
    display frames from its display publisher under the oscillator-table
    lock; the live positions and visual states are the atomics the audio
    thread publishes once per block, read relaxed without a lock (a mix of
    old and new slots is accepted).
*/
#pragma once

#include "processor/wavetables/WavetableAtlasSource.h"

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor;
}

namespace OMBRIX::Processor
{
class ProcessorAtlasSource final : public WavetableAtlasSource
{
public:
    explicit ProcessorAtlasSource (OMBRIX::Processor::TarnwickAudioProcessor& processorToRead) noexcept : processor (processorToRead) {}

    std::shared_ptr<const WavetablePreview> shareAtlasPreview (int oscillator) override;
    bool getAtlasPreviewSummary (int oscillator, AtlasPreviewSummary& summary) override;
    void copyForgePreviewTable (int oscillator, juce::AudioBuffer<float>& out) override;
    float getLiveWavetablePosition (int oscillator) const override;
    OMBRIX::OscillatorVisualState getPublishedVisualState (int oscillator) const override;
    std::optional<float> getParameterValue (const juce::String& parameterId) const override;

private:
    OMBRIX::Processor::TarnwickAudioProcessor& processor;
};
} // namespace OMBRIX::Processor
