/*
    SoundState's host state blob (the XML of the "PARAMS_V2" tree with the
    MIDI learn map and the Korrin session appended, in JUCE's processor-state
    envelope), the whole-state operations under the state authority, and the
    deferred clear of the state-load flag.

    Threads. The live tree may be written only on the message thread, and
    writing a blob writes it (the FX, sample and wavetable entries are
    brought up to date first), so the host's calls from any other thread go
    through the host state exchange: posted to the message thread with a
    bounded wait, a restore queued when the wait runs out, a save then
    answered from the snapshot the timer keeps fresh. On the message thread
    both run under the state authority: a save returns the authority's
    snapshot (the one serialisation it costs), a restore runs the pipeline
    (SoundStateRestore.cpp).
*/
#include "processor/state/SoundState.h"

#include "processor/state/HostStateBlob.h"
#include "processor/state/SoundStateParticipants.h"

namespace OMBRIX::Processor
{
namespace
{
const juce::Identifier kCutoffEnvLawVersionProperty { "cutoffEnvLawVersion" };
const juce::Identifier kMidiLearnMapType { "MidiLearnMap" };

// The parameter tree's type. Host threads compare a blob's root with this constant: the live tree may be
// replaced on the message thread meanwhile.
const juce::String kStateType { "PARAMS_V2" };

// The snapshot for hosts whose save the message thread does not answer in time follows every change
// once it has settled: the first tick that finds no newer change than the tick before refreshes it, so an
// edit is in it two ticks later (34 ms at 60 Hz). Changes that never settle (a drag held, host automation)
// refresh it at most this often.
constexpr double kHostSnapshotRefreshMs = 1000.0;
} // namespace

//==============================================================================
SoundState::SoundState (juce::AudioProcessorValueTreeState& parametersToUse, SoundStateParticipants participantsToUse)
    : parameters (parametersToUse),
      participants (participantsToUse),
      undoHistory (makeUndoHistoryHooks())
{
    jassert (participants.isComplete());
}

UndoHistory::Hooks SoundState::makeUndoHistoryHooks()
{
    UndoHistory::Hooks hooks;
    hooks.capture = [this]
    { return captureUndoSnapshot(); };
    hooks.isStateLoadInProgress = [this]
    { return stateLoadInProgress.load(); };
    hooks.onStepsChanged = [this]
    { participants.host->announceStateChange(); };
    return hooks;
}

bool SoundState::isOffTheMessageThread() const noexcept
{
    return messageThread.exists() && ! messageThread.isCurrentThread();
}

SoundState::~SoundState() = default;

void SoundState::createStateAuthority()
{
    stateAuthority = std::make_unique<StateAuthority> (static_cast<StateAuthority::Owner&> (*this));
}

void SoundState::openHostExchange()
{
    // Host threads that are not the message thread save and restore through the exchange; it answers a
    // save the message thread does not answer in time from the snapshot kept from here on.
    ombrix::HostStateExchange::Handlers handlers;
    handlers.save = [this] (juce::MemoryBlock& blob)
    { saveForHost (blob); };
    handlers.restore = [this] (const juce::MemoryBlock& blob)
    { restoreForHost (blob.getData(), blob.getSize()); };
    hostStateExchange = std::make_unique<ombrix::HostStateExchange> (std::move (handlers));

    // The construction's own changes are in this snapshot: the timer saves again only after a later change.
    // Its blob is written from the copy only when a late save needs it or when the timer would refresh the
    // snapshot; a host that saves at once replaces it unwritten.
    hostStateChanged.store (false);
    hostStateExchange->keepPendingSnapshot ([initialState = copyFullState()] (juce::MemoryBlock& blob)
                                            { ombrix::writeHostStateBlob (initialState, blob); });
    lastHostSnapshotMs = hostSnapshotNow();
}

void SoundState::closeHostExchange()
{
    hostStateExchange.reset();
}

void SoundState::releaseStateAuthority()
{
    auto authority = std::move (stateAuthority);
}

void SoundState::cancelPendingCallbacks()
{
    deferredStateLoadClear.cancelPendingUpdate();
    undoHistory.cancelPendingCommit();
}

//==============================================================================
void SoundState::getStateInformation (juce::MemoryBlock& destData)
{
    if (isOffTheMessageThread() && hostStateExchange != nullptr)
    {
        // A thread inside a whole-state operation gets the state from before it, as on the message thread.
        if (stateAuthority == nullptr || ! stateAuthority->tryReadSnapshotForCurrentThread (destData))
            hostStateExchange->saveFromHostThread (destData);

        return;
    }

    saveForHost (destData);
}

void SoundState::setStateInformation (const void* data, int sizeInBytes)
{
    // Checked where it arrives: a blob that does not parse, or whose root is not the parameter tree's
    // type, changes nothing and is never queued. Why it was ignored is recorded and logged.
    juce::String whyNot;
    const auto xml = ombrix::readHostStateXml (data, sizeInBytes > 0 ? (size_t) sizeInBytes : 0, &whyNot);

    if (xml != nullptr && ! xml->hasTagName (kStateType))
        whyNot = "The state's root is '" + xml->getTagName() + "', not '" + kStateType + "'.";

    if (whyNot.isNotEmpty())
    {
        setRestoreStage (RestoreStage::binaryStateConversion, whyNot);
        juce::Logger::writeToLog ("Host state ignored: " + whyNot);
        return;
    }

    if (isOffTheMessageThread() && hostStateExchange != nullptr)
    {
        if (stateAuthority == nullptr || ! stateAuthority->tryQueueHostBlob (data, (size_t) sizeInBytes))
            hostStateExchange->restoreFromHostThread (data, (size_t) sizeInBytes);

        return;
    }

    if (hostStateExchange != nullptr)
        hostStateExchange->supersedeQueuedRestore();

    restoreForHost (data, (size_t) sizeInBytes);
}

void SoundState::saveForHost (juce::MemoryBlock& destination)
{
    if (stateAuthority == nullptr)
    {
        serializeState (destination);
        return;
    }

    if (stateAuthority->tryReadSnapshotForCurrentThread (destination))
        return;

    const auto token = stateAuthority->begin (StateAuthority::OperationKind::save);

    if (! token.isGranted())
    {
        serializeState (destination);
        return;
    }

    if (! stateAuthority->readSnapshot (token, destination))
        serializeState (destination);

    stateAuthority->end (token);
}

void SoundState::restoreForHost (const void* data, size_t size)
{
    if (stateAuthority == nullptr)
        return;

    // From inside an operation on this thread: applied when that operation ends.
    if (stateAuthority->tryQueueHostBlob (data, size))
        return;

    const auto token = beginStateTransaction (StateAuthority::OperationKind::hostRestore);

    if (! token.isGranted())
        return;

    // The host is not told the outcome; a failure is recorded with its stage.
    if (! restoreStateWithAuthority (data, size, token))
    {
        const auto record = getRestoreStage();

        if (record.stage != RestoreStage::stateAuthoritySuperseded)
            juce::Logger::writeToLog ("Host state restore failed at " + restoreStageName (record.stage)
                                      + (record.message.isNotEmpty() ? ": " + record.message : juce::String()));
    }

    endStateTransaction (token);
}

void SoundState::applyQueuedHostRestore()
{
    if (hostStateExchange != nullptr)
        hostStateExchange->applyQueuedRestore();
}

void SoundState::keepHostSnapshotFresh()
{
    if (hostStateExchange == nullptr)
        return;

    const auto now = hostSnapshotNow();
    const auto intervalPassed = now - lastHostSnapshotMs >= kHostSnapshotRefreshMs;

    // The construction's snapshot is written a refresh interval on, unless a save replaced it: hosts
    // save right after creating an instance.
    if (intervalPassed)
        hostStateExchange->writePendingSnapshot();

    const auto changeCount = hostStateChangeCount.load (std::memory_order_relaxed);
    const auto settled = changeCount == changeCountAtLastTick;
    changeCountAtLastTick = changeCount;

    if (! hostStateChanged.load (std::memory_order_relaxed) || ! (settled || intervalPassed)
        || (stateAuthority != nullptr && stateAuthority->isBusy()))
        return;

    hostStateChanged.store (false, std::memory_order_relaxed);
    lastHostSnapshotMs = now;

    // Serialising keeps the snapshot (serializeState hands it to the exchange).
    juce::MemoryBlock blob;
    saveForHost (blob);
}

void SoundState::setHostSnapshotClock (std::function<double()> clock)
{
    hostSnapshotClock = std::move (clock);
    lastHostSnapshotMs = hostSnapshotNow();
}

double SoundState::hostSnapshotNow() const
{
    return hostSnapshotClock ? hostSnapshotClock() : juce::Time::getMillisecondCounterHiRes();
}

//==============================================================================
StateAuthorityToken SoundState::beginStateTransaction (StateAuthority::OperationKind kind)
{
    advanceSessionGeneration();

    if (stateAuthority == nullptr)
        return {};

    auto token = stateAuthority->begin (kind);

    if (token.isGranted() && ! token.nested)
    {
        participants.fx->beginFxLaneUpdate();
        token.laneHoldTaken = true;
    }

    return token;
}

void SoundState::endStateTransaction (const StateAuthorityToken& token)
{
    if (stateAuthority != nullptr)
        stateAuthority->end (token);

    if (token.laneHoldTaken)
        participants.fx->endFxLaneUpdate();
}

bool SoundState::isStateTokenCurrent (const StateAuthorityToken& token) const
{
    return stateAuthority != nullptr && stateAuthority->isTokenCurrent (token);
}

bool SoundState::isStateTokenSuperseded (const StateAuthorityToken& token) const
{
    return stateAuthority == nullptr || stateAuthority->isTokenSuperseded (token);
}

void SoundState::discardIntentPreview()
{
    if (onIntentPreviewDiscarded)
        onIntentPreviewDiscarded();
}

StateAuthority::MidiLearnGate* SoundState::getMidiLearnGate() noexcept
{
    return participants.host->getMidiLearnGate();
}

//==============================================================================
juce::ValueTree SoundState::copyCurrentState()
{
    participants.host->applyPendingParameterReactions();

    // The writes below are the save's own, not changes of the sound.
    const juce::ScopedValueSetter<bool> ownWrites (serialisingState, true);

    participants.fx->captureFxModuleStates();

    participants.fx->refreshOeqRouteLabels();
    participants.samples->writeOscSampleState();
    participants.generatedTables->writeGeneratedWavetableState();
    writeCutoffEnvLawVersion (parameters.state);

    auto copy = parameters.copyState();

    for (int i = copy.getNumChildren(); --i >= 0;)
        if (copy.getChild (i).hasType (kMidiLearnMapType))
            copy.removeChild (i, nullptr);

    return copy;
}

void SoundState::serializeState (juce::MemoryBlock& destination)
{
    const auto keepsSnapshot = hostStateExchange != nullptr && ! isOffTheMessageThread();

    // The snapshot kept below holds every change marked so far; one marked from here on is saved again.
    if (keepsSnapshot)
        hostStateChanged.store (false);

    ombrix::writeHostStateBlob (copyFullState(), destination);

    if (keepsSnapshot)
        hostStateExchange->keepSnapshot (destination);
}

juce::ValueTree SoundState::copyFullState()
{
    auto state = copyCurrentState();

    participants.host->writeMidiLearnMap (state);

    if (auto korrin = participants.host->createKorrinStateTree(); korrin.isValid())
        state.appendChild (korrin, nullptr);

    return state;
}

void SoundState::captureStateBinary (juce::MemoryBlock& destination)
{
    ombrix::writeHostStateBlob (copyCurrentState(), destination);
}

void SoundState::writeCutoffEnvLawVersion (juce::ValueTree& tree) const
{
    tree.setProperty (kCutoffEnvLawVersionProperty, getCutoffEnvLawVersion(), nullptr);
}

//==============================================================================
SoundState::DeferredStateLoadClear::DeferredStateLoadClear (SoundState& ownerToUse)
    : owner (ownerToUse)
{
}

SoundState::DeferredStateLoadClear::~DeferredStateLoadClear()
{
    cancelPendingUpdate();
}

void SoundState::DeferredStateLoadClear::handleAsyncUpdate()
{
    owner.stateLoadInProgress = false;
}
} // namespace OMBRIX::Processor
