/*
 * Turns one candidate recipe into a patch: a copy of the seed state, changed by a fixed chain of
 * passes, with a report of what was done or refused. Both compilePatch overloads go through
 * compileWith and differ only in the main writer they hand it; its bool result tells the body and
 * performance passes whether a named recipe set the values. The passes share one indexed state,
 * one oscillator context and one report, so later passes work on what earlier ones wrote. Errors
 * found before cloning stop the work at once, while later ones are gathered and decide the verdict
 * at the end.
 */
#include "intent/compiler/PatchCompiler.h"

#include "intent/compiler/AnalogClassicsPass.h"
#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/DescriptorPass.h"
#include "intent/compiler/FilterCoreCompile.h"
#include "intent/compiler/NamedRecipePass.h"
#include "intent/compiler/PerformanceCompile.h"
#include "intent/compiler/Suppressors.h"
#include "intent/compiler/TransformLane.h"
#include "intent/compiler/WavetableChoice.h"
#include "intent/prompt/PromptText.h"
#include "platform/IsoTimestamp.h"
#include "platform/NumericHelpers.h"

#include <cmath>
#include <functional>

namespace ombrix::intent
{
namespace
{
constexpr double kBodyRatioFloor = 0.35;
// Levels are written as float but compared as double: 0.35f reads back slightly below 0.35, and
// without this slack a level just mended to the floor would still count as under it.
constexpr double kTolerance = 1.0e-6;

// Clears the whole stamp first, so a reused patch carries nothing over from its previous
// candidate.
void stampGeneration (PresetGenerationInfo& generation, const CandidateRecipe& recipe)
{
    generation = {};
    generation.system = "OmbrixIntentEngine";
    generation.generatorVersion = "intent-engine-0.5.0";
    generation.intentSchemaVersion = "1.0.0";
    generation.recipeSchemaVersion = "1.0.0";
    generation.compilerVersion = "patch-compiler-0.5.0";
    generation.createdUtc = OMBRIX::Platform::isoTimestamp (juce::Time::getCurrentTime());

    // The reference "current_state" stands for the loaded patch rather than a preset id, so it is
    // kept out of the source list, as is an empty reference.
    if (recipe.seedReference.isNotEmpty() && recipe.seedReference != "current_state")
        generation.sourcePresetIds.add (recipe.seedReference);
}

// Gathers every failure instead of stopping at the first, so one report shows all that is wrong
// with the recipe. compileWith looks at the errors afterwards and returns before anything is
// cloned.
void runPreChecks (const CandidateRecipe& recipe, const juce::ValueTree& seedState, const GeneratedCapabilityCatalog& capabilities,
                   CompileReport& report)
{
    if (recipe.schemaVersion != "1.0.0")
        report.addError (texts::kUnsupportedSchema + recipe.schemaVersion);

    if (! seedState.isValid())
        report.addError (texts::kSeedRequired);

    auto anyUnknown = false;

    for (const auto& capability : recipe.requestedCapabilities)
    {
        if (! capabilities.hasCapability (capability))
        {
            report.addError (texts::kUnknownCapability + capability);
            anyUnknown = true;
        }
    }

    // One closing error sums up the capability check, after the separate error for each unknown
    // name.
    if (anyUnknown)
        report.addError (texts::kCapabilityResolutionFailed);

    // The alias matters only to layers whose engine is "forge"; other layers may leave it empty or
    // unknown.
    for (const auto& layer : recipe.layers)
        if (layer.engine == "forge" && ! capabilities.findForgeAlias (layer.forgeAlias).has_value())
            report.addError (texts::kUnknownForgeAlias + layer.forgeAlias);

    for (const auto& alias : recipe.modRouteAliases)
        if (! capabilities.findModulationRouteAlias (alias).has_value())
            report.addError (texts::kUnknownRouteAlias + alias);
}

/** The context's picture of the oscillators as the cloned seed holds them, with the harshness the prompt
    allows. */
void loadOscillatorPicture (PatchCompilerContext& context, const IndexedStateTree& state, const PromptIntent& intent)
{
    context.intent = intent;
    // Parameters are stored as floats, so the table number is rounded to the nearest whole slot
    // before it selects a behaviour model below. A parameter missing from the seed falls back to
    // the value given here.
    context.osc1TableSlot = (int) std::nearbyint (state.read ("OSC1_WT_TABLE").value_or (1.0f));
    context.osc2TableSlot = (int) std::nearbyint (state.read ("OSC2_WT_TABLE").value_or (1.0f));
    context.osc1Position = state.read ("OSC1_WT_POSITION").value_or (0.5f);
    context.osc2Position = state.read ("OSC2_WT_POSITION").value_or (0.5f);
    context.osc1Level = state.read ("OSC1_LEVEL").value_or (1.0f);
    context.osc2Level = state.read ("OSC2_LEVEL").value_or (1.0f);
    context.fmDepthAB = state.read ("FM_DEPTH_A_B").value_or (0.0f);
    context.osc1Model = findBehaviourModelForSlot (context, context.osc1TableSlot);
    context.osc2Model = findBehaviourModelForSlot (context, context.osc2TableSlot);
    context.roughnessAllowance = harshnessAllowance (intent);
    // The context comes from the caller and may have served another compile. The no-op guard reads
    // this flag, so a value left from earlier could trigger its cutoff step wrongly.
    context.perceptionGuardAdjusted = false;
}

void addSeedNotes (const CandidateRecipe& recipe, CompileReport& report)
{
    report.appliedActions.add ("Cloned intent seed APVTS state. Seed mode=" + recipe.seedMode + "; seed source=" + recipe.seedSourceName
                               + "; loadedPatchIndependent=" + (recipe.loadedPatchIndependent ? "true" : "false") + ".");

    if (recipe.seedMode == "CreateFromInit")
        report.appliedActions.add ("CreateFromInit uses the generated init template and does not fall back to the loaded patch.");
    else if (recipe.seedMode == "VariationOfCurrent")
        report.appliedActions.add ("VariationOfCurrent explicitly uses the current loaded patch as seed.");
}

/** Writes the candidate's main values; true when they are a named recipe's. */
using MainWriter = std::function<bool (ApprovedWrites&)>;

// Offers each write to the suppressors just before it is made, with the writes as they stand after
// the earlier entries. The order of the list can therefore matter.
void runScriptedWriter (const ScriptedMainWriter& mainWriter, const PromptIntent& intent, ApprovedWrites& writes)
{
    const auto flags = detectCloseDryIntent (intent);

    for (const auto& write : mainWriter.writes)
        if (! suppressedByIntent (flags, write.id, writes))
            writes.writeApprovedParameter (write.id, write.value);
}

// The three values that set how loud each oscillator sounds directly. The defaults serve as
// fallbacks for the first reading, when a parameter is missing or not finite.
struct BodyLevels
{
    double osc1 = 1.0, osc2 = 1.0, mix = 0.5;

