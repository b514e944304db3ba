#include "ui/envelopes/LFOVisualizer.h"

#include "engine/modulation/GlobalLfoBank.h"
#include "ui/envelopes/LfoShapeMath.h"

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
/** Motions smaller than this, in px, wait for the next refresh: a slow LFO repaints only when it moved. */
constexpr float kSmallestMotion = 0.25f;
/** How far around the marker a motion repaints where its repaint is a strip, in px: its outer glow and the trace's. */
constexpr float kMarkerReach = 10.0f;
} // namespace

LFOVisualizer::LFOVisualizer (const GlobalLfoBank* bank, juce::AudioProcessorValueTreeState& state, const juce::String& shapeId,
                              const juce::String& bipolarId, const juce::String& envelopeId, int index)
    : lfos (bank), lfoIndex (index), label ("L" + juce::String (index + 1))
{
    shapeParameter = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (shapeId));
    bipolarValue = state.getRawParameterValue (bipolarId);
    envelopeValue = state.getRawParameterValue (envelopeId);
    setInterceptsMouseClicks (false, false);
    setOpaque (true);
}

LFOVisualizer::~LFOVisualizer() = default;

bool LFOVisualizer::LayerKey::operator== (const LayerKey& o) const noexcept
{
    return width == o.width && height == o.height && shape == o.shape && bipolar == o.bipolar && light == o.light && scale == o.scale
           && ground == o.ground && trace == o.trace && accent == o.accent && fillTop == o.fillTop && fillBottom == o.fillBottom && gridMajor == o.gridMajor
           && gridMinor == o.gridMinor && background == o.background;
}

int LFOVisualizer::getShapeIndex() const noexcept
{
    return shapeParameter == nullptr ? 0 : juce::jlimit (0, 5, shapeParameter->getIndex());
}

float LFOVisualizer::publishedPhase() const noexcept
{
    return lfos != nullptr && lfoIndex >= 0 && lfoIndex < 8 ? lfos->lfoPhase[(size_t) lfoIndex].load (std::memory_order_relaxed) : 0.0f;
}

float LFOVisualizer::publishedValue() const noexcept
{
    return lfos != nullptr && lfoIndex >= 0 && lfoIndex < 8 ? lfos->lfoValue[(size_t) lfoIndex].load (std::memory_order_relaxed) : 0.0f;
}

void LFOVisualizer::poll()
{
    const auto shape = getShapeIndex();
    const auto bipolar = isBipolar();
    trails.resetIfModeChanged (shape, bipolar);

    if (isRandomLfoShape (shape))
        trails.poll (lfos != nullptr && lfoIndex >= 0 && lfoIndex < 8 ? &lfos->telemetry[(size_t) lfoIndex] : nullptr, publishedPhase(),
                     publishedValue(), bipolar);
}

LFOVisualizer::Frame LFOVisualizer::takeFrame (float shownPhase) const
{
    Frame frame;
    frame.shape = getShapeIndex();
    frame.bipolar = isBipolar();
    frame.envelope = envelopeValue != nullptr && envelopeValue->load() > 0.5f;
    frame.rawPhase = publishedPhase();
    frame.phase = shownPhase;
    frame.value = clampLfoValue (publishedValue(), frame.bipolar);

    if (isRandomLfoShape (frame.shape))
    {
        const auto cycles = trails.collectTrails (frame.value);
        frame.trailCount = juce::jmin ((int) cycles.size(), (int) frame.trailValues.size());
        for (int i = 0; i < frame.trailCount; ++i)
            frame.trailValues[(size_t) i] = cycles[cycles.size() - (size_t) frame.trailCount + (size_t) i].value;
    }

    return frame;
}

LFOVisualizer::Frame LFOVisualizer::getShownFrame() const
{
    return hasShown ? shown : takeFrame (wrapLfoPhase (publishedPhase()));
}

void LFOVisualizer::refresh (float liveness, bool resumed)
{
    poll();

    // A global LFO moves by itself (a one-shot runs on past the note that started it): ambient motion that
    // settles with the editor. A finished one-shot stands at its end as published.
    const auto envelope = envelopeValue != nullptr && envelopeValue->load() > 0.5f;
    const auto raw = publishedPhase();
    auto phase = wrapLfoPhase (raw);

    if (envelope && raw >= 1.0f)
        follower.reset();
    else
        phase = follower.follow (phase, liveness, resumed);

    const auto next = takeFrame (phase);
    const auto area = hasShown ? changedAreas (shown, next) : juce::RectangleList<int> (getLocalBounds());

    if (area.isEmpty())
        return;

    shown = next;
    hasShown = true;
    repainted = area;
    for (const auto& r : area)
        repaint (r);
}

