/*
    The records of one compile: the report every pass appends its sentences
    to, the compiled patch handed to validation, and the context candidate
    generation keeps for a whole generation, with its picture of the two
    wavetable oscillators and its view of the wavetable behaviour data.

    The report's lines are plain English in the order they were written;
    later stages find passes by the texts of CompilerTexts.h. The number of
    parameterChanges lines is the candidate's change count.

    Plain values. A context belongs to one generation and one thread at a
    time (candidate generation's worker); the wavetable view it holds is a
    copy made on the message thread and shared read-only.
*/
#pragma once

#include "intent/compiler/FilterCorePlan.h"
#include "intent/compiler/PerformancePlan.h"
#include "intent/compiler/WavetableDataView.h"
#include "intent/prompt/PromptIntent.h"
#include "processor/state/PresetInfo.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace ombrix::intent
{
/** The compile's diagnostics, each list in the order of writing. */
struct CompileReport
{
    bool passed = false;
    bool zeroChangeTransform = false; ///< the final change count was zero in the Transform lane; not in JSON
    juce::StringArray warnings, errors, appliedActions, skippedActions;
    juce::StringArray parameterChanges; ///< one "ID: old -> new" line per real write
    juce::StringArray requestedCapabilities, appliedCapabilities, degradationReasons, substitutePlans;
    int degradationCount = 0; ///< the size of degradationReasons after the last degradation

    void addError (const juce::String& line) { errors.add (line); }

    /** The number of real writes. */
    int changeCount() const noexcept { return parameterChanges.size(); }

    /** The report as a JSON object for the candidate document: passed, then the lists in declaration order
        and degradationCount (CandidateInfoJson.cpp). */
    juce::var toJson() const;
};

/** The compile stage's result; reset by compilePatch on entry. */
struct CompiledPatch
{
    bool compiled = false; ///< every pass ran and no error was recorded
    juce::ValueTree state; ///< the candidate's state, a deep copy of the seed; invalid when stopped before cloning
    PresetGenerationInfo generation;
    CompileReport report;
    FilterCorePlan filterCore;   ///< the effective FILTER CORE plan, or the default
    PerformancePlan performance; ///< the effective performance plan, or the default
};

/** The per-generation context, its oscillator picture refilled by each compile. */
struct PatchCompilerContext
{
    std::shared_ptr<const WavetableDataView> wavetableData; ///< absent when the tables could not be viewed
    std::optional<PromptIntent> intent;
    const OMBRIX::Wavetable::WavetableBehaviorModel* osc1Model = nullptr; ///< into wavetableData's models
    const OMBRIX::Wavetable::WavetableBehaviorModel* osc2Model = nullptr;
    int osc1TableSlot = 1, osc2TableSlot = 1;
    float osc1Position = 0.5f, osc2Position = 0.5f;
    float osc1Level = 1.0f, osc2Level = 1.0f;
    float fmDepthAB = 0.0f;
    float roughnessAllowance = 0.0f;      ///< how much harshness the prompt allows, 0..1
    bool perceptionGuardAdjusted = false; ///< the perception guard moved a value in this compile
};
} // namespace ombrix::intent
