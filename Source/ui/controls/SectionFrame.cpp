#include "ui/controls/SectionFrame.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/PaletteLookup.h"

namespace OMBRIX::UI
{
void paintSectionFrame (juce::Graphics& g, const juce::Component& component, const juce::String& title)
{
    const auto& surface = skinPaletteFor (&component).surface;
    const auto area = component.getLocalBounds().toFloat().reduced (0.5f);
    if (area.isEmpty())
        return;

    g.setColour (surface.panel);
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (surface.hairline);
    g.drawRoundedRectangle (area, 4.0f, 1.0f);

    // The skin's soft text, or its nearest shade that reads on the panel (the light skin's falls short).
    g.setColour (readableOn (surface.textSoft, surface.panel));
    g.setFont (ombrix::makeRajdhaniFontKerned (12.0f, juce::Font::bold, 0.12f));
    g.drawText (title, component.getLocalBounds().removeFromTop (kSectionTitleHeight).withTrimmedLeft (8),
                juce::Justification::centredLeft, true);
}
} // namespace OMBRIX::UI
