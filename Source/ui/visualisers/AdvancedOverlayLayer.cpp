/*
 * Paints an oscillator's state as rings, dots and arcs around the centre of a clipping hexagon. On
 * one path, advance stores the newest state, picks the style from the mode and moves motionPhase;
 * on the other, a clock tick compares the level with the last tick's and keeps the flash going.
 * Paint reads what both left behind and changes none of the animation state, so extra paints do
 * not speed up the motion. Opacity is the common gate: at 0.001 or below, both the tick and paint
 * return at once.
 */
#include "ui/visualisers/AdvancedOverlayLayer.h"

#include "engine/AudibleBand.h"

#include "platform/NumericHelpers.h"
#include "ui/common/Geometry.h"
#include "ui/visualisers/VisualColours.h"

namespace OMBRIX::UI
{
namespace
{
using OMBRIX::Math::finiteOr;
using OMBRIX::Math::finiteOrZero;

constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;
constexpr int kTimerMs = 16;

// Takes the magnitude, so a negative amount draws like its positive twin: -0.3 gives 0.3.
// Non-finite input gives 0.
float unit (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, std::abs (v)) : 0.0f;
}

void fillDot (juce::Graphics& g, juce::Point<float> p, float radius)
{
    g.fillEllipse (p.x - radius, p.y - radius, 2.0f * radius, 2.0f * radius);
}

void strokeCircle (juce::Graphics& g, juce::Point<float> c, float r, float width)
{
    g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, width);
}
} // namespace

// The callback captures this, so frames must not outlive the layer; it is a member and goes with
// it.
AdvancedOverlayLayer::AdvancedOverlayLayer (ActivityClock& clock)
    : frames (clock, *this, kTimerMs, [this]
              { timerCallback(); })
{
    setOpaque (false);
    frames.start();
}

AdvancedOverlayLayer::~AdvancedOverlayLayer() = default;

void AdvancedOverlayLayer::setOpacity (float newOpacity) noexcept
{
    // Asks for no repaint itself: a new opacity shows at the next paint, which advance or a tick
    // requests.
    opacity = std::isfinite (newOpacity) ? juce::jlimit (0.0f, 1.0f, newOpacity) : 0.0f;
}

void AdvancedOverlayLayer::setStyle (int newStyle)
{
    // Values other than 1 fall back to 0, so paint has two styles to tell apart.
    const auto clockwork = newStyle == 1 ? 1 : 0;
    if (clockwork != clockworkMode)
    {
        clockworkMode = clockwork;
        repaint();
    }
}

void AdvancedOverlayLayer::setParts (const Parts& newParts)
{
    parts = newParts;
    repaint();
}

void AdvancedOverlayLayer::setLayerSwitches (const std::array<bool, 5>& s)
{
    // The index order here must match getLayerSwitches, or this comparison and a round trip
    // through the two would mix up the layers. The parts outside the five switches keep their
    // values.
    if (s == getLayerSwitches())
        return;
    parts.fmConstellation = s[0];
    parts.warpRing = s[1];
    parts.mutateRing = s[2];
    parts.unisonSwarm = s[3];
    parts.lfoTrails = s[4];
    repaint();
}

std::array<bool, 5> AdvancedOverlayLayer::getLayerSwitches() const noexcept
{
    return { parts.fmConstellation, parts.warpRing, parts.mutateRing, parts.unisonSwarm, parts.lfoTrails };
}

void AdvancedOverlayLayer::setPositionMarker (float position)
{
    positionMarker = unit (position);
}

void AdvancedOverlayLayer::setForgeActive (bool active)
{
    // Sets both flags because the triangle needs both: a later setParts can switch the part off
    // without touching forgeActive.
    forgeActive = active;
    parts.forgeTriangle = active;
}

