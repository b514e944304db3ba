// The genome model: the strand in region order with its routes and FX
// lanes, the 48-rung window, the value sample, the signature that follows
// membership changes, generations and the failed state.
#include "ui/performance/genome/GenomeModel.h"

#include "GenomeHost.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Genome;
using OMBRIX::Testing::GenomeHost;
using OMBRIX::Testing::GenomeHostParameter;

// Drives the genome model through its life: enable, prime, move the window, refresh the structure,
// invalidate and disable. The first tests use a GenomeHost with a small stated map, often filled
// by numbered with ids such as P00 and P01; the later ones use the real processor and the built-in
// map. A model has to be enabled before prime can build it, and prime also takes the value sample.
// When refreshStructure finds a new membership it raises the structure revision and drops the
// primed state, so prime is needed again before the values are read.
std::vector<GenomeHostParameter> numbered (int count)
{
    std::vector<GenomeHostParameter> parameters;
    for (int i = 0; i < count; ++i)
        parameters.push_back ({ "P" + juce::String (i).paddedLeft ('0', 2) });
    return parameters;
}

TEST (GenomeModel, WindowOfSeventyIdsHoldsFortyEightAndCentres)
{
    GenomeHost host (numbered (70));
    // The third argument lets the model load the map file that the host names in the environment,
    // whatever the kind of build. The host has to be made first, because its constructor writes
    // that file and sets the variable.
    GenomeModel model (host.state, {}, true);
    model.setEnabled (true);
    ASSERT_TRUE (model.prime()) << model.getLastError();
    // Held by reference on purpose: the checks after centreWindowOn read the moved window through
    // it without asking the model again.
    const auto& snapshot = model.getSnapshot();
    EXPECT_EQ (model.getMapSource(), model.getMapFile().getFullPathName());
    ASSERT_EQ (snapshot.strand.size(), 70u);
    EXPECT_EQ (snapshot.windowSize, 48);
    EXPECT_EQ (snapshot.rungs.size(), 48u);
    EXPECT_EQ (model.getValues().samples.size(), 48u);

    // A window centred on the last id would run past the end of the strand, so its start is held
    // at 70 - 48 = 22 and it shows P22 to P69.
    EXPECT_TRUE (model.centreWindowOn (69));
    EXPECT_EQ (snapshot.windowStart, 22);
    EXPECT_EQ (snapshot.visibleIds.front().toString(), "P22");
    EXPECT_EQ (snapshot.visibleIds.back().toString(), "P69");
    EXPECT_FALSE (model.centreWindowOn (69)) << "the same start moves nothing";
    // Ten places from the front there is no room for half a window before the id, so the start is
    // held at 0.
    EXPECT_TRUE (model.centreWindowOn (10));
    EXPECT_EQ (snapshot.windowStart, 0);
    // Valid positions are 0 to 69. One outside them is refused with false, the same answer as for
    // a window that does not move.
    EXPECT_FALSE (model.centreWindowOn (70));
    EXPECT_FALSE (model.centreWindowOn (-1));
}

TEST (GenomeModel, FiveIdsMakeAWindowOfFiveCentredOnTheTrack)
{
    GenomeHost host (numbered (5));
    GenomeModel model (host.state, {}, true);
    model.setEnabled (true);
    ASSERT_TRUE (model.prime());
    EXPECT_EQ (model.getSnapshot().windowSize, 5);
    // The track has 53 slots, placed at 0/52 to 52/52. Five rungs leave 48 free, 24 on each side,
    // so they take slots 24 to 28. An index outside the count gives -1.
    EXPECT_FLOAT_EQ (trackSlotPosition (0, 5), 24.0f / 52.0f);
    EXPECT_FLOAT_EQ (trackSlotPosition (4, 5), 28.0f / 52.0f);
    EXPECT_FLOAT_EQ (trackSlotPosition (5, 5), -1.0f);
    EXPECT_FLOAT_EQ (trackSlotPosition (0, 53), 0.0f);
    // A count of 80 is limited to the 53 slots of the track, so index 52 is the last slot, at 1.
    EXPECT_FLOAT_EQ (trackSlotPosition (52, 80), 1.0f);
    EXPECT_EQ (clampToTrackSlots (-3), 0);
    EXPECT_EQ (clampToTrackSlots (70), 53);

    host.set ("P03", 0.75f);
    // A second prime on a built model reads the values again, which is how the new P03 reaches
    // both the sample and its rung. The sequence counts these readings and now stands at 2.
    ASSERT_TRUE (model.prime());
    const auto* sample = model.findSample (juce::Identifier ("P03"));
    ASSERT_NE (sample, nullptr);
    EXPECT_FLOAT_EQ (sample->normalised, 0.75f);
    EXPECT_FLOAT_EQ (model.getSnapshot().rungs[3].value, 0.75f);
    EXPECT_EQ (model.getValues().sampleSequence, 2);
}

