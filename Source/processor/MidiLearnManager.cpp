#include "processor/MidiLearnManager.h"

TarnwickAudioProcessor::MidiLearnManager::MidiLearnManager (TarnwickAudioProcessor& ownerToUse)
    : owner (ownerToUse)
{
    startTimer (kTimerIntervalMs);
}

TarnwickAudioProcessor::MidiLearnManager::~MidiLearnManager()
{
    shutdown();
}

void TarnwickAudioProcessor::MidiLearnManager::shutdown()
{
    if (shutdownOnce.exchange (true))
        return;

    shutDown.store (true);
    stopTimer();
}

void TarnwickAudioProcessor::MidiLearnManager::timerCallback()
{
    // No controller is bound yet, so there is no value to apply.
}
