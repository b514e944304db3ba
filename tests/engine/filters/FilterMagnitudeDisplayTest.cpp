// The filter display query: the curve it draws is the response of the filter
// that plays, and its cutoff override, filter prefix and flat answers.
#include "engine/filters/FilterMagnitudeDisplay.h"

#include "engine/filters/DualFilterUnit.h"
#include "engine/filters/FilterConstants.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <vector>

using namespace OMBRIXFilters;

namespace
{
/** One setting of a filter at a host rate. */
struct DisplayCase
{
    FilterDisplaySettings settings;
    double rate;
};

/** Settings that every type is drawn at: low, middle and high cutoffs, resonance from light to
    strong, each character, drive off and on, and host rates from 32 to 96 kHz (at 32 kHz the
    highest cutoff sits on the 0.45 × rate limit). */
std::vector<DisplayCase> displayCases()
{
    struct Setting
    {
        float cutoffHz, resonance, drive;
        int character;
        double rate;
    };
    constexpr Setting settings[] = {
        { 300.0f, 0.2f, 0.0f, 0, 48000.0 },
        { 1500.0f, 0.6f, 0.0f, 1, 48000.0 },
        { 6000.0f, 0.4f, 0.0f, 2, 48000.0 },
        { 900.0f, 0.8f, 0.5f, 3, 48000.0 },
        { 2500.0f, 0.5f, 0.3f, 1, 44100.0 },
        { 12000.0f, 0.3f, 0.15f, 0, 96000.0 },
        { 20000.0f, 0.7f, 0.0f, 2, 32000.0 },
        { 4000.0f, 0.9f, 0.8f, 1, 48000.0 },
        { 2000.0f, 0.8f, 0.0f, 0, 48000.0 },
    };

    std::vector<DisplayCase> cases;

    for (int type = 0; type < kNumFilterTypes; ++type)
        for (const auto& s : settings)
            cases.push_back ({ { type, s.cutoffHz, s.resonance, s.drive, s.character }, s.rate });

    return cases;
}

/** The Varislope's small-signal loop gain: the drive's gain into its tanh times its feedback. */
double driveGainTimesFeedback (const FilterDisplaySettings& s)
{
    return (1.0 + 4.0 * s.drive) * 4.0 * s.resonance;
}

/** Frequencies the comparison runs over: log-spaced from 20 Hz to 0.45 × rate. */
std::vector<double> sweepFrequencies (double rate)
{
    constexpr int points = 150;
    const auto low = std::log (20.0), high = std::log (kMaxCutoffFractionOfSampleRate * rate);
    std::vector<double> frequencies;

    for (int i = 0; i < points; ++i)
        frequencies.push_back (std::exp (low + (high - low) * i / (points - 1)));

    return frequencies;
}

/** The DFT of a signal at one frequency, by Goertzel's recursion in double precision. */
double dftMagnitude (const std::vector<float>& signal, double frequencyHz, double rate)
{
    const auto w = juce::MathConstants<double>::twoPi * frequencyHz / rate;
    const auto coefficient = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;

    for (const auto x : signal)
    {
        const auto s0 = (double) x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }

    return std::sqrt (juce::jmax (0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2));
}

/** An impulse small enough for every saturator to stay on its slope through zero. The ladder's
    tanh table is a straight line within ±0.039 of zero, but rounds its index in steps of about
    3e-7, which leaves a constant of that size behind a small impulse: it takes a larger one, of
    0.03 where it reaches the ladder past the voice's drive stage. */
float impulseFor (const FilterDisplaySettings& s)
{
    return s.type == lp24Ladder ? 0.03f / DualFilterUnit::ladderDriveSlope (s.drive, s.cutoffHz, s.character) : 1.0e-4f;
}

/** The response that plays, in dB at each frequency, and whether the filter rings on by itself
    (still above -60 dB of its impulse in the last block of the 65536 samples measured), in which
    case it has none. */
struct MeasuredResponse
{
    std::vector<double> db;
    bool ringsOn;
};

/** The impulse response of a voice's filter section playing the filter alone (filter 1, in
    series, at balance 0, for middle C), with the drive stage in front of a ladder, after its
    smoothers and crossfades have settled; for a stereo model (the vowel pans its formants) the
    power mean of the two channels. */
MeasuredResponse measureResponse (const DisplayCase& c, const std::vector<double>& frequencies)
{
    constexpr int blockSize = 512, settleBlocks = 64, responseBlocks = 128;
    const auto& s = c.settings;
    const auto impulse = impulseFor (s);

    DualFilterUnit unit;
    unit.prepare ({ c.rate, (juce::uint32) blockSize, 2 });
    unit.setFilterType (0, s.type);
    unit.routing = 0;
    unit.updateParameters (s.cutoffHz, s.resonance, s.drive, s.character, kMaxCutoffHz, 0.0f, 0.0f, 0, 0.0f, false, 60.0f, 1.0f,
                           0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false);

    juce::AudioBuffer<float> buffer (2, blockSize);
    std::array<std::vector<float>, 2> response;

    for (int b = 0; b < settleBlocks + responseBlocks; ++b)
    {
        buffer.clear();

        if (b == settleBlocks)
            for (int channel = 0; channel < 2; ++channel)
                buffer.setSample (channel, 0, impulse);

        unit.process (buffer, kDisplayKeyFrequencyHz);

        if (b >= settleBlocks)
            for (int channel = 0; channel < 2; ++channel)
                response[(size_t) channel].insert (response[(size_t) channel].end(), buffer.getReadPointer (channel),
                                                   buffer.getReadPointer (channel) + blockSize);
    }

    MeasuredResponse measured { {}, buffer.getMagnitude (0, blockSize) > 1.0e-3f * impulse };

    for (const auto f : frequencies)
    {
        const auto left = dftMagnitude (response[0], f, c.rate) / impulse;
        const auto right = response[1] == response[0] ? left : dftMagnitude (response[1], f, c.rate) / impulse;
        measured.db.push_back (10.0 * std::log10 (0.5 * (left * left + right * right)));
    }

    return measured;
}
} // namespace

