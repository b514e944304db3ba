/*
    NoteDnaLockList: what the Note DNA page's lock table shows of the
    current note - its locks as the controller lists them, the selected
    lock (by its target text), the first of the five visible rows - and the
    questions the page asks of a lock: whether it takes effect, the value it
    stores and the value the note sounds with, as texts in native units.
    Message thread only.
*/
#pragma once

#include "processor/notedna/NoteDnaTreeEdits.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace OMBRIX::Processor
{
class NoteDnaController;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class NoteDnaLockList
{
public:
    static constexpr int kVisibleRows = 5;
    static constexpr int kMaxLocks = 16;

    NoteDnaLockList (OMBRIX::Processor::NoteDnaController& controller, NoteDnaInteractionService& service,
                     juce::AudioProcessorValueTreeState& parameters);

    /** The service's selected note, else the controller's edit note, else 0. */
    int currentNote() const;

    /** Reloads the current note's locks; a selection that vanished gives way to the first lock. */
    void refresh();

    const std::vector<OMBRIX::Processor::NoteDnaLockView>& getLocks() const noexcept { return locks; }

    //==============================================================================
    const juce::String& getSelectedKey() const noexcept { return selectedKey; }
    void select (const juce::String& targetText) { selectedKey = targetText; }
    void clearSelection() { selectedKey.clear(); }

    /** Index of the selected lock; -1 when none is. */
    int selectedLockIndex() const;
    const OMBRIX::Processor::NoteDnaLockView* selectedLock() const;
    /** The catalogue row of the selected lock when it names one. */
    const OMBRIX::NoteDNA::NoteDnaTargetInfo* selectedTarget() const;

    int getFirstVisibleRow() const noexcept { return firstVisibleRow; }
    void setFirstVisibleRow (int row);
    /** Moves the selected row into the five visible ones. */
    void scrollToSelectedLock();
    /** One wheel step: up for a positive vertical delta, down for any other; only with more than five locks. */
    bool scrollByWheel (float deltaY);

    //==============================================================================
    /** The lock takes effect on the current note in the current context. */
    bool isLockActive (const OMBRIX::Processor::NoteDnaLockView& lock) const;
    float storedNativeValue (const OMBRIX::Processor::NoteDnaLockView& lock, const OMBRIX::NoteDNA::NoteDnaTargetInfo& row) const;
    int storedDiscreteIndex (const OMBRIX::Processor::NoteDnaLockView& lock, const OMBRIX::NoteDNA::NoteDnaTargetInfo& row) const;

    /** The texts of a row's name, VALUE, EFFECTIVE and STATE columns. */
    juce::String nameText (const OMBRIX::Processor::NoteDnaLockView& lock) const;
    juce::String valueText (const OMBRIX::Processor::NoteDnaLockView& lock) const;
    juce::String effectiveText (const OMBRIX::Processor::NoteDnaLockView& lock) const;
    juce::String stateText (const OMBRIX::Processor::NoteDnaLockView& lock) const;

private:
    OMBRIX::Processor::NoteDnaController& controller;
    NoteDnaInteractionService& service;
    juce::AudioProcessorValueTreeState& parameters;
    std::vector<OMBRIX::Processor::NoteDnaLockView> locks;
    juce::String selectedKey;
    int firstVisibleRow = 0;
};
} // namespace OMBRIX::UI
