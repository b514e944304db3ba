/*
 * Keeps the latest wavetable frame as 1024 points and draws it as layered, counter-rotating petals
 * inside a hexagon; a second, simpler component draws its own public buffer as a line. pushFrame
 * fills the buffer, stamps the time and requests a repaint, and paint then runs drawPetalLayer
 * several times over that one buffer and a shared scratch path. Rotation and rim pulse come from
 * the stamped time, not the time of painting, so a repaint without a new frame shows the same
 * picture.
 */
#include "ui/visualisers/WavetableVisualizer.h"

#include "ui/common/Geometry.h"
#include "ui/visualisers/VisualColours.h"
#include "ui/visualisers/VisualiserSkin.h"

namespace OMBRIX::UI
{
using namespace VisualColours;

WavetableVisualizer::WavetableVisualizer()
{
    frameBuffer.clear();
}

WavetableVisualizer::~WavetableVisualizer() = default;

void WavetableVisualizer::pushFrame (const juce::AudioBuffer<float>& frame)
{
    const auto n = frame.getNumSamples();
    if (n == 0 || frame.getNumChannels() < 1)
        return;
    const auto* s = frame.getReadPointer (0);
    auto* out = frameBuffer.getWritePointer (0);
    for (int i = 0; i < 1024; ++i)
    {
        // Maps 0..1023 onto 0..n - 1 so that both end samples are kept. With n = 2048 the step is
        // about 2.001, so point 1 falls just past sample 2. With n = 1 every point reads sample 0.
        const auto p = (float) (n - 1) / 1023.0f * (float) i;
        // Both this index and its right neighbour are clamped, because p reaches the last sample
        // at the final point and j + 1 would read past the end.
        const auto j = juce::jmin ((int) p, n - 1);
        const auto v = s[j] + (s[juce::jmin (j + 1, n - 1)] - s[j]) * (p - (float) j);
        // A NaN or infinite sample also spoils the points interpolated from it; zero keeps the
        // path's coordinates finite.
        out[i] = std::isfinite (v) ? v : 0.0f;
    }
    hasFrame.exchange (true);
    ++framesReceived;
    frameMs = clock.nowMs();
    repaint();
}

void WavetableVisualizer::setPalette (const VisualizerPalette& newPalette, bool backdrop)
{
    palette = newPalette;
    usePaletteBackdrop = backdrop;
    repaint();
}

void WavetableVisualizer::setTraceColours (juce::Colour primary, juce::Colour secondary)
{
    if (primary == primaryColour && secondary == secondaryColour)
        return;
    primaryColour = primary;
    secondaryColour = secondary;
    repaint();
}

void WavetableVisualizer::paint (juce::Graphics& g)
{
    if (! hasFrame.load())
        return;
    const auto w = (float) getWidth(), h = (float) getHeight();
    const juce::Point<float> c (w * 0.5f, h * 0.5f);
    // For a 200 x 200 component the hexagon radius is 81.6 and the petal radius R about 75.1,
    // which leaves a gap inside the rim.
    const auto gr = juce::jmin (w, h) * 0.48f * 0.85f;
    const auto R = gr * 0.92f;
    const auto hexagon = flatTopHexagon (c, gr);
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (hexagon);
        if (usePaletteBackdrop)
        {
            g.setGradientFill (juce::ColourGradient (VisualiserSkin::backdropTop (palette), 0.0f, 0.0f, VisualiserSkin::backdropBottom (palette), w, h, false));
            g.fillPath (hexagon);
            g.setColour (VisualiserSkin::rimColour (palette).withAlpha ((juce::uint8) 33));
            g.strokePath (hexagon, juce::PathStrokeType (0.9f));
        }
        const auto t = (float) frameMs;
        // Painted back to front: faint, slightly larger fills, then stronger fills, then the
        // outlines. The primary figure turns at speed 1 and the smaller secondary one at half that
        // speed the other way.
        drawPetalLayer (g, c, R, t, 1.0f, 1.02f, primaryColour, 0.1f, true);
        drawPetalLayer (g, c, R, t, -0.5f, 0.62f, secondaryColour, 0.1f, true);
        drawPetalLayer (g, c, R, t, 1.0f, 1.0f, primaryColour, 0.5f, true);
        drawPetalLayer (g, c, R, t, -0.5f, 0.6f, secondaryColour, 0.8f, true);
        drawPetalLayer (g, c, R, t, 1.0f, 1.0f, primaryColour, 1.0f, false);
        drawPetalLayer (g, c, R, t, -0.5f, 0.6f, secondaryColour, 1.0f, false);
    }
    // The alpha swings between 0.7 and 1.0 with a period of about 2.1 seconds. The stroke comes
    // after the clip is restored, so its full width shows.
    g.setColour (at (secondaryColour, 0.85f + 0.15f * std::sin ((float) frameMs * 0.003f)));
    g.strokePath (hexagon, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void WavetableVisualizer::drawPetalLayer (juce::Graphics& g, juce::Point<float> c, float R, float t, float speed, float amplitude,
                                          juce::Colour colour, float alpha, bool fill)
{
    // At speed 1 this is 0.5 radians per second, a full turn in about 12.6 seconds; a negative
    // speed reverses it.
    const auto phi = t * 0.0005f * speed;
    const auto n = frameBuffer.getNumSamples();
    const auto* v = frameBuffer.getReadPointer (0);
    const auto sixth = juce::MathConstants<float>::pi / 3.0f;
    // The path is shared by all layers, so the previous layer's petals must go first.
    scratch.clear();
    scratch.preallocateSpace (6 * (n + 2) * 3);
    for (int i = 0; i < 6; ++i)
    {
        const auto beta = (float) i / 6.0f * juce::MathConstants<float>::twoPi;
        for (int k = 0; k < n; ++k)
        {
            // Each petal spans exactly 60 degrees, both ends included, so its last point has the
            // same angle as the first point of the next petal.
            const auto angle = (float) k / (float) (n - 1) * sixth + beta + phi;
            // Samples of -1, 0 and 1 give 0.3, 0.625 and 0.95 of amplitude * R, so even the lowest
            // normal sample stays clear of the centre.
            const auto r = amplitude * R * ((v[k] + 1.0f) * 0.65f * 0.5f + 0.3f);
            const juce::Point<float> p (c.x + r * std::cos (angle), c.y + r * std::sin (angle));
            if (k == 0)
                scratch.startNewSubPath (p);
            else
                scratch.lineTo (p);
        }
        if (fill)
        {
            // Filled petals are closed through the centre into wedges. Outline layers stay open,
            // otherwise spokes would be stroked to the centre.
            scratch.lineTo (c);
            scratch.closeSubPath();
        }
    }
    if (fill)
    {
        // Radial fade: at alpha 0.5 the fill starts at 0.4, drops to 0.1 at 40% of R and is gone
        // by 90%, so the highest peaks show only through the outline layers.
        juce::ColourGradient gradient (at (colour, alpha * 0.8f), c.x, c.y, juce::Colours::transparentBlack, c.x + R, c.y, true);
        gradient.addColour (0.4, at (colour, alpha * 0.2f));
        gradient.addColour (0.9, juce::Colours::transparentBlack);
        g.setGradientFill (gradient);
        g.fillPath (scratch);
        return;
    }
    const juce::PathStrokeType::JointStyle curved = juce::PathStrokeType::curved;
    // A wide, dim stroke lies under a thin, brighter one. For a channel of 32 the factors 0.4 and
    // 1.0 give 95 and 143.
    g.setColour (at (brightened (colour, 0.4f), alpha * 0.4f));
    g.strokePath (scratch, juce::PathStrokeType (2.5f, curved, juce::PathStrokeType::rounded));
    g.setColour (at (brightened (colour, 1.0f), alpha));
    g.strokePath (scratch, juce::PathStrokeType (0.8f, curved, juce::PathStrokeType::rounded));
}

//==============================================================================
WaveformComponent::Colours WaveformComponent::makeWaveformColours()
{
    return { brightened (juce::Colours::black, 0.1f), juce::Colour (0xff555555), juce::Colour (0xff6495ed) };
}

WaveformComponent::WaveformComponent()
{
    frameBuffer.clear();
}

WaveformComponent::~WaveformComponent() = default;

void WaveformComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.fillAll (colours.panel);
    g.setColour (colours.frame);
    g.drawRect (getLocalBounds(), 1);
    const auto n = frameBuffer.getNumSamples();
    // The buffer is public and may be resized by its owner. Fewer than two samples would make the
    // divisor n - 1 zero or negative, so just the panel and frame are drawn.
    if (n < 2 || frameBuffer.getNumChannels() < 1)
        return;
    // Leaves a margin of 4 pixels: at height 108, d is 100 and y0 is 54, so samples 1 and -1 land
    // on 4 and 104. The limits at 0 stop a tiny component from turning the plot inside out.
    const auto d = juce::jmax (h - 8.0f, 0.0f), y0 = d * 0.5f + 4.0f, span = juce::jmax (w - 8.0f, 0.0f);
    const auto* s = frameBuffer.getReadPointer (0);
    juce::Path line;
    line.preallocateSpace (3 * n);
    line.startNewSubPath (4.0f, y0 - d * s[0] * 0.5f);
    for (int i = 1; i < n; ++i)
        line.lineTo (4.0f + (float) i / (float) (n - 1) * span, y0 - d * s[i] * 0.5f);
    g.setColour (colours.wave);
    g.strokePath (line, juce::PathStrokeType (1.5f));
}
} // namespace OMBRIX::UI
