#include "ui/envelopes/LFOVisualizer.h"

#include "ui/envelopes/EnvelopeSkinColours.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "processor/GlobalLfoBank.h"
#include "ui/envelopes/LfoShapeMath.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kShapePoints = 240;

bool isRandom (int shape) noexcept
{
    return shape == (int) LfoShape::sampleAndHold || shape == (int) LfoShape::sampleAndGlide;
}

float plotY (juce::Rectangle<float> plot, float value, bool bipolar) noexcept
{
    if (! std::isfinite (value))
        value = 0.0f;

    const auto level = bipolar ? (juce::jlimit (-1.0f, 1.0f, value) + 1.0f) / 2.0f : juce::jlimit (0.0f, 1.0f, value);
    return plot.getBottom() + level * (plot.getY() - plot.getBottom());
}
} // namespace

LFOVisualizer::LFOVisualizer (const GlobalLfoBank* bank, juce::AudioProcessorValueTreeState& state, const juce::String& shapeId,
                              const juce::String& bipolarId, const juce::String& envelopeId, int index)
    : lfos (bank), lfoIndex (index)
{
    shapeParameter = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (shapeId));
    bipolarValue = state.getRawParameterValue (bipolarId);
    envelopeValue = state.getRawParameterValue (envelopeId);
    setInterceptsMouseClicks (false, false);
}

LFOVisualizer::~LFOVisualizer() = default;

int LFOVisualizer::getShapeIndex() const noexcept
{
    return shapeParameter == nullptr ? 0 : juce::jlimit (0, 5, shapeParameter->getIndex());
}

float LFOVisualizer::publishedPhase() const noexcept
{
    return lfos != nullptr && lfoIndex >= 0 && lfoIndex < 8 ? lfos->lfoPhase[(size_t) lfoIndex].load (std::memory_order_relaxed) : 0.0f;
}

float LFOVisualizer::publishedValue() const noexcept
{
    return lfos != nullptr && lfoIndex >= 0 && lfoIndex < 8 ? lfos->lfoValue[(size_t) lfoIndex].load (std::memory_order_relaxed) : 0.0f;
}

LFOVisualizer::PublishedState LFOVisualizer::getPublishedState() const noexcept
{
    const auto hasRing = lfos != nullptr && lfoIndex >= 0 && lfoIndex < 8;
    return { publishedPhase(),
             publishedValue(),
             getShapeIndex(),
             isBipolar(),
             envelopeValue != nullptr && envelopeValue->load() > 0.5f,
             hasRing ? lfos->telemetry[(size_t) lfoIndex].cycleCount.load (std::memory_order_relaxed) : 0u };
}

void LFOVisualizer::poll()
{
    const auto shape = getShapeIndex();
    const auto bipolar = isBipolar();
    trails.resetIfModeChanged (shape, bipolar);

    if (isRandom (shape))
        trails.poll (lfos != nullptr && lfoIndex >= 0 && lfoIndex < 8 ? &lfos->telemetry[(size_t) lfoIndex] : nullptr, publishedPhase(),
                     publishedValue(), bipolar);
}

