/*
    The atlas's frame stack: every display frame drawn as a slice, first
    frame (at the back) first. The live pass thins the stack around the
    active frame (by class over the density field, by showcase tier, for
    estimated data) and weights each slice by its distance from it; the
    front-lite pass draws every slice without reference to the active frame.
    The slice painter draws at the higher levels, a plain material below.
*/
#pragma once

#include "ui/atlas/AtlasSlicePainter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ombrix::ui
{
/** How the plain material draws one slice of the live pass: everything the drawing reads besides the
    slice's own geometry, so that two equal looks of the same slices lay the same pixels. */
struct AtlasPlainSliceLook
{
    struct Stroke
    {
        juce::Colour colour; ///< transparent for a stroke not drawn
        float width = 0.0f;  ///< in units
    };

    int slice = -1;    ///< index into the slices
    bool body = false; ///< the body is filled flat, then with the gradient
    juce::Colour bodyColour;
    std::array<juce::Colour, 4> gradient;  ///< start, end and the two inner stops, lower left to upper right
    std::array<float, 2> gradientStops {}; ///< the inner stops' places, 0..1
    std::array<Stroke, 4> strokes;         ///< of the curve, kept-stroke roles 1 to 4 in drawing order
};

/** Whether the live pass draws slice index with the active frame at active. */
bool atlasStackDrawsSlice (const AtlasPassContext& context, int index, int active) noexcept;

/** The live stack: thinned, weighted by distance from the active frame. */
void paintAtlasFrameStack (juce::Graphics& g, const AtlasPassContext& context);

/** The plain material's live stack as looks, one per slice drawn (looks keeps its room); false, and no
    looks, where the slice painter draws the stack. */
bool planAtlasPlainStack (const AtlasPassContext& context, std::vector<AtlasPlainSliceLook>& looks);

/** Draws the looks of planAtlasPlainStack. */
void drawAtlasPlainStack (juce::Graphics& g, const AtlasPassContext& context, const std::vector<AtlasPlainSliceLook>& looks);

/** One number for the looks: equal looks, equal keys. */
std::uint64_t atlasPlainStackKey (const std::vector<AtlasPlainSliceLook>& looks) noexcept;

/** Every slice as the front-lite image holds it. */
void paintAtlasFrontLiteSlices (juce::Graphics& g, const AtlasPassContext& context);
} // namespace ombrix::ui
