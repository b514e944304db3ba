/*
    The candidate live preview: a Zovodev candidate made audible on the live
    sound without loading it as a preset.

    In order: the FX modules the candidate's mix values call for are added
    at the end of the chain through the rack (Distortion, Delay, Reverb,
    Chorus, Phaser, each on its preferred lane); then every approved
    parameter, in catalogue order, whose candidate value differs from the
    live one is written and verified, and an FX parameter is also written to
    the lanes of the modules of its type that play it (every Delay or Reverb
    when the candidate clears them, else the active one). A newer host
    state stops the preview at the next check and stands. A preview that
    did not verify every write rolls the live sound back to the series'
    base through the exact restore, nested in the preview's authority.

    Route fields are never clamped: a source or destination index outside
    its approved range would name another one, so the candidate is refused.
*/
#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzModuleStates.h"
#include "processor/fx/FxRack.h"
#include "processor/intent/ApprovedParameterCatalog.h"
#include "processor/intent/IntentParameterWrites.h"
#include "processor/intent/IntentStateTree.h"
#include "processor/intent/IntentTransactionGuards.h"
#include "processor/intent/IntentTransactions.h"
#include "processor/state/SoundState.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::intent
{
namespace
{
using detail::answer;

// Used two ways: as the level a mix must exceed before its module counts as wanted, and as the
// relative factor in valuesDiffer.
constexpr float kPresentThreshold = 0.00001f;
// Ten times looser than kPresentThreshold, because it judges a lane value read back after
// conversion to 0..1 and back.
constexpr float kClearedReadBack = 0.0001f;

// The ids in these two lists go to each module of their type when the candidate clears it, even
// where the global value already equals the target. They count only while clearsDelay or
// clearsReverb holds.
const char* const kDelayForceList[] = { "DELAY_MIX", "DELAY_FEEDBACK", "DELAY_SPREAD", "DELAY_TONE", "DELAY_CHARACTER" };
const char* const kReverbForceList[] = { "REVERB_MIX", "REVERB_BYPASS", "REVERB_FREEZE", "REVERB_SIZE", "REVERB_WIDTH" };

template <size_t N>
bool listed (const char* const (&list)[N], const juce::String& id)
{
    for (const auto* entry : list)
        if (id == entry)
            return true;

    return false;
}

// A value absent from the candidate counts as not above, so a missing mix does not ask for a
// module.
bool candidateValueAbove (const juce::ValueTree& candidate, const juce::String& id, float threshold)
{
    const auto value = readParameterFromState (candidate, id);
    return value.has_value() && *value > threshold;
}

// Where a type's inserted module goes: Distortion 0, EQ 1, Delay 2, Reverb 3, Chorus 4, Phaser 5; -1 for none.
int preferredLane (const juce::String& typeName)
{
    // The array index is the lane, so "EQ" must keep its place although insertNeededModules does
    // not request one: without it Delay would move from lane 2 to lane 1.
    const char* const order[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser" };

    for (int lane = 0; lane < (int) std::size (order); ++lane)
        if (typeName == order[lane])
            return lane;

    return -1;
}

bool valuesDiffer (float live, float target)
{
    // The tolerance grows with the larger magnitude and has a floor of 0.0001. Near 1000 it is
    // 0.01, so 1000 and 1000.005 count as equal; near 0.5 the floor decides, so 0.5 and 0.501
    // differ.
    return std::abs (live - target) > juce::jmax (kPresentThreshold * juce::jmax (std::abs (target), std::abs (live)), 0.0001f);
}

juce::String refusalOf (const ApprovedParameterSpec& spec, float value)
{
    // Tested first because normalise returns empty for two reasons, and the range text below fits
    // only the finite one.
    if (! std::isfinite (value))
        return spec.id + " refused: the candidate's value is not a number.";

    return spec.id + " refused: " + formatReportNumber (value) + " is outside its approved range "
           + formatReportNumber (spec.minimum) + " to " + formatReportNumber (spec.maximum)
           + "; a route index is never clamped.";
}
} // namespace

//==============================================================================
struct IntentTransactions::CandidateRun
{
    CandidateRun (const juce::ValueTree& candidateToRun, const StateAuthorityToken& tokenToHold)
        : candidate (candidateToRun),
          token (tokenToHold)
    {
        const auto delayMix = readParameterFromState (candidate, "DELAY_MIX");
        const auto delayFeedback = readParameterFromState (candidate, "DELAY_FEEDBACK");
        const auto reverbMix = readParameterFromState (candidate, "REVERB_MIX");
        const auto reverbBypass = readParameterFromState (candidate, "REVERB_BYPASS");

        // Both values must be present and near zero: a mix of 0 with a feedback of 0.3, or with no
        // feedback value, does not clear the delay.
        clearsDelay = delayMix && delayFeedback && *delayMix <= kPresentThreshold && *delayFeedback <= kPresentThreshold;
        clearsReverb = reverbMix && reverbBypass && *reverbMix <= kPresentThreshold && *reverbBypass >= 0.5f;
        // A missing bypass counts as not bypassed. A mix of 0.4 with bypass at 1 needs no reverb,
        // and since its mix is not zero it does not clear one either.
        reverbNeeded = reverbMix && *reverbMix > kPresentThreshold && ! (reverbBypass && *reverbBypass >= 0.5f);
    }

    // Held by reference, so the caller's tree must outlive the run; it does, as the run is a local
    // of previewIntentCandidate.
    const juce::ValueTree& candidate;
    const StateAuthorityToken token;
    const ApprovedParameterCatalog catalogue = buildApprovedParameterCatalog();
    IntentApplyReport report;
    // Types inserted by this run alone. applyEntry reads it to send even unchanged global values
    // to the new module's lane.
    juce::StringArray insertedTypes;
    juce::String text;
    bool clearsDelay = false;
    bool clearsReverb = false;
    bool reverbNeeded = false;
};

//==============================================================================
bool IntentTransactions::previewIntentCandidate (const juce::ValueTree& candidate, juce::String* message,
                                                 IntentPreviewReport* report)
{
    if (! detail::onMessageThread())
        return answer (message, "Intent candidate preview must run on the message thread.", false);

    if (! candidate.isValid())
        return answer (message, "Intent candidate state is invalid.", false);

    // Its base is the full preset's whole sound, which a candidate's rollback could not return to.
    if (isFullPresetPreviewActive())
        return answer (message,
                       "Intent candidate preview was refused: a full-preset preview is in force; accept or restore it "
                       "first. Nothing was changed.",
                       false);

    if (report != nullptr)
        report->reset();

    // The musician's own last edit becomes its step before the preview starts writing.
    auto& history = sound.getUndoHistory();
    history.commitPendingSnapshot();

    // Built after the pending edit is committed and held until this function returns, so its scope
    // also covers a nested rollback.
    const detail::IntentUndoPause undoPause (history);
    // Once the token is granted, each way out must end the transaction; finishPassedPreview,
    // rollBack and endSuperseded each do so as their last step before answering.
    const auto token = sound.beginStateTransaction (StateAuthority::OperationKind::intentCandidatePreview);

    if (! token.isGranted())
        return answer (message, "Intent candidate preview could not acquire state authority.", false);

    // The base is taken only at the start of a series. If candidate A passes and candidate B then
    // fails, the rollback returns to the sound from before A, not to A.
    if (! preview.active)
    {
        preview.clear();
        preview.baseState = sound.copyCurrentState();
    }

    CandidateRun run (candidate, token);

    // Modules come first because the values that follow are written to their lanes. A module that
    // could not be inserted does not stop the run; it is recorded as a failure and decides the
    // verdict below. The last test catches a token that lost its standing without either step
    // reporting it.
    if (insertNeededModules (run) == RunEnd::superseded || applyApprovedValues (run) == RunEnd::superseded
        || ! sound.isStateTokenCurrent (token))
        return endSuperseded (run, message, report);

    if (refreshEngineSettings)
        refreshEngineSettings();

    // Skipped unless at least one lane parameter was written and read back, since global writes
    // alone do not set projectionApplied.
    if (run.report.projectionApplied)
        Vavavovuz::captureModuleStates (fx.fxModuleStateContext());

    formatIntentApplyReport (run.text, "Intent live APVTS preview report:", run.report);

    if (! run.report.liveChecks.isEmpty())
        run.text << "candidate materialized live value checks: " << run.report.liveChecks.joinIntoString (" | ") << "\n";

    if (report != nullptr)
    {
        const auto& applied = run.report;
        report->previewApplyAttempted = applied.attempted > 0;
        report->previewApplyTouchedParamCount = applied.changedIds.size();
        report->previewApplyVerifiedParamCount = applied.verified;
        report->previewApplyFirstFailure = applied.firstFailure;
        report->previewApplyFailedParamIds = applied.failedIds;
        report->candidateMaterializedLiveValueChecks = applied.liveChecks;
        report->postPreviewLiveParamValues = report->verifiedLiveParamValues = applied.verifiedChanges;
        report->vavavovuzProjectionApplied = applied.projectionApplied;
        report->vavavovuzDelayCleared = applied.delayCleared;
        report->vavavovuzReverbCleared = applied.reverbCleared;
    }

    // Matching counts are not enough: a refused route index or a missing engine records a failure
    // without counting as an attempt, so 12 of 12 verified writes can still fail here. A candidate
    // equal to the live sound makes no attempt and so does not pass.
    const auto passed = run.report.attempted >= 1 && run.report.verified == run.report.attempted
                        && run.report.firstFailure.isEmpty();

    if (report != nullptr)
        report->previewApplyPassed = report->previewApplyVerified = passed;

    return passed ? finishPassedPreview (run, message, report) : rollBack (run, message, report);
}

bool IntentTransactions::finishPassedPreview (CandidateRun& run, juce::String* message, IntentPreviewReport* report)
{
    // Keeps the series open, so the next candidate reuses the stored base instead of capturing
    // this previewed sound.
    preview.active = true;
    preview.fullPreset = false;

    if (report != nullptr)
    {
        // Hashed before the transaction ends, while this run still holds its token.
        report->postPreviewSnapshotHash = computeIntentStateHash (sound.copyCurrentState());
        report->candidatePreviewStateCleared = false;
    }

    sound.endStateTransaction (run.token);
    return answer (message, run.text, true);
}

// Returns false even when the restore is exact: the answer tells whether the candidate is in
// force, and restoreAppliedOnFailure tells how the rollback went.
bool IntentTransactions::rollBack (CandidateRun& run, juce::String* message, IntentPreviewReport* report)
{
    auto restored = false;

    if (preview.baseState.isValid())
    {
        juce::String restoreMessage;
        // A second handle on the same tree, so the tree handed to the restore stays alive even if
        // the preview's own member is cleared meanwhile.
        const auto base = preview.baseState;
        restored = restoreIntentTransaction (base, &restoreMessage);
        run.text << "Intent preview failure exact rollback report:\n"
                 << restoreMessage << "\n";
    }

    // Asked after the restore because a newer state can arrive while it writes; that state then
    // wins over both outcomes below.
    if (sound.isStateTokenSuperseded (run.token))
        return endSuperseded (run, message, report);

    // The base goes only once the rollback proved exact; otherwise the preview stays in force, so that a
    // restore can try again to bring the sound from before the series back.
    if (restored || ! preview.baseState.isValid())
    {
        // Must precede clear(), because the ids of the inserted modules are kept in preview.
        removeMaterialisedModules();
        preview.clear();
    }
    else
    {
        // Set even when this was the first candidate of the series and nothing had passed yet, so
        // the next call does not capture the half-restored sound as a new base.
        preview.active = true;
        preview.fullPreset = false;
    }

    if (report != nullptr)
    {
        report->restoreAppliedOnFailure = restored;
        report->candidatePreviewStateCleared = ! preview.active;
        report->postPreviewSnapshotHash = computeIntentStateHash (sound.copyCurrentState());
    }

    sound.endStateTransaction (run.token);
    return answer (message, run.text, false);
}

bool IntentTransactions::endSuperseded (CandidateRun& run, juce::String* message, IntentPreviewReport* report)
{
    // No rollback: the newer sound stands, without the modules this series inserted.
    removeMaterialisedModules();
    // Drops the base as well, so a later restore cannot put the older sound over the newer one.
    preview.clear();

    if (report != nullptr)
    {
        report->candidatePreviewStateCleared = true;
        // Replaces any failure noted earlier in the run, since those writes no longer describe the
        // sound that stands.
        report->previewApplyFirstFailure = detail::kSupersededReportText;
    }

    sound.endStateTransaction (run.token);
    return answer (message, "Intent candidate preview superseded by newer session state.", false);
}

//==============================================================================
IntentTransactions::RunEnd IntentTransactions::insertNeededModules (CandidateRun& run)
{
    // The row order is the chain order of the new modules, as each goes to the end. With two
    // modules present and Distortion and Reverb needed, they land at positions 2 and 3.
    const std::pair<const char*, bool> needs[] = {
        { "Distortion", candidateValueAbove (run.candidate, "DIST_MIX", kPresentThreshold) },
        { "Delay", candidateValueAbove (run.candidate, "DELAY_MIX", kPresentThreshold) },
        { "Reverb", run.reverbNeeded },
        { "Chorus", candidateValueAbove (run.candidate, "CHORUS_MIX", kPresentThreshold) },
        { "Phaser", candidateValueAbove (run.candidate, "PHASER_MIX", kPresentThreshold) },
    };

    for (const auto& [type, needed] : needs)
    {
        // The result is not used here: a failure is already in the report, and the remaining types
        // still get their turn.
        materialiseVavavovuzModule (run, type, needed);

        if (sound.isStateTokenSuperseded (run.token))
            return RunEnd::superseded;
    }

    return RunEnd::completed;
}

bool IntentTransactions::materialiseVavavovuzModule (CandidateRun& run, const juce::String& typeName, bool needed)
{
    // Asking without forceAll yields a lane as soon as one module of the type exists, active or
    // not, so an existing module is reused rather than doubled. With no engine the list is empty
    // too, and the null check below reports it.
    if (! needed || ! laneTargetsForModule (typeName, false).isEmpty())
        return true;

    auto* engine = fx.getFxEngine();

    if (engine == nullptr)
    {
        run.report.recordFailure ("Vavavovuz:" + typeName,
                                  "Cannot materialise requested " + typeName + ": Vavavovuz engine is unavailable.");
        return false;
    }

    // Through the rack, which writes the chain's state from the engine's slot table.
    const auto id = fx.addModuleAt (engine->getNumModules(), typeName, preferredLane (typeName));

    if (id.isEmpty())
    {
        run.report.recordFailure ("Vavavovuz:" + typeName,
                                  "Cannot materialise requested " + typeName + ": no Vavavovuz slot is available.");
        return false;
    }

    // The id is kept for the whole series, so that a later rollback can remove the module, while
    // the type is kept for this run only.
    preview.materialisedModuleIds.addIfNotAlreadyThere (id);
    run.insertedTypes.addIfNotAlreadyThere (typeName);
    run.report.liveChecks.add ("inserted Vavavovuz module " + typeName + "=" + id);
    return true;
}

// Picks lanes in chain order. With Delays on lanes 2 and 6 and the second active, forceAll gives 2
// and 6, otherwise only 6; with no active one it falls back to the first, 2. Empty means no engine
// or no module of the type.
juce::Array<int> IntentTransactions::laneTargetsForModule (const juce::String& typeName, bool forceAll) const
{
    juce::Array<int> lanes;
    const auto* engine = fx.getFxEngine();

    if (engine == nullptr)
        return lanes;

    const auto active = engine->getActiveModuleId (typeName);
    auto firstLane = -1;
    auto seenOne = false;

    for (int i = 0; i < engine->getNumModules(); ++i)
    {
        const auto& slot = engine->getSlot (i);

        if (slot.type != typeName)
            continue;

        if (! seenOne)
        {
            firstLane = slot.lane;
            seenOne = true;
        }

        // The test for an empty active id keeps "no active module" from matching a slot whose own
        // id is empty.
        if (forceAll || (active.isNotEmpty() && active == slot.id))
            lanes.add (slot.lane);
    }

    if (lanes.isEmpty() && seenOne)
        lanes.add (firstLane);

    return lanes;
}

//==============================================================================
IntentTransactions::RunEnd IntentTransactions::applyApprovedValues (CandidateRun& run)
{
    // Only a newer state ends the walk; an entry that fails is recorded and the next one is still
    // tried.
    for (const auto& spec : run.catalogue)
        if (applyEntry (run, spec) == RunEnd::superseded)
            return RunEnd::superseded;

    return RunEnd::completed;
}

IntentTransactions::RunEnd IntentTransactions::applyEntry (CandidateRun& run, const ApprovedParameterSpec& spec)
{
    auto& report = run.report;
    const auto& id = spec.id;
    const auto candidateValue = readParameterFromState (run.candidate, id);

    // An absent value is a skip, not a failure, so a partial candidate can still pass.
    if (! candidateValue.has_value())
    {
        report.skipped.add ("candidate missing " + id);
        return RunEnd::completed;
    }

    float live = 0.0f;
    juce::String error;

    if (! readLiveParameterValue (parameters, id, live, error))
    {
        report.recordFailure (id, error);
        return RunEnd::completed;
    }

    const auto normalised = spec.normalise (*candidateValue);

    if (! normalised.has_value())
    {
        // Recorded without touching the attempt count; the stored first failure is what makes the
        // preview fail.
        report.recordFailure (id, refusalOf (spec, *candidateValue));
        return RunEnd::completed;
    }

    const auto target = *normalised;
    const auto binding = fxModuleForGlobalParameter (id);
    const auto forceProjection = binding.has_value()
                                 && ((binding->moduleType == "Delay" && run.clearsDelay && listed (kDelayForceList, id))
                                     || (binding->moduleType == "Reverb" && run.clearsReverb && listed (kReverbForceList, id)));
    // A module inserted by this run has not received the candidate's values. If the live
    // DELAY_FEEDBACK already equals the target, the global write is needless but the new lane
    // still needs it.
    const auto insertedType = binding.has_value() && run.insertedTypes.contains (binding->moduleType);

    if (valuesDiffer (live, target))
    {
        const auto verified = writeAndVerifyParameter (parameters, id, target, report);

        // Asked before the result is used, because a newer state can itself make the read-back
        // differ and should not be treated as a failed write.
        if (sound.isStateTokenSuperseded (run.token))
            return RunEnd::superseded;

        if (! verified)
            return RunEnd::completed;

        preview.writtenIds.addIfNotAlreadyThere (id);
    }
    else if (! forceProjection && ! insertedType)
    {
        report.skipped.add ("unchanged live value " + id);
        return RunEnd::completed;
    }

    if (! binding.has_value())
        return RunEnd::completed;

    return projectOntoLanes (run, id, binding->moduleType, binding->laneSuffix, target, forceProjection);
}

IntentTransactions::RunEnd IntentTransactions::projectOntoLanes (CandidateRun& run, const juce::String& id,
                                                                 const juce::String& type, const juce::String& suffix,
                                                                 float target, bool forceProjection)
{
    auto& report = run.report;

    for (const auto lane : laneTargetsForModule (type, forceProjection))
    {
        const auto laneId = Vavavovuz::makeLaneParamId (lane, type, suffix);

        // The type has no lane parameter for this suffix, which is passed over without a failure.
        if (laneId.isEmpty())
            continue;

        // Each lane counts as its own attempt: a changed DELAY_MIX forced onto two Delay modules
        // adds three, one global and two for lanes. One failed lane does not keep the others from
        // being written.
        const auto verified = writeAndVerifyParameter (parameters, laneId, target, report);

        if (sound.isStateTokenSuperseded (run.token))
            return RunEnd::superseded;

        if (! verified)
            continue;

        preview.writtenIds.addIfNotAlreadyThere (laneId);
        float readBack = 0.0f;
        juce::String error;

        if (! readLiveParameterValue (parameters, laneId, readBack, error))
            continue;

        report.liveChecks.add (id + "=>" + laneId + "=" + formatReportNumber (readBack));
        report.projectionApplied = true;

        if (! forceProjection)
            continue;

        // Judged by the value read back from the lane, not by the target, so the flag reports what
        // the module's parameter now holds.
        if (type == "Delay" && (id == "DELAY_MIX" || id == "DELAY_FEEDBACK" || id == "DELAY_SPREAD") && readBack <= kClearedReadBack)
            report.delayCleared = true;

        // Bypass counts the other way round: a switch reading 0.5 or more is on, and the reverb is
        // silenced by that rather than by a low value.
        if (type == "Reverb" && ((id == "REVERB_MIX" && readBack <= kClearedReadBack) || (id == "REVERB_BYPASS" && readBack >= 0.5f)))
            report.reverbCleared = true;
    }

    return RunEnd::completed;
}
} // namespace ombrix::intent
