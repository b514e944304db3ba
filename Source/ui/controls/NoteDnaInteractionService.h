/*
    NoteDnaInteractionService: the per-editor state of Note DNA WRITE mode,
    shared by every Note-DNA-aware control, the keyboard, the header and
    the Note DNA page: whether WRITE is armed, which note it writes to,
    which notes hold locks and which targets are locked on the selected
    note. It owns the write gesture every control writes through and the
    readout card that gesture reports on.

    The editor creates one first thing and destroys it after its pages,
    controls and header; its child factory hands it to every view that
    uses it, and a control without one (a test's, or one bound before the
    editor wires it) works as its plain JUCE base. Its poll follows the
    processor's note-on counter (a played note selects itself while WRITE is
    armed or the page is open) and its lock revision (a replaced lock store
    abandons a running write and disarms); the editor runs it on every beat
    of the processor's 60 Hz heartbeat, so the service adds no timer of its
    own, and a poll that finds nothing new reads two atomics. Message thread
    only; it takes no locks.
*/
#pragma once

#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/notedna/NoteDnaWriteGesture.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <bitset>
#include <functional>

namespace OMBRIX::Processor
{
class MidiLearnManager;
class NoteDnaLockStore;
class PerformanceState;
} // namespace OMBRIX::Processor

namespace OMBRIX::UI
{
/** What the service reads and writes. */
struct NoteDnaServiceContext
{
    OMBRIX::Processor::NoteDnaLockStore& lockStore;
    OMBRIX::Processor::MidiLearnManager& midiLearn;
    OMBRIX::Processor::PerformanceState& performance;
    juce::AudioProcessorValueTreeState& parameters;
};

/** One bit per Note DNA target (296 of them); ids above 295 are never set. */
struct NoteDnaTargetMask
{
    static constexpr int kNumTargets = 296;

    bool test (int targetId) const noexcept
    {
        return targetId >= 0 && targetId < kNumTargets && ((words[(size_t) targetId / 64] >> (targetId % 64)) & 1u) != 0;
    }

    void set (int targetId, bool on) noexcept
    {
        if (targetId < 0 || targetId >= kNumTargets)
            return;
        const auto bit = std::uint64_t (1) << (targetId % 64);
        auto& word = words[(size_t) targetId / 64];
        word = on ? (word | bit) : (word & ~bit);
    }

    void clear() noexcept { words = {}; }
    bool none() const noexcept { return words == std::array<std::uint64_t, 5> {}; }

    std::array<std::uint64_t, 5> words {};
};

/** What a control that paints Note DNA state learns of its parameter. */
struct NoteDnaTargetDescription
{
    bool found = false;          ///< the id names a catalogue row
    bool available = false;      ///< a lock for the target can be written now
    bool lockedOnNote = false;   ///< a note is selected and the target is locked on it
    float baseValue = 0.0f;      ///< the parameter's own value (an index for discrete targets)
    float effectiveValue = 0.0f; ///< the value heard on the selected note
    int baseIndex = 0;           ///< discrete: the parameter's index
    int effectiveIndex = 0;      ///< discrete: the index heard on the selected note
    std::uint8_t discrete = 0;   ///< the row's discrete flag
    std::uint16_t targetId = 0;  ///< the row's id
};

class NoteDnaInteractionService
{
public:
    enum class State
    {
        Idle = 0,         ///< WRITE off
        Armed = 1,        ///< WRITE armed, no note chosen
        NoteSelected = 2, ///< WRITE writes to the selected note
        Capturing = 3     ///< a write gesture runs
    };

    NoteDnaInteractionService (const NoteDnaServiceContext& context, juce::Component* editor);
    ~NoteDnaInteractionService();

    /** Called after every state change; set by the editor. */
    std::function<void()> onStateChanged;

    //==============================================================================
    /** Arms WRITE when idle (on the page's note while the page is open); otherwise disarms,
        restoring a running write. Cancels a pending MIDI learn when arming. */
    void toggleWriteArm();

