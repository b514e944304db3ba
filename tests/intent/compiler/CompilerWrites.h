/*
    The writers of one compile over a fresh full-layout seed, for the tests
    of the passes that write through them: catalogue, context, tree, report
    and the id-keyed writer. The wavetables, when a case writes a table
    slot, are the 34 built-in ones with an empty behaviour document read
    through the parser, so the guard passes every slot unchanged.
*/
#pragma once

#include "CompilerSeeds.h"
#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/WavetableDataView.h"

#include <gtest/gtest.h>

namespace OMBRIX::Testing
{
/** The built-in tables, all usable, with a behaviour document that holds no model. */
inline std::shared_ptr<const ombrix::intent::WavetableDataView> builtInTablesWithoutModels()
{
    auto view = std::make_shared<ombrix::intent::WavetableDataView> (*ombrix::intent::makeBuiltInWavetableDataView());
    auto store = std::make_shared<OMBRIX::Wavetable::WavetableBehaviorData>();
    juce::String error;
    EXPECT_TRUE (OMBRIX::Wavetable::parseWavetableBehaviorData (*store, OMBRIX::Wavetable::writeWavetableBehaviorData ({}, "1.0.0"), &error))
        << error;
    view->behaviour = store;
    return view;
}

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
