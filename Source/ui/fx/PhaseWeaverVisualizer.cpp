/*
 * Captured blocks become normalised paths in the square -1..1, wait in a ring and are drawn into
 * an image that paint shows at a falling opacity. buildTrace touches no member state, so its path
 * must be handed to addTrace, which only stores it and counts it as pending. The strokes happen
 * later, when paint calls updateTraceLayer, so several traces added between two paints are drawn
 * together. Each tick lowers the intensity, until clearTraces empties the ring and drops the
 * image.
 */
#include "ui/fx/PhaseWeaverVisualizer.h"

#include "ui/common/Geometry.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <cmath>

namespace Vavavovuz
{
PhaseWeaverVisualizer::PhaseWeaverVisualizer (OMBRIX::UI::ActivityClock& clock) : activity (clock)
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
    // The handle is the last member declared, so it is destroyed first, before the traces and the
    // image that tick works on.
    frames = activity.subscribe (*this, kTimerMs, [this]
                                 { tick(); });
}

PhaseWeaverVisualizer::~PhaseWeaverVisualizer() = default;

juce::Path PhaseWeaverVisualizer::buildTrace (const juce::AudioBuffer<float>& block)
{
    juce::Path trace;
    const int n = block.getNumSamples();
    if (n <= 0 || block.getNumChannels() <= 0)
        return trace;
    const auto* left = block.getReadPointer (0);
    const auto* right = block.getReadPointer (block.getNumChannels() >= 2 ? 1 : 0);
    float peak = 0.0f;
    for (int k = 0; k < n; ++k)
        peak = juce::jmax (peak, std::abs (left[k]), std::abs (right[k]));
    // The negated test also turns away a NaN peak. An infinite peak is refused too, as infinity
    // divided by itself would put NaN into the path.
    if (! (peak > 0.0f) || ! std::isfinite (peak))
        return trace;
    // Each point stands for a run of step samples and takes the loudest of them, so the peak still
    // reaches the plot's corner.
    const int step = juce::jmax (1, n / kTracePoints);
    // A path stores three floats a point: a marker, x and y. A block of 512 samples gives step 4
    // and 128 points; one shorter than kTracePoints gives 0 in the division, which jmax raises to
    // 1 so that the loop advances.
    trace.preallocateSpace (3 * (n / step + 1));
    for (int k = 0; k < n; k += step)
    {
        int loudest = k;
        for (int m = k + 1; m < juce::jmin (n, k + step); ++m)
            if (juce::jmax (std::abs (left[m]), std::abs (right[m])) > juce::jmax (std::abs (left[loudest]), std::abs (right[loudest])))
                loudest = m;
        // Both channels are divided by the same peak, which keeps their balance: a loudest sample
        // of 0.5 left and 0.25 right lands at (1, 0.5).
        const auto x = juce::jlimit (-1.0f, 1.0f, left[loudest] / peak), y = juce::jlimit (-1.0f, 1.0f, right[loudest] / peak);
        k == 0 ? trace.startNewSubPath (x, y) : trace.lineTo (x, y);
    }
    return trace;
}

void PhaseWeaverVisualizer::addTrace (const juce::Path& trace)
{
    traces[(size_t) writeIndex] = trace;
    writeIndex = (writeIndex + 1) % kNumTraces;
    traceCount = juce::jmin (traceCount + 1, kNumTraces);
    // The cap lies one above the ring's size on purpose. At 33 pending a trace has been
    // overwritten before it reached the image, and updateTraceLayer must see more pending than
    // held to start again from a blank image.
    tracesSinceLayer = juce::jmin (tracesSinceLayer + 1, kNumTraces + 1);
    intensity = 1.0f;
    repaint();
}

void PhaseWeaverVisualizer::setTraceColour (juce::Colour colour)
{
    traceColour = colour;
    repaint();
}

const juce::Path& PhaseWeaverVisualizer::getTrace (int stepsBack) const noexcept
{
    // The remainder of a negative number is negative in C++, hence the second addition: with
    // writeIndex 0 and stepsBack 0, -1 becomes 31, the last slot. A stepsBack of traceCount or
    // more reaches an empty or outdated path.
    return traces[(size_t) (((writeIndex - 1 - stepsBack) % kNumTraces + kNumTraces) % kNumTraces)];
}

void PhaseWeaverVisualizer::tick()
{
    if (traceCount == 0)
        return;
    intensity *= kDecay;
    // From full intensity the 64th tick is the first below 0.02, about a second after the last
    // trace.
    if (intensity < kClearBelow || activity.isAtRest())
        clearTraces();
    // Also needed right after clearing, to replace the last faint picture with the empty well.
    repaint();
}

void PhaseWeaverVisualizer::clearTraces()
{
    intensity = 0.0f;
    writeIndex = 0;
    traceCount = 0;
    // The pending count stays as it is: the null image fails the fit test at the next update,
    // which then sets the count from the ring.
    traceLayer = {};
}

