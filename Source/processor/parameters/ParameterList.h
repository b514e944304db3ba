/*
    The one way each parameter kind is created from its row of the
    parameter table. The table is made once per process and every instance
    creates its own parameters from it, sharing their id, name and choice
    strings.
*/
#pragma once

#include "engine/parameters/ParameterSpec.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace OMBRIX::Processor
{
/** Parameters created from the specs, in the same order. */
using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

/** A new parameter object built from its description. */
std::unique_ptr<juce::RangedAudioParameter> createParameter (const OMBRIX::Parameters::ParameterSpec& spec);

/** New parameter objects for every spec, in order. */
ParameterList createParameters (const OMBRIX::Parameters::ParameterSpecList& specs);
} // namespace OMBRIX::Processor
