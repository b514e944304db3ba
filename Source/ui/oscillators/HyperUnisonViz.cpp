/*
 * Animates the unison voices as particles that are pulled towards target positions, over rotating
 * rings and a pulsing core. The setters store settings and colours under a lock; the frame
 * callback runs step, which copies the settings, moves the particles and requests a repaint; paint
 * copies both sets and draws its layers from back to front inside a clip, with the bezel last and
 * outside it. Time and particles, advanced in step, drive the drawing. masterStyle selects a
 * hexagon (0) or a rectangular view (1) throughout.
 */
#include "ui/oscillators/HyperUnisonViz.h"

#include "platform/NumericHelpers.h"

namespace OMBRIX::UI
{
namespace
{
using OMBRIX::Math::clampUnitSaturating;

constexpr float kPi = juce::MathConstants<float>::pi;
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

/** The colour with an alpha given as a fraction, rounded and clamped to 0..255. */
juce::Colour withAlphaFraction (juce::Colour c, float fraction) noexcept
{
    // NaN and infinity become transparent instead of reaching the integer conversion. A fraction
    // of 0.5 gives 128.
    const auto a = std::isfinite (fraction) ? juce::roundToInt (fraction * 255.0f) : 0;
    // The cast selects the overload that takes 0..255; the float overload would read the number as
    // 0..1.
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, a));
}

juce::Rectangle<float> circle (juce::Point<float> centre, float radius) noexcept
{
    return { centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f };
}
} // namespace

// The clock is captured by reference for the frame callback, so it must outlive this component.
HyperUnisonViz::HyperUnisonViz (ActivityClock& clock) : impl (std::make_unique<Impl> (*this, clock)) {}

// ownClock has to be declared before impl in the class: members are initialised in declaration
// order, and Impl is handed the clock here.
HyperUnisonViz::HyperUnisonViz() : ownClock (makeAwakeClock()), impl (std::make_unique<Impl> (*this, *ownClock)) {}

HyperUnisonViz::~HyperUnisonViz() = default;

void HyperUnisonViz::setUnisonState (const OscillatorVisualState& s)
{
    const juce::ScopedLock sl (impl->lock);
    auto& settings = impl->settings;
    settings.spread = s.unisonSpread;
    settings.verticalSpread = s.unisonVerticalSpread;
    settings.structure = s.unisonStructure;
    settings.voices = s.unisonVoices;
    settings.level = s.level;
    settings.warp = s.warpAmount;
    // Magnitudes are summed, so negative modulation counts as much as positive, with warp at half
    // weight: mutate 0.2, FM -0.3 and warp 0.4 give 0.7.
    settings.activity = clampUnitSaturating (std::abs (s.mutateAmount) + std::abs (s.fmAmount) + 0.5f * std::abs (s.warpAmount));
}

void HyperUnisonViz::setOverrideColours (juce::uint32 first, juce::uint32 second)
{
    const juce::ScopedLock sl (impl->lock);
    // From here on setColours returns early, so a later skin change affects the background, grid
    // and highlight but not these two colours.
    impl->colours.coloursFixed = true;
    impl->colours.colourA = juce::Colour (first);
    impl->colours.colourB = juce::Colour (second);
}

void HyperUnisonViz::setFrameless (bool frameless)
{
    // Set before the resized call, which reads it to decide whether a hexagon is needed.
    impl->masterStyle = frameless ? 1 : 0;
    impl->resized();
    repaint();
}

void HyperUnisonViz::applySkinPalette (const SkinPalette& skin)
{
    const auto& v = skin.visualizer;
    {
        const juce::ScopedLock sl (impl->lock);
        auto& c = impl->colours;
        c.lightSkin = skin.isLight();
        if (c.lightSkin)
        {
            c.backgroundTop = v.fillTop.interpolatedWith (v.trace, 0.035f);
            c.backgroundBottom = v.fillBottom.interpolatedWith (v.trace, 0.025f);
            c.gridColour = v.trace.withAlpha ((juce::uint8) 19);
            c.highlight = v.highlight;
        }
        else
        {
            c.backgroundTop = juce::Colour (0xff070910);
            c.backgroundBottom = juce::Colour (0xff010102);
            c.gridColour = juce::Colours::white.withAlpha ((juce::uint8) 5);
            c.highlight = juce::Colours::white;
        }
    }
    // Goes through setColours, so the skin's trace colours give way to override colours.
    if (skin.isLight())
        impl->setColours (v.trace, v.traceAlt);
    else
        impl->setColours (juce::Colour (0xff1ca3f7), juce::Colour (0xffff8c00));
    repaint();
}

