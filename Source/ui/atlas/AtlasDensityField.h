/*
    The atlas's density field: a soft long exposure of the whole table laid
    under the stack. Every frame's waveform is plotted into one small grid
    (sample position across, value up, with the gaps between neighbouring
    samples filled in), frames near the active one weigh more, and the grid
    is normalised and coloured from the first trace colour at the top to the
    second at the bottom.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

#include <juce_graphics/juce_graphics.h>

namespace ombrix::ui
{
/** Cells of the grid for a plot of plotSize pixels: 0.42 x 0.24 of it (0.72 smaller in low cadence), held
    within 72..200 x 32..96. */
juce::Point<int> atlasDensityGridSize (juce::Rectangle<float> plot, bool lowCadence) noexcept;

/** What the field is coloured and weighted by. */
struct AtlasDensityStyle
{
    juce::Colour primaryColour, secondaryColour;
    float gain = 0.0f;   ///< the layer plan's density gain
    float weight = 1.0f; ///< the density weight of the tuning
    int activeFrame = 0;
};

/** The field of preview in a grid of size cells, as a premultiplied ARGB image of that size; fully
    transparent when every weight is 0. */
juce::Image renderAtlasDensityImage (const OMBRIX::Processor::WavetablePreview& preview, juce::Point<int> size, const AtlasDensityStyle& style);
} // namespace ombrix::ui
