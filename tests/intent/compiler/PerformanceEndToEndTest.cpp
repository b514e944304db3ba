// Whole Create-lane attempts from the analysed prompt: the macros a
// candidate carries sit in MOD9-16 under their labels, validation's macro
// and FILTER CORE contracts agree with what the compile did, and a second
// compile of the same input gives the same state.
#include <gtest/gtest.h>

#include "CompilerSeeds.h"
#include "IntentFixtures.h"
#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/CompilerStateTree.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/compiler/PatchCompiler.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

// Each of the three prompts goes through attempts 0 to 3. An attempt compiles into an empty patch,
// has the result validated, then compiles again from the same inputs. The validation findings and
// the patch state are checked separately, so an error shared by the compiler and the validator can
// still show in the slots.
TEST (PerformanceEndToEnd, CandidatesCarryWorkingMacrosInTheirOwnSlots)
{
    struct Case
    {
        SoundType type;
        const char* prompt;
        juce::StringArray keywords;
    };

    const Case cases[] = {
        { SoundType::Pad, "a warm evolving pad", { "warm", "evolving" } },
        { SoundType::Pluck, "a bright pluck with delay", { "bright", "delay" } },
        { SoundType::Bass, "a deep round bass", { "deep" } },
    };

    // Built once and handed to each compile and validation, so both judge by the same
    // capabilities.
    const auto capabilities = buildGeneratedCapabilityCatalog();
    // The checks on labels and slots sit inside loops that pass when a patch has no macros. This
    // count makes the test fail if that happens everywhere.
    int macrosSeen = 0;

    for (const auto& c : cases)
    {
        const PromptIntent intent = IntentFixture (c.type).prompt (c.prompt).keywords (c.keywords);

        for (int attempt = 0; attempt < 4; ++attempt)
        {
            auto recipe = analyseCandidateIntent (intent, attempt);
            // Set before compiling, because the compile, the validation and the second compile all
            // take this recipe.
            recipe.seedMode = "CreateFromInit";
            const auto seed = OMBRIX::Testing::makeLayoutSeed();

            PatchCompilerContext context;
            CompiledPatch patch;
            // The counter belongs to the class and keeps running across attempts, so only the
            // difference around the compile counts.
            const auto walksBefore = IndexedStateTree::fullWalkCount();
            compilePatch (context, patch, recipe, seed, capabilities, intent);
            const auto walks = IndexedStateTree::fullWalkCount() - walksBefore;
            EXPECT_LE (walks, 8) << c.prompt << " attempt " << attempt << ": the passes read through their indexes";

            const auto info = validateCandidate (patch, recipe, seed, capabilities, false);
            const auto where = juce::String (c.prompt) + " attempt " + juce::String (attempt);

            for (const auto& finding : info.validationErrors)
            {
                // Findings on other subjects are tolerated here; only those naming macros,
                // performance routes or FILTER CORE mean that compile and contract disagree.
                EXPECT_FALSE (finding.contains ("Macro") || finding.contains ("performance route") || finding.contains ("FILTER CORE"))
                    << where << ": the contracts disagree with the compile: " << finding;
            }

            for (const auto& macro : patch.performance.macros)
            {
                ++macrosSeen;
                // The label is looked up under the applied index, which can differ from the
                // requested one when a macro was remapped.
                const auto label = patch.state.getProperty ("MACRO" + juce::String (macro.appliedMacroIndex) + "_LABEL").toString();
                EXPECT_EQ (label, macro.label.trim()) << where;

                for (const auto& route : macro.routes)
                {
                    EXPECT_GE (route.appliedSlot, 9) << where;
                    EXPECT_LE (route.appliedSlot, 16) << where;
                    const auto source = readParameterFromState (patch.state, "MOD" + juce::String (route.appliedSlot) + "_SRC");
                    // An assertion rather than an expectation, since the next line dereferences
                    // the value. A missing source ends the whole test.
                    ASSERT_TRUE (source.has_value());
                    // Macro sources follow the macro number at an offset of 15: macro 1 is source
                    // 16, macro 2 is source 17.
                    EXPECT_EQ ((int) *source, macro.appliedMacroIndex + 15) << where;
                }
            }

            // A new context and a new patch, so nothing cached or written by the first compile can
            // make the second one agree.
            PatchCompilerContext againContext;
            CompiledPatch again;
            compilePatch (againContext, again, recipe, seed, capabilities, intent);
            EXPECT_EQ (again.state.toXmlString(), patch.state.toXmlString()) << where;
            EXPECT_EQ (again.report.parameterChanges, patch.report.parameterChanges) << where;
        }
    }

    EXPECT_GT (macrosSeen, 0) << "the prompts plan macros";
}