void HyperUnisonViz::paint (juce::Graphics& g)
{
    impl->paint (g);
}

void HyperUnisonViz::resized()
{
    impl->resized();
}

//==============================================================================
HyperUnisonViz::Impl::Impl (HyperUnisonViz& owner, ActivityClock& clock)
    : viz (owner), frames (clock, owner, 16, [this, &clock]
                           { step (clock.getLiveness()); })
{
    // Phases spread evenly over a full turn, so the idle particles are strung out along their path
    // instead of moving as one.
    for (int i = 0; i < kParticles; ++i)
        particles[(size_t) i].phase = (float) i * kTwoPi / (float) kParticles;
    std::random_device device;
    random.seed (device());
    // Last, once the phases and the random generator are ready for the first step.
    frames.start();
}

HyperUnisonViz::Impl::~Impl() = default;

void HyperUnisonViz::Impl::setColours (juce::Colour a, juce::Colour b)
{
    const juce::ScopedLock sl (lock);
    if (colours.coloursFixed)
        return;
    colours.colourA = a;
    colours.colourB = b;
}

HyperUnisonViz::Impl::Settings HyperUnisonViz::Impl::copySettings() const
{
    const juce::ScopedLock sl (lock);
    return settings;
}

HyperUnisonViz::Impl::Colours HyperUnisonViz::Impl::copyColours() const
{
    const juce::ScopedLock sl (lock);
    return colours;
}

float HyperUnisonViz::Impl::nextJitter() noexcept
{
    // A canonical float from the top 24 bits of one output, scaled to [-1, 1).
    const auto canonical = (float) (random() >> 8) * (1.0f / 16777216.0f);
    return canonical * 2.0f - 1.0f;
}

// Advances the animation by one frame. The rate scales time alone; the pull on the particles is a
// fixed step per call, so they still settle on their targets when the rate is 0.
void HyperUnisonViz::Impl::step (float rate)
{
    const auto s = copySettings();
    // Between 0.015 and 0.045 per call at rate 1, as activity goes from 0 to 1.
    time += (s.activity * 0.03f + 0.015f) * rate;

    // With a single voice or no spread there is nothing to fan out, so a fixed number of particles
    // drifts about instead.
    const auto idle = s.voices < 2 || s.spread < 0.001f;
    const auto n = idle ? kIdleParticles : juce::jmin (s.voices, kParticles);
    const auto master = masterStyle == 1;

    for (int i = 0; i < kParticles; ++i)
    {
        auto& p = particles[(size_t) i];
        const auto odd = (i & 1) != 0;
        if (i < n && idle)
        {
            const auto angle = time * 0.6f + p.phase;
            p.targetX = std::sin (angle) * 0.35f;
            // With x following sin a and y following cos 2a, which is 1 - 2 sin² a, each particle
            // swings back and forth along a parabola. Odd ones use a flipped, slightly flatter
            // one.
            p.targetY = std::cos (2.0f * angle) * 0.3f * (odd ? -0.8f : 1.0f) * (master ? 1.5f : 1.0f);
            p.brightness = std::sin (3.0f * angle) * 0.15f + 0.35f;
            p.idle = true;
        }
        else if (i < n)
        {
            // Spreads the voices evenly over u from -1 to 1: five voices sit at -1, -0.5, 0, 0.5
            // and 1, which a spread of 0.6 turns into x targets of -0.6, -0.3, 0, 0.3 and 0.6.
            const auto g = n < 2 ? 0.5f : (float) i / (float) (n - 1);
            const auto u = (g - 0.5f) * 2.0f;
            p.targetX = u * s.spread;
            // Height grows with the distance from the centre and alternates in sign, so
            // neighbouring voices fan out up and down.
            p.targetY = std::abs (u) * s.verticalSpread * (master ? 2.8f : 1.5f) * (odd ? -1.0f : 1.0f);
            // Warp adds a wave that travels along x with time; it uses the targetX set just above.
            if (std::abs (s.warp) > 0.01f)
                p.targetY += std::sin (p.targetX * 3.5f + time) * s.warp * 0.4f;
            p.brightness = s.level * 0.6f + 0.4f;
            p.idle = false;
        }
        else
        {
            // Surplus particles return to the centre and fade by 15% per call rather than
            // vanishing. From 0.35 it takes 12 calls to fall below 0.05, where drawing skips them.
            // Their idle flag is left as it was, so they keep their look while fading.
            p.targetX = p.targetY = 0.0f;
            p.brightness *= 0.85f;
        }

        const auto r1 = nextJitter();
        const auto r2 = nextJitter();
        const auto j = s.activity * 0.04f;
        // A damped spring: 15% of the remaining distance is added to the velocity, then 18% of the
        // velocity is lost. From rest at distance 1 without jitter, the first call moves 0.123 and
        // the second about 0.209; particles overshoot a little before they settle.
        p.vx = (((r1 - 0.5f) * j + p.targetX - p.x) * 0.15f + p.vx) * 0.82f;
        p.x += p.vx;
        p.vy = (((r2 - 0.5f) * j + p.targetY - p.y) * 0.15f + p.vy) * 0.82f;
        p.y += p.vy;
    }
    viz.repaint();
}

