/*
    CandidatePlan: what the engine means one candidate to do with its body,
    its effects, its modulation, its FILTER CORE and its performance macros,
    with the diversity budget of the set. The compiler's analysis builds one
    per candidate attempt (PromptClassification.h); the compile stage settles
    its filter and performance parts; the candidate document writes it and
    hashes its JSON text, so the writers' member order is part of the format.

    Plain values, copied member by member; any thread.
*/
#pragma once

#include "intent/compiler/FilterCorePlan.h"
#include "intent/compiler/ModPlan.h"
#include "intent/compiler/PerformancePlan.h"

namespace ombrix::intent
{
/** The effects a candidate plans. */
struct FxPlan
{
    juce::String delayStyle { "none" };      ///< "slapback", "dub", "ping_pong", "clocked", "tape", "generic_delay"
    juce::String reverbStyle { "none" };     ///< "room", "plate", "cathedral", "ambient", "hall", "generic_reverb"
    juce::String modulationStyle { "none" }; ///< "ensemble" or "phaser"
    juce::String spatialStyle { "none" };    ///< "polished_width"
    bool explicitFxPrompt = false;           ///< the plan names a delay, reverb or modulation style
    bool secondaryControlsDeferred = true;   ///< the effects' secondary controls are left alone
    juce::StringArray suppressed;            ///< effect kinds the candidate must not add: "delay", "reverb", "chorus"

    /** The plan as a JSON object, members in declaration order. */
    juce::var toJson() const;
};

struct CandidatePlan
{
    float promptSpecificity01 = 0.0f;      ///< how specific the prompt is, 0..1
    float adaptiveDiversityTarget = 0.82f; ///< the diversity the set aims for, 0.78..0.82
    juce::StringArray bodyOverlays;        ///< "body_air", "motion_slow", ...
    FxPlan fxPlan;
    ModPlan modPlan;
    FilterCorePlan filterCorePlan;
    PerformancePlan performancePlan;
    juce::String textureFamily { "general" };
    juce::StringArray primaryParamFamilies; ///< the families the candidate mainly varies: "osc_core", "filter", ...
    juce::StringArray suppressedFamilies;   ///< the families it must leave alone: "wet_fx", "mod_fx"
    int maxMutationPasses = 2;

    /** The plan as a JSON object, members in declaration order, each part by its own writer. */
    juce::var toJson() const;
};
} // namespace ombrix::intent