void AdvancedOverlayLayer::setColours (juce::Colour newBase, juce::Colour newAccent)
{
    // A colour with zero alpha stands for "not set": base and accent then use their defaults. The
    // accent lasts until the next advance with a mode other than 0, which computes its own.
    baseColour = newBase;
    accentColour = newAccent;
    repaint();
}

void AdvancedOverlayLayer::setVisualState (const OscillatorVisualState& state)
{
    visual = state;
    ++statesReceived;
}

void AdvancedOverlayLayer::advance (const OscillatorVisualState& state, int mode)
{
    // Stored before the mode is looked at, so a hidden layer still holds the current state when it
    // is shown again.
    setVisualState (state);
    if (mode == 0)
    {
        setOpacity (0.0f);
        setStyle (0);
        setVisible (false);
        return;
    }

    setVisible (true);
    setOpacity (1.0f);
    setStyle (mode == 2 ? 1 : 0);
    // Switched on at each visible advance, overriding what setParts chose for these four. The five
    // layer switches are left alone.
    parts.ring = parts.levelPulse = parts.detuneSpiral = parts.cutoffArc = true;

    const auto L = unit (state.level), F = unit (state.fmAmount), W = unit (state.warpAmount), M = unit (state.mutateAmount);
    // The step is per call, not per second, so the speed follows how often advance runs. In mode 1
    // with warp and level at 0 a turn takes about 4400 calls; with both at 1 the step is 2.4 times
    // as large.
    if (mode == 1)
        motionPhase += (0.4f * W + L + 1.0f) * 0.000225f;
    else if (mode == 2)
        motionPhase += (0.3f * F + 1.0f + 0.6f * M) * 0.0001575f;
    // Drops the whole turns and keeps the remainder: 1.0002 becomes 0.0002. The phase stays small
    // enough for such tiny steps to register in a float.
    if (motionPhase > 1.0f)
        motionPhase -= std::floor (motionPhase);

    const juce::Colour orange (0xffff8c00);
    // Warp and mutate push the hue from orange towards green. Both at 1 would add 0.4, which is
    // held to 0.3.
    accentColour = juce::Colour::fromHSV (orange.getHue() + juce::jlimit (0.0f, 0.3f, 0.15f * W + 0.25f * M), orange.getSaturation(),
                                          orange.getBrightness(), 1.0f);
    repaint();
}

void AdvancedOverlayLayer::timerCallback()
{
    // The clock runs this only while the layer shows and the editor is awake.
    if (opacity <= 0.001f)
        return;

    // The pulse's memory: a rise of the level by more than 0.08 since the last tick flashes,
    // and the flash fades over twelve ticks however often the layer is painted.
    const auto L = unit (visual.level);
    // Compares neighbouring ticks, so a level creeping up by 0.05 a tick does not flash however
    // far it climbs. A new jump during a fade restarts it at 1, and the first value painted is
    // 0.92, since the fade below runs in the same tick.
    if (L - previousLevel > 0.08f)
        flash = 1.0f;
    previousLevel = L;
    flash = juce::jlimit (0.0f, 1.0f, flash - 0.08f);
    repaint();
}

juce::Colour AdvancedOverlayLayer::base (float alpha) const noexcept
{
    // Colours made here carry the layer's opacity already. Code that picks its own colour has to
    // multiply by opacity itself, as the warp and mutate rings do.
    const auto c = baseColour.getAlpha() != 0 ? baseColour : juce::Colours::white.withAlpha (VisualColours::alphaByte (0.85f));
    return VisualColours::at (c, alpha * opacity);
}

juce::Colour AdvancedOverlayLayer::accent (float alpha) const noexcept
{
    const auto c = accentColour.getAlpha() != 0 ? accentColour : juce::Colour (0xffff8c00);
    return VisualColours::at (c, alpha * opacity);
}

