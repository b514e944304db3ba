/*
 * Keeps one oscillator's sample view in step with its owner, lays out its hexagon, chips and
 * markers, and turns presses, drags and file drops into callbacks. State comes in through the
 * setters, which compare it with what is held and repaint on a difference. A press is offered
 * first to the chips, then to the grain display or the markers, and last to a delayed load
 * request. A marker drag runs from mouseDown through mouseDrag to mouseUp on a value of its own,
 * which hides the pushed one until release. The envelope takes a separate path: setSampleSource
 * holds the asset and updateWaveformCache reduces it to columns, or waits while its peak level is
 * being built.
 */
#include "ui/visualisers/SampleHexWaveformComponent.h"

#include "engine/samples/SampleAsset.h"
#include "ui/oscillators/SampleMenu.h"

namespace OMBRIX::UI
{
namespace
{
// Horizontal grab distances in pixels; hitTestMarker compares x alone, so a marker can be taken
// anywhere along its height.
constexpr float kStartEndRadius = 8.0f, kLoopRadius = 6.0f;
constexpr float kCoincidentSplitPx = 0.5f;
constexpr int kChipW = 28, kChipH = 18;

// The finite test has to come first, because jlimit passes NaN through. Infinity also gives 0, not
// the nearer end of the range.
float finiteUnit (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}

bool isLoopMode (int mode) noexcept
{
    return mode == 2;
}
} // namespace

// Floats are compared exactly, so the smallest marker change counts. The generation takes part
// too, so a new one counts as a change even when the other fields are equal.
bool SampleViewState::operator== (const SampleViewState& o) const noexcept
{
    return status == o.status && displayName == o.displayName && detail == o.detail && reverse == o.reverse && mode == o.mode && start == o.start
           && end == o.end && loopStart == o.loopStart && loopEnd == o.loopEnd && length == o.length && sampleRate == o.sampleRate
           && generation == o.generation;
}

//==============================================================================
SampleHexWaveformComponent::SampleHexWaveformComponent (int n)
{
    setTitle (juce::String ("Oscillator ") + (n == 2 ? "B" : "A") + " sample");
    setWantsKeyboardFocus (false);
    setRepaintsOnMouseActivity (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The view's own presses and drags run through markers and hotspots here.
    grainView.compactStyle = 1;
    grainView.setInterceptsMouseClicks (false, false);
    // Added hidden; setZerozizodaMode makes it visible.
    addChildComponent (grainView);
}

SampleHexWaveformComponent::~SampleHexWaveformComponent() = default;

// Call it again with the same sample while a level is pending: a repeat call is what picks up the
// finished level. Comparing pointers is enough, since the held asset stays alive and its address
// cannot be reused by the new one.
void SampleHexWaveformComponent::setSampleSource (std::shared_ptr<const Sampling::SampleAsset> sample, std::int64_t generation)
{
    assetGeneration = generation;
    if (sample != asset)
    {
        asset = std::move (sample);
        updateWaveformCache();
        repaint();
    }
    else if (envelopePending)
    {
        // The level was still being built at the hand-over: look again.
        updateWaveformCache();
        // Repaints only once the level has arrived; until then a repeat call changes nothing on
        // screen.
        if (! envelopePending)
            repaint();
    }
}

// Starts no build by itself, so a source installed after the sample serves the next sample or a
// pending retry.
void SampleHexWaveformComponent::setPeakSource (PeakSource source)
{
    peakSource = std::move (source);
}

void SampleHexWaveformComponent::updateWaveformCache()
{
    // The slot's generation moves with either oscillator's changes, and a resize changes no sample:
    // only another sample is worth a new envelope.
    if (asset.get() == cachedAsset && ! envelopePending)
        return;
    // Kept as a bare address for comparison only; the shared asset pointer does the owning.
    cachedAsset = asset.get();
    // The old columns go before the new sample is checked, so a null, undrawable or pending sample
    // leaves the envelope empty instead of showing the previous one.
    envelope.clear();
    envelopePending = false;
    if (! isDrawableSample (asset.get()))
        return;
    if (peakSource)
    {
        std::vector<PeakBucket> level;
        if (! peakSource (asset, level))
        {
            // Keeps the early return above from treating this sample as done, so the next call
            // asks the source again.
            envelopePending = true;
            return;
        }
        buildEnvelopeFromLevel (level);
    }
    else
        buildEnvelopeFromSample (*asset);
    // Counts finished builds only; the returns above for undrawable and pending samples skip it.
    ++cacheBuilds;
}

// Shared by both builders: take folds item k into a column of minimum and maximum pairs for left
// and right. The column count is fixed from the width at build time, so a view that has no width
// yet gets 96.
void SampleHexWaveformComponent::buildEnvelope (std::int64_t n, const std::function<void (std::int64_t, std::array<float, 4>&)>& take)
{
    // Column i of C covers the items floor (i n / C) up to floor ((i + 1) n / C), at least one.
    const auto columns = (std::int64_t) juce::jlimit (96, 256, getWidth());
    envelope.assign ((size_t) columns, {});
    for (std::int64_t i = 0; i < columns; ++i)
    {
        // With n = 1000 and 256 columns, column 0 covers items 0 to 2 and column 1 items 3 to 6.
        // With n = 100, columns 0, 1 and 2 all show item 0, so short input leaves no holes.
        const auto first = i * n / columns;
        const auto last = juce::jmin (n, juce::jmax (first + 1, (i + 1) * n / columns));
        auto& column = envelope[(size_t) i];
        // Starts inside out, so the first item folded in sets both ends of each pair.
        column = { 1.0f, -1.0f, 1.0f, -1.0f };
        for (auto k = first; k < last; ++k)
            take (k, column);
        // Happens only for n = 0; a flat zero column replaces the inside-out start.
        if (first >= last)
            column = {};
    }
}

void SampleHexWaveformComponent::buildEnvelopeFromLevel (const std::vector<PeakBucket>& level)
{
    // Scales the loudest sample to full height: with a peak of 0.5, a bucket maximum of 0.25
    // becomes 0.5. A near-silent sample is left unscaled, which avoids dividing by zero or blowing
    // up its noise.
    const auto norm = asset->peak > 1.0e-5f ? asset->peak : 1.0f;
    buildEnvelope ((std::int64_t) level.size(),
                   [&level, norm] (std::int64_t b, std::array<float, 4>& column)
                   {
                       const auto& bucket = level[(size_t) b];
                       column = { juce::jmin (column[0], juce::jlimit (-1.0f, 1.0f, bucket.min0 / norm)),
                                  juce::jmax (column[1], juce::jlimit (-1.0f, 1.0f, bucket.max0 / norm)),
                                  juce::jmin (column[2], juce::jlimit (-1.0f, 1.0f, bucket.min1 / norm)),
                                  juce::jmax (column[3], juce::jlimit (-1.0f, 1.0f, bucket.max1 / norm)) };
                   });
}

void SampleHexWaveformComponent::buildEnvelopeFromSample (const Sampling::SampleAsset& sample)
{
    const auto norm = sample.peak > 1.0e-5f ? sample.peak : 1.0f;
    const auto* left = sample.buffer.getReadPointer (0);
    // A mono sample is read twice, so the left and right pairs of a column are equal.
    const auto* right = sample.buffer.getReadPointer (sample.buffer.getNumChannels() > 1 ? 1 : 0);
    buildEnvelope ((std::int64_t) sample.buffer.getNumSamples(),
                   [left, right, norm] (std::int64_t k, std::array<float, 4>& column)
                   {
                       const auto l = juce::jlimit (-1.0f, 1.0f, left[k] / norm), r = juce::jlimit (-1.0f, 1.0f, right[k] / norm);
                       column = { juce::jmin (column[0], l), juce::jmax (column[1], l), juce::jmin (column[2], r), juce::jmax (column[3], r) };
                   });
}

void SampleHexWaveformComponent::applySkinPalette (const SkinPalette& skin)
{
    palette = SampleViewColours::forSkin (skin);
    grainView.repaint();
    repaint();
}

void SampleHexWaveformComponent::setViewState (const SampleViewState& incoming)
{
    // Cleaned on a copy before the comparison. A NaN left in would never equal itself, and each
    // refresh would then repaint.
    auto s = incoming;
    // The toast and tooltip tables are indexed with this mode directly, so it must stay within 0
    // to 2.
    s.mode = juce::jlimit (0, 2, s.mode);
    for (auto* marker : { &s.start, &s.end, &s.loopStart, &s.loopEnd })
        *marker = finiteUnit (*marker);
    s.length = juce::jmax<std::int64_t> (0, s.length);
    s.sampleRate = std::isfinite (s.sampleRate) ? juce::jmax (0.0, s.sampleRate) : 0.0;
    if (s == viewState)
        return;
    viewState = s;
    repaint();
}

void SampleHexWaveformComponent::setPitchTimeCaption (const juce::String& text, bool accent)
{
    if (text == pitchTimeCaption && accent == pitchTimeAccent)
        return;
    pitchTimeCaption = text;
    pitchTimeAccent = accent;
    // The chip is not shown in the grain display, where storing the caption is enough. The
    // repainted area reaches 6 pixels past the chip on each side.
    if (! zerozizoda)
        repaint (getChipBounds (2, 3).expanded (6));
}

void SampleHexWaveformComponent::setZerozizodaMode (bool on)
{
    if (on == zerozizoda)
        return;
    zerozizoda = on;
    grainView.setVisible (on);
    grainView.setBounds (getWaveformArea().toNearestInt());
    repaint();
}

void SampleHexWaveformComponent::setGrainBadges (int direction, bool freeze)
{
    // mouseDown and getTooltipAt index four-entry tables with the direction, so the clamp keeps
    // them in range.
    direction = juce::jlimit (0, 3, direction);
    if (direction == grainDirection && freeze == grainFreeze)
        return;
    grainDirection = direction;
    grainFreeze = freeze;
    repaint();
}

void SampleHexWaveformComponent::refreshGrainStatus()
{
    auto text = grainView.grainStateText();
    if (text == shownGrainStatus)
        return;
    // Stored even while the grain display is hidden, which needs no repaint; switching the display
    // on repaints the whole view.
    shownGrainStatus = std::move (text);
    if (zerozizoda)
        repaint (getGrainStatusBounds());
}

//==============================================================================
juce::Rectangle<float> SampleHexWaveformComponent::getHexagonBounds() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto r = juce::jmin (w, h) * 0.5f * 0.82f;
    // Corners point left and right at the radius; the flat edges lie at the radius' height.
    const auto halfHeight = r * std::cos (juce::MathConstants<float>::pi / 6.0f);
    return { w * 0.5f - r, h * 0.5f - halfHeight, 2.0f * r, 2.0f * halfHeight };
}

// An inset of the hexagon's box that markers, drags and the grain view share as their 0 to 1 axis.
// The height is held at 32 pixels or more, so in a very small view it can outgrow the hexagon.
juce::Rectangle<float> SampleHexWaveformComponent::getWaveformArea() const
{
    const auto b = getHexagonBounds();
    return { b.getX() + 0.15f * b.getWidth(), b.getY() + 0.24f * b.getHeight(), 0.7f * b.getWidth(),
             juce::jmax (32.0f, 0.52f * b.getHeight() - 3.0f) };
}

juce::Rectangle<int> SampleHexWaveformComponent::getChipBounds (int index, int count) const
{
    const auto b = getHexagonBounds();
    const auto xr = juce::roundToInt (b.getX()), yr = juce::roundToInt (b.getY()), wr = juce::roundToInt (b.getWidth()),
               hr = juce::roundToInt (b.getHeight());
    // Chips are 28 wide with a gap of 6, so a row takes 34 * count - 6 pixels and is centred on
    // the hexagon. In a 400 by 400 view, three chips start at x 152, 186 and 220.
    const auto x = xr + 20 + juce::jmax (0, wr - 40) / 2 - (34 * count - 6) / 2 + 34 * index;
    return { x, yr - 1 + juce::jmax (0, hr - 22), kChipW, kChipH };
}

juce::Rectangle<int> SampleHexWaveformComponent::getUpperChipBounds (int index) const
{
    const auto lower = getChipBounds (index, 2);
    // Mirrors the lower row about the view's middle: a lower chip at y 319 in a height of 400 puts
    // the upper one at 400 - 319 - 18 = 63.
    return lower.withY (getHeight() - lower.getY() - kChipH);
}

// A chip of the other display gets an empty rectangle, which contains no point, so chipAt cannot
// return a hidden chip.
juce::Rectangle<int> SampleHexWaveformComponent::getHotspotBounds (Hotspot h) const
{
    switch (h)
    {
        case Hotspot::classic:
            return getUpperChipBounds (0);
        case Hotspot::zerozizoda:
            return getUpperChipBounds (1);
        case Hotspot::mode:
            return zerozizoda ? juce::Rectangle<int>() : getChipBounds (0, 3);
        case Hotspot::reverse:
            return zerozizoda ? juce::Rectangle<int>() : getChipBounds (1, 3);
        case Hotspot::pitchTime:
            return zerozizoda ? juce::Rectangle<int>() : getChipBounds (2, 3);
        case Hotspot::direction:
            return zerozizoda ? getChipBounds (0, 2) : juce::Rectangle<int>();
        case Hotspot::freeze:
            return zerozizoda ? getChipBounds (1, 2) : juce::Rectangle<int>();
        case Hotspot::none:
            break;
    }
    return {};
}

juce::Rectangle<int> SampleHexWaveformComponent::getGrainStatusBounds() const
{
    const auto u = getChipBounds (0, 2).getUnion (getChipBounds (1, 2));
    // Reaches 8 pixels past the two grain chips on both sides and starts 2 pixels below them.
    return { u.getX() - 8, getChipBounds (1, 2).getBottom() + 2, juce::jmax (0, u.getWidth() + 16), 9 };
}

SampleHexWaveformComponent::Hotspot SampleHexWaveformComponent::chipAt (juce::Point<int> p) const
{
    for (const auto h : { Hotspot::classic, Hotspot::zerozizoda, Hotspot::mode, Hotspot::reverse, Hotspot::pitchTime, Hotspot::direction,
                          Hotspot::freeze })
        if (getHotspotBounds (h).contains (p))
            return h;
    return Hotspot::none;
}

// During a drag the dragged marker answers with dragValue, so a state pushed meanwhile cannot pull
// it away from the pointer. The other markers still follow viewState.
float SampleHexWaveformComponent::markerValue (MarkerKind kind) const
{
    if (dragging && kind == dragKind)
        return dragValue;
    switch (kind)
    {
        case startMarker:
            return viewState.start;
        case endMarker:
            return viewState.end;
        case loopStartMarker:
            return viewState.loopStart;
        case loopEndMarker:
            return viewState.loopEnd;
        case noMarker:
            break;
    }
    return 0.0f;
}

float SampleHexWaveformComponent::markerX (MarkerKind kind, juce::Rectangle<float> area) const
{
    return finiteUnit (markerValue (kind)) * area.getWidth() + area.getX();
}

// Answers only for a loaded sample, within 10 pixels beside and 8 above or below the waveform. The
// nearest marker in reach wins; at exactly equal distance start and end beat the loop markers.
SampleHexWaveformComponent::MarkerKind SampleHexWaveformComponent::hitTestMarker (juce::Point<float> p) const
{
    if (viewState.status != 2)
        return noMarker;
    const auto a = getWaveformArea();
    const auto inX = p.x >= a.getX() - 10.0f && p.x < a.getX() - 10.0f + juce::jmax (0.0f, a.getWidth() + 20.0f);
    const auto inY = p.y >= a.getY() - 8.0f && p.y < a.getY() - 8.0f + juce::jmax (0.0f, a.getHeight() + 16.0f);
    if (! inX || ! inY)
        return noMarker;

    struct Candidate
    {
        MarkerKind kind;
        float radius;
        int priority;
    };
    const Candidate candidates[] = { { startMarker, kStartEndRadius, 30 },
                                     { endMarker, kStartEndRadius, 30 },
                                     { loopStartMarker, kLoopRadius, 20 },
                                     { loopEndMarker, kLoopRadius, 20 } };
    auto best = noMarker;
    auto bestDistance = 0.0f;
    auto bestPriority = 0;
    for (const auto& c : candidates)
    {
        // The loop markers can be grabbed only in loop mode.
        if ((c.kind == loopStartMarker || c.kind == loopEndMarker) && ! isLoopMode (viewState.mode))
            continue;
        const auto d = std::abs (p.x - markerX (c.kind, a));
        if (d > c.radius)
            continue;
        if (best == noMarker || d < bestDistance || (d == bestDistance && bestPriority < c.priority))
        {
            best = c.kind;
            bestDistance = d;
            bestPriority = c.priority;
        }
    }
    // Start and end drawn on one spot: the side of their midpoint the pointer lies on picks.
    if ((best == startMarker || best == endMarker) && bestDistance <= kCoincidentSplitPx)
    {
        // With both at 0.5, a pointer at 0.499 takes the start and one at 0.501 the end, so either
        // can be pulled out of the stack. Where the two lie apart, the same test picks the one
        // under the pointer.
        const auto at = a.getWidth() > 0.0f ? juce::jlimit (0.0f, 1.0f, (p.x - a.getX()) / a.getWidth()) : 0.0f;
        return at <= (markerValue (startMarker) + markerValue (endMarker)) * 0.5f ? startMarker : endMarker;
    }
    return best;
}

float SampleHexWaveformComponent::minimumGap (std::int64_t lengthSamples) noexcept
{
    // Aims at 64 samples, held between 0.2% and 5% of the length: 3200 samples give 0.02, 1280 or
    // fewer give 0.05, and 32000 or more give 0.002. An unknown length uses the smallest gap.
    return lengthSamples > 0 ? juce::jmin (0.05f, juce::jmax (0.002f, (float) (64.0 / (double) lengthSamples))) : 0.002f;
}

// Start and end hold each other a gap apart, and a loop marker is held between its partner and the
// sample's start or end. With the end at 0.5 and a gap of 0.02, a start dragged to 0.6 stops at
// 0.48.
float SampleHexWaveformComponent::constrainMarkerValue (MarkerKind kind, float v) const
{
    const auto gap = minimumGap (viewState.length);
    const auto c = finiteUnit (v);
    const auto s = markerValue (startMarker), e = markerValue (endMarker);
    const auto ls = markerValue (loopStartMarker), le = markerValue (loopEndMarker);
    switch (kind)
    {
        case startMarker:
            return juce::jmin (c, juce::jmax (0.0f, e - gap));
        case endMarker:
            return juce::jmax (juce::jmin (s + gap, 1.0f), c);
        case loopStartMarker:
            // Where the loop end leaves no room for the gap, the inner jmax falls back to the
            // start, so the result never drops below it.
            return c < s ? s : juce::jmin (c, juce::jmax (le - gap, s));
        case loopEndMarker:
            // The end marker wins over the gap: a loop start closer to it than the gap puts the
            // loop end on the end marker.
            return juce::jmax (juce::jmin (ls + gap, e), juce::jmin (c, e));
        case noMarker:
            break;
    }
    return c;
}

juce::String SampleHexWaveformComponent::dragReadoutText() const
{
    if (! dragging || dragKind == noMarker)
        return {};
    // Indexed by the MarkerKind values, so the order must follow that enum.
    static const char* const names[] = { "", "START", "END", "LOOP IN", "LOOP OUT" };
    const auto v = markerValue (dragKind);
    auto text = juce::String (names[(int) dragKind]) + " " + juce::String (v * 100.0f, 1) + "%";
    // Seconds need both length and rate: 96000 samples at 48000 Hz with the start at 0.25 read
    // "START 25.0%  0.50s". Without either, the percentage stands alone.
    if (viewState.length > 0 && viewState.sampleRate > 0.0)
        text << "  " << juce::String ((double) viewState.length * (double) v / viewState.sampleRate, 2) << "s";
    return text;
}

//==============================================================================
void SampleHexWaveformComponent::showToast (juce::Rectangle<int> anchor, const juce::String& text, juce::Colour colour)
{
    toastAnchor = anchor;
    toastText = text;
    toastColour = colour;
    toastActive = true;
    // A second toast replaces the first and starts its time afresh. The expiry is checked on timer
    // ticks, so a toast can outlast it by about a tick.
    toastExpiryMs = clock.nowMs() + kToastMs;
    startTimer (kToastTickMs);
    repaint();
}

void SampleHexWaveformComponent::timerCallback()
{
    if (! toastActive)
        return stopTimer();
    if (clock.nowMs() >= toastExpiryMs)
    {
        toastActive = false;
        stopTimer();
        repaint();
    }
}

void SampleHexWaveformComponent::requestLoadAfterDoubleClickTime()
{
    // A plain click asks for a file only once it is clear that no double click follows.
    const auto serial = ++loadSerial;
    juce::Component::SafePointer<SampleHexWaveformComponent> safe (this);
    // The extra 20 ms lets the second press of a slow double click arrive before the request is
    // decided.
    juce::Timer::callAfterDelay (juce::MouseEvent::getDoubleClickTimeout() + 20,
                                 [safe, serial]
                                 {
                                     // A later press or double click raises loadSerial, which
                                     // makes this request stale. The safe pointer covers a view
                                     // deleted during the wait.
                                     if (safe != nullptr && safe->loadSerial == serial && safe->onLoadRequested)
                                         safe->onLoadRequested();
                                 });
}

void SampleHexWaveformComponent::mouseDown (const juce::MouseEvent& e)
{
    // Any new press, on a chip or with the menu button too, cancels a load request still waiting.
    ++loadSerial;
    if (e.mods.isPopupMenu())
    {
        if (onMenuRequested)
            onMenuRequested();
        return;
    }

    const auto chip = chipAt (e.getPosition());
    if (chip != Hotspot::none)
    {
        // The second press of a double click is not a second tap.
        if (e.getNumberOfClicks() > 1)
            return;
        const auto& c = palette.colours;
        // Taken before the callbacks, which may switch the display and with it the place of the
        // chip.
        const auto bounds = getHotspotBounds (chip);
        switch (chip)
        {
            case Hotspot::classic:
                if (onClassicSampleClicked)
                    onClassicSampleClicked();
                break;
            case Hotspot::zerozizoda:
                if (onZerozizodaClicked)
                    onZerozizodaClicked();
                break;
            case Hotspot::direction:
            {
                // Holds the direction that follows the current one: 0 (forward) announces
                // "REVERSE". The toast has to come before the callback, since an owner that pushes
                // the new direction back at once would make it announce one step too far.
                static const char* const next[] = { "REVERSE", "ALTERNATING", "RANDOM", "FORWARD" };
                showToast (bounds, next[grainDirection], c[12]);
                if (onDirectionClicked)
                    onDirectionClicked();
                break;
            }
            case Hotspot::freeze:
                showToast (bounds, grainFreeze ? "UNFREEZE" : "FREEZE", grainFreeze ? c[4] : c[12]);
                if (onFreezeClicked)
                    onFreezeClicked();
                break;
            case Hotspot::pitchTime:
                if (onPitchTimeClicked)
                    onPitchTimeClicked (bounds);
                break;
            case Hotspot::mode:
            {
                // Shifted by one like the direction table: mode 0 (one-shot) announces "GATE" and
                // mode 2 (loop) wraps round to "ONE SHOT".
                static const char* const next[] = { "GATE", "LOOP", "ONE SHOT" };
                showToast (bounds, next[viewState.mode], c[12]);
                if (onModeClicked)
                    onModeClicked();
                break;
            }
            case Hotspot::reverse:
                showToast (bounds, viewState.reverse ? "FORWARD" : "REVERSE", viewState.reverse ? c[4] : c[12]);
                if (onReverseClicked)
                    onReverseClicked();
                break;
            case Hotspot::none:
                break;
        }
        return;
    }

    const auto area = getWaveformArea();
    // The grain display has no markers and no load click, so a press outside the waveform area
    // does nothing here.
    if (zerozizoda)
    {
        if (area.contains (e.position) && e.getNumberOfClicks() == 1)
        {
            draggingGrain = true;
            if (onGrainPositionDragStarted)
                onGrainPositionDragStarted();
            // The press itself moves the grain position to the pointer, without waiting for a
            // drag.
            if (onGrainPositionChanged)
                onGrainPositionChanged (area.getWidth() > 0.0f ? finiteUnit ((e.position.x - area.getX()) / area.getWidth()) : 0.0f);
        }
        return;
    }

    if (viewState.status == 2)
    {
        const auto kind = hitTestMarker (e.position);
        if (kind != noMarker)
        {
            // Read while dragging is still false, so it is the pushed value and not a leftover of
            // the last drag. The marker therefore stays put on the press, even when grabbed a few
            // pixels off.
            dragValue = markerValue (kind);
            dragKind = hoverMarker = kind;
            dragging = true;
            setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
            if (onMarkerDragStarted)
                onMarkerDragStarted (kind);
            repaint();
            return;
        }
    }

    // Only an empty slot or a missing sample asks for a file on a plain click; loading, loaded and
    // failed ones do not.
    if ((viewState.status == 0 || viewState.status == 3) && e.getNumberOfClicks() == 1)
        requestLoadAfterDoubleClickTime();
}

void SampleHexWaveformComponent::mouseDrag (const juce::MouseEvent& e)
{
    const auto area = getWaveformArea();
    auto raw = area.getWidth() > 0.0f ? juce::jlimit (0.0f, 1.0f, (e.position.x - area.getX()) / area.getWidth()) : 0.0f;
    if (draggingGrain)
    {
        if (onGrainPositionChanged)
            onGrainPositionChanged (raw);
        return;
    }
    if (! dragging || dragKind == noMarker)
        return;
    // Fine drag: each event moves the marker a fifth of the way. Window managers often take Alt+drag
    // for themselves, so Ctrl+Shift does the same.
    if (e.mods.isAltDown() || (e.mods.isCtrlDown() && e.mods.isShiftDown()))
    {
        const auto cur = markerValue (dragKind);
        // With the marker at 0.40 and the pointer at 0.60 one event gives 0.44 and the next 0.472,
        // so the marker closes in on the pointer as events arrive.
        raw = cur + (raw - cur) * 0.2f;
    }
    const auto d = constrainMarkerValue (dragKind, raw);
    // Drops steps too small to matter, such as a pointer pushing on against a neighbour's limit,
    // so the owner gets no stream of equal values.
    if (std::abs (d - dragValue) < 5.0e-5f)
        return;
    dragValue = d;
    if (onMarkerMoved)
        onMarkerMoved (dragKind, d);
    repaint();
}

void SampleHexWaveformComponent::mouseUp (const juce::MouseEvent& e)
{
    if (draggingGrain)
    {
        draggingGrain = false;
        if (onGrainPositionDragEnded)
            onGrainPositionDragEnded();
        return;
    }
    if (! dragging)
        return;
    // The drag is closed before the callback, so inside it getDraggedMarker already gives
    // noMarker. From here the marker shows viewState again, and keeps its new place only if the
    // owner has pushed it back.
    const auto kind = std::exchange (dragKind, noMarker);
    dragging = false;
    dragValue = 0.0f;
    if (kind != noMarker && onMarkerDragEnded)
        onMarkerDragEnded (kind);
    updateHoverAndCursor (e.position);
    repaint();
}

void SampleHexWaveformComponent::updateHoverAndCursor (juce::Point<float> p)
{
    if (dragging)
        return setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    // Chips come before markers, in the same order as in mouseDown, so the cursor shows what a
    // press would do.
    if (chipAt (p.toInt()) != Hotspot::none)
    {
        hoverMarker = noMarker;
        return setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }
    const auto k = zerozizoda ? noMarker : hitTestMarker (p);
    if (k != hoverMarker)
    {
        hoverMarker = k;
        repaint();
    }
    setMouseCursor (k != noMarker ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::PointingHandCursor);
}

void SampleHexWaveformComponent::mouseMove (const juce::MouseEvent& e)
{
    updateHoverAndCursor (e.position);
}

void SampleHexWaveformComponent::mouseExit (const juce::MouseEvent&)
{
    // A drag may leave the view; its highlight and cursor stay until mouseUp.
    if (dragging)
        return;
    if (std::exchange (hoverMarker, noMarker) != noMarker)
        repaint();
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void SampleHexWaveformComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    ++loadSerial;
    if (dragging || e.mods.isPopupMenu() || chipAt (e.getPosition()) != Hotspot::none)
        return;
    // A double click on a marker is taken as handling that marker and does not open anything.
    if (! zerozizoda && viewState.status == 2 && hitTestMarker (e.position) != noMarker)
        return;
    if (onDoubleClicked)
        onDoubleClicked();
    else if (onMenuRequested)
        onMenuRequested();
}

juce::String SampleHexWaveformComponent::getTooltip()
{
    // The pointer as the tooltip window reads it.
    return getTooltipAt (getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition()).toInt());
}

