/*
    The records the Forge generation thread hands to the processor's timer:
    a bred Forge wavetable for one or both oscillators, and a rebuilt DNA Flux
    table for one oscillator. They wait in the processor's result queues until
    the timer applies them, oldest first.
*/
#pragma once

#include "engine/forge/ForgeSnapshot.h"

#include <memory>
#include <vector>

class WavetableSet;

struct ForgeGenerationResult
{
    ForgeSnapshot snapshot;
    int target = 1; ///< 1 oscillator 1, 2 oscillator 2, 3 both
    int resultNumber = 0;
    int requestGeneration = 0;
    std::vector<float> frames;           ///< single-cycle frames of 2048 samples, concatenated
    std::shared_ptr<WavetableSet> table; ///< set when the worker already built it
};

struct DnaFluxResult
{
    int oscillator = 1; ///< 1 or 2
    std::shared_ptr<WavetableSet> table;
};
