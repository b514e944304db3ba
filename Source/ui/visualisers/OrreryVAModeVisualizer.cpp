/*
 * Turns an oscillator's state and its latest audio frame into an animated picture, in two steps
 * that meet only in member state. pushFrame resamples the audio to 256 points and sets ramp
 * targets; timerCallback moves the ramps, integrates the phases and the energy, and asks for a
 * repaint. The paint methods then read those members without advancing them, so painting twice
 * between ticks gives the same picture. Nothing is drawn until a frame has been accepted.
 * Everything runs on the message thread, and the paint helpers share one scratch path, which each
 * user clears before filling.
 */
#include "ui/visualisers/OrreryVAModeVisualizer.h"

#include "engine/AudibleBand.h"

#include "platform/NumericHelpers.h"
#include "ui/common/Geometry.h"
#include "ui/visualisers/VisualColours.h"

namespace OMBRIX::UI
{
using namespace VisualColours;

namespace
{
using OMBRIX::Math::finiteOr;
using OMBRIX::Math::finiteOrZero;

constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;

float clampTo (float v, float lo, float hi) noexcept
{
    // finiteOr runs before the limit, so jlimit works on the replaced value and lo is the
    // fallback.
    return juce::jlimit (lo, hi, finiteOr (v, lo));
}

/** A stateless jitter in -0.5..0.5. */
float hash (float x) noexcept
{
    // The large factor leaves a fractional part that changes sharply with x, and subtracting 0.5
    // centres it. Equal x gives equal jitter, for example exactly -0.5 at x = 0, so the picture
    // shimmers only as clockT moves.
    const auto v = 43758.547f * std::sin (12.9898f * x);
    return v - std::floor (v) - 0.5f;
}

int nearest (float x) noexcept
{
    // Halves round away from zero, so 8.5 becomes 9.
    return (int) std::round (x);
}

const juce::Colour white (0xffffffff);
} // namespace

OrreryVAModeVisualizer::OrreryVAModeVisualizer (ActivityClock& activity)
    : frames (activity, *this, kTimerMs, [this]
              { timerCallback(); })
{
    // The lambda keeps a reference to the activity clock, which therefore has to outlive this
    // source. setClock puts another source in its place.
    clock.setSource ([&activity]
                     { return activity.getAnimationMs(); });
    setOpaque (false);
    // A juce::AudioBuffer does not zero its memory when it is created, and getDisplayFrame may be
    // called before the first push.
    displayFrame.clear();
    for (size_t i = 0; i < ramps.size(); ++i)
    {
        // The lengths count calls to getNextValue, not milliseconds. An onset arrives in two ticks
        // and cutoffMotion in three, while the other inputs take five, about 80 ms at a 16 ms
        // timer.
        const auto steps = i == onset ? 2 : (i == cutoffMotion ? 3 : 5);
        ramps[i].reset (steps);
    }
    // These two start at 1 instead of 0, so before any push the cutoff stands at the top of its
    // scale and one orbit is counted.
    ramps[cutoff].setCurrentAndTargetValue (1.0f);
    ramps[voices].setCurrentAndTargetValue (1.0f);
    // Starting comes last so that the first tick finds the clock source and the ramps set up.
    frames.start();
}

OrreryVAModeVisualizer::~OrreryVAModeVisualizer() = default;

void OrreryVAModeVisualizer::setColours (juce::Colour primary, juce::Colour secondary)
{
    // Equal colours return early, so a caller may pass them repeatedly without causing repaints.
    if (primary == primaryColour && secondary == secondaryColour)
        return;
    primaryColour = primary;
    secondaryColour = secondary;
    repaint();
}

// The audio and the state are handled apart: an empty or refused frame leaves displayFrame as it
// was, yet the ramp targets and LFO phases below are still updated.
void OrreryVAModeVisualizer::pushFrame (const OscillatorVisualState& s, const juce::AudioBuffer<float>& frame)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto n = frame.getNumSamples();
    if (frame.getNumChannels() > 0 && n > 0)
    {
        const auto now = (juce::uint32) clock.nowMs();
        // Unsigned subtraction stays right when the 32-bit counter wraps: from 0xfffffff8 to 8 the
        // difference is 16, and the frame is accepted.
        if ((juce::uint32) (now - lastFrameMs) >= 16u)
        {
            lastFrameMs = now;
            const auto* src = frame.getReadPointer (0);
            auto* out = displayFrame.getWritePointer (0);
            // Linear interpolation stretches or shrinks channel 0 to 256 points, with the first
            // and last samples kept exactly. For n = 512, point 1 reads position 511 / 255 =
            // 2.004, which is sample 2 plus 0.4 percent of the step to sample 3. The inner jmin
            // stops k + 1 from passing the end at the last point, and a one-sample frame fills all
            // 256 points with that sample.
            for (int i = 0; i < 256; ++i)
            {
                const auto p = (float) i * (float) (n - 1) / 255.0f;
                const auto k = juce::jmin ((int) p, n - 1);
                out[i] = finiteOrZero (src[k] + (src[juce::jmin (k + 1, n - 1)] - src[k]) * (p - (float) k));
            }
            hasFrame = true;
            ++framesAccepted;
        }
    }

