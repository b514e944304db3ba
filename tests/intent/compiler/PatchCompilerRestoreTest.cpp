// A candidate compiled over a factory preset plays the table the gate wrote
// when the candidate is restored into an instrument, as a preview or an
// accept restores it: a restore picks the table by the stable id saved
// beside the slot, so the gate writes that id with the slot.
#include <gtest/gtest.h>

#include "IntentFixtures.h"
#include "intent/compiler/PatchCompiler.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetFile.h"
#include "support/WavetableFiles.h"

using namespace OMBRIX::Processor;

using namespace ombrix::intent;

namespace
{
/** The first embedded factory preset whose state names oscillator 1's table by stable id. */
juce::ValueTree factorySeedWithTableId (const juce::File& folder)
{
    for (const auto& file : ombrix::getEmbeddedFactoryPresetFiles())
    {
        if (! file.fileName.endsWith (".obxpreset"))
            continue;

        const auto copy = folder.getChildFile (file.fileName);
        copy.replaceWithData (file.data, file.size);

        if (auto state = ombrix::loadPresetStateTree (copy); state.hasProperty ("OSC1_WT_STABLE_ID"))
            return state;
    }

    return {};
}
} // namespace

TEST (PatchCompilerRestore, AWrittenTableSlotIsTheTableARestorePlays)
{
    OMBRIX::Testing::ScopedCatalogueFolders folders;
    const auto seed = factorySeedWithTableId (folders.root());
    ASSERT_TRUE (seed.isValid()) << "a factory preset names its table by stable id";

    TarnwickAudioProcessor processor;
    const auto& catalogue = processor.getOscillatorTables().getCatalogue();
    const auto fifth = catalogue.getCatalogEntryForSlot (5);
    ASSERT_TRUE (fifth.stableId.isNotEmpty());
    ASSERT_NE (seed["OSC1_WT_STABLE_ID"].toString(), fifth.stableId) << "the seed plays another table";

    PatchCompilerContext context;
    context.wavetableData = makeWavetableDataView (processor.getOscillatorTables());
    ASSERT_TRUE (context.wavetableData->isUsable (5));

    CandidateRecipe recipe;
    recipe.seedMode = "RetrievalSeed";
    ScriptedMainWriter writer;
    writer.writes.push_back ({ "OSC1_WT_TABLE", 5.0f });
    CompiledPatch patch;
    compilePatch (context, patch, recipe, seed, buildGeneratedCapabilityCatalog(), OMBRIX::Testing::IntentFixture (SoundType::Pad), writer);

    const auto seedTable = seed["OSC1_WT_STABLE_ID"].toString();
    ASSERT_EQ (patch.report.parameterChanges.size(), 1) << patch.report.parameterChanges.joinIntoString ("\n");
    EXPECT_TRUE (patch.report.parameterChanges[0].startsWith ("OSC1_WT_TABLE: "));
    EXPECT_TRUE (patch.report.parameterChanges[0].endsWith (" -> 5.000000"));
    EXPECT_EQ (patch.state["OSC1_WT_STABLE_ID"].toString(), fifth.stableId);
    EXPECT_FALSE (patch.state.hasProperty ("OSC1_WT_CONTENT_HASH"));
    EXPECT_EQ (seed["OSC1_WT_STABLE_ID"].toString(), seedTable) << "the seed keeps its own";

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (*patch.state.createXml(), blob);
    TarnwickAudioProcessor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (restored.getOscillatorTables().getSelectedSlot (0), 5);
    EXPECT_EQ (restored.getWavetableSelection().getOscillatorWavetableStableId (1), fifth.stableId);
}