TEST (GenomeModel, ChainModulesWithoutLaneParametersBecomeHeaders)
{
    // The map below holds just P00 and P01, so neither module finds lane parameters there, with
    // lane -1 or with lane 3. Each then adds one header entry to the strand.
    std::vector<GenomeChainModule> chain { { "Reverb_1", "Reverb", -1 }, { "Gizmo 2!", "Gizmo", 3 } };
    GenomeHost host (numbered (2));
    GenomeModel model (
        host.state, [&chain]
        { return chain; },
        true);
    model.setEnabled (true);
    ASSERT_TRUE (model.prime()) << model.getLastError();
    const auto& snapshot = model.getSnapshot();
    ASSERT_EQ (snapshot.strand.size(), 4u);
    // The header id is built from the module's place in the chain and its id. The place keeps two
    // modules apart, and characters such as the space and the exclamation mark in "Gizmo 2!"
    // become underscores.
    EXPECT_EQ (snapshot.strand[2].toString(), "__vavavovuz_header_0_Reverb_1");
    EXPECT_EQ (snapshot.strand[3].toString(), "__vavavovuz_header_1_Gizmo_2_");
    const auto* reverb = model.findEntry (snapshot.strand[2]);
    ASSERT_NE (reverb, nullptr);
    EXPECT_EQ (reverb->display, juce::String (juce::CharPointer_UTF8 ("Vavavovuz \xc2\xb7 Reverb")));
    EXPECT_EQ (reverb->controlType, "header");
    // A header has no record in the map, so its ordinal is -1. Counts of mapped entries rely on
    // this to leave headers out.
    EXPECT_EQ (reverb->ordinal, -1);
    EXPECT_EQ (model.findEntry (snapshot.strand[3])->display, juce::String (juce::CharPointer_UTF8 ("Vavavovuz \xc2\xb7 Gizmo")));
    // A header has no parameter to read: its text is the module's own id, with the original
    // characters, and its value rests at 0.5.
    EXPECT_EQ (model.findSample (snapshot.strand[2])->text, "Reverb_1");
    EXPECT_FLOAT_EQ (model.findSample (snapshot.strand[2])->normalised, 0.5f);
    ASSERT_EQ (snapshot.segments.size(), 2u);
    EXPECT_EQ (snapshot.segments[1].region, "VAVAVOVUZ");
    EXPECT_TRUE (snapshot.segments[1].variableMembership);
    EXPECT_TRUE (snapshot.segments[1].slotted);
    // The signature holds the region's count and the module's type, lane and id, so a change to
    // one of them gives a different text and is noticed by a refresh.
    EXPECT_TRUE (model.getStrandSignature().contains ("|VAVAVOVUZ:2:M:0:Reverb:Reverb:-1:Reverb_1;H:__vavavovuz_header_0_Reverb_1;"));

    // The chain changes: the membership follows once, and only once.
    const auto revision = snapshot.structureRevision;
    chain.pop_back();
    EXPECT_TRUE (model.refreshStructure());
    EXPECT_EQ (snapshot.structureRevision, revision + 1);
    // The old sample belongs to the old strand, so the model no longer counts as primed after the
    // membership changes.
    EXPECT_FALSE (model.isPrimed());
    // True here means that the refresh worked, not that something changed; the revision is what
    // tells the two apart.
    EXPECT_TRUE (model.refreshStructure());
    EXPECT_EQ (snapshot.structureRevision, revision + 1);
    EXPECT_EQ (snapshot.strand.size(), 3u);
}