    // The cutoff is placed on a logarithmic scale from 20 Hz at 0 to 20 kHz at 1, so 1000 Hz gives
    // (3 - 1.301) / 3 = 0.566. The frequency is limited before the logarithm is taken.
    const auto logMin = std::log10 (20.0f), logMax = std::log10 (20000.0f);
    // The order must match the Input enum, because the values are copied to the ramps by index. A
    // new input needs its enum entry and its line here at the same position; a missing last line
    // would compile and leave that target at 0. The detune slot is fed by reservedD and the glow
    // slot by reservedE.
    const float targets[numInputs] = {
        clampTo (s.level, 0.0f, 1.5f),
        clampTo (s.pitchOffset, -2400.0f, 2400.0f),
        clampTo (s.unisonVerticalSpread, 0.0f, 1.0f),
        clampTo (s.unisonStructure, 0.0f, 1.0f),
        clampTo (s.unisonSpread, 0.0f, 1.0f),
        clampTo (s.warpAmount, 0.0f, 1.0f),
        clampTo (s.mutateAmount, 0.0f, 1.0f),
        (std::log10 (juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, finiteOr (s.cutoffHz, 20000.0f))) - logMin) / (logMax - logMin),
        clampTo (s.resonance, 0.0f, 1.0f),
        clampTo (s.fmAmount, 0.0f, 1.0f),
        clampTo (s.fmDepth, 0.0f, 1.0f),
        clampTo (s.onset, 0.0f, 1.0f),
        clampTo (s.cutoffMotion, -1.0f, 1.0f),
        clampTo (s.reservedD, -24.0f, 24.0f),
        clampTo (s.reservedE, 0.0f, 1.0f),
        (float) juce::jlimit (1, 16, (int) s.unisonVoices),
    };
    // This only sets the goals; the current values move in timerCallback. A target equal to the
    // present one does not restart its ramp, so steady state can be pushed on each tick.
    for (size_t i = 0; i < ramps.size(); ++i)
        ramps[i].setTargetValue (targets[i]);
    // The phases bypass the ramps and take effect at once. A ramp across the wrap from 1 to 0
    // would run backwards through the whole cycle.
    for (size_t i = 0; i < lfoPhases.size(); ++i)
        lfoPhases[i] = clampTo (s.lfoPhase[i], 0.0f, 1.0f);
    pushedSinceTick = true;
}

int OrreryVAModeVisualizer::getOrbitCount() const noexcept
{
    // The ramp is rounded while it moves, so orbits appear one by one: from 1 to 4 voices it
    // passes 1.6, 2.2, 2.8, 3.4 and 4.0, which gives 2, 2, 3, 3 and 4 orbits.
    return juce::jmin (6, juce::jlimit (1, 12, nearest (value (voices))));
}