void HyperUnisonViz::Impl::resized()
{
    // An empty path marks the hexagon as not built; in the rectangular style it stays empty.
    hexagon.clear();
    if (masterStyle == 0)
        buildHexagon();
}

void HyperUnisonViz::Impl::buildHexagon()
{
    // A vertex at the left and the right, flat top and bottom edges.
    const auto w = (float) viz.getWidth(), h = (float) viz.getHeight();
    const auto r = juce::jmin (w, h) * 0.5f;
    hexagon.clear();
    for (int k = 0; k < 6; ++k)
    {
        const auto a = kPi / 6.0f + (float) k * kPi / 3.0f;
        // The angle runs clockwise from the top, so k = 0 lies at 30 degrees and k = 1 is the
        // right vertex. In a square of 100 the flat edges lie 43.3 from the centre.
        const juce::Point<float> p (w * 0.5f + r * std::sin (a), h * 0.5f - r * std::cos (a));
        if (k == 0)
            hexagon.startNewSubPath (p);
        else
            hexagon.lineTo (p);
    }
    hexagon.closeSubPath();
}

//==============================================================================
void HyperUnisonViz::Impl::paint (juce::Graphics& g)
{
    // Copies keep all layers of one paint consistent and the lock free while drawing.
    const auto s = copySettings();
    const auto c = copyColours();
    const auto w = (float) viz.getWidth(), h = (float) viz.getHeight();
    const auto pulse = s.level * 0.1f + 1.0f;
    linksDrawn = 0;

    {
        juce::Graphics::ScopedSaveState clipped (g);
        if (masterStyle == 0)
        {
            // Covers a paint that comes before any resize has built the path.
            if (hexagon.isEmpty())
                buildHexagon();
            g.reduceClipRegion (hexagon);
        }
        else
        {
            juce::Path frame;
            frame.addRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 6.0f);
            g.reduceClipRegion (frame);
        }

        const juce::Rectangle<float> area (0.0f, 0.0f, w, h);
        g.setGradientFill (juce::ColourGradient (c.backgroundTop, w * 0.5f, 0.0f, c.backgroundBottom, w * 0.5f, h, false));
        g.fillRect (area);
        // A radial shade, clear in the centre and darkest at the distance of the corners.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 0), w * 0.5f, h * 0.5f,
                                                 withAlphaFraction (juce::Colours::black, c.lightSkin ? 0.62f : 0.88f), 0.0f, 0.0f, true));
        g.fillRect (area);

        drawRings (g, s, c, pulse);
        drawFrame (g, s, c, pulse);
        // Links are left out at high activity.
        if (s.activity <= 0.85f)
            drawLinks (g, s, c, pulse);
        drawParticles (g, s, c, pulse);
        drawCore (g, s, c);

        g.setColour (c.gridColour);
        for (auto y = std::fmod (time * 22.0f, 4.0f); y < h; y += 4.0f)
            g.fillRect (0.0f, y, w, 1.0f);
    }
    drawBezel (g, c);
}

