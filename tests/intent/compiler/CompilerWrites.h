/*
    The writers of one compile over a fresh full-layout seed, for the tests
    of the passes that write through them: catalogue, context, tree, report
    and the id-keyed writer.
*/
#pragma once

#include "CompilerSeeds.h"
#include "intent/compiler/ApprovedWriteGate.h"

namespace OMBRIX::Testing
{
struct LayoutWrites
{
    ombrix::intent::ApprovedParameterCatalog catalogue = ombrix::intent::buildApprovedParameterCatalog();
    ombrix::intent::PatchCompilerContext context;
    juce::ValueTree tree = makeLayoutSeed();
    ombrix::intent::IndexedStateTree state { tree };
    ombrix::intent::CompileReport report;
    ombrix::intent::ApprovedWrites writes { catalogue, context, state, report };

    std::optional<float> read (const juce::String& id) const { return ombrix::intent::readParameterFromState (tree, id); }
};
} // namespace OMBRIX::Testing
