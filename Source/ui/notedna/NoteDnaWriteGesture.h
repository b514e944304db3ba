/*
    NoteDnaWriteGesture: the one protocol by which any control writes
    note-local Note DNA values while WRITE is armed. A control calls begin
    when the user starts an edit:
      0 (notHandled) - WRITE is off, or an id is no Note DNA target: the
                       control acts as a plain control;
      1 (writing)    - the control shows the target's start value, sends
                       each new value through setContinuousValue or
                       setDiscreteValue and ends with finish (keep) or
                       revert (put back the locks from before the gesture);
      2 (refused)    - the event is swallowed, the global value stays and
                       the readout card says why.
    One gesture is one undo step: begin opens the controller's edit
    bracket, finish closes it, revert and abandon abort it. The gesture is
    bound to the lock store it began on: when the processor's lock revision
    moves (undo, a preset or state load), the gesture is abandoned instead
    of writing into the new store.

    One per interaction service, which owns it. Message thread only.
*/
#pragma once

#include "processor/notedna/NoteDnaTreeEdits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

namespace OMBRIX::Processor
{
class NoteDnaController;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

/** One parameter of a running gesture, with the lock state it began from. */
struct NoteDnaWriteTarget
{
    juce::String parameterId;
    int targetId = 0;
    bool discrete = false;
    std::uint8_t mode = 0; ///< 0 relative to the parent value, 1 absolute; always 1 for discrete targets
    bool hadLock = false;  ///< the note locked this target when the gesture began
    OMBRIX::Processor::NoteDnaLockView previousLock;
    float parentValue = 0.0f;  ///< continuous: the parameter's plain value at the start
    float startValue = 0.0f;   ///< continuous: the value heard on the note at the start
    float currentValue = 0.0f; ///< continuous: the last value written
    int parentIndex = 0;       ///< discrete: the parameter's index at the start
    int startIndex = 0;        ///< discrete: the index heard on the note at the start
    int currentIndex = 0;      ///< discrete: the last index written
};

/** True when the id names a Note DNA target locked as a choice index. */
bool isDiscreteNoteDnaTarget (const juce::String& parameterId);

class NoteDnaWriteGesture
{
public:
    enum BeginResult
    {
        notHandled = 0,
        writing = 1,
        refused = 2
    };

    /** Gesture names, by kind of control; each becomes the undo step's name. */
    static constexpr const char* sliderGestureName = "Note DNA Write";
    static constexpr const char* comboBoxGestureName = "Note DNA Discrete Choice";
    static constexpr const char* toggleGestureName = "Note DNA Discrete Toggle";
    static constexpr const char* macroGestureName = "Note DNA Macro Write";

    /** Amber accent of every Note DNA card. */
    static constexpr juce::uint32 kAccent = 0xfff2ac40;

    NoteDnaWriteGesture (NoteDnaInteractionService& service, OMBRIX::Processor::NoteDnaController& controller);

    /** Puts back a gesture still running. */
    ~NoteDnaWriteGesture();

    /** Starts a gesture of the source over the parameters; see the file comment for the result. */
    int begin (juce::Component* source, const juce::StringArray& parameterIds, const juce::String& gestureName);

    /** (parameter id, value) entries written together. */
    using ContinuousValues = std::vector<std::pair<juce::String, float>>;
    using DiscreteValues = std::vector<std::pair<juce::String, int>>;

    /** Writes the note-local plain values of continuous targets (each clamped to its range). Every
        entry is checked first: an id that is not one of the gesture's continuous targets or a value
        that is not finite writes nothing and returns false with the gesture still running. A write
        the controller refuses puts every target back, ends the gesture and returns false; so does a
        replaced store (the gesture is abandoned). An empty list refreshes the card. */
    bool setContinuousValues (const ContinuousValues& values);
    bool setContinuousValue (const juce::String& parameterId, float value);

    /** Writes the note-local indices of discrete targets; each must lie within its target's range
        and be allowed on the note. Otherwise as setContinuousValues. */
    bool setDiscreteValues (const DiscreteValues& values);
    bool setDiscreteValue (const juce::String& parameterId, int index);

    /** The running gesture's target for the parameter, or null. */
    const NoteDnaWriteTarget* findTarget (const juce::String& parameterId) const;

    /** Ends the gesture keeping what it wrote (one undo step); abandons it when the store was replaced. */
    void finish();

    /** Ends the gesture putting back every target's lock from before it. */
    void revert();

    /** Drops the gesture without touching the locks and disarms WRITE (the store was replaced). */
    void abandon();

    /** A control's reset while WRITE is armed: removes the parameter's lock on the selected note.
        False while WRITE is off or for an id Note DNA cannot lock (the caller then resets the
        global value); true once handled, also when refused or when there was nothing to remove. */
    bool removeLock (juce::Component* source, const juce::String& parameterId);

    //==============================================================================
    bool isActive() const noexcept { return active; }
    juce::Component* getComponent() const noexcept { return control.getComponent(); }
    const std::vector<NoteDnaWriteTarget>& getTargets() const noexcept { return targets; }
    const juce::String& getName() const noexcept { return name; }

private:
    enum class Refusal
    {
        chooseNote = 1,
        targetDormant = 2,
        lockLimit = 3,
        gestureActive = 4,
        editNotApplied = 5
    };

    /** False, abandoning the gesture when the store was replaced, unless a write may go ahead. */
    bool canWrite();
    using TargetWrite = std::function<bool (const NoteDnaWriteTarget&, juce::String& error)>;
    /** Writes the checked targets in order; the first refusal ends the gesture through writeFailed. */
    bool writeEach (const std::vector<NoteDnaWriteTarget*>& written, const TargetWrite& write);
    NoteDnaWriteTarget* writableTarget (const juce::String& parameterId);
    bool storeReplaced() const;
    bool writeFailed (const juce::String& error);
    /** Puts every target back as it was; false with the failures' texts when any could not be. */
    bool restoreTargets (juce::String& error);
    void endOnService();
    void reset();
    void updateReadout (bool final, bool force);
    void showBlockedFeedback (juce::Component* source, Refusal reason, const juce::String& text,
                              const juce::String& base = {});
    void showCard (juce::Component* source, const juce::String& title, const juce::String& value,
                   const juce::String& base, const juce::String& detail, int kind, bool force);
    juce::String continuousText (const NoteDnaWriteTarget& target, float value) const;
    juce::String discreteText (const NoteDnaWriteTarget& target, int index) const;

    NoteDnaInteractionService& service;
    OMBRIX::Processor::NoteDnaController& controller;
    std::vector<NoteDnaWriteTarget> targets;
    juce::Component::SafePointer<juce::Component> control;
    juce::String name;
    int note = -1;
    std::uint64_t revision = 0;
    bool active = false;
    bool wroteAny = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaWriteGesture)
};
} // namespace OMBRIX::UI
