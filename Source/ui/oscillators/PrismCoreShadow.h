/*
    PrismCoreShadow: the drop shadow of one path, as juce::DropShadow draws
    it, with the blurred mask kept between paints.

    DropShadow::drawForPath fills the path into a mask in the caller's user
    space, blurs it and lays it through the context's transform. While the
    Prism card turns, the transform changes every frame but the prism's
    path does not, so the mask is the same at every step and its blur was
    most of a frame's cost. The mask is kept with everything it was made
    from (the path, the radius, the offset and the area the clip leaves):
    while those hold it is laid again, giving the pixels a fresh shadow
    gives. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
class PrismCoreShadow
{
public:
    PrismCoreShadow() = default;

    /** Draws shadow under path in g, as shadow.drawForPath (g, path) would. */
    void drawForPath (juce::Graphics& g, const juce::Path& path, const juce::DropShadow& shadow);

    /** How often the mask was filled and blurred. */
    int getBlurCount() const noexcept { return blurCount; }

private:
    juce::Image mask;
    juce::Path maskPath;
    juce::Rectangle<int> maskArea;
    int maskRadius = 0;
    juce::Point<int> maskOffset;
    int blurCount = 0;

    JUCE_DECLARE_NON_COPYABLE (PrismCoreShadow)
};
} // namespace OMBRIX::UI
