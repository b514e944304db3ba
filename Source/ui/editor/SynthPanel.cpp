/*
 * Hands the parameter state and attachment lists to PanelBase and keeps a reference to the editor,
 * which must outlive the page.
 */
#include "ui/editor/SynthPanel.h"

namespace OMBRIX::UI
{
SynthPanel::SynthPanel (TarnwickAudioProcessorEditor& editorComponent, juce::AudioProcessorValueTreeState& state,
                        SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons), editor (editorComponent)
{
}

SynthPanel::~SynthPanel() = default;
} // namespace OMBRIX::UI