// These tables name the current state, while those in mouseDown name the one a click leads to.
juce::String SampleHexWaveformComponent::getTooltipAt (juce::Point<int> p) const
{
    switch (chipAt (p))
    {
        case Hotspot::classic:
            return "Classic Sample";
        case Hotspot::zerozizoda:
            return "ZEROZIZODA";
        case Hotspot::pitchTime:
            return pitchTimeCaption;
        case Hotspot::direction:
        {
            static const char* const names[] = { "Forward", "Reverse", "Alternate", "Random" };
            return juce::String ("Direction: ") + names[grainDirection];
        }
        case Hotspot::mode:
        {
            static const char* const names[] = { "One Shot", "Gate", "Loop" };
            return juce::String ("Playback: ") + names[viewState.mode];
        }
        case Hotspot::freeze:
            return grainFreeze ? "Freeze: On" : "Freeze: Off";
        case Hotspot::reverse:
            return viewState.reverse ? "Playback: Reverse" : "Playback: Forward";
        case Hotspot::none:
            break;
    }
    return "Drop WAV, AIFF, or FLAC sample";
}

//==============================================================================
bool SampleHexWaveformComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    for (const auto& path : files)
        if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
            return true;
    return false;
}

void SampleHexWaveformComponent::fileDragEnter (const juce::StringArray& files, int, int)
{
    dragHover = true;
    dragAccepted = false;
    // One supported file is enough to accept the whole drag. A path that is not absolute is
    // replaced by an empty File, as juce::File expects absolute paths.
    for (const auto& path : files)
        if (path.isNotEmpty() && isSupportedSampleFile (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File()))
        {
            dragAccepted = true;
            break;
        }
    repaint();
}

void SampleHexWaveformComponent::fileDragExit (const juce::StringArray&)
{
    dragHover = dragAccepted = false;
    repaint();
}

// Takes the first supported file and ignores the rest: notes.txt, kick.wav and snare.wav load
// kick.wav alone, with no word about the text file. Only when nothing is supported is the first
// unsupported file reported.
void SampleHexWaveformComponent::filesDropped (const juce::StringArray& files, int, int)
{
    dragHover = dragAccepted = false;
    juce::File unsupported;
    for (const auto& path : files)
    {
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
            continue;
        const juce::File file (path);
        if (isSupportedSampleFile (file))
        {
            if (onFileDropped)
                onFileDropped (file);
            repaint();
            return;
        }
        if (unsupported == juce::File())
            unsupported = file;
    }
    if (unsupported != juce::File() && onUnsupportedFile)
        onUnsupportedFile (unsupported);
    repaint();
}

//==============================================================================
void SampleHexWaveformComponent::resized()
{
    // Usually returns at once, as a new size is no reason to rebuild; it does give a pending level
    // another try.
    updateWaveformCache();
    grainView.setBounds (getWaveformArea().toNearestInt());
}
} // namespace OMBRIX::UI
