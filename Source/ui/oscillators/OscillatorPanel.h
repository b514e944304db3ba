/*
    OscillatorPanel: one oscillator's section of the Synth page, bound to the
    thirteen parameter ids of that oscillator (engine type, forge mode,
    wavetable table and position, wave, semitone, fine, level, unison voices,
    pulse width, unison detune, spread and blend). It knows which oscillator
    it shows from its ids. For now it shows its frame and title; the engine
    controls, the visualisers and their 33 ms animation grow here, appending
    their attachments to the editor's lists.
*/
#pragma once

#include "ui/controls/PanelBase.h"

#include <array>

class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
struct ThemeEntry;

class OscillatorPanel : public PanelBase
{
public:
    /** The thirteen ids, in the order above. */
    using ParameterIds = std::array<juce::String, 13>;

    OscillatorPanel (TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState,
                     SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                     ButtonAttachmentList& buttonAttachments, const ParameterIds& parameterIds);
    ~OscillatorPanel() override;

    /** 1 or 2, from the ids' "OSC1_" or "OSC2_" prefix. */
    int getOscillator() const noexcept { return oscillator; }
    const ParameterIds& getParameterIds() const noexcept { return ids; }

    /** Takes the theme into the panel and its visualisers. */
    void applyTheme (const ThemeEntry& entry);

    /** Detaches the panel from its children, the parameter state and the processor before it
        is deleted; runs once. */
    void prepareForDestruction();
    bool isPreparedForDestruction() const noexcept { return prepared; }

    void paint (juce::Graphics&) override;

private:
    TarnwickAudioProcessorEditor& editor;
    ParameterIds ids;
    int oscillator = 1;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorPanel)
};
} // namespace OMBRIX::UI
