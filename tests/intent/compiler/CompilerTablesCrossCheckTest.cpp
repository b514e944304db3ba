// What the compiler's tables may write, checked against the instrument and
// the approved catalogue: every id a pass writes is a layout parameter and
// an approved one, every value lands inside the approved range, every
// destination of the allowlist is a layout parameter, and what the analysis
// asks for is known to the capability catalogue, so a recipe of our own is
// never refused by the pre-checks. Grows with each pass that lands.
#include <gtest/gtest.h>

#include "CompilerSeeds.h"
#include "intent/compiler/CompilerStateTree.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/compiler/PatchCompiler.h"
#include "intent/prompt/PromptAnalysis.h"
#include "processor/intent/ApprovedParameterCatalog.h"

#include <set>

using namespace ombrix::intent;

namespace
{
std::set<juce::String> layoutIds()
{
    std::set<juce::String> ids;

    for (const auto& spec : buildParameterSpecs())
        ids.insert (spec.id);

    return ids;
}

const char* const kPrompts[] = { "dark pad", "turn off fx, no arp", "close dry pluck", "liquid metallic bass", "riser",
                                 "no reverb", "chord texture", "dubstep bass", "warm keys with delay", "",
                                 "intimate lead" };
} // namespace

TEST (CompilerTablesCrossCheck, EveryWriteIsALayoutParameterInsideItsApprovedRange)
{
    const auto layout = layoutIds();
    const auto catalogue = buildApprovedParameterCatalog();
    const auto capabilities = buildGeneratedCapabilityCatalog();

    for (const auto& row : semanticDestinations())
        EXPECT_EQ (layout.count (row.parameterId), 1u) << row.alias;

    // Seeds that make every pass write: unbalanced oscillators both ways and every effect on.
    struct Seed
    {
        double osc1, osc2, mix;
    };

    for (const auto* prompt : kPrompts)
    {
        const auto intent = analysePrompt (prompt, {}, {});

        for (int attempt = 0; attempt < 6; ++attempt)
        {
            for (const auto& [osc1, osc2, mix] : { Seed { 1.0, 1.0, 0.02 }, Seed { 1.0, 0.0, 0.0 }, Seed { 0.0, 1.0, 1.0 }, Seed { 0.05, 1.0, 0.5 } })
            {
                SCOPED_TRACE (juce::String (prompt) + " attempt " + juce::String (attempt) + " osc " + juce::String (osc1) + "/"
                              + juce::String (osc2) + " mix " + juce::String (mix));
                auto seed = OMBRIX::Testing::makeLayoutSeed();
                OMBRIX::Testing::setSeedValue (seed, "OSC1_LEVEL", osc1);
                OMBRIX::Testing::setSeedValue (seed, "OSC2_LEVEL", osc2);
                OMBRIX::Testing::setSeedValue (seed, "MIX", mix);

                for (const auto* effect : { "DELAY_MIX", "REVERB_MIX", "CHORUS_MIX", "PHASER_MIX" })
                    OMBRIX::Testing::setSeedValue (seed, effect, 0.5);

                OMBRIX::Testing::setSeedValue (seed, "ARP_ON", 1.0);

                const auto recipe = analyseCandidateIntent (intent, attempt);
                PatchCompilerContext context;
                CompiledPatch patch;
                compilePatch (context, patch, recipe, seed, capabilities, intent);

                for (const auto& error : patch.report.errors)
                {
                    EXPECT_FALSE (error.startsWith ("Unknown")) << error;
                    EXPECT_FALSE (error.startsWith ("A2 generic")) << error;
                    EXPECT_FALSE (error.contains ("lost approved parameter authority")) << error;
                }

                for (const auto& line : patch.report.parameterChanges)
                {
                    const auto id = line.upToFirstOccurrenceOf (":", false, false);
                    EXPECT_EQ (layout.count (id), 1u) << line;
                    const auto spec = catalogue.find (id);
                    ASSERT_TRUE (spec.has_value()) << line;
                    const auto value = readParameterFromState (patch.state, id);
                    ASSERT_TRUE (value.has_value()) << line;
                    EXPECT_GE (*value, spec->minimum) << line;
                    EXPECT_LE (*value, spec->maximum) << line;
                }
            }
        }
    }
}
