/*
    TurnedFootprint: where a kept image that is laid turned about a point can
    put pixels. A turned lay resamples every pixel of the turned rectangle,
    clear ones too; clipped to this outline (turned with the image) it
    passes over the clear corners and gaps for nothing less. The outline is
    a star of straight edges round the centre that holds every pixel that is
    not all zero, grown by the resampler's reach, so that within it the lay
    is untouched and outside it the lay would have blended no change.
    Message thread only, like the images.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
class TurnedFootprint
{
public:
    /** Finds the outline of an ARGB image's drawn pixels round `centre` (the image's pixels); any
        other format, or an image with nothing drawn, gives an empty outline. */
    void measure (const juce::Image& image, juce::Point<float> centre);

    /** The outline in the image's pixels, empty when nothing is drawn. */
    const juce::Path& getOutline() const noexcept { return outline; }

    /** Sectors round the centre, and how far beyond a drawn pixel's centre the outline lies:
        a turned lay blends into each device pixel the image pixels less than a pixel from its
        centre on either axis, so a drawn pixel reaches device pixels whose far corners lie up to
        2.12 pixels (a diagonal and a half) from it, and the clip must cover those whole. */
    static constexpr int kSectors = 64;
    static constexpr float kReach = 2.5f;

private:
    juce::Path outline;
    std::vector<juce::uint8> sectorOfPixel; ///< per pixel of the last size and centre
    int tableWidth = 0, tableHeight = 0;
    juce::Point<float> tableCentre;
};
} // namespace OMBRIX::UI