void PhaseWeaverVisualizer::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The radius is 48 percent of the shorter side: 200 by 150 gives 72.
    clipHexagon = OMBRIX::UI::flatTopHexagon (w, h, juce::jmin (juce::jmax (0.0f, h), juce::jmax (0.0f, w)) * 0.5f * 0.96f);
}

void PhaseWeaverVisualizer::paint (juce::Graphics& g)
{
    const auto& skin = OMBRIX::UI::skinPaletteFor (this);
    const bool light = skin.isLight();
    if (clipHexagon.isEmpty())
        resized();
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (clipHexagon);

    // drawTrace repeats this 8 pixel margin and centre. Change both together, or the traces leave
    // the plot.
    const float pw = juce::jmax (0.0f, (float) getWidth() - 16.0f), ph = juce::jmax (0.0f, (float) getHeight() - 16.0f);
    const float cx = 8.0f + pw * 0.5f, cy = 8.0f + ph * 0.5f;
    const juce::Rectangle<float> plot (8.0f, 8.0f, pw, ph);

    // The well: the skin's well colours in the light skin, a black vignette elsewhere.
    const auto inner = light ? skin.visualizer.fillTop.withAlpha ((juce::uint8) 219) : juce::Colours::black.withAlpha ((juce::uint8) 242);
    const auto outer = light ? skin.visualizer.fillBottom.withAlpha ((juce::uint8) 107) : juce::Colours::black.withAlpha ((juce::uint8) 0);
    // The radial gradient ends at the plot's lower left corner, so its radius is half the diagonal
    // and the outer colour is reached just at the corners.
    g.setGradientFill (juce::ColourGradient (inner, cx, cy, outer, 8.0f, 8.0f + ph, true));
    g.fillRect (plot);

    if (traceCount == 0)
    {
        g.setColour (light ? skin.visualizer.grid : juce::Colours::white.withAlpha ((juce::uint8) 15));
        g.drawEllipse (plot, 1.0f);
        return;
    }

    const auto colour = light ? skin.visualizer.trace : traceColour;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    updateTraceLayer (colour, light, scale);
    g.setOpacity (intensity);
    g.drawImage (traceLayer, getLocalBounds().toFloat());
}

void PhaseWeaverVisualizer::updateTraceLayer (juce::Colour colour, bool light, float scale)
{
    const int w = juce::jmax (1, juce::roundToInt ((float) getWidth() * scale)), h = juce::jmax (1, juce::roundToInt ((float) getHeight() * scale));
    // The last condition catches a ring that has moved on further than it can replay; the others
    // catch a changed look or size.
    const bool fits = traceLayer.isValid() && traceLayer.getWidth() == w && traceLayer.getHeight() == h && layerColour == colour && layerLight == light
                      && layerScale == scale && tracesSinceLayer <= traceCount;
    if (! fits)
    {
        traceLayer = juce::Image (juce::Image::ARGB, w, h, true);
        layerColour = colour;
        layerLight = light;
        layerScale = scale;
        // The whole ring counts as pending for a blank image. Replaying it puts each trace through
        // the same fades as adding them one by one, so a trace ten steps back again keeps about
        // 0.48 of its weight.
        tracesSinceLayer = traceCount;
    }
    // Oldest first: each trace fades what is already there and lands on top at the newest weight.
    for (int i = tracesSinceLayer - 1; i >= 0; --i)
    {
        traceLayer.multiplyAllAlphas (kAgeFade);
        drawTrace (getTrace (i));
    }
    tracesSinceLayer = 0;
}

void PhaseWeaverVisualizer::drawTrace (const juce::Path& trace)
{
    // A silent block's empty path adds no strokes, but its fade has already been applied, so older
    // traces still age.
    if (trace.isEmpty())
        return;
    juce::Graphics g (traceLayer);
    g.addTransform (juce::AffineTransform::scale (layerScale));
    const float pw = juce::jmax (0.0f, (float) getWidth() - 16.0f), ph = juce::jmax (0.0f, (float) getHeight() - 16.0f);
    const float cx = 8.0f + pw * 0.5f, cy = 8.0f + ph * 0.5f;
    juce::Path placed (trace);
    // The negative height turns y upwards, so (1, 1) lands in the plot's upper right corner.
    // Scaling the path before stroking keeps the pen equally wide in both directions on a plot
    // that is not square.
    placed.applyTransform (juce::AffineTransform::scale (pw * 0.5f, -ph * 0.5f).translated (cx, cy));
    const float glowAlpha = layerLight ? 0.30f : 0.25f, midAlpha = layerLight ? 0.62f : 0.5f;
    // Three strokes from wide and faint to thin and strong make the glow; in a dark skin their
    // alphas are 0.225, 0.45 and 0.9.
    g.setColour (layerColour.withAlpha (glowAlpha * kNewestWeight));
    g.strokePath (placed, juce::PathStrokeType (4.0f));
    g.setColour (layerColour.withAlpha (midAlpha * kNewestWeight));
    g.strokePath (placed, juce::PathStrokeType (2.0f));
    g.setColour (layerColour.withAlpha (kNewestWeight));
    g.strokePath (placed, juce::PathStrokeType (1.0f));
}
} // namespace Vavavovuz
