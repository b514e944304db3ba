/*
    DelayVisualizer: the Delay panel's view of its module's taps, their
    times, levels and pans, the sync state and an onset pulse that fades.
    It keeps what the panel hands it and draws the taps as bars along a time
    axis of the longest delay; a setter that changes nothing repaints
    nothing, so a stopped delay costs no frames. View only: it ignores the
    mouse. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Vavavovuz
{
class DelayVisualizer : public juce::Component,
                        private juce::Timer
{
public:
    struct Tap
    {
        double time = 0.0;  ///< seconds
        float level = 0.0f; ///< 0..1
        float pan = 0.0f;   ///< -1..1

        bool operator== (const Tap& other) const noexcept { return time == other.time && level == other.level && pan == other.pan; }
    };

    DelayVisualizer();
    ~DelayVisualizer() override;

    void setExpanded (bool shouldBeExpanded);
    void setTaps (const std::vector<Tap>& newTaps);
    void setSyncEnabled (bool shouldSync);
    void setHostTempo (double bpm);
    void setMaxDelaySeconds (double seconds);
    void setTone (float newTone);
    /** Starts the onset pulse at full strength; it fades over a few hundred ms. */
    void triggerPulse();

    bool isExpanded() const noexcept { return expanded; }
    const std::vector<Tap>& getTaps() const noexcept { return taps; }
    bool isSyncEnabled() const noexcept { return sync; }
    double getHostTempo() const noexcept { return tempo; }
    double getMaxDelaySeconds() const noexcept { return maxDelaySeconds; }
    float getTone() const noexcept { return tone; }
    float getPulse() const noexcept { return pulse; }
    int getPulseCount() const noexcept { return pulseCount; }

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    std::vector<Tap> taps;
    bool expanded = false, sync = false;
    double tempo = 120.0, maxDelaySeconds = 2.0;
    float tone = 0.5f, pulse = 0.0f;
    int pulseCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayVisualizer)
};
} // namespace Vavavovuz