TEST (GenomeModel, UiRegionStaysOutAndInvalidateTakesANewGeneration)
{
    // The fields are id, region and control type. B names a region of its own, so the strand has
    // two segments.
    GenomeHost host ({ { "A" }, { "VIEW", "UI" }, { "B", "MACRO" } });
    GenomeModel model (host.state, {}, true);
    model.setEnabled (true);
    ASSERT_TRUE (model.prime());
    EXPECT_EQ (model.getSnapshot().entries.size(), 2u);
    EXPECT_EQ (model.findEntry (juce::Identifier ("VIEW")), nullptr);
    EXPECT_TRUE (model.getAddressTable().at ("VIEW").used) << "a UI parameter is not missing";
    // The ordinal is the record's place in the map, counted from 0 and including the UI record
    // that is left out. B is the second entry but keeps ordinal 2.
    EXPECT_EQ (model.getSnapshot().entries[1].ordinal, 2);
    EXPECT_EQ (model.getSnapshot().segments.size(), 2u) << "GLOBAL then MACRO";
    EXPECT_EQ (model.getSnapshot().segments[0].region, "GLOBAL");
    // Copied by value, since the snapshot's own number moves on with the next build.
    const auto generation = model.getSnapshot().generation;
    EXPECT_EQ (generation, 1);
    model.invalidate();
    EXPECT_FALSE (model.isBuilt());
    ASSERT_TRUE (model.prime());
    EXPECT_EQ (model.getSnapshot().generation, generation + 1);
    // Both numbers stand at 2: two builds and no membership change between them.
    EXPECT_EQ (model.getSnapshot().structureRevision, generation + 1);
}

TEST (GenomeModel, AFailedBuildKeepsItsErrorUntilInvalidated)
{
    // The one parameter is in the UI region, which stays out of the strand, so the build is left
    // with no entries and fails.
    GenomeHost host ({ { "A", "UI" } });
    GenomeModel model (host.state, {}, true);
    model.setEnabled (true);
    EXPECT_FALSE (model.prime());
    EXPECT_TRUE (model.hasFailed());
    EXPECT_EQ (model.getLastError(), "sparse-region genome strand produced zero live mapped entries");
    // Neither call may retry the build or clear the error. Without this a caller that asks again
    // and again would repeat a failing build each time.
    EXPECT_FALSE (model.centreWindowOn (0));
    EXPECT_FALSE (model.refreshStructure());
    EXPECT_TRUE (model.getSnapshot().rungs.empty());
    EXPECT_EQ (model.getLastError(), "sparse-region genome strand produced zero live mapped entries") << "kept for the statistics overlay";
    model.invalidate();
    EXPECT_FALSE (model.hasFailed());
    EXPECT_FALSE (model.prime()) << "the same map fails again";
}

TEST (GenomeModel, OnlyADeveloperBuildLoadsTheNamedMap)
{
    GenomeHost host (numbered (3));
    // Without the third argument the kind of build decides whether the named file is used. The
    // result of prime is left unchecked, because this test is about the map's source alone.
    GenomeModel model (host.state, {});
    model.setEnabled (true);
    model.prime();
    // The condition is a compile-time constant, so a given build runs just one of the two checks.
    // Outside a template both branches still have to compile.
    if constexpr (OMBRIX::Build::developerShortcuts)
        EXPECT_EQ (model.getMapSource(), model.getMapFile().getFullPathName());
    else
        EXPECT_EQ (model.getMapSource(), "BinaryData::ADDRESSING_MAP_json") << "the variable is ignored";
}

