// The INIT seed of a Create generation: the first readable factory INIT of
// the preset index, its envelopes forced to DAHDSR; never a user preset;
// else the processor's parameter defaults, with the notes the user reads.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/intent/IntentSeedState.h"
#include "processor/intent/IntentStateTree.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/TreeStateOwner.h"
#include "support/ScopedTestFolder.h"

using namespace OMBRIX::Processor;

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

namespace
{
// Sets the three fields that these tests vary and leaves the rest of the record at its defaults.
ombrix::PresetInfo record (const juce::File& file, const juce::String& name, ombrix::PresetSourceType source)
{
    ombrix::PresetInfo info;
    info.file = file;
    info.name = name;
    info.sourceType = source;
    return info;
}

// A factory INIT as a file holds it: envelope switches and shapes, and a marker value to tell files apart.
juce::ValueTree initState (const char* marker)
{
    // The four envelope switches start at 1 so that forcing them to 0 can be seen. DECAY carries
    // the marker, and reading it back from a seed tells which file the seed came from.
    auto state = makePresetState ({ { "MASTER", "0.5" }, { "AMP_MODE_SWITCH", "1" }, { "FILTER_MODE_SWITCH", "1" }, { "MOD1_MODE_SWITCH", "1" }, { "MOD2_MODE_SWITCH", "1" }, { "DECAY", marker } });

    for (const auto* shape : { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" })
        state.setProperty (shape, "{\"points\": []}", nullptr);

    // A switch kept only deeper down is not a direct child and keeps its value.
    juce::ValueTree group ("GROUP");
    // The two nested nodes use both spellings, id/value and ID/Value. The second repeats the id of
    // a direct child, so a search by id through the whole tree would wrongly change it.
    group.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "LFO1_MODE_SWITCH", nullptr).setProperty ("value", 1, nullptr), nullptr);
    group.appendChild (juce::ValueTree ("PARAM").setProperty ("ID", "AMP_MODE_SWITCH", nullptr).setProperty ("Value", 1, nullptr), nullptr);
    state.appendChild (group, nullptr);
    return state;
}
} // namespace