TEST (FilterMagnitudeDisplayTest, EveryTypeDrawsTheResponseThatPlays)
{
    // Under -80 dB the curve is off the graph, and a notch's depth there says
    // more about rounding than about the filter.
    constexpr double floorDb = -80.0;
    constexpr double toleranceDb = 1.0;
    std::array<double, kNumFilterTypes> worstDb {};

    for (const auto& c : displayCases())
    {
        const auto& s = c.settings;
        const auto frequencies = sweepFrequencies (c.rate);
        const auto measured = measureResponse (c, frequencies);
        double worst = 0.0, worstAtHz = 0.0, drawnDb = 0.0, playedDb = 0.0;

        // The Varislope's drive raises the gain around its loop as well as into it: past a loop
        // gain of about 4 it oscillates by itself and has no response to draw. No other type
        // rings on at these settings.
        if (measured.ringsOn)
        {
            EXPECT_EQ (s.type, varislopeLpf) << "type " << s.type << ", cutoff " << s.cutoffHz << " Hz rings on";
            EXPECT_GT (driveGainTimesFeedback (s), 4.0) << "type " << s.type << ", cutoff " << s.cutoffHz << " Hz rings on";
            continue;
        }

        for (size_t i = 0; i < frequencies.size(); ++i)
        {
            const auto drawn = 20.0 * std::log10 (computeFilterMagnitudeAt (s, frequencies[i], 0.0f, c.rate));
            const auto played = measured.db[i];

            if (drawn < floorDb && played < floorDb)
                continue;

            if (std::abs (drawn - played) > worst)
            {
                worst = std::abs (drawn - played);
                worstAtHz = frequencies[i];
                drawnDb = drawn;
                playedDb = played;
            }
        }

        worstDb[(size_t) s.type] = juce::jmax (worstDb[(size_t) s.type], worst);
        EXPECT_LE (worst, toleranceDb) << "type " << s.type << ", cutoff " << s.cutoffHz << " Hz, resonance " << s.resonance
                                       << ", drive " << s.drive << ", character " << s.character << " at " << c.rate
                                       << " Hz: drawn " << drawnDb << " dB, played " << playedDb << " dB at "
                                       << worstAtHz << " Hz";
    }

    for (int type = 0; type < kNumFilterTypes; ++type)
        ::testing::Test::RecordProperty ("worstDbType" + std::to_string (type), juce::String (worstDb[(size_t) type], 3).toStdString());
}

