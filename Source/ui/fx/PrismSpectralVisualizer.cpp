/*
 * Band levels and parameters from the newest telemetry frame are eased tick by tick into smoothed
 * copies, and the painting reads only those copies and the pulse. setFrame just stores the frame
 * and raises a flag; tick does the easing and decides whether the result deserves a repaint.
 * Bypass and view changes repaint at once, since tick does not look at them. Colours pass through
 * at or scaled where the bypass is to dim them, and paint lays out the areas that the header,
 * spectrum and readouts then fill.
 */
#include "ui/fx/PrismSpectralVisualizer.h"

#include "platform/NumericHelpers.h"
#include "ui/common/ColourHelpers.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/fx/FxVisualizerSkin.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
using OMBRIX::Math::clampUnit;

/** An eased value that moves less than this share of its range per tick counts as settled. */
constexpr float kSettledShare = 1.0e-4f;

bool sameFrame (const SpectralPrismTelemetryFrame& a, const SpectralPrismTelemetryFrame& b) noexcept
{
    // The comparison is exact, with no tolerance. A NaN in one of these values is unequal even to
    // itself, so such a frame counts as new each time it is set.
    return a.inputBands == b.inputBands && a.outputBands == b.outputBands && a.focus == b.focus && a.span == b.span && a.warp == b.warp
           && a.memory == b.memory && a.diffuse == b.diffuse && a.split == b.split && a.energyChange == b.energyChange;
}

/** Moves value toward target by rate; returns the step as a share of the range. NaN targets hold. */
float ease (float& value, float target, float low, float high, float rate) noexcept
{
    // Each step builds on the last value, so a single NaN let through would stay in it for good.
    // Infinite targets hold the value as well.
    if (! std::isfinite (target))
        return 0.0f;
    // Only the target is clamped; a value that starts in range stays there, as it moves just part
    // of the way. Focus going from 2600 to 5000 Hz at rate 0.28 steps by 672 Hz, a share of 672 /
    // 11880, about 0.057.
    const float step = (juce::jlimit (low, high, target) - value) * rate;
    value += step;
    // Dividing by the range lets tick compare a step in Hz with steps of values that run from 0 to
    // 1.
    return std::abs (step) / (high - low);
}

struct PrismColours
{
    // prismColours fills this struct by position, so a changed member order must be followed in
    // both of its lists.
    juce::Colour bodyTop, bodyBottom, outline, accent, glow, title, overlayFill, overlayText;
    float outlineAlpha, glowAlpha;
};

PrismColours prismColours (const FxVisualizerSkin& skin)
{
    if (skin.light)
        return { skin.frameTop.darker (0.22f), skin.well, skin.outline, skin.trace, skin.traceAlt, skin.valueText, skin.background, skin.valueText, 0.58f, 0.13f };
    return { juce::Colour (0xff0a171f), juce::Colour (0xff050e13), juce::Colours::white, juce::Colour (0xff6ae7ff), juce::Colour (0xffc7fbff),
             juce::Colour (0xffd6fdff), juce::Colours::black, juce::Colours::white, 0.05f, 0.055f };
}

// These three are used in both skins, unlike the colours chosen above. The warp line's colour also
// draws the focus line.
const juce::Colour kCyan (0xff6ae7ff);
const juce::Colour kPale (0xffb8ffff);
const juce::Colour kWarpLine (0xffd6fdff);
} // namespace

PrismSpectralVisualizer::PrismSpectralVisualizer (OMBRIX::UI::ActivityClock& activity) : pulseTicks (activity, 16.0)
{
    // These six match the initial smoothed values in the class, so until a first frame arrives
    // they have nothing to ease towards and ask for no repaint.
    frame.focus = 2600.0f;
    frame.span = 2.0f;
    frame.warp = 0.1f;
    frame.memory = 0.2f;
    frame.diffuse = 0.25f;
    frame.split = 0.25f;
    // This is the value tick's formula gives for phase 0, so a paint before the first tick shows a
    // pulse of 0.5.
    pulse = 0.5f + 0.5f * std::sin (0.0f);
    frames = activity.subscribe (*this, 16, [this]
                                 { tick(); });
}

PrismSpectralVisualizer::~PrismSpectralVisualizer() = default;

// Nothing is repainted here. Several frames arriving between two ticks collapse into the last one,
// which costs at most one repaint.
void PrismSpectralVisualizer::setFrame (const SpectralPrismTelemetryFrame& newFrame)
{
    if (sameFrame (frame, newFrame))
        return;
    frame = newFrame;
    frameChanged = true;
}

