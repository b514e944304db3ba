/*
 * Hands the parameter state and attachment lists to PanelBase; the editor reference is accepted
 * but not kept.
 */
#include "ui/editor/RD_Panel2.h"

namespace OMBRIX::UI
{
RD_Panel2::RD_Panel2 (TarnwickAudioProcessorEditor&, juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                      ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons)
{
}

RD_Panel2::~RD_Panel2() = default;
} // namespace OMBRIX::UI
