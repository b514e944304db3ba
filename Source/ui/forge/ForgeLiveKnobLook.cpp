#include "ui/forge/ForgeLiveKnobLook.h"

#include "ui/lookandfeel/OeqKnobDrawing.h"

namespace OMBRIX::UI
{
void ForgeLiveKnobLook::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float position, float startAngle,
                                          float endAngle, juce::Slider& slider)
{
    // The dial is centred on the slider itself, whatever area JUCE hands over.
    const auto w = slider.getWidth();
    const auto h = slider.getHeight();
    juce::ignoreUnused (width, height);
    drawOeqKnob (g, { (float) w / 2.0f, (float) h / 2.0f }, (float) std::min (w, h) / 76.0f, position, startAngle, endAngle,
                 ! slider.isEnabled(), slider.isMouseOverOrDragging(), palette);
}
} // namespace OMBRIX::UI