//==============================================================================
void AdvancedOverlayLayer::paint (juce::Graphics& g)
{
    if (opacity <= 0.001f)
        return;
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto outer = juce::Rectangle<float> (w, h).reduced (0.02f * w);
    if (outer.getWidth() <= 0.0f || outer.getHeight() <= 0.0f)
        return;
    const auto inner = outer.reduced (0.04f * w);
    const auto c = outer.getCentre();
    // Sizes follow the shorter side, so the figure stays round in an oblong layer. At 400 by 400,
    // B is 384, C about 155 and D about 128.
    const auto B = juce::jmin (outer.getWidth(), outer.getHeight());
    const auto C = 0.46f * 0.88f * B, D = 0.38f * 0.88f * B;

    juce::Graphics::ScopedSaveState save (g);
    // The clip is set before the scaling, so the hexagon keeps its full size while what is drawn
    // inside shrinks to 0.82 about the centre. Swapping the two would shrink the hexagon as well.
    g.reduceClipRegion (flatTopHexagon (c, juce::jmax (0.0f, juce::jmin (inner.getWidth(), inner.getHeight()) * 0.5f)));
    g.addTransform (juce::AffineTransform::scale (0.82f, 0.82f, c.x, c.y));

    if (parts.ring)
    {
        const auto Hr = juce::jmax (juce::jmax (0.006f * B, 1.0f) * 0.88f * 0.9f, 1.0f);
        g.setColour (base (0.18f));
        strokeCircle (g, c, 0.96f * C, Hr);
        g.setColour (base (0.88f));
        fillDot (g, polar (c, 0.995f * 0.96f * C, twoPi * positionMarker), 1.1f * Hr);
    }

    const auto any = parts.levelPulse || parts.detuneSpiral || parts.cutoffArc || parts.fmConstellation || parts.warpRing || parts.mutateRing
                     || parts.unisonSwarm || parts.lfoTrails || parts.forgeTriangle;
    // The ring does not count here: with the ring alone the work is done, and the clockwork gear
    // too needs at least one other part switched on.
    if (! any)
        return;
    // The gear replaces the separate layers, whichever of them are on; the ring above stays in
    // both styles.
    if (clockworkMode == 1)
    {
        paintGear (g, c, C, D);
        return;
    }
    if (parts.levelPulse)
        paintLevelPulse (g, c, C);
    if (parts.detuneSpiral)
        paintDetuneSpiral (g, c, 0.92f * C);
    if (parts.cutoffArc)
        paintCutoffArc (g, c, 0.98f * C);
    if (parts.fmConstellation || parts.warpRing || parts.mutateRing || parts.forgeTriangle)
        paintRingGroup (g, c, C, D);
    if (parts.unisonSwarm)
        paintUnisonSwarm (g, c, C);
    if (parts.lfoTrails)
        paintLfoTrails (g, c, C);
}

void AdvancedOverlayLayer::paintLevelPulse (juce::Graphics& g, juce::Point<float> c, float x)
{
    // The square root lifts quiet levels: 0.25 gives half the full radius, not a quarter.
    const auto f = std::sqrt (unit (visual.level));
    g.setColour (accent (0.18f * f + 0.12f));
    fillDot (g, c, 0.55f * x * f);
    if (flash > 0.001f)
    {
        g.setColour (accent (0.22f * flash));
        // As flash falls from 1 to 0 the circle widens from 0.4 to 0.85 of x and thins from 2 to
        // 1.
        strokeCircle (g, c, ((1.0f - flash) * 0.45f + 0.4f) * x, juce::jmax (2.0f * flash, 1.0f));
    }
}

