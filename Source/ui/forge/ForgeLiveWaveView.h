/*
    ForgeLiveWaveView: the WAVE view of a Diver Uror source section. It
    draws the engine's rendered material as traces: the current cycle bright
    and thick, the five frames either side of the position as fading
    ghosts, all on a centre line; without a valid preview, a hint to choose
    an engine. The section owns the preview; the view only points at it.
*/
#pragma once

#include "engine/forge/RdnaPreviewService.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The hint drawn where there is no material. */
void drawForgeLiveEmptyMessage (juce::Graphics& g, juce::Rectangle<float> area);

/** A trace of the samples across the area, scaled to their peak (at least a quarter of the half-height
    per unit); longer than 1023 samples it is thinned to about 512 points. */
void drawForgeLiveTrace (juce::Graphics& g, juce::Rectangle<float> area, const float* samples, int count, juce::Colour colour,
                         float thickness);

class ForgeLiveWaveView : public juce::Component
{
public:
    /** Frames of a preview and samples per frame. */
    static constexpr int kFrames = 32, kFrameSamples = 256;

    juce::Colour colour;
    const obfl::RdnaPreviewResult* result = nullptr; ///< not owned; null shows the hint

    /** The frame the position falls on, 0..31. */
    static int currentFrameOf (float position) noexcept;

    void paint (juce::Graphics&) override;
};
} // namespace OMBRIX::UI
