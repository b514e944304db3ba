/*
    The modulation plan of a candidate: the motion family its routes serve
    and the routes themselves, each with its source and destination by
    alias, depth, polarity, clocking, rate or sync division, preferred slot
    and LFO shape. On the two motion axes (MotionMatrix, ExperimentalEdge)
    the analysis fills it with the family's modulation recipe; the compile
    stage resolves the aliases and writes the routes into free slots and
    counts what landed. Plain values; any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
/** One planned modulation route. */
struct ModRoutePlan
{
    ModRoutePlan() = default;
    ModRoutePlan (juce::String role, juce::String source, juce::String destination, float depth, juce::String clocking,
                  juce::String polarity, float rateHz, int syncDivision, int preferredSlot, int shape);

    juce::String role;                         ///< "breathing_filter", "neuro_warp_motion", ...
    juce::String source;                       ///< a source alias: "LFO3", "Velocity", "ModEnv1"
    juce::String destination;                  ///< a destination alias: "Cutoff1", "WT1Position", ...
    juce::String clocking { "source_driven" }; ///< "free", "sync", "performance" or "envelope"
    juce::String polarity { "bipolar" };       ///< "bipolar" or "unipolar"
    float depth = 0.0f;
    float rateHz = 0.0f;   ///< the source LFO's rate in Hz when it runs free, else 0
    int syncDivision = -1; ///< the LFO's tempo division index; -1 when it runs free
    int preferredSlot = 1; ///< the modulation slot the route prefers
    int shape = 0;         ///< the source LFO's shape index

    /** The route as a JSON object: "role", "source", "destination", "depth", "clocking", "polarity", "rateHz",
        "syncDivision", "preferredSlot", "shape". */
    juce::var toJson() const;
};

struct ModPlan
{
    juce::String routeFamily { "none" };
    juce::String clocking { "free_or_deferred" };
    juce::String modSlotPolicy { "hybrid" };
    juce::String allocationMode { "reserved_slots_phase1" };
    int routesRequested = 0;
    int routesApplied = 0;
    int routesSkipped = 0;
    juce::StringArray skippedReasons;
    juce::Array<ModRoutePlan> routes;

    /** Plans the two routes of a motion family ("alive", "human", "wobbling", "neuro", "psychedelic", "cinematic",
        "organic", "glitch", "industrial", "liquid", "metallic"; any other, "none" included, is "evolving"). */
    void buildModulationRecipe (const juce::String& family);

    /** The plan as a JSON object, members in declaration order. */
    juce::var toJson() const;
};
} // namespace ombrix::intent
