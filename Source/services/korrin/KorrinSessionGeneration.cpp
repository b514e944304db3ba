/*
    The session's generation flow on the message thread: the gate, the start
    of a generation or of one oscillator's new sample, the cancel, what each
    delivered or failed variant changes in the candidate list and the two
    oscillator slots, loading into the oscillators with a snapshot of what
    each load replaces, and putting them back.
*/
#include "services/korrin/KorrinSession.h"

#include "services/korrin/KorrinErrors.h"

#include <algorithm>

namespace ombrix::korrin
{
namespace
{
// Upper bound for the variants of one generation and for the list that regenerateOscillator may
// extend.
constexpr int kMaxCandidates = 4;

int asInt (KorrinCandidateState state)
{
    return static_cast<int> (state);
}
int asInt (KorrinSlotState state)
{
    return static_cast<int> (state);
}
int clampOsc (int osc)
{
    return osc >= 2 ? 2 : 1;
}
} // namespace

// The refresh comes first so that the prompt, settings and models tested below are current. Music
// is refused just when the models are known and not ready for it; while they are still unknown the
// gate lets it through.
bool KorrinSession::generationGateOpen()
{
    refreshViewState();
    if (viewState.prompt.trim().isEmpty() || isJobActive())
        return false;
    const auto& models = viewState.models;
    return ! (viewState.settingsShown.make == static_cast<int> (MakeKind::music) && models.known && ! models.musicReady);
}

// Variants below 1 become 1 and those above kMaxCandidates are cut to it. The first two variants
// go to oscillators 1 and 2, and the rest get target 0, which means list only: 4 variants give
// targets 1, 2, 0, 0 and indexes 0, 1, 2, 3. The previous candidate list is replaced.
void KorrinSession::generate (int variants)
{
    if (! generationGateOpen())
        return;
    const int count = variants < 1 ? 1 : juce::jmin (variants, kMaxCandidates);
    viewState.candidates.assign ((size_t) count, KorrinCandidate {});
    std::vector<int> targets, indexes;
    for (int i = 0; i < count; ++i)
    {
        targets.push_back (i < 2 ? i + 1 : 0);
        indexes.push_back (i);
    }
    const auto& shown = viewState.settingsShown;
    startGeneration (std::move (targets), std::move (indexes), shown.seedLocked ? shown.seed : -1);
}

void KorrinSession::generateFromSettings()
{
    generate (getSettings().variants);
}

// Picks the list entry that the new sample will overwrite, in this order: the first one playing in
// this oscillator, a new entry while there is room, the last one playing in neither oscillator,
// and finally the last entry. With four candidates, of which 0 and 3 are playing elsewhere, entry
// 2 is reused.
void KorrinSession::regenerateOscillator (int osc)
{
    if (! generationGateOpen())
        return;
    osc = clampOsc (osc);
    auto& list = viewState.candidates;
    const auto playsHere = [osc] (const KorrinCandidate& c)
    { return osc == 1 ? c.inOscA : c.inOscB; };

    int index = -1;
    for (int i = 0; i < (int) list.size() && index < 0; ++i)
        if (playsHere (list[(size_t) i]))
            index = i;
    if (index < 0 && (int) list.size() < kMaxCandidates)
    {
        list.push_back (KorrinCandidate {});
        index = (int) list.size() - 1;
    }
    if (index < 0)
    {
        // The list is full at this point, so the last index is valid and serves when every entry
        // is playing.
        index = (int) list.size() - 1;
        for (int i = (int) list.size() - 1; i >= 0; --i)
            if (! list[(size_t) i].inOscA && ! list[(size_t) i].inOscB)
            {
                index = i;
                break;
            }
    }
    list[(size_t) index] = KorrinCandidate {};
    // Passes the value that generate uses for an unlocked seed, so a locked seed does not apply to
    // a single new sample.
    startGeneration ({ osc }, { index }, -1);
}

// targets and indexes run in parallel with one element per variant, and both must have the same
// length. applyArtifact and applyArtifactFailure look up the oscillator and the list entry of a
// variant in them.
void KorrinSession::startGeneration (std::vector<int> targets, std::vector<int> indexes, std::int64_t seed)
{
    job = {};
    job.token = nextToken++;
    // Read before targets is moved from on the next line, since its size cannot be relied on
    // afterwards.
    job.variantsAsked = (int) targets.size();
    job.oscTargets = std::move (targets);
    job.candidateIndexes = std::move (indexes);
    job.landed.assign ((size_t) job.variantsAsked, false);
    for (int i = 0; i < job.variantsAsked; ++i)
        job.whyNot.add ({});
    // Baseline for applyArtifact, which loads a sample by itself only if neither the restore count
    // nor the oscillator's hash has moved since. Where the host gives no such function,
    // applyArtifact compares the baseline with itself and finds no change.
    job.restoreCountAtStart = host.getSampleRestoreGeneration != nullptr ? host.getSampleRestoreGeneration() : 0;
    for (int osc = 1; osc <= 2; ++osc)
        job.sampleHashAtStart[osc] = host.getSampleContentHash != nullptr ? host.getSampleContentHash (osc) : juce::String();
    job.startedMs = job.lastProgressMs = link.now();

    // The next load into a targeted oscillator captures what it plays at that moment.
    for (const auto target : job.oscTargets)
        if (target > 0)
            oscSnapshots[target] = {};

    viewState.jobPhase = KorrinJobPhase::starting;
    viewState.jobStage = {};
    viewState.variantsDone = viewState.variantsLanded = 0;
    viewState.variantsTotal = job.variantsAsked;
    viewState.elapsedSec = 0.0;
    viewState.stalled = false;
    viewState.errorCode = viewState.errorMessage = {};
    // Must run before the targeted slots are set to awaiting below, or it would fail the slots of
    // this new job as well. Here it ends those still waiting from an earlier job.
    failAwaitingSlots();
    for (const auto target : job.oscTargets)
        if (target > 0)
        {
            slot (target) = {};
            slot (target).state = asInt (KorrinSlotState::awaiting);
        }
    // The targeted snapshots were just emptied; the next successful load sets this again.
    viewState.canRestoreOscillators = false;

    const auto& shown = viewState.settingsShown;
    KorrinJobRequest request;
    request.requestId = juce::Uuid().toDashedString().toLowerCase();
    request.prompt = viewState.prompt.trim();
    request.variants = job.variantsAsked;
    request.lengthSec = shown.lengthSec;
    request.rootMidi = viewState.requestedRootMidi;
    request.sampleClass = shown.sampleClass;
    request.loop = shown.loop;
    request.bpm = effectiveKorrinBpm (shown.bpmOverride, viewState.hostTempo);
    // Counts four beats to a bar: if the nearest allowed length is 2 bars, the request asks for 8
    // beats. It uses request.bpm, so the tempo must be set first.
    request.beats = 4 * nearestAllowedLoopBars (shown.bars, request.bpm);
    request.seed = seed;
    const auto adapterStrength = clampKorrinStrength (strength.load());
    // The adapter is requested just when the engine is ready and names one, the make is not music
    // and the strength is above zero. Otherwise both fields keep their defaults.
    if (viewState.engineStatus.state == KorrinEngineState::ready && viewState.engineStatus.adapterId.isNotEmpty()
        && shown.make != static_cast<int> (MakeKind::music) && adapterStrength > 0.0)
    {
        request.adapterId = viewState.engineStatus.adapterId;
        request.strength = adapterStrength;
    }
    applyMakeKind (request, shown.make);
    job.loop = shown.loop;

    // Every sample of one generation goes into the folder of the day it started.
    const auto folder = outputFolder.getChildFile (juce::Time::getCurrentTime().formatted ("%Y-%m-%d"));
    // The token, request and folder path are captured by value because these locals are gone by
    // the time the queued command runs.
    enqueueCommand ([this, token = job.token, request, folder = folder.getFullPathName()]
                    { jobs.submitJob (
                          token, request, folder, [this]
                          { return shouldExit(); },
                          submitGeneration); });
    startTimer (250);
    refreshViewState();
}

// Variants that already landed keep their candidates and loaded slots; what is still pending or
// awaiting becomes failed. The token is zeroed here, at once, while the engine side is told
// through the command queue.
void KorrinSession::cancelGeneration()
{
    if (! isJobActive())
        return;
    ++submitGeneration;
    enqueueCommand ([this]
                    { jobs.cancelActiveJob(); });
    job.token = 0;
    viewState.jobPhase = KorrinJobPhase::cancelled;
    viewState.jobStage = {};
    viewState.stalled = false;
    failAwaitingSlots();
    failPendingCandidates ("Cancelled.");
    stopTimer();
    refreshViewState();
}

// Touches awaiting slots alone, so loaded, held and restored ones keep their state. No message is
// set.
void KorrinSession::failAwaitingSlots()
{
    for (auto& s : viewState.oscSlots)
        if (s.state == asInt (KorrinSlotState::awaiting))
            s.state = asInt (KorrinSlotState::failed);
}

void KorrinSession::failPendingCandidates (const juce::String& message)
{
    for (auto& candidate : viewState.candidates)
        if (candidate.state == asInt (KorrinCandidateState::pending))
        {
            candidate.state = asInt (KorrinCandidateState::failed);
            candidate.message = message;
        }
}

// Counted anew from the flags instead of incremented, so a variant delivered twice counts once and
// one that fails after landing is taken off again.
void KorrinSession::countLandedVariants()
{
    viewState.variantsLanded = (int) std::count (job.landed.begin(), job.landed.end(), true);
}

// With 4 variants asked, the first landed, the next two failed for the same reason and the last
// silent, the reasons are that shared one once, followed by the line about the engine sending no
// more.
juce::String KorrinSession::missingVariantsMessage() const
{
    // Each reason once, in the order of the variants; a variant that never said why the engine did not make.
    juce::StringArray reasons;
    bool unmade = false;
    for (int i = 0; i < job.variantsAsked; ++i)
    {
        if (job.landed[(size_t) i])
            continue;
        if (job.whyNot[i].isEmpty())
            unmade = true;
        else
            reasons.addIfNotAlreadyThere (job.whyNot[i]);
    }
    if (unmade)
        reasons.add ("The sound engine sent no more.");
    return korrinMissingVariantsMessage (viewState.variantsLanded, job.variantsAsked, reasons);
}

// variant indexes the job's vectors, not the candidate list. After regenerating oscillator 2 into
// entry 3, variant 0 leads to candidate 3 and slot 2. An index outside the job is ignored.
void KorrinSession::applyArtifact (int variant, const KorrinArtifact& artifact, const juce::File& file)
{
    if (variant < 0 || variant >= (int) job.oscTargets.size())
        return;
    job.landed[(size_t) variant] = true;
    job.whyNot.set (variant, {});
    countLandedVariants();
    const auto index = job.candidateIndexes[(size_t) variant];
    if (index >= 0 && index < (int) viewState.candidates.size())
    {
        auto& candidate = viewState.candidates[(size_t) index];
        // The reset drops the message and marks of an earlier state; applyLedgerMarks then needs
        // the new artifact id, so it comes last.
        candidate = {};
        candidate.state = asInt (KorrinCandidateState::ready);
        candidate.artifact = artifact;
        candidate.file = file;
        candidate.loop = job.loop;
        applyLedgerMarks (candidate);
    }

    const auto osc = job.oscTargets[(size_t) variant];
    if (osc <= 0)
        return;
    auto& target = slot (osc);
    // Filled before the checks below, so a held slot also knows its artifact and file although
    // nothing was loaded.
    target.artifact = artifact;
    target.file = file;
    target.loop = job.loop;
    // A sound loaded or a sample changed while the engine worked is the user's newer choice: it stays.
    const auto restoreCount = host.getSampleRestoreGeneration != nullptr ? host.getSampleRestoreGeneration()
                                                                         : job.restoreCountAtStart;
    const auto hashNow = host.getSampleContentHash != nullptr ? host.getSampleContentHash (osc)
                                                              : job.sampleHashAtStart[osc];
    // Tested before the hash, so when both have changed the message names the preset.
    if (restoreCount != job.restoreCountAtStart)
    {
        target.state = asInt (KorrinSlotState::held);
        target.message = "Preset changed while generating.";
    }
    else if (hashNow != job.sampleHashAtStart[osc])
    {
        target.state = asInt (KorrinSlotState::held);
        target.message = "OSC changed while generating.";
    }
    else
        loadSlotIntoOscillator (osc);
}

// The reason is kept in whyNot for missingVariantsMessage as well as shown on the candidate and
// the slot. A later applyArtifact for the same variant clears it.
void KorrinSession::applyArtifactFailure (int variant, const juce::String& message)
{
    if (variant < 0 || variant >= (int) job.oscTargets.size())
        return;
    job.landed[(size_t) variant] = false;
    job.whyNot.set (variant, message);
    countLandedVariants();
    const auto index = job.candidateIndexes[(size_t) variant];
    if (index >= 0 && index < (int) viewState.candidates.size())
    {
        auto& candidate = viewState.candidates[(size_t) index];
        candidate.state = asInt (KorrinCandidateState::failed);
        candidate.message = message;
    }
    if (const auto osc = job.oscTargets[(size_t) variant]; osc > 0)
    {
        slot (osc).state = asInt (KorrinSlotState::failed);
        slot (osc).message = message;
    }
}

// This load is asked for directly, so it skips the comparison with the start of the job that
// applyArtifact makes. Emptying the slot first removes the message and keep marks of the sound it
// held before.
void KorrinSession::loadCandidateIntoOscillator (int index, int osc)
{
    if (index < 0 || index >= (int) viewState.candidates.size() || ! viewState.candidates[(size_t) index].isLoadable())
        return;
    const auto& candidate = viewState.candidates[(size_t) index];
    osc = clampOsc (osc);
    auto& target = slot (osc);
    target = {};
    target.artifact = candidate.artifact;
    target.file = candidate.file;
    target.loop = candidate.loop;
    loadSlotIntoOscillator (osc);
    refreshViewState();
}

void KorrinSession::loadSlotIntoOscillator (int osc)
{
    osc = clampOsc (osc);
    auto& target = slot (osc);
    // Checked before the snapshot and the host calls, so a missing file leaves the oscillator as
    // it was.
    if (target.file == juce::File() || ! target.file.existsAsFile())
    {
        target.state = asInt (KorrinSlotState::failed);
        target.message = "Downloaded file is missing.";
        return;
    }
    // Just the first load since the snapshot was emptied captures one. Loading candidate 0 and
    // then candidate 2 into oscillator 1 still restores what played before candidate 0; capturing
    // every time would bring back candidate 0 instead.
    if (! oscSnapshots[osc].valid && host.captureOscillatorSnapshot != nullptr)
        oscSnapshots[osc] = host.captureOscillatorSnapshot (osc);

    const auto& artifact = target.artifact;
    // An artifact without a known root is loaded with MIDI note 60 as its root. The origin written
    // here is what originArtifactId reads back later to match the oscillator to a candidate.
    if (host.loadGeneratedSample != nullptr)
        host.loadGeneratedSample (osc, target.file, artifact.hasRoot ? artifact.rootMidi : 60,
                                  writeSampleOrigin (artifact), target.loop);
    if (host.setPendingPitchTimeSource != nullptr)
        host.setPendingPitchTimeSource (osc, pitchTimeSourceFor (artifact, target.loop));

    target.state = asInt (KorrinSlotState::loaded);
    target.message = {};
    // Has to stay the same text as kKeepSignal in KorrinSessionDecisions.cpp, or a slot loaded
    // with a sound already kept would not show it.
    target.inOscA = artifact.artifactId.isNotEmpty() && ledger.hasSignal (artifact.artifactId, "keep_button");
    viewState.canRestoreOscillators = true;
}

// Puts back each oscillator that has a valid snapshot and then empties that snapshot, so a second
// call restores nothing and the next load captures afresh. The restored state also stops
// keepOscillatorSample from falling back on the slot's artifact.
void KorrinSession::restoreOscillators()
{
    if (host.restoreOscillatorSnapshot == nullptr)
        return;
    for (int osc = 1; osc <= 2; ++osc)
        if (oscSnapshots[osc].valid)
        {
            host.restoreOscillatorSnapshot (osc, oscSnapshots[osc]);
            oscSnapshots[osc] = {};
            slot (osc).state = asInt (KorrinSlotState::restored);
            slot (osc).inOscA = slot (osc).inOscB = false;
        }
    viewState.canRestoreOscillators = false;
    refreshViewState();
}

juce::String KorrinSession::originArtifactId (int osc) const
{
    return host.getSampleProvenance != nullptr ? readSampleOriginArtifactId (host.getSampleProvenance (osc))
                                               : juce::String();
}

// The test for an empty id matters: a pending candidate has none, and neither does an oscillator
// whose sample carries no origin, so the two would otherwise compare equal. One artifact in both
// oscillators sets both flags.
void KorrinSession::refreshOscillatorMatches (std::vector<KorrinCandidate>& candidates) const
{
    const auto inA = originArtifactId (1), inB = originArtifactId (2);
    for (auto& candidate : candidates)
    {
        const auto& id = candidate.artifact.artifactId;
        candidate.inOscA = id.isNotEmpty() && id == inA;
        candidate.inOscB = id.isNotEmpty() && id == inB;
    }
}

// Works on a copy to find out whether a match has changed, and refreshes the view once at the
// first difference. With no difference the view is left alone.
void KorrinSession::pollOscillatorMatches()
{
    auto copy = viewState.candidates;
    refreshOscillatorMatches (copy);
    for (size_t i = 0; i < copy.size(); ++i)
        if (copy[i].inOscA != viewState.candidates[i].inOscA || copy[i].inOscB != viewState.candidates[i].inOscB)
            return refreshViewState();
}
} // namespace ombrix::korrin