TEST (FilterMagnitudeDisplayTest, CutoffOverrideReplacesTheParameter)
{
    FilterDisplaySettings bandPass;
    bandPass.type = 3;
    bandPass.cutoffHz = 2000;
    bandPass.resonance = 0.3f;

    auto at800 = bandPass;
    at800.cutoffHz = 800;

    for (const auto f : { 200.0, 800.0, 2000.0, 9000.0 })
        EXPECT_EQ (computeFilterMagnitudeAt (bandPass, f, 800.0f, 48000), computeFilterMagnitudeAt (at800, f, 0.0f, 48000)) << f;

    EXPECT_GT (computeFilterMagnitudeAt (bandPass, 2000, 0.0f, 48000), 4.0 * computeFilterMagnitudeAt (bandPass, 2000, 800.0f, 48000));
}

TEST (FilterMagnitudeDisplayTest, FlatWithoutSampleRateOrForUnknownTypes)
{
    FilterDisplaySettings settings;
    settings.cutoffHz = 500;

    EXPECT_EQ (computeFilterMagnitudeAt (settings, 5000, 0.0f, 0.0), 1.0);

    for (const auto type : { 13, -1, 100 })
    {
        settings.type = type;

        for (const auto f : { 20.0, 1000.0, 20000.0 })
            EXPECT_EQ (computeFilterMagnitudeAt (settings, f, 0.0f, 48000), 1.0);
    }
}

TEST (FilterMagnitudeDisplayTest, IndexZeroIsFilterOneAndEveryOtherIndexFilterTwo)
{
    EXPECT_EQ (filterParameterPrefix (0), "FILTER1_");
    EXPECT_EQ (filterParameterPrefix (1), "FILTER2_");
    EXPECT_EQ (filterParameterPrefix (5), "FILTER2_");
    EXPECT_EQ (filterParameterPrefix (-1), "FILTER2_");
}

TEST (FilterMagnitudeDisplayTest, OneModelForACurveAnswersAsOnePerPoint)
{
    const double frequencies[] = { 20.0, 150.0, 999.0, 4000.0, 12000.0, 20000.0 };
    constexpr int count = (int) std::size (frequencies);

    for (int type = 0; type < kNumFilterTypes; ++type)
    {
        FilterDisplaySettings settings;
        settings.type = type;
        settings.cutoffHz = 1200.0f;
        settings.resonance = 0.6f;
        settings.drive = 0.3f;
        settings.character = type % 4;

        double together[count];
        computeFilterMagnitudes (settings, frequencies, count, 0.0f, 48000.0, together);

        for (int i = 0; i < count; ++i)
            EXPECT_DOUBLE_EQ (together[i], computeFilterMagnitudeAt (settings, frequencies[i], 0.0f, 48000.0)) << "type " << type << " at " << frequencies[i];
    }

    FilterDisplaySettings unknown;
    unknown.type = 13;
    double flat[count];
    computeFilterMagnitudes (unknown, frequencies, count, 0.0f, 48000.0, flat);
    for (auto m : flat)
        EXPECT_EQ (m, 1.0);
}
