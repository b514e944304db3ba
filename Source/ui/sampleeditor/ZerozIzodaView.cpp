/*
 * Reduces a sample to 256 peak values, draws them with the grain settings and telemetry laid over,
 * and turns horizontal mouse movement into a position. The setters store their input and ask for a
 * repaint when it differs from what was there; paint then works from those members. Paint also
 * writes plot, which setPositionFromX needs to map the mouse, so a press before the first paint
 * moves nothing. One test, isPlayable, gates building the envelope, drawing it and starting a
 * drag, so the three agree on what a usable sample is.
 */
#include "ui/sampleeditor/ZerozIzodaView.h"

#include "engine/samples/SampleAsset.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/sampleeditor/SampleChrome.h"
#include "ui/sampleeditor/SamplePeakCache.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
// NaN and both infinities give the fallback, not a bound. juce::jlimit alone would let a NaN
// through, since its comparisons with NaN are false.
float clampedOr (float v, float lo, float hi, float fallback) noexcept
{
    return std::isfinite (v) ? juce::jlimit (lo, hi, v) : fallback;
}

float unit (float v) noexcept
{
    return clampedOr (v, 0.0f, 1.0f, 0.0f);
}

// What of a frame the view draws: two frames that agree here paint alike.
bool drawnAlike (const Oscillators::GrainTelemetry& a, const Oscillators::GrainTelemetry& b) noexcept
{
    // Fill counts as the whole percent that grainStateText prints: 0.151 and 0.154 both read 15
    // and agree, 0.154 and 0.156 do not.
    if (a.activeCount != b.activeCount || a.grainCount != b.grainCount || a.frozen != b.frozen
        || juce::roundToInt (a.fill * 100.0f) != juce::roundToInt (b.fill * 100.0f))
        return false;
    // The count comes from the frame, so it is held to the array's size before it is used as a
    // bound. Grains past it are not drawn and may differ freely.
    const auto n = (size_t) juce::jlimit (0, Oscillators::kNumTelemetryGrains, a.grainCount);
    for (size_t i = 0; i < n; ++i)
    {
        const auto &x = a.grains[i], &y = b.grains[i];
        if (x.start != y.start || x.progress != y.progress || x.length != y.length || x.pan != y.pan)
            return false;
    }
    return true;
}
} // namespace

ZerozIzodaView::ZerozIzodaView()
{
    setTooltip ("ZEROZIZODA - drag horizontally to set Position");
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    setWantsKeyboardFocus (false);
}

ZerozIzodaView::~ZerozIzodaView()
{
    // Deregisters from the cache, which must still be alive here. With no cache set this returns
    // at once.
    setPeakCache (nullptr);
}

bool ZerozIzodaView::isPlayable() const noexcept
{
    // rebuildEnvelope reads lengthSamples frames from the buffer, so the two lengths must match
    // before it may index. The buffer's own channels are checked as well as numChannels because
    // the loops run over the buffer's.
    return source != nullptr && (source->numChannels == 1 || source->numChannels == 2) && source->lengthSamples > 0
           && source->lengthSamples == (std::int64_t) source->buffer.getNumSamples() && source->buffer.getNumChannels() > 0;
}

void ZerozIzodaView::setSource (std::shared_ptr<const Sampling::SampleAsset> sample, std::int64_t generation)
{
    if (sample == source && generation == sourceGeneration)
        return;
    // Settled before the move below overwrites source. The same sample with a new generation just
    // stores the number.
    const bool newSample = sample != source;
    source = std::move (sample);
    sourceGeneration = generation;
    if (newSample)
    {
        rebuildEnvelope();
        repaint();
    }
}

void ZerozIzodaView::setPeakCache (SamplePeakCache* cache)
{
    if (cache == peakCache)
        return;
    // The old cache is let go before the pointer changes, so the view listens to one cache at a
    // time.
    if (peakCache != nullptr)
        peakCache->removeChangeListener (this);
    peakCache = cache;
    if (peakCache != nullptr)
        peakCache->addChangeListener (this);
    rebuildEnvelope();
    repaint();
}

