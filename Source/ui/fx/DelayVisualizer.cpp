/*
 * Draws the delay's taps over a beat grid, with a glow at the left edge for new onsets.
 * pushTapFrame and showSyncAndTone only store values and set the dirty flag; tick, called through
 * the activity clock's subscription, moves the scroll, fades the flash and turns the flag into one
 * repaint. paint then layers frame, centre trace, grid, taps and playhead, each with the colours
 * gathered for that paint. Scroll period and grid spacing come from the same tempo, span and
 * width, so they must be changed together.
 */
#include "ui/fx/DelayVisualizer.h"

#include "platform/NumericHelpers.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <cmath>

namespace Vavavovuz
{
/** The colours of one paint: the light skin's palette colours, or the view's own dark ones. */
struct DelayVisualizer::Colours
{
    // Built anew in each paint, so a changed skin or accent needs no stored colours refreshed. The
    // accent tints only the dark look; the light one takes its colours from the palette.
    Colours (const OMBRIX::UI::SkinPalette& p, juce::Colour accent)
        : light (p.isLight())
    {
        const auto& v = p.visualizer;
        shade = p.surface.shade;
        frameTop = light ? v.background : juce::Colour (0xff131721);
        frameBottom = light ? v.backgroundDeep : juce::Colour (0xff222837);
        outline = light ? v.frame.withAlpha ((juce::uint8) 184) : juce::Colour (0xff384272).interpolatedWith (juce::Colour (0xff00dcff), 0.45f).withAlpha ((juce::uint8) 153);
        wellCentre = light ? v.fillTop : juce::Colour (0xff040507);
        well = light ? v.fillBottom : juce::Colour (0xff0a0b0e);
        screenLine = light ? v.grid.withAlpha ((juce::uint8) 107) : juce::Colours::white.withAlpha ((juce::uint8) 18);
        trace = light ? v.trace.withAlpha (0.82f) : accent.withAlpha (0.35f);
        centreLine = light ? v.gridMajor : accent.withAlpha ((juce::uint8) 64);
        gridLine = light ? v.gridMinor : accent.withAlpha ((juce::uint8) 41);
        tap = light ? v.trace : accent;
        playhead = light ? v.marker.withAlpha (0.76f) : accent.withAlpha (0.35f);
    }

    bool light;
    juce::Colour shade, frameTop, frameBottom, outline, wellCentre, well, screenLine, trace, centreLine, gridLine, tap, playhead;
};

namespace
{
using OMBRIX::Math::finiteOr;

/** The content width (or height) of a component this wide (or high): inside the 3 px margin and the 11 px screen inset. */
float contentSizeOf (int width) noexcept
{
    // A width of 200 gives 200 - 6 - 22 = 172, and 28 or less gives 0. Both steps are clamped so
    // that a tiny component never yields a negative size.
    return (float) juce::jmax (0, juce::jmax (0, width - 6) - 22);
}
} // namespace

DelayVisualizer::DelayVisualizer (OMBRIX::UI::ActivityClock& clock)
    : activity (clock), scrollTicks (clock, kTimerMs)
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
    // With room for the largest frame reserved, refilling the list in pushTapFrame does not
    // reallocate.
    taps.reserve ((size_t) DelayTapFrame::kMaxTaps);
    // Subscribed last, when the members that tick uses are set up.
    frames = activity.subscribe (*this, kTimerMs, [this]
                                 { tick(); });
}

DelayVisualizer::~DelayVisualizer()
{
    // Ends the subscription first, because its callback holds this and uses the members about to
    // go.
    frames.reset();
    taps.clear();
}

void DelayVisualizer::setExpanded (bool shouldBeExpanded)
{
    expanded = shouldBeExpanded;
    repaint();
}

void DelayVisualizer::pushTapFrame (const DelayTapFrame& frame)
{
    // The count comes with the frame, so it is clamped before it serves as an index limit for the
    // fixed-size array.
    const int count = juce::jlimit (0, DelayTapFrame::kMaxTaps, (int) frame.tapCount);
    taps.clear();
    for (int i = 0; i < count; ++i)
    {
        const auto& entry = frame.taps[(size_t) i];
        taps.push_back ({ (double) finiteOr (entry.delaySeconds, 0.0f), finiteOr (entry.meter, 0.0f), finiteOr (entry.pan, 0.0f) });
    }
    tempoSync = frame.sync;
    bpm = std::isfinite (frame.tempo) ? frame.tempo : 0.0;
    tone = finiteOr (frame.tone, 0.0f);
    // The span is a divisor in the scroll period, the grid and the tap positions, so a non-finite
    // or too small value becomes the minimum.
    spanSeconds = std::isfinite (frame.maximumDelaySeconds) ? juce::jmax (kMinimumSpanSeconds, frame.maximumDelaySeconds) : kMinimumSpanSeconds;

    // The first frame only tells where the count stands: onsets before the panel opened are old news.
    // The count restarts when the chain's first Delay changes (a new module, a reload), so it is
    // followed down too, and the new module's first onset flashes.
    const auto onsets = (std::uint32_t) frame.onsetCount;
    // Several onsets between two frames make one flash: a count going from 5 to 8 sets flash to
    // full once. A flash still fading starts again from full.
    if (seenFrame && onsets > lastOnsetCount)
    {
        flash = 1.0f;
        ++flashCount;
    }
    lastOnsetCount = onsets;
    seenFrame = true;
    dirty = true;
}

