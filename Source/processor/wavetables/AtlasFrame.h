/*
    AtlasFrame: what the atlas data provider builds for its host on every
    tick: the preview of the oscillator's frame stack, its telemetry and a
    copy of its current single-cycle display frame (channel 0 is read).
*/
#pragma once

#include "processor/wavetables/AtlasTelemetryFrame.h"
#include "processor/wavetables/WavetableAtlasPreview.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Processor
{
struct AtlasFrame
{
    WavetablePreview preview;
    AtlasTelemetryFrame telemetry;
    juce::AudioBuffer<float> displayFrame;
    bool hasPreview = false;         ///< a real or analytic preview was built
    bool isAnalyticFallback = false; ///< hasPreview, and the preview is the analytic fallback
};
} // namespace OMBRIX::Processor
