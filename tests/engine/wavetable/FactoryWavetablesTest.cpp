// The 34 built-in tables: slot order and names, 64 finished frames per factory
// table (peak -0.1 dBFS, no DC), the same frames on every build (SHA-256 per
// table), a few frames checked against their formulas, and the mip invariants
// on every level of every frame, and the process-wide library that builds
// each table once, on first use.
#include "engine/wavetable/BuiltInWavetables.h"
#include "engine/wavetable/FactoryFrameFinishing.h"
#include "engine/wavetable/FactoryWavetables.h"

#include "platform/FftFactory.h"
#include "platform/ProcessShared.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <thread>

using namespace OMBRIX::Wavetable;

namespace
{
constexpr int frameSize = OMBRIX::kWavetableFrameSize;

// Building all the tables is costly, so the suite builds them once and its tests read that one set
// through table(). Tests must not change it, since later tests compare against the same frames.
class FactoryWavetablesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { tables = new std::vector<std::shared_ptr<WavetableSet>> (buildBuiltInWavetables()); }

    // The vector is owned through a raw static pointer, so it is freed here and not at process
    // exit.
    static void TearDownTestSuite()
    {
        delete tables;
        tables = nullptr;
    }

    // Slots count from one, as in the names list, while the vector counts from zero.
    static const WavetableSet& table (int slot) { return *(*tables)[(size_t) (slot - 1)]; }

    static std::vector<std::shared_ptr<WavetableSet>>* tables;
};

std::vector<std::shared_ptr<WavetableSet>>* FactoryWavetablesTest::tables = nullptr;

// Hashes the raw bytes of the frames in order, so a change in a single bit of a single sample
// gives another digest. The mip levels are not part of it.
juce::String tableDigest (const WavetableSet& set)
{
    juce::MemoryBlock bytes;

    for (const auto& frame : set.frames)
        bytes.append (frame.data(), frame.size() * sizeof (float));

    return juce::SHA256 (bytes).toHexString();
}

// A finished copy of a frame given by a formula, for comparison with a table.
std::vector<float> finished (float (*formula) (float t))
{
    std::vector<float> frame ((size_t) frameSize);

    for (int i = 0; i < frameSize; ++i)
        frame[(size_t) i] = formula ((float) i / (float) frameSize);

    // The tables hold finished frames, so the plain formula has to pass through the same rotation,
    // seam blend, DC removal and scaling before the two can be compared sample by sample.
    finaliseFactoryFrame (frame);
    return frame;
}

// The largest distance at one sample. It walks the length of a, so b must be at least as long.
float maxDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    auto d = 0.0f;

    for (size_t i = 0; i < a.size(); ++i)
        d = std::max (d, std::abs (a[i] - b[i]));

    return d;
}

// A saw from -1 to 1 whose jump at the wrap is rounded off within 1/2048 of a cycle on either
// side.
float blSaw (float t)
{
    auto blep = 0.0f;

    if (t < 1.0f / 2048.0f)
    {
        // x runs from 0 to 1 and the correction from -1 to 0. At t = 0 the saw is -1 and the
        // correction -1, which gives 0, the middle of the jump.
        const auto x = t * 2048.0f;
        blep = 2.0f * x - x * x - 1.0f;
    }
    else if (t > 1.0f - 1.0f / 2048.0f)
    {
        // Here x runs from -1 to 0 and the correction from 0 to 1, so the saw also approaches 0
        // from its top end and the two sides meet.
        const auto x = (t - 1.0f) * 2048.0f;
        blep = x * x + 2.0f * x + 1.0f;
    }

    return 2.0f * t - 1.0f - blep;
}
} // namespace

