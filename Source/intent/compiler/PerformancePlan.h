/*
    The performance plan of a candidate: up to five macros, each with a role,
    an upper-case label and one or two routes from the macro to a destination
    alias with a depth. The analysis plans them (PerformancePlanning.h); the
    compile stage assigns the macros to macro slots, writes their routes and
    fills in what landed; the macro contract checks them. Plain values; any
    thread.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace ombrix::intent
{
/** One route of a macro. */
struct MacroRoutePlan
{
    juce::String destination;    ///< a destination alias: "Cutoff1", "SubLevel", ...
    float depth = 0.0f;          ///< -0.7..0.7
    bool applied = false;        ///< the route reached the patch
    bool reusedExisting = false; ///< an existing modulation route was reused
    int appliedSlot = 0;         ///< the modulation slot that carries it; 0 until placed
};

/** One requested macro. */
struct MacroPlan
{
    int macroIndex = 1;                      ///< the macro number planned, 1..8
    int requestedMacroIndex = 1;             ///< the number asked for; stays equal to macroIndex
    int appliedMacroIndex = 0;               ///< the macro it ended on once applied; 0 until then
    juce::String ownershipStatus { "free" }; ///< "free" or "compatible_reuse"
    bool macroRemapped = false;              ///< applied on another macro than requested
    juce::String role { "none" };            ///< lower case: "brightness", "body", ...
    juce::String label;                      ///< upper case: "BRIGHTNESS", "BODY", ...
    juce::Array<MacroRoutePlan> routes;
};

/** The largest depth, either way, of a planned macro route. */
constexpr float kMaxMacroRouteDepth = 0.7f;

struct PerformancePlan
{
    juce::String strategyId { "none" };
    int macrosRequested = 0;
    int macrosApplied = 0;
    int routesRequested = 0;
    int routesApplied = 0;
    int routesSkipped = 0;
    juce::StringArray skippedReasons;
    juce::Array<MacroPlan> macros;

    /** Appends a macro with one route per (destination, depth), each depth held within -0.7..0.7, counting them
        in routesRequested; a macro without routes is not kept. */
    void addMacro (int macroIndex, const juce::String& role, const juce::String& label,
                   const std::vector<std::pair<juce::String, float>>& routePairs);

    /** The plan as a JSON object, members in declaration order. */
    juce::var toJson() const;
};
} // namespace ombrix::intent