void PrismSpectralVisualizer::setBypassed (bool shouldBeBypassed)
{
    if (bypassed == shouldBeBypassed)
        return;
    bypassed = shouldBeBypassed;
    repaint();
}

void PrismSpectralVisualizer::setExpandedView (bool shouldBeExpanded)
{
    if (expandedView == shouldBeExpanded)
        return;
    expandedView = shouldBeExpanded;
    repaint();
}

void PrismSpectralVisualizer::tick()
{
    // The wrap at 1 keeps the phase small and the sine continuous. With next() at 1 a turn takes
    // about 154 ticks, some 2.5 seconds. The pulse is left out of the moved value, so it shows
    // only in paints that something else asks for.
    phase = std::fmod (phase + 0.0065f * pulseTicks.next(), 1.0f);
    pulse = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * phase);

    // Holds the largest relative step of this tick, so one value still moving is enough to go on
    // repainting.
    float moved = 0.0f;
    for (size_t k = 0; k < (size_t) kNumBands; ++k)
    {
        // At rate 0.18 a band jumping from 0 to 1 steps by more than the settled share for 38
        // ticks, about 0.6 seconds. The parameters below ease faster, at 0.28.
        moved = juce::jmax (moved, ease (smoothedInput[k], clampUnit (frame.inputBands[k]), 0.0f, 1.0f, 0.18f));
        moved = juce::jmax (moved, ease (smoothedOutput[k], clampUnit (frame.outputBands[k]), 0.0f, 1.0f, 0.18f));
    }
    moved = juce::jmax (moved, ease (smoothedFocusHz, frame.focus, 120.0f, 12000.0f, 0.28f));
    moved = juce::jmax (moved, ease (smoothedSpan, frame.span, 0.5f, 5.0f, 0.28f));
    moved = juce::jmax (moved, ease (smoothedWarp, frame.warp, -1.0f, 1.0f, 0.28f));
    moved = juce::jmax (moved, ease (smoothedDiffuse, frame.diffuse, 0.0f, 1.0f, 0.28f));
    moved = juce::jmax (moved, ease (smoothedMemory, frame.memory, 0.0f, 1.0f, 0.28f));
    moved = juce::jmax (moved, ease (smoothedSplit, frame.split, 0.0f, 1.0f, 0.28f));
    moved = juce::jmax (moved, ease (smoothedBalance, frame.energyChange, 0.0f, 1.0f, 0.28f));

    // A changed frame earns one repaint even if its values barely move. Below the threshold the
    // easing goes on unseen, in steps of at most about 1.2 Hz for the focus.
    const bool worthAFrame = frameChanged || moved > kSettledShare;
    // Cleared whether or not the component is showing: a frame that arrives while it is hidden is
    // still eased but asks for no repaint later.
    frameChanged = false;
    // Whether the window is minimised is a round trip to the display server, which isShowing makes at every call.
    if (worthAFrame && OMBRIX::UI::isShowingThisFrame (*this))
    {
        ++timerRepaints;
        repaint();
    }
}

juce::String PrismSpectralVisualizer::headerReadout() const
{
    // Reads the smoothed focus, so the number glides together with the line in the spectrum.
    auto text = juce::String (juce::roundToInt (smoothedFocusHz)) + " Hz";
    if (expandedView)
        text << juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  ")) << juce::String (smoothedSpan, 1) << " oct";
    return text;
}

float PrismSpectralVisualizer::focusPosition() const noexcept
{
    const float f = juce::jlimit (120.0f, 12000.0f, smoothedFocusHz);
    // The axis covers a ratio of 12000 / 120 = 100, hence the division by log 100: 1200 Hz sits at
    // 0.5 and 2600 Hz at about 0.67. The clamp above keeps the logarithm's argument at 1 or more.
    return juce::jlimit (0.0f, 1.0f, std::log (f / 120.0f) / std::log (100.0f));
}

juce::Range<float> PrismSpectralVisualizer::focusBand() const noexcept
{
    const float pos = focusPosition();
    // Half the band is a tenth of the span, as a fraction of the width. Span 2 at position 0.67
    // gives 0.47 to 0.87; near an edge the band is cut off there, not shifted.
    const float half = juce::jlimit (0.02f, 0.5f, smoothedSpan / 10.0f);
    return { juce::jlimit (0.0f, 1.0f, pos - half), juce::jlimit (0.0f, 1.0f, pos + half) };
}

