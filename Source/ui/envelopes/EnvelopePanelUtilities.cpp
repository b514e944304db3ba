/*
 * Fills the play-mode box, enables controls, keeps two parameters from being on together and binds
 * sliders to parameters. The functions keep no state of their own; whatever they change is passed
 * in by the caller.
 */
#include "ui/envelopes/EnvelopePanelUtilities.h"

#include "ui/modulation/ModulatableKnob.h"

namespace OMBRIX::UI
{
juce::StringArray makeMsegSyncRateNames()
{
    return { "4 Bars", "2 Bars", "1 Bar", "1/2", "1/2D", "1/2T", "1/4", "1/4D", "1/4T", "1/8", "1/8D", "1/8T", "1/16", "1/16D", "1/16T", "1/32" };
}

juce::StringArray makePlayModeItems (int envelopeIndex, bool compact)
{
    if (envelopeIndex == 0)
        return { "Env" };

    return compact ? juce::StringArray { "Env", "Retrig", "Sync" } : juce::StringArray { "Env", "LFO Retrig", "LFO Sync" };
}

void setPlayModeItems (juce::ComboBox& box, int envelopeIndex, bool compact)
{
    box.clear (juce::dontSendNotification);
    // Ids start at 1 because a ComboBox uses 0 for no selection. After the clear nothing is
    // selected until the caller chooses an item.
    box.addItemList (makePlayModeItems (envelopeIndex, compact), 1);
}

void setControlEnabled (juce::Component& control, bool enabled)
{
    control.setEnabled (enabled);
    control.setInterceptsMouseClicks (enabled, enabled);
}

bool enforceExclusiveSwitches (juce::AudioProcessorValueTreeState& state, int envelopeIndex, const std::atomic<float>* valueA,
                               const std::atomic<float>* valueB, const juce::String& idB)
{
    // Plain values: the mode is 0 or 1, the play mode a choice index 0..2.
    if (envelopeIndex != 0 || valueA == nullptr || valueB == nullptr || valueA->load() <= 0.5f || valueB->load() <= 0.5f)
        return false;

    auto* switchB = state.getParameter (idB);
    if (switchB == nullptr)
        return false;
    // The host takes normalised values, where 0 is the bottom of the range; switch A stays on.
    switchB->setValueNotifyingHost (0.0f);
    return true;
}

void attachSlider (juce::AudioProcessorValueTreeState& state, SliderAttachmentList& list, juce::Slider& slider, juce::Component& parent,
                   const juce::String& id)
{
    parent.addAndMakeVisible (slider);

    if (auto* knob = dynamic_cast<ModulatableKnob*> (&slider))
        knob->setParameterId (id, {});

    // A slider without a parameter is shown but not bound. The attachment refers to the slider, so
    // it must leave the list before the slider is destroyed.
    if (state.getParameter (id) != nullptr)
        list.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, slider));
}
} // namespace OMBRIX::UI
