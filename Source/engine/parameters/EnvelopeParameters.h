/*
    The four envelopes (amplitude, filter and two modulation envelopes), each
    able to run as a DAHDSR or as an MSEG, and the MSEG timing settings.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** The 44 ids of the four envelopes' settings (amplitude, filter, mod 1, mod 2; eleven each), in creation order. */
juce::StringArray envelopeSettingIds();

/** Appends the envelope block (4 envelopes of 11 settings, then 9 MSEG timings): 53 parameters. */
void addEnvelopeParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
} // namespace OMBRIX::Parameters
