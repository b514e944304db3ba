/*
    The patch compiler's driver, the second of a candidate attempt's three
    stages (analysis, compile, validation). compilePatch resets the result,
    stamps the generator's identity, refuses a recipe it cannot honour (all
    pre-checks run, each failure one error, and then nothing is written),
    clones the seed, and runs the passes in their fixed order, every value
    going through the approved write gate: the suppressor pre-pass, the main
    writer, the oscillator body pass, the FILTER CORE and performance passes
    (outside the Transform lane), then the write-count floor and verdict.

    The stamp names the generator and its versions only. The prompt's hash
    and its redacted text are not stamped: the stamp becomes the preset's
    side-car, which a share export sends on, and a short prompt's hash can
    be reversed by guessing.

    The main writer is the analog classics pass (AnalogClassicsPass.h) when
    the prompt names one; otherwise the Transform lane (TransformLane.h)
    for a Transform candidate, else the descriptor pass (DescriptorPass.h)
    followed by the named archetype or instrument recipe
    (NamedRecipePass.h). A named recipe keeps its own oscillator levels. A
    scripted list of writes (ScriptedMainWriter) can stand in for the main
    writer, which the tests, the fixture runner and the benchmark fill.

    Deterministic apart from the time stamp. Runs on candidate generation's
    worker: it reads only its arguments, never a processor part, and leaves
    the seed untouched.
*/
#pragma once

#include "intent/compiler/CandidateRecipe.h"
#include "intent/compiler/CompiledPatch.h"
#include "intent/compiler/GeneratedCapabilityCatalog.h"

#include <vector>

namespace ombrix::intent
{
/** Stands in for the main writer: its writes, in order, through the ordinary passes' writer, each
    first offered to the suppressors. */
struct ScriptedMainWriter
{
    struct Write
    {
        juce::String id;
        float value = 0.0f;
    };

    std::vector<Write> writes;
};

/** Compiles the recipe onto a copy of the seed; returns the patch it filled. Never throws: every failure is a
    line in the report's errors, with compiled false. The main writer is the analog classics, else the Transform
    lane for a Transform candidate, else the descriptor pass and the named recipes. */
CompiledPatch& compilePatch (PatchCompilerContext& context, CompiledPatch& patch, const CandidateRecipe& recipe,
                             const juce::ValueTree& seedState, const GeneratedCapabilityCatalog& capabilities,
                             const PromptIntent& intent);

/** As above, with the scripted writes standing in for the main writer. */
CompiledPatch& compilePatch (PatchCompilerContext& context, CompiledPatch& patch, const CandidateRecipe& recipe,
                             const juce::ValueTree& seedState, const GeneratedCapabilityCatalog& capabilities,
                             const PromptIntent& intent, const ScriptedMainWriter& mainWriter);

/** The least number of changes a candidate must make: 1 in the Transform lane; else 8 from init and 5 from
    another seed, 12 for a texture, and at least 9 (from init) or 5 for the Safe Core axis. */
int writeCountFloor (const CandidateRecipe& recipe, const PromptIntent& intent);
} // namespace ombrix::intent
