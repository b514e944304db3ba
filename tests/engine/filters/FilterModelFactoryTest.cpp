// The contract that every filter model created by the factory keeps: its
// closed-form magnitude for each of the thirteen types, defaults for non-finite
// controls, and self-reset when its state turns non-finite.
#include "engine/filters/FilterModelFactory.h"

#include "engine/filters/FilterConstants.h"
#include "engine/filters/LadderFilterModel.h"
#include "engine/filters/PhaseFilterModel.h"
#include "engine/filters/SvfFilterModel.h"

#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace OMBRIXFilters;
using namespace FilterTestHelpers;

namespace
{
constexpr double rate = 48000.0;
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

std::unique_ptr<BaseFilter> makePrepared (int type, double sampleRate = rate)
{
    auto model = createFilterModel (type);
    model->prepare ({ sampleRate, 64, 2 });
    return model;
}

struct MagnitudeCase
{
    const char* name;
    int type;
    float cutoffHz, resonance, drive;
    int character;
    float keyHz;
    double frequencyHz;
    double expected;
    double tolerance;
};

double vowelRowZeroSum (double f, double q)
{
    double sum = 0.0;

    for (auto formant : { 680.0, 1120.0, 2650.0, 3100.0, 3400.0 })
        sum += bandPassMagnitude (f, formant, q, rate);

    return sum;
}

std::vector<MagnitudeCase> magnitudeCases()
{
    const auto tanEighthPi = std::tan (juce::MathConstants<double>::pi / 8.0);
    const auto phaseHalfTurnHz = 1000.0 * (1.0 + tanEighthPi) / (1.0 - tanEighthPi);
    const auto formantShift1 = 1.0; // cutoff 6680 Hz

    return {
        { "ladder at cutoff, resonance 0 is -6 dB", 0, 1000, 0, 0, 0, 0, 1000, 0.707 * 0.707, 1e-3 },
        { "ladder an octave above, resonance 0.5", 0, 1000, 0.5f, 0, 0, 0, 2000,
          std::pow (lowPassMagnitude (2000, 1000, 0.707 + 24.293 * 0.5, rate), 2.0), 1e-3 },
        { "LP12 at cutoff gives its Q of 0.5", 1, 1000, 0, 0, 0, 0, 1000, 0.5, 1e-3 },
        { "LP12 display Q tops out at 18", 1, 1000, 1, 0, 0, 0, 1000, 18.0, 2e-2 },
        { "HP12 two octaves below", 2, 1000, 0.5f, 0, 0, 0, 250, highPassMagnitude (250, 1000, 9.25, rate), 1e-4 },
        { "BP12 at its centre is 0 dB", 3, 2000, 0.2f, 0, 0, 0, 2000, 1.0, 1e-3 },
        { "BP12 an octave below", 3, 2000, 0.2f, 0, 0, 0, 1000, bandPassMagnitude (1000, 2000, 4.0, rate), 1e-4 },
        { "Notch at its centre", 4, 1000, 0.3f, 0, 0, 0, 1000, 0.0, 1e-3 },
        { "Peak at its centre is +6 dB", 5, 1000, 0.3f, 0, 0, 0, 1000, std::pow (10.0, 0.3), 1e-3 },
        { "Peak far below its centre", 5, 1000, 0.3f, 0, 0, 0, 40, peakMagnitude (40, 1000, 5.75, std::pow (10.0, 0.3), rate), 1e-4 },
        { "Formant at the first resonator", 6, 6680, 0, 0, 0, 0, 800,
          0.33 * (1.0 + bandPassMagnitude (800, 1150 * formantShift1, 5, rate) + bandPassMagnitude (800, 2900 * formantShift1, 5, rate)), 1e-3 },
        { "Formant at 20 kHz shifts the resonators up an octave", 6, 20000, 0.5f, 0, 0, 0, 2300,
          0.33 * (bandPassMagnitude (2300, 1600, 15, rate) + 1.0 + bandPassMagnitude (2300, 5800, 15, rate)), 1e-3 },
        { "Comb peak at twice the comb frequency", 7, 10010, 1, 0.5f, 0, 261.63f, 2.0 * 261.63, 100.0, 1.0 },
        { "Comb trough between its teeth", 7, 10010, 1, 0.5f, 0, 261.63f, 1.5 * 261.63, 1.0 / 1.99, 1e-3 },
        { "Comb with inverted feedback swaps teeth and troughs", 7, 10010, 1, 0.0f, 0, 261.63f, 1.5 * 261.63, 100.0, 1.0 },
        { "Morph 0 is the low-pass", 8, 1000, 0, 0, 0, 0, 1000, 0.707, 1e-3 },
        { "Morph 0.5 is the band-pass", 8, 1000, 0.5f, 0, 0, 0, 1000, 1.0, 1e-3 },
        { "Morph 1 is the high-pass", 8, 1000, 1, 0, 0, 0, 500, highPassMagnitude (500, 1000, 0.707, rate), 1e-4 },
        { "Vowel first vowel, Q 2", 9, 6680, 0, 0, 0, 0, 680, 1.6 * vowelRowZeroSum (680, 2), 1e-3 },
        { "Vowel band-pass feedback character, Q 15", 9, 6680, 0.7f, 0, 3, 0, 1120, 1.3111111 * vowelRowZeroSum (1120, 15), 1e-3 },
        { "Phase 4 stages at the cutoff, full feedback", 10, 1000, 1, 0, 1, 0, 1000, 1.0 / (1.0 - 0.98), 1e-2 },
        { "Phase 4 stages half a turn away", 10, 1000, 1, 0, 1, 0, phaseHalfTurnHz, 1.0 / (1.0 + 0.98), 1e-4 },
        { "Phase 8 stages, feedback held at 0.94", 10, 1000, 1, 0, 3, 0, 1000, 1.0 / (1.0 - 0.94), 1e-3 },
        { "SEM character 0 is the low-pass", 11, 1000, 0, 0, 0, 0, 1000, 0.5, 1e-3 },
        { "SEM character 3 is the band-pass", 11, 1000, 0.4f, 0, 3, 0, 1000, 1.0, 1e-3 },
        { "Varislope 24 dB is the squared low-pass", 12, 1000, 0, 0, 3, 0, 1000, 0.707 * 0.707, 1e-3 },
        { "Varislope 6 dB is the root of the low-pass", 12, 1000, 0, 0, 0, 0, 1000, std::sqrt (0.707), 1e-3 },
    };
}
} // namespace

