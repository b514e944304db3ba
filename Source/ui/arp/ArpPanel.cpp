#include "ui/arp/ArpPanel.h"

namespace OMBRIX::UI
{
ArpPanel::ArpPanel (juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                    ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons)
{
}

ArpPanel::~ArpPanel() = default;
} // namespace OMBRIX::UI
