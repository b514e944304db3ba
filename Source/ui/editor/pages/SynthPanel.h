/*
    SynthPanel: page 0, the Synth page. It assembles the sound-generating
    sections out of panels other parts of the editor build: the two
    oscillator panels with the mixer column between them (sync mode, sync
    amount, Delta level, oscillator mix, pan, the Delta core and the Delta
    FM router), the two filter panels with the routing column between them
    (routing, filter link, filter balance, caption toggle), the two envelope
    panels, the LFO hub and the two Prism cores, and four help buttons. Its
    requests (the four MSEG edits and opening the filter page) leave through
    the callbacks below, which the editor installs; an empty one is not
    called.

    The old on/off sync switch OSC_SYNC follows the sync-mode choice, but
    only when the user changes the box: a SYNC_MODE change from the host, an
    automation lane or a preset load updates the box without writing
    OSC_SYNC behind the host's back, and a user's change is written inside a
    change gesture.
*/
#pragma once

#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorServices.h"
#include "ui/editor/pages/SynthPanelSources.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/rendering/ActivityClock.h"

#include <atomic>
#include <memory>

namespace OMBRIX::UI
{
class DeltaCoreComponent;
class DeltaRoutingComponent;
class FeatureHelpHotspot;
class FilterPanel;
class HexagonalToggleLookAndFeel;
class LfoHubPanel;
class ModulatableKnob;
class OscillatorPanel;
class VederIzurComponent;

class SynthPanel : public PanelBase
{
public:
    /** The sources are handed on to the sections, and the activity clock to its animated views. */
    SynthPanel (const SynthPanelSources& sources, EditorServices& editor, juce::AudioProcessorValueTreeState& parameterState,
                SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                ButtonAttachmentList& buttonAttachments, ActivityClock& activity);
    ~SynthPanel() override;

    /** An envelope's MSEG changed, as JSON text: amp, filter, mod 1 and mod 2 envelope. */
    std::function<void (juce::String& json)> onAmpMsegJson;
    std::function<void (juce::String& json)> onFilterMsegJson;
    std::function<void (juce::String& json)> onMod1MsegJson;
    std::function<void (juce::String& json)> onMod2MsegJson;
    /** A double-click on a filter display asks for the filter page. */
    std::function<void()> onOpenFilterPage;

    /** Shows or hides the four help buttons and the LFO hub's own. */
    void setHelpHotspotsVisible (bool show);
    bool areHelpHotspotsShown() const noexcept { return helpHotspotsVisible; }

    //==============================================================================
    // The sections, for the editor's themes and timers and for the tests
    OscillatorPanel& getOscillatorPanel (int oscillator) const noexcept { return oscillator == 2 ? *osc2Panel : *osc1Panel; }
    VederIzurComponent& getPrism (int oscillator) const noexcept { return oscillator == 2 ? *prism2 : *prism1; }
    FilterPanel& getFilterPanel (int filter) const noexcept { return filter == 2 ? *filter2Panel : *filter1Panel; }
    AdvancedEnvelopePanel& getEnvelopePanel (int panel) const noexcept { return panel == 1 ? *envelopePanelB : *envelopePanelA; }
    DeltaCoreComponent& getDeltaCore() const noexcept { return *deltaCore; }
    DeltaRoutingComponent& getDeltaRouting() const noexcept { return *deltaRouting; }
    LfoHubPanel& getLfoHub() const noexcept { return *lfoHub; }
    juce::GroupComponent& getOscillatorsGroup() noexcept { return oscillatorsGroup; }
    OmbrixNoteDnaDiscreteComboBox& getSyncModeBox() noexcept { return syncModeBox; }
    OmbrixNoteDnaDiscreteToggleButton& getLinkButton() noexcept { return linkButton; }
    juce::ToggleButton& getCaptionToggle() noexcept { return captionToggle; }
    ModulatableKnob& getMixKnob() const noexcept { return *mixKnob; }
    ModulatableKnob& getBalanceKnob() const noexcept { return *balanceKnob; }
    juce::Label& getBalanceCaption() noexcept { return balanceCaption; }
    juce::Label& getMixCaption() noexcept { return mixCaption; }
    FeatureHelpHotspot& getHelpButton (int which) const noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;

protected:
    EditorServices& editor;

private:
    /** Osc 1, the mixer column and osc 2 across the group's bounds; whether the mixer column shows. */
    bool layoutOscillatorRow (juce::Rectangle<int> group);
    /** Filter 1, the routing column and filter 2 across the group's bounds. */
    void layoutFilterRow (juce::Rectangle<int> group);
    /** The envelopes, the Prism cores and the LFO hub below the two rows. */
    void layoutBottomZone (int topHeight, int bottomHeight, int innerWidth);
    /** The sections' help buttons in their top right corners. */
    void layoutHelpButtons();

    std::unique_ptr<ModulatableKnob> makeMixerKnob (const juce::String& parameterId, int destination, const juce::String& captionText,
                                                    float captionHeight, const juce::String& tooltip, juce::Label& caption);
    void applySyncCompatibility();
    void applyCaptionRule();
    void routeMseg (int envelopeIndex, juce::String& json, int allowedA, int allowedB);

    /** Tells a user's edit of a parameter (inside a change gesture) from the host's. */
    struct UserEditWatch : juce::AudioProcessorParameter::Listener
    {
        ~UserEditWatch() override;
        void watch (juce::AudioProcessorParameter* parameter);
        /** Whether the last value change was a user's edit; reading clears it. */
        bool takeUserEdit() noexcept { return userEdit.exchange (false); }
        void parameterValueChanged (int, float) override;
        void parameterGestureChanged (int, bool starting) override;

        juce::AudioProcessorParameter* parameter = nullptr;
        std::atomic<bool> inGesture { false }, userEdit { false };
    };

    std::unique_ptr<HexagonalToggleLookAndFeel> toggleLook;
    juce::GroupComponent oscillatorsGroup { {}, "Oscillators" };
    juce::GroupComponent filterGroup { {}, "Filter" };
    juce::GroupComponent lfoGroup;
    juce::GroupComponent prismGroup;
    std::unique_ptr<OscillatorPanel> osc1Panel, osc2Panel;
    std::unique_ptr<VederIzurComponent> prism1, prism2;
    std::unique_ptr<DeltaCoreComponent> deltaCore;
    std::unique_ptr<DeltaRoutingComponent> deltaRouting;
    OmbrixNoteDnaDiscreteComboBox syncModeBox;
    std::unique_ptr<ModulatableKnob> syncAmountKnob, deltaLevelKnob, mixKnob, panKnob;
    juce::Label syncAmountCaption, deltaLevelCaption, mixCaption, panCaption;
    std::unique_ptr<FilterPanel> filter1Panel, filter2Panel;
    OmbrixNoteDnaDiscreteComboBox routingBox;
    std::unique_ptr<ModulatableKnob> balanceKnob;
    juce::Label balanceCaption;
    OmbrixNoteDnaDiscreteToggleButton linkButton { "LINK" };
    juce::ToggleButton captionToggle;
    bool labelsVisible = true;
    std::unique_ptr<AdvancedEnvelopePanel> envelopePanelA, envelopePanelB;
    std::unique_ptr<LfoHubPanel> lfoHub;
    std::unique_ptr<FeatureHelpHotspot> synthHelp, prismHelp, filterHelp, envelopeHelp;
    bool helpHotspotsVisible = false;
    UserEditWatch syncModeEdits;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthPanel)
};
} // namespace OMBRIX::UI
