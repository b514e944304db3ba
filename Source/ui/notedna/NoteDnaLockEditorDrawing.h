/*
    The Note DNA page's selected-lock card: the selected lock's name and
    group, the REL / ABS switch, and for a continuous lock the value dial,
    the local, effective and parent readouts and the travel bar with the
    effective and parent markers; for a discrete lock the choice field; for
    a legacy lock only its notice and removal; with nothing selected, the
    empty state. The card itself is drawn with the page's still layer.
*/
#pragma once

#include "ui/notedna/NoteDnaPageLayout.h"
#include "ui/notedna/NoteDnaPagePainter.h"

#include "processor/notedna/NoteDnaTreeEdits.h"

namespace OMBRIX::UI
{
/** What the card shows of the selected lock; the texts are in the target's native units. */
struct NoteDnaLockEditorView
{
    const OMBRIX::Processor::NoteDnaLockView* lock = nullptr; ///< none: the empty state
    const OMBRIX::NoteDNA::NoteDnaTargetInfo* row = nullptr;  ///< none for a legacy lock
    juce::String noteName;
    bool active = false;  ///< the lock takes effect on the note now
    bool canJump = false; ///< the editor can show the target's control
    float pulse = 0.0f;

    float storedPosition = 0.0f, effectivePosition = 0.0f, parentPosition = 0.0f; ///< 0..1 in the range
    juce::String dialText;                                                        ///< the stored value (REL: the offset)
    juce::String storedText, effectiveText, parentText;                           ///< values or choice names
};

/** Draws the card's contents; returns the pulsing effective marker's area (empty when none pulses). */
juce::Rectangle<float> drawNoteDnaLockEditor (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                              const NoteDnaLockEditorView& view);
} // namespace OMBRIX::UI
