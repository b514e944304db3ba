// The crossfade combiner: the mix law at and between its ends, naming, the
// "a." and "b." key paths of nested mixes, and by-id broadcast.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::makeSine;
using TestSupport::renderOne;

// Checks the crossfade combiner with simple oscillators as children, alone and nested. Rendering
// weighs the two child frames by a mix amount that runs between two constructor values as morph
// goes from 0 to 1. Names and parameter lists are gathered from the children, with "a." or "b."
// put in front of each key at every level. Numeric ids are passed down unchanged, so they repeat
// across leaves and only key paths single one out.
std::unique_ptr<IGenerator> makeSaw()
{
    return std::make_unique<Source_Oscillator> (Source_Oscillator::saw, 1.0f, 0.5f, 0.5f);
}

std::unique_ptr<IGenerator> makeSquare()
{
    return std::make_unique<Source_Oscillator> (Source_Oscillator::square, 1.0f, 0.5f, 0.5f);
}

// A constant mix of 0 or 1 must return one child bit for bit, with no trace of the other.
TEST (Combiner_MixerTest, EndsGiveEachChildExactlyAndTheMiddleBlends)
{
    auto saw = makeSaw();
    auto square = makeSquare();
    const auto sawFrame = renderOne (*saw, 0.5f);
    const auto squareFrame = renderOne (*square, 0.5f);

    Combiner_Mixer allA (makeSaw(), makeSquare(), 0.0f, 0.0f);
    EXPECT_EQ (renderOne (allA, 0.5f), sawFrame);

    Combiner_Mixer allB (makeSaw(), makeSquare(), 1.0f, 1.0f);
    EXPECT_EQ (renderOne (allB, 0.5f), squareFrame);

    Combiner_Mixer sweep (makeSaw(), makeSquare(), 0.0f, 1.0f);
    // The sweep from 0 to 1 at morph 0.25 gives a mix of 0.25, so a quarter of the square and
    // three quarters of the saw. The child frames were rendered at morph 0.5, which is valid only
    // because these oscillators do not change with morph.
    const auto quarter = renderOne (sweep, 0.25f);
    for (size_t i = 0; i < 2048; i += 101)
        EXPECT_NEAR (quarter[i], 0.25f * squareFrame[i] + 0.75f * sawFrame[i], 1.0e-6f);
}

// Four identical leaves make the paths the only way to tell the parameters apart, as all of them
// report id 100.
TEST (Combiner_MixerTest, NestedMixesNameAndKeyEveryLeaf)
{
    Combiner_Mixer mix (std::make_unique<Combiner_Mixer> (makeSine(), makeSine(), 0.5f, 0.5f),
                        std::make_unique<Combiner_Mixer> (makeSine(), makeSine(), 0.5f, 0.5f), 0.5f, 0.5f);
    EXPECT_EQ (mix.getName(), "Sine + Sine + Sine + Sine");

    const auto params = mix.getParameters();
    ASSERT_EQ (params.size(), 4u);
    const char* keys[] = { "a.a.ratio", "a.b.ratio", "b.a.ratio", "b.b.ratio" };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (params[i].key, keys[i]);
        EXPECT_EQ (params[i].id, 100);
    }
    EXPECT_EQ (params[1].label, "A B Ratio");

    mix.setParameter (juce::String ("b.a.ratio"), 6.0f);
    EXPECT_EQ (mix.getParameter (juce::String ("b.a.ratio")), 6.0f);
    EXPECT_EQ (mix.getParameter (juce::String ("b.b.ratio")), 1.0f);
    // A first letter other than a or b leads to no child, and the read falls back to 0.
    EXPECT_EQ (mix.getParameter (juce::String ("c.a.ratio")), 0.0f);
    EXPECT_EQ (mix.findParameterId ("b.b.ratio"), 100);
}

// The mixer adds no entry of its own, so the four parameters are three from the FM pair and one
// from the sine.
TEST (Combiner_MixerTest, FmPairUnderAMixerListsItsIndexUnderThePrefix)
{
    Combiner_Mixer mix (std::make_unique<Combiner_FM> (makeSine(), makeSine(), 1.0f, 2.0f), makeSine(), 0.0f, 1.0f);

    const auto params = mix.getParameters();
    ASSERT_EQ (params.size(), 4u);
    EXPECT_EQ (params[0].key, "a.carrier.ratio");
    EXPECT_EQ (params[0].label, "A Carrier Ratio");
    EXPECT_EQ (params[1].key, "a.modulator.ratio");
    EXPECT_EQ (params[2].key, "a.fm.index");
    EXPECT_EQ (params[2].label, "A FM Index");
    EXPECT_EQ (params[2].id, 200);
    EXPECT_EQ (params[3].key, "b.ratio");

    const auto snapshots = mix.getParameterSnapshots();
    // Seven entries: ratio and pulse width for each of the three oscillators, plus the FM index.
    // The pair's index follows both of its children, which puts it at position 4, ahead of
    // everything under b.
    ASSERT_EQ (snapshots.size(), 7u);
    EXPECT_EQ (snapshots[4].namePath, "a.fm.index");
    EXPECT_EQ (snapshots[5].namePath, "b.ratio");
    EXPECT_EQ (snapshots[6].namePath, "b.pulsewidth");
}

// Writes by id go to both sides, while a read returns the first side's value unless that is 0.
TEST (Combiner_MixerTest, ByIdReachesBothChildrenAndReadsPreferA)
{
    Combiner_Mixer mix (makeSine(), makeSine(), 0.5f, 0.5f);
    mix.setParameter (100, 2.0f);
    EXPECT_EQ (mix.getParameter (juce::String ("a.ratio")), 2.0f);
    EXPECT_EQ (mix.getParameter (juce::String ("b.ratio")), 2.0f);

    Combiner_Mixer zeroA (std::make_unique<Source_Oscillator> (Source_Oscillator::sine, 0.0f, 0.5f, 0.5f), makeSine (3.0f), 0.5f, 0.5f);
    EXPECT_EQ (zeroA.getParameter (100), 3.0f);
    // An id unknown to both children also reads as 0, so callers cannot tell it from a parameter
    // that is set to 0.
    EXPECT_EQ (zeroA.getParameter (555), 0.0f);
}
} // namespace
} // namespace OMBRIX::Generators