void ZerozIzodaView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A signal from the cache need not alter the buckets, so the old envelope is kept for
    // comparison and a repaint follows a real difference.
    const auto before = envelope;
    rebuildEnvelope();
    if (envelope != before)
        repaint();
}

void ZerozIzodaView::rebuildEnvelope()
{
    // Cleared first because the early returns below leave it as it is: an unplayable source or an
    // empty level then gives zeros, not the previous sample's shape.
    envelope.fill (0.0f);
    ++envelopeBuilds;
    if (! isPlayable())
        return;

    if (peakCache != nullptr)
    {
        // Only a level of the sample shown: the cache may still hold the one before.
        level.clear();
        if (peakCache->getSample() == source)
            peakCache->copyLevel (kEnvelopeBuckets, level);
        if (level.empty())
            return;
        const auto count = (std::int64_t) level.size();
        for (std::int64_t j = 0; j < kEnvelopeBuckets; ++j)
        {
            const auto s = j * count / kEnvelopeBuckets;
            // Bucket j takes entries s up to but not including e, at least one. With 1000 entries
            // bucket 1 takes 3 to 6. With 100, bucket 3 starts at 1 and its plain end would be 1
            // too, so s + 1 stretches it to 2: short levels repeat entries instead of leaving
            // gaps.
            const auto e = juce::jmin (juce::jmax (s + 1, (j + 1) * count / kEnvelopeBuckets), count);
            float peak = 0.0f;
            for (auto i = s; i < e; ++i)
            {
                const auto& b = level[(size_t) i];
                peak = juce::jmax (peak, std::abs (b.min0), std::abs (b.max0), juce::jmax (std::abs (b.min1), std::abs (b.max1)));
            }
            envelope[(size_t) j] = unit (peak);
        }
        return;
    }

    const auto length = source->lengthSamples;
    for (std::int64_t j = 0; j < kEnvelopeBuckets; ++j)
    {
        // The same split, over sample frames. The 64-bit j keeps the product from overflowing an
        // int: 255 times ten million frames is already past its range.
        const auto s = j * length / kEnvelopeBuckets;
        const auto e = juce::jmin (juce::jmax (s + 1, (j + 1) * length / kEnvelopeBuckets), length);
        float peak = 0.0f;
        // The loudest channel wins, so stereo folds into one value per bucket. A peak above 1 is
        // stored as 1.
        for (int c = 0; c < source->buffer.getNumChannels(); ++c)
        {
            const auto* data = source->buffer.getReadPointer (c);
            for (auto i = s; i < e; ++i)
                peak = juce::jmax (peak, std::abs (data[i]));
        }
        envelope[(size_t) j] = unit (peak);
    }
}

void ZerozIzodaView::setParameters (float p, float s, float size, float scan, float coh, float anc, int dir, bool frz, bool on)
{
    // Compared again after clamping, so inputs that land on the same values, such as a spray of
    // 1.2 after 1.0, cause no repaint. The fallbacks also keep NaN out of the members; it differs
    // from itself and would repaint on every call.
    const auto old = std::make_tuple (position, spray, sizeMs, scanRate, coherence, anchor, direction, frozen, active);
    // Taken during a drag too, in place of the position the mouse just set.
    position = clampedOr (p, 0.0f, 1.0f, 0.5f);
    spray = clampedOr (s, 0.0f, 1.0f, 0.08f);
    sizeMs = clampedOr (size, 5.0f, 500.0f, 90.0f);
    scanRate = clampedOr (scan, -4.0f, 4.0f, 0.0f);
    coherence = clampedOr (coh, 0.0f, 1.0f, 0.72f);
    anchor = clampedOr (anc, 0.0f, 1.0f, 0.0f);
    direction = juce::jlimit (0, 3, dir);
    frozen = frz;
    active = on;
    if (old != std::make_tuple (position, spray, sizeMs, scanRate, coherence, anchor, direction, frozen, active))
        repaint();
}

void ZerozIzodaView::setTelemetry (const Oscillators::GrainTelemetry& frame, bool valid)
{
    // Must come before the frame is stored. Two invalid frames in a row count as unchanged, since
    // nothing of an invalid frame is drawn.
    const bool changed = valid != telemetryValid || (valid && ! drawnAlike (frame, telemetry));
    telemetry = frame;
    telemetryValid = valid;
    if (changed)
        repaint();
}

