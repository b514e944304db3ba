/*
 * Decides when pushed settings and telemetry need a new picture, lays out the card and sets the
 * paint order. Both intake paths store their data, drop the layout if the band view switched, and
 * ask for a repaint if something visible moved. paint() recomputes a dropped layout, draws the
 * cached still parts and then the live ones over them. The scale, crossover and strip helpers read
 * the stored layout as it stands, so after a change of size or view it has to be refreshed through
 * getLayout() or paint() before their results hold.
 */
#include "ui/fx/DynamicsVisualizer.h"

#include "engine/AudibleBand.h"

#include "ui/fx/DynamicsVisualizerDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <cmath>

namespace Vavavovuz
{
// setSettings() relies on this to skip repaints, so a new setting that alters the picture must be
// compared here as well. The comparison is exact, without tolerance.
bool DynamicsVisualizerSettings::operator== (const DynamicsVisualizerSettings& o) const noexcept
{
    return mode == o.mode && detector == o.detector && bandMode == o.bandMode && clipMode == o.clipMode && quality == o.quality
           && autoMakeup == o.autoMakeup && multiband == o.multiband && driveDb == o.driveDb && thresholdDb == o.thresholdDb && ratio == o.ratio
           && amount == o.amount && attackMs == o.attackMs && releaseMs == o.releaseMs && kneeDb == o.kneeDb && makeupDb == o.makeupDb
           && outputDb == o.outputDb && ceilingDb == o.ceilingDb && mix == o.mix && sidechainHpfHz == o.sidechainHpfHz
           && upDownBalance == o.upDownBalance && lowCrossoverHz == o.lowCrossoverHz && highCrossoverHz == o.highCrossoverHz
           && lowTrimDb == o.lowTrimDb && midTrimDb == o.midTrimDb && highTrimDb == o.highTrimDb;
}

namespace
{
/** Rises by up and falls by down of the way to the target; a non-finite target is passed over. */
void follow (float& shown, float target, float up, float down) noexcept
{
    // A NaN taken once would stay in the meter for good, since each later step builds on the shown
    // value.
    if (! std::isfinite (target))
        return;
    // With 0.65 up and 0.1 down, a meter at -60 dB jumps to -34 for a target of -20, then sinks to
    // -36.6 when the target returns to -60.
    shown += (target - shown) * (target > shown ? up : down);
}

/** The meters' levels move less than this (dB) in a frame that changes no pixel of them. */
constexpr float kStillMeterDb = 0.01f;

/** Whether two frames show the same: every reading but the block count. */
bool showsTheSame (const DynamicsTelemetryFrame& a, const DynamicsTelemetryFrame& b) noexcept
{
    // A reading left out here could change without a repaint once the meters rest. A NaN reading
    // is unequal to itself, so its frame counts as new.
    return a.mode == b.mode && a.detector == b.detector && a.ceilingEngaged == b.ceilingEngaged && a.multiband == b.multiband
           && a.inputPeakDb == b.inputPeakDb && a.outputPeakDb == b.outputPeakDb && a.detectorDb == b.detectorDb && a.gainReductionDb == b.gainReductionDb
           && a.ceilingGainReductionDb == b.ceilingGainReductionDb && a.thresholdDb == b.thresholdDb && a.ceilingDb == b.ceilingDb && a.mix == b.mix
           && a.amount == b.amount && a.bandGainDb == b.bandGainDb && a.bandActivity == b.bandActivity && a.inputSpectrum == b.inputSpectrum
           && a.outputSpectrum == b.outputSpectrum;
}

juce::Rectangle<float> insetClamped (juce::Rectangle<float> r, float dx, float dy) noexcept
{
    // The corner moves by the full inset even when the size runs out: 10 px of width inset by 7
    // becomes zero width, 7 px further right.
    return { r.getX() + dx, r.getY() + dy, juce::jmax (0.0f, r.getWidth() - 2.0f * dx), juce::jmax (0.0f, r.getHeight() - 2.0f * dy) };
}
} // namespace

DynamicsVisualizer::DynamicsVisualizer() = default;

DynamicsVisualizer::~DynamicsVisualizer()
{
    // Done in the body, while the callbacks and the dragged values still exist, so whatever the
    // callbacks refer to must still be alive when the view is destroyed.
    endActiveDrag();
}

void DynamicsVisualizer::setSettings (const DynamicsVisualizerSettings& newSettings)
{
    // Read before the settings are overwritten, because the band view has a taller footer and
    // needs other areas.
    const bool viewBefore = isMultibandView();
    // The panel pushes on every tick: an unchanged set with the audio stopped needs no frame.
    const bool changed = newSettings != settings;
    settings = newSettings;
    if (isMultibandView() != viewBefore)
        layoutValid = false;
    if (changed)
        repaint();
}

void DynamicsVisualizer::pushTelemetryFrame (const DynamicsTelemetryFrame& newFrame)
{
    pushTelemetryFrameAt (newFrame, juce::Time::getMillisecondCounter());
}

void DynamicsVisualizer::pushTelemetryFrameAt (const DynamicsTelemetryFrame& newFrame, juce::uint32 nowMs)
{
    const bool viewBefore = isMultibandView();
    // Must compare before the old frame is replaced. The first frame counts as new even if it
    // equals the default one.
    const bool sameReadings = hasFrame && showsTheSame (frame, newFrame);
    frame = newFrame;
    hasFrame = true;
    if (isMultibandView() != viewBefore)
        layoutValid = false; // a module switched to bands under unchanged settings gets its strip at once
    lastFrameMs = nowMs;
    // Kept from before the smoothing, to measure how far each meter moves in this frame. The
    // meters advance by one step per pushed frame, whatever time has passed.
    const std::array<float, 4> shown { smoothedInputDb, smoothedOutputDb, smoothedGainReductionDb, smoothedCeilingReductionDb };
    follow (smoothedInputDb, frame.inputPeakDb, 0.65f, 0.1f);
    follow (smoothedOutputDb, frame.outputPeakDb, 0.65f, 0.1f);
    follow (smoothedGainReductionDb, frame.gainReductionDb, 0.85f, 0.2f);
    follow (smoothedCeilingReductionDb, DynamicsFrameReadings::ceilingReductionDb (frame), 0.9f, 0.15f);
    // A silent module sends the same readings block after block: once its meters have come to rest
    // on them, such a frame changes no pixel.
    bool metersMoved = false;
    // The negated comparison counts a NaN difference as movement. A level sinking by 0.1 of its
    // gap counts as resting once that gap is under 0.1 dB, as the step is then below 0.01 dB.
    for (const auto& [before, after] : { std::pair { shown[0], smoothedInputDb }, std::pair { shown[1], smoothedOutputDb },
                                         std::pair { shown[2], smoothedGainReductionDb }, std::pair { shown[3], smoothedCeilingReductionDb } })
        metersMoved = metersMoved || ! (std::abs (after - before) < kStillMeterDb);
    if (! sameReadings || metersMoved)
        repaint();
}

void DynamicsVisualizer::setGround (const juce::Image& newGround)
{
    // An image of another size is treated like none at all, since it would leave pixels uncovered
    // or misaligned.
    ground = newGround.isValid() && newGround.getBounds() == getLocalBounds() ? newGround : juce::Image();
    ++groundRevision;
    // An opaque component gets nothing painted beneath it, so the flag may be set only while a
    // ground fills the margin and corners.
    setOpaque (ground.isValid());
    repaint();
}

void DynamicsVisualizer::setBypassed (bool shouldBeBypassed)
{
    if (bypassed == shouldBeBypassed)
        return;
    bypassed = shouldBeBypassed;
    repaint();
}

void DynamicsVisualizer::setExpanded (bool shouldBeExpanded)
{
    if (expanded == shouldBeExpanded)
        return;
    expanded = shouldBeExpanded;
    // Insets, header, footer and meter columns all have separate expanded sizes.
    layoutValid = false;
    repaint();
}

// Before the first frame nothing is stale, and an age of exactly kStaleMs is not either. With a
// frame stamped 100 ms before the wrap and the counter now at 204, the subtraction gives 304 ms.
bool DynamicsVisualizer::isStaleAt (juce::uint32 nowMs) const noexcept
{
    // Both sides in 32 bits: across the counter's wrap the difference still is the age.
    return hasFrame && (juce::uint32) (nowMs - (juce::uint32) lastFrameMs) > kStaleMs;
}

bool DynamicsVisualizer::isVeiledAt (juce::uint32 nowMs) const noexcept
{
    return bypassed || isStaleAt (nowMs);
}

bool DynamicsVisualizer::isMultibandView() const noexcept
{
    // Any one source is enough, so a frame can open the band view before the settings follow. That
    // is why both intake methods compare the view before and after.
    return settings.multiband || DynamicsFrameReadings::multiband (frame) || settings.bandMode > 0;
}

bool DynamicsVisualizer::isLimiting() const noexcept
{
    // The smoothed value holds the state briefly after a hit: from -6 dB with a target of 0 it
    // goes to -0.6, -0.06 and -0.006, so the third frame ends it.
    return settings.mode == 4 || DynamicsFrameReadings::ceilingHit (frame) || smoothedCeilingReductionDb < -0.05f;
}

juce::Colour DynamicsVisualizer::accent() const
{
    return DynamicsDrawing::modeAccentColour (settings.mode);
}

juce::Colour DynamicsVisualizer::glow() const
{
    return DynamicsDrawing::modeGlowColour (settings.mode);
}

void DynamicsVisualizer::resized()
{
    layoutValid = false;
    // A ground of the old size cannot be laid: the parent shows beneath until it hands a new one.
    if (ground.isValid() && ground.getBounds() != getLocalBounds())
        setGround ({});
}

void DynamicsVisualizer::moved()
{
    // What lay beneath the old place does not lie beneath the new one.
    if (ground.isValid())
        setGround ({});
}

const DynamicsVisualizer::Layout& DynamicsVisualizer::getLayout()
{
    // At zero size the layout stays invalid, so each call tries again and returns empty areas.
    if (! layoutValid)
        computeLayout();
    return layout;
}

void DynamicsVisualizer::computeLayout()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
    {
        layout = {};
        // Left invalid so that paint() draws nothing and the next call computes afresh.
        layoutValid = false;
        return;
    }
    const bool x = expanded;
    const auto c = x ? 3.0f : 1.0f;
    layout.cardArea = { c, c, juce::jmax (0.0f, w - 2.0f * c), juce::jmax (0.0f, h - 2.0f * c) };
    // The areas are carved in order: header from the top, footer from the bottom, a meter column
    // at either side, and the graph from the rest. Each cut is capped by what remains. A compact
    // full-band view of 200 by 100 gets a 17 px header, a 12 px footer, 14 px columns and a graph
    // of 146 by 53 at (27, 26).
    auto inner = insetClamped (layout.cardArea, x ? 13.0f : 7.0f, x ? 10.0f : 5.0f);
    layout.headerArea = inner.removeFromTop (juce::jmin (inner.getHeight(), x ? 33.0f : 17.0f));
    const bool bands = isMultibandView();
    const auto footer = juce::jmin (inner.getHeight(), bands ? (x ? 38.0f : 18.0f) : (x ? 24.0f : 12.0f));
    layout.footerArea = inner.removeFromBottom (footer);
    // Empty in full band, which makes bandStripCell() return empty cells.
    layout.bandStripArea = bands ? layout.footerArea : juce::Rectangle<float>();
    auto middle = insetClamped (inner, x ? 7.0f : 2.0f, x ? 4.0f : 1.0f);
    const auto column = x ? 42.0f : 14.0f;
    layout.inputMeterArea = middle.removeFromLeft (juce::jmin (middle.getWidth(), column));
    layout.outputMeterArea = middle.removeFromRight (juce::jmin (middle.getWidth(), column));
    layout.graphArea = insetClamped (middle, x ? 9.0f : 3.0f, x ? 7.0f : 2.0f);
    // The trim shifts the level and frequency scales too, as they are measured from graphArea.
    if (x && OMBRIX::UI::skinPaletteFor (this).isLight())
        layout.graphArea = layout.graphArea.withTrimmedLeft (juce::jmin (18.0f, layout.graphArea.getWidth()));
    layoutValid = true;
}