TEST (FilterModelFactoryTest, MagnitudeOfEveryTypeMatchesItsClosedForm)
{
    std::set<int> typesCovered;

    for (const auto& c : magnitudeCases())
    {
        SCOPED_TRACE (c.name);
        auto model = makePrepared (c.type);
        model->setParameters (c.cutoffHz, c.resonance, c.drive, c.character, c.keyHz);
        EXPECT_NEAR (model->magnitudeAt (c.frequencyHz, rate), c.expected, c.tolerance);
        typesCovered.insert (c.type);
    }

    EXPECT_EQ ((int) typesCovered.size(), kNumFilterTypes);
}

TEST (FilterModelFactoryTest, TypesMapToTheirModels)
{
    EXPECT_NE (dynamic_cast<LadderFilterModel*> (createFilterModel (lp24Ladder).get()), nullptr);
    EXPECT_NE (dynamic_cast<SvfFilterModel*> (createFilterModel (peak).get()), nullptr);
    EXPECT_NE (dynamic_cast<PhaseFilterModel*> (createFilterModel (phaseFilter).get()), nullptr);
    EXPECT_NE (dynamic_cast<LadderFilterModel*> (createFilterModel (13).get()), nullptr);
    EXPECT_NE (dynamic_cast<LadderFilterModel*> (createFilterModel (-1).get()), nullptr);
}