// Draws rings made of circles, slanted spokes and a central disc, all turning or breathing with
// time. Higher structure adds rings and spokes and speeds up the rotation.
void HyperUnisonViz::Impl::drawRings (juce::Graphics& g, const Settings& s, const Colours& c, float pulse) const
{
    const auto w = (float) viz.getWidth(), h = (float) viz.getHeight();
    const juce::Point<float> centre (w * 0.5f, h * 0.5f);
    const auto m = clampUnitSaturating (s.activity * 0.85f + s.level * 0.75f + s.warp * 0.35f);
    const auto o = (m * 0.16f + 0.05f) * (c.lightSkin ? 1.85f : 1.0f);
    const auto t = clampUnitSaturating (s.structure);
    const auto a = juce::jmin (w, h) * 0.44f * pulse;
    const auto rotation = (t * 0.35f + 0.18f) * time;
    const auto wobble = m * 0.18f + 0.08f;

    g.setColour (withAlphaFraction (c.colourA, o * 0.85f));
    // Structure 0, 0.5 and 1 give 2, 3 and 4 rings; spokes below go from 6 to 12 in the same way.
    const auto rings = 2 + juce::roundToInt (2.0f * t);
    for (int i = 1; i <= rings; ++i)
    {
        // The ring radii rest near 0.42, 0.58, 0.74 and 0.9 of the base, times a factor that
        // swings around 0.92.
        const auto radius = (std::sin (time * 0.7f + (float) i) * wobble + 0.92f) * ((float) i * 0.16f + 0.26f) * a;
        for (int j = 0; j < 6; ++j)
        {
            const auto angle = (float) j * kTwoPi / 6.0f + rotation;
            const auto at = centre + juce::Point<float> (std::cos (angle), std::sin (angle)) * radius;
            // The six centres lie one radius apart, so circles of about 0.58 of that radius
            // overlap their neighbours slightly.
            g.drawEllipse (circle (at, (std::sin (time * 1.1f + (float) j) * 0.1f + 0.58f) * radius), 1.0f);
        }
    }

    g.setColour (withAlphaFraction (c.colourB, (t * 0.55f + 0.35f) * o));
    const auto spokes = 6 + juce::roundToInt (6.0f * t);
    for (int k = 0; k < spokes; ++k)
    {
        const auto angle = (float) k * kTwoPi / (float) spokes + rotation;
        const auto from = centre + juce::Point<float> (std::cos (angle), std::sin (angle)) * (0.3f * a);
        // The outer end is turned 30 degrees ahead of the inner one, which slants the spokes.
        const auto to = centre + juce::Point<float> (std::cos (angle + kPi / 6.0f), std::sin (angle + kPi / 6.0f)) * (0.74f * a);
        g.drawLine ({ from, to }, 1.0f);
    }

    g.setColour (withAlphaFraction (c.colourA, (m * 0.1f + 0.06f) * (c.lightSkin ? 1.55f : 1.0f)));
    g.fillEllipse (circle (centre, (std::sin (time * 0.5f) * 0.12f + 0.55f) * a));
}

void HyperUnisonViz::Impl::drawFrame (juce::Graphics& g, const Settings& s, const Colours& c, float pulse) const
{
    const auto w = (float) viz.getWidth(), h = (float) viz.getHeight();
    const juce::Point<float> centre (w * 0.5f, h * 0.5f);
    const auto colour = c.lightSkin ? c.colourA : c.colourA.darker (0.8f);
    // Confines the rotation or scaling below to this layer; links and particles apply the pulse
    // themselves.
    juce::Graphics::ScopedSaveState state (g);

    if (masterStyle == 0)
    {
        g.addTransform (juce::AffineTransform::rotation (time * 0.15f, centre.x, centre.y));
        juce::Path ring;
        ring.addEllipse (circle (centre, juce::jmin (w, h) * 0.42f * pulse));
        // Dash length grows from 15 to 45 with activity while the gap stays at 10.
        const float dashes[] = { s.activity * 30.0f + 15.0f, 10.0f };
        juce::Path dashed;
        juce::PathStrokeType (2.0f).createDashedStroke (dashed, ring, dashes, 2);
        g.setColour (withAlphaFraction (colour, c.lightSkin ? 0.34f : 0.2f));
        g.fillPath (dashed);
        return;
    }

    g.addTransform (juce::AffineTransform::scale (pulse, pulse, centre.x, centre.y));
    g.setColour (withAlphaFraction (colour, c.lightSkin ? 0.13f : 0.08f));
    for (auto y = std::fmod (time * 40.0f, 30.0f); y < h; y += 30.0f)
        g.fillRect (0.0f, y, w, 1.5f);
    g.setColour (withAlphaFraction (colour, c.lightSkin ? 0.3f : 0.2f));
    for (int k = 0; k < 5; ++k)
    {
        const auto x = (float) k * w / 4.0f;
        juce::Path curve;
        curve.startNewSubPath (x, 0.0f);
        // The control point shifts with the distance from the middle line: at warp 1 by -20 px for
        // the leftmost, 0 for the third and +20 for the rightmost, so the grid bulges outwards. A
        // negative warp pinches it.
        curve.quadraticTo (x + ((float) k / 4.0f - 0.5f) * s.warp * 40.0f, centre.y, x, h);
        g.strokePath (curve, juce::PathStrokeType (1.5f));
    }
}

