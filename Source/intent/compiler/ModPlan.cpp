/*
 * Maps a modulation family's name to a fixed pair of routes, and writes routes and whole plans out
 * as JSON. buildModulationRecipe looks the family up in a constant table, turns the row's two
 * entries into ModRoutePlan objects through routeOf and appends them to the plan. A name without a
 * row takes the last one. The counts of applied and skipped routes are only reported here, not
 * worked out.
 */
#include "intent/compiler/ModPlan.h"

#include "intent/prompt/IntentEnumerations.h"

#include <array>

namespace ombrix::intent
{
namespace
{
// One route of a family's recipe, in the order of the ModRoutePlan constructor.
struct RecipeRoute
{
    // The table fills these fields by position, so changing their order means changing every row
    // as well.
    const char* role;
    const char* source;
    const char* destination;
    float depth;
    const char* clocking;
    const char* polarity;
    // A "free" route has a rate and a division of -1; a "sync" route has a division and a rate of
    // 0. Velocity and envelope routes use neither: "metallic_fm_strike" has 0.0f and -1.
    float rateHz;
    int syncDivision;
    // Throughout the table a family's first route prefers slot 1 and its second slot 2, so the
    // pair never asks for the same slot.
    int preferredSlot;
    int shape;
};

// Holds exactly two routes by value, so a family cannot have one route or three without changing
// this type and buildModulationRecipe.
struct FamilyRecipe
{
    const char* family;
    RecipeRoute first;
    RecipeRoute second;
};

// Tried in this order; where both routes are LFO-driven, LFO3 drives the first and LFO4 the second.
// clang-format off
constexpr std::array<FamilyRecipe, 12> kRecipes { {
    { "alive", { "breathing_filter", "LFO3", "Cutoff1", 0.14f, "free", "bipolar", 0.16f, -1, 1, 0 },
               { "subtle_wavetable_wander", "LFO4", "WT1Position", 0.10f, "free", "bipolar", 0.09f, -1, 2, 3 } },
    { "human", { "analog_fine_drift", "LFO3", "Osc1Fine", 0.03f, "free", "bipolar", 0.08f, -1, 1, 5 },
               { "velocity_filter_touch", "Velocity", "Cutoff1", 0.10f, "performance", "unipolar", 0.0f, -1, 2, 0 } },
    { "wobbling", { "clocked_filter_wobble", "LFO3", "Cutoff1", 0.38f, "sync", "unipolar", 0.0f, 9, 1, 0 },
                  { "clocked_wavetable_pulse", "LFO4", "WT1Position", 0.18f, "sync", "bipolar", 0.0f, 6, 2, 3 } },
    { "neuro", { "neuro_filter_motion", "LFO3", "Cutoff1", 0.48f, "sync", "bipolar", 0.0f, 12, 1, 3 },
               { "neuro_warp_motion", "LFO4", "Warp1Amount", 0.28f, "sync", "bipolar", 0.0f, 9, 2, 4 } },
    { "psychedelic", { "psychedelic_filter_steps", "LFO3", "Cutoff1", 0.34f, "sync", "bipolar", 0.0f, 12, 1, 4 },
                     { "psychedelic_echo_build", "LFO4", "DelayFeedback", 0.12f, "sync", "unipolar", 0.0f, 10, 2, 3 } },
    { "cinematic", { "cinematic_space_gesture", "LFO3", "ReverbWidth", 0.12f, "free", "unipolar", 0.05f, -1, 1, 0 },
                   { "cinematic_spectral_drift", "LFO4", "WT1Position", 0.12f, "free", "bipolar", 0.08f, -1, 2, 3 } },
    { "organic", { "organic_filter_wander", "LFO3", "Cutoff1", 0.12f, "free", "bipolar", 0.18f, -1, 1, 5 },
                 { "organic_velocity_air", "Velocity", "NoiseLevel", 0.08f, "performance", "unipolar", 0.0f, -1, 2, 0 } },
    { "glitch", { "glitch_wavetable_steps", "LFO3", "WT1Position", 0.48f, "sync", "bipolar", 0.0f, 15, 1, 4 },
                { "glitch_delay_steps", "LFO4", "DelayTime", 0.24f, "sync", "unipolar", 0.0f, 12, 2, 2 } },
    { "industrial", { "industrial_drive_pulse", "LFO3", "Filter1Drive", 0.30f, "sync", "unipolar", 0.0f, 12, 1, 2 },
                    { "industrial_fm_motion", "LFO4", "FMAmount", 0.22f, "sync", "bipolar", 0.0f, 9, 2, 3 } },
    { "liquid", { "liquid_filter_flow", "LFO3", "Cutoff1", 0.28f, "sync", "bipolar", 0.0f, 9, 1, 0 },
                { "liquid_wavetable_flow", "LFO4", "WT1Position", 0.20f, "free", "bipolar", 0.25f, -1, 2, 3 } },
    { "metallic", { "metallic_fm_strike", "ModEnv1", "FMAmount", 0.30f, "envelope", "unipolar", 0.0f, -1, 1, 0 },
                  { "metallic_spectral_shimmer", "LFO4", "WT1Position", 0.14f, "free", "bipolar", 0.7f, -1, 2, 0 } },
    // Every other family, "none" included.
    { "evolving", { "evolving_wavetable_morph", "LFO3", "WT1Position", 0.18f, "free", "bipolar", 0.12f, -1, 1, 3 },
                  { "evolving_filter_morph", "LFO4", "Cutoff1", 0.16f, "free", "bipolar", 0.07f, -1, 2, 0 } },
} };
// clang-format on

ModRoutePlan routeOf (const RecipeRoute& r)
{
    // The values are matched by position. The last three are all int, so the compiler would not
    // notice if two of them were swapped.
    return { r.role, r.source, r.destination, r.depth, r.clocking, r.polarity, r.rateHz, r.syncDivision, r.preferredSlot, r.shape };
}
} // namespace

// The strings are taken by value and moved into the members, so the literals from the table are
// converted once and not copied again.
ModRoutePlan::ModRoutePlan (juce::String roleIn, juce::String sourceIn, juce::String destinationIn, float depthIn,
                            juce::String clockingIn, juce::String polarityIn, float rateHzIn, int syncDivisionIn,
                            int preferredSlotIn, int shapeIn)
    : role (std::move (roleIn)),
      source (std::move (sourceIn)),
      destination (std::move (destinationIn)),
      clocking (std::move (clockingIn)),
      polarity (std::move (polarityIn)),
      depth (depthIn),
      rateHz (rateHzIn),
      syncDivision (syncDivisionIn),
      preferredSlot (preferredSlotIn),
      shape (shapeIn)
{
}

juce::var ModRoutePlan::toJson() const
{
    // The object is reference-counted, and the var returned at the end takes hold of it, so there
    // is no delete here.
    auto* json = new juce::DynamicObject();
    json->setProperty ("role", role);
    json->setProperty ("source", source);
    json->setProperty ("destination", destination);
    // Widened from float, so the JSON number carries the float's rounding: 0.14f is written as a
    // value very slightly off 0.14.
    json->setProperty ("depth", (double) depth);
    json->setProperty ("clocking", clocking);
    json->setProperty ("polarity", polarity);
    json->setProperty ("rateHz", (double) rateHz);
    json->setProperty ("syncDivision", syncDivision);
    json->setProperty ("preferredSlot", preferredSlot);
    json->setProperty ("shape", shape);
    return juce::var (json);
}

// Appends to the routes without clearing them, so it is meant for a plan that has none yet. A
// second call on the same plan would leave four routes and a requested count of 4.
void ModPlan::buildModulationRecipe (const juce::String& family)
{
    clocking = "role_family_calibrated";
    allocationMode = "create_mod1_8_variation_empty_first";

    // The fallback is chosen by its place, so the "evolving" row must stay last; a new family goes
    // above it.
    const auto* recipe = &kRecipes.back();

    for (const auto& candidate : kRecipes)
    {
        // The comparison is exact and case-sensitive: "neuro" finds its row, while "Neuro" runs
        // through the table and keeps the fallback.
        if (family == candidate.family)
        {
            recipe = &candidate;
            break;
        }
    }

    // Stores the name of the row used, not the name asked for. Asking for "none" therefore leaves
    // "evolving" here, and buildVariationName then sees a family that is set and names the
    // candidate after its motion.
    routeFamily = recipe->family;
    routes.add (routeOf (recipe->first));
    routes.add (routeOf (recipe->second));
    // Counted from the list itself, so it is 2 for a plan that started empty.
    routesRequested = routes.size();
}

juce::var ModPlan::toJson() const
{
    juce::Array<juce::var> routeObjects;

    // The routes keep their order, so the first JSON entry is the family's first route.
    for (const auto& route : routes)
        routeObjects.add (route.toJson());

    auto* json = new juce::DynamicObject();
    json->setProperty ("routeFamily", routeFamily);
    json->setProperty ("clocking", clocking);
    json->setProperty ("modSlotPolicy", modSlotPolicy);
    json->setProperty ("allocationMode", allocationMode);
    // The three counts are written as they stand. buildModulationRecipe sets only the requested
    // one, so the other two show whatever has been stored in the plan by the time of this call.
    json->setProperty ("routesRequested", routesRequested);
    json->setProperty ("routesApplied", routesApplied);
    json->setProperty ("routesSkipped", routesSkipped);
    json->setProperty ("skippedReasons", stringListToVar (skippedReasons));
    json->setProperty ("routes", routeObjects);
    return juce::var (json);
}
} // namespace ombrix::intent
