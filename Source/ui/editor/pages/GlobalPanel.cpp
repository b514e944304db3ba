/*
 * Puts the oversampling choice, a logo and an LFO hub on one page of the editor. The constructor
 * builds the children once, and resized alone gives them places. The parameter state, the
 * attachment lists and the activity clock come from the caller and are passed on to the hub. Help
 * mode arrives through setHelpHotspotVisible, whose flag resized reads.
 */
#include "ui/editor/pages/GlobalPanel.h"

#include "ui/controls/LogoPanel.h"
#include "ui/editor/EditorServices.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "ui/help/FeatureHelpHotspot.h"

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
GlobalPanel::GlobalPanel (const GlobalLfoBank& lfos, EditorServices& editor, juce::AudioProcessorValueTreeState& state,
                          SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                          ActivityClock& activity)
    : PanelBase (state, sliders, comboBoxes, buttons)
{
    logo = std::make_unique<LogoPanel>();
    addAndMakeVisible (*logo);

    // The box starts in the editor's theme; the editor re-themes the look with every theme after.
    oversamplingLook.applyTheme (editor.getActiveTheme());
    oversamplingBox.setLookAndFeel (&oversamplingLook);
    addComboBox (oversamplingBox, { "1x (Off)", "2x (High)", "4x (Ultra)" }, "OVERSAMPLING");
    // The choices keep their names ("1x (Off)"); the tip says what they choose.
    oversamplingBox.setTooltip ("Oversampling: the voices run at 1x (Off), 2x (High) or 4x (Ultra) the host's sample rate.\n"
                                "Higher settings process more intermediate samples, which can reduce aliasing in demanding synthesis "
                                "and nonlinear processing, but they also use more CPU. Choose the lowest mode that sounds clean enough.");
    styleControlLabel (qualityLabel, "Quality");
    addAndMakeVisible (qualityLabel);
    // Attached to the left of the box, the caption moves with it, so resized sets no bounds for
    // it.
    qualityLabel.attachToComponent (&oversamplingBox, true);

    lfoHub = std::make_unique<LfoHubPanel> (lfos, editor, state, sliders, comboBoxes, buttons, 1, activity);
    addAndMakeVisible (*lfoHub);

    help = std::make_unique<FeatureHelpHotspot> ("help.global", juce::String());
    addChildComponent (*help);
}

GlobalPanel::~GlobalPanel()
{
    // The box lets go of the look while both still exist.
    oversamplingBox.setLookAndFeel (nullptr);
}

void GlobalPanel::setHelpHotspotVisible (bool shown)
{
    // Kept for resized, which brings the hotspot to the front again after a layout.
    helpHotspotShown = shown;
    help->setVisible (shown);
    if (shown)
        help->toFront (false);
}

void GlobalPanel::resized()
{
    // At 800 by 600 the band is 120 high, the logo gets (10, 10, 380, 100), the box starts at x =
    // 400 + (400 - 150) / 2 = 525 and the hub gets (5, 125, 790, 470).
    const auto W = getWidth(), H = getHeight();
    const auto band = juce::jmin (H, 120);
    const auto logoHalf = logo != nullptr ? W / 2 : 0;
    if (logo != nullptr)
        logo->setBounds (10, 10, juce::jmax (0, logoHalf - 20), juce::jmax (0, band - 20));
    const auto boxHalf = W - logoHalf;
    oversamplingBox.setBounds (logoHalf + (boxHalf - 150) / 2, (band - 25) / 2, 150, 25);
    help->setBounds (juce::jmax (0, W - 20) - 14, 10, 24, 24);
    if (helpHotspotShown)
        help->toFront (false);
    lfoHub->setBounds (5, band + 5, juce::jmax (0, W - 10), juce::jmax (0, H - band - 10));
}
} // namespace OMBRIX::UI
