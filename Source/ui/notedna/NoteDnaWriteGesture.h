/*
    NoteDnaWriteGesture: the one protocol by which any control writes
    note-local Note DNA values while WRITE is armed. A control calls begin
    when the user starts an edit:
      0 (notHandled) - WRITE is off: the control acts as a plain control;
      1 (writing)    - it writes through setContinuousValue and ends with
                       finish (keep) or revert (restore the locks from
                       before the gesture);
      2 (refused)    - the event is swallowed and the global value stays.
    A lock-store replacement abandons a running gesture.

    The lock store cannot take locks from the editor yet, so while WRITE is
    armed every begin is refused: armed controls never fall through to the
    global parameter. The note-local writes, their readout and the undo
    steps grow here. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class NoteDnaWriteGesture
{
public:
    enum BeginResult
    {
        notHandled = 0,
        writing = 1,
        refused = 2
    };

    /** Gesture names, by kind of control. */
    static constexpr const char* sliderGestureName = "Note DNA Write";
    static constexpr const char* comboBoxGestureName = "Note DNA Discrete Choice";
    static constexpr const char* toggleGestureName = "Note DNA Discrete Toggle";
    static constexpr const char* macroGestureName = "Note DNA Macro Write";

    /** One parameter the running gesture writes, with its value when the gesture began. */
    struct Target
    {
        juce::String parameterId;
        float startValue = 0.0f; ///< normalised 0..1
    };

    explicit NoteDnaWriteGesture (NoteDnaInteractionService& service);

    /** Starts a gesture of the source over the parameters; see the file comment for the result. */
    int begin (juce::Component* source, const juce::StringArray& parameterIds, const juce::String& gestureName);

    /** True while a gesture runs. */
    bool isActive() const noexcept { return active; }

    /** The control whose gesture runs, or null. */
    juce::Component* getComponent() const noexcept { return component.getComponent(); }

    /** Writes a note-local normalised value for one of the gesture's targets; false when refused. */
    bool setContinuousValue (const juce::String& parameterId, float normalisedValue);

    /** The running gesture's target for the parameter, or null. */
    const Target* findTarget (const juce::String& parameterId) const;

    /** Ends the gesture keeping what it wrote. */
    void finish();

    /** Ends the gesture restoring the locks from before it. */
    void revert();

    /** Drops the gesture without touching the locks (the lock store was replaced). */
    void abandon();

    /** A control's reset while WRITE is armed: removes the parameter's lock on the selected note.
        False while WRITE is off or for an id Note DNA cannot lock (the caller then resets the
        global value); true once handled, also when refused. */
    bool removeLock (juce::Component* source, const juce::String& parameterId);

private:
    void reset();

    NoteDnaInteractionService& service;
    bool active = false;
    juce::Component::SafePointer<juce::Component> component;
    juce::String name;
    juce::Array<Target> targets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaWriteGesture)
};
} // namespace OMBRIX::UI
