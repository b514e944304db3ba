/*
    FilterPanel: one filter's column of the Synth page, bound to the ids of
    its type, cutoff, resonance, envelope amount, key tracking, drive and
    character (both columns share the one key-tracking parameter). It holds
    the type box, the filter's response display, modulatable knobs for
    cutoff, resonance and drive, and Note-DNA-aware sliders for envelope
    amount, key tracking and character. The drive and character captions
    follow the type: "Fdbk"/"Damp" for the comb, "Stages" for the phase
    filter. A double-click on the display asks for the filter page through
    onOpenFilterPage.

    Automation may arrive on the audio thread: a 33 ms frame on the editor's
    activity clock (which every parameter change wakes) polls the controls'
    parameters and a flag the type's listener sets; a hidden column or an
    editor at rest polls nothing.
*/
#pragma once

#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"
#include "ui/controls/PanelBase.h"
#include "ui/controls/PolledSliderAttachment.h"
#include "ui/editor/EditorServices.h"
#include "ui/filters/FilterDisplay.h"
#include "ui/filters/FilterGraphSources.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class ModulatableKnob;

class FilterPanel : public PanelBase,
                    private juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Type, cutoff, resonance, envelope amount, key tracking, drive, character. */
    using ParameterIds = std::array<juce::String, 7>;
    /** The period of the column's parameter polls while the clock is awake, in ms. */
    static constexpr int kTimerIntervalMs = 33;

    FilterPanel (const FilterGraphSources& sources, EditorServices& editor,
                 juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                 ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments, const ParameterIds& parameterIds,
                 ActivityClock& clock);
    ~FilterPanel() override;

    /** Called on a double-click on the response display; empty does nothing. */
    std::function<void()> onOpenFilterPage;

    /** Shows or hides the six captions. */
    void setLabelsVisible (bool visible);
    bool areLabelsVisible() const noexcept { return labelsVisible; }
    const ParameterIds& getParameterIds() const noexcept { return ids; }

    //==============================================================================
    // What tests read.
    juce::ComboBox& getTypeBox() noexcept { return typeBox; }
    FilterDisplay& getDisplay() noexcept { return *filterDisplay; }
    /** Captions: cutoff, resonance, drive, envelope, key, character. */
    const juce::Label& getCaption (int index) const { return captions[(size_t) index]; }
    /** Controls in caption order. */
    juce::Component& getControl (int index) const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    enum Caption
    {
        cutoffCaption,
        resonanceCaption,
        driveCaption,
        envCaption,
        keyCaption,
        charCaption
    };

    void parameterChanged (const juce::String& parameterId, float newValue) override;
    /** Follows the parameters automation may have moved. */
    void pollParameters();
    void rebuildTypeBox();
    void applySelectedType();
    void updateTypeLabels();
    void showCurrentType();
    void bindControl (juce::Slider& control, juce::Label& caption, const juce::String& text, const juce::String& parameterId);
    void placeControlWithCaption (juce::Component& control, juce::Label& caption, juce::Point<int> centre, int size,
                                  juce::Rectangle<int> captionBounds, float captionHeight);

    ParameterIds ids;
    std::unique_ptr<ModulatableKnob> cutoffKnob, resonanceKnob, driveKnob;
    OmbrixNoteDnaPlainSlider envSlider, keySlider, charSlider;
    std::array<OmbrixPlainSliderReadoutAdapter, 3> readouts;
    std::vector<std::unique_ptr<PolledSliderAttachment>> attachments;
    std::array<juce::Label, 6> captions;
    juce::ComboBox typeBox;
    std::unique_ptr<FilterDisplay> filterDisplay;
    int typeIndex = 0;
    bool populating = false;
    bool labelsVisible = true;
    std::atomic<bool> typeChanged { false };
    ActivityClock::Subscription polls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterPanel)
};
} // namespace OMBRIX::UI
