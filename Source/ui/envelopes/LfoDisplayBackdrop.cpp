/*
 * Draws the static part of an LFO shape display and keeps it as one image, so that an animated
 * trace can be painted over it cheaply. draw compares the key and the pixel scale with those of
 * the stored image, calls paint to fill a new image when either differs, then blits it. paint gets
 * its geometry from frameFor and plotFor, and yOfValue maps a value into that same plot rectangle,
 * which keeps a curve and the grid aligned.
 */
#include "ui/envelopes/LfoDisplayBackdrop.h"

namespace OMBRIX::UI
{
juce::Rectangle<float> LfoDisplayBackdrop::frameFor (int width, int height) noexcept
{
    return { 3.0f, 3.0f, (float) juce::jmax (width - 6, 0), (float) juce::jmax (height - 6, 0) };
}

// Insets the plot 5.5 further than the frame on each side. A 200 by 100 display gives a plot of
// 183 by 83 at (8.5, 8.5); below 17 in either direction that size stops at 0.
juce::Rectangle<float> LfoDisplayBackdrop::plotFor (int width, int height) noexcept
{
    return { 8.5f, 8.5f, (float) juce::jmax (width - 17, 0), (float) juce::jmax (height - 17, 0) };
}

float LfoDisplayBackdrop::yOfValue (juce::Rectangle<float> plot, float value, bool bipolar) noexcept
{
    // Infinity also becomes 0 here instead of clamping to an end of the range. For a bipolar plot
    // from y 8.5 to 91.5, a value of 0.5 gives level 0.75 and y 29.25.
    if (! std::isfinite (value))
        value = 0.0f;

    const auto level = bipolar ? (juce::jlimit (-1.0f, 1.0f, value) + 1.0f) / 2.0f : juce::jlimit (0.0f, 1.0f, value);
    return plot.getBottom() + level * (plot.getY() - plot.getBottom());
}

void LfoDisplayBackdrop::draw (juce::Graphics& g, const Key& key)
{
    if (key.width <= 0 || key.height <= 0)
        return;

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! image.isValid() || key != cachedKey || scale != cachedScale)
    {
        // The image is sized in physical pixels: a width of 200 at scale 1.5 needs 300. It starts
        // cleared because the area around the rounded frame must stay transparent under the
        // shadow.
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) key.width * scale)),
                             juce::jmax (1, juce::roundToInt ((float) key.height * scale)), true);
        juce::Graphics into (image);
        // Lets paint work in logical units whatever the scale.
        into.addTransform (juce::AffineTransform::scale (scale));
        paint (into, key);
        cachedKey = key;
        cachedScale = scale;
    }

    g.drawImage (image, juce::Rectangle<float> ((float) key.width, (float) key.height));
}

void LfoDisplayBackdrop::paint (juce::Graphics& g, const Key& key)
{
    const auto frame = frameFor (key.width, key.height);
    const auto plot = plotFor (key.width, key.height);
    const auto base = key.base;

    // The frame: shadowed, lit from above, with a dark edge, a faint inner edge and a highlight strip.
    juce::Path outline;
    outline.addRoundedRectangle (frame, 6.0f);
    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 235), 10, { 0, 4 }).drawForPath (g, outline);
    g.setGradientFill (juce::ColourGradient::vertical (base.brighter (0.055f).withAlpha (base.getAlpha()), frame.getY(),
                                                       base.darker (0.28f).withAlpha (base.getAlpha()), frame.getBottom()));
    g.fillPath (outline);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 199));
    g.strokePath (outline, juce::PathStrokeType (1.5f));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 19));
    g.drawRoundedRectangle (frame.reduced (1.6f), 4.2f, 1.0f);

    const juce::Rectangle<float> strip (frame.getX() + 3.0f, frame.getY() + 3.0f, juce::jmax (frame.getWidth() - 6.0f, 0.0f), 12.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha ((juce::uint8) 26), strip.getY(), juce::Colours::transparentWhite,
                                                       strip.getBottom()));
    g.fillRoundedRectangle (strip, 4.0f);

    // The clip starts only now because the shadow has to fall outside the outline. What follows
    // stays within the rounded frame.
    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (outline);

    // The plot: a deep gradient with a cyan tint from the top left.
    g.setGradientFill (juce::ColourGradient::vertical (base.darker (0.03f), plot.getY(), base.darker (0.34f), plot.getBottom()));
    g.fillRect (plot.getX(), plot.getY() - 0.5f, plot.getWidth(), plot.getHeight() + 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::darkcyan.withAlpha ((juce::uint8) 11), plot.getTopLeft(), juce::Colours::transparentBlack,
                                             plot.getBottomRight(), false));
    g.fillRect (plot);

    for (int i = 0; i <= 4; ++i)
    {
        const auto middle = i == 2;
        g.setColour ((middle ? key.gridMajor : key.gridMinor).withAlpha ((juce::uint8) (middle ? 66 : 13)));
        // Rounding puts the line on a whole logical row. At height 100, i = 1 gives 70.75, drawn
        // at 71.
        g.fillRect (plot.getX(), (float) juce::roundToInt (plot.getBottom() + (float) i * (plot.getY() - plot.getBottom()) / 4.0f), plot.getWidth(), 1.0f);
        g.setColour ((middle ? key.gridMajor : key.gridMinor).withAlpha ((juce::uint8) (middle ? 71 : 13)));
        g.fillRect ((float) juce::roundToInt (plot.getX() + (float) i * plot.getWidth() / 4.0f), plot.getY(), 1.0f, plot.getHeight());
    }

    // The zero line: the middle of a bipolar plot, the bottom of a unipolar one.
    const auto baseline = key.bipolar ? plot.getCentreY() : plot.getBottom();
    // The baseline agrees with what yOfValue returns for 0 in both polarities, so change the two
    // together.
    g.setColour (key.trace.withAlpha ((juce::uint8) 41));
    g.drawLine (plot.getX(), baseline, plot.getRight(), baseline, 1.1f);
}
} // namespace OMBRIX::UI
