#include "engine/wavetable/SampleToWavetableConversionManager.h"

using Manager = TarnwickAudioProcessor::SampleToWavetableConversionManager;

Manager::SampleToWavetableConversionManager (const juce::File& generatedWavetablesFolder, ResultCallback onResult)
    : OMBRIX::WorkerThread ("OMBRIX SampleToWavetableConversion"),
      outputFolder (generatedWavetablesFolder),
      results (std::move (onResult))
{
    startThread();
}

Manager::~SampleToWavetableConversionManager()
{
    stopping.store (true);
    results.close();
    stopWorker (kStopTimeoutMs);
}
