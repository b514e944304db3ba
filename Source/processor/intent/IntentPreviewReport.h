/*
    IntentPreviewReport: the result record of an intent preview or restore,
    owned by the caller. Its fields carry the names under which the Zovodev
    panel passes them on to the intent data log.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
struct IntentPreviewReport
{
    bool previewApplyAttempted = false;     ///< at least one parameter write was attempted
    bool previewApplyPassed = false;        ///< the operation passed
    bool previewApplyVerified = false;      ///< always equal to previewApplyPassed
    int previewApplyTouchedParamCount = 0;  ///< preview: ids that really changed; restore: ids the preview had written
    int previewApplyVerifiedParamCount = 0; ///< verified writes
    juce::String previewApplyFirstFailure;  ///< the first failure; after a failed restore, its message
    juce::StringArray previewApplyFailedParamIds;
    juce::String postPreviewSnapshotHash;                   ///< the state hash of the live sound afterwards
    bool restoreAppliedOnFailure = false;                   ///< a failed preview was rolled back and the rollback proved exact
    bool candidatePreviewStateCleared = false;              ///< no preview is in force any more
    juce::StringArray candidateMaterializedLiveValueChecks; ///< FX lane read-backs and module insertions
    juce::StringArray postPreviewLiveParamValues;           ///< the verified-change lines of the preview
    juce::StringArray verifiedLiveParamValues;              ///< the same lines
    bool vavavovuzProjectionApplied = false;
    bool vavavovuzDelayCleared = false;
    bool vavavovuzReverbCleared = false;

    /** All flags false, counts 0, texts and lists empty. */
    void reset() { *this = {}; }
};
} // namespace ombrix::intent
