/*
    The Delta oscillator (the third oscillator, which only frequency-
    modulates the other two), the FM routing between the oscillators and the
    oscillator sync mode.
*/
#pragma once

#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends the Delta, FM routing and sync mode block: 12 parameters. */
void addDeltaParameters (ParameterSpecList& list);
} // namespace OMBRIX::Parameters