TEST_F (FactoryWavetablesTest, SlotOrderAndNamesAreFixed)
{
    const char* names[] = { "Basic Shapes", "Evolving Analog", "Digital Aggression", "Acoustic Hybrids", "Juno Chorus Pad",
                            "Moog Bass Morph", "Acid Screamer", "Polyphonic Brass", "Soft Sync Lead", "Neuro Bass Formant",
                            "Glassy Wavescanner", "Wavefolder Mayhem", "Glitch & Stutter", "FM Growl Machine", "Metallic Bell",
                            "Human Choir", "Crystal Spires", "Resonant Feedback", "Phased Interference", "Recursive Distortion",
                            "Harmonic Manifold", "Golden Choir", "Phi Supersaw", "Tamed Chaos", "Bio-Mechanical Voice",
                            "Lorenz Attractor Trace", "Cryogenic Buckling", "Recursive Fold-Distort", "Quantum Quantizer",
                            "Shepard-Risset Spiral", "Plasma Interaction", "Hyper-Comb Feedback", "Tchebyshev Morph",
                            "Void Texture Scramble" };

    // An assertion that ends the test, because table() indexes the vector without checking the
    // slot.
    ASSERT_EQ (tables->size(), (size_t) OMBRIX::kNumBuiltInWavetables);

    for (int slot = 1; slot <= OMBRIX::kNumBuiltInWavetables; ++slot)
    {
        EXPECT_EQ (table (slot).name, names[slot - 1]) << slot;
        EXPECT_EQ (table (slot).frames.size(), slot == 1 ? 4u : 64u) << slot;
        EXPECT_TRUE (table (slot).sourcePath.isEmpty());
    }
}

TEST_F (FactoryWavetablesTest, EveryFactoryFrameIsFinished)
{
    // Starts at slot 2 because Basic Shapes, in slot 1, is not a factory table.
    for (int slot = 2; slot <= OMBRIX::kNumBuiltInWavetables; ++slot)
    {
        for (size_t f = 0; f < table (slot).frames.size(); ++f)
        {
            const auto& frame = table (slot).frames[f];
            ASSERT_EQ (frame.size(), (size_t) frameSize);
            auto peak = 0.0f;

            for (auto v : frame)
                peak = std::max (peak, std::abs (v));

            // A silent frame has no peak to scale and stays at 0, so the peak is checked just for
            // frames with signal.
            if (peak > 0.0f)
            {
                EXPECT_NEAR (peak, kFactoryFramePeak, 1e-6f) << table (slot).name << " frame " << f;
            }

            // The sum starts from 0.0, a double, so rounding in a long float sum does not blur a
            // limit this small.
            EXPECT_LE (std::abs (std::accumulate (frame.begin(), frame.end(), 0.0) / frameSize), 1e-6) << table (slot).name << " frame " << f;
        }
    }
}

TEST_F (FactoryWavetablesTest, EveryBuildGivesTheSameFrames)
{
    // Builds everything a second time in the same process, so state left by the first build, such
    // as a random generator that was not seeded again, would show as another digest.
    const auto second = buildBuiltInWavetables();

    for (int slot = 1; slot <= OMBRIX::kNumBuiltInWavetables; ++slot)
        EXPECT_EQ (tableDigest (table (slot)), tableDigest (*second[(size_t) (slot - 1)])) << table (slot).name;
}

TEST_F (FactoryWavetablesTest, FramesFollowTheirFormulas)
{
    const auto sine = finished ([] (float t)
                                { return std::sin (6.2831855f * t); });
    EXPECT_LT (maxDifference (table (20).frames[0], sine), 1e-6f);            // Recursive Distortion starts at a sine
    EXPECT_LT (maxDifference (table (9).frames[0], finished (blSaw)), 1e-6f); // Soft Sync Lead: a plain saw
    EXPECT_LT (maxDifference (table (2).frames[0],
                              finished ([] (float t)
                                        { return std::tanh (std::sin (6.2831855f * t)); })),
               1e-6f); // Evolving Analog

    // Evolving Analog's last frame: a pulse of width 0.1 driven into tanh at 2.
    const auto& last = table (2).frames[63];
    // Counting positive samples gives the pulse width even after finishing. Rotation does not
    // change the count, and removing the DC keeps the signs apart: levels of 1 and -1 at width 0.1
    // have a mean of -0.8 and become 1.8 and -0.2.
    auto high = 0;

    for (auto v : last)
        high += v > 0.0f ? 1 : 0;

    EXPECT_NEAR ((double) high / frameSize, 0.1, 0.01);
}