juce::Colour PrismSpectralVisualizer::at (juce::Colour c, float alpha) const noexcept
{
    // Replaces the colour's own alpha and applies the dim: 0.5 becomes 54 while bypassed, 128
    // otherwise. The limit comes before the cast, as a larger number would wrap round in eight
    // bits.
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * getDim() * 255.0f)));
}

juce::Colour PrismSpectralVisualizer::scaled (juce::Colour c) const noexcept
{
    // Keeps the colour's own alpha and only multiplies it by the dim, so an opaque body drops to
    // 107 while bypassed and lets the background through.
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * getDim())));
}

juce::Path PrismSpectralVisualizer::bandCurve (const std::array<float, kNumBands>& values, juce::Rectangle<float> r, float base, bool closed) const
{
    // base lifts the zero level by that share of the height. The fills use it to keep a visible
    // strip at silence, while the lines pass 0 and run down to the bottom edge.
    const float baseline = r.getBottom() - r.getHeight() * base;
    const float gamma = expandedView ? 0.75f : 0.82f;
    juce::Path p;
    p.preallocateSpace (3 * kNumBands + 12);
    for (int i = 0; i < kNumBands; ++i)
    {
        // An exponent below 1 raises quiet bands: 0.25 is drawn at about 0.35 expanded and 0.32
        // compact.
        const float level = std::pow (clampUnit (values[(size_t) i]), gamma);
        // Level 0 sits on the baseline and level 1 two pixels below the top edge; the first and
        // last bands touch the sides.
        const juce::Point<float> point (r.getX() + r.getWidth() * (float) i / (float) (kNumBands - 1), baseline + ((r.getY() + 2.0f) - baseline) * level);
        if (i == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }
    if (closed)
    {
        p.lineTo (r.getBottomRight());
        p.lineTo (r.getBottomLeft());
        p.closeSubPath();
    }
    return p;
}

void PrismSpectralVisualizer::paintHeader (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent, juce::Colour title) const
{
    const float titleW = juce::jmin (r.getWidth(), expandedView ? 138.0f : 94.0f);
    // The title colour arrives with its alpha and dim already applied by paint, so it must not go
    // through at again.
    g.setColour (title);
    g.setFont (juce::Font (expandedView ? 11.0f : 10.0f, juce::Font::bold));
    g.drawText (expandedView ? "INPUT / OUTPUT SPECTRUM" : "PRISM BAND", r.withWidth (titleW), juce::Justification::centredLeft, true);

    // The chip gets only what the title leaves, so the two cannot overlap: a compact header 120
    // wide splits into 94 and 26.
    const float chipW = juce::jmin (r.getWidth() - titleW, expandedView ? 96.0f : 62.0f);
    const juce::Rectangle<float> chip (r.getRight() - chipW + 1.0f, r.getY(), juce::jmax (0.0f, chipW - 2.0f), r.getHeight());
    g.setColour (at (accent, 0.12f));
    g.fillRoundedRectangle (chip, 4.0f);
    g.setColour (at (accent, 0.24f));
    g.drawRoundedRectangle (chip, 4.0f, 0.9f);
    g.setColour (at (juce::Colours::white, 0.74f));
    g.setFont (juce::Font (expandedView ? 9.3f : 9.0f));
    g.drawText (headerReadout(), chip, juce::Justification::centred, true);
}

void PrismSpectralVisualizer::paintSpectrum (juce::Graphics& g, juce::Rectangle<float> r) const
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth();
    // Not const, because the expanded view takes the split meter's strip off it before the focus
    // line is drawn.
    float h = r.getHeight();
    g.setColour (at (juce::Colours::white, 0.05f));
    // Seven lines at sixths include both edges, while the vertical ones below leave the edges out.
    // Rounding to whole units avoids lines smeared over two rows.
    for (int i = 0; i <= 6; ++i)
        g.fillRect (x, (float) juce::roundToInt (y + h * (float) i / 6.0f), w, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (kInteriorGridAlpha));
    for (int i = 1; i <= 7; ++i)
        g.fillRect ((float) juce::roundToInt (x + w * (float) i / 8.0f), y, 1.0f, h);

    const auto band = focusBand();
    const juce::Rectangle<float> bandArea (x + w * band.getStart(), y, w * band.getLength(), h);
    const auto bandTop = at (kCyan, smoothedBalance * 0.1f + 0.07f);
    // The end colour is the same cyan at alpha 0, so the band fades out without shifting its hue.
    g.setGradientFill (juce::ColourGradient (bandTop, bandArea.getCentreX(), y, bandTop.withAlpha ((juce::uint8) 0), bandArea.getCentreX(), y + h, false));
    g.fillRoundedRectangle (bandArea, 4.0f);

    const juce::PathStrokeType sharp (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const auto stroke = [&g, &sharp] (const juce::Path& p, juce::Colour c, float width)
    {
        g.setColour (c);
        auto type = sharp;
        type.setStrokeThickness (width);
        g.strokePath (p, type);
    };

    if (! expandedView)
    {
        std::array<float, kNumBands> bloom {};
        // The weights add up to 1, with the output slightly ahead: input 0.4 and output 0.8 give
        // 0.62.
        for (size_t k = 0; k < (size_t) kNumBands; ++k)
            bloom[k] = clampUnit (0.45f * smoothedInput[k] + 0.55f * smoothedOutput[k]);
        g.setColour (at (kCyan, smoothedDiffuse * 0.05f + smoothedBalance * 0.1f + 0.08f));
        g.fillPath (bandCurve (bloom, r, 0.02f, true));
        stroke (bandCurve (bloom, r, 0.0f, false), at (kPale, smoothedBalance * 0.14f + 0.72f), 1.6f);
    }
    else
    {
        // Both fills come before both lines, so that the output's fill does not cover the input's
        // line.
        g.setColour (at (juce::Colour (0xff2a96b5), smoothedMemory * 0.1f + 0.12f));
        g.fillPath (bandCurve (smoothedInput, r, 0.08f, true));
        g.setColour (at (kCyan, smoothedDiffuse * 0.08f + smoothedBalance * 0.22f + 0.16f));
        g.fillPath (bandCurve (smoothedOutput, r, 0.08f, true));
        stroke (bandCurve (smoothedInput, r, 0.0f, false), at (juce::Colours::white, 0.38f), 1.15f);
        stroke (bandCurve (smoothedOutput, r, 0.0f, false), at (kPale, smoothedBalance * 0.08f + 0.86f), 1.55f);

        const float lo = band.getStart(), hi = band.getEnd();
        // The exponent runs from 0.55 at warp -1 through 1.1 at 0 to 1.65 at +1: low values bow
        // the contour upwards, high ones make it sag. It stays positive, so the curve starts at
        // the bottom.
        const float e = 0.55f + 0.55f * (smoothedWarp + 1.0f);
        juce::Path warp;
        warp.preallocateSpace (3 * kNumBands);
        for (int i = 0; i < kNumBands; ++i)
        {
            // Steps outside the band clamp to t = 0 or 1 and pile up on its ends, so the contour
            // spans just the focus band. The 0.001 guards against dividing by a band of no width.
            const float t = juce::jlimit (0.0f, 1.0f, ((float) i / 63.0f - lo) / juce::jmax (hi - lo, 0.001f));
            const float bottom = y + h - 5.0f;
            const juce::Point<float> point (x + w * juce::jlimit (0.0f, 1.0f, lo + (hi - lo) * t), bottom + ((y + 6.0f) - bottom) * std::pow (t, e));
            if (i == 0)
                warp.startNewSubPath (point);
            else
                warp.lineTo (point);
        }
        g.setColour (at (kWarpLine, std::abs (smoothedWarp) * 0.16f + 0.22f));
        g.strokePath (warp, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

        const float s = juce::jmin (h, 7.0f);
        const juce::Point<float> centre (x, y + h - s / 2.0f);
        const auto meter = at (kCyan, smoothedSplit * 0.25f + 0.08f);
        // A radial gradient centred on the left edge fades out at half the width. The split
        // changes the brightness, from 0.08 to 0.33, not the length.
        g.setGradientFill (juce::ColourGradient (meter, centre, meter.withAlpha ((juce::uint8) 0), centre.translated (w / 2.0f, 0.0f), true));
        g.fillRoundedRectangle ({ x, y + h - s + 1.0f, w, juce::jmax (0.0f, s - 2.0f) }, 3.0f);
        // Must follow the meter, whose position is taken from the full height; from here on the
        // focus line ends above it.
        h -= s;
    }

    if (h > 4.0f)
    {
        g.setColour (at (kWarpLine, pulse * 0.2f + 0.42f));
        // Uses the focus itself, not the band's middle, since a band cut off at an edge is no
        // longer centred on it.
        g.fillRect ((float) juce::roundToInt (x + w * focusPosition()), y + 2.0f, 1.0f, h - 4.0f);
    }
}

void PrismSpectralVisualizer::paintReadouts (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent, juce::Colour title) const
{
    const struct
    {
        const char* name;
        // value is the printed number and level sets the brightness; the warp passes its
        // magnitude, so -0.8 glows as strongly as 0.8.
        float value, level;
    } chips[] = {
        { "Warp ", smoothedWarp, std::abs (smoothedWarp) },
        { "Mem ", smoothedMemory, smoothedMemory },
        { "Diff ", smoothedDiffuse, smoothedDiffuse },
        { "Split ", smoothedSplit, smoothedSplit },
    };
    // Taken before the loop, because each chip cuts its cell off r and the remaining width
    // shrinks.
    const float cellW = r.getWidth() / 4.0f;
    g.setFont (juce::Font (9.2f));
    for (const auto& chip : chips)
    {
        const auto cell = r.removeFromLeft (juce::jmin (cellW, r.getWidth())).reduced (2.0f, 0.0f);
        g.setColour (at (accent, chip.level * 0.08f + 0.1f));
        g.fillRoundedRectangle (cell, 4.0f);
        g.setColour (at (accent, chip.level * 0.12f + 0.22f));
        g.drawRoundedRectangle (cell, 4.0f, 0.9f);
        g.setColour (at (title, chip.level * 0.18f + 0.7f));
        g.drawText (chip.name + juce::String (chip.value, 2), cell, juce::Justification::centred, true);
    }
}

void PrismSpectralVisualizer::paint (juce::Graphics& g)
{
    if (getWidth() - 1 <= 0 || getHeight() - 1 <= 0)
        return;
    // The half-pixel inset centres the one-pixel outline on a pixel row instead of across two.
    const juce::Rectangle<float> bounds (0.5f, 0.5f, (float) getWidth() - 1.0f, (float) getHeight() - 1.0f);
    const auto colours = prismColours (FxVisualizerSkin (OMBRIX::UI::skinPaletteFor (this)));

    g.setGradientFill (juce::ColourGradient (scaled (colours.bodyTop), bounds.getTopLeft(), scaled (colours.bodyBottom), bounds.getBottomRight(), false));
    g.fillRoundedRectangle (bounds, 8.0f);
    g.setColour (at (colours.outline, colours.outlineAlpha));
    g.drawRoundedRectangle (bounds, 8.0f, 1.0f);
    const auto inner = bounds.reduced (1.6f);
    const auto wash = at (colours.accent, smoothedBalance * 0.05f + 0.05f);
    g.setGradientFill (juce::ColourGradient (wash, inner.getX(), inner.getY(), wash.withAlpha ((juce::uint8) 0), inner.getX(), inner.getBottom(), false));
    g.fillRoundedRectangle (inner, 7.0f);
    g.setColour (at (colours.glow, colours.glowAlpha * pulse));
    g.drawRoundedRectangle (inner, 7.0f, 0.9f);

    auto r = bounds.reduced (expandedView ? 10.0f : 8.0f);
    // Each slice is capped at the height left, so a low panel ends with empty areas, not negative
    // ones. Expanded at a height of 100, 79 remain inside the margins: 18 for the header, 24 for
    // the readouts, 4 for the gap and 33 for the spectrum.
    const auto header = r.removeFromTop (juce::jmin (expandedView ? 18.0f : 12.0f, r.getHeight()));
    juce::Rectangle<float> readouts;
    if (expandedView)
    {
        readouts = r.removeFromBottom (juce::jmin (24.0f, r.getHeight()));
        r.removeFromBottom (juce::jmin (4.0f, r.getHeight()));
    }
    // The title reads over the top-left quarter of the body's gradient, where it lies (the light skin's
    // near-white title read 2.3:1 there).
    const auto titleGround = scaled (colours.bodyTop).interpolatedWith (scaled (colours.bodyBottom), 0.25f);
    // The title is dimmed before the readability check, so the check sees the colour as it will be
    // drawn. The readouts get the plain title colour instead and dim it themselves.
    paintHeader (g, header, colours.accent, OMBRIX::UI::readableOver (at (colours.title, 0.92f), { scaled (colours.bodyTop), titleGround }));
    paintSpectrum (g, r);
    if (expandedView)
        paintReadouts (g, readouts, colours.accent, colours.title);

    if (bypassed)
    {
        // Drawn last, over the finished panel, with fixed alphas of about 25 percent for the veil
        // and 55 for the text; the dim is not applied to them.
        g.setColour (colours.overlayFill.withAlpha ((juce::uint8) 0x40));
        g.fillRoundedRectangle (bounds, 8.0f);
        g.setColour (colours.overlayText.withAlpha ((juce::uint8) 0x8c));
        g.setFont (juce::Font (12.0f, juce::Font::bold));
        g.drawText ("BYPASSED", bounds, juce::Justification::centred, true);
    }
}
} // namespace Vavavovuz