void AdvancedOverlayLayer::paintDetuneSpiral (juce::Graphics& g, juce::Point<float> c, float x)
{
    const auto Dt = juce::jlimit (-2400.0f, 2400.0f, finiteOrZero (visual.pitchOffset));
    // Turns the offset into radians at 0.05 degrees a unit: 100 gives 5 degrees, and the limit of
    // 2400 gives 120.
    const auto a0 = Dt * 0.05f * pi / 180.0f;
    scratch.clear();
    for (int k = 0; k < 60; ++k)
    {
        const auto gk = (float) k / 59.0f;
        // The points sweep a quarter turn while the radius grows from 0.4 to 0.88 of x. Dividing
        // by 59 makes the last of the 60 points reach the end.
        const auto p = polar (c, 0.4f * x + 0.48f * x * gk, (gk + finiteOrZero (visual.lfoPhase[0])) * pi * 0.5f + a0);
        if (k == 0)
            scratch.startNewSubPath (p);
        else
            scratch.lineTo (p);
    }
    g.setColour (base (0.22f));
    g.strokePath (scratch, juce::PathStrokeType (1.0f));
    // The straight mark appears once the offset passes 6 either way, so a nearly tuned oscillator
    // shows the spiral alone.
    if (std::abs (Dt) > 6.0f)
    {
        g.setColour (base (0.75f));
        g.drawLine (juce::Line<float> (polar (c, 0.72f * x, a0), polar (c, 0.95f * x, a0)), 1.2f);
    }
}

void AdvancedOverlayLayer::paintCutoffArc (juce::Graphics& g, juce::Point<float> c, float x)
{
    // Position on a logarithmic scale from 20 Hz at 0 to 20 kHz at 1: 2000 Hz is log 100 / log
    // 1000, two thirds of a circle. The limits keep zero and negative cutoffs out of the
    // logarithm.
    const auto p = std::log (juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, finiteOr (visual.cutoffHz, 20000.0f)) / 20.0f) / std::log (1000.0f);
    if (p <= 0.0f)
        return;
    const auto Rq = juce::jlimit (0.0f, 1.0f, finiteOrZero (visual.resonance));
    const auto lw = juce::jmax (1.0f + 3.5f * Rq, 1.0f);
    juce::Path arc;
    // JUCE measures arc angles clockwise from the top, so the arc starts at nine o'clock.
    arc.addCentredArc (c.x, c.y, x, x, 0.0f, -pi * 0.5f, twoPi * p - pi * 0.5f, true);
    g.setColour (accent (0.75f));
    g.strokePath (arc, juce::PathStrokeType (lw));
    if (Rq > 0.01f)
    {
        g.setColour (accent (0.22f));
        g.strokePath (arc, juce::PathStrokeType (lw + 2.0f));
    }
}

void AdvancedOverlayLayer::paintRingGroup (juce::Graphics& g, juce::Point<float> c, float C, float D)
{
    if (parts.fmConstellation)
    {
        // From 4 dots at no FM to 64 at full; an amount of 0.5 gives 34.
        const auto n = juce::jlimit (4, 64, (int) (juce::jmin (unit (visual.fmAmount), 1.0f) * 60.0f + 4.0f));
        g.setColour (base (0.28f));
        for (int i = 0; i < n; ++i)
        {
            const auto a = twoPi * (float) i / (float) n + 0.5f * finiteOrZero (visual.lfoPhase[1]);
            // The radius depends on the dot's final angle, so the three lobes stay in place while
            // the LFO phase carries the dots through them.
            fillDot (g, polar (c, 0.9f * D + (0.95f * C - 0.9f * D) * (0.5f + 0.5f * std::sin (3.0f * a)), a), 1.2f);
        }
    }
    if (parts.warpRing)
    {
        g.setColour (VisualColours::at (juce::Colour (0xff20a0e0), 0.55f * opacity));
        // Grows from 0.65 to 0.92 of D, so the ring is visible even at no warp. The mutate ring
        // runs from 0.5 to 0.82 in the same way.
        strokeCircle (g, c, 0.65f * D + 0.27f * D * unit (visual.warpAmount), 1.6f);
    }
    if (parts.mutateRing)
    {
        g.setColour (VisualColours::at (juce::Colour (0xffe02050), 0.55f * opacity));
        strokeCircle (g, c, 0.5f * D + 0.32f * D * unit (visual.mutateAmount), 1.6f);
    }
    if (parts.forgeTriangle && forgeActive)
    {
        scratch.clear();
        for (int j = 0; j < 3; ++j)
        {
            // One unit of motionPhase is a whole turn, so its wrap from 1 to 0 leaves no visible
            // jump.
            const auto p = polar (c, 0.58f * D, twoPi * (float) j / 3.0f + twoPi * motionPhase);
            if (j == 0)
                scratch.startNewSubPath (p);
            else
                scratch.lineTo (p);
        }
        scratch.closeSubPath();
        g.setColour (accent (0.75f));
        g.strokePath (scratch, juce::PathStrokeType (1.2f));
    }
}

