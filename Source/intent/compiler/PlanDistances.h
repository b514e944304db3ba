/*
    How far apart two candidates' structural plans are: their FILTER CORE
    plans and their performance macro plans, each from 0 (the same plan) to
    1 (as different as the measure can tell). The diversity gate weighs them
    with the plans' discrete differences, so a set of four does not differ
    in its final values alone.

    Pure functions in 32-bit arithmetic: they normalise copies and change
    neither argument. Any thread.
*/
#pragma once

#include "intent/compiler/FilterCorePlan.h"
#include "intent/compiler/PerformancePlan.h"

#include <map>
#include <set>

namespace ombrix::intent
{
/** Equal after trimming white space from both ends; case-sensitive. */
bool sameTrimmedText (const juce::String& a, const juce::String& b);

/** 1 when the stages read their cutoffs differently; else the log distance of absolute cutoffs (a factor of
    1000 gives 1), or the offset difference over 96, or the spread difference over 60 semitones. */
float filterSlotCutoffDistance (const FilterSlotPlan& a, const FilterSlotPlan& b);

/** The weighted difference of resonance, cutoff, drive, envelope amount and character. */
float filterSlotDistance (const FilterSlotPlan& a, const FilterSlotPlan& b, bool ignoreEnvelope, bool ignoreResonance);

/** The distance of the two plans once both are normalised; 0 when neither is enabled. */
float filterCoreDistance (const FilterCorePlan& p, const FilterCorePlan& q);

/** 1 - |A and B| / |A or B|; 0 for two empty sets. */
float jaccardDistance (const std::set<juce::String>& a, const std::set<juce::String>& b);

/** What a performance plan actually placed: the roles of macros with a landed route, the "role#destination"
    keys (trimmed, lower case) of the landed routes, and each key's last depth. */
struct PerformanceFeatures
{
    std::set<juce::String> roles;
    std::set<juce::String> routeKeys;
    std::map<juce::String, float> depths;
};

PerformanceFeatures collectPerformanceFeatures (const PerformancePlan& plan);

/** 0.45 x the route-key distance + 0.35 x the role distance + 0.2 x the mean depth difference of shared keys. */
float performancePlanDistance (const PerformancePlan& p, const PerformancePlan& q);
} // namespace ombrix::intent
