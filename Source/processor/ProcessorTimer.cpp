#include "processor/ProcessorTimer.h"

#include "platform/ResultArrivals.h"
#include "processor/forge/RdnaCoordinator.h"

#include <utility>

using namespace OMBRIX::Processor;

TarnwickAudioProcessor::ProcessorTimer::ProcessorTimer (TarnwickAudioProcessor& processor)
    : owner (processor)
{
    pulse.setRestRule (
        kRestPeriodMs, [this]
        { return mayRest(); },
        kRestPollMs);
}

void TarnwickAudioProcessor::ProcessorTimer::start()
{
    if (pulse.isRunning())
        return;
    // Written before the ticker can read them: the pulse's registration orders them.
    lastParameterCount = owner.parameterChanges.getCount();
    lastHostStateCount = owner.soundState.getHostStateChangeCount();
    lastResultCount = OMBRIX::Platform::getResultArrivalCount();
    lastBusyMs = juce::Time::getMillisecondCounterHiRes();
    pulse.start();
}

bool TarnwickAudioProcessor::ProcessorTimer::mayRest() noexcept
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    const auto parameterCount = std::exchange (lastParameterCount, owner.parameterChanges.getCount());
    const auto hostStateCount = std::exchange (lastHostStateCount, owner.soundState.getHostStateChangeCount());
    const auto resultCount = std::exchange (lastResultCount, OMBRIX::Platform::getResultArrivalCount());

    // An awake editor has its own quiet time: when its views settle, nothing has sounded or changed
    // for longer than this rule's, so the heartbeat may rest at once.
    if (editorAwake.load (std::memory_order_relaxed))
        return false;

    // Quieter than this the output is a tail nobody hears move (the meter reads -100 for silence).
    constexpr float kAudibleDb = -80.0f;
    const auto sounding = owner.displayPublisher.isSoundActive()
                          || owner.engineSettings.rmsLevelLeftDb.load (std::memory_order_relaxed) > kAudibleDb
                          || owner.engineSettings.rmsLevelRightDb.load (std::memory_order_relaxed) > kAudibleDb;
    if (sounding || owner.soundState.isHostSnapshotStale() || parameterCount != lastParameterCount
        || hostStateCount != lastHostStateCount || (resultCount != lastResultCount && editorOpen.load (std::memory_order_relaxed)))
        lastBusyMs = now;
    return now - lastBusyMs >= kQuietBeforeRestMs;
}

void TarnwickAudioProcessor::ProcessorTimer::setEditorAwake (bool awake) noexcept
{
    editorAwake.store (awake, std::memory_order_relaxed);
    updateEditorWatching();
    if (awake)
        pulse.wake();
}

void TarnwickAudioProcessor::ProcessorTimer::updateEditorWatching() noexcept
{
    // The audio callback publishes the displays' telemetry only while someone can see it move.
    owner.displayPublisher.setEditorShown (owner.getActiveEditor() != nullptr && editorAwake.load (std::memory_order_relaxed));
}

TarnwickAudioProcessor::ProcessorTimer::~ProcessorTimer()
{
    pulse.stop();
}

void TarnwickAudioProcessor::ProcessorTimer::tick()
{
    owner.applyPendingParameterReactions();
    applyNextForgeResult();
    owner.tableMutation.runMutationTimerStep();
    owner.getOscillatorSamples().syncOscillatorEngines();
    updateDiverUrorDnaFlux();
    owner.msegShapes.collectRetired();
    owner.getOscillatorTables().collectRetiredTables();

    // A host blob that arrived while the exchange's posted restore was already under way.
    owner.soundState.applyQueuedHostRestore();

    owner.soundState.keepHostSnapshotFresh();

    updateEditorWatching();

    if (onTick)
        onTick();
}

void TarnwickAudioProcessor::ProcessorTimer::updateDiverUrorDnaFlux()
{
    // Made once: an Identifier made from text looks the text up in JUCE's locked string pool.
    static const juce::Identifier seedKeys[] { "OSC1_DNAFLUX_SEED", "OSC2_DNAFLUX_SEED" };
    const auto seedOf = [this] (const juce::Identifier& key)
    { return (std::uint64_t) (juce::int64) owner.parameters.state.getProperty (key, (juce::int64) 0); };

    owner.diverUrorCoordinator->updateDnaFluxSeeds (owner.parameters.state, seedOf (seedKeys[0]), seedOf (seedKeys[1]));
}

void TarnwickAudioProcessor::ProcessorTimer::applyNextForgeResult()
{
    if (owner.forge.applyNextResult())
        owner.sendChangeMessage();
}
