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

#include <array>
#include <complex>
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

/** The magnitude of JUCE's own LPF24 ladder, measured from its impulse response (small enough for
    its tanh stages to stay on their slope through zero, large enough to stay clear of the rounding
    of its table index). The rounding leaves a faint cycle behind a resonant ring whose period can
    lock to a whole number of samples, so the frequencies asked for are not whole fractions of the
    rate. */
double juceLadderMagnitude (float cutoffHz, float resonance, double f)
{
    juce::dsp::LadderFilter<float> ladder;
    ladder.setMode (juce::dsp::LadderFilter<float>::Mode::LPF24);
    ladder.prepare ({ rate, 512, 1 });
    ladder.setCutoffFrequencyHz (cutoffHz);
    ladder.setResonance (resonance);
    ladder.setDrive (1.2f);
    ladder.reset();

    constexpr float impulse = 0.03f;
    std::vector<float> response (65536, 0.0f);
    response[0] = impulse;
    juce::AudioBuffer<float> buffer (1, 512);

    for (size_t start = 0; start < response.size(); start += 512)
    {
        buffer.copyFrom (0, 0, response.data() + start, 512);
        juce::dsp::AudioBlock<float> block (buffer);
        juce::dsp::ProcessContextReplacing<float> context (block);
        ladder.process (context);
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + 512, response.begin() + (std::ptrdiff_t) start);
    }

    return dftMagnitude (response, f, rate) / impulse;
}

/** The vowel's first row of formants at Q q, panned and summed into two channels (0 dB band-passes,
    as the model's sections are), as the power mean of the channels. */
double vowelRowZeroPowerMean (double f, double q)
{
    constexpr double formants[] { 680.0, 1120.0, 2650.0, 3100.0, 3400.0 };
    constexpr double pans[] { -0.8, 0.6, 0.0, -0.4, 0.9 };
    std::complex<double> left, right;

    for (size_t k = 0; k < 5; ++k)
    {
        const auto angle = (pans[k] + 1.0) * juce::MathConstants<double>::pi / 4.0;
        const auto section = bandPassResponse (f, formants[k], q, rate);
        left += std::cos (angle) * section;
        right += std::sin (angle) * section;
    }

    return std::sqrt (0.5 * (std::norm (left) + std::norm (right)));
}

/** The formant model's three state-variable band-passes (peak gain Q) in series, tapped after each. */
double formantTapSum (double f, const std::array<double, 3>& centres, double q)
{
    std::complex<double> series = 1.0, sum;

    for (const auto centre : centres)
    {
        series *= q * bandPassResponse (f, centre, q, rate);
        sum += series;
    }

    return std::abs (sum);
}

/** The feedback all-pass cascade at its cutoff, where every stage turns the phase by half a turn
    and so the cascade passes with phase 0: only the loop's one-sample delay is left. */
double phaseAtCutoff (double feedback, double cutoffHz)
{
    const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * cutoffHz / rate);
    return 1.0 / std::abs (1.0 - feedback * z1);
}

