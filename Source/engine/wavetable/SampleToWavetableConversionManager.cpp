#include "engine/wavetable/SampleToWavetableConversionManager.h"

#include "processor/WorkerThreads.h"

using Manager = TarnwickAudioProcessor::SampleToWavetableConversionManager;

Manager::SampleToWavetableConversionManager (const juce::File& generatedWavetablesFolder, ResultCallback onResult)
    : juce::Thread ("OMBRIX SampleToWavetableConversion"),
      outputFolder (generatedWavetablesFolder),
      results (std::move (onResult))
{
    startThread();
}

Manager::~SampleToWavetableConversionManager()
{
    stopping.store (true);
    results.close();
    signalThreadShouldExit();
    notify();
    stopThread (kStopTimeoutMs);
}

void Manager::run()
{
    OMBRIX::labelCurrentWorkerThread (getThreadName());

    while (! threadShouldExit())
        wait (OMBRIX::kWorkerWakeIntervalMs);
}
