/*
    ZerozIzodaView: the grain display of the ZEROZIZODA engine inside the
    sample view: the sample's peaks, the grain parameters and the voices'
    grains, with a one-line status the view prints under its chips.
*/
#pragma once

#include "engine/oscillators/GrainTelemetry.h"
#include "ui/visualisers/SampleViewLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::Sampling
{
struct SampleAsset;
}

namespace OMBRIX::UI
{
class ZerozIzodaView : public juce::Component
{
public:
    ZerozIzodaView();

    /** Rebuilds the 256-bucket peak overview when the sample or generation changes (null: none). */
    void setSource (const OMBRIX::Sampling::SampleAsset* sample, std::int64_t generation);
    /** Position, spray, coherence and anchor 0..1, size 5..500 ms, scan rate -4..4, direction 0..3 (clamped). */
    void setParameters (float position, float spray, float sizeMs, float scanRate, float coherence, float anchor, int direction,
                        bool freeze, bool grainEngineOn);
    void setTelemetry (const OMBRIX::Oscillators::GrainTelemetry& frame, bool valid);

    float getPosition() const noexcept { return position; }
    bool isTelemetryValid() const noexcept { return telemetryValid; }
    bool isEngaged() const noexcept { return grainEngineOn; }

    /** "DORMANT" while the grain engine is off; "FROZEN", the grains playing ("12 GRAINS  40%") or
        "READY" while it runs. */
    juce::String getStatusText() const;

    void paint (juce::Graphics&) override;

    SampleViewColours colours = SampleViewColours::fromChromePalette();

private:
    const void* sourceKey = nullptr;
    std::int64_t sourceGeneration = -1;
    std::array<float, 256> peaks {};
    float position = 0.5f, spray = 0.08f, sizeMs = 90.0f, scanRate = 0.0f, coherence = 0.72f, anchor = 0.0f;
    int direction = 0;
    bool freeze = false, grainEngineOn = false;
    OMBRIX::Oscillators::GrainTelemetry telemetry;
    bool telemetryValid = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZerozIzodaView)
};
} // namespace OMBRIX::UI
