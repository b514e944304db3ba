/*
    The intent fidelity proxy: from a candidate's parameter values alone, how
    bright, moving, wet and aggressive it will sound, against what the prompt
    asked for. No audio is rendered; the proxy only warns (the attempt adds a
    warning above a drift of 0.36), it never rejects.

    Pure functions; any thread.
*/
#pragma once

#include "intent/compiler/CandidateInfo.h"
#include "intent/prompt/PromptIntent.h"

#include <map>

namespace ombrix::intent
{
using ParameterValueMap = std::map<juce::String, double>;

/** Every node below the root with an "id" (else "ID") and a "value" (else "Value"), depth first; a later node
    with the same id wins. The root's own properties are not read. */
ParameterValueMap collectParameterValues (const juce::ValueTree& state);

/** The calibration family the prompt falls in, "generic_generated_family" when none. */
juce::String selectCalibrationFamily (const PromptIntent& intent);

/** The largest |MODn_DEPTH| for n in first..last; 0 when all are 0 or absent. */
double maxAbsModDepth (const ParameterValueMap& values, int first, int last);

IntentFidelity computeIntentFidelity (const PromptIntent& intent, const juce::ValueTree& state);
} // namespace ombrix::intent
