// One candidate attempt of the intent compiler on the instrument's full
// layout (2219 PARAM children): analysis, compile and validation, with a
// main writer of 60 writes and the route destinations read back, as the
// passes that read and write most will do. Candidate generation runs up to
// a dozen attempts per prompt, so one must stay well under 20 ms.
#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/CompilerStateTree.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/compiler/PatchCompiler.h"
#include "intent/compiler/CompilerSeeds.h"
#include "intent/prompt/PromptAnalysis.h"
#include "processor/intent/ApprovedParameterCatalog.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace ombrix::intent;

/** Sixty writes over the catalogue's first ids, each value inside its range and away from the default. */
ScriptedMainWriter sixtyWrites()
{
    ScriptedMainWriter writer;

    for (const auto& spec : buildApprovedParameterCatalog())
    {
        if (writer.writes.size() == 60)
            break;

        if (! spec.discrete && ! spec.toggle)
            writer.writes.push_back ({ spec.id, spec.minimum + (spec.maximum - spec.minimum) * 0.37f });
    }

    return writer;
}
} // namespace

static void BM_CompileAndValidateOneAttempt (benchmark::State& state)
{
    const auto seed = OMBRIX::Testing::makeLayoutSeed();
    const auto intent = analysePrompt ("warm evolving pad with a little reverb", {}, {});
    const auto capabilities = buildGeneratedCapabilityCatalog();
    const auto writer = sixtyWrites();
    PatchCompilerContext context;
    context.wavetableData = makeBuiltInWavetableDataView();

    for (auto _ : state)
    {
        const auto recipe = analyseCandidateIntent (intent, 1);
        CompiledPatch patch;
        compilePatch (context, patch, recipe, seed, capabilities, intent, writer);

        // What the route passes read: every allowlisted destination of the candidate.
        const IndexedStateTree candidate (patch.state);
        float sum = 0.0f;

        for (const auto& row : semanticDestinations())
            sum += candidate.read (row.parameterId).value_or (0.0f);

        benchmark::DoNotOptimize (sum);
        benchmark::DoNotOptimize (validateCandidate (patch, recipe, seed, capabilities, false));
    }
}
BENCHMARK (BM_CompileAndValidateOneAttempt)->Unit (benchmark::kMillisecond);
