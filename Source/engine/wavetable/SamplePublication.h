/*
    SamplePublication: hands one sample oscillator's current sample to the
    voices. The processor owns one per oscillator; each voice pins the sample
    at its note start and lets go when the note ends, so a replaced sample
    stays alive, untouched, while any voice still plays it (see
    PinnedPublication for the protocol).
*/
#pragma once

#include "engine/samples/PinnedPublication.h"
#include "engine/samples/SampleAsset.h"

namespace OMBRIX::Wavetable
{
using SamplePublication = OMBRIX::Sampling::PinnedPublication<OMBRIX::Sampling::SampleAsset>;
using SampleSourceHolder = SamplePublication::Holder;
} // namespace OMBRIX::Wavetable
