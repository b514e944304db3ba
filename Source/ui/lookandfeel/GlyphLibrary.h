/*
    Glyph library: the small vector marks that cards, docks, headers,
    onboarding panels and visualisers put beside their features. There are 23
    fixed paths (ids 0 to 22) in a unit box centred on the origin, plus a
    fallback circle for any other id; they are built once (thread-safe) and
    drawn in any colour at any size, with a soft lit look and a slow motion
    (breathing, and for a few glyphs turning or rocking) driven by a phase the
    caller advances. Glyphs 15 and 16 sit on a hexagonal badge.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace OMBRIX::UI
{
/** The cached path of the glyph, or the fallback circle for an id outside 0..22. */
const juce::Path& getGlyphPath (int glyphId);

/** Draws the glyph into the bounds: at phase 0 at rest and 0.4 x the bounds' smaller side
    across its unit box. Alpha (clamped to 0..1) scales the colour's own alpha; nothing is
    drawn for an alpha of 0 or less or empty bounds. Id 23 draws the fallback as a solid
    glyph, every other unknown id as a line glyph. Message thread only. */
void drawGlyph (juce::Graphics& g, juce::Rectangle<float> bounds, int glyphId, juce::Colour colour, float alpha, float phase);

/** Fills one of a glyph's shapes (a path in the context's coordinates) with the context's colour. */
using GlyphShapeFill = std::function<void (juce::Graphics&, const juce::Path&)>;

/** As drawGlyph, each of its shapes (fills and the outlines of its strokes, in the order drawn)
    filled by fill instead of Graphics::fillPath: a caller that draws the same glyph at the same
    place again can keep what the fills build. */
void drawGlyph (juce::Graphics& g, juce::Rectangle<float> bounds, int glyphId, juce::Colour colour, float alpha, float phase,
                const GlyphShapeFill& fill);
} // namespace OMBRIX::UI
