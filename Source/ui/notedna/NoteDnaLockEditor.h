/*
    NoteDnaLockEditor: what the Note DNA page's selected-lock card does with
    the lock selected in the lock table. A continuous lock's value moves by
    a vertical drag over the value field (220 px span the whole range,
    Shift makes it 0.18 times as fine) or takes a typed native value; a
    discrete lock takes a named value from the ABS choice menu. A legacy
    lock, whose target no catalogue row names, only offers removal, which
    the page's lock actions do.

    Every write goes through the processor's Note DNA controller as a named
    undoable edit: a whole drag is one step "Edit Note DNA Lock", a typed
    value one step "Type Note DNA Value", a choice one step "Choose Note
    DNA State". Each edit is bound to the sound state it began on: when the
    lock store's revision moves meanwhile (undo, redo, a preset load, a
    host restore), the drag, the typed value or the menu's answer ends
    without writing and leaves no undo step behind. Outcomes reach the
    page's toast through the lock actions' status.

    The page owns one, adds the value entry as its hidden child, passes its
    mouse events over the value field on, reports a replaced state when it
    refreshes its locks and repaints on onChanged. Message thread only.
*/
#pragma once

#include "processor/notedna/NoteDnaTreeEdits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

namespace OMBRIX::Processor
{
class NoteDnaController;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;
class NoteDnaLockActions;
class NoteDnaLockList;

class NoteDnaLockEditor
{
public:
    /** Vertical travel in pixels that covers a target's whole range. */
    static constexpr float kDragSpanPixels = 220.0f;
    /** How much finer a drag with Shift held moves. */
    static constexpr float kFineDragFactor = 0.18f;

    /** The undo steps' names. */
    static constexpr const char* dragActionName = "Edit Note DNA Lock";
    static constexpr const char* typedValueActionName = "Type Note DNA Value";
    static constexpr const char* choiceActionName = "Choose Note DNA State";

    NoteDnaLockEditor (NoteDnaLockList& list, NoteDnaLockActions& actions, NoteDnaInteractionService& service);

    /** Ends a drag still running, keeping what it wrote unless the sound state was replaced. */
    ~NoteDnaLockEditor();

    /** The locks or what the card shows changed: the page repaints. */
    std::function<void()> onChanged;

    //==============================================================================
    // Value drag over the value field (mouse y in page pixels)
    /** Starts a drag on the selected lock; nothing unless it is a resolved continuous lock and no drag runs. */
    void beginValueDrag (float mouseY);
    /** Writes the value the mouse stands for; fine while Shift is held. */
    void dragValue (float mouseY, bool fine);
    /** Ends the drag keeping what it wrote as one undo step. */
    void endValueDrag();
    /** Ends a running drag without writing when the sound state was replaced since it began; true when it did. */
    bool abandonIfStateReplaced();

    bool isValueEditActive() const noexcept { return valueEditActive; }

    //==============================================================================
    // Typed value
    /** The page's hidden child in which a native value is typed; the page colours it. */
    juce::TextEditor& getValueEntry() noexcept { return valueEntry; }
    /** Opens the entry over the value field (page pixels) for a continuous lock, the ABS menu for a discrete one. */
    void showValueEntry (juce::Component& page, juce::Rectangle<float> valueField);
    /** Places a visible entry in the value field again (after the page was resized). */
    void layoutValueEntry (juce::Rectangle<float> valueField);
    /** Hides the entry without writing. */
    void hideValueEntry();
    /** Reads the entry and writes its value; a text that is no value keeps the entry open and says why. */
    void commitValueEntry();
    /** Writes a native value into the selected continuous lock, keeping its mode, as one undo step. */
    bool applyTypedValue (float value, const juce::String& actionName);

    //==============================================================================
    // ABS choice of a discrete lock
    /** The menu of the selected discrete lock's values (item id = index - minimum + 1); empty without one. */
    juce::PopupMenu buildAbsChoiceMenu() const;
    /** The answer to the menu shown now: writes the chosen index while the lock, the note and the
        sound state are still those the menu was shown for. */
    std::function<void (int)> makeAbsChoiceCallback();
    /** Shows the menu over the value field (page pixels) of the page. */
    void showAbsChoiceMenu (juce::Component& page, juce::Rectangle<float> valueField);
    /** Writes an index the note allows into the selected discrete lock as one undo step. */
    bool applyAbsChoice (int index, const juce::String& actionName);

private:
    std::uint64_t lockRevision() const;
    bool isStateReplacedSince (std::uint64_t revision) const;
    /** The selected lock when it names a catalogue row, with that row. */
    const OMBRIX::Processor::NoteDnaLockView* selectedResolvedLock (const OMBRIX::NoteDNA::NoteDnaTargetInfo*& row) const;
    void abandonValueEdit();
    /** Runs one write of a lock of the note as an undo step of its own; a refusal says why. */
    bool writeAsOneStep (const juce::String& actionName, int note, int targetId,
                         const std::function<bool (juce::String& error)>& write);
    void releaseNoteHold (bool refreshLockedTargets);
    void setEntryHidden();
    void reportStateReplaced();
    /** Reloads the lock list, then repaints. */
    void locksChanged();
    void repaintPage();

    NoteDnaLockList& list;
    NoteDnaLockActions& actions;
    OMBRIX::Processor::NoteDnaController& controller;
    NoteDnaInteractionService& service;

    bool valueEditActive = false;
    bool valueEditWrote = false;
    int valueEditNote = -1;
    int valueEditTarget = 0;
    std::uint8_t valueEditMode = 0;
    float valueEditStartPosition = 0.0f;
    float valueEditStartY = 0.0f;
    std::uint64_t valueEditRevision = 0;
    OMBRIX::Processor::NoteDnaLockView valueEditOriginal; ///< the lock as the drag found it, put back when a write is refused

    juce::TextEditor valueEntry;
    bool suppressEntryFocusLoss = false;
    // What the open entry was opened for: its value goes nowhere else.
    std::uint64_t entryRevision = 0;
    int entryNote = -1;
    int entryTarget = -1;

    JUCE_DECLARE_WEAK_REFERENCEABLE (NoteDnaLockEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaLockEditor)
};
} // namespace OMBRIX::UI
