/*
 * Draws the background of the envelope test page and passes the editor's shared attachment lists
 * on to PanelBase.
 */
#include "ui/editor/WavetableTestPanel.h"

#include "ui/lookandfeel/CustomLookAndFeel.h"

namespace OMBRIX::UI
{
WavetableTestPanel::WavetableTestPanel (TarnwickAudioProcessor& p, TarnwickAudioProcessorEditor&,
                                        juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                                        ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons), processor (p)
{
}

WavetableTestPanel::~WavetableTestPanel() = default;

void WavetableTestPanel::paint (juce::Graphics& g)
{
    // The cast gives null under any other look, such as a stock JUCE one; the black theme's
    // background is then used.
    const auto* look = dynamic_cast<CustomLookAndFeel*> (&getLookAndFeel());
    g.fillAll (look != nullptr ? look->getBasePalette().background : buildThemeBasePalette (ThemeID::black).background);
}
} // namespace OMBRIX::UI
