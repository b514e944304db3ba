#include "ui/visualisers/Mandalizer_V2.h"
#include "platform/NumericHelpers.h"
#include "ui/common/Geometry.h"
#include "ui/rendering/DrawnArea.h"
#include "ui/rendering/EdgesLeftToRight.h"
#include "ui/rendering/LayPieces.h"
#include "ui/visualisers/SixfoldRingOutline.h"
#include "ui/visualisers/VisualColours.h"

namespace OMBRIX::UI
{
using namespace VisualColours;

namespace
{
using OMBRIX::Math::clampUnit;
using OMBRIX::Math::finiteOr;
using OMBRIX::Math::finiteOrZero;

constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;

// The Graphics calls of the same names, drawn through a path the view keeps rather than one each
// call makes and frees: the same edges, so the same pixels.
void fillEllipse (juce::Graphics& g, juce::Path& pen, juce::Rectangle<float> area)
{
    pen.clear();
    pen.addEllipse (area);
    g.fillPath (pen);
}

void drawCircle (juce::Graphics& g, juce::Path& pen, juce::Rectangle<float> area, float thickness)
{
    pen.clear();
    pen.addEllipse (area.expanded (thickness * 0.5f));
    pen.addEllipse (area.reduced (thickness * 0.5f));
    pen.setUsingNonZeroWinding (false);
    g.fillPath (pen);
    pen.setUsingNonZeroWinding (true);
}

void drawLine (juce::Graphics& g, juce::Path& pen, juce::Line<float> line, float thickness)
{
    pen.clear();
    pen.addLineSegment (line, thickness);
    g.fillPath (pen);
}

void strokePath (juce::Graphics& g, juce::Path& outline, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    stroke.createStrokedPath (outline, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    g.fillPath (outline);
}

// Marks of one colour that share no pixel fill as one path: each pixel takes its coverage from the
// one mark over it and is blended once, as when they fill one by one, and the renderer builds one
// edge table in place of many. Marks further apart than this share no pixel: a pixel's diagonal,
// with room for the flattening of curves.
constexpr float kApartPixels = 2.0f;

/** Whether round dots of diameter `size` at `centres` share no pixel. */
bool dotsLieApart (const juce::Point<float>* centres, int count, float size)
{
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (centres[i].getDistanceFrom (centres[j]) - size <= kApartPixels)
                return false;
    return true;
}

/** Fills round dots of diameter `size` at `centres`: together when `together`, else one by one. */
void fillDots (juce::Graphics& g, juce::Path& pen, const juce::Point<float>* centres, int count, float size, bool together)
{
    pen.clear();
    for (int i = 0; i < count; ++i)
    {
        const juce::Rectangle<float> dot { centres[i].x - size * 0.5f, centres[i].y - size * 0.5f, size, size };
        if (together)
            pen.addEllipse (dot);
        else
            fillEllipse (g, pen, dot);
    }
    if (together)
        g.fillPath (pen);
}

/** Fills `count` spokes of width `thickness`, spoke i being `spoke (i)`. Spokes that run outwards from
    radius `inner` a `count`th of a turn apart lie nearest at their inner ends: they fill together when
    `mayJoin` and even there they share no pixel, else one by one. */
template <typename Spoke>
void fillSpokes (juce::Graphics& g, juce::Path& pen, int count, float inner, float thickness, bool mayJoin, Spoke&& spoke)
{
    const auto together = mayJoin && 2.0f * inner * std::sin (pi / (float) count) - thickness > kApartPixels;
    pen.clear();
    for (int i = 0; i < count; ++i)
    {
        if (together)
            pen.addLineSegment (spoke (i), thickness);
        else
            drawLine (g, pen, spoke (i), thickness);
    }
    if (together)
        g.fillPath (pen);
}

/** Whether a layer of device pixels lies pixel for pixel on the context. */
bool isUnscaled (juce::Graphics& g)
{
    return std::abs (g.getInternalContext().getPhysicalPixelScaleFactor() - 1.0f) <= 1.0e-6f;
}
} // namespace

//==============================================================================
Mandalizer_V2::Mandalizer_V2() : ownClock (makeAwakeClock())
{
    impl = std::make_unique<Impl> (*this, *ownClock);
}

Mandalizer_V2::Mandalizer_V2 (ActivityClock& clock)
{
    impl = std::make_unique<Impl> (*this, clock);
}

Mandalizer_V2::~Mandalizer_V2() = default;

void Mandalizer_V2::paint (juce::Graphics& g) { impl->paint (g); }
void Mandalizer_V2::resized() { impl->rebuildHexagon(); }

//==============================================================================
Mandalizer_V2::Impl::Impl (Mandalizer_V2& o, ActivityClock& activity)
    : owner (o), random (std::random_device {}()), frames (activity, o, kTimerMs, [this]
                                                           { timerCallback(); })
{
    clock.setSource ([&activity]
                     { return activity.getAnimationMs(); });
    owner.setOpaque (false);
    stars.reserve (kMaxStars);
    rebuildHexagon();
    frames.start();
}

Mandalizer_V2::Impl::~Impl() = default;

float Mandalizer_V2::Impl::uniform() noexcept
{
    return (float) (random() >> 8) * (1.0f / 16777216.0f);
}

void Mandalizer_V2::Impl::rebuildHexagon()
{
    width = (float) owner.getWidth();
    height = (float) owner.getHeight();
    centre = { width * 0.5f, height * 0.5f };
    hexagon.clear();
    const auto r = juce::jmin (width, height) * 0.47f * 0.9f;
    for (int k = 0; k < 6; ++k)
    {
        const auto a = juce::degreesToRadians (30.0f + 60.0f * (float) k);
        const juce::Point<float> v (centre.x + r * std::cos (a), centre.y + r * std::sin (a));
        if (k == 0)
            hexagon.startNewSubPath (v);
        else
            hexagon.lineTo (v);
    }
    hexagon.closeSubPath();
    hexagonEdges.setPath (hexagon);
    if (width > 0.0f && height > 0.0f)
        buildStarField();
}

void Mandalizer_V2::Impl::buildStarField()
{
    stars.clear();
    for (int attempt = 0; attempt < 960 && stars.size() < kMaxStars; ++attempt)
    {
        const auto x = uniform() * width;
        const auto y = uniform() * height;
        if (! hexagon.isEmpty() && ! hexagonEdges.contains ({ x, y }))
            continue;
        Star s;
        s.x = x;
        s.y = y;
        s.depth = uniform() * 0.8f + 0.2f;
        s.alpha = (uniform() * 0.8f + 0.6f) * 0.18f;
        stars.push_back (s);
    }
}

void Mandalizer_V2::Impl::pushFrame (const OscillatorVisualState& s, const juce::AudioBuffer<float>& buffer)
{
    JUCE_ASSERT_MESSAGE_THREAD
    inputs.level = s.level;
    inputs.fmAmount = s.fmAmount;
    inputs.warpAmount = s.warpAmount;
    inputs.mutateAmount = s.mutateAmount;
    inputs.cutoffHz = s.cutoffHz;
    inputs.resonance = s.resonance;
    inputs.unisonSpread = s.unisonSpread;
    inputs.unisonVoices = (float) s.unisonVoices;
    inputs.lfoPhase = s.lfoPhase;
    inputs.fmDepth = s.fmDepth;
    inputs.warpDepth = s.warpDepth;
    inputs.mutateDepth = s.mutateDepth;
    inputs.cutoffMotion = s.cutoffMotion;
    inputs.onset = s.onset;
    inputs.pitchOffset = s.pitchOffset;

    const auto n = buffer.getNumSamples();
    if (buffer.getNumChannels() >= 1 && n > 1)
    {
        const auto* src = buffer.getReadPointer (0);
        auto changed = false;
        for (size_t i = 0; i < frame.size(); ++i)
        {
            const auto pos = (float) i / 255.0f * (float) (n - 1);
            const auto k = juce::jmin ((int) pos, n - 1);
            const auto v = finiteOrZero (src[k] + (src[juce::jmin (k + 1, n - 1)] - src[k]) * (pos - (float) k));
            changed = changed || v != frame[i];
            frame[i] = v;
        }
        frameRevision += changed ? 1 : 0;
        hasFrame = true;
        ++framesReceived;
    }
    pushedSinceTick = true;
}

void Mandalizer_V2::Impl::timerCallback()
{
    // The clock runs this only while the view shows, and its animation time stands still at rest.
    const auto now = clock.nowSeconds();
    const auto dt = lastTick < 0.0 ? 1.0f / 60.0f : (float) juce::jlimit (0.0, 0.05, now - lastTick);
    lastTick = now;
    if (dt <= 0.0f && ! std::exchange (pushedSinceTick, false))
        return;
    pushedSinceTick = false;
    const auto k = dt * 60.0f;
    const auto& in = inputs;
    auto& a = animation;

    const auto E = clampUnit (std::abs (finiteOrZero (in.level)) * 0.65f + clampUnit (in.unisonSpread) * 0.25f + clampUnit (in.unisonVoices / 16.0f) * 0.1f);
    const auto M = clampUnit ((clampUnit (in.warpAmount * 0.5f + 0.5f) * 0.3f + std::abs (finiteOrZero (in.fmAmount)) * 0.4f + clampUnit (in.mutateAmount) * 0.3f)
                              * 0.22f);
    const auto G = clampUnit (std::abs (finiteOrZero (in.warpDepth)) * 0.35f + std::abs (finiteOrZero (in.fmDepth)) * 0.35f
                              + std::abs (finiteOrZero (in.mutateDepth)) * 0.2f + clampUnit (std::abs (finiteOrZero (in.cutoffMotion)) * 0.25f) * 0.1f);
    const auto I = clampUnit (in.onset);
    const auto Q = 0.9f + 0.20000005f * clampUnit (juce::jlimit (-1.0f, 1.0f, finiteOrZero (in.pitchOffset) / 2400.0f) * 0.5f + 0.5f);

    const auto N = std::pow (0.82f, k), P = std::pow (0.9f, k), S = std::pow (0.86f, k);
    a.time += dt;
    a.phase = a.phase + dt * 0.012f;
    a.phase -= std::floor (a.phase);
    a.pulse = (1.0f - N) / 0.18f * 0.2f * juce::jmax (I, G) + N * a.pulse;
    a.energy = Q * E * (1.0f - P) + P * a.energy;
    a.motion = (1.0f - S) * M + S * a.motion;
    if (I > 0.5f && a.previousOnset <= 0.5f)
        a.flash = juce::jmin (1.0f, a.flash + 0.2f * Q);
    a.flash *= P;
    a.previousOnset = I;
    a.hueShift = clampUnit (clampUnit (in.mutateAmount * 0.5f + 0.5f) * 0.6f + clampUnit (in.warpAmount * 0.5f + 0.5f) * 0.4f);
    a.spread = clampUnit (in.unisonSpread);
    a.voices = juce::jlimit (1.0f, 8.0f, finiteOr (in.unisonVoices, 1.0f));
    a.intensity = hasFrame ? clampUnit (juce::jmax (E, 1.6f * a.pulse) * 0.78f + 0.22f) : 0.12f;
    flickeredGlyphs = 0;
    for (int i = 0; i < 8; ++i)
        if (uniform() < 0.01f * a.motion)
            flickeredGlyphs |= 1u << i;

    if (a.intensity > 0.001f)
        owner.repaint();
}

//==============================================================================
void Mandalizer_V2::Impl::paint (juce::Graphics& g)
{
    ++paints;
    const auto& a = animation;
    if (a.intensity <= 0.001f)
        return;

    const auto R = juce::jmin (width, height) * 0.47f;
    const auto o = clampUnit (a.intensity);
    const auto Cp = primaryColour, Cs = secondaryColour;

    const auto t = a.phase * twoPi * 0.06f;
    for (const auto& s : stars)
    {
        const auto angle = t * s.depth;
        const juce::Point<float> p (s.x + 12.0f * s.depth * std::cos (angle), s.y + 12.0f * s.depth * std::sin (angle));
        if (! hexagon.isEmpty() && ! hexagonEdges.contains (p))
            continue;
        const auto side = (1.0f - s.depth) * 1.25f + 1.0f;
        g.setColour (at (juce::Colours::white, o * s.alpha));
        g.fillRect (p.x, p.y, side, side);
    }

    drawLfoSatellites (g, o, R);
    drawUnisonOrbit (g, at (Cs, 0.35f * o), R);
    drawCoreRing (g, at (Cs, 0.32f * o), R);
    drawMotionGlyphs (g, at (Cp, 0.4f * o), R);
    drawPulseBeads (g, Cs, R);
    drawHexFrame (g, at (Cs, 0.22f * o));
    if (hasFrame)
    {
        drawWaveRings (g, at (Cp, 0.92f * o), R);
        drawCoreOrb (g, at (Cp, 0.92f * o), R);
        drawFilterHalo (g, at (Cp, 0.92f * o), R);
    }
    if (a.flash >= 0.001f)
    {
        const auto F = hueShifted (Cp, 0.35f * a.hueShift);
        const auto base = (0.6f * a.flash + 0.4f) * R;
        for (int i = 0; i < 3; ++i)
        {
            const auto u = (float) i / 3.0f;
            const auto alpha = juce::jmin (255, juce::roundToInt ((0.7f - 0.2f * u) * 0.35f * a.flash * (float) F.getAlpha()));
            const auto r = (0.7f + 0.5f * u) * base;
            g.setColour (F.withAlpha ((juce::uint8) alpha));
            fillEllipse (g, pen, { centre.x - r, centre.y - r, 2.0f * r, 2.0f * r });
        }
    }
    drawTendrils (g, at (Cs, 0.9f * o), R);
}

void Mandalizer_V2::Impl::drawLfoSatellites (juce::Graphics& g, float o, float R)
{
    const auto d = 0.55f * R;
    const juce::Point<float> anchors[] = { { centre.x, centre.y - d }, { centre.x + d, centre.y }, { centre.x, centre.y + d }, { centre.x - d, centre.y } };
    juce::Point<float> dots[4];
    for (size_t j = 0; j < 4; ++j)
        dots[j] = polar (anchors[j], 12.0f, twoPi * finiteOrZero (inputs.lfoPhase[j]));
    g.setColour (at (juce::Colours::white, 0.28f * o));
    fillDots (g, pen, dots, 4, 4.0f, fillsApartMarksTogether && dotsLieApart (dots, 4, 4.0f));
    for (size_t j = 0; j < 4; ++j)
        drawLine (g, pen, { dots[j], dots[(j + 1) % 4] }, 0.6f);
}

void Mandalizer_V2::Impl::drawUnisonOrbit (juce::Graphics& g, juce::Colour colour, float R)
{
    const auto& a = animation;
    const auto count = juce::jlimit (1, 8, juce::roundToInt (a.voices));
    const auto orbit = (0.4f * a.spread + 1.12f) * R;
    const auto size = 9.0f * a.motion + 3.0f;
    g.setColour (colour);
    juce::Point<float> dots[8];
    for (int i = 0; i < count; ++i)
    {
        const auto u = (float) i / (float) count;
        const auto r = (0.07f * std::sin (0.7f * a.time + 6.28f * u) + 0.93f) * orbit;
        const auto angle = ((0.4f * a.motion + 0.4f) * a.phase + u) * twoPi + 0.06f * std::sin ((0.8f * u + 0.5f) * a.time);
        dots[i] = polar (centre, r, angle);
    }
    fillDots (g, pen, dots, count, size, fillsApartMarksTogether && dotsLieApart (dots, count, size));
}

void Mandalizer_V2::Impl::drawCoreRing (juce::Graphics& g, juce::Colour colour, float R)
{
    const auto& a = animation;
    g.setColour (colour);
    drawCircle (g, pen, { centre.x - R, centre.y - R, 2.0f * R, 2.0f * R }, 1.25f);
    scratch.clear();
    for (int i = 0; i <= 128; ++i)
    {
        const auto angle = (float) i / 128.0f * twoPi;
        const auto p = polar (centre, (1.0f + 0.03f * a.motion * std::sin (8.0f * angle + 1.2f * a.time)) * R, angle);
        if (i == 0)
            scratch.startNewSubPath (p);
        else
            scratch.lineTo (p);
    }
    g.setColour (at (colour, clampUnit (0.35f * a.motion + 0.25f)));
    strokePath (g, pen, scratch, juce::PathStrokeType (1.0f));
}

void Mandalizer_V2::Impl::drawMotionGlyphs (juce::Graphics& g, juce::Colour colour, float R)
{
    const auto& a = animation;
    const auto count = juce::jlimit (0, 8, juce::roundToInt (8.0f * a.motion));
    if (count < 1)
        return;
    const auto divisor = (float) juce::jmax (count, 1);
    g.setColour (hueShifted (colour, 0.2f * a.hueShift));
    for (int i = 0; i < count; ++i)
    {
        const auto h = (float) i / divisor;
        if ((flickeredGlyphs >> i) & 1u)
            continue;
        const auto angle = (0.15f * std::sin (0.8f * a.time + 3.7f * h) + h) * twoPi + 0.4f * std::sin (2.1f * h + a.time);
        const auto p = polar (centre, (0.04f * std::sin (5.0f * h + 0.6f * a.time) + 0.96f) * 1.24f * R, angle);
        const auto r = (0.6f * a.motion + 0.8f) * 8.0f;
        scratch.clear();
        for (int v = 0; v < 3; ++v)
        {
            const auto q = polar (p, r, angle + juce::degreesToRadians (120.0f * (float) v));
            if (v == 0)
                scratch.startNewSubPath (q);
            else
                scratch.lineTo (q);
        }
        scratch.closeSubPath();
        strokePath (g, pen, scratch, juce::PathStrokeType (1.2f));
    }
}

void Mandalizer_V2::Impl::drawPulseBeads (juce::Graphics& g, juce::Colour colour, float R)
{
    const auto& a = animation;
    const auto d = clampUnit (a.motion);
    if (d <= 0.001f)
        return;
    const auto rr = (0.1f * d + 0.9f) * R;
    g.setColour (at (colour, 0.26f * d));
    drawCircle (g, pen, { centre.x - rr, centre.y - rr, 2.0f * rr, 2.0f * rr }, 1.4f * d + 0.6f);
    const auto count = juce::jlimit (4, 9, juce::roundToInt (5.0f * d + 4.0f));
    const auto size = 7.0f * d + 3.0f;
    g.setColour (colour);
    juce::Point<float> beads[9];
    for (int i = 0; i < count; ++i)
    {
        const auto u = (float) i / (float) count;
        beads[i] = polar (centre, (0.03f * std::sin (7.0f * u + 0.9f * a.time) + 0.97f) * rr, (0.08f * std::sin (0.5f * a.time + 3.0f * u) + a.phase + u) * twoPi);
    }
    fillDots (g, pen, beads, count, size, fillsApartMarksTogether && dotsLieApart (beads, count, size));
}

void Mandalizer_V2::Impl::drawHexFrame (juce::Graphics& g, juce::Colour colour)
{
    const auto& a = animation;
    const auto gr = (0.04f * std::sin (twoPi * a.phase) + 0.88f) * juce::jmin (width, height) * 0.47f * (0.04f * std::sin (3.0f * twoPi * a.phase) + 1.0f);
    scratch.clear();
    for (int i = 0; i < 6; ++i)
    {
        const auto m = pi / 6.0f + (float) i * pi / 3.0f;
        const auto p = polar (centre, (0.02f * std::sin (3.0f * m + a.time) + 0.98f) * gr, m + 0.35f * a.phase);
        if (i == 0)
            scratch.startNewSubPath (p);
        else
            scratch.lineTo (p);
    }
    scratch.closeSubPath();
    g.setColour (colour);
    strokePath (g, pen, scratch, juce::PathStrokeType (1.25f));
}

Mandalizer_V2::Impl::Rings Mandalizer_V2::Impl::ringsFor (juce::Colour colour, float R) const
{
    const auto& a = animation;
    Rings rings;
    rings.count = juce::jlimit (1, 8, juce::roundToInt (a.voices));
    rings.energy = clampUnit (a.energy);
    // The fills take their opacity from the energy and the voice count, not from the colour: its
    // alpha, which the intensity eases at every frame, would only fill the layer again to the same pixels.
    rings.colour = colour.withAlpha ((juce::uint8) 255);
    for (int i = 0; i < rings.count; ++i)
    {
        auto& voice = rings.voices[(size_t) i];
        voice.rotation = 0.12f * a.spread * (float) i + twoPi * a.phase;
        voice.scale = (1.0f - 0.35f * (float) i * a.spread / (float) rings.count) * R;
    }
    return rings;
}

Mandalizer_V2::Impl::RingLayerChange Mandalizer_V2::Impl::ringLayerChange (const Rings& now, float scale) const
{
    return heldRingFrame != frameRevision ? RingLayerChange::shape : ringLayerChange (*this, now, scale);
}

Mandalizer_V2::Impl::RingLayerChange Mandalizer_V2::Impl::ringLayerChange (const Impl& holder, const Rings& now, float scale) const
{
    const auto& held = holder.heldRings;
    const auto& layer = holder.ringLayer;
    if (! layer.isValid() || holder.heldRingScale != scale || now.count != held.count || holder.centre != centre
        || layer.getWidth() != juce::roundToInt (width * scale) || layer.getHeight() != juce::roundToInt (height * scale))
        return RingLayerChange::shape;
    // Within these the rings lie where the layer shows them to a fraction of a pixel: the energy
    // moves a radius a sixteenth of a pixel, the slow turn a quarter of one at the rim. A point's
    // radius swells with the energy in proportion to its frame value, so the energy's move is
    // measured on the held frame's highest point; the fills' opacity follows it too, to a level.
    const auto energyMove = std::abs (now.energy - held.energy);
    if (energyMove * kRingSwell * holder.heldRingPeak * held.voices[0].scale * scale > 1.0f / 16.0f || energyMove * kRingFillPerEnergy * 255.0f > 1.0f)
        return RingLayerChange::shape;
    const auto rim = kRingBase + kRingSwell; // the furthest out a point may lie, in its voice's scales
    for (size_t i = 0; i < (size_t) now.count; ++i)
    {
        const auto& n = now.voices[i];
        const auto& h = held.voices[i];
        if (std::abs (n.rotation - h.rotation) * rim * h.scale * scale > 0.25f || std::abs (n.scale - h.scale) * rim * scale > 1.0f / 16.0f)
            return RingLayerChange::shape;
    }
    const auto near = [] (juce::uint8 x, juce::uint8 y)
    { return std::abs ((int) x - (int) y) <= 1; };
    if (near (now.colour.getRed(), held.colour.getRed()) && near (now.colour.getGreen(), held.colour.getGreen()) && near (now.colour.getBlue(), held.colour.getBlue()))
        return RingLayerChange::none;
    return RingLayerChange::colour;
}

void Mandalizer_V2::Impl::drawWaveRings (juce::Graphics& g, juce::Colour colour, float R)
{
    const auto now = ringsFor (colour, R);
    if (! ringsThroughLayer)
        return layRings (g, now);
    // The rings turn slowly and change shape only with the frame and the energy, so they are
    // drawn into a layer of their own, laid again while they keep still to a fraction of a pixel.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    switch (ringLayerChange (now, scale))
    {
        case RingLayerChange::shape:
            if (! laysAPeersLayerFor (now, scale))
                renderRingLayer (now, scale);
            break;
        case RingLayerChange::colour:
            // An owner's new colour: the rings' outlines stay, and are only filled again.
            heldRings.colour = now.colour;
            layHeldRings();
            break;
        case RingLayerChange::none:
            break;
    }
    // An image is drawn at the current colour's opacity. Beyond the rings' bounds the layer is
    // clear, and laying it there would change no pixel.
    const juce::Graphics::ScopedSaveState kept (g);
    g.setOpacity (1.0f);
    if (isUnscaled (g))
    {
        // Only the parts that hold anything: the rings' bounds hold clear corners, and a clear pixel
        // costs as much to lay as a drawn one.
        const auto clipBounds = g.getClipBounds();
        for (const auto& piece : heldRingPieces)
            if (clipReaches (g, clipBounds, { piece.at.x, piece.at.y, piece.pixels.getWidth(), piece.pixels.getHeight() }))
                g.drawImageAt (piece.pixels, piece.at.x, piece.at.y);
        return;
    }
    g.reduceClipRegion ((heldRingArea.toFloat() / scale).getSmallestIntegerContainer());
    g.drawImageTransformed (ringLayer, juce::AffineTransform::scale (1.0f / scale));
}

void Mandalizer_V2::Impl::buildRing (const RingVoice& voice, float e)
{
    const auto sixty = juce::degreesToRadians (60.0f);
    scratch.clear();
    for (size_t j = 0; j < frame.size(); ++j)
    {
        ringRadii[j] = ((0.5f * frame[j] + 0.5f) * kRingSwell * e + kRingBase) * voice.scale;
        const auto p = polar (centre, ringRadii[j], (float) j * sixty + voice.rotation);
        if (j == 0)
            scratch.startNewSubPath (p);
        else
            scratch.lineTo (p);
    }
    scratch.closeSubPath();
    // The ring's own path crosses itself at every turn and is slow to fill; its outline covers the
    // same pixels.
    ringOutlined = SixfoldRingOutline::build (ringOutline, centre, ringRadii, voice.rotation);
    ++ringBuilds;
}

juce::ColourGradient Mandalizer_V2::Impl::ringFill (const Rings& rings, int i, juce::Colour& stroke) const
{
    const auto& voice = rings.voices[(size_t) i];
    const auto A = juce::jlimit (0.06f, 0.35f, kRingFillPerEnergy * rings.energy + 0.25f / (float) rings.count);
    const auto Ci = rings.colour.withBrightness (juce::jmin (1.0f, (0.92f - 0.06f * (float) i) * rings.colour.getBrightness()));
    stroke = at (juce::Colours::white, 0.28f * A);
    return { at (towardWhite (Ci, 0.5263158f), A), centre.x, centre.y, at (VisualColours::scaled (Ci, 0.58823526f), A),
             centre.x + 0.65f * voice.scale, centre.y + 0.65f * voice.scale, true };
}

void Mandalizer_V2::Impl::layRings (juce::Graphics& g, const Rings& rings)
{
    // Without unison spread every voice's ring lies on the first: its paths and stroke are built
    // once and laid in each voice's colours.
    for (int i = 0; i < rings.count; ++i)
    {
        if (! rings.liesOnThePrevious (i))
        {
            buildRing (rings.voices[(size_t) i], rings.energy);
            juce::PathStrokeType (1.0f).createStrokedPath (ringStroke, scratch, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
        }
        juce::Colour stroke;
        g.setGradientFill (ringFill (rings, i, stroke));
        g.fillPath (ringOutlined ? ringOutline : scratch);
        g.setColour (stroke);
        g.fillPath (ringStroke);
    }
}

void Mandalizer_V2::Impl::renderRingLayer (const Rings& now, float scale)
{
    // Rings that have turned on since the layer was drawn keep turning the same way: they are drawn
    // a little ahead, as far as the layer may lie from them, so that it holds while they turn through
    // twice that, never lying further from them than a layer drawn where they stand would.
    auto rings = now;
    heldRingPeak = 0.0f;
    for (const auto x : frame)
        heldRingPeak = juce::jmax (heldRingPeak, std::abs (0.5f * x + 0.5f));
    const auto turning = heldRings.count == now.count && heldRingScale == scale && now.count > 0
                         && now.voices[0].rotation > heldRings.voices[0].rotation;
    if (turning)
        for (size_t i = 0; i < (size_t) rings.count; ++i)
            if (const auto rim = (kRingBase + kRingSwell) * rings.voices[i].scale * scale; rim > 0.0f)
                rings.voices[i].rotation += kRingLeadPixels / rim;
    heldRings = rings;
    heldRingScale = scale;
    heldRingFrame = frameRevision;
    heldFrame = frame;
    heldShapesBuilt = false;
    layHeldRings();
}

bool Mandalizer_V2::Impl::showsTheRingsOf (const Impl& other) const noexcept
{
    // Everything the rings' drawing reads: the frame, the rings, the pixel scale, the size and the centre.
    const auto& a = heldRings;
    const auto& b = other.heldRings;
    if (! ringLayer.isValid() || ringLayer.getBounds() != juce::Rectangle<int> (juce::jmax (1, juce::roundToInt (other.width * other.heldRingScale)), juce::jmax (1, juce::roundToInt (other.height * other.heldRingScale)))
        || heldRingScale != other.heldRingScale || centre != other.centre || a.count != b.count || a.energy != b.energy || a.colour != b.colour
        || heldFrame != other.heldFrame)
        return false;
    for (size_t i = 0; i < (size_t) a.count; ++i)
        if (a.voices[i].rotation != b.voices[i].rotation || a.voices[i].scale != b.voices[i].scale)
            return false;
    return true;
}

bool Mandalizer_V2::Impl::laysAPeersLayerFor (const Rings& now, float scale)
{
    // Two oscillators playing one table turn their rings alike, but their energies part by a hair
    // while a note swells when their ticks fall at other moments: a peer's layer that shows this
    // view's rings to within what its own layer may lie off them is laid as if it were its own.
    if (! sharesRingLayers)
        return false;
    if (const auto* peer = peers.find ([&] (const Impl& p)
                                       { return p.sharesRingLayers && p.heldFrame == frame && ringLayerChange (p, now, scale) == RingLayerChange::none; }))
    {
        takeRingLayerOf (*peer);
        heldRings = peer->heldRings;
        heldFrame = frame;
        heldRingPeak = peer->heldRingPeak;
        heldRingScale = scale;
        heldRingFrame = frameRevision;
        heldShapesBuilt = false;
        return true;
    }
    return false;
}

void Mandalizer_V2::Impl::takeRingLayerOf (const Impl& peer)
{
    ringLayer = peer.ringLayer;
    heldRingArea = peer.heldRingArea;
    heldRingPieces = peer.heldRingPieces;
}

void Mandalizer_V2::Impl::layHeldRings()
{
    // Both oscillators often play one table: the second view lays the layer the first drew.
    if (sharesRingLayers)
        if (const auto* peer = peers.find ([this] (const Impl& p)
                                           { return p.sharesRingLayers && p.showsTheRingsOf (*this); }))
        {
            takeRingLayerOf (*peer);
            return;
        }
    if (! heldShapesBuilt)
        buildHeldShapes();
    paintRingLayer();
    ++ringLayerFills;
}

void Mandalizer_V2::Impl::buildHeldShapes()
{
    const auto w = juce::jmax (1, juce::roundToInt (width * heldRingScale)), h = juce::jmax (1, juce::roundToInt (height * heldRingScale));
    // Each ring's area and stroke outline are kept for the colour's next move; the stroke is cut
    // for the layer's pixel scale, as a stroke drawn into it would be.
    const auto toLayer = juce::AffineTransform::scale (heldRingScale);
    const auto& rings = heldRings;
    juce::Rectangle<float> area;
    for (int i = 0; i < rings.count; ++i)
    {
        if (rings.liesOnThePrevious (i))
            continue;
        auto& shape = ringShapes[(size_t) i];
        buildRing (rings.voices[(size_t) i], rings.energy);
        juce::PathStrokeType (1.0f).createStrokedPath (shape.stroke, scratch, {}, heldRingScale);
        shape.area.swapWithPath (ringOutlined ? ringOutline : scratch);
        // The stroke crosses itself hundreds of times a row: its edges, put in order, cut faster.
        edgeOrder.rewrite (shape.stroke);
        edgeOrder.rewrite (shape.area);
        area = area.getUnion (shape.area.getBounds()).getUnion (shape.stroke.getBounds());
        // A ring that voices without spread share is laid once for each: its area and stroke are
        // cut into coverage once, which each voice's fill then paints through, rather than cutting
        // the same crossings anew for every voice.
        shape.covered = i + 1 < rings.count && rings.liesOnThePrevious (i + 1);
        if (shape.covered)
            for (auto [coverage, path] : { std::pair (&shape.areaCoverage, &shape.area), std::pair (&shape.strokeCoverage, &shape.stroke) })
            {
                if (coverage->getWidth() != w || coverage->getHeight() != h)
                    *coverage = juce::Image (juce::Image::SingleChannel, w, h, true);
                else
                    coverage->clear (coverage->getBounds());
                juce::Graphics cut (*coverage);
                cut.setColour (juce::Colours::white);
                cut.fillPath (*path, toLayer);
            }
    }
    // Two layer pixels spare, for the antialiased rim and for a scaled context's sampling of it.
    heldRingArea = area.transformedBy (toLayer).getSmallestIntegerContainer().expanded (2).getIntersection ({ w, h });
    heldShapesBuilt = true;
}

void Mandalizer_V2::Impl::paintRingLayer()
{
    // A peer may still show the layer this view drew last: the rings go into one no peer holds.
    ringLayer = {};
    heldRingPieces.clear();
    const auto w = juce::jmax (1, juce::roundToInt (width * heldRingScale)), h = juce::jmax (1, juce::roundToInt (height * heldRingScale));
    auto* canvas = &ownLayers[0];
    if (canvas->getReferenceCount() > 1)
        canvas = &ownLayers[1];
    if (canvas->getReferenceCount() > 1)
        *canvas = {};
    if (canvas->getWidth() != w || canvas->getHeight() != h)
        *canvas = juce::Image (juce::Image::ARGB, w, h, true);
    else
        canvas->clear (canvas->getBounds());
    ringLayer = *canvas;
    // Drawn in the layer's own pixels, with the rings and their fills moved there, as a context
    // scaled to them would move them.
    juce::Graphics layer (ringLayer);
    const auto toLayer = juce::AffineTransform::scale (heldRingScale);
    const auto& rings = heldRings;
    const RingShape* shape = nullptr;
    for (int i = 0; i < rings.count; ++i)
    {
        // A voice on the one before it has no shape of its own.
        if (! rings.liesOnThePrevious (i))
            shape = &ringShapes[(size_t) i];
        juce::Colour stroke;
        layer.setFillType (juce::FillType (ringFill (rings, i, stroke)).transformed (toLayer));
        if (shape->covered)
            layer.drawImageAt (shape->areaCoverage, 0, 0, true);
        else
            layer.fillPath (shape->area, toLayer);
        layer.setColour (stroke);
        if (shape->covered)
            layer.drawImageAt (shape->strokeCoverage, 0, 0, true);
        else
            layer.fillPath (shape->stroke, toLayer);
    }
    if (heldRingScale == 1.0f)
        for (const auto& piece : layPieces (drawnArea (ringLayer, heldRingArea)))
            heldRingPieces.push_back ({ ringLayer.getClippedImage (piece), piece.getPosition() });
}

void Mandalizer_V2::Impl::drawCoreOrb (juce::Graphics& g, juce::Colour colour, float R)
{
    const auto& a = animation;
    const auto gr = (0.02f * std::sin (2.0734513f * a.time) + 0.14f * a.energy + 0.18f + 0.06f * a.motion) * R;
    const auto K = at (brightened (hueShifted (colour, 0.3f * a.hueShift), 0.5f * a.motion + 1.1f), clampUnit (0.38f * a.energy + 0.5f));
    const auto K2 = VisualColours::scaled (K, 0.5405405f);
    g.setGradientFill (juce::ColourGradient (K, centre.x, centre.y, K2, centre.x + 0.55f * gr, centre.y + 0.55f * gr, true));
    fillEllipse (g, pen, { centre.x - gr, centre.y - gr, 2.0f * gr, 2.0f * gr });

    g.setColour (at (juce::Colours::white, clampUnit (0.12f * a.motion + 0.06f)));
    const auto count = juce::jlimit (6, 18, juce::roundToInt (24.0f * a.motion + 6.0f));
    fillSpokes (g, pen, count, 0.25f * gr, 1.0f, fillsApartMarksTogether,
                [&] (int i)
                {
                    const auto angle = (float) i / (float) count * twoPi + 0.9f * a.phase;
                    return juce::Line<float> { polar (centre, 0.25f * gr, angle), polar (centre, (0.25f * a.motion + 0.6f) * gr, angle) };
                });
}

void Mandalizer_V2::Impl::drawFilterHalo (juce::Graphics& g, juce::Colour colour, float R)
{
    const auto& a = animation;
    const auto f = clampUnit (std::log10 (juce::jmax (finiteOr (inputs.cutoffHz, 20000.0f), 10.0f)) * 0.25f);
    const auto q = clampUnit (inputs.resonance);
    const auto m = (0.14f * a.energy + 0.18f) * R * juce::jlimit (0.5f, 1.4f, 0.45f * f + 0.7f);
    const auto spike = (0.75f * f + 0.25f) * m;
    g.setColour (at (colour, 0.25f * q + 0.15f));
    fillSpokes (g, pen, 24, m, 1.2f * q + 1.0f, fillsApartMarksTogether,
                [&] (int i)
                {
                    const auto angle = (1.2f * q + 0.6f) * a.phase + (float) i / 24.0f * twoPi;
                    const auto reach = m + (0.045f * std::sin (2.0f * a.time + 6.0f * (float) i / 24.0f) + 0.9f) * spike;
                    return juce::Line<float> { polar (centre, m, angle), polar (centre, reach, angle) };
                });
    g.setColour (at (towardWhite (colour, 0.625f), 0.3f * q + 0.1f));
    drawCircle (g, pen, { centre.x - m, centre.y - m, 2.0f * m, 2.0f * m }, 1.5f * q + 1.0f);
}

void Mandalizer_V2::Impl::drawTendrils (juce::Graphics& g, juce::Colour colour, float R)
{
    const auto& a = animation;
    const auto d = clampUnit (a.pulse);
    if (d <= 0.02f)
        return;
    const auto ring = juce::jlimit (0.75f * R, 0.95f * R, (0.3f * d + 0.75f) * R);
    g.setColour (at (colour, 0.7f * d));
    drawCircle (g, pen, { centre.x - ring, centre.y - ring, 2.0f * ring, 2.0f * ring }, 1.4f);

    const auto count = juce::jlimit (2, 6, juce::roundToInt (4.0f * d + 2.0f));
    const juce::PathStrokeType stroke (1.75f);
    g.setColour (at (colour, clampUnit (0.55f * d + 0.25f)));
    for (int i = 0; i < count; ++i)
    {
        const auto a0 = (0.6f * (float) i + 1.0f) * twoPi * a.phase;
        scratch.clear();
        scratch.startNewSubPath (polar (centre, 0.4f * R, a0));
        for (int j = 1; j <= 5; ++j)
            scratch.lineTo (polar (centre, juce::jmin (0.95f * R, 0.15f * (float) j * d * R + 0.4f * R),
                                   0.35f * std::sin ((float) j + 0.8f * a0) + 0.35f * (float) j + a0));
        strokePath (g, pen, scratch, stroke);
    }
}
} // namespace OMBRIX::UI