    /** The weaker direct body over the stronger: oscillator 2 sounds through the mix, oscillator 1 through its rest. */
    double ratio() const
    {
        // With mix 0.2, osc1 1.0 and osc2 0.5 the bodies are 0.1 and 0.8, a ratio of 0.125. When
        // both are silent the ratio is 1.0, which avoids a division by zero and leaves the patch
        // uncorrected.
        const auto a = mix * osc2, b = (1.0 - mix) * osc1;
        const auto larger = std::max (a, b);
        return larger <= kTolerance ? 1.0 : std::min (a, b) / larger;
    }
};

// Takes the previous reading as its fallback, so the second reading after a correction keeps the
// earlier value for anything that cannot be read. The mix is limited to 0..1 so that neither body
// can come out negative through it.
BodyLevels readBodyLevels (const IndexedStateTree& state, const BodyLevels& previous)
{
    const auto read = [&state] (const char* id, double fallback)
    {
        return OMBRIX::Math::finiteOr ((double) state.read (id).value_or ((float) fallback), fallback);
    };

    return { read ("OSC1_LEVEL", previous.osc1), read ("OSC2_LEVEL", previous.osc2), juce::jlimit (0.0, 1.0, read ("MIX", previous.mix)) };
}

juce::String ratioText (double ratio)
{
    return texts::fixed (ratio, 4);
}

/** Keeps both oscillators audible in a patch generated from init: the weaker direct body at least 0.35 of the
    stronger, mended by at most two writes of the weak oscillator's level or the mix. */
void runOscillatorBodyPass (const CandidateRecipe& recipe, bool namedRecipe, ApprovedWrites& writes)
{
    auto& report = writes.getReport();

    // Only a patch made from init is corrected. With another seed the imbalance between the
    // oscillators belongs to the sound being varied.
    if (! equalsIgnoringPromptCase (recipe.seedMode, "CreateFromInit"))
    {
        report.appliedActions.add ("A2 oscillator body classifier=DONOR_OWNED; donor oscillator asymmetry preserved.");
        return;
    }

    if (namedRecipe)
    {
        report.appliedActions.add ("A2 oscillator body classifier=NAMED_OSCILLATOR_AUTHORITY; Analog Classics oscillator levels preserved.");
        return;
    }

    auto levels = readBodyLevels (writes.getState(), {});
    auto ratio = levels.ratio();

    if (ratio + kTolerance < kBodyRatioFloor)
    {
        // Here a is the direct body of oscillator 2 and b that of oscillator 1, before any
        // correction. The formulas below all use these old values, even after a first write.
        const auto [o1, o2, m] = levels;
        const auto a = m * o2, b = (1.0 - m) * o1;

        if (b >= a)
        {
            // Solves m * t = 0.35 * b for the level of oscillator 2. With mix 0.5, osc1 1.0 and
            // osc2 0.1, t is 0.35 and the level alone is enough. A mix near zero gives 2.0, a
            // value beyond the legal range that forces the mix branch and avoids the division.
            if (const auto t = m > kTolerance ? kBodyRatioFloor * b / m : 2.0; t <= 1.0)
            {
                writes.writeBodyCorrection ("OSC2_LEVEL", (float) juce::jlimit (0.0, 1.0, t));
            }
            else
            {
                // A silent oscillator cannot be brought up through the mix, so its level is raised
                // to full first, and n below takes that new level.
                if (o2 <= kTolerance)
                    writes.writeBodyCorrection ("OSC2_LEVEL", 1.0f);

                const auto n = o2 > kTolerance ? o2 : 1.0;
                // Solves mix * n = 0.35 * (1 - mix) * o1. With mix 0.2, osc1 1.0 and osc2 0.5, t
                // would be 1.4, so the mix moves to 0.35 / 0.85, about 0.412, giving bodies of
                // 0.206 and 0.588 and a ratio of 0.35.
                writes.writeBodyCorrection ("MIX", (float) juce::jlimit (0.0, 1.0, kBodyRatioFloor * o1 / (kBodyRatioFloor * o1 + n)));
            }
        }
        else
        {
            // The mirror case, with oscillator 1 as the weak one and 1 - m as its share. With mix
            // 0.9 and both levels 1.0, t is 3.15, so the mix is lowered to 1 / 1.35, about 0.741.
            if (const auto t = 1.0 - m > kTolerance ? kBodyRatioFloor * a / (1.0 - m) : 2.0; t <= 1.0)
            {
                writes.writeBodyCorrection ("OSC1_LEVEL", (float) juce::jlimit (0.0, 1.0, t));
            }
            else
            {
                if (o1 <= kTolerance)
                    writes.writeBodyCorrection ("OSC1_LEVEL", 1.0f);

                const auto n = o1 > kTolerance ? o1 : 1.0;
                writes.writeBodyCorrection ("MIX", (float) juce::jlimit (0.0, 1.0, n / (kBodyRatioFloor * o2 + n)));
            }
        }

        // Reads the levels back from the state instead of trusting the formula, so the floor is
        // checked against what the write gate really stored.
        levels = readBodyLevels (writes.getState(), levels);
        ratio = levels.ratio();
        report.appliedActions.add ("A2 GENERIC_CREATE_DUAL_BODY correction applied; direct-body ratio=" + ratioText (ratio) + ".");

        if (ratio + kTolerance < kBodyRatioFloor)
            report.addError (texts::kBodyRatioNotSatisfied);
    }

    report.appliedActions.add ("A2 oscillator body classifier=GENERIC_CREATE_DUAL_BODY; direct-body ratio=" + ratioText (ratio) + ".");
}

/** A Transform the perception guard emptied still moves the sound a little: one bounded cutoff step. */
void runTransformNoOpGuard (const ApprovedParameterCatalog& catalogue, PatchCompilerContext& context, IndexedStateTree& state,
                            CompileReport& report)
{
    // Acts only when the candidate has no changes and the guard adjusted something. A Transform
    // that is empty for another reason stays empty and fails in decideVerdict.
    if (report.changeCount() != 0 || ! context.perceptionGuardAdjusted)
        return;

    const auto spec = catalogue.find ("FILTER1_CUTOFF");
    const auto current = state.read ("FILTER1_CUTOFF");

    if (! spec.has_value() || ! current.has_value())
        return;

    // The step is 2.5 percent of the cutoff but at least 35: from 1000 it is 35, from 8000 it is
    // 200. It goes upward unless that would pass the parameter's maximum, and then goes down by
    // the same amount.
    const auto step = std::max (0.025f * *current, 35.0f);
    const auto target = spec->maximum >= *current + step ? *current + step : *current - step;

    if (applyApprovedWrites (context, state, *spec, target, report))
        report.appliedActions.add (texts::kNoOpGuardEmitted);
}

/** The FILTER CORE compile of a Create-lane candidate, after the headroom a brightness macro needs from init, then
    its performance macros. */
void runFilterCoreAndPerformancePasses (const CandidateRecipe& recipe, const PromptIntent& intent, const juce::ValueTree& seedState,
                                        bool namedRecipe, ApprovedWrites& writes, CompiledPatch& patch)
{
    // Works on a copy because the headroom step may alter the plan, and the recipe must stay as it
    // was given.
    auto working = recipe.plan.filterCorePlan;
    const auto headroom = recipe.seedMode == "CreateFromInit" && working.enabled;

    // Only route evaluation reads the seed; a compile without macros keeps to its one index walk.
    const auto seed = headroom || ! recipe.plan.performancePlan.macros.isEmpty() ? IndexedStateTree (seedState) : IndexedStateTree();

    if (headroom)
        ensureBrightnessHeadroom (intent, recipe.plan.performancePlan, working, writes, seed, recipe.seedMode);

    // The filter compile has to come first: it fills patch.filterCore, which the performance pass
    // reads to judge its routes.
    compileFilterCore (writes, working, patch.filterCore);
    compilePerformancePlan (writes, seed, recipe.seedMode, intent, recipe.variationAxis, namedRecipe, recipe.plan.performancePlan,
                            patch.filterCore, patch.performance);
}

// Runs after the last pass that writes, since it judges the total number of changes. Zero changes
// has its own error, so the message about too few is kept for candidates that changed something.
void decideVerdict (const CandidateRecipe& recipe, const PromptIntent& intent, CompileReport& report)
{
    const auto changes = report.changeCount();
    const auto floor = writeCountFloor (recipe, intent);

    if (changes == 0)
    {
        report.zeroChangeTransform = recipe.transformLane;
        report.addError (recipe.transformLane ? texts::kZeroChangeTransform : texts::kNoOpCandidate);
    }
    else if (changes < floor)
    {
        report.addError (texts::kFewerThan + juce::String (floor) + " approved APVTS parameters for seed mode " + recipe.seedMode + ".");
    }
}
} // namespace

int writeCountFloor (const CandidateRecipe& recipe, const PromptIntent& intent)
{
    if (recipe.transformLane)
        return 1;

    const auto fromInit = recipe.seedMode == "CreateFromInit";
    auto floor = fromInit ? 8 : 5;

    if (intent.soundType == SoundType::Texture)
        floor = 12;

    // Taking the larger value keeps the texture floor: a Safe Core texture from init still needs
    // 12 changes, while another Safe Core sound from init needs 9.
    if (recipe.variationAxis == VariationAxis::SafeCore)
        floor = std::max (floor, fromInit ? 9 : 5);

    return floor;
}

namespace
{
CompiledPatch& compileWith (PatchCompilerContext& context, CompiledPatch& patch, const CandidateRecipe& recipe,
                            const juce::ValueTree& seedState, const GeneratedCapabilityCatalog& capabilities,
                            const PromptIntent& intent, const MainWriter& runMainWriter)
{
    // Resetting first means that a compile refused by the pre-checks returns an empty state and
    // compiled false, not the leftovers of an earlier result.
    patch = {};
    stampGeneration (patch.generation, recipe);

    auto& report = patch.report;
    runPreChecks (recipe, seedState, capabilities, report);

    if (! report.errors.isEmpty())
        return patch;

    // A ValueTree is a reference to shared data, so a plain assignment would let the passes write
    // into the caller's seed. The index below is built on the copy.
    patch.state = seedState.createCopy();
    IndexedStateTree state (patch.state);
    loadOscillatorPicture (context, state, intent);
    addSeedNotes (recipe, report);

    const auto catalogue = buildApprovedParameterCatalog();
    ApprovedWrites writes (catalogue, context, state, report);

    // The main writer's result is needed by the body pass, which in turn has to see the levels the
    // main writer left. These three calls therefore cannot change places.
    runSuppressorPrePass (settleSuppressionFlags (intent), writes);
    const auto namedRecipe = runMainWriter (writes);
    runOscillatorBodyPass (recipe, namedRecipe, writes);

    if (! recipe.transformLane)
        runFilterCoreAndPerformancePasses (recipe, intent, seedState, namedRecipe, writes, patch);

    if (recipe.transformLane)
        runTransformNoOpGuard (catalogue, context, state, report);

    decideVerdict (recipe, intent, report);

    // A candidate that fails here keeps its written state and full report for inspection; only
    // passed and compiled stay false.
    if (! report.errors.isEmpty())
        return patch;

    report.skippedActions.add (texts::kTraceabilityKept);
    report.passed = true;
    patch.compiled = true;
    return patch;
}
} // namespace

CompiledPatch& compilePatch (PatchCompilerContext& context, CompiledPatch& patch, const CandidateRecipe& recipe,
                             const juce::ValueTree& seedState, const GeneratedCapabilityCatalog& capabilities,
                             const PromptIntent& intent)
{
    return compileWith (context, patch, recipe, seedState, capabilities, intent,
                        [&] (ApprovedWrites& writes)
                        {
                            // True marks the patch as a named recipe, and the descriptor pass and
                            // other recipes are then left out.
                            if (applyAnalogClassics (writes, recipe, intent))
                                return true;

                            if (recipe.transformLane)
                            {
                                compileTransformLane (writes, recipe, intent);
                                return false;
                            }

                            // The descriptors are written before the named recipes are tried, so a
                            // matching recipe works on top of them. The instruments are tried only
                            // when no archetype applied.
                            PlanGatedWriter writer (writes, recipe, intent);
                            applyPromptDescriptorPass (writer);
                            return applyArchetypeRecipe (writes, recipe, intent) || applyInstrumentRecipe (writes, recipe, intent);
                        });
}

CompiledPatch& compilePatch (PatchCompilerContext& context, CompiledPatch& patch, const CandidateRecipe& recipe,
                             const juce::ValueTree& seedState, const GeneratedCapabilityCatalog& capabilities,
                             const PromptIntent& intent, const ScriptedMainWriter& mainWriter)
{
    return compileWith (context, patch, recipe, seedState, capabilities, intent,
                        [&] (ApprovedWrites& writes)
                        {
                            // Scripted values do not count as a named recipe, so the body pass may
                            // correct their oscillator levels in a patch made from init.
                            runScriptedWriter (mainWriter, intent, writes);
                            return false;
                        });
}
} // namespace ombrix::intent
