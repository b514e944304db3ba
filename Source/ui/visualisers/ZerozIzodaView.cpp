/*
 * Shows a sample's peaks, the grain position with its spray window, and the live grains in one
 * component. Data arrives through three setters, for the sample, the parameters and the telemetry;
 * each stores its values and asks for a repaint only when the picture may differ. Painting and the
 * status text read just those stored members, so the sample itself is read only inside setSource.
 * The members have no lock, so the setters belong on the message thread, where paint runs.
 */
#include "ui/visualisers/ZerozIzodaView.h"

#include "engine/samples/SampleAsset.h"

#include <tuple>

namespace OMBRIX::UI
{
namespace
{
// The finite test comes first because jlimit lets a NaN through. An infinity becomes 0 here, not
// 1.
float finiteUnit (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}
} // namespace

ZerozIzodaView::ZerozIzodaView()
{
    setInterceptsMouseClicks (false, false);
}

void ZerozIzodaView::setSource (const OMBRIX::Sampling::SampleAsset* sample, std::int64_t generation)
{
    // The pointer serves only as an identity; the generation catches new content at an address
    // already seen.
    if (sample == sourceKey && generation == sourceGeneration)
        return;
    sourceKey = sample;
    sourceGeneration = generation;
    // Clearing first means a null or empty sample shows a flat line, not the previous peaks.
    peaks.fill (0.0f);
    if (sample != nullptr && sample->lengthSamples > 0 && sample->buffer.getNumChannels() > 0)
    {
        const auto length = (std::int64_t) sample->buffer.getNumSamples();
        for (int c = 0; c < sample->buffer.getNumChannels(); ++c)
        {
            const auto* data = sample->buffer.getReadPointer (c);
            for (std::int64_t i = 0; i < length; ++i)
            {
                // Maps sample i to its bucket: with 1000 samples, number 500 lands in 500 * 256 /
                // 1000 = 128. The 64-bit product keeps long samples from overflowing.
                auto& peak = peaks[(size_t) juce::jmin<std::int64_t> (255, i * 256 / length)];
                peak = juce::jmax (peak, juce::jlimit (0.0f, 1.0f, std::abs (data[i])));
            }
        }
    }
    repaint();
}

void ZerozIzodaView::setParameters (float p, float s, float size, float scan, float coh, float anc, int dir, bool frz, bool on)
{
    // Compared after clamping, so input that clamps to the stored values causes no repaint.
    const auto before = std::make_tuple (position, spray, sizeMs, scanRate, coherence, anchor, direction, freeze, grainEngineOn);
    position = finiteUnit (p);
    spray = finiteUnit (s);
    sizeMs = std::isfinite (size) ? juce::jlimit (5.0f, 500.0f, size) : 90.0f;
    scanRate = std::isfinite (scan) ? juce::jlimit (-4.0f, 4.0f, scan) : 0.0f;
    coherence = finiteUnit (coh);
    anchor = finiteUnit (anc);
    direction = juce::jlimit (0, 3, dir);
    freeze = frz;
    grainEngineOn = on;
    if (before != std::make_tuple (position, spray, sizeMs, scanRate, coherence, anchor, direction, freeze, grainEngineOn))
        repaint();
}

void ZerozIzodaView::setTelemetry (const OMBRIX::Oscillators::GrainTelemetry& frame, bool valid)
{
    // Without grains on either side there is nothing new to draw.
    const auto changed = valid || telemetryValid;
    telemetry = frame;
    telemetryValid = valid;
    // The first invalid frame after a valid one still repaints, which erases the last grains.
    if (changed)
        repaint();
}

juce::String ZerozIzodaView::getStatusText() const
{
    // Order matters: being off hides the frozen state, and being frozen hides the grain count.
    if (! grainEngineOn)
        return "DORMANT";
    if (freeze)
        return "FROZEN";
    const auto grains = telemetryValid ? juce::jlimit (0, (int) telemetry.grains.size(), telemetry.grainCount) : 0;
    if (grains > 0)
        return juce::String (grains) + " GRAINS  " + juce::String (juce::roundToInt (finiteUnit (telemetry.scanPosition) * 100.0f)) + "%";
    return "READY";
}

void ZerozIzodaView::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    if (b.isEmpty())
        return;
    const auto& c = colours.colours;
    const auto mid = b.getCentreY();
    const auto column = b.getWidth() / 256.0f;

    g.setColour (c[4].withAlpha (0.55f));
    for (size_t i = 0; i < peaks.size(); ++i)
    {
        const auto h = peaks[i] * b.getHeight() * 0.45f;
        // Bars are at least one pixel wide, so they overlap in a view narrower than 256 pixels.
        g.fillRect (b.getX() + (float) i * column, mid - h, juce::jmax (column, 1.0f), h * 2.0f);
    }

    // The spray window around the position, then the position itself.
    const auto x = b.getX() + position * b.getWidth();
    g.setColour (c[8].withAlpha (0.14f));
    // Spray is the full width of the window: position 0.5 and spray 0.2 in 200 pixels cover 80 to
    // 120.
    g.fillRect (juce::Rectangle<float> (x - spray * b.getWidth() * 0.5f, b.getY(), spray * b.getWidth(), b.getHeight()));
    g.setColour (c[8]);
    g.drawVerticalLine (juce::roundToInt (x), b.getY(), b.getBottom());

    if (! telemetryValid)
        return;
    for (int i = 0; i < juce::jlimit (0, (int) telemetry.grains.size(), telemetry.grainCount); ++i)
    {
        const auto& grain = telemetry.grains[(size_t) i];
        const auto gx = b.getX() + finiteUnit (grain.start) * b.getWidth();
        const auto gy = mid - juce::jlimit (-1.0f, 1.0f, grain.pan) * b.getHeight() * 0.35f;
        // A grain fades from 0.85 opacity at its start to 0.25 at its end.
        g.setColour (juce::Colours::white.withAlpha (0.25f + 0.6f * (1.0f - finiteUnit (grain.progress))));
        g.fillEllipse (gx - 2.5f, gy - 2.5f, 5.0f, 5.0f);
    }
    g.setColour (c[5]);
    g.drawVerticalLine (juce::roundToInt (b.getX() + finiteUnit (telemetry.scanPosition) * b.getWidth()), b.getY(), b.getBottom());
}
} // namespace OMBRIX::UI
