/*
    The body of the Parallax field scope: a framed screen and, inside it,
    nine layers that each turn a few smoothed telemetry values into a shape:
    the backdrop with its core glow and guides, the mix lens, the precedence
    lean, the anchor line, three energy lobes, the air canopy, the center
    column, the Lissajous trace of the latest block and a marker at the
    trace's weighted centre. Every layer takes the field rectangle and the
    paint's look, tolerates an empty rectangle and keeps nothing between
    paints, but the trace and the canopy's arc may stroke through the
    owner's kept masks.
    Message thread only (painting).
*/
#pragma once

#include "ui/fx/ParallaxFieldLook.h"
#include "ui/fx/KeptStrokes.h"

#include <juce_graphics/juce_graphics.h>

namespace Vavavovuz
{
/** Where the trace layer's points gathered; read by the centroid marker. */
struct TraceSummary
{
    float centroidX = 0.0f, centroidY = 0.0f; ///< weighted mean of the points; the field's centre without a trace
    float spread = 0.0f;                      ///< total weight per point × 2.2, 0..1
    float peak = 0.0f;                        ///< largest point weight, 0..1
    bool valid = false;                       ///< a trace was drawn with a positive total weight
};

/** The trace of a block over the field and where its points gathered. */
struct FieldTrace
{
    juce::Path path; ///< empty without a block or a field
    TraceSummary summary;
};

/** The owner's kept strokes of the layers whose paths hold between paints: the trace while the
    block holds, the air canopy's arc while the air does. */
struct FieldStrokes
{
    KeptStrokes trace, canopy;
};

/** The screen over the body rectangle and the nine layers over its field; nothing without area. */
void paintField (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look);
/** The framed screen alone: its ground, then its finish. */
void paintFieldScreen (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look);
/** The screen's fills and sheen: they read only the size, the layout, the skin and the dim factor. */
void paintFieldScreenGround (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look);
/** The screen's haze, which follows the depth, and its two rims drawn over it. */
void paintFieldScreenFinish (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look);
/** The nine layers over the screen's field: the lower ones, then the upper ones. */
void paintFieldLayers (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look);
/** The layers that read neither the pulse nor the block: the back layer, then the middle ones. */
void paintFieldLowerLayers (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look);
/** The backdrop, which reads neither the level nor the side share: only the width, depth, bloom,
    air and mix, and the mid share through backdropMidHazeColour. */
void paintFieldBackLayer (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look);
/** The mix lens, precedence lean and anchor line, which follow the level. */
void paintFieldMiddleLayers (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look);
/** The layers from the energy lobes up, which move with the pulse and the block; the trace and the
    canopy's arc stroke through strokes when given. Returns where the trace's points gathered. */
TraceSummary paintFieldUpperLayers (juce::Graphics& g, juce::Rectangle<float> body, const ParallaxFieldLook& look, FieldStrokes* strokes = nullptr);

/** The rows of the picture that the field and the layers following the level, the pulse and the
    mid and side shares (the mix lens, the anchor line, the energy lobes, the canopy and the column,
    hazes included) can reach at any level, for smoothed values in their ranges; across the width
    the lobes' hazes reach past the field. */
juce::Range<float> levelLayerRows (juce::Rectangle<float> body, bool expanded);

/** The field rectangle paintField draws its layers over. */
juce::Rectangle<float> fieldRectangleOf (juce::Rectangle<float> body, bool expanded);

void paintFieldBackdrop (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look);
/** The colour of the backdrop's inner haze, the one thing of it the mid share moves. */
juce::Colour backdropMidHazeColour (const ParallaxFieldLook& look);
void paintMixLens (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look);
void paintPrecedenceLean (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look);
void paintAnchorLine (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look);
void paintEnergyLobes (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look);
/** The canopy, its arc's glow through arcStrokes when given. */
void paintAirCanopy (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look, KeptStrokes* arcStrokes = nullptr);
void paintCenterColumn (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look);
/** The trace paintTrace draws over f. */
FieldTrace traceOf (juce::Rectangle<float> f, const ParallaxFieldLook& look);
/** The rows the centroid marker and its line from the field's middle reach; empty without one. */
juce::Range<float> centroidRows (juce::Rectangle<float> f, const ParallaxFieldLook& look, const TraceSummary& summary);
/** The trace, through strokes when given (which keep its images between paints), else through a
    paint's own. */
TraceSummary paintTrace (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look, KeptStrokes* strokes = nullptr);
void paintCentroid (juce::Graphics& g, juce::Rectangle<float> f, const ParallaxFieldLook& look, const TraceSummary& summary);
} // namespace Vavavovuz
