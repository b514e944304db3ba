/*
    GenomeEditGesture: a drag on a genome rung, turned into either a host
    change gesture on the parameter or, while Note DNA WRITE is armed, a
    Note DNA write of the selected note's lock. The new value follows the
    rung's control type: a toggle flips, a choice steps, a bipolar value
    snaps to its centre, anything else follows the range's steps. A gesture
    belongs to one genome generation; the first delta after a rebuild ends
    it. Begin and end of the host gesture always come in pairs. Message
    thread only.
*/
#pragma once

#include "ui/performance/genome/GenomeTypes.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;
}

namespace OMBRIX::UI::Genome
{
/** What the value of a drag is computed from. */
struct GenomeGestureStart
{
    juce::String controlType; ///< the entry's control type
    float startValue = 0.0f;  ///< normalised 0..1 at the start
    int choiceCount = 0;      ///< the entry's choice count
};

/** The normalised value 0..1 a drag by offset (normalised) from the start gives on the parameter. */
float computeGestureValue (const juce::RangedAudioParameter& parameter, const GenomeGestureStart& start, float offset);

class GenomeEditGesture
{
public:
    /** The label of the Note DNA write a rung drag makes. */
    static constexpr const char* noteDnaGestureName = "Note DNA Living Genome Gesture";

    /** noteDna: the editor's Note DNA service, or null for none. */
    GenomeEditGesture (juce::AudioProcessorValueTreeState& parameterState, NoteDnaInteractionService* noteDna);
    /** Ends a running gesture, keeping what it wrote. */
    ~GenomeEditGesture();

    /** Starts editing the entry with the id of a snapshot of that token's generation; false when the entry
        or its parameter is missing, the token is stale or Note DNA refused (wasRefusedByNoteDna). */
    bool begin (const GenomeSnapshot& snapshot, const juce::Identifier& id, juce::int64 token, juce::Component* page);

    /** Applies a drag offset; false (and the gesture ended) for a stale token, a vanished parameter, a
        value that is not finite or a write Note DNA refused. */
    bool applyDelta (juce::int64 token, float offset);

    /** Ends the gesture; commit keeps a Note DNA write as one step, values already sent stay either way. */
    void end (bool commit);

    /** The running gesture's id, or an empty id. */
    juce::Identifier currentId() const { return active ? id : juce::Identifier(); }

    bool isActive() const noexcept { return active; }
    bool isNoteDnaMode() const noexcept { return active && noteDnaMode; }
    bool wasRefusedByNoteDna() const noexcept { return refusedByNoteDna; }

private:
    juce::RangedAudioParameter* parameter() const;
    /** Ends a Note DNA write the service left running. */
    void revertRunningWrite();
    void drop() noexcept { active = false; }

    juce::AudioProcessorValueTreeState& parameterState;
    NoteDnaInteractionService* const noteDna;

    bool active = false;
    juce::Identifier id;
    juce::String paramId;
    juce::int64 token = 0;
    GenomeGestureStart start;
    float lastValue = 0.0f;
    bool noteDnaMode = false;
    bool refusedByNoteDna = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenomeEditGesture)
};
} // namespace OMBRIX::UI::Genome