TEST (GenomeModel, DisabledModelDoesNoWork)
{
    GenomeHost host (numbered (3));
    GenomeModel model (host.state, {}, true);
    EXPECT_FALSE (model.prime());
    EXPECT_FALSE (model.isBuilt());
    model.setEnabled (true);
    ASSERT_TRUE (model.prime());
    // Disabling drops the value sample as well as the primed state, so a reader finds an empty
    // list and not old values.
    model.setEnabled (false);
    EXPECT_FALSE (model.isPrimed());
    EXPECT_TRUE (model.getValues().samples.empty());
    EXPECT_FALSE (model.refreshStructure());
}

// Gives the strand as text in strand order, headers included, so that tests can look up an id or
// compare the places of two ids.
juce::StringArray strandIds (const GenomeModel& model)
{
    juce::StringArray ids;
    for (const auto& id : model.getSnapshot().strand)
        ids.add (id.toString());
    return ids;
}

class GenomeOnTheProcessor : public ProcessorFixture
{
protected:
    // Reads the effect modules from the live rack each time the model calls it, so a later change
    // in the chain is seen. It holds a pointer to the fixture and must not be called after the
    // fixture is gone. With no engine it returns an empty chain.
    GenomeChainReader chainOfProcessor()
    {
        return [this]
        {
            std::vector<GenomeChainModule> modules;
            if (const auto* engine = processor->getFxRack().getFxEngine())
                for (int i = 0; i < engine->getNumModules(); ++i)
                    modules.push_back ({ engine->getSlot (i).id, engine->getSlot (i).type, engine->getSlot (i).lane });
            return modules;
        };
    }
};

TEST_F (GenomeOnTheProcessor, EngineTypeChangeAddsTheWavetableSlotOnce)
{
    GenomeModel model (processor->parameters, chainOfProcessor(), false);
    model.setEnabled (true);
    // Set before prime, so that the first strand is built without the wavetable slot and the later
    // change has something to add.
    setParameter ("OSC1_ENGINE_TYPE", 0.0f);
    ASSERT_TRUE (model.prime()) << model.getLastError();
    EXPECT_EQ (model.getMapSource(), "BinaryData::ADDRESSING_MAP_json");
    // Entries with a negative ordinal are module headers, which depend on the loaded chain. Taking
    // them off leaves the count that comes from the map itself.
    EXPECT_EQ (model.getSnapshot().entries.size() - (size_t) std::count_if (model.getSnapshot().entries.begin(), model.getSnapshot().entries.end(), [] (const auto& e)
                                                                            { return e.ordinal < 0; }),
               2217u);
    EXPECT_FALSE (strandIds (model).contains ("OSC1_WT_TABLE"));
    EXPECT_EQ (strandIds (model)[0], "OSC1_ENGINE_TYPE") << "the strand starts with the oscillators";
    const auto revision = model.getSnapshot().structureRevision;

    setParameter ("OSC1_ENGINE_TYPE", 1.0f);
    ASSERT_TRUE (model.refreshStructure());
    EXPECT_TRUE (strandIds (model).contains ("OSC1_WT_TABLE"));
    EXPECT_EQ (model.getSnapshot().structureRevision, revision + 1);
    EXPECT_FALSE (model.isPrimed());
    ASSERT_TRUE (model.refreshStructure());
    EXPECT_EQ (model.getSnapshot().structureRevision, revision + 1) << "an unchanged patch changes nothing";
}

