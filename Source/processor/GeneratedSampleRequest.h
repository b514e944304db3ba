/*
    GeneratedSampleRequest: a sample load the Korrin session asked for on one
    oscillator, remembered until its result arrives so the generator's
    provenance (and pitch/time facts) can be stored with the loaded sample.
*/
#pragma once

#include "processor/KorrinRecords.h"

#include <cstdint>

struct GeneratedSampleRequest
{
    std::uint64_t requestId = 0; ///< 0 = none
    juce::String provenance;
    bool hasPitchTimeSource = false;
    ombrix::korrin::PitchTimeSource pitchTimeSource;
};
