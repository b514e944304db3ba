#include "ui/envelopes/AdvancedEnvelopePanel.h"

#include "ui/controls/SectionFrame.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kTabStripHeight = 20;
}

AdvancedEnvelopePanel::AdvancedEnvelopePanel (TarnwickAudioProcessor&, TarnwickAudioProcessorEditor&, juce::AudioProcessorValueTreeState& state,
                                              SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                                              const juce::String& displayName, int envelopeIndex, int, const ParameterIds& ids)
    : PanelBase (state, sliders, comboBoxes, buttons), title (displayName.toUpperCase()), indexA (envelopeIndex), idsA (ids)
{
}

AdvancedEnvelopePanel::AdvancedEnvelopePanel (TarnwickAudioProcessor&, TarnwickAudioProcessorEditor&, juce::AudioProcessorValueTreeState& state,
                                              SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                                              const juce::String& captionA, const juce::String& captionB, int envelopeIndexA,
                                              int envelopeIndexB, int mode, const ParameterIds& laneA, const ParameterIds& laneB)
    : PanelBase (state, sliders, comboBoxes, buttons), layoutMode (mode), title (captionA.toUpperCase()), indexA (envelopeIndexA),
      indexB (envelopeIndexB), idsA (laneA), idsB (laneB)
{
    tabStripInUse = layoutMode == 1;
    tabA.setButtonText (captionA);
    tabB.setButtonText (captionB);
    for (auto* tab : { &tabA, &tabB })
    {
        tab->setClickingTogglesState (true);
        tab->setRadioGroupId (1);
        tab->setVisible (tabStripInUse);
        addChildComponent (*tab);
        tab->addMouseListener (this, false); // a double-click on a tab belongs to the strip
    }
    tabA.setToggleState (true, juce::dontSendNotification);
    tabA.onClick = [this]
    { showLane (0); };
    tabB.onClick = [this]
    { showLane (1); };
}

AdvancedEnvelopePanel::~AdvancedEnvelopePanel()
{
    tabA.removeMouseListener (this);
    tabB.removeMouseListener (this);
}

void AdvancedEnvelopePanel::applyTheme (const ThemeEntry&)
{
    repaint();
}

void AdvancedEnvelopePanel::reportMsegEdit (int envelopeIndex, juce::String json)
{
    if (onMsegChanged)
        onMsegChanged (envelopeIndex, json);
}

void AdvancedEnvelopePanel::showLane (int lane)
{
    shownLane = lane;
    title = (lane == 0 ? tabA : tabB).getButtonText().toUpperCase();
    repaint();
}

void AdvancedEnvelopePanel::paint (juce::Graphics& g)
{
    paintSectionFrame (g, *this, tabStripInUse ? juce::String() : title);
}

void AdvancedEnvelopePanel::resized()
{
    if (! tabStripInUse)
        return;
    auto strip = getLocalBounds().removeFromTop (juce::jmin (kTabStripHeight, getHeight()));
    const auto half = strip.getWidth() / 2;
    tabA.setBounds (strip.removeFromLeft (half));
    tabB.setBounds (strip);
}

void AdvancedEnvelopePanel::mouseDoubleClick (const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo (this);
    if (layoutMode == 1 && e.y < juce::jmin (kTabStripHeight, getHeight()) && onPageRequest)
        onPageRequest();
}
} // namespace OMBRIX::UI
