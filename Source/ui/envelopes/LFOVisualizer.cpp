#include "ui/envelopes/LFOVisualizer.h"

#include "ui/envelopes/EnvelopeSkinColours.h"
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

void LFOVisualizer::setSkinPalette (const SkinPalette& newPalette)
{
    palette = newPalette;
    repaint();
}

void LFOVisualizer::paint (juce::Graphics& g)
{
    if (lfos == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;

    // A light skin draws the display in its visual colours; the others trace in the look's thumb colour.
    const LfoPanelSkin skin (takeSkinPaletteInEffect (*this, palette));
    const auto light = skin.lightSkin || skin.visualLightSkin;
    const auto trace = light ? skin.visualTrace : findColour (juce::Slider::thumbColourId);
    const auto accent = light ? skin.visualAccent : trace.brighter (0.48f);
    const auto frame = LfoDisplayBackdrop::frameFor (getWidth(), getHeight());
    const auto plot = LfoDisplayBackdrop::plotFor (getWidth(), getHeight());

    const auto shape = getShapeIndex();
    const auto bipolar = isBipolar();
    const auto envelope = envelopeValue != nullptr && envelopeValue->load() > 0.5f;
    const auto rawPhase = publishedPhase();
    const auto phase = wrapLfoPhase (rawPhase);
    const auto value = clampLfoValue (publishedValue(), bipolar);
    const auto baseline = plotY (plot, 0.0f, bipolar);
    const auto random = isRandom (shape);

    backdrop.draw (g, { getWidth(), getHeight(), skin.visualBackground, skin.visualGridMajor, skin.visualGridMinor, trace, bipolar });

    juce::Graphics::ScopedSaveState clipped (g);
    juce::Path outline;
    outline.addRoundedRectangle (frame, 6.0f);
    g.reduceClipRegion (outline);

    juce::Path shapePath, progressPath, remainderPath;
    auto marker = plot.getCentre();
    auto markerValue = value;
    auto slot = plot.getWidth();

    if (plot.getWidth() > 0.0f && plot.getHeight() > 0.0f)
    {
        const auto x = [&] (float p)
        { return plot.getX() + p * plot.getWidth(); };
        const auto at = [&] (float p)
        { return juce::Point<float> { x (p), plotY (plot, lfoShapeValue (shape, p, bipolar), bipolar) }; };

        if (shape == (int) LfoShape::square || shape == (int) LfoShape::triangle)
        {
            // Straight pieces need only their corners; the progress ends on the shape at the phase.
            const auto square = shape == (int) LfoShape::square;
            const auto low = square ? at (0.0f).y : 0.0f;
            shapePath.startNewSubPath (at (0.0f));

            if (square)
            {
                shapePath.lineTo (x (0.5f), low);
                shapePath.lineTo (at (0.5f));
                shapePath.lineTo (x (1.0f), at (0.5f).y);
            }
            else
            {
                shapePath.lineTo (at (0.5f));
                shapePath.lineTo (at (1.0f));
            }

            progressPath.startNewSubPath (at (0.0f));

            if (phase > 0.5f)
            {
                if (square)
                    progressPath.lineTo (x (0.5f), low);
                progressPath.lineTo (at (0.5f));
            }

            progressPath.lineTo (x (phase), square ? (phase > 0.5f ? at (0.5f).y : low) : at (phase).y);
        }
        else if (! random)
        {
            for (int i = 0; i <= kShapePoints; ++i)
                i == 0 ? shapePath.startNewSubPath (at (0.0f)) : shapePath.lineTo (at ((float) i / (float) kShapePoints));

            const auto steps = juce::jmax (1, juce::roundToInt (phase * (float) kShapePoints));
            progressPath.startNewSubPath (at (0.0f));
            for (int j = 1; j <= steps; ++j)
                progressPath.lineTo (at ((float) j / (float) steps * phase));
        }

        if (! random)
        {
            // A finished one-shot rests its marker at the start.
            const auto markerPhase = envelope && rawPhase >= 1.0f ? 0.0f : phase;
            markerValue = lfoShapeValue (shape, markerPhase, bipolar);
            marker = at (markerPhase);
        }
        else
        {
            poll();
            const auto shown = trails.collectTrails (value);
            const auto count = (int) juce::jmax ((size_t) 1, shown.size());
            slot = plot.getWidth() / (float) count;
            const auto glide = shape == (int) LfoShape::sampleAndGlide;

            // Newest at the left: the running cycle, then the archive from newest to oldest.
            for (int m = 0; m < count; ++m)
            {
                const auto y = plotY (plot, shown.empty() ? value : shown[shown.size() - 1 - (size_t) m].value, bipolar);
                const auto left = plot.getX() + (float) m * slot;

                if (m == 0)
                    shapePath.startNewSubPath (left, y);
                else
                    shapePath.lineTo (glide ? left + slot / 4.0f : left, y);

                shapePath.lineTo (left + slot, y);
            }

            marker = { plot.getX() + slot * phase, plotY (plot, value, bipolar) };
            progressPath.startNewSubPath (plot.getX(), marker.y);
            progressPath.lineTo (marker);

            if (! glide || phase < 0.995f)
            {
                remainderPath.startNewSubPath (marker);
                remainderPath.lineTo (plot.getX() + slot, marker.y);
            }
        }
    }

    if (! shapePath.isEmpty())
    {
        auto area = shapePath;
        area.lineTo (plot.getRight(), baseline);
        area.lineTo (plot.getX(), baseline);
        area.closeSubPath();
        g.setGradientFill (light ? juce::ColourGradient::vertical (skin.visualFillTop, plot.getY(), skin.visualFillBottom, plot.getBottom())
                                 : juce::ColourGradient::vertical (trace.withAlpha (random ? 0.26f : 0.42f), plot.getY(),
                                                                   trace.withAlpha (random ? 0.01f : 0.015f), plot.getBottom()));
        g.fillPath (area);

        if (! random && ! progressPath.isEmpty())
        {
            auto progressArea = progressPath;
            progressArea.lineTo (juce::jlimit (plot.getX(), plot.getRight(), marker.x), baseline);
            progressArea.lineTo (plot.getX(), baseline);
            progressArea.closeSubPath();
            g.setGradientFill (
                juce::ColourGradient::vertical (accent.withAlpha ((juce::uint8) 61), plot.getY(), trace.withAlpha (0.0f), plot.getBottom()));
            g.fillPath (progressArea);
        }

        // A wide soft glow, a narrower one and the line itself.
        const auto ends = random ? juce::PathStrokeType::butt : juce::PathStrokeType::rounded;
        const auto stroke = [&] (const juce::Path& path, juce::Colour colour, float thickness)
        {
            g.setColour (colour);
            g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, ends));
        };
        stroke (shapePath, trace.withAlpha (random ? 0.15f : 0.13f), random ? 7.0f : 8.0f);
        stroke (shapePath, trace.withAlpha (random ? 0.25f : 0.26f), random ? 4.0f : 4.6f);
        stroke (shapePath, trace.withAlpha ((juce::uint8) 224), random ? 2.15f : 2.1f);

        if (! progressPath.isEmpty())
            stroke (progressPath, accent.withAlpha (random ? 0.62f : 0.72f), random ? 1.05f : 1.15f);

        stroke (progressPath.isEmpty() ? shapePath : progressPath, juce::Colours::white.withAlpha (random ? 0.2f : 0.28f), random ? 0.48f : 0.65f);

        if (random)
        {
            // One slot per cycle, the running one at the left.
            if (slot > 1.0f)
            {
                g.setColour (trace.withAlpha ((juce::uint8) 14));
                for (auto k = 1; plot.getX() + (float) k * slot < plot.getRight() - 1.0f; ++k)
                    g.drawLine (plot.getX() + (float) k * slot, plot.getY(), plot.getX() + (float) k * slot, plot.getBottom(), 0.75f);
            }

            if (shape == (int) LfoShape::sampleAndHold)
            {
                const auto left = plot.getX();
                g.setColour (trace.withAlpha ((juce::uint8) 26));
                g.drawLine (left, marker.y, left + slot, marker.y, 3.6f);
                g.setColour (accent.withAlpha ((juce::uint8) 107));
                g.drawLine (left, marker.y, juce::jlimit (plot.getX(), plot.getRight(), marker.x), marker.y, 1.05f);
                g.drawEllipse (juce::Rectangle<float> (5.2f, 5.2f).withCentre ({ left + 4.6f, marker.y }), 0.85f);
            }
            else
            {
                stroke (remainderPath, trace.withAlpha ((juce::uint8) 28), 0.9f);
            }
        }
    }

    // The marker glows brighter the further the LFO swings.
    const auto strength = juce::jlimit (0.42f, 0.92f, (bipolar ? std::abs (markerValue) : markerValue) * 0.5f + 0.42f);
    g.setColour (accent.withAlpha (juce::jlimit (0.0f, 1.0f, strength * 0.15f)));
    g.fillEllipse (juce::Rectangle<float> (13.4f, 13.4f).withCentre (marker));
    g.setColour (accent.withAlpha (juce::jlimit (0.0f, 1.0f, strength * 0.66f)));
    g.drawEllipse (juce::Rectangle<float> (9.2f, 9.2f).withCentre (marker), 1.0f);
    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, strength * 0.92f)));
    g.fillEllipse (juce::Rectangle<float> (4.5f, 4.5f).withCentre (marker));

    g.setColour (accent.withAlpha ((juce::uint8) 184));
    g.setFont (juce::Font (8.6f, juce::Font::bold));
    g.drawText ("L" + juce::String (lfoIndex + 1), juce::roundToInt (frame.getX() + 7.0f),
                juce::roundToInt (frame.getY() + 5.0f) + juce::roundToInt (juce::jmax (frame.getHeight() - 10.0f, 0.0f)) - 12, 26, 11,
                juce::Justification::centredLeft, false);

    // A faint sheen across the glass from the top left.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 9), 3.0f, 3.0f, juce::Colours::transparentWhite,
                                             frame.getWidth() / 2.0f + 3.0f, frame.getHeight() / 2.0f + 3.0f, false));
    g.fillPath (outline);
}
} // namespace OMBRIX::UI
