/*
    The envelope editor's curve layers laid over its kept RGB picture in
    one pass: the area under the curve in a vertical gradient, then the
    glow, then the line, each through its own coverage. Each pixel is
    blended as the software renderer's fills blend it one after another
    (the same integer arithmetic and order), so the pixels are those of a
    gradient fill and two solid fills of the same coverages.

    Most of the picture is background inside the area only, a colour a
    row: those stretches are blended sixteen pixels at a time. The opaque
    ground under it all is laid as copies of one row.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::Envelopes
{
/** One byte of coverage a pixel (255 full), rows stride bytes apart, over the blended rectangle; no levels: the layer is not drawn. */
struct LayerCoverage
{
    const juce::uint8* levels = nullptr;
    int stride = 0;
};

/** The layers of one blend: the gradient must run straight down (its points share x). */
struct CurveLayers
{
    juce::ColourGradient areaGradient;
    LayerCoverage area;
    juce::Colour glowColour;
    LayerCoverage glow;
    juce::Colour lineColour;
    LayerCoverage line;
};

/** Blends the layers over the pixels of rect of the picture (shared, not copied), the coverages given
    for that rectangle; rect lies within the picture, in its pixels, where the gradient's coordinates
    are too. */
void blendCurveLayers (juce::Image picture, juce::Rectangle<int> rect, const CurveLayers& layers);

/** Sets the pixels of rect of the RGB picture (shared, not copied) to an opaque colour, as a fill of
    the rectangle in that colour sets them; rect lies within the picture, in its pixels. */
void fillOpaqueRect (juce::Image picture, juce::Rectangle<int> rect, juce::Colour colour);
} // namespace OMBRIX::Envelopes
