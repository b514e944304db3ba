/*
    The atlas's two small analyser aids, drawn over the stage from cached
    images: the frame ribbon (one pixel column per frame position, a bar by
    loudness, slope and brightness, with a marker at the active frame) and
    the micro spectrum (three bars of the active frame's loudness,
    brightness and slope inside the pane).
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ombrix::ui
{
struct RibbonFrame
{
    float tone = 0.0f, slope = 0.0f, rms = 0.0f, variation = 0.0f;
};

/** One entry per frame of preview. */
void fillRibbonFrames (const OMBRIX::Processor::WavetablePreview& preview, std::vector<RibbonFrame>& frames);

/** The ribbon's bars for frames in an image of size (at least 8 x 4). */
juce::Image renderRibbonImage (const std::vector<RibbonFrame>& frames, juce::Rectangle<int> size, juce::Colour primary,
                               juce::Colour secondary);

/** The strip, its image and the marker at active (of frameCount frames) in rect. */
void drawRibbonLayer (juce::Graphics& g, juce::Rectangle<float> rect, const juce::Image& image, int frameCount, int active,
                      bool ledAllowed);

/** The three bars of frame active of preview in an image of size (at least 12 x 3). */
juce::Image renderMicroImage (const OMBRIX::Processor::WavetablePreview& preview, int active, juce::Rectangle<int> size, juce::Colour primary,
                              juce::Colour secondary, float gain);
} // namespace ombrix::ui