// Joins particles that are close to each other. Needs no spatial lookup, as each pair is visited
// once, and counts the lines drawn in linksDrawn.
void HyperUnisonViz::Impl::drawLinks (juce::Graphics& g, const Settings& s, const Colours& c, float pulse)
{
    const auto w = (float) viz.getWidth(), h = (float) viz.getHeight();
    const auto scaleX = w * 0.35f * pulse;
    const auto scaleY = h * (masterStyle == 1 ? 0.8f : 0.42f) * pulse;
    // The reach runs from 0.154 at structure 0 to 0.378 at structure 1, in particle units, so it
    // does not depend on the view's size. Squaring it spares a square root per pair.
    const auto reachRoot = juce::jlimit (0.35f, 1.35f, s.structure * 0.8f + 0.55f) * 0.28f;
    const auto reach = reachRoot * reachRoot;
    const auto colour = c.colourA.interpolatedWith (c.colourB, s.activity);

    for (int i = 0; i < kParticles - 1; ++i)
    {
        const auto& a = particles[(size_t) i];
        if (a.brightness < 0.05f)
            continue;
        for (int j = i + 1; j < kParticles; ++j)
        {
            const auto& b = particles[(size_t) j];
            if (b.brightness < 0.05f)
                continue;
            const auto d2 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
            if (d2 >= reach)
                continue;
            // Fades to nothing at the reach, so links do not pop in or out. At half the squared
            // reach and structure 0.5 the factor is 0.5 * 0.43 = 0.215, times the first particle's
            // brightness.
            auto alpha = (1.0f - d2 / reach) * (s.structure * 0.22f + 0.32f) * a.brightness;
            alpha *= (c.lightSkin ? 1.55f : 1.0f) * (a.idle ? 0.5f : 1.0f);
            g.setColour (withAlphaFraction (colour, clampUnitSaturating (alpha)));
            g.drawLine (w * 0.5f + a.x * scaleX, h * 0.5f - a.y * scaleY, w * 0.5f + b.x * scaleX, h * 0.5f - b.y * scaleY, 1.2f);
            ++linksDrawn;
        }
    }
}

void HyperUnisonViz::Impl::drawParticles (juce::Graphics& g, const Settings& s, const Colours& c, float pulse) const
{
    const auto w = (float) viz.getWidth(), h = (float) viz.getHeight();
    const auto scaleX = w * 0.4f * pulse;
    const auto scaleY = h * (masterStyle == 1 ? 0.85f : 0.48f) * pulse;
    const auto e = clampUnitSaturating (s.level * 0.8f + s.activity * 0.7f);
    const auto light = c.lightSkin;

    for (const auto& p : particles)
    {
        // The same threshold as for links, so a faded particle loses both together.
        if (p.brightness < 0.05f)
            continue;
        // y is subtracted because positive particle heights point up.
        const juce::Point<float> at (w * 0.5f + p.x * scaleX, h * 0.5f - p.y * scaleY);
        // Voices shift towards the second colour as they move outwards, sooner with more
        // structure: at structure 0.5 and x = 0.4 the mix is 0.54. Idle particles keep the first
        // colour.
        const auto colour = p.idle ? c.colourA : c.colourA.interpolatedWith (c.colourB, clampUnitSaturating (std::abs (p.x) * (s.structure * 1.6f + 0.55f)));
        const auto glow = clampUnitSaturating ((e * 0.55f + 0.65f) * p.brightness * (light ? 1.25f : 1.0f));
        const auto size = s.level * 6.5f + (p.idle ? 3.0f : 4.3f);

        // Three discs from wide and faint to small and bright build the glow, so their order
        // matters.
        g.setColour (withAlphaFraction (colour, (light ? 0.13f : 0.08f) * glow));
        g.fillEllipse (circle (at, 3.2f * size));
        g.setColour (withAlphaFraction (colour, (light ? 0.28f : 0.18f) * glow));
        g.fillEllipse (circle (at, 1.9f * size));
        g.setColour (withAlphaFraction (colour.brighter (0.7f), 0.85f * glow));
        g.fillEllipse (circle (at, 0.55f * size));
        if (! p.idle)
        {
            g.setColour (withAlphaFraction (juce::Colours::white, 0.55f * glow));
            g.fillEllipse (circle (at, 0.16f * size));
        }
    }
}

