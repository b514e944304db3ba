/*
 * Gives the oversampling box a look and a caption of its own and keeps it centred in the right
 * half of the page's top band.
 */
#include "ui/editor/GlobalPanel.h"

#include "ui/editor/TarnwickAudioProcessorEditor.h"

namespace OMBRIX::UI
{
GlobalPanel::GlobalPanel (TarnwickAudioProcessor& p, TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& state,
                          SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons), processor (p)
{
    // The box starts in the editor's theme; the editor re-themes the look with every theme after.
    oversamplingLook.applyTheme (editor.getActiveTheme());
    oversamplingBox.setLookAndFeel (&oversamplingLook);
    addComboBox (oversamplingBox, { "1x (Off)", "2x (High)", "4x (Ultra)" }, "OVERSAMPLING");
    styleControlLabel (qualityLabel, "Quality");
    addAndMakeVisible (qualityLabel);
    // Attached on the left, the label follows the box, so resized places the box alone.
    qualityLabel.attachToComponent (&oversamplingBox, true);
}

GlobalPanel::~GlobalPanel()
{
    // The box lets go of the look before either member is destroyed.
    oversamplingBox.setLookAndFeel (nullptr);
}

void GlobalPanel::resized()
{
    const auto band = juce::jmin (getHeight(), 120);
    const auto half = getWidth() / 2;
    // An odd width leaves its spare pixel to the right half. At 800 by 600 the box lands at x 400
    // + 125 = 525 and y (120 - 25) / 2 = 47.
    const auto boxHalf = getWidth() - half;
    oversamplingBox.setBounds (half + (boxHalf - 150) / 2, (band - 25) / 2, 150, 25);
}
} // namespace OMBRIX::UI
