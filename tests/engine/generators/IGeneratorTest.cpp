// The generator interface: the contract every generator of the family keeps
// (finite, bounded, deterministic frames; separate instances on separate
// threads), the default by-name bodies and the graph form of the snapshot
// apply with its collision and legacy-migration reports.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace OMBRIX::Generators
{
namespace
{
using namespace TestSupport;

// The positions are rendered in this order on one instance, so any state a generator carries
// between frames is part of the comparison. Both ends of the morph range are included.
const std::vector<float> morphSequence { 0.0f, 0.1f, 0.5f, 0.9f, 1.0f };

// The fixture holds no state. Each test builds its own generators through the case's make
// function, so the tests cannot influence one another.
class GeneratorContractTest : public ::testing::TestWithParam<GeneratorCase>
{
};

TEST_P (GeneratorContractTest, DefaultsRenderFiniteBoundedFrames)
{
    auto generator = GetParam().make();

    for (const auto morph : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
    {
        const auto frame = renderOne (*generator, morph);
        ASSERT_EQ (frame.size(), 2048u);
        EXPECT_TRUE (allFinite (frame)) << "morph " << morph;
        // At default settings full scale is the limit for the whole family. The per-case
        // extremeCeiling applies only once parameters have been pushed or mutated.
        EXPECT_LE (peakOf (frame), 1.0f) << "morph " << morph;
    }
}

TEST_P (GeneratorContractTest, ExtremeParametersRenderFiniteBoundedFrames)
{
    // The list is copied out of a temporary generator, so it stays valid for the lambdas below
    // after that generator is gone.
    const auto descriptions = GetParam().make()->getParameters();

    // Each configuration starts from a new generator, so an extreme value set in one check cannot
    // leak into the next and what names the real cause of a failure.
    auto check = [&] (const std::function<void (IGenerator&)>& configure, const std::string& what)
    {
        auto generator = GetParam().make();
        configure (*generator);

        for (const auto morph : { 0.0f, 1.0f })
        {
            const auto frame = renderOne (*generator, morph);
            EXPECT_TRUE (allFinite (frame)) << what << " at morph " << morph;
            // The ceiling is 2.0 unless the case sets its own. For the lattice resonator it is the
            // largest float, so there the finite check is the one that counts.
            EXPECT_LE (peakOf (frame), GetParam().extremeCeiling) << what << " at morph " << morph;
        }
    };

    check ([&] (IGenerator& g)
           { for (const auto& d : descriptions) g.setParameter (d.id, d.min); },
           "all at minimum");
    check ([&] (IGenerator& g)
           { for (const auto& d : descriptions) g.setParameter (d.id, d.max); },
           "all at maximum");

    // Single extremes are tried as well, because with all parameters at one end one setting can
    // hide the effect of another, such as a zero level hiding a runaway feedback.
    for (const auto& d : descriptions)
    {
        check ([&] (IGenerator& g)
               { g.setParameter (d.id, d.min); },
               d.label.toStdString() + " at minimum");
        check ([&] (IGenerator& g)
               { g.setParameter (d.id, d.max); },
               d.label.toStdString() + " at maximum");
    }
}

TEST_P (GeneratorContractTest, EqualParametersGiveEqualFrames)
{
    // The skip comes before any rendering, because generators marked as not deterministic, here
    // GranularHybrid, cannot meet the exact comparisons below.
    if (! GetParam().deterministic)
        GTEST_SKIP() << "random by design";

    auto tweaked = GetParam().make();
    // Each value is put 37 percent into its range, away from both ends: a range of 0 to 10 gives
    // 3.7. Parameters that are stored rounded keep the rounded value, which the snapshots then
    // carry.
    for (const auto& d : tweaked->getParameters())
        tweaked->setParameter (d.id, d.min + 0.37f * (d.max - d.min));

    // A fresh instance given the tweaked one's snapshots renders the same frames.
    auto restored = GetParam().make();
    restored->setParametersFromSnapshots (tweaked->getParameterSnapshots());

    const auto first = renderSequence (*tweaked, morphSequence);
    // Neither instance has rendered before, so both start from the same state and must stay equal
    // over the whole sequence.
    EXPECT_EQ (first, renderSequence (*restored, morphSequence));

    auto fresh1 = GetParam().make();
    auto fresh2 = GetParam().make();
    EXPECT_EQ (renderSequence (*fresh1, morphSequence), renderSequence (*fresh2, morphSequence));
}

TEST_P (GeneratorContractTest, InstancesOnTwoThreadsMatchSerialRendering)
{
    // The reference is finished before a thread starts, so it cannot be disturbed by the parallel
    // runs.
    auto serialInstance = GetParam().make();
    const auto serial = renderSequence (*serialInstance, morphSequence);

    std::vector<float> resultA, resultB;
    // Each thread has its own instance and result vector. Instances may be used in parallel, but
    // this says nothing about sharing one instance between threads.
    auto instanceA = GetParam().make();
    auto instanceB = GetParam().make();
    std::thread threadA ([&]
                         { resultA = renderSequence (*instanceA, morphSequence); });
    std::thread threadB ([&]
                         { resultB = renderSequence (*instanceB, morphSequence); });
    threadA.join();
    threadB.join();

    EXPECT_TRUE (allFinite (resultA));
    EXPECT_TRUE (allFinite (resultB));

    // Random generators are checked only for finite output, since their two runs have no common
    // reference.
    if (GetParam().deterministic)
    {
        EXPECT_EQ (resultA, serial);
        EXPECT_EQ (resultB, serial);
    }
}

TEST_P (GeneratorContractTest, MutatedGeneratorsStillRenderFiniteFrames)
{
    auto generator = GetParam().make();
    const auto name = generator->getName();

    for (int i = 0; i < 6; ++i)
    {
        // The mutations build on each other, so the last frame is rendered after six of them.
        // Morph meanwhile goes from 0 to 1 in steps of 0.2.
        generator->mutate (1.0f);
        const auto frame = renderOne (*generator, (float) i / 5.0f);
        EXPECT_TRUE (allFinite (frame)) << "after mutation " << i;
        EXPECT_LE (peakOf (frame), GetParam().extremeCeiling) << "after mutation " << i;
    }

    // For Chaos Core only the prefix of the name is fixed, so the rest may change with a mutation.
    // The other generators must keep their full name.
    if (name.startsWith ("Chaos Core"))
        EXPECT_TRUE (generator->getName().startsWith ("Chaos Core"));
    else
        EXPECT_EQ (generator->getName(), name); // mutation keeps the identity
}

// The case name becomes the suffix of the test name, so GoogleTest needs it to be unique and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P (AllGenerators, GeneratorContractTest, ::testing::ValuesIn (allGenerators()),
                          [] (const auto& info)
                          { return info.param.name; });

//==============================================================================
std::unique_ptr<Combiner_FM> makeSineFmPair()
{
    // Both oscillators carry the same parameter ids, such as 100 for the ratio. A write by id
    // alone therefore reaches both, and only the paths carrier.ratio and modulator.ratio tell them
    // apart. The tests below rest on this.
    return std::make_unique<Combiner_FM> (makeSine(), makeSine(), 0.0f, 0.0f);
}

// The key is wrapped in juce::String to select the by-name overload of getParameter.
float carrierRatio (const IGenerator& g) { return g.getParameter (juce::String ("carrier.ratio")); }
float modulatorRatio (const IGenerator& g) { return g.getParameter (juce::String ("modulator.ratio")); }

// The tests compare whole log lines, so wording, spacing and separators of these reports are part
// of what is checked.
const juce::String collisionPrefix = "IGenerator::setParametersFromSnapshots collision-detected | recipe=";
const juce::String migrationPrefix = "IGenerator::setParametersFromSnapshots legacy-broadcast-migration | recipe=";

TEST (IGeneratorTest, DefaultFindParameterIdMatchesKeysExactly)
{
    AethericGlass leaf;
    EXPECT_EQ (leaf.findParameterId (""), -1);
    EXPECT_EQ (leaf.findParameterId ("Fundamental"), -1); // labels are not keys
    // A write under an unknown key is dropped without effect, so the fundamental keeps its default
    // of 220. A read under an unknown key gives 0.
    leaf.setParameter (juce::String ("Fundamental"), 999.0f);
    EXPECT_EQ (leaf.getParameter (AethericGlass::fundamentalId), 220.0f);
    EXPECT_EQ (leaf.getParameter (juce::String ("Fundamental")), 0.0f);

    Combiner_Mixer mixer (makeSine(), makeSineFmPair(), 0.5f, 0.5f);
    EXPECT_EQ (mixer.findParameterId ("a.ratio"), 100);
    // The path leads through the children: b is the FM pair, and its index has id 200. The result
    // is the plain id and does not say which child it belongs to. Case matters, as the next line
    // shows.
    EXPECT_EQ (mixer.findParameterId ("b.fm.index"), 200);
    EXPECT_EQ (mixer.findParameterId ("A.ratio"), -1);
    EXPECT_EQ (mixer.findParameterId (""), -1);
}

TEST (IGeneratorTest, PlainFormAppliesEveryValueByIdWithoutReports)
{
    CapturingLogger log;
    AethericGlass leaf;
    // The plain form goes by id alone, in list order. The path and the kind are ignored, and of
    // the two writes to id 1 the later one, 400, remains.
    leaf.setParametersFromSnapshots ({ { 1, "ignored.path", 300.0f, 1 }, { 1, {}, 400.0f, 2 }, { 3, {}, 0.25f, 0 } });

    EXPECT_EQ (leaf.getParameter (AethericGlass::fundamentalId), 400.0f);
    EXPECT_EQ (leaf.getParameter (AethericGlass::densityId), 0.25f);
    EXPECT_TRUE (log.lines.isEmpty());
}

TEST (IGeneratorTest, EmptySnapshotListAppliesNothingAndLogsNothing)
{
    CapturingLogger log;
    auto fm = makeSineFmPair();
    fm->setParametersFromSnapshots ({});
    EXPECT_EQ (carrierRatio (*fm), 1.0f);
    EXPECT_TRUE (log.lines.isEmpty());
}

TEST (IGeneratorTest, RepeatedCurrentKeyAppliesBothInOrderAndReportsCollision)
{
    CapturingLogger log;
    auto fm = makeSineFmPair();
    // Kind 2 marks a current snapshot, which is addressed by its path. Both writes are carried
    // out, so the carrier ends at 3 while the modulator stays at 1.
    fm->setParametersFromSnapshots ({ { 100, "carrier.ratio", 2.0f, 2 }, { 100, "carrier.ratio", 3.0f, 2 } });

    EXPECT_EQ (carrierRatio (*fm), 3.0f);
    EXPECT_EQ (modulatorRatio (*fm), 1.0f);
    // The size is asserted first because the next line reads entry 0.
    ASSERT_EQ (log.lines.size(), 1);
    EXPECT_EQ (log.lines[0], collisionPrefix + "Sine (FM) | collisions=key=carrier.ratio x2");
}

TEST (IGeneratorTest, RepeatedUnnamedIdCollidesAsCurrentAndFoldsAsLegacy)
{
    {
        CapturingLogger log;
        auto fm = makeSineFmPair();
        // Current snapshots without a path are grouped by id instead, and the report names the
        // group as id=200. No migration line follows, because these are not legacy entries.
        fm->setParametersFromSnapshots ({ { 200, {}, 4.0f, 2 }, { 200, {}, 5.0f, 2 } });
        EXPECT_EQ (fm->getParameter (Combiner_FM::kIndexId), 5.0f);
        ASSERT_EQ (log.lines.size(), 1);
        EXPECT_EQ (log.lines[0], collisionPrefix + "Sine (FM) | collisions=id=200 x2");
    }
    {
        // Legacy: one write of id 100 with the later value; id 100 is on both oscillators.
        CapturingLogger log;
        auto fm = makeSineFmPair();
        fm->setParametersFromSnapshots ({ { 100, {}, 2.0f, 1 }, { 100, {}, 3.0f, 1 } });
        EXPECT_EQ (carrierRatio (*fm), 3.0f);
        EXPECT_EQ (modulatorRatio (*fm), 3.0f);
        // The collision report comes before the migration report. In the latter, snapshots counts
        // the entries folded together and topologyMatches the parameters in the graph that carry
        // the id.
        ASSERT_EQ (log.lines.size(), 2);
        EXPECT_EQ (log.lines[0], collisionPrefix + "Sine (FM) | collisions=id=100 x2");
        EXPECT_EQ (log.lines[1], migrationPrefix + "Sine (FM) | migrated=id=100 snapshots=2 topologyMatches=2");
    }
}

TEST (IGeneratorTest, LegacySnapshotWithNamePathIsAppliedById)
{
    CapturingLogger log;
    auto fm = makeSineFmPair();
    // For kind 1 the path does not narrow the write. Although it names only the modulator, the
    // carrier is changed too.
    fm->setParametersFromSnapshots ({ { 100, "modulator.ratio", 4.0f, 1 } });

    EXPECT_EQ (carrierRatio (*fm), 4.0f);
    EXPECT_EQ (modulatorRatio (*fm), 4.0f);
    ASSERT_EQ (log.lines.size(), 1);
    EXPECT_EQ (log.lines[0], migrationPrefix + "Sine (FM) | migrated=id=100 snapshots=1 topologyMatches=2");
}

TEST (IGeneratorTest, LegacyBroadcastReachesEveryOscillatorOfAMixOfFour)
{
    CapturingLogger log;
    // The mixers are nested two deep, so the broadcast must go down through both levels to reach
    // the four oscillators.
    Combiner_Mixer mix (std::make_unique<Combiner_Mixer> (makeSine(), makeSine(), 0.5f, 0.5f),
                        std::make_unique<Combiner_Mixer> (makeSine(), makeSine(), 0.5f, 0.5f), 0.5f, 0.5f);
    mix.setParametersFromSnapshots ({ { 100, {}, 2.5f, 1 } });

    for (const auto* key : { "a.a.ratio", "a.b.ratio", "b.a.ratio", "b.b.ratio" })
        EXPECT_EQ (mix.getParameter (juce::String (key)), 2.5f) << key;

    ASSERT_EQ (log.lines.size(), 1);
    // The recipe name of nested mixers is flattened into one list without brackets.
    EXPECT_EQ (log.lines[0], migrationPrefix + "Sine + Sine + Sine + Sine | migrated=id=100 snapshots=1 topologyMatches=4");
}

TEST (IGeneratorTest, LegacyIdOfSingleOrNoTopologyMatchIsAppliedWithoutMigration)
{
    CapturingLogger log;
    Source_Oscillator sine (Source_Oscillator::sine, 1.0f, 0.5f, 0.5f);
    // Id 100 matches one parameter here, so there is nothing to broadcast and no migration to
    // report. Id 555 matches none and is dropped without a log line.
    sine.setParametersFromSnapshots ({ { 100, {}, 3.0f, 1 }, { 101, {}, 0.3f, 0 }, { 555, {}, 1.0f, 1 } });

    EXPECT_EQ (sine.getParameter (Source_Oscillator::kRatioId), 3.0f);
    EXPECT_EQ (sine.getParameter (Source_Oscillator::kPulseWidthId), 0.3f);
    EXPECT_TRUE (log.lines.isEmpty());
}

TEST (IGeneratorTest, KindThreeIsCurrentAndKindZeroIsLegacy)
{
    CapturingLogger log;
    auto fm = makeSineFmPair();
    // Kinds 0 and 1 count as legacy, 2 and 3 as current. The named write sets the carrier to 5,
    // then the legacy write sets both ratios to 2. One goes by key and the other by id, so this is
    // not a collision.
    fm->setParametersFromSnapshots ({ { 100, "carrier.ratio", 5.0f, 3 }, { 100, {}, 2.0f, 0 } });

    EXPECT_EQ (carrierRatio (*fm), 2.0f);
    EXPECT_EQ (modulatorRatio (*fm), 2.0f);
    ASSERT_EQ (log.lines.size(), 1);
    EXPECT_TRUE (log.lines[0].startsWith (migrationPrefix));
}

TEST (IGeneratorTest, MixedListKeepsEachLegacyIdAtItsFirstPlace)
{
    CapturingLogger log;
    auto fm = makeSineFmPair();
    fm->setParametersFromSnapshots ({ { 100, {}, 2.0f, 1 }, { 100, "carrier.ratio", 5.0f, 2 }, { 100, {}, 3.0f, 1 } });

    // The folded legacy write (value 3) runs first, then the named write of the carrier.
    EXPECT_EQ (carrierRatio (*fm), 5.0f);
    EXPECT_EQ (modulatorRatio (*fm), 3.0f);
    ASSERT_EQ (log.lines.size(), 2);
    // The count is 2 and not 3, because the named write of the carrier belongs to a different
    // group although it has the same id.
    EXPECT_EQ (log.lines[0], collisionPrefix + "Sine (FM) | collisions=id=100 x2");
    EXPECT_EQ (log.lines[1], migrationPrefix + "Sine (FM) | migrated=id=100 snapshots=2 topologyMatches=2");
}

TEST (IGeneratorTest, CollisionItemsListIdsAscendingThenKeysAscending)
{
    CapturingLogger log;
    auto fm = makeSineFmPair();
    // The groups are given out of order, with the modulator before the carrier and id 200 before
    // id 100, so the sorted report cannot come from list order. All entries are of kind 2, so no
    // migration line is expected.
    fm->setParametersFromSnapshots ({ { 100, "modulator.ratio", 1.0f, 2 }, { 100, "modulator.ratio", 1.0f, 2 }, { 200, {}, 1.0f, 2 }, { 200, {}, 1.0f, 2 }, { 100, "carrier.ratio", 1.0f, 2 }, { 100, "carrier.ratio", 1.0f, 2 }, { 100, {}, 1.0f, 2 }, { 100, {}, 1.0f, 2 }, { 100, {}, 1.0f, 2 } });

    ASSERT_EQ (log.lines.size(), 1);
    EXPECT_EQ (log.lines[0], collisionPrefix + "Sine (FM) | collisions=id=100 x3, id=200 x2, key=carrier.ratio x2, key=modulator.ratio x2");
}
} // namespace
} // namespace OMBRIX::Generators
