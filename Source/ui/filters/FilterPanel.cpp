#include "ui/filters/FilterPanel.h"

#include "ui/controls/SectionFrame.h"
#include "ui/lookandfeel/EmbeddedFonts.h"

namespace OMBRIX::UI
{
FilterPanel::FilterPanel (TarnwickAudioProcessor&, TarnwickAudioProcessorEditor&, juce::AudioProcessorValueTreeState& state,
                          SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                          const ParameterIds& parameterIds)
    : PanelBase (state, sliders, comboBoxes, buttons), ids (parameterIds)
{
    static const char* const texts[] = { "Cutoff", "Reso", "Env", "Key", "Drive", "Char" };
    for (size_t i = 0; i < captions.size(); ++i)
    {
        styleControlLabel (captions[i], texts[i]);
        captions[i].setFont (juce::Font (EmbeddedFonts::rajdhani, 10.0f, juce::Font::plain));
        captions[i].setMinimumHorizontalScale (0.7f);
        captions[i].setInterceptsMouseClicks (false, false);
        addAndMakeVisible (captions[i]);
    }
}

FilterPanel::~FilterPanel() = default;

void FilterPanel::setLabelsVisible (bool visible)
{
    labelsVisible = visible;
    for (auto& caption : captions)
        caption.setVisible (visible);
}

void FilterPanel::paint (juce::Graphics& g)
{
    paintSectionFrame (g, *this, ids[0].startsWithIgnoreCase ("FILTER2") ? "FILTER 2" : "FILTER 1");
}

void FilterPanel::resized()
{
    auto row = getLocalBounds().removeFromBottom (juce::jmin (16, getHeight())).reduced (4, 0);
    const auto w = row.getWidth() / (int) captions.size();
    for (auto& caption : captions)
        caption.setBounds (row.removeFromLeft (w));
}

void FilterPanel::mouseDoubleClick (const juce::MouseEvent&)
{
    if (onOpenFilterPage)
        onOpenFilterPage();
}
} // namespace OMBRIX::UI
