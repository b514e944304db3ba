/*
    The per-oscillator parameters of the two main oscillators: the core
    settings, the Mutate SMF settings and DNA Flux at the very start of the
    layout, and the sample playback settings that sit just before the grain
    block.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends the oscillator block (core of both oscillators, Mutate SMF, DNA Flux): 60 parameters. */
void addOscillatorParameters (ParameterSpecList& list, const SharedChoiceLists& lists);

/** Appends the sample playback block, oscillator 1 then 2: 20 parameters. */
void addSamplePlaybackParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
} // namespace OMBRIX::Parameters
