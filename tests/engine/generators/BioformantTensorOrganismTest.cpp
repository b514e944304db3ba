// Bioformant Tensor Organism: parameter clamping and the dirty flag, snapshots by key,
// table read-out and buffer shapes, mutation limits, and the bounds every built table
// keeps (frame peak, low-band energy, continuous and looping phase tracks).
#include "GeneratorTestSupport.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/bioformant/OrganismRebuild.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using namespace Bioformant;
using TestSupport::renderOne;

// Checks the organism generator from two sides. Some tests drive a whole organism through its
// parameter calls and renders, while others call the table builder directly and inspect frames,
// harmonic amplitudes and phases. Parameter values travel as one array indexed by parameter id,
// starting from the keyed defaults and then overridden per case. A write that changes a value sets
// the rebuild flag, and the next render clears it, so the flag has to be read before rendering.
// The direct builds serve as the reference for what a rendered organism should return.
ParameterValues defaultValues()
{
    return keyedDefaults (parameterTable());
}

// Tables are held on the heap and filled in place by the builder. Tests that call this get a
// complete build without an organism, so no parameter clamping, rebuild flag or morph
// interpolation stands between the values and the result.
std::unique_ptr<OrganismTables> buildTables (const ParameterValues& values)
{
    auto tables = std::make_unique<OrganismTables>();
    buildOrganismTables (values, *tables);
    return tables;
}

