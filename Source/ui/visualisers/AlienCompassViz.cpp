/*
 * Turns oscillator snapshots into an animated hexagonal instrument face, in stages that share one
 * Impl. pushFrame only stores the newest state; on each clock frame timerCallback eases that state
 * into the animation values and asks for a repaint; paint reads those values and changes none of
 * them. The pace of pushes therefore does not set the speed of the smoothing. Nothing is drawn
 * until a usable buffer has been pushed and a later clock frame has raised the presence. The
 * colours and the hexagon are kept between paints and renewed when the palette or the size
 * changes.
 */
#include "ui/visualisers/AlienCompassViz.h"

#include "platform/NumericHelpers.h"
#include "ui/common/Geometry.h"
#include "ui/visualisers/VisualColours.h"
#include "ui/visualisers/VisualiserSkin.h"

namespace OMBRIX::UI
{
using namespace VisualColours;

namespace
{
using OMBRIX::Math::finiteOr;
using OMBRIX::Math::finiteOrZero;

constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;
constexpr int kTimerMs = 16;

// Keeps the top 24 of the generator's 32 bits and scales by 2^-24. A float holds 24 bits exactly,
// so the result cannot round up to 1 and stays in [0, 1).
float uniform (std::mt19937& random) noexcept
{
    return (float) (random() >> 8) * (1.0f / 16777216.0f);
}
} // namespace

//==============================================================================
AlienCompassViz::AlienCompassViz (ActivityClock& clock) : impl (std::make_unique<Impl> (*this, clock)) {}
AlienCompassViz::~AlienCompassViz() = default;

void AlienCompassViz::paint (juce::Graphics& g) { impl->paint (g); }
void AlienCompassViz::resized() { impl->rebuildHexagon(); }
int AlienCompassViz::getFramesReceived() const noexcept { return impl->framesReceived; }

// The state is taken and counted even when the buffer is unusable. The samples are not read: the
// buffer's size alone decides whether frameArrived latches, and a later empty buffer does not
// clear it.
void AlienCompassViz::pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame)
{
    JUCE_ASSERT_MESSAGE_THREAD
    impl->state = state;
    ++impl->framesReceived;
    if (frame.getNumChannels() >= 1 && frame.getNumSamples() > 1)
        impl->frameArrived = true;
}

void AlienCompassViz::applySkinPalette (const SkinPalette& palette)
{
    impl->themed = VisualiserSkin::themesVisualisers (palette);
    if (impl->themed)
    {
        const auto& v = palette.visualizer;
        impl->background = mix (mix (VisualiserSkin::backdropBottom (v), VisualiserSkin::backdropTop (v), 0.38f), VisualiserSkin::traceAccent (v),
                                0.035f);
        impl->setColours (VisualiserSkin::compassPrimary (palette), VisualiserSkin::compassSecondary (palette));
    }
    else
    {
        impl->background = juce::Colour (0xff050607);
        impl->setColours (juce::Colour (0xff00e5ff), juce::Colour (0xffff0055));
    }
    // A clock at rest brings no frame, so the new colours need a repaint of their own.
    repaint();
}

//==============================================================================
AlienCompassViz::Impl::Impl (AlienCompassViz& o, ActivityClock& clock)
    : owner (o), frames (clock, o, kTimerMs, [this]
                         { timerCallback(); }),
      glitches (std::random_device {}())
{
    owner.setOpaque (false);
    setColours (primary, secondary);
    rebuildHexagon();
    // Started last, so that no frame can run before the members and the hexagon are ready.
    frames.start();
}

AlienCompassViz::Impl::~Impl() = default;

void AlienCompassViz::Impl::setColours (juce::Colour p, juce::Colour s)
{
    primary = p;
    secondary = s;
    // Derived here, so change the secondary colour through this method or the two drift apart.
    tertiary = brightened (s, 0.35f);
}

