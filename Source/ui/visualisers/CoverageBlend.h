/*
    CoverageBlend: lays a solid colour or a radial gradient through a
    coverage image into an ARGB image, with the software renderer's own
    per-pixel arithmetic: the gradient's lookup table, its distance and
    index rounding, and PixelARGB::blend's truncations. Four pixels go
    through SSE2 at a time, and runs without coverage are skipped, so a
    large faint fill costs a fraction of the renderer's. The pixels match
    a fill of the same coverage through the renderer.

    The table grows to the largest gradient seen and is then reused.
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
class CoverageBlend
{
public:
    /** Blends the colour through the coverage (a single-channel image whose
        top-left pixel lies at `origin` in `dest`). */
    static void solid (const juce::Image::BitmapData& dest, const juce::Image& coverage, juce::Point<int> origin, juce::Colour colour);

    /** Blends the radial gradient through the coverage, as a fill with it
        on an unscaled context drawing into `dest` at its own origin. */
    void radial (const juce::Image::BitmapData& dest, const juce::Image& coverage, juce::Point<int> origin, const juce::ColourGradient& gradient);

private:
    std::vector<juce::PixelARGB> table;
};
} // namespace OMBRIX::UI