juce::String ZerozIzodaView::grainStateText() const
{
    // The first match wins, so the order is the priority: an inactive view reads DORMANT even when
    // frozen, and pending anchors hide the grain count.
    if (! active)
        return "DORMANT";
    if (frozen || (telemetryValid && telemetry.frozen))
        return "FROZEN";
    if (anchor > 0.001f && source != nullptr && ! source->transientsAnalysed)
        return "ANCHOR PENDING";
    // The frame is stored unclamped, so fill is bounded here: 1.3 reads 100%.
    if (telemetryValid)
        return juce::String (telemetry.activeCount) + " GRAINS  " + juce::String (juce::roundToInt (unit (telemetry.fill) * 100.0f)) + "%";
    return "READY";
}

//==============================================================================
void ZerozIzodaView::mouseDown (const juce::MouseEvent& e)
{
    // A right press ends here whatever the sample or active state, so it cannot begin a drag.
    if (e.mods.isRightButtonDown())
    {
        if (onSecondaryClick)
            onSecondaryClick (e);
        return;
    }
    // Tested before active: without a usable sample a press requests one even while the view is
    // dormant.
    if (! isPlayable())
    {
        if (onSourceRequested)
            onSourceRequested (e);
        return;
    }
    if (! active || ! isEnabled())
        return;
    // onDragStart comes before the first onPositionChanged, so the owner can open its edit before
    // a value arrives. The press itself sets a position, so a click without movement still changes
    // it.
    dragging = true;
    if (onDragStart)
        onDragStart();
    setPositionFromX (e.position.x);
}

void ZerozIzodaView::mouseDrag (const juce::MouseEvent& e)
{
    // Active and enabled are not tested again, so a drag once begun goes on until the button is
    // released.
    if (dragging)
        setPositionFromX (e.position.x);
}

void ZerozIzodaView::mouseUp (const juce::MouseEvent&)
{
    // Pairs onDragEnd with onDragStart: a press that took another branch of mouseDown left
    // dragging false, and its release reports nothing.
    if (! dragging)
        return;
    dragging = false;
    if (onDragEnd)
        onDragEnd();
}

void ZerozIzodaView::mouseDoubleClick (const juce::MouseEvent& e)
{
    // JUCE sends this on top of the ordinary presses and releases, so on an active, playable view
    // those have already moved the position.
    if (onDoubleClick)
        onDoubleClick (e);
}

void ZerozIzodaView::setPositionFromX (float x)
{
    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
        return;
    // With the plot starting at 3 and 300 wide, x = 78 gives 75 / 300 = 0.25; past either edge it
    // gives 0 or 1. The member is set before the callback, so getPosition agrees with the reported
    // value.
    position = juce::jlimit (0.0f, 1.0f, (x - plot.getX()) / juce::jmax (plot.getWidth(), 1.0f));
    if (onPositionChanged)
        onPositionChanged (position);
    repaint();
}

//==============================================================================
void ZerozIzodaView::paint (juce::Graphics& g)
{
    themePaletteFor (this);
    const bool light = chromeIsLight();
    const auto inset = compact() ? 0.5f : 3.0f;
    // A full-style view 306 wide gives a plot 300 wide from x = 3. A view smaller than its insets
    // clamps to an empty plot, which also turns the mouse mapping off.
    plot = { inset, inset, juce::jmax (0.0f, (float) getWidth() - 2 * inset), juce::jmax (0.0f, (float) getHeight() - 2 * inset) };
    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
        return;

    const auto x0 = plot.getX(), y0 = plot.getY(), w = plot.getWidth(), h = plot.getHeight();
    const auto cy = y0 + h / 2;
    g.setColour (atAlpha (chromeColour (light ? 47 : 37), 0.2f));
    for (int k = 1; k <= 7; ++k)
        g.fillRect (std::floor (x0 + (float) k * w / 8), y0, 1.0f, h);
    g.fillRect (x0, std::floor (cy), w, 1.0f);

    drawWaveEnvelope (g, light);

    if (source != nullptr && anchor > 0.001f)
    {
        g.setColour (atAlpha (chromeColour (29), 0.22f + 0.48f * anchor));
        // Ticks reach their full 9 once the plot is 50 high; at 40 they take 7.2.
        const auto tick = juce::jmin (0.18f * h, 9.0f);
        for (const auto p : source->transientPositions)
        {
            const auto x = x0 + w * unit (p);
            g.drawLine (x, y0, x, y0 + tick, 1.0f);
        }
    }

    // Later layers cover earlier ones, so the position line stays visible over the window, arrow
    // and grains, and the text over everything.
    drawGrainWindow (g);
    if (! frozen)
        drawScanArrow (g);
    if (telemetryValid)
        drawGrainDots (g);
    drawPositionLine (g);
    if (! compact())
        drawHeaderTexts (g, light);
}

