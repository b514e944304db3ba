/*
    AdvancedEnvelopePanel: the editor of one envelope lane, or of two behind
    a two-tab strip (layout mode 1), each bound to its thirteen ids (delay,
    attack, hold, decay, sustain, release, curve, mode switch, MSEG play
    mode, MSEG loop enable, MSEG rate sync, MSEG time scale, MSEG release
    time). A double-click on the tab strip asks for the four-envelope page;
    an MSEG edit is reported with the lane's envelope index and its JSON.
    For now it shows its frame, title and tabs; the envelope display, its
    knobs, mode buttons and the MSEG editor grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

#include <array>
#include <functional>

class TarnwickAudioProcessor;
class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
struct ThemeEntry;

class AdvancedEnvelopePanel : public PanelBase
{
public:
    using ParameterIds = std::array<juce::String, 13>;

    /** One lane, as the four-envelope test page shows it. */
    AdvancedEnvelopePanel (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor,
                           juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                           ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments,
                           const juce::String& displayName, int envelopeIndex, int variant, const ParameterIds& ids);

    /** Two lanes; layout mode 1 shows them behind a two-tab strip at the top. */
    AdvancedEnvelopePanel (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor,
                           juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                           ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments,
                           const juce::String& captionA, const juce::String& captionB, int envelopeIndexA, int envelopeIndexB,
                           int layoutMode, const ParameterIds& idsA, const ParameterIds& idsB);
    ~AdvancedEnvelopePanel() override;

    /** A double-click on the tab strip (layout mode 1) asks for the four-envelope page. */
    std::function<void()> onPageRequest;

    /** After an MSEG edit: the lane's envelope index and its MSEG as JSON text. */
    std::function<void (int envelopeIndex, juce::String& json)> onMsegChanged;

    /** Takes the theme into the panel, its display and its mode buttons. */
    void applyTheme (const ThemeEntry& entry);

    /** Reports an edited MSEG of the lane with this envelope index. */
    void reportMsegEdit (int envelopeIndex, juce::String json);

    int layoutMode = 0;
    bool tabStripInUse = false;
    juce::TextButton tabA, tabB;

    int getEnvelopeIndex (int lane) const noexcept { return lane == 0 ? indexA : indexB; }
    const ParameterIds& getParameterIds (int lane) const noexcept { return lane == 0 ? idsA : idsB; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void showLane (int lane);

    juce::String title;
    int indexA = 0, indexB = -1;
    ParameterIds idsA, idsB;
    int shownLane = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedEnvelopePanel)
};
} // namespace OMBRIX::UI
