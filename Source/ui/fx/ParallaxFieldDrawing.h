/*
    The Parallax field scope's measures, words and drawing utilities: the
    energy of a block, the one-word mode of the field, the readout texts, the
    cut-corner outline and the two soft-glow strokes (a haze of nested
    ellipses and a glow of widening strokes) that every layer of the scope
    draws with. Pure functions; painting ones on the message thread.
*/
#pragma once

#include "engine/fx/modules/VisualizerAudioFrame.h"
#include "ui/fx/KeptStrokes.h"
#include "ui/fx/ParallaxFieldLook.h"

#include <juce_graphics/juce_graphics.h>

namespace Vavavovuz
{
/** The block's mid and side RMS times 1.75, clamped to 0..1; 0 without channels, a non-finite sum
    counts as silence. A mono block counts as left = right. */
float measureFieldEnergy (const Vavavovuz::VisualizerAudioFrame& block) noexcept;

/** The field's mode from the smoothed values: FOCUSED, IMMERSIVE, WIDE, DEEP, AIRLIT or BALANCED. */
juce::String fieldModeName (const std::array<float, kNumFieldSlots>& values);

/** The integer nearest clamp(v, 0, 1)·100, with no sign and no "%". */
juce::String formatPercent (float v);

/** A signed value −1..1 as a whole percentage: "+30", "0", "-50". */
juce::String formatSkew (float v);

/** The correlation with two decimals: "0.85", "-0.12". */
juce::String formatCorrelation (float v);

/** The octagon of r with its corners cut by cut limited to a quarter of the smaller side (3 at
    least); empty for a rectangle without area. */
juce::Path makeCutCornerPath (juce::Rectangle<float> r, float cut);

/** Nested ellipses around r in c, the smallest and strongest first, each grown by up to 26 × 18 px;
    nothing for fewer than one step or an r without area. */
void fillHaze (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int steps);
/** The box of the largest ellipse fillHaze draws around r. */
juce::Rectangle<float> hazeBounds (juce::Rectangle<float> r, int steps);
/** Whether a drawing within area (strokes included) can touch a pixel of g's clip. The renderer tests a shape against
    the bounds of the whole clip, which for a few thin pieces (a kept image's live edges) is the whole
    component: a drawing that misses every piece is best skipped before it builds its edge table. */
bool reachesClip (const juce::Graphics& g, juce::Rectangle<float> area);

/** The path stroked steps times, from thickness + 10 down to thickness, in c ever stronger; nothing
    for an empty path or clip. Through strokes when given, which keep the strokes' images while the
    path holds. */
void strokeGlow (juce::Graphics& g, const juce::Path& path, juce::Colour c, float thickness, int steps, KeptStrokes* strokes = nullptr);
/** Calls stroke (colour, type) for each of the strokes strokeGlow draws, in its order. */
template <typename Stroke>
void forEachGlowStroke (juce::Colour c, float thickness, int steps, Stroke&& stroke)
{
    const float base = c.getFloatAlpha() * 0.14f;
    for (int i = steps; i >= 1; --i)
    {
        const float t = (float) i / (float) steps;
        stroke (c.withAlpha (base * t), juce::PathStrokeType (thickness + (1.0f - t) * 10.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
} // namespace Vavavovuz
