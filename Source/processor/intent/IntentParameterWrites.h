/*
    Live parameter writes of the intent transactions: reading a parameter's
    plain value, writing one through the host-notifying path and proving
    that it took, and the running account of such writes with its text form.

    A write is one host gesture (begin, set, end), so the host records it as
    an edit like a knob's; what undo makes of it is the transaction's
    business. Nothing here undoes a write. Message thread: the writes notify
    the host and the parameter listeners synchronously.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrix::intent
{
/** The running account of one transaction's writes, owned by the caller. */
struct IntentApplyReport
{
    int attempted = 0;                 ///< write attempts, counted before anything is checked
    int verified = 0;                  ///< writes whose read-back matched the expected value
    juce::StringArray verifiedChanges; ///< one line per verified write
    juce::StringArray changedIds;      ///< ids whose value really changed, each once
    juce::StringArray liveChecks;      ///< lane read-backs and module insertions of a candidate preview
    juce::StringArray failedIds;       ///< ids whose write failed, each once
    bool projectionApplied = false;    ///< a global FX value was also written to an FX lane
    bool delayCleared = false;         ///< a cleared delay was written to every Delay's lane
    bool reverbCleared = false;        ///< a cleared reverb was written to every Reverb's lane
    juce::String firstFailure;         ///< the first failure; set once, never overwritten
    juce::StringArray skipped;         ///< entries the candidate preview passed over

    /** Records a failed id (once) and, when none is recorded yet, the first failure. */
    void recordFailure (const juce::String& id, const juce::String& message);
};

/** A number as the reports write it: exactly six decimals ("0.500000"). */
juce::String formatReportNumber (double value);

/** The parameter's plain value (its 0..1 value clamped, converted and snapped to a legal value); false, with
    error set, when the parameter is missing or not ranged. */
bool readLiveParameterValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, float& value,
                             juce::String& error);

/** Writes the plain value, clamped to the parameter's range and snapped, in one host gesture and reads it
    back; true when the read-back lies within the tolerance of the value expected (the larger of 0.0001, that
    share of the range and half the interval). The report counts the attempt, the verified write with its
    line ("ID: before -> after", or "ID: already after" when nothing changed) or the failure. */
bool writeAndVerifyParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, float value,
                              IntentApplyReport& report);

/** Appends the report's text under the header: counts, the first ten verified changes, the first failure, the
    failed ids, the FX projection flags and the skipped entries, each line ending in "\n". */
void formatIntentApplyReport (juce::String& text, const juce::String& header, const IntentApplyReport& report);
} // namespace ombrix::intent