// The scale covers 66 dB from -60 to +6, so -27 dB falls in the middle; levels outside stick to
// the edges. dbToY() uses the same range, which makes equal input and output a straight diagonal.
float DynamicsVisualizer::dbToX (float db) const noexcept
{
    const auto& r = layout.graphArea;
    return r.getX() + r.getWidth() * juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 66.0f);
}

float DynamicsVisualizer::dbToY (float db) const noexcept
{
    const auto& r = layout.graphArea;
    return r.getBottom() + (r.getY() - r.getBottom()) * juce::jlimit (0.0f, 1.0f, (db + 60.0f) / 66.0f);
}

// Three decades from 20 Hz span the width: 200 Hz lies at one third and 2 kHz at two thirds.
float DynamicsVisualizer::frequencyToX (float hz) const noexcept
{
    const auto& r = layout.graphArea;
    return r.getX() + r.getWidth() * std::log (juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, hz) / 20.0f) / std::log (1000.0f);
}

// Above the threshold the excess is divided by the ratio: at -20 dB and 4:1, an input of -8 gives
// -20 + 12 / 4 = -17. A 6 dB knee bends the curve between -23 and -17; at -20 it gives -20.56, and
// at -17 it meets the straight line at -19.25.
float DynamicsVisualizer::transferOutputDb (float x) const noexcept
{
    const auto t = juce::jlimit (-60.0f, 6.0f, settings.thresholdDb);
    // Ratios below 1 count as 1, which leaves the curve at output equals input before the ceiling.
    const auto r = juce::jmax (settings.ratio, 1.0f);
    const auto k = juce::jmax (settings.kneeDb, 0.0f);
    auto y = x;
    if (r > 1.0001f)
    {
        // A zero knee needs its own branch, because the knee formula divides by its width.
        if (k <= 0.001f)
            y = x <= t ? x : t + (x - t) / r;
        else if (x <= t - k / 2.0f)
            y = x;
        else if (x <= t + k / 2.0f)
            y = x + (1.0f / r - 1.0f) * std::pow (x - (t - k / 2.0f), 2.0f) / (2.0f * k);
        else
            y = t + (x - t) / r;
    }
    // Amount blends between input and compressed level. The ceiling comes after the blend, so it
    // holds even at amount 0.
    y = x + (y - x) * juce::jlimit (0.0f, 1.0f, settings.amount);
    return juce::jmin (settings.ceilingDb, y);
}

