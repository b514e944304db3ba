#include "ui/fx/PhaseWeaverVisualizer.h"

#include "ui/fx/HexagonPath.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <cmath>

namespace Vavavovuz
{
PhaseWeaverVisualizer::PhaseWeaverVisualizer()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

PhaseWeaverVisualizer::~PhaseWeaverVisualizer()
{
    stopTimer();
}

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
    if (! (peak > 0.0f) || ! std::isfinite (peak))
        return trace;
    const int step = juce::jmax (1, n / 512);
    trace.preallocateSpace (3 * (n / step + 1));
    for (int k = 0; k < n; k += step)
    {
        const auto x = juce::jlimit (-1.0f, 1.0f, left[k] / peak), y = juce::jlimit (-1.0f, 1.0f, right[k] / peak);
        k == 0 ? trace.startNewSubPath (x, y) : trace.lineTo (x, y);
    }
    return trace;
}

void PhaseWeaverVisualizer::addTrace (const juce::Path& trace)
{
    traces[(size_t) writeIndex] = trace;
    writeIndex = (writeIndex + 1) % kNumTraces;
    traceCount = juce::jmin (traceCount + 1, kNumTraces);
    intensity = 1.0f;
    updateTimer();
    repaint();
}

void PhaseWeaverVisualizer::setTraceColour (juce::Colour colour)
{
    traceColour = colour;
    repaint();
}

const juce::Path& PhaseWeaverVisualizer::getTrace (int stepsBack) const noexcept
{
    return traces[(size_t) (((writeIndex - 1 - stepsBack) % kNumTraces + kNumTraces) % kNumTraces)];
}

void PhaseWeaverVisualizer::timerCallback()
{
    if (traceCount > 0)
    {
        intensity *= kDecay;
        if (intensity < kClearBelow)
        {
            intensity = 0.0f;
            writeIndex = 0;
            traceCount = 0;
        }
        repaint();
    }
    updateTimer();
}

void PhaseWeaverVisualizer::updateTimer()
{
    if (traceCount > 0 && isShowing())
    {
        if (! isTimerRunning())
            startTimer (kTimerMs);
    }
    else
        stopTimer();
}

void PhaseWeaverVisualizer::visibilityChanged()
{
    updateTimer();
}

void PhaseWeaverVisualizer::parentHierarchyChanged()
{
    updateTimer();
}

void PhaseWeaverVisualizer::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    clipHexagon = flatTopHexagon (w, h, juce::jmin (juce::jmax (0.0f, h), juce::jmax (0.0f, w)) * 0.5f * 0.96f);
}

void PhaseWeaverVisualizer::paint (juce::Graphics& g)
{
    const auto& skin = OMBRIX::UI::skinPaletteFor (this);
    const bool light = skin.isLight();
    if (clipHexagon.isEmpty())
        resized();
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (clipHexagon);

    const float pw = juce::jmax (0.0f, (float) getWidth() - 16.0f), ph = juce::jmax (0.0f, (float) getHeight() - 16.0f);
    const float cx = 8.0f + pw * 0.5f, cy = 8.0f + ph * 0.5f;
    const juce::Rectangle<float> plot (8.0f, 8.0f, pw, ph);

    // The well: the skin's well colours in the light skin, a black vignette elsewhere.
    const auto inner = light ? skin.visualizer.fillTop.withAlpha ((juce::uint8) 219) : juce::Colours::black.withAlpha ((juce::uint8) 242);
    const auto outer = light ? skin.visualizer.fillBottom.withAlpha ((juce::uint8) 107) : juce::Colours::black.withAlpha ((juce::uint8) 0);
    g.setGradientFill (juce::ColourGradient (inner, cx, cy, outer, 8.0f, 8.0f + ph, true));
    g.fillRect (plot);

    if (traceCount == 0)
    {
        g.setColour (light ? skin.visualizer.grid : juce::Colours::white.withAlpha ((juce::uint8) 15));
        g.drawEllipse (plot, 1.0f);
        return;
    }

    const auto colour = light ? skin.visualizer.trace : traceColour;
    const auto toPlot = juce::AffineTransform::scale (pw * 0.5f, -ph * 0.5f).translated (cx, cy);
    const int n = traceCount;
    for (int i = 0; i < n; ++i)
    {
        const auto& trace = getTrace (i);
        if (trace.isEmpty())
            continue;
        const float age = n > 1 ? 1.0f - (float) i / (float) (n - 1) : 1.0f;
        const float weight = (0.9f * age * age + 0.1f) * 0.9f * intensity;
        juce::Path placed (trace);
        placed.applyTransform (toPlot);
        const float glowAlpha = light ? 0.30f : 0.25f, midAlpha = light ? 0.62f : 0.5f;
        g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, glowAlpha * weight)));
        g.strokePath (placed, juce::PathStrokeType (4.0f));
        g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, midAlpha * weight)));
        g.strokePath (placed, juce::PathStrokeType (2.0f));
        g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, weight)));
        g.strokePath (placed, juce::PathStrokeType (1.0f));
    }
}
} // namespace Vavavovuz