void AdvancedOverlayLayer::paintUnisonSwarm (juce::Graphics& g, juce::Point<float> c, float C)
{
    const auto K = 0.84f * C;
    const auto n = juce::jlimit (1, 16, (int) visual.unisonVoices);
    const auto s = juce::jlimit (0.0f, 1.0f, finiteOrZero (visual.unisonSpread));
    g.setColour (base (0.65f));
    strokeCircle (g, c, K, 2.0f * s + 0.6f);
    const auto N = 0.02f * K * s;
    for (int j = 0; j < n; ++j)
    {
        const auto a = twoPi * (float) j / (float) n + 0.3f * finiteOrZero (visual.lfoPhase[2]);
        // The offset runs from -3N to N, mostly inwards: with K = 100 and full spread, N is 2 and
        // the dots lie between 94 and 102. At no spread they sit on the circle.
        fillDot (g, polar (c, K + N * (2.0f * std::sin (2.0f * a) - 1.0f), a), 1.3f);
    }
}

void AdvancedOverlayLayer::paintLfoTrails (juce::Graphics& g, juce::Point<float> c, float C)
{
    const auto Cl = 0.78f * C;
    for (size_t j = 0; j < 4; ++j)
    {
        // The four radii step evenly from 0.85 down to 0.69 of Cl.
        const auto r = (0.85f - 0.16f * (float) j / 3.0f) * Cl;
        g.setColour (base (0.28f));
        strokeCircle (g, c, r, 0.8f);
        const auto a = twoPi * finiteOrZero (visual.lfoPhase[j]);
        // The dot is bright through the first half of the LFO's cycle and dim through the second:
        // a phase of 0.25 is bright, 0.75 dim.
        g.setColour (std::sin (a) >= 0.0f ? base (baseColour.getAlpha() != 0 ? baseColour.getFloatAlpha() : 0.85f) : base (0.15f));
        fillDot (g, polar (c, r, a), 1.2f);
    }
}

void AdvancedOverlayLayer::paintGear (juce::Graphics& g, juce::Point<float> c, float C, float D)
{
    scratch.clear();
    for (int i = 0; i < 24; ++i)
    {
        // Alternating radii on 24 points give 12 shallow teeth. The outline turns by 0.2 radians
        // per unit of motionPhase, while the spokes below follow the first LFO through a whole
        // turn.
        const auto p = polar (c, (i % 2 == 0 ? 0.8f : 0.76f) * C, twoPi * (float) i / 24.0f + 0.2f * motionPhase);
        if (i == 0)
            scratch.startNewSubPath (p);
        else
            scratch.lineTo (p);
    }
    scratch.closeSubPath();
    g.setColour (accent (0.6f));
    g.strokePath (scratch, juce::PathStrokeType (1.5f));
    g.setColour (base (76.0f / 255.0f));
    for (int k = 0; k < 6; ++k)
    {
        const auto a = twoPi * (float) k / 6.0f + twoPi * finiteOrZero (visual.lfoPhase[0]);
        g.drawLine (juce::Line<float> (polar (c, 0.9f * D, a), polar (c, 0.9f * C, a)), 1.4f);
    }
}
} // namespace OMBRIX::UI