DynamicsVisualizer::Crossovers DynamicsVisualizer::crossoverPositions() const noexcept
{
    Crossovers c;
    const auto& r = layout.graphArea;
    const auto left = r.getX(), right = r.getRight();
    // Other modes have no split and get zero positions with empty regions.
    if (settings.bandMode != 1 && settings.bandMode != 2)
        return c;
    const auto first = settings.bandMode == 1 ? DynamicsDrawing::splitMeanFrequency (settings.lowCrossoverHz, settings.highCrossoverHz)
                                              : settings.lowCrossoverHz;
    const auto f1 = frequencyToX (first);
    // In a graph from x = 27 to 173, a split at 40 is drawn at 51 and one at 150 at 135, so the
    // marker can stand away from its true frequency.
    c.x1 = left + 24.0f > f1 ? left + 24.0f : juce::jmin (right - 38.0f, f1);
    const auto region = [&r] (float from, float to)
    { return juce::Rectangle<float> (from, r.getY(), juce::jmax (0.0f, to - from), r.getHeight()); };
    c.low = region (left, c.x1);
    if (settings.bandMode == 1)
    {
        c.high = region (c.x1, right);
        return c;
    }
    const auto f2 = frequencyToX (settings.highCrossoverHz);
    // Measured from the drawn x1, not from the low frequency: with x1 at 51, a second split at 80
    // is drawn at 97.
    c.x2 = c.x1 + 46.0f > f2 ? c.x1 + 46.0f : juce::jmin (right - 24.0f, f2);
    c.mid = region (c.x1, c.x2);
    c.high = region (c.x2, right);
    return c;
}

