// A sample's attack through the pitch/time processor, against what the
// listener knows it by: the sample itself at the target pitch, resampled
// (read faster or slower, as a plain sampler plays it). At every shift from
// -24 to +24 semitones and time ratios 0.5, 1 and 2, a tone that starts at
// full level, a kick and a pluck keep the energy of their first 10 ms within
// 3 dB and of their first 24 ms within 1 dB of that reference. The table of
// every case is left in the test artefacts (pitch-time-attacks.txt).
#include <gtest/gtest.h>

#include "engine/samples/PitchTimeProcessor.h"
#include "engine/samples/WindowedSincResampler.h"
#include "support/TestEnvironment.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <future>

using namespace OMBRIX::Sampling;

namespace
{
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct AttackSource
{
    const char* name;
    std::vector<float> samples; ///< a second at kRate, its attack at frame 0
};

std::vector<AttackSource> attackSources()
{
    std::vector<float> tone (kRate), kick (kRate), pluck (kRate);
    double kickPhase = 0.0;
    juce::Random random (3);
    std::vector<float> string (kRate / 220, 0.0f);

    for (auto& v : string)
        v = 0.6f * (2.0f * random.nextFloat() - 1.0f);

    for (int i = 0; i < kRate; ++i)
    {
        const auto t = (double) i / kRate;
        tone[(size_t) i] = (float) (0.5 * std::sin (2.0 * kPi * 440.0 * t));

        // A sine kick falling from 160 Hz to 45 Hz, with a short click on top.
        kickPhase += 2.0 * kPi * (45.0 + 115.0 * std::exp (-t / 0.03)) / kRate;
        kick[(size_t) i] = (float) (0.8 * std::sin (kickPhase) * std::exp (-t / 0.25) + (i < 44 ? 0.3 * (1.0 - i / 44.0) : 0.0));

        // A plucked string (Karplus-Strong) at 220 Hz.
        auto& s = string[(size_t) (i % (int) string.size())];
        const auto next = string[(size_t) ((i + 1) % (int) string.size())];
        pluck[(size_t) i] = s;
        s = 0.498f * (s + next);
    }

    return { { "tone", tone }, { "kick", kick }, { "pluck", pluck } };
}

/** The source read at 2^(semitones/12) times its speed, by the windowed-sinc resampler. */
std::vector<float> resampledReference (const std::vector<float>& source, double semitones, std::int64_t frames)
{
    static const WindowedSincResampler resampler (10.0, 0.96);
    constexpr int kOutputRate = 1 << 16;
    const auto inputRate = (int) std::lround (std::exp2 (semitones / 12.0) * kOutputRate);
    return resampler.resample (source.data(), (std::int64_t) source.size(), inputRate, kOutputRate, frames);
}

double energyDbOfFirst (const std::vector<float>& v, int frames)
{
    double sum = 1.0e-30;

    for (int i = 0; i < std::min (frames, (int) v.size()); ++i)
        sum += (double) v[(size_t) i] * v[(size_t) i];

    return 10.0 * std::log10 (sum);
}

struct AttackFigure
{
    const char* source;
    double ratio;
    int semitones;
    double first10msDb = -100.0, first24msDb = -100.0; ///< render against the reference
    bool rendered = false;
};

std::vector<AttackFigure> measureAttacks (const AttackSource& source, double ratio)
{
    constexpr int first10ms = kRate / 100, first24ms = 24 * kRate / 1000;
    PitchTimeSourceAudio audio;
    audio.sampleRate = kRate;
    audio.channels.push_back (source.samples);
    std::vector<AttackFigure> figures;

    for (int semitones = -24; semitones <= 24; ++semitones)
    {
        auto& f = figures.emplace_back (AttackFigure { source.name, ratio, semitones });
        PitchTimeRenderSettings settings;
        settings.semitones = semitones;
        settings.timeRatio = ratio;
        settings.seed = 5905927;
        const auto r = processPitchTime (audio, settings, {}, {});
        if (r.code != PitchTimeResultCode::OK)
            continue;

        const auto reference = resampledReference (source.samples, semitones, first24ms);
        f.rendered = true;
        f.first10msDb = energyDbOfFirst (r.channels[0], first10ms) - energyDbOfFirst (reference, first10ms);
        f.first24msDb = energyDbOfFirst (r.channels[0], first24ms) - energyDbOfFirst (reference, first24ms);
    }

    return figures;
}

juce::String tableOf (const std::vector<AttackFigure>& figures)
{
    juce::String text ("source ratio shift   first 10 ms dB   first 24 ms dB\n");

    for (const auto& f : figures)
        text << juce::String (f.source).paddedRight (' ', 7) << juce::String (f.ratio, 1).paddedLeft (' ', 5)
             << juce::String (f.semitones).paddedLeft (' ', 6) << juce::String (f.first10msDb, 2).paddedLeft (' ', 17)
             << juce::String (f.first24msDb, 2).paddedLeft (' ', 17) << "\n";

    return text;
}
} // namespace

TEST (PitchTimeAttacks, EveryShiftAndRatioKeepsTheAttackOfTheResampledInput)
{
    std::vector<std::future<std::vector<AttackFigure>>> work;

    for (const auto& source : attackSources())
        for (const auto ratio : { 0.5, 1.0, 2.0 })
            work.push_back (std::async (std::launch::async, measureAttacks, source, ratio));

    std::vector<AttackFigure> all;

    for (auto& w : work)
        for (const auto& f : w.get())
            all.push_back (f);

    const auto table = tableOf (all);
    OMBRIX::Testing::testArtifactFolder().getChildFile ("pitch-time-attacks.txt").replaceWithText (table);
    std::cout << table;

    for (const auto& f : all)
    {
        SCOPED_TRACE (juce::String (f.source) + ", ratio " + juce::String (f.ratio) + ", " + juce::String (f.semitones) + " st");
        ASSERT_TRUE (f.rendered);
        EXPECT_NEAR (f.first10msDb, 0.0, 3.0);
        EXPECT_NEAR (f.first24msDb, 0.0, 1.0);
    }
}
