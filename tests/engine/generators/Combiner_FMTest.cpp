// The phase-modulation combiner: its read law, key-path routing into nested
// children, by-id broadcast, the index parameter and the snapshot layout.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::makeSine;
using TestSupport::renderOne;

// Builds small graphs of oscillators under the phase-modulation combiner and checks both its audio
// and its parameter addressing. For audio, the tests render the same kinds of children separately
// and recompute the interpolated carrier read by hand. For parameters, a key path names one node,
// with each combiner consuming a prefix, while a bare numeric id is broadcast to the children. The
// combiner takes ownership of its children, so reference frames come from separate instances.
// Snapshots carry the full paths and can be loaded into another graph of the same shape.
std::unique_ptr<IGenerator> makeSaw (float ratio = 1.0f)
{
    return std::make_unique<Source_Oscillator> (Source_Oscillator::saw, ratio, 0.5f, 0.5f);
}

// With no modulation the output is still not a plain copy of the carrier, because phase i/2048 is
// stretched over 2047 steps.
TEST (Combiner_FMTest, ZeroIndexResamplesTheCarrier)
{
    Combiner_FM fm (makeSaw(), makeSine(), 0.0f, 0.0f);
    const auto out = renderOne (fm, 0.3f);

    auto reference = makeSaw();
    const auto carrier = renderOne (*reference, 0.3f);

    for (int i = 0; i < 2048; ++i)
    {
        // Sample 1024 reads position 1023.5, halfway between two carrier samples. The last sample
        // reads just above 2046, so the wrap in the next-sample index is never reached in this
        // test.
        const auto q = ((float) i / 2048.0f) * 2047.0f;
        const auto k = (int) q;
        const auto f = q - (float) k;
        const auto expected = carrier[(size_t) k] + (carrier[(size_t) ((k + 1) % 2048)] - carrier[(size_t) k]) * f;
        ASSERT_NEAR (out[(size_t) i], expected, 1.0e-6f) << i;
    }
}

// The index moves linearly with morph from 2 to 10, giving 6 at the middle. A modulator sample of
// 1 then shifts the read by 6 times 0.1, or 0.6 of a cycle.
TEST (Combiner_FMTest, IndexDisplacesTheReadPositionByTheModulator)
{
    Combiner_FM fm (makeSaw(), makeSine(), 2.0f, 10.0f);
    const auto out = renderOne (fm, 0.5f); // index 6

    auto carrierSource = makeSaw();
    auto modulatorSource = makeSine();
    const auto carrier = renderOne (*carrierSource, 0.5f);
    const auto modulator = renderOne (*modulatorSource, 0.5f);

    for (int i = 0; i < 2048; i += 31)
    {
        auto q = 6.0f * modulator[(size_t) i] * 0.1f + (float) i / 2048.0f;
        // Subtracting the floor wraps the phase into one cycle in both directions: -0.1 becomes
        // 0.9, where a plain truncation would leave it negative and index before the start of the
        // carrier.
        q = (q - std::floor (q)) * 2047.0f;
        const auto k = (int) q;
        const auto expected = carrier[(size_t) k] + (carrier[(size_t) ((k + 1) % 2048)] - carrier[(size_t) k]) * (q - (float) k);
        EXPECT_NEAR (out[(size_t) i], expected, 1.0e-5f) << i;
    }
}

// Id 100 is the ratio in each oscillator, so it is ambiguous inside a combiner; only a key path
// can address one child.
TEST (Combiner_FMTest, ByIdReachesBothChildrenAndByNameOnlyItsPath)
{
    Combiner_FM fm (makeSine(), makeSine(), 1.0f, 1.0f);

    fm.setParameter (100, 3.0f);
    EXPECT_EQ (fm.getParameter (juce::String ("carrier.ratio")), 3.0f);
    EXPECT_EQ (fm.getParameter (juce::String ("modulator.ratio")), 3.0f);

    fm.setParameter (juce::String ("modulator.ratio"), 5.0f);
    EXPECT_EQ (fm.getParameter (juce::String ("carrier.ratio")), 3.0f);
    EXPECT_EQ (fm.getParameter (juce::String ("modulator.ratio")), 5.0f);
    // Reading by id asks the carrier first, hence 3 and not the modulator's 5.
    EXPECT_EQ (fm.getParameter (100), 3.0f);

    fm.setParameter (juce::String ("carrier."), 7.0f); // nothing after the dot reaches no child
    // Without the dot there is no prefix to split off, so the name matches no child and the write
    // is dropped.
    fm.setParameter (juce::String ("carrierratio"), 7.0f);
    EXPECT_EQ (fm.getParameter (juce::String ("carrier.ratio")), 3.0f);

    // A zero carrier value defers to the modulator.
    Combiner_FM zeroCarrier (std::make_unique<Source_Oscillator> (Source_Oscillator::sine, 0.0f, 0.5f, 0.5f), makeSine (2.0f), 1.0f, 1.0f);
    // Zero doubles as the sign that nothing was found, so a carrier ratio that really is 0 is
    // hidden by the modulator's 2.
    EXPECT_EQ (zeroCarrier.getParameter (100), 2.0f);
}

