/*
    Small stateless helpers of the envelope panel: the item lists of its
    play-mode and sync-rate boxes, enabling a control together with its
    clicks, the rule that the Amp envelope never loops while it is an MSEG,
    and the bindings of its knobs and boxes to their parameters.
*/
#pragma once

#include "ui/controls/PanelBase.h"

namespace OMBRIX::UI
{
/** The 16 tempo-sync divisions of an MSEG, "4 Bars" .. "1/32"; the index is the sync-rate choice. */
juce::StringArray makeMsegSyncRateNames();

/** The play modes an envelope offers: the Amp envelope (index 0) only "Env"; the others "Env",
    "LFO Retrig", "LFO Sync" ("Env", "Retrig", "Sync" when compact). */
juce::StringArray makePlayModeItems (int envelopeIndex, bool compact);

/** Refills the box with makePlayModeItems, ids from 1, without a notification. */
void setPlayModeItems (juce::ComboBox& box, int envelopeIndex, bool compact);

/** Enables the control and lets it (and its children) take clicks only while enabled. */
void setControlEnabled (juce::Component& control, bool enabled);

/** For the Amp envelope only: when both switches' plain values are above 0.5, switches B (by its id) off
    through the host and returns true. Any other envelope index, or a switch the state lacks (a null value),
    never changes anything. The values are found once by the caller, whose timer checks every tick. */
bool enforceExclusiveSwitches (juce::AudioProcessorValueTreeState& state, int envelopeIndex, const std::atomic<float>* valueA,
                               const std::atomic<float>* valueB, const juce::String& idB);

/** Shows the slider in the parent and binds it to the id (a ModulatableKnob also learns the id); the
    attachment goes into the list. An id the state does not have binds nothing. */
void attachSlider (juce::AudioProcessorValueTreeState& state, SliderAttachmentList& list, juce::Slider& slider,
                   juce::Component& parent, const juce::String& id);
} // namespace OMBRIX::UI
