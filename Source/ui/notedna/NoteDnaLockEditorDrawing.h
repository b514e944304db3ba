/*
    The Note DNA page's selected-lock card: the selected lock's name and
    group, the REL / ABS switch, and by kind of lock a value dial with its
    readouts and a travel bar of the effective and parent values
    (continuous), a choice field (discrete), or the legacy notice with only
    REMOVE LOCK (a target no catalogue row names); the empty state without a
    selection. The effective marker of an active lock pulses; its glow is
    what the page's timer repaints.
*/
#pragma once

#include "ui/notedna/NoteDnaPageLayout.h"
#include "ui/notedna/NoteDnaPagePainter.h"

#include <juce_audio_processors/juce_audio_processors.h>

class NoteDnaController;

namespace OMBRIX::UI
{
class NoteDnaLockList;

/** What the card shows besides the page's layout and colours. */
struct NoteDnaLockEditorScene
{
    const NoteDnaLockList& list;
    NoteDnaController& controller;
    juce::AudioProcessorValueTreeState& parameters;
    juce::String noteName;         ///< the current note's name, "C4"
    bool canJumpToControl = false; ///< the selected target has a control the editor can show
    float pulse = 0.0f;            ///< the page's pulse phase 0..1
};

/** Draws the card; returns the effective marker's glow while an active lock pulses, else an empty rectangle. */
juce::Rectangle<float> drawNoteDnaLockEditor (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                              const NoteDnaLockEditorScene& scene);
} // namespace OMBRIX::UI