TEST (IntentSeedState, TheFirstReadableFactoryInitWinsWithItsEnvelopesForcedToDahdsr)
{
    ScopedTestFolder folder;
    const auto malformed = folder / "broken.obxpreset";
    // The text breaks off inside a tag, so no XML can be parsed from it.
    malformed.replaceWithText ("<PARAMS_V2><PARAM");
    const auto empty = folder / "empty.obxpreset";
    // This one parses and has the expected root type, but holds nothing, and must be passed over
    // as well.
    empty.replaceWithText ("<?xml version=\"1.0\"?>\n<PARAMS_V2/>");
    // The markers 0.1, 0.2 and 0.3 tell the three usable files apart.
    const auto user = writeTestPreset (folder.get(), "user", initState ("0.1"));
    const auto first = writeTestPreset (folder.get(), "first", initState ("0.2"));
    const auto second = writeTestPreset (folder.get(), "second", initState ("0.3"));

    using Source = ombrix::PresetSourceType;
    // The order is the test: each entry that must be skipped stands before the first good one.
    // Accepting the user preset would give a DECAY of 0.1, and giving up at a bad entry would lead
    // to the defaults and another source name. The good entry is spelt "Init", so the match on the
    // name must ignore case.
    const std::vector<ombrix::PresetInfo> index {
        record (user, "INIT", Source::User),            // a user INIT is never the seed
        record (juce::File(), "INIT", Source::Factory), // no file
        record (folder.get(), "INIT", Source::Factory), // a folder
        record (malformed, "INIT", Source::Factory),    // does not parse
        record (empty, "Init", Source::Factory),        // a tree without children
        record (first, "Init", Source::Factory),
        record (second, "INIT", Source::Factory),
    };

    // Its state is what the seed would fall back on; the source name below shows that it was not
    // used.
    TreeOwner owner;
    const auto seed = buildInitSeedState (index, owner.state);
    ASSERT_TRUE (seed.ok);
    EXPECT_EQ (seed.source, "factory_init_preset_dahdsr");
    EXPECT_TRUE (seed.notes.isEmpty());
    EXPECT_TRUE (seed.error.isEmpty());
    EXPECT_FLOAT_EQ (*readParameterFromState (seed.state, "DECAY"), 0.2f) << "the first factory INIT that parses, any letter case";

    for (const auto* id : { "AMP_MODE_SWITCH", "FILTER_MODE_SWITCH", "MOD1_MODE_SWITCH", "MOD2_MODE_SWITCH" })
        EXPECT_EQ (*readParameterFromState (seed.state, id), 0.0f) << id;

    // The shapes belong to the other envelope mode, so they are removed from the root and not just
    // emptied.
    for (const auto* shape : { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" })
        EXPECT_FALSE (seed.state.hasProperty (shape)) << shape;

    const auto group = seed.state.getChildWithName ("GROUP");
    // Child 0 is the LFO switch and child 1 the nested AMP switch; both still hold their 1,
    // although the direct AMP switch is now 0.
    EXPECT_EQ ((int) group.getChild (0)["value"], 1);
    EXPECT_EQ ((int) group.getChild (1)["Value"], 1) << "only direct children are forced";
}

TEST (IntentSeedState, WithoutAFactoryInitTheSeedIsTheParametersDefaults)
{
    ScopedTestFolder folder;
    // The index does hold a readable INIT, but as a user preset, so the search comes up empty and
    // the defaults are used.
    const std::vector<ombrix::PresetInfo> index { record (writeTestPreset (folder.get(), "INIT", initState ("0.1")), "INIT",
                                                          ombrix::PresetSourceType::User) };

    TarnwickAudioProcessor processor;
    // ATTACK is moved off its default first; otherwise a seed copied from the live sound would
    // look the same as one built from defaults.
    processor.parameters.getParameter ("ATTACK")->setValueNotifyingHost (0.9f);
    const auto seed = buildInitSeedState (index, processor.parameters);
    ASSERT_TRUE (seed.ok);
    EXPECT_EQ (seed.source, "processor_parameter_defaults_from_createLayout");
    EXPECT_EQ (seed.notes, juce::StringArray ("Init state was built from processor parameter default values, not from the loaded patch."));
    EXPECT_EQ (seed.state.getType().toString(), "PARAMS_V2");
    // A seed from defaults keeps each parameter as a property of the root, unlike a preset file
    // with its child nodes. That is why the property count equals the parameter count and there
    // are no children.
    EXPECT_EQ (seed.state.getNumProperties(), processor.getParameters().size());
    EXPECT_EQ (seed.state.getNumChildren(), 0);

    const auto* attack = processor.parameters.getParameter ("ATTACK");
    // getDefaultValue() is normalised while the seed stores plain values, so the default is
    // converted before the two are compared.
    EXPECT_FLOAT_EQ (*readParameterFromState (seed.state, "ATTACK"), attack->convertFrom0to1 (attack->getDefaultValue()))
        << "the default, not the loaded patch";

    // A small layout: the warning comes first.
    TreeOwner owner;
    // Too few parameters is a warning and no failure: the seed is still ok and carries both notes,
    // in this order.
    const auto small = buildInitSeedState ({}, owner.state);
    ASSERT_TRUE (small.ok);
    EXPECT_EQ (small.notes, juce::StringArray ({ "Init state contains fewer parameters than expected; verify build registration and APVTS layout.",
                                                 "Init state was built from processor parameter default values, not from the loaded patch." }));
    EXPECT_EQ (*readParameterFromState (small.state, "MASTER"), 0.5f);

    // No parameter at all: no seed.
    TreeOwner none { juce::AudioProcessorValueTreeState::ParameterLayout() };
    const auto nothing = buildInitSeedState ({}, none.state);
    // With nothing to build from, the state is invalid and the reason stands in error, so a caller
    // must look at ok before it uses the state.
    EXPECT_FALSE (nothing.ok);
    EXPECT_FALSE (nothing.state.isValid());
    EXPECT_EQ (nothing.error, "Could not construct init state from processor parameter defaults.");
}
