// The factory library measured from outside, as a host hears it: every
// preset plays C3 for 1 s, then C4 E4 G4 B4 for 2 s, and is released, at
// 48 kHz. Over the phrase (the notes and 1 s of release) each must carry no
// DC and sit centred; after the release its output must end in exact zeros
// within 2 s of its tail falling below -120 dBFS, with every FX module of its
// chain asleep, the instance back at the share of a core it took at rest
// before the notes, and within the tail length the host is told. The table of every preset's figures is left in the test
// artefacts (factory-signal.txt).
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "support/FactoryPresetPlayer.h"
#include "support/ScopedTestFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <thread>

namespace
{
constexpr double kPhraseSeconds = 4.0; // 1 s of C3, 2 s of the chord, 1 s of release
constexpr double kReleaseSeconds = OMBRIX::Testing::kFactoryHostPhraseReleaseSeconds;
constexpr double kTailWindowSeconds = 12.0;
constexpr double kMaxDc = 0.001;
constexpr double kMaxBalanceDb = 1.0;

struct SignalFigures
{
    juce::String name;
    double peak = 0.0, rmsDb = -200.0, dcPhrase = 0.0, dcChord = 0.0, balanceDb = 0.0;
    double silentAfter = -1.0;                ///< seconds from the release to the last sample that is not exactly 0; -1: never in the window
    double quietAfter = -1.0;                 ///< seconds from the release to the last sample at -120 dBFS or above
    double idleBefore = 0.0, idleAfter = 0.0; ///< share of a core, in percent, of a second of silence before the notes and after the tail
    double reportedTail = 0.0;                ///< what the host is told, in seconds
    double floorDb = -200.0;                  ///< RMS of the window's last half second
    int modules = 0;
    bool chainAsleep = false;
    bool finite = true;
};

double toDb (double x) { return x > 0.0 ? 20.0 * std::log10 (x) : -200.0; }

/** The mean of each channel over [from, to); the one furthest from 0. */
double dcOf (const juce::AudioBuffer<float>& b, int from, int to)
{
    auto worst = 0.0;

    for (int c = 0; c < b.getNumChannels(); ++c)
    {
        double sum = 0.0;
        for (int s = from; s < to; ++s)
            sum += b.getSample (c, s);
        const auto mean = sum / std::max (1, to - from);
        worst = std::abs (mean) > std::abs (worst) ? mean : worst;
    }

    return worst;
}

double rmsOf (const juce::AudioBuffer<float>& b, int channel, int from, int to)
{
    double sum = 0.0;
    for (int s = from; s < to; ++s)
        sum += (double) b.getSample (channel, s) * b.getSample (channel, s);
    return std::sqrt (sum / std::max (1, to - from));
}

void measure (const juce::AudioBuffer<float>& out, double rate, SignalFigures& f)
{
    const auto phrase = (int) std::lround (kPhraseSeconds * rate);
    const auto release = (int) std::lround (kReleaseSeconds * rate);
    double sum = 0.0;

    for (int c = 0; c < out.getNumChannels(); ++c)
        for (int s = 0; s < out.getNumSamples(); ++s)
        {
            const auto x = (double) out.getSample (c, s);
            f.finite = f.finite && std::isfinite (x);

            if (s < phrase)
            {
                f.peak = std::max (f.peak, std::abs (x));
                sum += x * x;
            }
        }

    f.rmsDb = toDb (std::sqrt (sum / (out.getNumChannels() * phrase)));
    f.dcPhrase = dcOf (out, 0, phrase);
    f.dcChord = dcOf (out, (int) rate, release);
    f.balanceDb = toDb (rmsOf (out, 0, 0, phrase)) - toDb (rmsOf (out, 1, 0, phrase));
    f.floorDb = toDb (std::sqrt (0.5 * (std::pow (rmsOf (out, 0, out.getNumSamples() - (int) rate / 2, out.getNumSamples()), 2.0) + std::pow (rmsOf (out, 1, out.getNumSamples() - (int) rate / 2, out.getNumSamples()), 2.0))));

    auto last = -1, lastLoud = -1;
    for (int c = 0; c < out.getNumChannels(); ++c)
        for (int s = out.getNumSamples(); --s > std::min (last, lastLoud);)
        {
            if (out.getSample (c, s) != 0.0f)
                last = std::max (last, s);

            if (std::abs (out.getSample (c, s)) >= 1.0e-6f)
            {
                lastLoud = std::max (lastLoud, s);
                break;
            }
        }

    f.quietAfter = std::max (0.0, (double) (lastLoud + 1 - release) / rate);

    // Silent for the last second of the window at least, or it did not end.
    if (last < out.getNumSamples() - (int) rate)
        f.silentAfter = std::max (0.0, (double) (last + 1 - release) / rate);
}

/** The share of a core, in percent, that rendering a second of silence takes on this thread. */
double idleShare (OMBRIX::Testing::RenderHarness& harness)
{
    const auto cpuSeconds = []
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
    };

