/*
 * Draws a dock title by dimming the colour first and passing that result through
 * readableChromeText, so the readability step works on the colour with its alpha already lowered.
 */
#include "ui/korrin/KorrinDockTitle.h"

#include "ui/common/Fonts.h"
#include "ui/sampleeditor/SampleChrome.h"

namespace OMBRIX::UI
{
void drawDockTitle (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& text, juce::Colour colour)
{
    g.setColour (readableChromeText (colour.withAlpha ((juce::uint8) 0xc2)));
    g.setFont (ombrix::makeRajdhaniFont (10.5f, juce::Font::bold));
    g.drawFittedText (text.toUpperCase(), bounds.toNearestInt(), juce::Justification::centredLeft, 1);
}
} // namespace OMBRIX::UI