std::pair<float, float> OrreryVAModeVisualizer::getCutoffArc() const noexcept
{
    const auto fc = value (cutoff);
    // The cutoff serves directly as turns: 0.5 puts the centre at 6 o'clock with a half-span of
    // 0.35 pi, or 63 degrees. At 1 the centre is back at 12 o'clock and the half-span has grown to
    // 99 degrees.
    return { fc, pi * (0.15f + 0.4f * fc) };
}

void OrreryVAModeVisualizer::timerCallback()
{
    // The clock runs this only while the view shows, and its animation time stands still at rest.
    const auto now = clock.nowSeconds();
    // A negative lastTickSeconds marks the first tick, which has no predecessor to measure from.
    // Later steps are held to 0..0.1 s, so a 3 s gap moves the picture by 0.1 s and a clock that
    // steps back moves it by nothing.
    const auto dt = lastTickSeconds < 0.0 ? 1.0f / 60.0f : (float) juce::jlimit (0.0, 0.1, now - lastTickSeconds);
    lastTickSeconds = now;
    // With time at rest, a tick goes on only if something was pushed since the last one. The ramps
    // then take one step and the view repaints, while the phases and energy keep their values
    // because dt is 0.
    if (dt <= 0.0f && ! std::exchange (pushedSinceTick, false))
        return;
    // The exchange above is skipped when dt is positive, so the flag has to be cleared here as
    // well.
    pushedSinceTick = false;
    for (auto& r : ramps)
        r.getNextValue();

    const auto Lc = juce::jlimit (0.0f, 1.25f, value (level));
    // Only the size of the pitch offset counts, and it saturates at 1200 although pushFrame admits
    // 2400. The power lifts small offsets: 100 gives (1 / 12) ^ 0.55 = 0.25 rather than 0.08.
    const auto Dc = std::pow (juce::jmin (std::abs (value (pitchOffset)), 1200.0f) / 1200.0f, 0.55f);
    const auto Jd = juce::jlimit (0.0f, 1.0f, std::abs (value (detune)) / 24.0f);
    const auto Dq = 0.95f * Dc;
    const auto Fd = value (fmDepth), Fa = value (fmAmount), Re = value (glow), Fc = value (cutoff), Rc = value (structure);

    // A leaky sum: movement of the cutoff, onsets, FM and glow feed it, and the exponential drains
    // it at 4.5 per second, rising to 7.5 at full resonance. Since dt is in both parts, the result
    // depends little on the tick rate. An onset held at 1 with the other inputs at 0 settles near
    // 0.29.
    energy = std::exp (-(3.0f * juce::jlimit (0.0f, 1.0f, value (resonance)) + 4.5f) * dt)
             * (energy + dt * (0.85f * std::abs (value (cutoffMotion)) + 1.35f * juce::jlimit (0.0f, 1.0f, value (onset)) + (0.75f * Fa + 0.35f) * Fd + 0.55f * Re));
    // The largest step is 0.1 * 1.72 = 0.172 radians, so one subtraction is enough to bring the
    // phase back into range.
    orbitPhase += dt * (0.35f * Jd + Dq + 0.22f + 0.2f * Fd);
    if (orbitPhase > twoPi)
        orbitPhase -= twoPi;
    // This phase counts turns, not radians. Its largest step is about 0.25, so again a single
    // subtraction suffices, and the arc that reads it closes smoothly over the wrap.
    sweepPhase += dt * (Dq + 0.3f + 0.3f * Lc + 0.65f * Fc + 0.25f * Fd);
    if (sweepPhase > 1.0f)
        sweepPhase -= 1.0f;
    // Left to grow without a wrap, since sines read it at rates such as 0.7 and 0.9 and would jump
    // if it were folded at two pi.
    clockT += dt * (0.75f * Rc + 0.4f + 0.35f * Fd + 0.15f * Re);

    if (hasFrame)
        repaint();
}

