/*
 * Draws five stars sized to the component and turns a mouse position into a rating. A press and a
 * drag both go through rateAt, which stores a changed value, requests a repaint and then reports
 * it.
 */
#include "ui/presetbrowser/StarRating.h"

#include "ui/presetbrowser/BrowserLookAndFeel.h"

namespace ombrix
{
namespace
{
constexpr int kStars = 5;
constexpr float kGap = 2.0f;
} // namespace

void StarRating::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The star size is limited by width or height, whichever is tighter. At 108 by 10 the width
    // would allow 20, the height allows 10, and the margin becomes (108 - 58) / 2 = 25.
    const auto s = juce::jmax (0.0f, juce::jmin ((w - 4.0f * kGap) / (float) kStars, h));
    if (s <= 0.0f)
        return;
    const auto margin = (w - ((float) kStars * s + 4.0f * kGap)) * 0.5f;
    g.setColour (browserPaletteFor (this).accent);

    for (int i = 1; i <= kStars; ++i)
    {
        const auto cx = margin + s * 0.5f + (float) (i - 1) * (s + kGap);
        const auto cy = (h - s) * 0.5f + s * 0.5f;
        const auto outer = 0.45f * s;
        juce::Path star;
        for (int k = 0; k < 10; ++k)
        {
            // Ten points alternate between the outer and inner radius; the quarter turn back puts
            // the first tip at the top.
            const auto angle = (float) k * juce::MathConstants<float>::twoPi / 10.0f - juce::MathConstants<float>::halfPi;
            const auto r = k % 2 == 0 ? outer : 0.4f * outer;
            const juce::Point<float> p (cx + r * std::cos (angle), cy + r * std::sin (angle));
            if (k == 0)
                star.startNewSubPath (p);
            else
                star.lineTo (p);
        }
        star.closeSubPath();

        if (i <= currentRating)
            g.fillPath (star);
        else
            g.strokePath (star, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void StarRating::mouseDown (const juce::MouseEvent& e)
{
    rateAt (e.x);
}

void StarRating::mouseDrag (const juce::MouseEvent& e)
{
    rateAt (e.x);
}

void StarRating::rateAt (int x)
{
    if (getWidth() <= 0)
        return;
    // The five equal fifths of the full width; a drag a whole column past the left edge gives 0.
    const auto column = (float) getWidth() / (float) kStars;
    // At width 100 a column is 20, so x = 45 gives 3, and x = 100 gives 6, limited to 5.
    const auto v = juce::jlimit (0, kStars, (int) ((float) x / column) + 1);
    if (v == currentRating)
        return;
    currentRating = v;
    repaint();
    if (onRatingChanged)
        onRatingChanged (v);
}
} // namespace ombrix
