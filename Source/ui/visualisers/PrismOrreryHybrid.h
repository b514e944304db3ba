/*
    PrismOrreryHybrid: the oscillator's orrery view. Engine mode 0 shows the
    current frame as a ring, 1 the virtual-analog orrery (orbits that turn
    with the level), 2 nothing (a backdrop behind the sample view). A panel
    may hand it an overlay of its own, shown on top instead of its layers.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"
#include "ui/visualisers/FrameTrace.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class PrismOrreryHybrid : public juce::Component
{
public:
    PrismOrreryHybrid() = default;

    /** 0 wavetable views, 1 VA orrery, 2 none; repaints on a change. */
    void setEngineMode (int mode);
    int getEngineMode() const noexcept { return engineMode; }

    /** Shows the component (not owned) on top of the hybrid's own layers; null restores them. */
    void setOwnedOverlay (juce::Component* overlay);
    juce::Component* getOwnedOverlay() const noexcept { return ownedOverlay; }

    /** The wavetable views' caption reads "VFO" instead of "WT" (a Forge oscillator); repaints on a change. */
    void setVfoLabel (bool vfo);
    /** "VA", "VFO" or "WT" by the engine mode; empty in mode 2. */
    juce::String getCaption() const;

    void pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame);
    int getFramesReceived() const noexcept { return trace.getFramesTaken(); }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int engineMode = 0;
    bool vfoLabel = false;
    float level = 0.0f;
    FrameTrace trace { 128 };
    juce::Component* ownedOverlay = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PrismOrreryHybrid)
};
} // namespace OMBRIX::UI