//==============================================================================
void OrreryVAModeVisualizer::paint (juce::Graphics& g)
{
    if (! hasFrame)
        return;
    // Sizes in the helpers are fractions of the shorter side, so the picture keeps its proportions
    // in any view.
    const auto m = (float) juce::jmin (getWidth(), getHeight());
    const juce::Point<float> c ((float) getWidth() * 0.5f, (float) getHeight() * 0.5f);

    juce::Graphics::ScopedSaveState save (g);
    // The clip covers the layers that follow, and the saved state removes it on return. They are
    // painted back to front: background, core, orbits, front.
    g.reduceClipRegion (flatTopHexagon (c, 0.48f * 0.85f * m));
    paintBackground (g, m, c);
    paintCore (g, m, c);
    const auto count = getOrbitCount();
    for (int j = 0; j < count; ++j)
        paintOrbit (g, m, c, j, count);
    paintFront (g, m, c);
}

void OrreryVAModeVisualizer::paintBackground (juce::Graphics& g, float m, juce::Point<float> c)
{
    // A slow pulse between 0.1 and 1.0 that the wash and both rings share, so they swell together.
    const auto k = 0.55f + 0.45f * std::sin (0.7f * clockT);
    juce::ColourGradient bg (at (juce::Colour (0xff07090c), 0.85f), c.x, c.y, juce::Colour (0xff050506), c.x + 0.48f * m, c.y, true);
    bg.addColour (0.25, at (juce::Colour (0xff0b0f16), 0.55f));
    g.setGradientFill (bg);
    g.fillRect (getLocalBounds());

    const auto r = 0.312f * m;
    // The gradient ends at 0.12 m, well inside the 0.312 m ellipse, and is already transparent at
    // 85 percent of that, so the edge of the ellipse cannot be seen.
    juce::ColourGradient wash (at (primaryColour, 0.1f * k), c.x, c.y, juce::Colours::transparentBlack, c.x + 0.12f * m, c.y, true);
    wash.addColour (0.35, at (secondaryColour, 0.05f * k));
    wash.addColour (0.85, juce::Colours::transparentBlack);
    g.setGradientFill (wash);
    g.fillEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r);

    const auto ring = 0.41f * m, a = 0.06f * k + 0.08f;
    g.setColour (at (primaryColour, a));
    g.drawEllipse (c.x - ring, c.y - ring, 2.0f * ring, 2.0f * ring, 1.2f);
    const auto inner = 0.86f * ring;
    g.setColour (at (secondaryColour, 0.7f * a));
    g.drawEllipse (c.x - inner, c.y - inner, 2.0f * inner, 2.0f * inner, 0.8f);
}