void LFOVisualizer::paint (juce::Graphics& g)
{
    if (lfos == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;

    // A light skin draws the display in its visual colours; the others trace in the look's thumb colour.
    const LfoPanelSkin skin (governingSkinPalette (this));
    const auto light = skin.lightSkin || skin.visualLightSkin;
    const auto trace = light ? skin.visualTrace : findColour (juce::Slider::thumbColourId);
    const auto accent = light ? skin.visualAccent : trace.brighter (0.48f);
    const auto base = skin.visualBackground;
    const auto frame = juce::Rectangle<float> (3.0f, 3.0f, (float) juce::jmax (getWidth() - 6, 0), (float) juce::jmax (getHeight() - 6, 0));
    const auto plot = juce::Rectangle<float> (8.5f, 8.5f, (float) juce::jmax (getWidth() - 17, 0), (float) juce::jmax (getHeight() - 17, 0));

    g.setGradientFill (juce::ColourGradient::vertical (base.brighter (0.055f), frame.getY(), base.darker (0.28f), frame.getBottom()));
    g.fillRoundedRectangle (frame, 6.0f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 199));
    g.drawRoundedRectangle (frame, 6.0f, 1.5f);

    const auto shape = getShapeIndex();
    const auto bipolar = isBipolar();
    const auto envelope = envelopeValue != nullptr && envelopeValue->load() > 0.5f;
    const auto rawPhase = publishedPhase();
    const auto phase = wrapLfoPhase (rawPhase);
    const auto value = clampLfoValue (publishedValue(), bipolar);
    const auto baseline = plotY (plot, 0.0f, bipolar);

    // The grid and the zero line.
    for (int i = 0; i <= 4; ++i)
    {
        const auto middle = i == 2;
        g.setColour ((middle ? skin.visualGridMajor : skin.visualGridMinor).withAlpha ((juce::uint8) (middle ? 66 : 13)));
        g.fillRect (plot.getX(), (float) juce::roundToInt (plot.getBottom() + (float) i * (plot.getY() - plot.getBottom()) / 4.0f), plot.getWidth(), 1.0f);
        g.setColour ((middle ? skin.visualGridMajor : skin.visualGridMinor).withAlpha ((juce::uint8) (middle ? 71 : 13)));
        g.fillRect ((float) juce::roundToInt (plot.getX() + (float) i * plot.getWidth() / 4.0f), plot.getY(), 1.0f, plot.getHeight());
    }

    g.setColour (trace.withAlpha ((juce::uint8) 41));
    g.drawLine (plot.getX(), baseline, plot.getRight(), baseline, 1.1f);

    if (plot.getWidth() <= 1.0f || plot.getHeight() <= 1.0f)
        return;

    juce::Path shapePath, progressPath;
    juce::Point<float> marker;

    if (! isRandom (shape))
    {
        const auto x = [&] (float p)
        { return plot.getX() + p * plot.getWidth(); };

        for (int i = 0; i <= kShapePoints; ++i)
        {
            const auto p = (float) i / (float) kShapePoints;
            const juce::Point<float> at { x (p), plotY (plot, lfoShapeValue (shape, p, bipolar), bipolar) };
            i == 0 ? shapePath.startNewSubPath (at) : shapePath.lineTo (at);

            if (p <= phase)
                i == 0 ? progressPath.startNewSubPath (at) : progressPath.lineTo (at);
        }

        // A finished one-shot rests its marker at the start.
        const auto markerPhase = envelope && rawPhase >= 1.0f ? 0.0f : phase;
        marker = { x (markerPhase), plotY (plot, lfoShapeValue (shape, markerPhase, bipolar), bipolar) };
    }
    else
    {
        poll();
        const auto shown = trails.collectTrails (value);
        const auto count = (int) juce::jmax ((size_t) 1, shown.size());
        const auto slot = plot.getWidth() / (float) count;
        const auto glide = shape == (int) LfoShape::sampleAndGlide;

        // Newest at the left: the running cycle, then the archive from newest to oldest.
        for (int m = 0; m < count; ++m)
        {
            const auto& trail = shown[shown.size() - 1 - (size_t) m];
            const auto left = plot.getX() + (float) m * slot;
            const auto y = plotY (plot, trail.value, bipolar);

            if (m == 0)
                shapePath.startNewSubPath (left, y);
            else if (glide)
                shapePath.lineTo (left + slot / 4.0f, y);
            else
                shapePath.lineTo (left, y);

            shapePath.lineTo (left + slot, y);
        }

        marker = { plot.getX() + slot * phase, plotY (plot, value, bipolar) };
        progressPath.startNewSubPath (plot.getX(), marker.y);
        progressPath.lineTo (marker);
    }

    auto area = shapePath;
    area.lineTo (plot.getRight(), baseline);
    area.lineTo (plot.getX(), baseline);
    area.closeSubPath();
    const auto random = isRandom (shape);
    g.setGradientFill (light ? juce::ColourGradient::vertical (skin.visualFillTop, plot.getY(), skin.visualFillBottom, plot.getBottom())
                             : juce::ColourGradient::vertical (trace.withAlpha (random ? 0.26f : 0.42f), plot.getY(),
                                                               trace.withAlpha (random ? 0.01f : 0.015f), plot.getBottom()));
    g.fillPath (area);

    g.setColour (trace.withAlpha ((juce::uint8) 224));
    g.strokePath (shapePath, juce::PathStrokeType (2.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (accent.withAlpha (0.72f));
    g.strokePath (progressPath, juce::PathStrokeType (1.15f));

    const auto strength = juce::jlimit (0.42f, 0.92f, (bipolar ? std::abs (value) : value) * 0.5f + 0.42f);
    g.setColour (accent.withAlpha (strength * 0.15f));
    g.fillEllipse (juce::Rectangle<float> (13.4f, 13.4f).withCentre (marker));
    g.setColour (juce::Colours::white.withAlpha (strength * 0.92f));
    g.fillEllipse (juce::Rectangle<float> (4.5f, 4.5f).withCentre (marker));

    g.setColour (accent.withAlpha ((juce::uint8) 184));
    g.setFont (juce::Font (8.6f, juce::Font::bold));
    g.drawText ("L" + juce::String (lfoIndex + 1), juce::roundToInt (frame.getX() + 7.0f), juce::roundToInt (frame.getBottom()) - 17, 26, 11,
                juce::Justification::centredLeft, false);
}
} // namespace OMBRIX::UI
