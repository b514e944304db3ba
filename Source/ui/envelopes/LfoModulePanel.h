/*
    LfoModulePanel: the editor of one global LFO in the LFO hub: its shape
    display, shape menu, rate knob, the SYNC toggle with the tempo division
    that takes the knob's place while sync is on, and the Bipolar and Env
    toggles, each bound to its parameter. A full layout (Global page) and a
    compact one (Synth page). The editor's activity clock gives the panel a
    frame every 16 ms while something is active and the panel is on the
    screen: it follows its parameters and steps the display. A hidden panel
    or an editor at rest costs nothing.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/controls/PolledChoiceAttachments.h"
#include "ui/controls/PolledSliderAttachment.h"
#include "ui/envelopes/LFOVisualizer.h"
#include "ui/envelopes/ModSourceComponent.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>

namespace OMBRIX::Modulation
{
class GlobalLfoBank;
}

namespace OMBRIX::UI
{
class ModulatableKnob;

class LfoModulePanel : public PanelBase, public juce::SettableTooltipClient, private juce::Button::Listener
{
public:
    /** The period of the panel's frames while the clock is awake, in ms. */
    static constexpr int kFrameIntervalMs = 1000 / 60;

    /** ids: SHAPE, RATE, SYNC, RATE_SYNC, BIPOLAR, ENVELOPE of the LFO; lfoIndex 0..7. */
    LfoModulePanel (const OMBRIX::Modulation::GlobalLfoBank* lfos, juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                    ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments, const juce::String& name,
                    const std::array<juce::String, 6>& ids, int lfoIndex, bool compact, ActivityClock& clock);
    ~LfoModulePanel() override;

    /** Binds the controls to their parameters (the first frame on the screen does), or drops the bindings.
        A panel hidden with its page keeps them, unpolled, while the clock gives it no frames. */
    void attachControls (bool attach);
    bool areControlsAttached() const noexcept { return controlsAttached; }

    /** The colours the panel and its display paint with while no themed look governs them; repaints. */
    void applySkinPalette (const SkinPalette& newPalette);
    const SkinPalette& getSkinPalette() const noexcept { return palette; }
    juce::Label& getTitleLabel() noexcept { return title; }

    /** The rate knob while SYNC is off, the division menu while it is on. */
    void updateRateVisibility();

    LFOVisualizer& getDisplay() noexcept { return display; }
    ModulatableKnob& getRateKnob() const noexcept { return *rateKnob; }
    juce::ComboBox& getDivisionBox() noexcept { return divisionBox; }
    juce::ToggleButton& getSyncToggle() noexcept { return syncToggle; }
    juce::ToggleButton& getBipolarToggle() noexcept { return bipolarToggle; }
    ModSourceComponent& getSourceHandle() const noexcept { return *sourceHandle; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    /** Follows the parameters and steps the display. */
    void frame();

    int lfoIndex;
    bool compact;
    juce::Label title, rateLabel;
    LFOVisualizer display;
    SkinPalette palette;
    juce::ComboBox shapeBox, divisionBox;
    std::unique_ptr<ModulatableKnob> rateKnob;
    juce::ToggleButton syncToggle { "SYNC" }, bipolarToggle, envelopeToggle;
    std::unique_ptr<ModSourceComponent> sourceHandle;
    std::array<juce::String, 6> parameterIds;
    bool controlsAttached = false;
    // Polled by the timer, so that host automation on the audio thread posts nothing.
    std::vector<std::unique_ptr<PolledSliderAttachment>> ownSliders;
    std::vector<std::unique_ptr<PolledComboBoxAttachment>> ownComboBoxes;
    std::vector<std::unique_ptr<PolledButtonAttachment>> ownButtons;
    CachedLayer backgroundLayer;
    ActivityClock& clock;
    double lastFrameMs = 0.0; ///< the clock's wall time at the last frame
    ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoModulePanel)
};
} // namespace OMBRIX::UI
