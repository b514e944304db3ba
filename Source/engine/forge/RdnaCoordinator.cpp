#include "engine/forge/RdnaCoordinator.h"

namespace obfl
{
RdnaCoordinator::RdnaCoordinator()
{
    startTimer (kTimerIntervalMs);
}

RdnaCoordinator::~RdnaCoordinator()
{
    stopTimer();
}

void RdnaCoordinator::bindParameters (juce::AudioProcessorValueTreeState& parameters)
{
    boundParameters = &parameters;
}

void RdnaCoordinator::attach (juce::ValueTree& state)
{
    attachedState = state;
    applyState (attachedState);
}

void RdnaCoordinator::applyState (const juce::ValueTree&)
{
    // No Diver Uror engine exists yet, so there is no slot to activate.
}

void RdnaCoordinator::prepare (double sampleRate, int blockSize)
{
    preparedSampleRate = sampleRate > 0.0 ? sampleRate : 48000.0;
    preparedBlockSize = juce::jmax (1, blockSize);
}

void RdnaCoordinator::timerCallback()
{
    // Engine hand-over happens here once engines can be created.
}
} // namespace obfl
