/*
    LfoDisplayBackdrop: the part of the LFO shape display that does not move
    with the LFO (the shadowed frame, the plot's gradients, the grid and the
    zero line), kept as one image at the context's physical pixel scale. A
    paint with the key of the last one only blits the image; any change of
    the key (a size, a colour, the polarity, the pixel scale) draws it again.
    Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class LfoDisplayBackdrop
{
public:
    /** Everything the drawing depends on. */
    struct Key
    {
        int width = 0, height = 0;
        juce::Colour base, gridMajor, gridMinor, trace;
        bool bipolar = true;

        bool operator== (const Key& other) const noexcept
        {
            return width == other.width && height == other.height && base == other.base && gridMajor == other.gridMajor && gridMinor == other.gridMinor
                   && trace == other.trace && bipolar == other.bipolar;
        }
        bool operator!= (const Key& other) const noexcept { return ! operator== (other); }
    };

    /** The display's frame (shadow and outline drawn around it) and the plot inside it. */
    static juce::Rectangle<float> frameFor (int width, int height) noexcept;
    static juce::Rectangle<float> plotFor (int width, int height) noexcept;
    /** The height in the plot of an LFO value: -1..1 bottom to top when bipolar, else 0..1; NaN reads as 0. */
    static float yOfValue (juce::Rectangle<float> plot, float value, bool bipolar) noexcept;

    /** Blits the backdrop for key, drawing it again first when the key or the pixel scale changed. */
    void draw (juce::Graphics& g, const Key& key);

    /** Draws the backdrop directly (what the cached image holds). */
    static void paint (juce::Graphics& g, const Key& key);

private:
    Key cachedKey;
    float cachedScale = 0.0f;
    juce::Image image;
};
} // namespace OMBRIX::UI