juce::Rectangle<float> DynamicsVisualizer::bandStripCell (int i) const noexcept
{
    const auto& b = layout.bandStripArea;
    if (i < 0 || i > 5 || b.getWidth() <= 0.0f || b.getHeight() <= 0.0f)
        return {};
    const auto vertical = expanded ? 7.0f : 4.0f, horizontal = expanded ? 18.0f : 8.0f, gap = expanded ? 6.0f : 3.0f;
    // Six cells share the width left by five gaps: a compact strip 184 px wide gives (184 - 16 -
    // 15) / 6 = 25.5 px per cell.
    const auto cw = (juce::jmax (0.0f, b.getWidth() - 2.0f * horizontal) - 5.0f * gap) / 6.0f;
    return { b.getX() + horizontal + (cw + gap) * (float) i, b.getY() + vertical, cw, juce::jmax (0.0f, b.getHeight() - 2.0f * vertical) };
}

void DynamicsVisualizer::paintBackdrop (juce::Graphics& g, const Themed& t)
{
    // The key must hold whatever the still drawing depends on; a value drawn there but not added
    // would leave an outdated image on screen. Telemetry levels stay out, or the image would be
    // redrawn with the meters.
    OMBRIX::UI::CachedLayer::Key key;
    key.add (getLocalBounds()).add (expanded).add (settings.mode).add (t.light);
    for (auto c : { t.textPrimary, t.frameTop, t.frameBottom, t.outline, t.wellCentre, t.well, t.gridMajor, t.gridMinor, t.valueText })
        key.add (c);
    key.add (groundRevision); // every new ground, or none, moves the revision
    for (const auto& r : { layout.cardArea, layout.graphArea, layout.headerArea, layout.footerArea, layout.bandStripArea })
        key.add (r.getX()).add (r.getY()).add (r.getWidth()).add (r.getHeight());
    // What the header's still part, the footer and the band strip show.
    key.add (settings.bandMode).add (settings.clipMode).add (settings.autoMakeup).add ((int) activeTarget);
    for (auto v : { settings.thresholdDb, settings.ratio, settings.ceilingDb, settings.kneeDb, settings.mix, settings.upDownBalance,
                    settings.lowCrossoverHz, settings.highCrossoverHz, settings.lowTrimDb, settings.midTrimDb, settings.highTrimDb })
        key.add (v);

    // Shared by both routes below, so the card looks the same with and without a ground.
    const auto still = [this, &t] (juce::Graphics& layer)
    {
        paintCard (layer, t);
        paintGraphPlate (layer, t);
        // Nothing of the graph or the meters reaches the header or the footer: these may come before them.
        paintHeaderReadouts (layer, t, HeaderPart::still);
        if (isMultibandView())
            paintBandStrip (layer, t);
        else
            paintFooterReadouts (layer, t);
    };
    const auto bounds = getLocalBounds();
    if (ground.isValid())
    {
        // Over the ground the parent handed in, the image is opaque everywhere and is copied whole.
        backdrop.paint (g, bounds, key,
                        [this, &still] (juce::Graphics& layer)
                        {
                            // Images are drawn with the context's current opacity, so it is set to
                            // full before the ground is laid.
                            layer.setOpacity (1.0f);
                            layer.drawImageAt (ground, 0, 0);
                            still (layer);
                        });
        return;
    }
    // The margin around the card and its cut corners show the ground: those are drawn directly.
    const auto edge = (int) std::ceil (layout.cardArea.getX()) + 1;
    // A compact card starts at 1, giving an edge of 2 px and corner squares of 18; an expanded one
    // starts at 3, giving 4 and 30.
    const auto corner = edge + (expanded ? 26 : 16);
    juce::RectangleList<int> live;
    live.add (bounds.withHeight (edge));
    live.add (bounds.withTop (bounds.getBottom() - edge));
    live.add (bounds.withWidth (edge));
    live.add (bounds.withLeft (bounds.getRight() - edge));
    for (auto p : { bounds.getTopLeft(), bounds.getTopRight().translated (-corner, 0), bounds.getBottomLeft().translated (0, -corner),
                    bounds.getBottomRight().translated (-corner, -corner) })
        live.add ({ p.x, p.y, corner, corner });
    // The card is filled at alpha 0xfa: what of the ground shows through it is the same in both paints.
    backdrop.paint (g, bounds, key, still, live, 0xfa);
}

void DynamicsVisualizer::paint (juce::Graphics& g)
{
    // Needed before any drawing, because the painters and scale helpers take their areas from the
    // layout.
    if (! layoutValid)
        computeLayout();
    if (getWidth() <= 0 || getHeight() <= 0 || ! layoutValid)
        return;
    const Themed t (OMBRIX::UI::skinPaletteFor (this));
    const bool bands = isMultibandView();
    // Comes first because it covers the card; whatever moves is drawn on top.
    paintBackdrop (g, t);
    paintHeaderReadouts (g, t, HeaderPart::moving);
    // Laid down before the band view, so the regions and their handles are drawn over the spectra.
    if (bands)
        paintSpectrumTraces (g, t);
    paintBandView (g, t);
    if (! bands)
        paintTransferCurve (g, t);
    // The threshold and ceiling follow the curve or bands so that they stay visible over them.
    paintThresholdMarker (g);
    paintCeilingZone (g);
    paintMeters (g, t);
    // Last, so that it lies over the finished picture, meters included.
    paintOverlay (g, t);
}
} // namespace Vavavovuz