juce::Point<float> LFOVisualizer::markerOf (const Frame& frame) const
{
    const auto plot = LfoDisplayBackdrop::plotFor (getWidth(), getHeight());

    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
        return plot.getCentre();

    if (isRandomLfoShape (frame.shape))
    {
        const auto slot = plot.getWidth() / (float) juce::jmax (1, frame.trailCount);
        return { plot.getX() + slot * frame.phase, LfoDisplayBackdrop::yOfValue (plot, frame.value, frame.bipolar) };
    }

    const auto phase = frame.markerPhase();
    return { plot.getX() + phase * plot.getWidth(), LfoDisplayBackdrop::yOfValue (plot, lfoShapeValue (frame.shape, phase, frame.bipolar), frame.bipolar) };
}

juce::RectangleList<int> LFOVisualizer::changedAreas (const Frame& from, const Frame& to) const
{
    const auto bounds = getLocalBounds();

    if (from.shape != to.shape || from.bipolar != to.bipolar || from.envelope != to.envelope)
        return bounds;

    const auto plot = LfoDisplayBackdrop::plotFor (getWidth(), getHeight());
    const auto a = markerOf (from), b = markerOf (to);
    const auto markerStill = std::abs (a.x - b.x) < kSmallestMotion && std::abs (a.y - b.y) < kSmallestMotion;

    if (isRandomLfoShape (to.shape))
    {
        if (from.trailCount != to.trailCount)
            return bounds;

        for (int i = 0; i + 1 < to.trailCount; ++i)
            if (from.trailValues[(size_t) i] != to.trailValues[(size_t) i])
                return bounds;

        if (markerStill)
            return {};

        // Only the running slot moves, and the glide into the next one starts at its level.
        const auto slot = plot.getWidth() / (float) juce::jmax (1, to.trailCount);
        return bounds.getIntersection (juce::Rectangle<float> (0.0f, 0.0f, plot.getX() + 1.25f * slot + kMarkerReach, (float) getHeight())
                                           .getSmallestIntegerContainer());
    }

    const auto litFrom = plot.getX() + from.phase * plot.getWidth(), litTo = plot.getX() + to.phase * plot.getWidth();

    if (markerStill && std::abs (litFrom - litTo) < kSmallestMotion)
        return {};

    // The images were drawn for another shape or size: between the old and new places of the marker and of
    // the end of the lit trace, top to bottom.
    if (litRows.size() != (size_t) getWidth() || layerKey.height != getHeight() || layerKey.shape != to.shape || layerKey.bipolar != to.bipolar)
    {
        const auto left = juce::jmin (juce::jmin (a.x, b.x), juce::jmin (litFrom, litTo)) - kMarkerReach;
        const auto right = juce::jmax (juce::jmax (a.x, b.x), juce::jmax (litFrom, litTo)) + kMarkerReach;
        return bounds.getIntersection (juce::Rectangle<float> (left, 0.0f, right - left, (float) getHeight()).getSmallestIntegerContainer());
    }

    // The marker's glow at both places, and the columns that changed between the lit and the unlit image
    // over the rows where the two differ.
    // The two boxes overlap but for a fast LFO: one box round both costs a few more pixels and less clipping
    // than the pieces of their union.
    const auto glowBox = [&] (juce::Point<float> marker)
    { return bounds.getIntersection (juce::Rectangle<float> (kMarkerGlow, kMarkerGlow).withCentre (marker).getSmallestIntegerContainer().expanded (1)); };
    juce::RectangleList<int> areas;
    if (glowBox (a).intersects (glowBox (b)))
    {
        areas.add (glowBox (a).getUnion (glowBox (b)));
    }
    else
    {
        areas.add (glowBox (a));
        areas.add (glowBox (b));
    }

    const auto splitFrom = splitColumn (from.phase), splitTo = splitColumn (to.phase);
    juce::Range<int> rows;
    for (auto x = juce::jmin (splitFrom, splitTo); x < juce::jmax (splitFrom, splitTo); ++x)
        if (const auto& column = litRows[(size_t) x]; ! column.isEmpty())
            rows = rows.isEmpty() ? column : rows.getUnionWith (column);
    if (! rows.isEmpty())
        areas.add (juce::Rectangle<int>::leftTopRightBottom (juce::jmin (splitFrom, splitTo), rows.getStart(), juce::jmax (splitFrom, splitTo), rows.getEnd()));
    return areas;
}

int LFOVisualizer::splitColumn (float phase) const noexcept
{
    const auto plot = LfoDisplayBackdrop::plotFor (getWidth(), getHeight());
    return juce::jlimit (0, getWidth(), juce::roundToInt (plot.getX() + phase * plot.getWidth()));
}

void LFOVisualizer::setSkinPalette (const SkinPalette& newPalette)
{
    palette = newPalette;
    repaint();
}
} // namespace OMBRIX::UI
