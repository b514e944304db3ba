// The Forge generation thread: breeds Forge wavetables from parent recipes
// off the message thread and queues the results for the processor's timer.
// It sleeps on its wake-up event until a request arrives and checks for exit
// at least every 50 ms; the breeding itself grows here.
#include "processor/TarnwickAudioProcessor.h"
#include "processor/WorkerThreads.h"

TarnwickAudioProcessor::ForgeGenerationThread::ForgeGenerationThread (TarnwickAudioProcessor& ownerToUse)
    : juce::Thread ("OMBRIX Forge Generator"),
      owner (ownerToUse)
{
}

TarnwickAudioProcessor::ForgeGenerationThread::~ForgeGenerationThread()
{
    stopThread (kStopTimeoutMs);
}

void TarnwickAudioProcessor::ForgeGenerationThread::run()
{
    OMBRIX::labelCurrentWorkerThread (getThreadName());

    while (! threadShouldExit())
        wait (OMBRIX::kWorkerWakeIntervalMs);
}
