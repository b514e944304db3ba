/*
 * Draws a preview's sample frames as line traces around a shared centre line, or a hint when there
 * is no usable result. paint() picks the frame nearest the position, draws its neighbours faintly
 * and then the current cycle on top, all through drawForgeLiveTrace().
 */
#include "ui/forge/ForgeLiveWaveView.h"

#include "ui/common/Fonts.h"
#include "ui/forge/ForgeLiveColours.h"

#include <cmath>

namespace OMBRIX::UI
{
void drawForgeLiveEmptyMessage (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (kForgeLiveDimText);
    g.setFont (ombrix::makeRajdhaniFont (13.0f));
    g.drawText ("Choose an engine to see its material", area, juce::Justification::centred, true);
}

void drawForgeLiveTrace (juce::Graphics& g, juce::Rectangle<float> area, const float* samples, int count, juce::Colour colour,
                         float thickness)
{
    auto peak = 1.0e-6f;
    for (int i = 0; i < count; ++i)
        peak = std::max (peak, std::abs (samples[i]));
    juce::Path trace;
    if (count > 0)
    {
        // 1023 samples are all drawn; 2048 give a step of 4 and 512 points.
        const auto step = count > 1023 ? count / 512 : 1;
        // The peak reaches 46% of the height from the centre. Peaks under 0.25 are scaled as if
        // they were 0.25, so quiet material looks small: 0.1 reaches 18.4%.
        const auto yScale = area.getHeight() * 0.46f / std::max (0.25f, peak);
        const auto cy = area.getY() + area.getHeight() * 0.5f;
        // At least 1, so a single sample does not divide by zero.
        const auto span = (float) std::max (1, count - 1);
        for (int j = 0; j < count; j += step)
        {
            const juce::Point<float> p { area.getX() + (float) j * area.getWidth() / span, cy - yScale * samples[j] };
            if (j == 0)
                trace.startNewSubPath (p);
            else
                trace.lineTo (p);
        }
    }
    g.setColour (colour);
    g.strokePath (trace, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

int ForgeLiveWaveView::currentFrameOf (float position) noexcept
{
    // NaN and infinity count as 0, as lround has no defined result for them. A position of 0.5
    // gives 15.5, which rounds to frame 16.
    const auto p = std::isfinite (position) ? position : 0.0f;
    return juce::jlimit (0, kFrames - 1, (int) std::lround (p * (float) (kFrames - 1)));
}

void ForgeLiveWaveView::paint (juce::Graphics& g)
{
    const auto e = std::max (getWidth() - 12, 0);
    const auto d = std::max (getHeight() - 16, 0);
    const juce::Rectangle<float> area { 6.0f, 8.0f, (float) e, (float) d };
    g.setColour (kForgeLiveHairline);
    if (e > 0)
        g.fillRect (6, (int) ((float) d * 0.5f + 8.0f), e, 1);

    if (result == nullptr || ! result->ok)
    {
        drawForgeLiveEmptyMessage (g, area);
        return;
    }

    const auto k = currentFrameOf (result->position);
    // Only whole frames count, which keeps the loop from reading past a short buffer.
    const auto framesHeld = (int) result->frames.size() / kFrameSamples;
    for (int i = -5; i <= 5; ++i)
    {
        const auto frame = k + i;
        if (i == 0 || frame < 0 || frame >= std::min (kFrames, framesHeld))
            continue;
        // Opacity falls from 0.24 beside the position to 0.1 five frames away.
        const auto alpha = (float) (5 - std::abs (i)) * 0.035f + 0.1f;
        drawForgeLiveTrace (g, area, result->frames.data() + frame * kFrameSamples, kFrameSamples, colour.withAlpha (alpha), 1.0f);
    }
    drawForgeLiveTrace (g, area, result->current.data(), (int) result->current.size(), colour, 2.0f);
}
} // namespace OMBRIX::UI