void AlienCompassViz::Impl::rebuildHexagon()
{
    hexagon.clear();
    const auto w = (float) owner.getWidth(), h = (float) owner.getHeight();
    const auto r = 0.48f * juce::jmin (w, h);
    for (int i = 0; i < 6; ++i)
    {
        const auto p = polar ({ w * 0.5f, h * 0.5f }, r, pi / 6.0f + (float) i * pi / 3.0f);
        if (i == 0)
            hexagon.startNewSubPath (p);
        else
            hexagon.lineTo (p);
    }
    hexagon.closeSubPath();
}

void AlienCompassViz::Impl::timerCallback()
{
    // The clock runs this only while the view shows; its liveness slows the turning into a still frame.
    const auto rate = frames.getClock().getLiveness();
    auto& a = animation;
    const auto& s = state;
    // Only time and rotation scale with the liveness; the smoothing below moves by a fixed share
    // per frame.
    a.time += rate / 60.0f;
    // One-pole smoothing: a jump from 0 to 1 gives 0.1, 0.19, 0.271 on successive frames.
    a.level = 0.9f * a.level + 0.1f * juce::jlimit (0.0f, 1.0f, finiteOrZero (s.level));
    a.fm = 0.95f * a.fm + 0.05f * juce::jlimit (0.0f, 1.0f, std::abs (finiteOrZero (s.fmAmount)));
    const auto x = juce::jlimit (0.0f, 1.0f, std::abs (finiteOrZero (s.fmDepth)) + finiteOrZero (s.onset));
    // Instant attack, geometric release: from 1 the pulse falls to about 0.47 in nine frames.
    a.pulse = x > a.pulse ? x : a.pulse * 0.92f;
    a.rotation += (0.01f * a.fm + 0.002f) * rate;
    const auto logMin = std::log10 (20.0f), logMax = std::log10 (20000.0f);
    // Position on a log scale from 20 Hz to 20 kHz: 200 Hz gives 1/3, about 632 Hz gives 0.5.
    // Raising the value to at least 20 keeps the logarithm defined for zero or negative input.
    a.cutoffPosition = juce::jlimit (0.0f, 1.0f, (std::log10 (juce::jmax (finiteOr (s.cutoffHz, 20000.0f), 20.0f)) - logMin) / (logMax - logMin));
    a.warp = finiteOrZero (s.warpAmount);
    a.mutate = finiteOrZero (s.mutateAmount);
    for (size_t i = 0; i < 4; ++i)
        a.lfoPhase[i] = finiteOrZero (s.lfoPhase[i]);
    a.framePresence = 0.85f * a.framePresence + 0.15f * (frameArrived ? 1.0f : 0.0f);
    owner.repaint();
}

std::vector<juce::Rectangle<float>> AlienCompassViz::Impl::barRow (int row, float y) const
{
    const auto w = (float) owner.getWidth(), h = (float) owner.getHeight();
    const auto R = 0.56f * juce::jmin (w, h);
    const auto cx = w * 0.5f;
    std::mt19937 random ((unsigned) row + 12345u);
    std::vector<juce::Rectangle<float>> bars;
    // Only a bar's left edge is tested, so the last one may run past the right end. An empty view
    // has R = 0 and yields no bars.
    for (auto x = cx - 0.4f * R; x < cx + 0.4f * R;)
    {
        // Width is drawn before height; swapping the two draws would change every row's layout.
        const auto width = 4.0f + 10.0f * uniform (random);
        const auto height = 3.0f + 4.0f * uniform (random);
        bars.emplace_back (x, y, width, height);
        x += width + 2.0f;
    }
    return bars;
}

