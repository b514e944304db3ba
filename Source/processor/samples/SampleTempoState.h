/*
    The pitch/time settings of a sample oscillator as properties of its
    "OscSample" state child: what is written, what is removed, and how
    stored values read back (out-of-range values read as none, so an edited
    or damaged file plays as if the setting were absent).
*/
#pragma once

#include "engine/samples/SampleTempoSettings.h"

#include <juce_data_structures/juce_data_structures.h>

namespace OMBRIX::Sampling
{
/** Sets or removes the six pitch/time properties of an "OscSample" tree, without an undo manager. */
void writeSampleTempoSettings (const SampleTempoSettings& settings, juce::ValueTree& oscSample);

/** Reads the pitch/time properties of an "OscSample" tree; out-of-range values read as none, an invalid
    tree as all zeros. */
SampleTempoSettings readSampleTempoSettings (const juce::ValueTree& oscSample);
} // namespace OMBRIX::Sampling