TEST_F (FactoryWavetablesTest, MipInvariantsHoldOnEveryFrameOfEveryTable)
{
    std::vector<std::unique_ptr<juce::dsp::FFT>> ffts;

    // One transform per possible level length, from 2^6 = 64 to 2^11 = 2048 samples, stored at
    // index order - 6.
    for (int order = 6; order <= 11; ++order)
        ffts.push_back (OMBRIX::Platform::makeFft (order));

    // JUCE's frequency-only transform works in place and needs room for twice the transform size.
    std::vector<float> data (2 * frameSize);

    for (const auto& set : *tables)
    {
        ASSERT_TRUE (set->mipsBuilt) << set->name;
        ASSERT_EQ (set->mipLevels.size(), (size_t) OMBRIX::kWavetableMipLevels);
        // Starts at the largest int so that the first level passes; after that each level must
        // keep strictly fewer harmonics than the one before.
        auto previousLimit = std::numeric_limits<int>::max();

        for (int k = 0; k < OMBRIX::kWavetableMipLevels; ++k)
        {
            const auto& level = set->mipLevels[(size_t) k];
            ASSERT_EQ (level.length, WavetableSet::levelLength (k));
            ASSERT_EQ (level.harmonicLimit, WavetableSet::levelHarmonicLimit (k));
            ASSERT_LT (level.harmonicLimit, previousLimit);
            // Wrapping a position with a mask of length - 1 works for power-of-two lengths, which
            // the transform order below relies on too.
            ASSERT_EQ (level.mask, level.length - 1);
            ASSERT_EQ (level.samples.size(), (size_t) level.length * set->frames.size());
            previousLimit = level.harmonicLimit;
            const auto order = juce::roundToInt (std::log2 (level.length));
            auto& fft = *ffts[(size_t) (order - 6)];

            for (size_t f = 0; f < set->frames.size(); ++f)
            {
                // A level stores its frames one after another, so frame f begins at f x length.
                const auto* samples = level.samples.data() + f * (size_t) level.length;
                // The transform leaves its spectrum in the buffer, so the whole buffer is cleared
                // before the next frame is copied in.
                std::fill (data.begin(), data.end(), 0.0f);
                auto peak = 0.0f;

                for (int o = 0; o < level.length; ++o)
                {
                    ASSERT_TRUE (std::isfinite (samples[o]));
                    peak = std::max (peak, std::abs (samples[o]));
                    data[(size_t) o] = samples[o];
                }

                // The limit lies above the peak of a finished frame because cutting off harmonics
                // makes steep edges overshoot.
                ASSERT_LE (peak, 1.25f) << set->name;
                fft.performFrequencyOnlyForwardTransform (data.data(), true);
                double kept = 0.0, above = 0.0;

                // Splits the energy at the level's harmonic limit. Bin 0 is left out of both sums
                // and checked on its own below.
                for (int bin = 1; bin <= level.length / 2; ++bin)
                    (bin <= level.harmonicLimit ? kept : above) += (double) data[(size_t) bin] * data[(size_t) bin];

                // The transform is not normalised: a sine of amplitude 1 has magnitude length / 2
                // in its bin, and its square is 0.25 x length x length, which is 1024 for 64
                // samples.
                const auto fullScale = 0.25 * level.length * level.length; // a full-scale sine
                // The reference never drops below 40 dB under a full-scale sine. Without this
                // floor, a silent or very quiet frame would be measured against next to nothing,
                // and rounding noise would fail it.
                const auto reference = std::max (kept, 1e-4 * fullScale);
                // The tiny addend keeps the logarithm finite when there is no energy at all above
                // the limit.
                EXPECT_LT (10.0 * std::log10 ((above + 1e-30) / reference), -120.0) << set->name << " level " << k << " frame " << f;
                EXPECT_LT (data[0] / level.length, 1e-5f) << set->name << " level " << k << " frame " << f; // DC removed
            }
        }
    }
}