void AlienCompassViz::Impl::paint (juce::Graphics& g)
{
    const auto a = animation;
    // The presence is a gate, not a fade: the first clock frame after a usable buffer lifts it to
    // 0.15, and the face appears at full strength.
    if (a.framePresence <= 0.001f)
        return;
    if (hexagon.isEmpty())
        rebuildHexagon();

    const auto w = (float) owner.getWidth(), h = (float) owner.getHeight();
    const auto k = themed ? 1.85f : 1.0f;
    // Larger than the hexagon's radius of 0.48, so the clip region trims what reaches furthest
    // out.
    const auto R = 0.56f * juce::jmin (w, h);
    const juce::Point<float> c (w * 0.5f, h * 0.5f);
    const auto P = primary;
    const auto S = themed ? mix (secondary, tertiary, 0.18f) : secondary;
    const auto faded = [k] (juce::Colour col, float f)
    { return at (col, juce::jlimit (0.0f, 1.0f, f * k)); };

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (hexagon);
    g.setColour (background);
    g.fillPath (hexagon);
    if (themed)
    {
        // The cast picks withAlpha's byte overload; a plain 0 would be ambiguous with the float
        // one.
        g.setGradientFill (juce::ColourGradient (at (P, 0.11f), c.x, c.y, background.withAlpha ((juce::uint8) 0), c.x + 0.7f * R, c.y + 0.55f * R, true));
        g.fillRect (owner.getLocalBounds());
    }

    // Glyph rings.
    struct Ring
    {
        float radius, offset;
        int lfo;
    };
    const Ring rings[] = { { 0.3f, 0.0f, 0 }, { 0.6f, 0.1f, 1 }, { 0.8f, -0.15f, 2 }, { 0.45f, 0.2f, 3 }, { 0.7f, 0.5f, 0 } };
    for (const auto& ring : rings)
    {
        const auto p = a.lfoPhase[(size_t) ring.lfo];
        // Unthemed, a phase of 0 gives alpha 0.12 and a phase of 1 gives 0.4.
        g.setColour (at (P, juce::jlimit (0.0f, 1.0f, (0.7f * p + 0.3f) * 0.4f * k)));
        const auto d = p + 1.5f;
        for (int o = 0; o < 6; ++o)
        {
            const auto q = polar (c, ring.radius * R, (float) o * pi / 3.0f + ring.offset + 0.5f * a.rotation);
            juce::Path glyph;
            // Two triangles on a shared base form a rhombus 2d tall and 1.2d wide.
            glyph.addTriangle (q.x, q.y - d, q.x + 0.6f * d, q.y, q.x - 0.6f * d, q.y);
            glyph.addTriangle (q.x, q.y + d, q.x + 0.6f * d, q.y, q.x - 0.6f * d, q.y);
            g.fillPath (glyph);
        }
    }

    // Data rows: the same layout on every paint, a third row only while the level is high.
    struct Row
    {
        int index;
        float y, amount;
    };
    std::array<Row, 3> rows { { { 0, c.y - 0.75f * R, 1.0f }, { 1, c.y + 0.75f * R, 1.0f }, { 2, c.y - 0.75f * R + 8.0f, a.level } } };
    rowsPainted = a.level > 0.6f ? 3 : 2;
    for (int r = 0; r < rowsPainted; ++r)
        for (const auto& bar : barRow (rows[(size_t) r].index, rows[(size_t) r].y))
        {
            // The bar's x shifts the sine, so the flicker travels along the row. At full amount
            // and k = 1 alpha runs from 0.05 to 0.3.
            const auto alpha = juce::jlimit (0.0f, 1.0f, k * ((0.5f * std::sin (3.0f * a.time + 0.1f * bar.getX()) + 0.5f) * 0.25f * rows[(size_t) r].amount + 0.05f));
            g.setColour (at (P, alpha));
            g.fillRect (bar);
        }

    // Hexagonal rings bent by warp.
    g.setColour (faded (P, 0.1f));
    for (int i = 1; i <= 4; ++i)
    {
        const auto e = (float) i / 5.0f;
        // Without warp the radii are 0.2, 0.4, 0.6 and 0.8 of R; a warp of 1 pulls the innermost
        // to about 0.124.
        const auto m = (0.1f * a.warp * std::sin (2.0f * a.warp + 10.0f * e) + e) * R;
        // Inner rings turn faster: 0.9 of the rotation for the first, 0.6 for the fourth.
        const auto o = (1.0f - 0.5f * e) * a.rotation + 0.2f * (float) i;
        juce::Path hex;
        for (int j = 0; j < 6; ++j)
        {
            const juce::Point<float> v (c.x + m * std::sin ((float) j * pi / 3.0f + o), c.y - m * std::cos ((float) j * pi / 3.0f + o));
            if (j == 0)
                hex.startNewSubPath (v);
            else
                hex.lineTo (v);
        }
        hex.closeSubPath();
        g.strokePath (hex, juce::PathStrokeType (1.0f));
    }

    // Dial.
    const auto r = 0.35f * R;
    g.setColour (faded (P, 0.05f));
    g.fillEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r);
    // 12 ticks without FM, 36 at 0.5 and 60 at 1; never zero, so the division below holds.
    const auto n = 12 + (int) (48.0f * a.fm);
    g.setColour (faded (P, 0.4f));
    for (int i = 0; i < n; ++i)
    {
        auto angle = twoPi * (float) i / (float) n - a.rotation;
        // Below the mutate threshold the generator is not advanced. Above it, about one tick in
        // twenty jumps by up to 0.25 radians, chosen afresh on each paint.
        if (a.mutate > 0.2f && uniform (glitches) < 0.05f)
            angle += 0.5f * (uniform (glitches) - 0.5f);
        g.drawLine (juce::Line<float> (polar (c, 0.8f * r, angle), polar (c, r, angle)), i % 6 == 0 ? 2.0f : 1.0f);
    }
    const auto rn = 0.5f * r;
    g.setColour (faded (P, 0.8f));
    for (int q = 0; q < 3; ++q)
    {
        const auto b = twoPi * (float) q / 3.0f + 2.0f * a.rotation;
        juce::Path needle;
        needle.startNewSubPath (polar (c, rn, b));
        needle.lineTo (polar (c, 0.85f * rn, b - 0.1f));
        needle.lineTo (polar (c, 0.85f * rn, b + 0.1f));
        needle.closeSubPath();
        g.strokePath (needle, juce::PathStrokeType (1.0f));
    }

    // Cutoff ring.
    const auto rc = (0.1f + 0.8f * a.cutoffPosition) * R;
    g.setColour (faded (S, 0.4f));
    g.drawEllipse (c.x - rc, c.y - rc, 2.0f * rc, 2.0f * rc, 1.0f);
    g.setColour (faded (P, 0.6f));
    g.drawEllipse (c.x - rc, c.y - rc, 2.0f * rc, 2.0f * rc, 1.5f);
    g.setColour (faded (P, 0.2f));
    g.drawLine (c.x, c.y, c.x, c.y - rc, 1.0f);

    // Pulse needle.
    if (a.pulse >= 0.03f)
    {
        auto angle = twoPi * a.lfoPhase[0];
        if (a.mutate > 0.1f)
            angle += 0.7f * juce::jlimit (0.0f, 1.0f, a.mutate) * std::sin (7.0f * a.time);
        // Angle comes from the first LFO's phase, one turn per unit, plus a sway of up to 0.7
        // radians under mutate.
        const auto tip = polar (c, 0.95f * R, angle);
        g.setColour (faded (S, a.pulse));
        g.drawLine (juce::Line<float> (c, tip), 2.0f);
        if (a.pulse > 0.5f)
        {
            g.setColour (P);
            g.drawRect (tip.x - 4.0f, tip.y - 4.0f, 8.0f, 8.0f, 1.0f);
        }
        g.setColour (faded (P, 0.3f * a.pulse));
        g.drawLine (juce::Line<float> (c, polar (c, 0.95f * R, angle + 0.1f)), 1.0f);
        g.drawLine (juce::Line<float> (c, polar (c, 0.95f * R, angle - 0.1f)), 1.0f);
    }
}
} // namespace OMBRIX::UI
