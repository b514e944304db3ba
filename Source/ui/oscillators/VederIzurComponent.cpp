#include "ui/oscillators/VederIzurComponent.h"

#include "ui/controls/SectionFrame.h"

namespace OMBRIX::UI
{
VederIzurComponent::VederIzurComponent (TarnwickAudioProcessor& p, TarnwickAudioProcessorEditor& e, int osc)
    : processor (p), editor (e), oscillator (juce::jlimit (1, 2, osc))
{
}

VederIzurComponent::~VederIzurComponent() = default;

void VederIzurComponent::setWarpParameterIds (const juce::String& amountId, const juce::String& modeId)
{
    warpIds = { amountId, modeId };
}

void VederIzurComponent::setMutateParameterIds (const juce::String& amountId, const juce::String& modeId, const juce::String& densityId,
                                                const juce::String& decayId, const juce::String& gainId)
{
    mutateIds = { amountId, modeId, densityId, decayId, gainId };
}

juce::Rectangle<int> VederIzurComponent::getHelpHotspotBounds() const
{
    return { juce::jmax (0, getWidth() - 28), 4, 24, 24 };
}

void VederIzurComponent::applyTheme (const ThemeBasePalette&, const ThemeEntry&)
{
    repaint();
}

void VederIzurComponent::paint (juce::Graphics& g)
{
    paintSectionFrame (g, *this, "PRISM CORE " + juce::String (oscillator));
}
} // namespace OMBRIX::UI
