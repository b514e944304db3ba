// The Forge generation thread: breeds Forge wavetables from parent recipes
// off the message thread and queues the results for the processor's timer.
// It sleeps on its wake-up event until a request arrives; the breeding
// itself grows here.
#include "processor/TarnwickAudioProcessor.h"

TarnwickAudioProcessor::ForgeGenerationThread::ForgeGenerationThread (TarnwickAudioProcessor& ownerToUse)
    : OMBRIX::WorkerThread ("OMBRIX Forge Generator"),
      owner (ownerToUse)
{
}

TarnwickAudioProcessor::ForgeGenerationThread::~ForgeGenerationThread()
{
    stopWorker (kStopTimeoutMs);
}
