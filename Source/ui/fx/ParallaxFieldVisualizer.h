/*
    ParallaxFieldVisualizer: the Parallax panel's stereo-field scope. It
    keeps the latest output block and telemetry frame of its module and
    draws the field as an ellipse whose span follows the width and skew and
    whose glow follows the image energy (the RMS of mid and side over the
    block, times 1.75, clamped to 0..1). Message thread only.
*/
#pragma once

#include "engine/fx/modules/Parallax.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vavavovuz
{
class ParallaxFieldVisualizer : public juce::Component
{
public:
    ParallaxFieldVisualizer();

    void setExpanded (bool shouldBeExpanded);
    void setBypassed (bool shouldBeBypassed);
    /** Takes a copy of the block and recomputes the image energy. */
    void pushAudioBlock (const VisualizerAudioFrame& block);
    void setTelemetry (const ParallaxTelemetryFrame& frame);

    bool isExpanded() const noexcept { return expanded; }
    bool isBypassed() const noexcept { return bypassed; }
    float getImageEnergy() const noexcept { return energy; }
    int getBlocksReceived() const noexcept { return blocksReceived; }
    int getFramesReceived() const noexcept { return framesReceived; }
    const ParallaxTelemetryFrame& getTelemetry() const noexcept { return telemetry; }

    void paint (juce::Graphics& g) override;

private:
    VisualizerAudioFrame block;
    ParallaxTelemetryFrame telemetry;
    float energy = 0.0f;
    bool expanded = false, bypassed = false;
    int blocksReceived = 0, framesReceived = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParallaxFieldVisualizer)
};
} // namespace Vavavovuz