void DelayVisualizer::showSyncAndTone (bool sync, float toneValue)
{
    const auto shownTone = finiteOr (toneValue, 0.0f);
    // The cleaned value is compared, not the raw one: NaN never equals anything, itself included,
    // and would ask for a repaint on every call.
    if (sync == tempoSync && shownTone == tone)
        return;
    tempoSync = sync;
    tone = shownTone;
    dirty = true;
}

double DelayVisualizer::scrollPeriod() const noexcept
{
    // The synced period is a quarter of a beat in pixels, the same as the grid's spacing, so
    // wrapping the scroll does not make the lines jump. With 172 px of content, a span of 2 s and
    // 120 bpm it is 86 px/s times 0.125 s, or 10.75 px.
    if (tempoSync && bpm > 0.0 && spanSeconds > 0.0)
        return (double) contentSizeOf (getWidth()) / spanSeconds * (60.0 / bpm) * 0.25;
    return 80.0;
}

void DelayVisualizer::tick()
{
    // A synced grid on a view with no content width has no period: the grid then rests at 0 rather
    // than fmod turning the offset into NaN, which every later step would keep.
    const auto period = scrollPeriod();
    // Half a pixel for each tick of animation time. The ticks are taken even when the grid rests
    // at 0, so that time is not left over for a later step.
    const auto step = 0.5 * (double) scrollTicks.next();
    scroll = period > 0.0 && std::isfinite (period) ? (float) std::fmod ((double) scroll + step, period) : 0.0f;

    if (flash > 0.0f)
    {
        // Set before the fade step, so the tick that brings the flash to 0 also repaints and
        // clears the glow. At rest the flash drops straight to 0 instead of leaving a half-faded
        // glow in the still picture.
        dirty = true;
        flash -= 1.0f / (float) kFlashTicks;
        if (flash < 0.5f / (float) kFlashTicks || activity.isAtRest()) // the last step lands on 0 despite rounding
            flash = 0.0f;
    }
    // However many changes came in since the last tick, they cost one repaint.
    if (dirty)
    {
        dirty = false;
        repaint();
    }
}

juce::Rectangle<float> DelayVisualizer::content() const noexcept
{
    // The 14 px are the frame's 3 px margin plus the 11 px screen inset; paintFrame works out the
    // same rectangle for its screen, so the two must change together.
    return { 14.0f, 14.0f, contentSizeOf (getWidth()), contentSizeOf (getHeight()) };
}

void DelayVisualizer::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    const Colours c (OMBRIX::UI::skinPaletteFor (this), accent);
    // Drawn before the content check, so a view too small for any content can still show its
    // frame.
    paintFrame (g, getLocalBounds().toFloat(), c);
    const auto area = content();
    if (area.isEmpty())
        return;
    paintTraceLine (g, area, c);
    paintBeatGrid (g, area, c);
    paintTaps (g, area, c);
    paintPlayhead (g, area, c);
}

void DelayVisualizer::paintFrame (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c)
{
    const juce::Rectangle<float> b (r.getX() + 3.0f, r.getY() + 3.0f, juce::jmax (0.0f, r.getWidth() - 6.0f), juce::jmax (0.0f, r.getHeight() - 6.0f));
    if (b.isEmpty())
        return;
    juce::Path body;
    body.addRoundedRectangle (b, 7.0f);
    // The shadow's blur is most of a paint's cost and changes only with the size and skin.
    const auto shadow = c.light ? juce::DropShadow (c.shade.withAlpha ((juce::uint8) 56), 5, { 0, 2 })
                                : juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 204), 7, { 0, 3 });
    // The shadow's offset is not in the key, because the radius, 5 or 7, already tells the two
    // looks apart. The body's outline depends only on the bounds, which are passed beside the key.
    OMBRIX::UI::CachedLayer::Key key;
    key.add (shadow.colour).add (shadow.radius);
    shadowLayer.paint (g, getLocalBounds(), key, [&] (juce::Graphics& target)
                       { shadow.drawForPath (target, body); });
    g.setGradientFill (juce::ColourGradient (c.frameTop, b.getTopLeft(), c.frameBottom, b.getBottomRight(), false));
    g.fillPath (body);
    g.setColour (c.outline);
    g.strokePath (body, juce::PathStrokeType (c.light ? 1.25f : 1.2f));

    const juce::Rectangle<float> s (b.getX() + 11.0f, b.getY() + 11.0f, juce::jmax (0.0f, b.getWidth() - 22.0f), juce::jmax (0.0f, b.getHeight() - 22.0f));
    if (s.isEmpty())
        return;
    g.setGradientFill (juce::ColourGradient (c.wellCentre, s.getTopLeft(), c.well, s.getBottomRight(), false));
    g.fillRect (s);
    g.setColour (c.screenLine);
    g.drawRect (s.toNearestInt(), 1);
}