// Each level removes the text up to the first dot and hands the rest to that child, so paths can
// go as deep as the graph does.
TEST (Combiner_FMTest, NestedKeyPathsReachTheInnerCarrier)
{
    Combiner_FM outer (std::make_unique<Combiner_FM> (makeSine(), makeSine(), 1.0f, 1.0f), makeSine(), 1.0f, 1.0f);

    outer.setParameter (juce::String ("carrier.carrier.ratio"), 4.0f);
    EXPECT_EQ (outer.getParameter (juce::String ("carrier.carrier.ratio")), 4.0f);
    EXPECT_EQ (outer.getParameter (juce::String ("carrier.modulator.ratio")), 1.0f);
    EXPECT_EQ (outer.getParameter (juce::String ("modulator.ratio")), 1.0f);

    outer.setParameter (juce::String ("carrier.fm.index"), 9.0f);
    EXPECT_EQ (outer.getParameter (juce::String ("carrier.fm.index")), 9.0f);
    EXPECT_EQ (outer.getParameter (juce::String ("fm.index")), 1.0f);
    // The lookup resolves the whole path but returns only the inner id, 200, which the outer
    // combiner uses as well. To reach the inner index again, keep the path rather than this id.
    EXPECT_EQ (outer.findParameterId ("carrier.fm.index"), 200);

    // By id, the index stops at the first FM combiner on the path.
    outer.setParameter (200, 12.0f);
    EXPECT_EQ (outer.getParameter (juce::String ("fm.index")), 12.0f);
    EXPECT_EQ (outer.getParameter (juce::String ("carrier.fm.index")), 9.0f);
}

// Follows the index from a sweep set at construction to a fixed value after a write, and then
// through repeated mutation.
TEST (Combiner_FMTest, IndexWriteIsClampedAndStopsMovingWithMorph)
{
    Combiner_FM fm (makeSaw(), makeSine(), 0.0f, 16.0f);
    EXPECT_NE (renderOne (fm, 0.0f), renderOne (fm, 1.0f));

    fm.setParameter (juce::String ("fm.index"), 40.0f);
    EXPECT_EQ (fm.getParameter (Combiner_FM::kIndexId), 16.0f);
    // The write is clamped from 40 to 16 and replaces both ends of the sweep. The frames match
    // because neither child changes with morph, leaving the index as the only possible source of a
    // difference.
    EXPECT_EQ (renderOne (fm, 0.0f), renderOne (fm, 1.0f));

    fm.setParameter (Combiner_FM::kIndexId, -1.0f);
    EXPECT_EQ (fm.getParameter (Combiner_FM::kIndexId), 0.0f);

    // Starting from 0, the index must stay between 0 and 3.3 after each of 50 full mutations, so
    // the limit applies to the running result and not just to a single step.
    for (int i = 0; i < 50; ++i)
    {
        fm.mutate (1.0f);
        ASSERT_GE (fm.getParameter (Combiner_FM::kIndexId), 0.0f);
        ASSERT_LE (fm.getParameter (Combiner_FM::kIndexId), 3.3f);
    }
}

// Descriptions and snapshots differ in length: the saw does not list its pulse width as a control,
// yet its snapshot still includes it, giving four entries against five.
TEST (Combiner_FMTest, DescriptionsAndSnapshotsCarryPrefixedPaths)
{
    Combiner_FM fm (makeSaw(), std::make_unique<Source_Oscillator> (Source_Oscillator::square, 2.0f, 0.3f, 0.3f), 1.5f, 3.0f);
    EXPECT_EQ (fm.getName(), "Saw (FM)");

    const auto params = fm.getParameters();
    ASSERT_EQ (params.size(), 4u);
    EXPECT_EQ (params[0].key, "carrier.ratio");
    EXPECT_EQ (params[0].label, "Carrier Ratio");
    EXPECT_EQ (params[1].key, "modulator.ratio");
    EXPECT_EQ (params[2].key, "modulator.pulsewidth");
    EXPECT_EQ (params[2].label, "Modulator Shape/PWM");
    EXPECT_EQ (params[3].id, 200);
    EXPECT_EQ (params[3].key, "fm.index");
    EXPECT_EQ (params[3].label, "FM Index");
    // The listed default is the index at morph 0, taken from the constructor, and the snapshot
    // below reports the same 1.5.
    EXPECT_EQ (params[3].defaultValue, 1.5f);

    const auto snapshots = fm.getParameterSnapshots();
    ASSERT_EQ (snapshots.size(), 5u);
    const char* paths[] = { "carrier.ratio", "carrier.pulsewidth", "modulator.ratio", "modulator.pulsewidth", "fm.index" };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ (snapshots[i].namePath, paths[i]);
        EXPECT_EQ (snapshots[i].kind, 2);
    }
    EXPECT_EQ (snapshots[3].value, 0.3f);
    EXPECT_EQ (snapshots[4].value, 1.5f);

    // The snapshots restore a graph of the same shape exactly.
    Combiner_FM restored (makeSaw(), std::make_unique<Source_Oscillator> (Source_Oscillator::square, 1.0f, 0.5f, 0.5f), 0.0f, 0.0f);
    restored.setParametersFromSnapshots (snapshots);
    EXPECT_EQ (restored.getParameter (juce::String ("modulator.ratio")), 2.0f);
    EXPECT_EQ (restored.getParameter (juce::String ("modulator.pulsewidth")), 0.3f);
    EXPECT_EQ (restored.getParameter (juce::String ("fm.index")), 1.5f);
}
} // namespace
} // namespace OMBRIX::Generators
