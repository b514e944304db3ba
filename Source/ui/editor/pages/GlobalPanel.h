/*
    GlobalPanel: page 4. Its top band holds the logo on the left half and the
    oversampling choice, captioned "Quality", on the right half; the help
    hotspot sits at the top right and the LFO hub fills the rest. The box is
    bound to "OVERSAMPLING" and drawn through a look of its own that the
    editor re-themes with every theme. The LFO hub runs on the editor's
    activity clock, which the page hands on.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorServices.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/rendering/ActivityClock.h"

#include <memory>

namespace OMBRIX::Modulation
{
class GlobalLfoBank;
}

namespace OMBRIX::UI
{
class FeatureHelpHotspot;
class LfoHubPanel;
class LogoPanel;

class GlobalPanel : public PanelBase
{
public:
    /** The look of the oversampling box and its popup: the shared look, themed on its own. */
    class OversamplingMenuLNF : public CustomLookAndFeel
    {
    public:
        OversamplingMenuLNF() : CustomLookAndFeel (ThemeID::black) {}
    };

    /** lfos: the global LFOs its hub shows. */
    GlobalPanel (const OMBRIX::Modulation::GlobalLfoBank& lfos, EditorServices& editor, juce::AudioProcessorValueTreeState& parameterState,
                 SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                 ButtonAttachmentList& buttonAttachments, ActivityClock& activity);
    ~GlobalPanel() override;

    /** Shows or hides the page's help hotspot (help mode), fronting it when shown. */
    void setHelpHotspotVisible (bool shown);
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    OversamplingMenuLNF& getOversamplingLookAndFeel() noexcept { return oversamplingLook; }
    juce::ComboBox& getOversamplingBox() noexcept { return oversamplingBox; }
    LogoPanel* getLogo() const noexcept { return logo.get(); }
    LfoHubPanel& getLfoHub() const noexcept { return *lfoHub; }
    FeatureHelpHotspot& getHelpHotspot() const noexcept { return *help; }

    void resized() override;

private:
    std::unique_ptr<LogoPanel> logo;
    OversamplingMenuLNF oversamplingLook;
    juce::ComboBox oversamplingBox;
    juce::Label qualityLabel;
    std::unique_ptr<LfoHubPanel> lfoHub;
    std::unique_ptr<FeatureHelpHotspot> help;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalPanel)
};
} // namespace OMBRIX::UI
