/*
    AlienCompassViz: a compass whose needle swings with the oscillator's FM
    amount and whose rose opens with its level, over a decimated copy of
    the frame. pushFrame may come from any thread: it copies under a lock.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::UI
{
class AlienCompassViz : public juce::Component
{
public:
    AlienCompassViz() = default;

    void pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame);
    int getFramesReceived() const noexcept;

    void paint (juce::Graphics&) override;

private:
    mutable juce::SpinLock lock;
    float level = 0.0f, fm = 0.0f;
    std::array<float, 32> frame {};
    int framesReceived = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlienCompassViz)
};
} // namespace OMBRIX::UI
