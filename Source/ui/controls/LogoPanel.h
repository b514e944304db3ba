/*
    LogoPanel: the product's logo, a hexagon emblem beside the wordmark
    "OMBRIX" and a smaller second line. The logo is rendered once, into a
    400 x 100 image, and stretched over the panel's whole bounds (width and
    height scale independently). The Global page places it.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class LogoPanel : public juce::Component
{
public:
    LogoPanel();

    /** The rendered logo, 400 x 100 ARGB. */
    const juce::Image& getLogoImage() const noexcept { return logoImage; }

    void paint (juce::Graphics&) override;

private:
    juce::Image logoImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LogoPanel)
};
} // namespace OMBRIX::UI
