/*
    WavetableTestPanel: the envelope test page, the last page of the editor
    (request 1001, "WavetableTestPanel" by name). The four envelope lanes,
    amp, filter and the two modulation envelopes, as four full envelope
    panels in a 2 x 2 grid of titled group boxes; their MSEG edits go to the
    MSEG shapes the voices play. It paints the governing theme's background.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/envelopes/EnvelopePanelSources.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>

namespace OMBRIX::UI
{
class AdvancedEnvelopePanel;

class WavetableTestPanel : public PanelBase
{
public:
    /** The sources are handed on to the envelope panels; the MSEG edits go to their shapes. */
    WavetableTestPanel (const EnvelopePanelSources& sources, juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                        ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments, ActivityClock& activity);
    ~WavetableTestPanel() override;

    /** Lane 0 amp, 1 filter, 2 and 3 the modulation envelopes. */
    AdvancedEnvelopePanel& getEnvelopePanel (int lane) const noexcept { return *envelopes[(size_t) lane]; }
    juce::GroupComponent& getGroup (int lane) noexcept { return groups[(size_t) lane]; }

    /** Fills the page with the background colour of the governing theme. */
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    OMBRIX::Processor::MsegShapes& msegShapes;
    std::array<std::unique_ptr<AdvancedEnvelopePanel>, 4> envelopes; ///< destroyed after the group boxes
    std::array<juce::GroupComponent, 4> groups;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableTestPanel)
};
} // namespace OMBRIX::UI
