#include "engine/wavetable/SampleToWavetableConversionManager.h"

namespace OMBRIX::Wavetable
{
SampleToWavetableConversionManager::SampleToWavetableConversionManager (const juce::File& generatedWavetablesFolder,
                                                                        ResultCallback onResult)
    : OMBRIX::WorkerThread ("OMBRIX SampleToWavetableConversion"),
      outputFolder (generatedWavetablesFolder),
      results (std::move (onResult))
{
    startThread();
}

SampleToWavetableConversionManager::~SampleToWavetableConversionManager()
{
    stopping.store (true);
    results.close();
    stopWorker (kStopTimeoutMs);
}
} // namespace OMBRIX::Wavetable
