/*
    Keep and reject of generated samples, on the message thread. Each
    decision is one signal for one artifact; a signal the ledger already
    holds only marks the entry again, any other is sent to the engine once
    and marks the entry when its outcome comes back.
*/
#include "services/korrin/KorrinSession.h"

#include "services/korrin/KorrinProtocol.h"

namespace ombrix::korrin
{
namespace
{
const char* const kKeepSignal = "keep_button";
const char* const kRejectSignal = "reject_button";
const char* const kPresetSaveSignal = "preset_save";
} // namespace

// The marks are read from the ledger, so a decision taken earlier shows again on a candidate that
// was just rebuilt. A candidate without an artifact id keeps the marks it has. A preset save
// raises kept but not keepMarked, so a sound can count as kept while its keep was never pressed.
void KorrinSession::applyLedgerMarks (KorrinCandidate& candidate) const
{
    const auto& id = candidate.artifact.artifactId;
    if (id.isEmpty())
        return;
    candidate.keepMarked = ledger.hasSignal (id, kKeepSignal);
    candidate.rejectMarked = ledger.hasSignal (id, kRejectSignal);
    candidate.kept = candidate.keepMarked || ledger.hasSignal (id, kPresetSaveSignal);
}

void KorrinSession::sendCandidateFeedback (int index, const juce::String& signal, const juce::String& decision)
{
    if (index < 0 || index >= (int) viewState.candidates.size())
        return;
    auto& candidate = viewState.candidates[(size_t) index];
    const auto id = candidate.artifact.artifactId;
    // feedbackPending blocks a second decision until applyFeedbackResult clears it for the same
    // artifact id.
    if (candidate.state != static_cast<int> (KorrinCandidateState::ready) || id.isEmpty() || candidate.feedbackPending)
        return;

    // Tested before the ledger, so a kept sound refuses the reject even when the ledger already
    // holds one.
    if (signal == kRejectSignal && candidate.kept)
        candidate.message = "Kept sounds can't be rejected.";
    else if (ledger.hasSignal (id, signal))
        (signal == kKeepSignal ? candidate.keepMarked : candidate.rejectMarked) = true;
    else
    {
        candidate.feedbackPending = true;
        candidate.message = {};
        sendFeedback (id, signal, decision);
    }
    refreshViewState();
}

// The id comes from the sample the oscillator holds now. The slot's own artifact is used when that
// origin is empty, and then just in the loaded state, because a held, failed or restored slot may
// name a sound that the oscillator is not playing. On a slot, inOscB is true while the keep is on
// its way and inOscA once it is recorded.
void KorrinSession::keepOscillatorSample (int osc)
{
    auto& target = slot (osc);
    auto id = originArtifactId (osc >= 2 ? 2 : 1);
    if (id.isEmpty() && target.state == static_cast<int> (KorrinSlotState::loaded))
        id = target.artifact.artifactId;
    if (id.isEmpty())
        return;

    if (ledger.hasSignal (id, kKeepSignal))
        target.inOscA = true;
    else
    {
        target.inOscB = true;
        target.message = {};
        sendFeedback (id, kKeepSignal, "keep");
    }
    refreshViewState();
}

void KorrinSession::notePresetSaved()
{
    if (host.getSampleProvenance == nullptr)
        return;
    // Both oscillators can play the same artifact, and the ledger may not show the first send yet
    // because its entry is written on the worker. With one id in both, this list lets one signal
    // out instead of two.
    juce::StringArray handled;
    for (int osc = 1; osc <= 2; ++osc)
    {
        const auto id = originArtifactId (osc);
        if (id.isEmpty() || handled.contains (id) || ledger.hasSignal (id, kPresetSaveSignal))
            continue;
        handled.add (id);
        sendFeedback (id, kPresetSaveSignal, "keep");
    }
}

void KorrinSession::sendFeedback (const juce::String& artifactId, const juce::String& signal, const juce::String& decision)
{
    postFeedback (artifactId, signal, decision, ledger.ratingFor (artifactId),
                  [this] (const KorrinFeedbackOutcome& outcome)
                  { applyFeedbackResult (outcome); });
}

// Entries are found by artifact id, not by index, so an outcome that arrives after the list was
// replaced changes no unrelated candidate.
void KorrinSession::applyFeedbackResult (const KorrinFeedbackOutcome& outcome)
{
    // The ledger entry of a signal taken was written on the worker before this outcome was posted.
    for (auto& candidate : viewState.candidates)
    {
        if (candidate.artifact.artifactId != outcome.artifactId)
            continue;
        candidate.feedbackPending = false;
        if (outcome.signal == kKeepSignal)
            candidate.keepMarked = candidate.keepMarked || outcome.sent;
        if (outcome.signal == kRejectSignal)
            candidate.rejectMarked = candidate.rejectMarked || outcome.sent;
        // kept is raised here and not lowered: a preset_save that was sent sets it, a reject that
        // was sent does not, unless the outcome says retained.
        if (outcome.retained || (outcome.sent && outcome.signal != kRejectSignal))
            candidate.kept = true;
        candidate.message = outcome.message;
    }

    if (outcome.signal == kKeepSignal)
        for (int osc = 1; osc <= 2; ++osc)
        {
            auto& target = slot (osc);
            // A slot matches by what its oscillator plays now or by the artifact it was given, so
            // one outcome can update both slots.
            if (originArtifactId (osc) != outcome.artifactId && target.artifact.artifactId != outcome.artifactId)
                continue;
            target.inOscB = false;
            target.inOscA = outcome.sent;
            target.message = outcome.message;
        }
    refreshViewState();
}
} // namespace ombrix::korrin
