/*
    What the atlas draws flat over its stage: the active-frame pane (a body,
    a rim and the played frame with a two-layer glow, plus the micro
    spectrum), the caption shown while there is no preview, and the truth
    badge ("WT REAL", "WT ESTIMATED", "WT NO DATA") with its underline.
*/
#pragma once

#include "ui/atlas/AtlasMaterial.h"

namespace ombrix::ui
{
/** What the pane draws. */
struct AtlasPaneDrawing
{
    juce::Rectangle<float> pane, micro;
    const juce::Path* outline = nullptr;
    const juce::Image* microImage = nullptr;
    bool microLayer = false;
    int frameSelectionState = 0;
    float strokeWidth = 2.0f;
    float emphasis = 1.0f; ///< the layer plan's
};

void drawAtlasActiveFramePane (juce::Graphics& g, const AtlasPaneDrawing& pane, const AtlasMaterial& material);

/** The awaiting text: the badge word and " — awaiting atlas preview". */
juce::String atlasAwaitingText (const AtlasMaterial& material);

/** A faint line across the middle of plot and the awaiting text below it. */
void drawAtlasAwaitingCaption (juce::Graphics& g, juce::Rectangle<float> plot, const AtlasMaterial& material);

/** The caption's box: caption when it has a size, else 86 x 20 at 10 px inside bounds. */
juce::Rectangle<float> atlasCaptionBox (juce::Rectangle<float> caption, juce::Rectangle<float> bounds) noexcept;

/** The badge word in the caption box, tinted towards tint, with its underline. */
void drawAtlasTruthCaption (juce::Graphics& g, juce::Rectangle<float> box, const AtlasMaterial& material, juce::Colour tint);
} // namespace ombrix::ui