// Covers what setParameter stores for fractional, out-of-range and non-finite input, then how ids
// and keys that match nothing behave.
TEST (BioformantTensorOrganismTest, WritesAreClampedAndDiscreteOnesRounded)
{
    struct Case
    {
        int id;
        float written;
        float stored;
    };
    // Both ends and both kinds of control appear here. A discrete 12.6 would round to 13 but ends
    // at the limit of 12, a continuous 0.3 passes through untouched, and NaN must come back as the
    // finite value 1.0 because a stored NaN would spread into the tables.
    const Case cases[] = {
        { speciesId, 2.4f, 2.0f },
        { speciesId, 2.5f, 3.0f }, // halves round away from zero
        { cavityCountId, 12.6f, 12.0f },
        { formantSpreadId, -3.0f, -1.0f },
        { zMigrationId, 0.3f, 0.3f },
        { breathMixId, std::numeric_limits<float>::quiet_NaN(), 1.0f },
        { phaseLawId, -7.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto owner = std::make_unique<BioformantTensorOrganism>(); // too large for a stack
        auto& organism = *owner;
        organism.setParameter (c.id, c.written);
        EXPECT_EQ (organism.getParameter (c.id), c.stored) << "id " << c.id << " written " << c.written;
    }

    // A fresh organism is needed here so the snapshot below holds untouched starting values.
    const auto owner = std::make_unique<BioformantTensorOrganism>();

    auto& organism = *owner;
    const auto before = organism.getParameterSnapshots();
    // Ids run from 0 to 16, so 17 is the first one past the end and -1 the first one before the
    // start. Writes to either are ignored and a read gives 0, which means a result of 0 does not
    // prove that an id exists.
    organism.setParameter (17, 1.0f);
    organism.setParameter (-1, 1.0f);
    EXPECT_EQ (organism.getParameter (17), 0.0f);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (organism.getParameterSnapshots()[i].value, before[i].value);

    // String access matches the full key only. "Grit" is not a key, so reading it gives 0 just as
    // an unknown id does, even though bto.grit holds 0.8 at this point.
    organism.setParameter (juce::String ("bto.grit"), 0.8f);
    EXPECT_EQ (organism.getParameter (gritId), 0.8f);
    EXPECT_EQ (organism.getParameter (juce::String ("bto.grit")), 0.8f);
    EXPECT_EQ (organism.getParameter (juce::String ("Grit")), 0.0f);
    EXPECT_EQ (organism.findParameterId ("bto.normMode"), normModeId);
}

// The flag decides whether a render has to build the table again, so it must follow changes in
// stored values rather than calls to the setters.
TEST (BioformantTensorOrganismTest, OnlyARealChangeMarksTheTableForRebuild)
{
    const auto owner = std::make_unique<BioformantTensorOrganism>();
    auto& organism = *owner;
    // A new organism starts out needing a build, as no table exists until the first render.
    EXPECT_TRUE (organism.needsRebuild());
    renderOne (organism, 0.0f);
    EXPECT_FALSE (organism.needsRebuild());

    organism.setParameter (throatLengthId, 0.55f); // the value it already holds
    // The comparison has to use the value after rounding: 2.3 becomes 2, which is the current
    // species, so nothing changes. Comparing the raw 2.3 with 2 would trigger a needless rebuild.
    organism.setParameter (speciesId, 2.3f);       // rounds to the species it already has
    // Amounts of zero or less are no mutation at all and must leave the flag alone.
    organism.mutate (0.0f);
    organism.mutate (-1.0f);
    EXPECT_FALSE (organism.needsRebuild());

    organism.setParameter (throatLengthId, 0.6f);
    EXPECT_TRUE (organism.needsRebuild());
    renderOne (organism, 0.3f);
    EXPECT_FALSE (organism.needsRebuild());

    // Snapshot loading is the exception to the rule above: it marks the table for rebuild even
    // when the list is empty and no value changes.
    organism.setParametersFromSnapshots ({});
    EXPECT_TRUE (organism.needsRebuild());
}

// When a snapshot carries a key, the key decides the target and the id is disregarded. The id is
// used only when the key is empty.
TEST (BioformantTensorOrganismTest, NamedSnapshotsApplyByKeyAndUnknownKeysAreSkipped)
{
    const auto owner = std::make_unique<BioformantTensorOrganism>();
    auto& organism = *owner;
    // Four cases in order: a known key beats a conflicting id, so grit is written and species
    // keeps 2; an unknown key is skipped without falling back to its id, so the nasal branch keeps
    // 0.15; an empty key uses the id; an empty key with id 40, beyond the last one, is dropped.
    organism.setParametersFromSnapshots ({ { speciesId, "bto.grit", 0.9f },
                                           { nasalBranchId, "bto.unknown", 0.9f },
                                           { turbulenceId, {}, 0.7f },
                                           { 40, {}, 0.7f } });

    EXPECT_EQ (organism.getParameter (gritId), 0.9f);
    EXPECT_EQ (organism.getParameter (speciesId), 2.0f);
    EXPECT_EQ (organism.getParameter (nasalBranchId), 0.15f);
    EXPECT_EQ (organism.getParameter (turbulenceId), 0.7f);

    const auto snapshots = organism.getParameterSnapshots();
    // Stops the test on a wrong count, since the loop uses the same index into the parameter
    // table. Position, id and table row must agree, and the mutation test relies on this when it
    // indexes snapshots by id.
    ASSERT_EQ (snapshots.size(), 17u);
    for (size_t i = 0; i < snapshots.size(); ++i)
    {
        EXPECT_EQ (snapshots[i].id, (int) i);
        EXPECT_EQ (snapshots[i].namePath, parameterTable()[i].key);
        EXPECT_EQ (snapshots[i].kind, kCurrentSnapshotKind);
    }
}

// Morph 0 to 1 spans 64 frames, so the read position is morph times 63, with linear interpolation
// between the two frames around it.
TEST (BioformantTensorOrganismTest, MorphReadsTheTableBetweenNeighbouringFrames)
{
    const auto tables = buildTables (defaultValues());
    auto organism = makeBioformantTensorOrganism();

    const auto& first = tables->frames[0];
    const auto& last = tables->frames[63];
    // Exact comparison is intended: at both ends the read must return the stored frame itself, and
    // morphs outside 0 to 1 are held at the nearest end.
    EXPECT_EQ (renderOne (*organism, 0.0f), std::vector<float> (first.begin(), first.end()));
    EXPECT_EQ (renderOne (*organism, 1.0f), std::vector<float> (last.begin(), last.end()));
    EXPECT_EQ (renderOne (*organism, -2.0f), renderOne (*organism, 0.0f));
    EXPECT_EQ (renderOne (*organism, 3.0f), renderOne (*organism, 1.0f));

    // 0.5 times 63 is 31.5, so the result is the even average of frames 31 and 32.
    const auto mid = renderOne (*organism, 0.5f);
    for (size_t j = 0; j < 2048; ++j)
        ASSERT_NEAR (mid[j], 0.5f * (tables->frames[31][j] + tables->frames[32][j]), 1.0e-6f) << j;
}

// Buffers of the wrong length are resized to 2048 samples and keep their channel count, except
// that a buffer with no channels is given one.
TEST (BioformantTensorOrganismTest, EveryChannelGetsTheFrameAndOddBuffersAreResized)
{
    auto organism = makeBioformantTensorOrganism();
    const auto reference = renderOne (*organism, 0.4f);

    juce::AudioBuffer<float> stereo (2, 2048);
    organism->renderFrame (0.4f, stereo);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (std::vector<float> (stereo.getReadPointer (channel), stereo.getReadPointer (channel) + 2048), reference);

    juce::AudioBuffer<float> empty;
    organism->renderFrame (0.4f, empty);
    EXPECT_EQ (empty.getNumChannels(), 1);
    EXPECT_EQ (empty.getNumSamples(), 2048);

    // Checking the last of three channels shows that the copy covers the resized buffer and not
    // just its first channel.
    juce::AudioBuffer<float> shortBuffer (3, 512);
    organism->renderFrame (0.4f, shortBuffer);
    EXPECT_EQ (shortBuffer.getNumChannels(), 3);
    EXPECT_EQ (std::vector<float> (shortBuffer.getReadPointer (2), shortBuffer.getReadPointer (2) + 2048), reference);
}

// Repeats strong mutations and checks each step against the values held just before it. Mode and
// count controls such as the cavity count stay fixed, while species may move by at most one.
TEST (BioformantTensorOrganismTest, MutationMovesContinuousControlsBySmallStepsOnly)
{
    const auto owner = std::make_unique<BioformantTensorOrganism>();
    auto& organism = *owner;
    organism.setParameter (cavityCountId, 11.0f);
    organism.setParameter (normModeId, 1.0f);

    for (int i = 0; i < 20; ++i)
    {
        const auto before = organism.getParameterSnapshots();
        organism.mutate (5.0f); // counts as 1
        EXPECT_TRUE (organism.needsRebuild());

        EXPECT_EQ (organism.getParameter (cavityCountId), 11.0f);
        EXPECT_EQ (organism.getParameter (normModeId), 1.0f);
        // The step limit differs by control: at full amount the z migration may move 0.28 and the
        // throat length half of that. The small addition absorbs float rounding.
        EXPECT_LE (std::abs (organism.getParameter (zMigrationId) - before[zMigrationId].value), 0.28f + 1.0e-6f);
        EXPECT_LE (std::abs (organism.getParameter (throatLengthId) - before[throatLengthId].value), 0.14f + 1.0e-6f);
        EXPECT_LE (std::abs (organism.getParameter (speciesId) - before[speciesId].value), 1.0f);

        for (const auto& d : organism.getParameters())
        {
            EXPECT_GE (organism.getParameter (d.id), d.min) << d.label;
            EXPECT_LE (organism.getParameter (d.id), d.max) << d.label;
        }
    }
}

//==============================================================================
struct TableCase
{
    const char* name;
    std::vector<std::pair<int, float>> settings;
};

// Each case pushes several controls to an extreme together, because the bounds are most at risk
// from combinations rather than from one control alone.
std::vector<TableCase> tableCases()
{
    return {
        { "Defaults", {} },
        { "LoudGrittyBreath", { { gritId, 1.0f }, { breathMixId, 1.0f }, { turbulenceId, 1.0f }, { mucosaId, 1.0f }, { exciterModeId, 2.0f } } },
        { "BrightReedNormModeOne", { { speciesId, 1.0f }, { brightnessId, 1.0f }, { normModeId, 1.0f }, { exciterModeId, 4.0f } } },
        { "DarkQuietInsect", { { speciesId, 3.0f }, { brightnessId, 0.0f }, { exciterModeId, 3.0f }, { apertureId, 0.0f }, { cavityCountId, 2.0f } } },
        { "NasalChoirLooping", { { speciesId, 6.0f }, { nasalBranchId, 1.0f }, { vowelPathId, 3.0f }, { zMigrationId, -1.0f }, { phaseLawId, 3.0f } } },
    };
}

class BioformantTableTest : public ::testing::TestWithParam<TableCase>
{
};

// Walks all frames of one built table and checks samples, harmonic amplitudes and phases, so a
// failure names the frame or harmonic concerned.
TEST_P (BioformantTableTest, FramesAndHarmonicsStayWithinTheirBounds)
{
    auto values = defaultValues();
    // The id doubles as the array index. These writes bypass setParameter and its clamping and
    // rounding, so the cases must list values that are already valid.
    for (const auto& [id, value] : GetParam().settings)
        values[(size_t) id] = value;

    const auto tables = buildTables (values);
    const auto in = readInputs (values);

    for (size_t f = 0; f < (size_t) kTableFrames; ++f)
    {
        float peak = 0.0f;
        double sum = 0.0, squares = 0.0;
        for (const auto s : tables->frames[f])
        {
            // Finiteness comes first because std::max can let a NaN slip past the peak check.
            ASSERT_TRUE (std::isfinite (s)) << "frame " << f;
            peak = std::max (peak, std::abs (s));
            sum += s;
            squares += (double) s * s;
        }
        EXPECT_LE (peak, 0.988f) << "frame " << f;
        // A lower bound is needed as well, since an all-zero frame would satisfy every upper limit
        // here.
        EXPECT_GT (squares, 1.0e-6) << "frame " << f << " is silent";

        const auto& amplitude = tables->amplitude[f];
        // Sums the squared amplitudes of harmonics 1 to 32; index 0 is left out. The limit of 390
        // has a relative allowance of 1e-5 because the total is accumulated in float.
        float lowEnergy = 0.0f;
        for (size_t n = 1; n <= 32; ++n)
            lowEnergy += amplitude[n] * amplitude[n];
        EXPECT_LE (lowEnergy, 390.0f * (1.0f + 1.0e-5f)) << "frame " << f;

        // Rows are longer than the range of harmonics in use, and the entries from 901 upward must
        // stay exactly zero.
        for (size_t n = 901; n < (size_t) kHarmonicRowSize; ++n)
            ASSERT_EQ (amplitude[n], 0.0f) << "harmonic " << n;

        // Unwrapped tracks never jump by more than half a turn between frames.
        if (f > 0 && ! isCyclicPath (in.vowelPath))
        {
            for (size_t n = 1; n <= (size_t) kTopHarmonic; ++n)
                ASSERT_LE (std::abs (tables->phase[f][n] - tables->phase[f - 1][n]), kPi + 1.0e-4f) << "frame " << f << " harmonic " << n;
        }
    }

    // A looping path ends on the phases it started with.
    if (isCyclicPath (in.vowelPath))
    {
        // Frame 63 must meet frame 0 for the loop to close. The comparison is on raw phases, so a
        // track that ended a whole turn away would fail.
        for (size_t n = 1; n <= (size_t) kTopHarmonic; ++n)
            ASSERT_NEAR (tables->phase[63][n], tables->phase[0][n], 1.0e-3f) << "harmonic " << n;
    }
}

// Two builds from equal values must match bit for bit, which rules out random or leftover state in
// the builder.
TEST_P (BioformantTableTest, EqualParametersBuildIdenticalTables)
{
    auto values = defaultValues();
    for (const auto& [id, value] : GetParam().settings)
        values[(size_t) id] = value;

    const auto a = buildTables (values);
    const auto b = buildTables (values);
    EXPECT_EQ (a->frames, b->frames);
    EXPECT_EQ (a->phase, b->phase);

    // No case overrides the throat length, so this moves it from 0.55 to 0.56. It guards against a
    // builder that passes the equality checks by ignoring its input.
    values[(size_t) throatLengthId] += 0.01f;
    EXPECT_NE (buildTables (values)->frames, a->frames);
}

INSTANTIATE_TEST_SUITE_P (Settings, BioformantTableTest, ::testing::ValuesIn (tableCases()),
                          [] (const auto& info)
                          { return std::string (info.param.name); });
} // namespace
} // namespace OMBRIX::Generators
