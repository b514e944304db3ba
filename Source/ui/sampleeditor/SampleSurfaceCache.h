/*
    SampleSurfaceCache: an image of drawing that changes far less often than
    the component repaints (a bay's frames under its animated grain field,
    the waveform's lanes under a dragged marker), rendered at the pixel scale
    of the context it is laid into and drawn again only when its owner's key
    or that scale changes. Message thread only (painting).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

namespace OMBRIX::UI
{
class SampleSurfaceCache
{
public:
    /** Lays the image over the component's bounds, first painting it anew with paintInto (in the
        component's coordinates) when the key, the size or the scale changed. */
    void draw (juce::Graphics& g, const juce::Component& component, std::uint64_t key, const std::function<void (juce::Graphics&)>& paintInto)
    {
        const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
        const auto w = juce::jmax (1, juce::roundToInt ((float) component.getWidth() * scale));
        const auto h = juce::jmax (1, juce::roundToInt ((float) component.getHeight() * scale));
        if (! image.isValid() || key != imageKey || image.getWidth() != w || image.getHeight() != h)
        {
            image = juce::Image (juce::Image::ARGB, w, h, true);
            juce::Graphics surface (image);
            surface.addTransform (juce::AffineTransform::scale (scale));
            paintInto (surface);
            imageKey = key;
            ++renders;
        }
        g.drawImage (image, component.getLocalBounds().toFloat());
    }

    /** Times the image was painted anew. */
    int getRenders() const noexcept { return renders; }

private:
    juce::Image image;
    std::uint64_t imageKey = 0;
    int renders = 0;
};
} // namespace OMBRIX::UI
