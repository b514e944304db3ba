#include "ui/controls/PanelBase.h"

#include "ui/modulation/ModulatableKnob.h"

namespace OMBRIX::UI
{
PanelBase::PanelBase (juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                      ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons)
    : parameterState (state),
      sliderAttachments (sliders),
      comboBoxAttachments (comboBoxes),
      buttonAttachments (buttons)
{
}

PanelBase::~PanelBase() = default;

void PanelBase::addSlider (juce::Slider& slider, juce::Label& label, const juce::String& labelText, bool showTextBox, const char* parameterId)
{
    addAndMakeVisible (slider);
    addAndMakeVisible (label);
    styleControlSlider (slider, showTextBox);
    styleControlLabel (label, labelText);
    // JUCE asserts on an attachment to an id the state does not know: such a control stays unbound.
    if (parameterState.getParameter (parameterId) != nullptr)
        sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameterState, parameterId, slider));
    if (auto* knob = dynamic_cast<ModulatableKnob*> (&slider))
        knob->setParameterId (parameterId, labelText);
}

void PanelBase::addComboBox (juce::ComboBox& comboBox, const juce::StringArray& items, const char* parameterId)
{
    addAndMakeVisible (comboBox);
    comboBox.addItemList (items, 1);
    if (parameterState.getParameter (parameterId) != nullptr)
        comboBoxAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameterState, parameterId, comboBox));
}

void styleControlLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    // No colour of its own, since a colour set on a label wins over the look's: marked as a caption,
    // it takes the theme's strong text colour for panels, which reads on dark and light skins alike.
    label.getProperties().set ("ombrixCaption", true);
    label.setFont (juce::Font (12.0f, juce::Font::plain));
}

void styleControlSlider (juce::Slider& slider, bool showTextBox)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    if (showTextBox)
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 20);
    else
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}
} // namespace OMBRIX::UI
