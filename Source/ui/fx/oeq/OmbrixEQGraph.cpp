/*
 * Holds the state the graph draws from and maps frequencies and levels to pixels. The setters
 * store a change and ask for a repaint; those that affect the sampled curves (palette, geometry,
 * effective and base settings) also mark them dirty, and rebuildCurves later clears that mark.
 * Curves and band handles both go through PlotLayout, which keeps them on the same axes.
 */
#include "ui/fx/oeq/OmbrixEQGraph.h"

#include "ui/fx/oeq/OeqBaseResponse.h"
#include "ui/fx/oeq/OeqResponseEvaluation.h"

#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
using namespace OMBRIX::DSP;

float OmbrixEQGraph::PlotLayout::frequencyToX (double hz) const noexcept
{
    // Limited before the logarithm, which has no finite value at 0. The axis spans a ratio of
    // 1000, so 200 Hz lies a third of the way along.
    const auto f = std::isfinite (hz) ? juce::jlimit (20.0, 20000.0, hz) : 20.0;
    return x + width * (float) (std::log (f / 20.0) / std::log (1000.0));
}

float OmbrixEQGraph::PlotLayout::levelToY (double db) const noexcept
{
    // Equal ends would divide by zero. On the compact axis of 16 to -24 dB, 0 dB lies 0.4 of the
    // way down, at y = 6 + 50.4.
    if (top == bottom)
        return y;
    return y + height * (float) ((top - db) / (top - bottom));
}

float OmbrixEQGraph::PlotLayout::analyserToY (float db) const noexcept
{
    if (! std::isfinite (db))
        return y + height;
    return y + height * juce::jlimit (0.0f, 1.0f, (26.0f - db) / 80.0f);
}

OmbrixEQGraph::OmbrixEQGraph (juce::AudioProcessorValueTreeState& p, int l, std::function<void (int)> bandSelected)
    : parameters (p), lane (l), onBandSelected (std::move (bandSelected)), effective (makeEmptyOeqAnalyzerSettings()),
      base (makeEmptyOeqAnalyzerSettings()), colours (OMBRIX::UI::OeqColourSet::of (OMBRIX::UI::SkinPalette {}))
{
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    setOpaque (false);
}

OmbrixEQGraph::~OmbrixEQGraph() = default;

void OmbrixEQGraph::setPalette (const OMBRIX::UI::OeqColourSet& newColours)
{
    // The palette is not compared: each call costs a rebuild, since the point colours are computed
    // from it.
    colours = newColours;
    markCurvesDirty();
    repaint();
}

void OmbrixEQGraph::setCompact (bool shouldBeCompact)
{
    if (compact == shouldBeCompact)
        return;
    // Geometry changes both the plot rectangle and the number of curve points, so the old samples
    // cannot be reused.
    compact = shouldBeCompact;
    markCurvesDirty();
    repaint();
}

void OmbrixEQGraph::setAnalyserEnabled (bool enabled)
{
    // The exchange stores the new value and returns the old one for the comparison. The curves do
    // not depend on this flag and stay valid.
    if (std::exchange (analyserEnabled, enabled) != enabled)
        repaint();
}

void OmbrixEQGraph::setBypassed (bool shouldBeBypassed)
{
    if (std::exchange (bypassed, shouldBeBypassed) != shouldBeBypassed)
        repaint();
}

void OmbrixEQGraph::setChannelMode (int mode)
{
    if (std::exchange (channelMode, mode) != mode)
        repaint();
}

void OmbrixEQGraph::setSelectedBand (int band)
{
    if (std::exchange (selectedBand, band) != band)
        repaint();
}

void OmbrixEQGraph::setEffectiveSettings (const OeqAnalyzerSettings* settings)
{
    if (settings == nullptr)
    {
        // Only the flag is dropped. The last settings stay in effective, where
        // getBandHandlePosition still reads them.
        if (std::exchange (effectiveValid, false))
        {
            markCurvesDirty();
            repaint();
        }
        return;
    }
    // The flag is tested first so that settings arriving after a null are taken even when they
    // equal the old ones.
    if (effectiveValid && drawSameResponse (effective, *settings))
        return;
    effective = *settings;
    effectiveValid = true;
    markCurvesDirty();
    repaint();
}

void OmbrixEQGraph::setAnalysisFrame (const OeqAnalyzerFrame* newFrame)
{
    if (newFrame == nullptr)
    {
        if (std::exchange (frameValid, false))
            repaint();
        return;
    }
    // A frame the graph already holds, seen again at the same freshness, draws the same.
    if (frameValid && newFrame->frameSequence == frame.frameSequence && newFrame->generation == frame.generation
        && newFrame->slot == frame.slot && newFrame->fresh == frame.fresh)
        return;
    frame = *newFrame;
    frameValid = true;
    repaint();
}

void OmbrixEQGraph::setBaseSettings (const OeqAnalyzerSettings& settings)
{
    if (baseValid && drawSameResponse (base, settings))
        return;
    base = settings;
    baseValid = true;
    markCurvesDirty();
    repaint();
}

void OmbrixEQGraph::markCurvesDirty()
{
    curvesDirty = true;
}

void OmbrixEQGraph::updateCurvesIfDirty()
{
    if (curvesDirty)
        rebuildCurves();
}

OmbrixEQGraph::PlotLayout OmbrixEQGraph::getPlotLayout() const noexcept
{
    if (compact)
        return { 15.0f, 6.0f, 188.0f, 126.0f, 16.0f, -24.0f };
    // The compact plot is fixed; this one follows the component's width but stays at 788 for
    // widths of 831 and below.
    return { 32.0f, 12.0f, (float) std::max (getWidth() - 43, 788), 203.0f, 15.5f, -24.5f };
}

juce::Point<float> OmbrixEQGraph::getBandHandlePosition (int band) const noexcept
{
    const auto layout = getPlotLayout();
    // The index is clamped, so -1 reads band 0.
    const auto& b = effective.bands[(size_t) juce::jlimit (0, kNumOeqBands - 1, band)];
    // Shelves and peaks sit at their own gain, which may lie off the curve where bands overlap.
    // Other types have no gain to show and sit on the combined response. Levels are not clamped by
    // levelToY, hence the limit below.
    const auto usesGain = b.type == OeqBandType::LowShelf || b.type == OeqBandType::HighShelf || b.type == OeqBandType::Peak;
    const auto level = usesGain ? (double) b.gainDb : responseMagnitudeDb (effective, b.frequencyHz, -160.0);
    const auto y = juce::jlimit (layout.y, layout.y + layout.height, layout.levelToY (level));
    return { layout.frequencyToX (b.frequencyHz), y };
}

void OmbrixEQGraph::resized()
{
    // The plot's width, and with it each point's x, comes from the component's size.
    markCurvesDirty();
}
} // namespace Vavavovuz