void DelayVisualizer::paintTraceLine (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c) const
{
    // Nothing feeds the trace history yet, so its line runs flat through the middle.
    juce::Path line;
    line.startNewSubPath (r.getX(), r.getCentreY());
    line.lineTo (r.getRight(), r.getCentreY());
    g.setColour (c.trace);
    g.strokePath (line, juce::PathStrokeType (c.light ? 1.45f : 1.15f));
}

void DelayVisualizer::paintBeatGrid (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c) const
{
    g.setColour (c.centreLine);
    // The cast to int puts the line on a whole pixel, so it stays one sharp row; the grid lines
    // and tap marks do the same across.
    g.fillRect (juce::Rectangle<float> (r.getX(), (float) (int) (r.getY() + r.getHeight() / 2.0f), r.getWidth(), 1.0f));

    // A synced step is a quarter of a beat, 0.125 s at 120 bpm; without a usable tempo it is 0.1
    // s.
    const double beat = tempoSync && bpm > 0.0 ? 60.0 / bpm * 0.25 : 0.1;
    const double spacing = (double) r.getWidth() / juce::jmax (kMinimumSpanSeconds, spanSeconds) * beat;
    // Lines closer than 4 px are left out: 172 px over 10 s at 120 bpm would put them 2.15 px
    // apart. The negated test also turns away NaN, and it keeps a zero spacing from making the
    // loop below endless.
    if (! (spacing >= 4.0))
        return;
    g.setColour (c.gridLine);
    const double right = (double) r.getRight();
    for (double x = (double) r.getX() + (double) scroll; x < right; x += spacing)
        g.fillRect (juce::Rectangle<float> ((float) (int) x, r.getY(), 1.0f, r.getHeight()));
}

void DelayVisualizer::paintTaps (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c) const
{
    // Tone turns the hue by 0.2 of the circle per unit. fmod keeps the sign, so a negative result
    // needs the added turn: hue 0.1 with tone -1 gives -0.1, which becomes 0.9.
    const auto hue = std::fmod (c.tap.getHue() + 0.2f * tone, 1.0f);
    const auto tint = juce::Colour::fromHSV (hue < 0.0f ? hue + 1.0f : hue, c.tap.getSaturation(), c.tap.getBrightness(), c.tap.getFloatAlpha());
    const double span = juce::jmax (kMinimumSpanSeconds, spanSeconds);
    for (const auto& tap : taps)
    {
        // Skips taps too quiet to see, and, being negated, a NaN level as well.
        if (! (tap.level > 0.01f))
            continue;
        // Size and strength grow with the capped level: 0.5 gives a 13 px dot at alpha 0.625
        // inside a 19 px halo at 0.375, and 1 gives a 20 px dot at 0.9.
        const float level = juce::jmin (tap.level, 1.0f);
        // A tap later than the span sits on the right edge instead of leaving the screen.
        const float tx = r.getX() + (float) juce::jlimit (0.0, 1.0, tap.time / span) * r.getWidth();
        // Positive pan goes up: pan 1 in an area 100 px high puts the dot's centre 45 px above the
        // middle.
        const float ty = r.getCentreY() - 0.45f * r.getHeight() * tap.pan;
        const float size = 14.0f * level + 6.0f, strength = 0.55f * level + 0.35f;
        g.setColour (tint.withAlpha (0.6f * strength));
        g.fillEllipse (juce::Rectangle<float> (size + 6.0f, size + 6.0f).withCentre ({ tx, ty }));
        g.setColour (tint.withAlpha (strength));
        g.fillEllipse (juce::Rectangle<float> (size, size).withCentre ({ tx, ty }));
        // The mark at the foot shows the tap's exact time at a fixed alpha, whatever its level.
        g.setColour (tint.withAlpha ((juce::uint8) 89));
        g.fillRect (juce::Rectangle<float> ((float) (int) tx, r.getBottom() - 6.0f, 1.0f, 6.0f));
    }
}

void DelayVisualizer::paintPlayhead (juce::Graphics& g, juce::Rectangle<float> r, const Colours& c) const
{
    g.setColour (c.playhead);
    g.fillRect (juce::Rectangle<float> (r.getX(), r.getY(), 1.0f, r.getHeight()));
    if (flash > 0.0f)
    {
        // The glow starts at the flash value as its alpha and fades to clear over 18 px, so it
        // weakens tick by tick while the thin playhead line stays constant.
        g.setGradientFill (juce::ColourGradient (c.playhead.withAlpha (flash), r.getX(), r.getY(), c.playhead.withAlpha (0.0f), r.getX() + 18.0f, r.getY(), false));
        g.fillRect (juce::Rectangle<float> (r.getX(), r.getY(), 18.0f, r.getHeight()));
    }
}
} // namespace Vavavovuz
