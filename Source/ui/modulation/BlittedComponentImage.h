/*
    BlittedComponentImage: a component's kept image, made and brought up to
    date as JUCE's own buffered image does, but laid on the screen at whole
    pixels only where it holds anything: the clear rest of an orb's square
    would be blended to no change. Faded, it is laid whole, since the
    renderer's levels for a faded image hang on the clip's shape. A pixel
    scale that is not one is laid scaled, as JUCE lays it. A context other
    than the software renderer gets the component drawn itself. Message
    thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class BlittedComponentImage : public juce::CachedComponentImage
{
public:
    explicit BlittedComponentImage (juce::Component& owner) noexcept;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;
    /** What of the image holds anything, at a pixel scale of one (see DrawnArea). */
    juce::RectangleList<int> drawn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlittedComponentImage)
};
} // namespace OMBRIX::UI
