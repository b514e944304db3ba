/*
    The mixer parameters: sub-oscillator, noise, oscillator mix and pan, the
    older on/off oscillator sync and the FM amount.
*/
#pragma once

#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends the mixer block: 8 parameters. */
void addMixerParameters (ParameterSpecList& list);
} // namespace OMBRIX::Parameters
