/*
    One answer to the question asked of every semantic modulation route, when
    a pass commits it and again when validation checks a macro: would this
    route, at this depth, audibly move its destination in this candidate, and
    is the destination allowed at all?

    evaluateSemanticRoute applies the destination policy (the allowlist, the
    FILTER CORE topology, the oscillator, unison, engine, warp and LFO
    preconditions), predicts the destination's value before and at a full
    positive swing of the source, and for an effect destination resolves the
    module instances in the FX chain (FxChainView.h). Refusals are reasons,
    stable lower_snake ids callers keep in diagnostics and skip records.

    Beside it: the depth cap of a semantic route and the audibility floor per
    destination, which decides whether an effective change is also a
    meaningful one.

    Reads only, through the compile's indexed trees (a modulation-slot scan
    reads 96 ids through the index, never a tree walk). On the compile's
    thread.
*/
#pragma once

#include "intent/compiler/FilterCorePlan.h"
#include "intent/compiler/FxChainView.h"

#include <vector>

namespace ombrix::intent
{
/** One planned route; the source is assumed to swing fully positive. */
struct SemanticRoute
{
    juce::String destinationAlias; ///< an allowlist alias, "Cutoff1", ...
    int destination = kNoDestination;
    float depth = 0.0f; ///< signed
};

/** The answer of one evaluation. */
struct RouteEvaluation
{
    bool resolved = false;   ///< effect destinations: an instance of the owning type was found
    bool changed = false;    ///< effect destinations: some instance's value moves by more than 1e-6
    bool processing = false; ///< effect destinations: some instance processes audio
    bool effective = false;  ///< the route passes the policy and moves its destination
    juce::String reason;     ///< empty when effective
    float before = 0.0f;     ///< the destination's value before modulation
    float after = 0.0f;      ///< its value at full positive swing
};

/** The reasons, exactly as callers store them. */
namespace routeReasons
{
inline constexpr const char* kNotAllowlisted = "destination_not_allowlisted";
inline constexpr const char* kIneffective = "destination_ineffective";
inline constexpr const char* kLinkedCutoff2 = "linked_cutoff2_route_forbidden";
inline constexpr const char* kLinkedBandWindowResonance2 = "linked_bandwindow_resonance2_route_forbidden";
inline constexpr const char* kBalanceOutOfPolicy = "filter_balance_endpoint_out_of_policy";
inline constexpr const char* kLfoRateSynced = "lfo_rate_sync_not_supported";
inline constexpr const char* kFxPreviewUnavailable = "fx_preview_context_unavailable";
inline constexpr const char* kFxUnresolved = "fx_target_unresolved";
inline constexpr const char* kFxNotProcessing = "fx_target_not_processing";
} // namespace routeReasons

/** The whole policy and prediction for one route among its companions (the routes of the same plan or macro).
    The seed mode is the recipe's; the FILTER CORE plan is the one the compile uses. */
RouteEvaluation evaluateSemanticRoute (const SemanticRoute& route, const std::vector<SemanticRoute>& companions,
                                       const IndexedStateTree& candidate, const IndexedStateTree& seed,
                                       const juce::String& seedMode, const FilterCorePlan& filterCore);

/** The effect branch: the chain of the current sound (with a pending insert) for "VariationOfCurrent", else the
    candidate's own chain. */
RouteEvaluation evaluateFxRoute (const SemanticRoute& route, const std::vector<SemanticRoute>& companions,
                                 const IndexedStateTree& candidate, const IndexedStateTree& seed, const juce::String& seedMode);

/** The destination's value at a full positive swing of depth from before, in its own units. */
float modulatedDestinationValue (int destination, float before, float depth);

/** The effect destinations' rows of modulatedDestinationValue. */
float fxModulatedValue (int destination, float before, float depth);

/** The destination's value with the companion route to it (if any) at full swing; the state's value, else the
    fallback, as its base. */
float planModulatedValue (const IndexedStateTree& state, const std::vector<SemanticRoute>& companions, int destination,
                          float fallback);

/** True when one of MOD1..MOD32 carries the source to a destination with a depth beyond 1e-6. */
bool isSourceDrivingActiveRoute (const IndexedStateTree& state, int source);

/** Whether an effect instance processes audio, given the route's companion route to its mix. */
struct FxProcessingProbe
{
    const SemanticRoute& route;
    const std::vector<SemanticRoute>& companions;

    bool isProcessing (float mix, bool active, bool reverbBypassed) const;
};

/** The largest absolute depth of a semantic route: 0.35 alone, 0.30 among two or more, at most 0.28 for the
    resonances and the delay feedback. */
float semanticRouteDepthCap (int destination, int routeCount);

/** An effective evaluation whose change clears the destination's audibility floor. */
bool isMeaningfulRouteChange (int destination, const RouteEvaluation& evaluation);
} // namespace ombrix::intent
