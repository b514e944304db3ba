#include "processor/ProcessorTimer.h"

#include "engine/forge/RdnaCoordinator.h"

TarnwickAudioProcessor::ProcessorTimer::ProcessorTimer (TarnwickAudioProcessor& processor)
    : owner (processor)
{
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

    // The audio callback publishes the displays' telemetry only while someone can see it.
    owner.displayPublisher.setEditorShown (owner.getActiveEditor() != nullptr);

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