    /** Nothing when idle; otherwise ends a running write (restoring the locks it started from when
        restoreRunningWrite, else leaving them) and goes back to Idle. */
    void disarm (bool restoreRunningWrite);

    /** The Note DNA page is shown or hidden. */
    void setPanelOpen (bool open);

    /** A clicked key, the page's note map or a played note picks the note (clamped to 0..127);
        deferred while a write captures or the page holds its note. */
    void selectNote (int note);

    /** Applies a deferred note without notifying. */
    void applyPendingNote();

    /** The page's value edit ended: releases the hold and applies a deferred note. */
    void applyPendingNoteAndNotify();

    /** The page begins editing a lock value: note selections wait until it ends. */
    void beginNoteHold();

    /** A write gesture finished; refreshes the locked targets when refreshLocks. */
    void endGesture (NoteDnaWriteGesture* gesture, bool refreshLocks);

    /** Rebuilds the set of notes with locks when rebuild, then the selected note's locked targets. */
    void refreshNoteMap (bool rebuild);

    /** Reloads the targets locked on the selected note. */
    void refreshLockedParameters();

    /** A lock of note on target was added (or changed) or removed. */
    void onLockChanged (int note, std::uint16_t targetId, bool added);

    /** Fills out for a parameter id; false (out untouched) when the id is no Note DNA target. */
    bool describeTarget (const juce::String& parameterId, NoteDnaTargetDescription& out);

    /** Hosts the cards on a view that covers the editor (a page drawn over an OpenGL surface, which
        would hide a card on the editor); null gives them back to the editor. */
    void setReadoutHost (juce::Component* host);
    juce::Component* getReadoutHost() const noexcept { return readoutHost != nullptr ? readoutHost.getComponent() : editor; }

    /** Shows a card on the service's overlay, hosted by the editor or the host set above. */
    void showReadout (juce::Component* source, juce::Point<float> anchor, const juce::Rectangle<float>& area,
                      const NativeReadoutPayload& payload, int kind, bool force);

    //==============================================================================
    State getState() const noexcept { return state; }
    bool isIdle() const noexcept { return state == State::Idle; }
    const NoteDnaServiceContext& getContext() const noexcept { return context; }
    bool isPanelOpen() const noexcept { return panelOpen; }
    bool isNoteHeld() const noexcept { return noteHold; }

    /** -1, or the note 0..127 that WRITE writes to. */
    int getSelectedNote() const noexcept { return selectedNote; }
    int getGestureNote() const noexcept { return gestureNote; }
    int getPendingNote() const noexcept { return pendingNote; }
    NoteDnaWriteGesture* getActiveGesture() const noexcept { return activeGesture; }

    /** The notes 0..127 that hold at least one lock. */
    const std::bitset<128>& getNotesWithLocks() const noexcept { return notesWithLocks; }

    /** The targets locked on the selected note. */
    const NoteDnaTargetMask& getLockedTargets() const noexcept { return lockedTargets; }

    /** Follows the note-on counter and the lock revision; the editor's heartbeat runs it. */
    void poll();

private:
    friend class NoteDnaWriteGesture;

    void notify();
    void copyProcessorCounters();
    void clearSelection();
    void refreshNoteBit (int note);

    const NoteDnaServiceContext context;
    juce::Component* editor;
    juce::Component::SafePointer<juce::Component> readoutHost;

public:
    /** The gesture every Note-DNA-aware control writes through. */
    NoteDnaWriteGesture writeGesture;

    /** The card the write gesture reports on. */
    OmbrixNativeReadoutOverlay readoutOverlay;

private:
    State state = State::Idle;
    bool panelOpen = false;
    bool noteHold = false;
    int selectedNote = -1;
    int gestureNote = -1;
    int pendingNote = -1;
    NoteDnaWriteGesture* activeGesture = nullptr;
    std::bitset<128> notesWithLocks;
    NoteDnaTargetMask lockedTargets;
    std::uint64_t lastNoteOnCount = 0;
    std::uint64_t lastLockRevision = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaInteractionService)
};
} // namespace OMBRIX::UI
