/*
    Sizes shared by every wavetable user: the frame length here, the number of
    catalogue slots with the parameter layout's constants.
*/
#pragma once

#include "processor/parameters/ParameterConstants.h"

namespace OMBRIX
{
/** Samples in one single-cycle wavetable frame. */
constexpr int kWavetableFrameSize = 2048;
} // namespace OMBRIX