TEST_F (FactoryWavetablesTest, TheSharedLibraryBuildsEachTableOnceOnFirstUseAsTheFullBuildDoes)
{
    using Library = OMBRIX::ProcessShared<BuiltInWavetableLibrary>;
    // Holds as long as no one else in the process has the library. The suite's own tables come
    // from buildBuiltInWavetables and do not hold it.
    ASSERT_FALSE (Library::isHeld());
    // The build count belongs to the whole process and may already be above 0, so the test checks
    // how far it rises.
    const auto librariesBefore = Library::getNumBuilds();

    auto library = BuiltInWavetableLibrary::acquire();
    EXPECT_EQ (BuiltInWavetableLibrary::acquire(), library);
    EXPECT_EQ (Library::getNumBuilds(), librariesBefore + 1);
    EXPECT_EQ (library->getNumBuiltTables(), 1) << "only Basic Shapes is built with the library";
    EXPECT_TRUE (library->isBuilt (0));
    EXPECT_FALSE (library->isBuilt (1));
    EXPECT_EQ (library->getIfBuilt (1), nullptr) << "asking without building builds nothing";
    EXPECT_EQ (library->getNumBuiltTables(), 1);
    EXPECT_EQ (library->get (-1), nullptr);
    EXPECT_EQ (library->get (OMBRIX::kNumBuiltInWavetables), nullptr);

    // Eight threads ask for every table at once, each in its own order: each
    // table is built once, and every thread gets that one set.
    constexpr int numThreads = 8;
    // One list per thread, sized before the threads start, so each thread appends to its own list
    // and needs no lock.
    std::vector<std::vector<std::shared_ptr<WavetableSet>>> seen (numThreads);
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&, t]
                              {
            // 7 has no common factor with the 34 tables, so k x 7 visits each table once, and t x
            // 5 gives each thread its own starting point: thread 0 begins 0, 7, 14 and thread 1
            // begins 5, 12, 19. With 35 tables a thread would reach just five of them.
            for (int k = 0; k < OMBRIX::kNumBuiltInWavetables; ++k)
                seen[(size_t) t].push_back (library->get ((k * 7 + t * 5) % OMBRIX::kNumBuiltInWavetables)); });

    // The lists may be read only after all the threads have ended.
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (library->getNumBuiltTables(), OMBRIX::kNumBuiltInWavetables);

    // Repeats each thread's order and compares pointers, so a table that was built twice would
    // show as two different sets.
    for (int t = 0; t < numThreads; ++t)
        for (int k = 0; k < OMBRIX::kNumBuiltInWavetables; ++k)
            EXPECT_EQ (seen[(size_t) t][(size_t) k], library->get ((k * 7 + t * 5) % OMBRIX::kNumBuiltInWavetables));

    for (int slot = 1; slot <= OMBRIX::kNumBuiltInWavetables; ++slot)
    {
        // The reference stays valid after the returned pointer is gone because the library keeps
        // its own.
        const auto& built = *library->get (slot - 1);
        EXPECT_EQ (built.name, table (slot).name);
        EXPECT_EQ (BuiltInWavetableLibrary::getName (slot - 1), built.name) << "the name is known before the build";
        EXPECT_EQ (library->getIfBuilt (slot - 1).get(), &built);
        EXPECT_EQ (built.isFactory, slot > 1);
        EXPECT_EQ (built.frames, table (slot).frames) << built.name;
        ASSERT_EQ (built.mipLevels.size(), table (slot).mipLevels.size()) << built.name;

        for (size_t k = 0; k < built.mipLevels.size(); ++k)
            EXPECT_EQ (built.mipLevels[k].samples, table (slot).mipLevels[k].samples) << built.name << " level " << k;
    }

    // A set a voice still holds outlives the library; the next holder gets a new library.
    const std::weak_ptr<WavetableSet> held = library->get (5);
    // Index 9 is slot 10. This pointer plays the part of a voice that keeps its set, while index 5
    // is watched through a weak pointer that does not keep it.
    const auto stillPlaying = library->get (9);
    // The threads' lists own every set as well. They have to go before the library does, or the
    // watched set would not expire.
    seen.clear();
    library.reset();
    EXPECT_FALSE (Library::isHeld());
    EXPECT_TRUE (held.expired());
    EXPECT_EQ (stillPlaying->name, table (10).name);

    library = BuiltInWavetableLibrary::acquire();
    EXPECT_EQ (Library::getNumBuilds(), librariesBefore + 2);
    EXPECT_EQ (library->getNumBuiltTables(), 1);
    // The old set is still alive here, so its address cannot have been used again and a different
    // pointer proves a different set.
    EXPECT_NE (library->get (9), stillPlaying) << "a new library builds its own sets";
}