TEST (FilterModelFactoryTest, NonFiniteControlsGiveTheModelDefaults)
{
    // The defaults of each model: cutoff, resonance, drive and key frequency that
    // a model treats a NaN or infinity as (the comb's default tuning is 1000 Hz).
    struct Defaults
    {
        int type;
        float cutoffHz, resonance, drive, keyHz;
    };
    const Defaults defaults[] = {
        { 0, 20000, 0, 0, 0 },
        { 1, 20000, 0, 0, 0 },
        { 2, 20000, 0, 0, 0 },
        { 3, 20000, 0, 0, 0 },
        { 4, 20000, 0, 0, 0 },
        { 5, 20000, 0, 0, 0 },
        { 6, 20000, 0, 0, 0 },
        { 7, 10010, 0, 0.5f, 1000 },
        { 8, 20000, 0, 0, 0 },
        { 9, 20000, 0, 0, 0 },
        { 10, 1000, 0, 0, 0 },
        { 11, 1000, 0.1f, 0, 0 },
        { 12, 1000, 0, 0, 0 },
    };

    for (const auto& d : defaults)
    {
        for (const auto bad : { notANumber, infinity, -infinity })
        {
            SCOPED_TRACE ("type " + std::to_string (d.type) + " with " + std::to_string (bad));
            auto model = makePrepared (d.type);
            auto reference = makePrepared (d.type);
            model->setParameters (bad, bad, bad, 0, bad);
            reference->setParameters (d.cutoffHz, d.resonance, d.drive, 0, d.keyHz);

            for (const auto f : { 50.0, 700.0, 3000.0, 15000.0 })
                EXPECT_DOUBLE_EQ (model->magnitudeAt (f, rate), reference->magnitudeAt (f, rate)) << f;

            const auto output = processSignal (*model, makeNoise (512, 0.5f, 7), 2, 64);
            EXPECT_TRUE (std::all_of (output.begin(), output.end(), [] (float x)
                                      { return std::isfinite (x); }));
        }
    }
}

TEST (FilterModelFactoryTest, MagnitudeQueriesWithBadArgumentsAreFlat)
{
    for (int type = 0; type < kNumFilterTypes; ++type)
    {
        SCOPED_TRACE (type);
        auto model = makePrepared (type);
        model->setParameters (800, 0.5f, 0.2f, 1, 220);
        EXPECT_EQ (model->magnitudeAt (std::numeric_limits<double>::quiet_NaN(), rate), 1.0);
        EXPECT_EQ (model->magnitudeAt (1000, 0.0), 1.0);
        EXPECT_EQ (model->magnitudeAt (1000, std::numeric_limits<double>::infinity()), 1.0);
    }
}

TEST (FilterModelFactoryTest, ModelWithNonFiniteStateResetsItself)
{
    for (int type = 0; type < kNumFilterTypes; ++type)
    {
        SCOPED_TRACE (type);
        auto model = makePrepared (type);
        model->setParameters (1200, 0.6f, 0.3f, 1, 220);

        // A NaN and an infinity reach the model's memories; afterwards the model
        // must come back by itself instead of putting out NaN forever.
        auto poisoned = makeNoise (64, 0.5f, 3);
        poisoned[10] = notANumber;
        poisoned[40] = infinity;
        processSignal (*model, poisoned, 2, 64);

        const auto after = processSignal (*model, makeNoise (8192, 0.5f, 4), 2, 64);
        const auto lastQuarter = std::vector<float> (after.end() - 2048, after.end());
        EXPECT_TRUE (std::all_of (lastQuarter.begin(), lastQuarter.end(), [] (float x)
                                  { return std::isfinite (x); }));
        EXPECT_GT (peakAbsolute (lastQuarter), 1.0e-4f);
    }
}