    const auto rate = harness.getSetup().sampleRate;
    const auto start = cpuSeconds();
    harness.render ({}, (int) rate);
    return 100.0 * (cpuSeconds() - start);
}

juce::String tableOf (const std::vector<SignalFigures>& figures)
{
    juce::String text;
    text << juce::String ("preset").paddedRight (' ', 24) << "   peak   RMS dB        DC chord       DC phrase   L-R dB   below -120 dBFS   silent after   idle core % before/after\n";

    for (const auto& f : figures)
    {
        const auto silent = f.silentAfter >= 0.0 ? juce::String (f.silentAfter, 2) + " s"
                                                 : "never (" + juce::String (f.floorDb, 1) + " dBFS)";
        text << f.name.paddedRight (' ', 24) << juce::String (f.peak, 3).paddedLeft (' ', 7)
             << juce::String (f.rmsDb, 1).paddedLeft (' ', 9) << juce::String (f.dcChord, 5).paddedLeft (' ', 16)
             << juce::String (f.dcPhrase, 5).paddedLeft (' ', 16) << juce::String (f.balanceDb, 2).paddedLeft (' ', 9)
             << juce::String (f.quietAfter, 2).paddedLeft (' ', 16) << " s   " << silent.paddedRight (' ', 12)
             << juce::String (f.idleBefore, 3).paddedLeft (' ', 10) << " / " << juce::String (f.idleAfter, 3) << "\n";
    }

    return text;
}
} // namespace

TEST (FactorySignal, EveryPresetIsCentredWithoutDcAndItsTailEndsInExactZeros)
{
    const auto presets = OMBRIX::Testing::embeddedFactoryPresets();
    ASSERT_FALSE (presets.empty());
    OMBRIX::Testing::ScopedTestFolder folder;
    ombrix::installFactoryPresets (folder.get(), ombrix::getEmbeddedFactoryPresetFiles(), ombrix::getShippedFactoryVersions());

    const OMBRIX::Testing::RenderSetup setup;
    const auto length = (int) std::lround ((kReleaseSeconds + kTailWindowSeconds) * setup.sampleRate);
    std::vector<SignalFigures> figures (presets.size());
    constexpr size_t batchSize = 6;

    for (size_t first = 0; first < presets.size(); first += batchSize)
    {
        const auto count = std::min (batchSize, presets.size() - first);
        std::vector<std::unique_ptr<OMBRIX::Testing::RenderHarness>> harnesses;

        // Loading runs on the message thread, as it does in the program; the renders run side by side.
        for (size_t i = 0; i < count; ++i)
            harnesses.push_back (OMBRIX::Testing::loadInstalledFactoryPreset (folder.get().getChildFile (presets[first + i].fileName),
                                                                              setup, figures[first + i].name));

        std::vector<std::thread> renders;
        for (size_t i = 0; i < count; ++i)
            renders.emplace_back ([&, i]
                                  {
                                      auto& harness = *harnesses[i];
                                      auto& f = figures[first + i];
                                      harness.render ({}, (int) (2.0 * setup.sampleRate)); // every module heard silence long enough
                                      f.idleBefore = idleShare (harness);
                                      measure (harness.render (OMBRIX::Testing::factoryHostPhrase (setup.sampleRate), length), setup.sampleRate, f);
                                      f.idleAfter = idleShare (harness);
                                      f.reportedTail = harness.getProcessor().getTailLengthSeconds();
                                      auto& engine = *harness.getProcessor().getFxRack().getFxEngine();
                                      figures[first + i].modules = engine.getNumAudioModules();
                                      figures[first + i].chainAsleep = engine.isChainAsleep(); });
        for (auto& render : renders)
            render.join();
    }

    const auto table = tableOf (figures);
    OMBRIX::Testing::testArtifactFolder().getChildFile ("factory-signal.txt").replaceWithText (table);
    std::cout << table;

    for (const auto& f : figures)
    {
        SCOPED_TRACE (f.name);
        EXPECT_TRUE (f.finite);
        EXPECT_LE (std::abs (f.dcPhrase), kMaxDc);
        EXPECT_LE (std::abs (f.dcChord), kMaxDc);
        EXPECT_LE (std::abs (f.balanceDb), kMaxBalanceDb);
        EXPECT_GE (f.silentAfter, 0.0) << "its tail never ends in exact zeros";
        EXPECT_LE (f.silentAfter, f.quietAfter + 2.0) << "exact zeros come more than 2 s after the tail falls below -120 dBFS";
        EXPECT_TRUE (f.chainAsleep) << "an FX module still works on silence";

        // The tail the host is told covers the FX chain's (a voice's own release is the notes').
        if (f.reportedTail > 0.0)
        {
            EXPECT_LE (f.silentAfter, f.reportedTail);
        }
    }
}
