/*
    PanelBase: the common base of the editor's parameter panels. It gives a
    panel the processor's parameter state and the editor's three lists of
    parameter attachments, so that every binding any panel makes lives in one
    place, owned by the editor window and destroyed with its lists rather
    than with the panel; and two one-call helpers that add a standard control
    with its binding. A panel only appends to the lists.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace OMBRIX::UI
{
using SliderAttachmentList = std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>>;
using ComboBoxAttachmentList = std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>>;
using ButtonAttachmentList = std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>>;

class PanelBase : public juce::Component
{
public:
    /** Keeps the four references; the lists must outlive the panel. */
    PanelBase (juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
               ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments);
    ~PanelBase() override;

    /** Shows the slider and its label in the standard style and binds the slider to the
        parameter (an unknown id binds nothing); a ModulatableKnob also learns the id. */
    void addSlider (juce::Slider& slider, juce::Label& label, const juce::String& labelText, bool showTextBox, const char* parameterId);

    /** Shows the box, fills it with the items as ids 1, 2, 3 ... and binds it to the
        parameter, so it shows the parameter's current choice at once (an unknown id binds
        nothing). */
    void addComboBox (juce::ComboBox& comboBox, const juce::StringArray& items, const char* parameterId);

protected:
    juce::AudioProcessorValueTreeState& parameterState;
    SliderAttachmentList& sliderAttachments;
    ComboBoxAttachmentList& comboBoxAttachments;
    ButtonAttachmentList& buttonAttachments;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelBase)
};

/** The standard caption of a labelled rotary control: centred text in the theme's caption colour,
    default face at 12. */
void styleControlLabel (juce::Label& label, const juce::String& text);

/** The standard rotary control: with a text box, an editable 50 x 20 box below the knob in the
    theme's text colours; without, no text box at all. */
void styleControlSlider (juce::Slider& slider, bool showTextBox);
} // namespace OMBRIX::UI
