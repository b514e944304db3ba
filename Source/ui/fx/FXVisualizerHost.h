/*
    FXVisualizerHost: the Phaser panel's visualiser, three views of one
    module: its output waveform (mode 0), the sweep of its modulation (mode
    1) and both (mode 2). A mode change fades between views over 250 ms.
    Message thread only.
*/
#pragma once

#include "engine/fx/modules/ModulationVisualFeed.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vavavovuz
{
class FXVisualizerHost : public juce::Component,
                         private juce::Timer
{
public:
    static constexpr int kNumModes = 3;
    static constexpr int kFadeMs = 250;

    FXVisualizerHost();
    ~FXVisualizerHost() override;

    void setAccentColours (juce::Colour primary, juce::Colour secondary);
    /** Switches to the mode 0..2 with a fade; nothing when it is the current one. */
    void setMode (int newMode);
    int getMode() const noexcept { return mode; }
    /** Shows the view of the current mode at once. */
    void updateModeVisibility();

    void pushAudioBlock (const VisualizerAudioFrame& block);
    void pushModulationState (const ModulationStateFrame& state);

    int getBlocksReceived() const noexcept { return blocksReceived; }
    int getStatesReceived() const noexcept { return statesReceived; }
    juce::Colour getPrimaryAccent() const noexcept { return primary; }

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    VisualizerAudioFrame block;
    ModulationStateFrame state;
    juce::Colour primary { 0xffd05c00 }, secondary { 0xff20a0e0 };
    int mode = 0;
    float fade = 1.0f; ///< 0 at a mode change, 1 once the new view shows fully
    float sweepPhase = 0.0f;
    int blocksReceived = 0, statesReceived = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXVisualizerHost)
};
} // namespace Vavavovuz