TEST_F (GenomeOnTheProcessor, RoutesWithoutDestinationAddNothing)
{
    GenomeModel model (processor->parameters, chainOfProcessor(), false);
    model.setEnabled (true);
    auto* destination = processor->parameters.getParameter ("MOD5_DST");
    ASSERT_NE (destination, nullptr);
    // The place of the "none" choice is looked up in the parameter's own texts, so the test does
    // not depend on the order of the destinations.
    const auto none = findNoneChoiceIndex (destination->getAllValueStrings());
    setParameter ("MOD5_DST", (float) none);
    ASSERT_TRUE (model.prime());
    EXPECT_FALSE (model.getStrandSignature().contains ("MODROUTE:5;"));
    EXPECT_FALSE (strandIds (model).contains ("MOD5_SRC"));

    // Picks a choice that is not "none": 1 when "none" comes first, otherwise 0.
    setParameter ("MOD5_DST", (float) (none == 0 ? 1 : 0));
    ASSERT_TRUE (model.refreshStructure());
    EXPECT_TRUE (model.getStrandSignature().contains ("MODROUTE:5;H:MOD5_SRC;H:MOD5_DST;H:MOD5_DEPTH;"));
    const auto ids = strandIds (model);
    // The route's slots are neighbours in the strand, with the destination directly after the
    // source.
    EXPECT_EQ (ids.indexOf ("MOD5_DST"), ids.indexOf ("MOD5_SRC") + 1);
}

TEST_F (GenomeOnTheProcessor, EveryRegionReadsBackWithItsValueTexts)
{
    // The init sound as a musician sees it on the page: region by region, each rung with its value text.
    GenomeModel model (processor->parameters, chainOfProcessor(), false);
    model.setEnabled (true);
    ASSERT_TRUE (model.prime()) << model.getLastError();
    const auto& snapshot = model.getSnapshot();
    int printed = 0;
    const auto n = (int) snapshot.strand.size();
    for (const auto& segment : snapshot.segments)
    {
        std::cout << segment.region << " (" << segment.count << ")\n";
        for (int j = segment.first; j < segment.first + segment.count; ++j)
        {
            // Samples exist just for the rungs in the window, so the window has to follow the
            // walk. Centring half a window ahead puts j near the new start and avoids a move at
            // each step; jmin keeps the target inside the strand near its end.
            if (j >= snapshot.windowStart + snapshot.windowSize)
                model.centreWindowOn (juce::jmin (n - 1, j + snapshot.windowSize / 2));
            ASSERT_GE (j, snapshot.windowStart);
            const auto* sample = model.findSample (snapshot.strand[(size_t) j]);
            ASSERT_NE (sample, nullptr) << snapshot.strand[(size_t) j].toString();
            EXPECT_TRUE (sample->text.isNotEmpty()) << snapshot.strand[(size_t) j].toString();
            std::cout << "  " << model.findEntry (snapshot.strand[(size_t) j])->display << ": " << sample->text << "\n";
            ++printed;
        }
    }
    // The segment counts must add up to the whole strand, so no rung is left outside a region.
    EXPECT_EQ (printed, (int) snapshot.strand.size());
}
} // namespace

namespace
{
TEST (GenomeRegionFamilies, EachCallGivesItsOwnCopy)
{
    using namespace OMBRIX::UI::Genome;
    // MOD_MATRIX has a family label of its own but borrows the colour of the LFO region, as ARP
    // borrows that of VAVAVOVUZ.
    const auto lfo = regionFamilyFor ("MOD_MATRIX");
    EXPECT_EQ (lfo.label, "MODULATION");
    EXPECT_EQ (lfo.colour, regionColour ("LFO"));
    EXPECT_EQ (regionFamilyFor ("ARP").label, "TAIL");
    EXPECT_EQ (regionFamilyFor ("ARP").colour, regionColour ("VAVAVOVUZ"));
    // Names without a family get their own name in capitals as the label. Two are asked for in
    // turn, since an answer kept in shared storage would be overwritten by the second call.
    auto other = regionFamilyFor ("unknown_zone");
    const auto another = regionFamilyFor ("Spare");
    EXPECT_EQ (other.label, "UNKNOWN_ZONE") << "a later call leaves an earlier answer alone";
    EXPECT_EQ (another.label, "SPARE");
    other.label = "changed";
    EXPECT_EQ (regionFamilyFor ("unknown_zone").label, "UNKNOWN_ZONE") << "nor does a caller's change reach the next";
    EXPECT_EQ (regionFamilyFor ("osc").label, "OSC") << "names are compared exactly";
}
} // namespace