void OrreryVAModeVisualizer::paintCore (juce::Graphics& g, float m, juce::Point<float> c)
{
    const auto Lc = juce::jlimit (0.0f, 1.25f, value (level));
    const auto Dc = std::pow (juce::jmin (std::abs (value (pitchOffset)), 1200.0f) / 1200.0f, 0.55f);
    const auto Rd = value (detune);
    const auto Jd = juce::jlimit (0.0f, 1.0f, std::abs (Rd) / 24.0f);
    const auto On = value (onset), Fd = value (fmDepth), Fa = value (fmAmount);
    const auto l = 0.115f * m, G = 0.195f * m;
    // The 0.2 keeps the core visible in silence. With no energy or onset a level of 1 gives 0.75,
    // and the limit matters when loud level, onset and energy add up past 1.
    const auto I = juce::jlimit (0.0f, 1.0f, 0.35f * energy + 0.55f * Lc + 0.2f + 0.2f * On);
    const auto Gm = juce::jlimit (0.0f, 1.0f, 0.65f * Fd + 0.55f * Fa);
    const auto Ho = juce::jlimit (0.0f, 1.0f, value (glow));
    const auto base = mix (secondaryColour, primaryColour, value (cutoff));
    const auto hot = mix (base, white, 0.25f * Gm + 0.1f);

    // The gradient reaches transparent exactly at the ellipse's radius G, which leaves no hard
    // edge.
    juce::ColourGradient glowFill (at (hot, 0.2f * I), c.x, c.y, juce::Colours::transparentBlack, c.x + G, c.y, true);
    glowFill.addColour (0.25, at (hot, 0.14f * I));
    glowFill.addColour (0.7, at (primaryColour, 0.06f * I));
    g.setGradientFill (glowFill);
    g.fillEllipse (c.x - G, c.y - G, 2.0f * G, 2.0f * G);

    const auto s = std::sin (1.4f * orbitPhase + 0.6f * clockT);
    juce::ColourGradient disc (at (juce::Colour (0xff0b1018), 0.95f), c.x - 0.25f * l, c.y - 0.35f * l, at (hot, 0.85f + 0.1f * I), c.x + 0.35f * l,
                               c.y + (0.2f + 0.06f * s) * l, false);
    disc.addColour (0.4, at (hot, 0.55f + 0.25f * I));
    g.setGradientFill (disc);
    g.fillEllipse (c.x - l, c.y - l, 2.0f * l, 2.0f * l);

    g.setColour (at (primaryColour, 0.1f * I + 0.12f));
    g.drawEllipse (c.x - l, c.y - l, 2.0f * l, 2.0f * l, 1.2f);
    g.setColour (at (secondaryColour, 0.08f * I + 0.08f));
    g.drawEllipse (c.x - 0.76f * l, c.y - 0.76f * l, 1.52f * l, 1.52f * l, 0.9f);

    if (Jd > 0.01f)
    {
        // A detune of 7 gives 11 ticks, and from 12 upwards the count stays at 16. The lower limit
        // also keeps the division by n valid.
        const auto n = juce::jlimit (4, 16, nearest (std::abs (Rd) + 4.0f));
        g.setColour (at (mix (base, white, 0.2f * Jd), 0.1f * Jd + 0.03f));
        for (int i = 0; i < n; ++i)
        {
            const auto a = twoPi * (float) i / (float) n + 0.45f * orbitPhase;
            const auto r0 = 1.02f * l, r1 = (1.11f + 0.05f * Jd) * l;
            g.drawLine (c.x + r0 * std::cos (a), c.y + 0.9f * r0 * std::sin (a), c.x + r1 * std::cos (a), c.y + 0.9f * r1 * std::sin (a), 1.0f);
        }
    }

    // The lens: a square turned by the orbit and squashed, showing the frame.
    const auto K = 0.72f * l;
    // The lens follows the orbit, faster with pitch offset. The second LFO phase swings it by up
    // to 0.425 radians either way, and detune turns it by a signed 0.35 radians per 12 units.
    const auto thetaL = (0.65f * Dc + 0.55f) * orbitPhase + 0.85f * (lfoPhases[1] - 0.5f) + 0.35f * Rd / 12.0f;
    const auto q = 0.92f - 0.01f * std::sin (0.9f * orbitPhase + 2.2f * Gm);
    // The point is rotated first and squashed second, so the flattening stays vertical on screen
    // while the lens turns.
    const auto map = [&] (float x, float y)
    { return juce::Point<float> (c.x + x * std::cos (thetaL) - y * std::sin (thetaL), c.y + q * (x * std::sin (thetaL) + y * std::cos (thetaL))); };
    juce::Path lens;
    lens.startNewSubPath (map (0.0f, -K));
    lens.lineTo (map (K, 0.0f));
    lens.lineTo (map (0.0f, K));
    lens.lineTo (map (-K, 0.0f));
    lens.closeSubPath();
    const auto box = lens.getBounds();
    const auto x0 = box.getX(), y0 = box.getY(), x1 = box.getRight(), y1 = box.getBottom();
    {
        // This inner state ends the lens clip before the rim is stroked; otherwise the outer half
        // of the rim's stroke would be cut away.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (lens);
        juce::ColourGradient fill (at (juce::Colour (0xff0a0f16), 0.75f), x0 - 1.0f, y0 - 1.0f, at (hot, 0.25f * I + 0.22f), x1 + 1.0f, y1 + 1.0f, true);
        fill.addColour (0.55, at (primaryColour, 0.1f * I + 0.1f));
        g.setGradientFill (fill);
        g.fillRect (box.expanded (1.0f));

        const auto hr = (y1 - y0) / 10.0f;
        for (int i = 0; i < 10; ++i)
        {
            g.setColour (at (primaryColour, (0.35f * std::sin (0.9f * clockT + (float) i) + 0.65f) * (0.05f * I + 0.04f)));
            // The half row centres each line in its tenth of the box, so the first lies at 5
            // percent of the height.
            const auto y = y0 + ((float) i + 0.5f) * hr;
            g.drawLine (x0, y, x1, y, 1.0f);
        }

        const auto e = 0.26f * K;
        const auto left = x0 + e, top = y0 + e;
        const auto iw = juce::jmax (x1 - x0 - 2.0f * e, 0.0f), ih = juce::jmax (y1 - y0 - 2.0f * e, 0.0f);
        // The wave's height may exceed the inner box, up to 1.32 times ih to each side when all
        // three drives are at 1. The lens clip cuts off what goes beyond the outline.
        const auto A = (0.42f + 0.35f * I + 0.35f * Gm + 0.2f * Ho) * ih;
        const auto* s3 = displayFrame.getReadPointer (0);
        scratch.clear();
        // Every third display point is read, the last being 3 * 83 = 249. The count may not pass
        // 86 without changing the stride, and the 83 in the x position has to stay one below the
        // count.
        for (int i = 0; i < 84; ++i)
        {
            const auto h = hash (7.2f * (float) i + clockT);
            // tanh keeps loud samples within -1..1 while FM raises the gain from 1.2 to 3. A
            // sample of 0.5 without FM gives tanh (0.6) = 0.54; FM then adds a ripple and glow
            // adds jitter.
            const auto v = std::tanh ((1.8f * Gm + 1.2f) * s3[3 * i]) + 0.1f * Gm * std::sin (0.65f * (float) i + 0.7f * clockT) + 0.06f * Ho * h;
            const juce::Point<float> p (left + (float) i * iw / 83.0f, top + ih * 0.5f - v * A);
            if (i == 0)
                scratch.startNewSubPath (p);
            else
                scratch.lineTo (p);
        }
        const auto wave = mix (hot, white, 0.55f);
        // The same path is stroked twice, wide first and thin on top, which gives the line a soft
        // halo.
        g.setColour (at (wave, 0.22f * I + 0.22f));
        g.strokePath (scratch, juce::PathStrokeType (0.8f * I + 2.4f));
        g.setColour (at (wave, 0.55f + 0.25f * I));
        g.strokePath (scratch, juce::PathStrokeType (0.25f * Gm + 1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    const auto rim = mix (hot, primaryColour, 0.35f);
    const auto X = 0.16f * I + 0.1f;
    g.setColour (at (mix (rim, white, 0.55f), (0.65f * Gm + 0.55f) * X));
    g.strokePath (lens, juce::PathStrokeType (2.2f));
    g.setColour (at (rim, 1.05f * X));
    g.strokePath (lens, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    if (Jd > 0.02f)
    {
        // These spokes use their own count: a detune of 7 gives 9, and from 10 upwards it stays at
        // 12. They turn with the lens, at 0.6 of its angle, and take their colour from the sign of
        // the detune.
        const auto n = juce::jlimit (2, 12, nearest (std::abs (Rd)) + 2);
        g.setColour (at (mix (Rd >= 0.0f ? primaryColour : secondaryColour, white, 0.35f * Jd + 0.2f), 0.1f * Jd + 0.06f));
        for (int i = 0; i < n; ++i)
        {
            const auto a = twoPi * (float) i / (float) n + 0.6f * thetaL;
            const auto r0 = 0.92f * l, r1 = (1.02f + 0.1f * Jd) * l;
            g.drawLine (c.x + r0 * std::cos (a), c.y + r0 * std::sin (a), c.x + r1 * std::cos (a), c.y + r1 * std::sin (a), 1.0f);
        }
    }
    if (Ho > 0.02f)
    {
        const auto r = (0.35f * Ho + 1.1f) * l;
        g.setColour (at (mix (primaryColour, white, 0.3f), 0.1f * Ho + 0.04f));
        g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, 1.0f);
    }
}

void OrreryVAModeVisualizer::paintOrbit (juce::Graphics& g, float m, juce::Point<float> c, int j, int count)
{
    const auto Lc = juce::jlimit (0.0f, 1.25f, value (level));
    const auto Dc = std::pow (juce::jmin (std::abs (value (pitchOffset)), 1200.0f) / 1200.0f, 0.55f);
    const auto Rb = value (verticalSpread), Rc = value (structure), Mu = value (mutate), Wp = value (warp), Sp = value (spread);

    // The orbit's place relative to the middle one: a single orbit gets 0, and six run from -0.417
    // to 0.417. It drives radius, start angle and brightness below.
    const auto mj = ((float) j - (float) (count - 1) * 0.5f) / (float) juce::jmax (count, 1);
    // Without vertical spread six orbits lie within 0.0042 m of the 0.26 m radius, nearly on top
    // of each other; full spread widens that to 0.027 m.
    const auto rj = m * (0.26f + mj * (0.01f + 0.055f * Rb));
    const auto Aj = (0.055f + 0.08f * Lc) * m * (0.75f + 0.65f * Mu);
    // The first LFO phase sways the start angle by up to an eighth of a turn either way, and
    // spread fans the orbits apart.
    const auto w = (0.65f + 0.35f * Dc) * orbitPhase + twoPi * mj * (0.06f + 0.24f * Sp) + twoPi * (0.25f * lfoPhases[0] - 0.125f);
    const auto E = 0.5f * Wp * std::sin (0.8f * clockT + 3.0f * mj);
    const auto tilt = 0.018f + 0.018f * Dc;
    const auto c1 = mix (primaryColour, secondaryColour, 0.25f + 0.55f * Rc);
    const auto c2 = mix (c1, white, 0.5f);
    // Inner places in the row are brighter: the first factor is 1 for the middle and 0.775 for the
    // outermost of six.
    const auto B = (0.55f + 0.45f * (1.0f - 1.2f * std::abs (mj))) * (0.12f + 0.24f * Lc);

    const auto* s = displayFrame.getReadPointer (0);
    scratch.clear();
    for (int k = 0; k < 256; ++k)
    {
        const auto t = (float) k / 255.0f;
        const auto a = twoPi * t + w;
        const auto h = hash (0.7f * clockT + 91.0f * t + 17.0f * mj);
        // The sample, softly limited, plus a little jitter becomes a displacement in pixels. Aj
        // scales both, so level and mutate enlarge the jitter along with the wave.
        const auto M = (h * (0.04f + 0.1f * Rc) * (0.25f + 0.75f * Mu) + std::tanh ((1.6f + 1.4f * Mu) * s[k])) * Aj;
        // Warp bends the circle into three lobes of up to 12 percent, and the displacement pushes
        // the point outwards or inwards.
        const auto R = (1.0f + 0.12f * Wp * std::sin (3.0f * a + E)) * rj + (0.85f + 0.15f * std::cos (2.0f * a)) * M;
        // The ellipse comes from the 0.74 factor, and tilt flattens it further: a silent, unwarped
        // orbit of radius 0.26 m with no pitch offset has a half-height of 0.1924 m - 0.018 m =
        // 0.174 m. The term in M shifts the point vertically, so the wave also shows at the sides.
        const juce::Point<float> p (c.x + R * std::cos (a), c.y + 0.74f * R * std::sin (a) + 0.25f * M - tilt * m * std::sin (a));
        if (k == 0)
            scratch.startNewSubPath (p);
        else
            scratch.lineTo (p);
    }
    g.setColour (at (c2, 0.25f * (0.4f + 0.55f * Rc) * B));
    g.strokePath (scratch, juce::PathStrokeType (2.0f));
    g.setColour (at (brightened (c1, 0.35f), (0.7f + 0.3f * (1.0f - Rc)) * B));
    g.strokePath (scratch, juce::PathStrokeType (0.9f));
}

void OrreryVAModeVisualizer::paintFront (juce::Graphics& g, float m, juce::Point<float> c)
{
    const auto Lc = juce::jlimit (0.0f, 1.25f, value (level));
    const auto Dc = std::pow (juce::jmin (std::abs (value (pitchOffset)), 1200.0f) / 1200.0f, 0.55f);
    const auto Rc = value (structure), Fc = value (cutoff), Rs = value (resonance), Fd = value (fmDepth), Fa = value (fmAmount);
    const auto Re = value (glow), On = value (onset);

    // Arc angles start at 12 o'clock and grow clockwise, as juce::Path::addCentredArc takes them.
    const auto arc = [&] (float rx, float ry, float centreTurns, float halfSpan)
    {
        juce::Path p;
        p.addCentredArc (c.x, c.y, rx, ry, 0.0f, twoPi * centreTurns - halfSpan, twoPi * centreTurns + halfSpan, true);
        return p;
    };
    const juce::PathStrokeType::JointStyle curved = juce::PathStrokeType::curved;
    g.setColour (at (mix (primaryColour, white, 0.55f), 0.1f + 0.22f * Lc));
    // The sweep takes its centre from sweepPhase in turns, and structure widens its half-span from
    // 36 to 68 degrees.
    g.strokePath (arc (0.39f * m, 0.39f * 0.74f * m, sweepPhase, pi * (0.2f + 0.18f * Rc)),
                  juce::PathStrokeType (Dc + 1.6f, curved, juce::PathStrokeType::rounded));

    const auto [centreTurns, halfSpan] = getCutoffArc();
    g.setColour (at (mix (mix (secondaryColour, primaryColour, 0.4f + 0.6f * Fc), white, 0.25f * Rs), 0.06f + 0.18f * Fc + 0.14f * Rs));
    g.strokePath (arc (0.335f * m, 0.335f * 0.72f * m, centreTurns, halfSpan), juce::PathStrokeType (1.1f + 2.1f * Rs, curved, juce::PathStrokeType::rounded));

    if (Fd > 0.02f)
    {
        // FM depth decides whether satellites appear, while FM amount sets their number: 0.5 gives
        // 8.5, rounded to 9.
        const auto n = juce::jlimit (3, 14, nearest (11.0f * Fa + 3.0f));
        const auto rd = m * (0.0042f + 0.0065f * Fa + 0.003f * Re);
        const auto colour = mix (mix (primaryColour, white, 0.55f), secondaryColour, 0.25f);
        const auto a0 = (0.02f + 0.16f * Fd) * (0.55f + 0.45f * Fa);
        for (int i = 0; i < n; ++i)
        {
            const auto angle = (0.65f + 0.45f * Fa) * orbitPhase + twoPi * (float) i / (float) n + 1.2f * (lfoPhases[2] - 0.5f);
            // The jitter shifts each satellite by at most 0.005 m, and i in its argument gives
            // each one its own path.
            const auto r = 0.405f * m + 0.008f * m * Re + 0.01f * m * hash (0.6f * clockT + 81.0f * (float) i / (float) n);
            const auto x = c.x + r * std::cos (angle), y = c.y + 0.78f * r * std::sin (angle);
            g.setColour (at (colour, (0.65f + 0.35f * std::sin (clockT + (float) i)) * a0));
            g.fillEllipse (x - rd, y - rd, 2.0f * rd, 2.0f * rd);
        }
    }
    // Either input alone brings up this ring, whose radius breathes between 0.215 m and 0.255 m.
    if (Re > 0.05f || On > 0.05f)
    {
        const auto r = (0.235f + 0.02f * std::sin (1.7f * clockT)) * m;
        g.setColour (at (mix (primaryColour, white, 0.4f), 0.03f + 0.12f * Re + 0.1f * On));
        g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, 1.0f);
    }
    // The centre's pulse runs from 0.1 to 1.0, faster with pitch offset, and stored energy lifts
    // it further, so the dot stays brighter for a moment after an onset.
    const auto Kp = 0.55f + 0.45f * std::sin ((1.1f + 0.7f * Dc) * clockT) + 0.22f * energy;
    g.setColour (at (secondaryColour, 0.06f + 0.1f * Kp));
    g.drawEllipse (c.x - 0.06f * m, c.y - 0.06f * m, 0.12f * m, 0.12f * m, 1.0f);
    g.setColour (at (primaryColour, 0.12f + 0.16f * Kp));
    g.fillEllipse (c.x - 0.018f * m, c.y - 0.018f * m, 0.036f * m, 0.036f * m);
}
} // namespace OMBRIX::UI