void HyperUnisonViz::Impl::drawCore (juce::Graphics& g, const Settings& s, const Colours& c) const
{
    const juce::Point<float> centre ((float) viz.getWidth() * 0.5f, (float) viz.getHeight() * 0.5f);
    const auto light = c.lightSkin;
    const auto heat = clampUnitSaturating (s.level * 0.9f + s.activity * 0.6f);
    // Swings the core between 0.75 and 1.25 of its size.
    const auto beat = std::sin ((heat * 3.0f + 2.2f) * time) * 0.25f + 1.0f;

    g.setColour (withAlphaFraction (c.colourA, (heat * 0.18f + 0.1f) * (light ? 1.35f : 1.0f)));
    g.fillEllipse (circle (centre, heat * 40.0f + 18.0f));
    g.setColour (withAlphaFraction (c.colourA.brighter (0.6f), light ? 0.48f : 0.35f));
    g.drawEllipse (circle (centre, (heat * 10.0f + 7.0f) * beat), 2.2f);
    if (s.activity > 0.15f)
    {
        g.setColour (withAlphaFraction (c.colourA, s.activity * 0.1f));
        // A ring that grows with time and starts over: its radius runs from 14 up to 69, times
        // activity + 0.7, which is exactly 1 at activity 0.3.
        g.drawEllipse (circle (centre, (std::fmod (time * 35.0f, 55.0f) + 14.0f) * (s.activity + 0.7f)), 1.6f);
    }
    const auto dot = (heat * 3.2f + 2.4f) * beat;
    g.setColour ((light ? c.highlight : juce::Colours::white).withAlpha ((juce::uint8) 235));
    g.fillEllipse (circle (centre, dot));
    if (light)
    {
        // On a light skin the dot takes the skin's highlight colour, and this smaller white centre
        // is laid over it.
        g.setColour (withAlphaFraction (juce::Colours::white, heat * 0.2f + 0.4f));
        g.fillEllipse (circle (centre, dot * 0.42f));
    }
}

// Runs after the clip is released; inside it, the outer half of the hexagon's stroke would be cut
// off.
void HyperUnisonViz::Impl::drawBezel (juce::Graphics& g, const Colours& c) const
{
    const auto w = (float) viz.getWidth(), h = (float) viz.getHeight();
    const auto light = c.lightSkin;

    if (masterStyle == 0)
    {
        if (! hexagon.isEmpty() && ! g.getClipBounds().isEmpty())
        {
            g.setColour (withAlphaFraction (c.colourA, light ? 0.42f : 0.25f));
            g.strokePath (hexagon, juce::PathStrokeType (1.5f));
        }
        g.setColour (withAlphaFraction (c.colourB, light ? 0.78f : 0.6f));
        const auto r = juce::jmin (w, h) * 0.48f * 0.95f;
        for (int k = 0; k < 6; ++k)
        {
            // Starting at 30 degrees puts the ticks at the middles of the edges, not at the
            // vertices. With a smaller side of 200 they run from 91.2 in to 83.2 and cross the
            // edge at 86.6.
            const auto a = (float) k * kTwoPi / 6.0f + kPi / 6.0f;
            const juce::Point<float> dir (std::cos (a), std::sin (a));
            const juce::Point<float> centre (w * 0.5f, h * 0.5f);
            g.drawLine ({ centre + dir * r, centre + dir * (r - 8.0f) }, 2.0f);
        }
        return;
    }

    // The same 1 px inset as the clip frame in paint, so the border follows the edge of the
    // picture.
    const juce::Rectangle<float> box (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));
    g.setColour (withAlphaFraction (c.colourA, light ? 0.42f : 0.3f));
    g.drawRect (box, 1.0f);
    g.setColour (withAlphaFraction (c.colourB, light ? 0.7f : 0.5f));
    const auto l = box.getX(), t = box.getY(), r = box.getRight(), b = box.getBottom();
    // Two strokes of 15 px per corner, both running inwards from it, form the brackets.
    for (const auto& line : { juce::Line<float> (l, t, l + 15, t), juce::Line<float> (l, t, l, t + 15), juce::Line<float> (r, t, r - 15, t),
                              juce::Line<float> (r, t, r, t + 15), juce::Line<float> (l, b, l + 15, b), juce::Line<float> (l, b, l, b - 15),
                              juce::Line<float> (r, b, r - 15, b), juce::Line<float> (r, b, r, b - 15) })
        g.drawLine (line, 2.0f);
}
} // namespace OMBRIX::UI
