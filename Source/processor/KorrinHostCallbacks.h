/*
    KorrinHostCallbacks: the hooks through which the Korrin session reads and
    drives the processor's oscillators. The processor fills every member and
    hands the record to the session by value; each runs on the message thread.
*/
#pragma once

#include "processor/KorrinRecords.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

namespace OMBRIX::Processor
{
struct KorrinHostCallbacks
{
    std::function<juce::String (int)> getSampleContentHash;
    std::function<std::uint64_t()> getSampleRestoreGeneration;
    std::function<ombrix::korrin::OscSnapshot (int)> captureOscillatorSnapshot;
    std::function<void (int, const ombrix::korrin::OscSnapshot&)> restoreOscillatorSnapshot;
    std::function<void (int, const juce::File&, int, const juce::String&, bool)> loadGeneratedSample;
    std::function<void (int, const ombrix::korrin::PitchTimeSource&)> setPendingPitchTimeSource;
    std::function<juce::String (int)> getSampleProvenance;
    std::function<double()> getHostTempo;
};
} // namespace OMBRIX::Processor