void ZerozIzodaView::drawWaveEnvelope (juce::Graphics& g, bool light) const
{
    const auto x0 = plot.getX(), w = plot.getWidth(), h = plot.getHeight();
    const auto cy = plot.getY() + h / 2;
    if (! isPlayable())
    {
        g.setFont (ombrix::makeRajdhaniFont (compact() ? 9.0f : 11.0f, juce::Font::bold));
        // Compact, the view lies on the oscillator panel's dark hexagon on every skin, not on the
        // sample editor's panel, so its words are read over the hexagon's ground.
        g.setColour (compact() ? readableOver (chromeColour (36), { chromeColour (21), chromeColour (22) })
                               : readableChromeText (chromeColour (light ? 49 : 36)));
        g.drawText ("LOAD SAMPLE SOURCE", plot, juce::Justification::centred, true);
        return;
    }
    juce::Path path;
    for (int k = 0; k < kEnvelopeBuckets; ++k)
    {
        // The top edge runs left to right and the loop below returns along the bottom with the
        // same heights, making one closed outline. Dividing by 255, the last index, puts the last
        // bucket on the right edge.
        const juce::Point<float> p (x0 + (float) k / 255.0f * w, cy - 0.38f * h * envelope[(size_t) k]);
        if (k == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    for (int k = kEnvelopeBuckets - 1; k >= 0; --k)
        path.lineTo (x0 + (float) k / 255.0f * w, cy + 0.38f * h * envelope[(size_t) k]);
    path.closeSubPath();
    g.setColour (atAlpha (chromeColour (64), active ? 0.28f : 0.14f));
    g.fillPath (path);
    g.setColour (atAlpha (chromeColour (62), active ? 0.66f : 0.36f));
    g.strokePath (path, juce::PathStrokeType (compact() ? 0.7f : 1.0f));
}

void ZerozIzodaView::drawGrainWindow (juce::Graphics& g) const
{
    const auto x0 = plot.getX(), y0 = plot.getY(), w = plot.getWidth(), h = plot.getHeight();
    const auto cx = x0 + w * position;
    // Spray is the band's whole width, centred on the position: 0.08 of a 400 wide plot is 32, or
    // 16 to each side. Near an edge the overhanging part is cut off, not shifted.
    const auto left = juce::jmax (x0, cx - w * spray / 2), right = juce::jmin (x0 + w, cx + w * spray / 2);
    if (right - left >= 0.0f)
    {
        const juce::Rectangle<float> band (left, y0, right - left, h);
        g.setColour (atAlpha (chromeColour (31), frozen ? 0.05f : 0.085f + 0.07f * (1.0f - coherence)));
        g.fillRect (band);
        g.setColour (atAlpha (chromeColour (31), 0.24f));
        g.drawRect (band, 0.7f);
    }
    // The bar measures grain size against the 500 ms maximum, not against the sample's length: 90
    // ms on a 400 wide plot is 72.
    const auto b = juce::jmax (w * juce::jlimit (0.0f, 1.0f, sizeMs / 500.0f), 2.0f);
    const auto y = y0 + h - (compact() ? 4.0f : 7.0f);
    g.setColour (atAlpha (chromeColour (29), 0.82f));
    g.drawLine (juce::jmax (cx - b / 2, x0), y, juce::jmin (cx + b / 2, x0 + w), y, compact() ? 1.0f : 1.5f);
}

void ZerozIzodaView::drawScanArrow (juce::Graphics& g) const
{
    const auto x0 = plot.getX(), w = plot.getWidth();
    const auto cx = x0 + w * position;
    // The rate's sign picks the side; within 0.0001 of zero the direction does, where 1 points
    // left and the others right. A rate of 0.5 with direction 1 therefore points right.
    const auto still = std::abs (scanRate) <= 0.0001f;
    const auto s = scanRate < -0.0001f || (still && direction == 1) ? -1.0f : 1.0f;
    // Rate 1 on a 400 wide plot gives 0.1 * 400 = 40. The tip is then held inside the plot, so
    // near an edge the shaft shortens while the head keeps its size.
    auto n = (0.06f + 0.04f * std::abs (scanRate)) * w;
    if (n < 8.0f)
        n = 8.0f;
    else if (n > 0.23f * w)
        n = 0.23f * w;
    const auto ex = juce::jlimit (x0, x0 + w, cx + s * n);
    const auto y = plot.getY() + (compact() ? 5.0f : 8.0f);
    g.setColour (atAlpha (chromeColour (30), 0.62f));
    g.drawLine (cx, y, ex, y, 1.2f);
    juce::Path head;
    head.addTriangle (ex, y, ex - 5 * s, y - 3, ex - 5 * s, y + 3);
    g.fillPath (head);
}

void ZerozIzodaView::drawGrainDots (juce::Graphics& g) const
{
    const auto x0 = plot.getX(), w = plot.getWidth(), h = plot.getHeight();
    const auto cy = plot.getY() + h / 2;
    const auto n = juce::jlimit (0, Oscillators::kNumTelemetryGrains, telemetry.grainCount);
    for (int i = 0; i < n; ++i)
    {
        const auto& grain = telemetry.grains[(size_t) i];
        const auto x = x0 + w * unit (grain.start);
        // A pan of -1 lies 0.34 of the height above the centre and 1 as far below; a non-finite
        // pan falls on the centre line.
        const auto y = cy + 0.34f * h * clampedOr (grain.pan, -1.0f, 1.0f, 0.0f);
        // A grain starts at alpha 0.88 and fades to 0.18 as its progress reaches 1.
        g.setColour (atAlpha (chromeColour (32), 0.18f + 0.7f * (1.0f - unit (grain.progress))));
        g.drawLine (x, y, juce::jmin (x + juce::jmax (w * unit (grain.length), 2.0f), x0 + w), y, compact() ? 1.0f : 1.5f);
        if (! compact())
            g.fillEllipse (x - 1.8f, y - 1.8f, 3.6f, 3.6f);
    }
}

void ZerozIzodaView::drawPositionLine (juce::Graphics& g) const
{
    const auto y0 = plot.getY();
    const auto cx = plot.getX() + plot.getWidth() * position;
    g.setColour (atAlpha (chromeColour (frozen ? 30 : 32), 0.94f));
    g.drawLine (cx, y0, cx, y0 + plot.getHeight(), compact() ? 1.1f : 1.6f);
    if (! compact())
    {
        juce::Path head;
        head.addTriangle (cx, y0, cx - 4, y0 - 5, cx + 4, y0 - 5);
        g.fillPath (head);
    }
}

void ZerozIzodaView::drawHeaderTexts (juce::Graphics& g, bool light) const
{
    const juce::Rectangle<float> area (plot.getX() + 6, plot.getY() + 2, juce::jmax (plot.getWidth() - 12, 0.0f),
                                       juce::jmin (juce::jmax (plot.getHeight() - 4, 0.0f), 13.0f));
    g.setFont (ombrix::makeRajdhaniFont (9.6f, juce::Font::bold));
    // Paint skips this method in compact style, so the test separates 0 from the other full-style
    // values.
    if (compactStyle == 0)
    {
        g.setColour (atAlpha (active ? chromeColour (32) : chromeColour (light ? 48 : 35), 0.9f));
        g.drawText ("GRAIN FIELD", area, juce::Justification::centredLeft, true);
    }
    g.setColour (atAlpha (chromeColour (light ? 49 : 36), 0.88f));
    g.drawText (grainStateText(), area, juce::Justification::centredRight, true);
}
} // namespace OMBRIX::UI