std::vector<MagnitudeCase> magnitudeCases()
{
    const auto formantShift1 = 1.0; // cutoff 6680 Hz
    const auto peakBelow = [] (double f, double fc, double q)
    {
        const auto w = prewarped (f, fc, rate);
        return (1.0 + w * w) / std::abs (std::complex<double> (1.0 - w * w, w / q));
    };

    return {
        { "ladder near its cutoff is JUCE's ladder", 0, 1000, 0, 0, 0, 0, 1013, juceLadderMagnitude (1000, 0, 1013), 1e-3 },
        { "ladder an octave above, resonance 0.5", 0, 1000, 0.5f, 0, 0, 0, 2027, juceLadderMagnitude (1000, 0.5f, 2027), 1e-3 },
        { "ladder at its resonant peak", 0, 2000, 0.8f, 0, 0, 0, 1903, juceLadderMagnitude (2000, 0.8f, 1903), 1e-2 },
        { "LP12 at cutoff gives its Q of 0.5", 1, 1000, 0, 0, 0, 0, 1000, 0.5, 1e-3 },
        { "LP12 at full resonance peaks at its Q of 25", 1, 1000, 1, 0, 0, 0, 1000, 25.0, 2e-2 },
        { "LP12 drive lifts the level by (1 + 9 d) / (1 + d / 2)", 1, 1000, 0, 0.5f, 0, 0, 100,
          lowPassMagnitude (100, 1000, 0.5, rate) * 5.5 / 1.25, 1e-4 },
        { "HP12 two octaves below", 2, 1000, 0.5f, 0, 0, 0, 250, highPassMagnitude (250, 1000, 12.75, rate), 1e-4 },
        { "BP12 at its centre is its Q", 3, 2000, 0.2f, 0, 0, 0, 2000, 5.4, 1e-3 },
        { "BP12 an octave below", 3, 2000, 0.2f, 0, 0, 0, 1000, 5.4 * bandPassMagnitude (1000, 2000, 5.4, rate), 1e-4 },
        { "Notch at its centre", 4, 1000, 0.3f, 0, 0, 0, 1000, 0.0, 1e-3 },
        { "Peak at its centre is twice its Q", 5, 1000, 0.3f, 0, 0, 0, 1000, 2.0 * 7.85, 1e-2 },
        { "Peak far below its centre", 5, 1000, 0.3f, 0, 0, 0, 40, peakBelow (40, 1000, 7.85), 1e-4 },
        { "Formant at the first resonator", 6, 6680, 0, 0, 0, 0, 800,
          0.33 * formantTapSum (800, { 800 * formantShift1, 1150 * formantShift1, 2900 * formantShift1 }, 5), 1e-3 },
        { "Formant at 20 kHz shifts the resonators up an octave", 6, 20000, 0.5f, 0, 0, 0, 2300,
          0.33 * formantTapSum (2300, { 1600, 2300, 5800 }, 15), 1e-3 },
        { "Formant drive with a shaper lifts the level by the root of its gain", 6, 6680, 0, 0.5f, 1, 0, 800,
          0.33 * std::sqrt (5.5) * formantTapSum (800, { 800, 1150, 2900 }, 5), 1e-3 },
        { "Comb without feedback passes DC at 2: the input plus the line", 7, 10010, 0, 0.5f, 0, 261.63f, 0, 2.0, 1e-6 },
        { "Morph 0 is the low-pass", 8, 1000, 0, 0, 0, 0, 1000, 0.707, 1e-3 },
        { "Morph 0.5 is the band-pass, at its Q at the centre", 8, 1000, 0.5f, 0, 0, 0, 1000, 0.707, 1e-3 },
        { "Morph 1 is the high-pass", 8, 1000, 1, 0, 0, 0, 500, highPassMagnitude (500, 1000, 0.707, rate), 1e-4 },
        { "Vowel first vowel, Q 2, at twice its level", 9, 6680, 0, 0, 0, 0, 680, 2.0 * vowelRowZeroPowerMean (680, 2), 1e-3 },
        { "Vowel band-pass feedback character, Q 15, without drive", 9, 6680, 0.7f, 0, 3, 0, 1120,
          2.0 * (1.0 + 15.0 * std::pow (13.0 / 36.0, 2.0)) * vowelRowZeroPowerMean (1120, 15), 1e-3 },
        { "Phase 4 stages at the cutoff, full feedback", 10, 1000, 1, 0, 1, 0, 1000, phaseAtCutoff (0.98, 1000), 1e-2 },
        { "Phase 8 stages, feedback held at 0.94", 10, 1000, 1, 0, 3, 0, 1000, phaseAtCutoff (0.94, 1000), 1e-2 },
        { "SEM character 0 is the low-pass", 11, 1000, 0, 0, 0, 0, 1000, 0.5, 1e-3 },
        { "SEM character 3 is the band-pass, at its Q at the centre", 11, 1000, 0.4f, 0, 3, 0, 1000, 10.3, 1e-2 },
        { "SEM drive lifts the level by (1 + 4 d) / (1 + d / 2)", 11, 1000, 0, 0.5f, 0, 0, 100,
          lowPassMagnitude (100, 1000, 0.5, rate) * 3.0 / 1.25, 1e-4 },
        { "Varislope passes DC at (1 - 0.4 r) / (1 + 4 r)", 12, 1000, 0.5f, 0, 3, 0, 0, 0.8 / 3.0, 1e-4 },
        { "Varislope DC with drive: the drive's gain g into g (1 - 0.4 r) / (1 + 4 g r)", 12, 1000, 0.25f, 0.25f, 0, 0, 0,
          2.0 * 0.9 / 3.0, 1e-4 },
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

TEST (FilterModelFactoryTest, CombTeethSitAtMultiplesOfItsNoteAndMoveHalfwayWithInvertedFeedback)
{
    // Cutoff 10010 Hz tunes the comb to the note itself; drive 0.5 is positive feedback without
    // diffusion, drive 0.49 inverted feedback with next to none. The output adds the input to the
    // line, which cancels where the line is half a period long: the inverted comb's teeth sit on
    // those zeros and stand only a few times above its troughs.
    constexpr float noteHz = 261.63f;
    auto positive = makePrepared (7);
    auto inverted = makePrepared (7);
    positive->setParameters (10010, 1, 0.5f, 0, noteHz);
    inverted->setParameters (10010, 1, 0.49f, 0, noteHz);

    for (const auto k : { 1.0, 2.0, 3.0 })
    {
        const auto multiple = k * noteHz, halfway = (k + 0.5) * noteHz;
        EXPECT_GT (positive->magnitudeAt (multiple, rate), 20.0 * positive->magnitudeAt (halfway, rate)) << k;
        EXPECT_GT (inverted->magnitudeAt (halfway, rate), 2.0 * inverted->magnitudeAt (multiple, rate)) << k;
    }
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
