// The factory library as the program carries it: every embedded preset has its
// factory side-car, validates and loads, plays the audition chord finite,
// audible and within level, and sounds unlike every other preset. With
// OMBRIX_REGENERATE_FACTORY_LIBRARY=1 the library is first made anew from its
// recipes into the source folder (rebuild and run again to test the result).
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "support/FactoryAnalysis.h"
#include "support/FactoryPresetPlayer.h"
#include "support/FactoryVoicing.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <map>
#include <set>
#include <thread>

using namespace ombrix;

namespace
{
// Runs three checks on the embedded presets, each of which installs them into its own temporary
// folder, so what is tested is the installed file and not the embedded bytes. Before the first
// check, an environment variable can make the shared fixture rewrite the source folder. The
// rendering checks turn audio into numbers through the helpers here: a band spectrum for comparing
// presets with each other, and a series of short window levels for following a decay. Loading and
// rendering stay apart, with loads on the test's own thread and only the long audition renders
// spread over worker threads.
constexpr int kMinimumLibrarySize = 64;

class FactoryLibrary : public ::testing::Test
{
protected:
    // GoogleTest calls this once before the first test of the suite, so the files are remade at
    // most once per run. An assertion that fails here returns at once, so a failed voicing is
    // never analysed and a failed analysis never has its versions recorded.
    static void SetUpTestSuite()
    {
        const juce::File source (OMBRIX_FACTORY_PRESET_SOURCE_DIR);
        // Only the value 1 counts, with surrounding spaces ignored; an unset variable reads as an
        // empty string and means no.
        const auto asked = [] (const char* variable)
        { return juce::SystemStats::getEnvironmentVariable (variable, {}).trim() == "1"; };

        if (asked ("OMBRIX_REGENERATE_FACTORY_LIBRARY"))
        {
            const auto made = OMBRIX::Testing::voiceFactoryLibrary (source);
            ASSERT_TRUE (made.wasOk()) << made.getErrorMessage();
        }

        // The analysis is measured from the files as they are installed, after any voicing.
        if (asked ("OMBRIX_REGENERATE_FACTORY_LIBRARY") || asked ("OMBRIX_ANALYSE_FACTORY_LIBRARY"))
        {
            const auto analysed = OMBRIX::Testing::analyseFactoryLibrary (source);
            ASSERT_TRUE (analysed.wasOk()) << analysed.getErrorMessage();
            // Comes last because voicing and analysis both have to succeed before the versions are
            // recorded.
            const auto recorded = OMBRIX::Testing::recordFactoryVersions (source);
            ASSERT_TRUE (recorded.wasOk()) << recorded.getErrorMessage();
        }
    }
};

/** Power in third-octave bands from 40 Hz to 16 kHz of the mono sum, in dB relative to the loudest band. */
std::vector<double> bandProfile (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // 4096 samples per frame, which at 48 kHz puts the bins about 11.7 Hz apart.
    constexpr int order = 12, size = 1 << order;
    juce::dsp::FFT fft (order);
    juce::dsp::WindowingFunction<float> window (size, juce::dsp::WindowingFunction<float>::hann, false);
    std::vector<double> power (size / 2, 0.0);
    // Twice the transform size, because JUCE's frequency-only transform works in place and needs
    // the second half as scratch space.
    std::vector<float> frame (2 * size);

    // Frames overlap by half, and a remainder too short for a whole frame is left out. A buffer
    // shorter than 4096 samples adds no power at all.
    for (int start = 0; start + size <= buffer.getNumSamples(); start += size / 2)
    {
        // The transform left its magnitudes in this buffer, and the samples below are added on
        // top, so it has to be zeroed for each frame.
        std::fill (frame.begin(), frame.end(), 0.0f);
        for (int i = 0; i < size; ++i)
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                frame[(size_t) i] += buffer.getSample (channel, start + i);

        window.multiplyWithWindowingTable (frame.data(), size);
        fft.performFrequencyOnlyForwardTransform (frame.data());
        for (int bin = 0; bin < size / 2; ++bin)
            power[(size_t) bin] += (double) frame[(size_t) bin] * frame[(size_t) bin];
    }

    std::vector<double> bands;
    // The edges depend on constants alone, so every profile has the same 26 bands, starting at 40
    // Hz and ending with the one that starts near 12.9 kHz.
    for (double low = 40.0; low < 16000.0; low *= std::pow (2.0, 1.0 / 3.0))
    {
        const auto high = low * std::pow (2.0, 1.0 / 3.0);
        // The tiny start value keeps the logarithm finite for a band without power, which then
        // reads -120 dB.
        double sum = 1.0e-12;
        for (int bin = (int) std::ceil (low * size / sampleRate); bin < (int) (high * size / sampleRate) && bin < size / 2; ++bin)
            sum += power[(size_t) bin];
        bands.push_back (10.0 * std::log10 (sum));
    }

    const auto loudest = *std::max_element (bands.begin(), bands.end());
    // Taking the loudest band as 0 dB removes overall gain, so a preset that is merely louder does
    // not count as different. The floor at -60 dB keeps differences between nearly silent bands
    // from weighing on the distance.
    for (auto& band : bands)
        band = std::max (band - loudest, -60.0);
    return bands;
}

// Root mean square of the band differences. Both profiles must have the same length and hold at
// least one band. A 3 dB difference in half of the bands and none in the rest gives sqrt(4.5),
// about 2.1 dB.
double profileDistanceDb (const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt (sum / (double) a.size());
}

// Results of one preset's render, filled in by a single worker thread. The flag starts true
// because each sample can only clear it, and the profile stays empty when a sample was not finite.
struct Audition
{
    juce::String name;
    bool finite = true;
    double peak = 0.0;
    double rmsDb = -200.0;
    std::vector<double> profile;
};

/** The RMS of each 0.1 s window of the mono sum, in dB. */
std::vector<double> windowLevelsDb (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    const auto length = (int) (0.1 * sampleRate);
    std::vector<double> levels;
    for (int start = 0; start + length <= buffer.getNumSamples(); start += length)
    {
        // Keeps the logarithm finite for digital silence, which reads about -237 dB with the
        // 4800-sample windows of 48 kHz.
        double sum = 1.0e-20;
        for (int s = start; s < start + length; ++s)
        {
            double x = 0.0;
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                x += buffer.getSample (channel, s);
            sum += x * x;
        }
        levels.push_back (10.0 * std::log10 (sum / length));
    }
    return levels;
}
} // namespace

TEST_F (FactoryLibrary, HoldsEveryRecipeOnceWithItsFactorySideCar)
{
    const auto presets = OMBRIX::Testing::embeddedFactoryPresets();
    ASSERT_GE ((int) presets.size(), kMinimumLibrarySize);

    OMBRIX::Testing::ScopedTestFolder folder;
    // Counts files and not presets: 64 presets must write 128 files, which relies on the folder
    // being empty beforehand.
    ASSERT_EQ (installFactoryPresets (folder.get(), getEmbeddedFactoryPresetFiles(), getShippedFactoryVersions()).written, 2 * (int) presets.size())
        << "each preset installs with its side-car";

    std::set<juce::String> names, categories, engines;
    for (const auto& preset : presets)
    {
        const auto info = readPresetMetadata (folder.get().getChildFile (preset.fileName));
        EXPECT_TRUE (info.metaFile.existsAsFile()) << preset.fileName;
        EXPECT_EQ (info.author, "OMBRIX Factory") << preset.fileName;
        EXPECT_FALSE (info.description.isEmpty()) << preset.fileName;
        // Fatal, unlike its neighbours, because the first type is read a few lines further down.
        ASSERT_FALSE (info.descriptors.type.isEmpty()) << preset.fileName;
        EXPECT_FALSE (info.descriptors.character.isEmpty()) << preset.fileName;
        EXPECT_TRUE (names.insert (info.name).second) << "two presets named " << info.name;
        categories.insert (info.descriptors.type[0]);
        for (const auto& engine : info.descriptors.engine)
            engines.insert (engine);
    }

    for (const auto* category : { "Bass", "Lead", "Pad", "Keys", "Pluck", "Bell", "Brass", "Strings", "Arp", "FX", "Percussion" })
        EXPECT_EQ (categories.count (category), 1u) << "no " << category << " preset";
    for (const auto* engine : { "Forge", "FX Rack", "Note DNA", "Sample", "Grain" })
        EXPECT_EQ (engines.count (engine), 1u) << "no preset shows " << engine;

    // The library is what its recipes make: nothing missing, nothing left over.
    std::set<juce::String> recipes;
    for (const auto& voice : OMBRIX::Testing::factoryVoices())
        recipes.insert (voice.name);
    // Comparing whole sets catches both directions: a recipe with no preset and a preset with no
    // recipe.
    EXPECT_EQ (names, recipes);
}

TEST_F (FactoryLibrary, EveryPresetLoadsAndPlaysItsAuditionAudiblyWithinLevelAndUnlikeTheOthers)
{
    const auto presets = OMBRIX::Testing::embeddedFactoryPresets();
    ASSERT_GE ((int) presets.size(), kMinimumLibrarySize);
    OMBRIX::Testing::ScopedTestFolder folder;
    installFactoryPresets (folder.get(), getEmbeddedFactoryPresetFiles(), getShippedFactoryVersions());

    const OMBRIX::Testing::RenderSetup setup;
    const auto auditionLength = OMBRIX::Testing::factoryAuditionLength (setup);
    // Sized before any thread starts, so the elements never move and each worker can write to its
    // own without a lock.
    std::vector<Audition> auditions (presets.size());
    constexpr size_t batchSize = 6;

    for (size_t first = 0; first < presets.size(); first += batchSize)
    {
        // The last batch may be smaller: 64 presets make ten batches of six and one of four.
        const auto count = std::min (batchSize, presets.size() - first);
        std::vector<std::unique_ptr<OMBRIX::Testing::RenderHarness>> harnesses;

        // Loading runs on the message thread, as it does in the program; the renders run side by side.
        for (size_t i = 0; i < count; ++i)
        {
            harnesses.push_back (OMBRIX::Testing::loadInstalledFactoryPreset (folder.get().getChildFile (presets[first + i].fileName), setup,
                                                                              auditions[first + i].name));
        }

        std::vector<std::thread> renders;
        // The index is captured by value because the loop changes it while the threads run. The
        // other captures are references, which hold because every thread is joined before this
        // batch's variables go out of scope.
        for (size_t i = 0; i < count; ++i)
            renders.emplace_back ([&, i]
                                  {
                                      auto& audition = auditions[first + i];
                                      // Eight blocks without notes are rendered first and their
                                      // output dropped, so the measurements cover the audition
                                      // score alone.
                                      harnesses[i]->render ({}, setup.blockSize * 8);
                                      const auto output = harnesses[i]->render (OMBRIX::Testing::factoryAuditionScore(), auditionLength);
                                      double sum = 0.0;
                                      for (int channel = 0; channel < output.getNumChannels(); ++channel)
                                          for (int s = 0; s < output.getNumSamples(); ++s)
                                          {
                                              const auto x = (double) output.getSample (channel, s);
                                              // Needed beside the peak, since std::max keeps the
                                              // old peak when the new sample is NaN and the level
                                              // check alone would not show it.
                                              audition.finite = audition.finite && std::isfinite (x);
                                              audition.peak = std::max (audition.peak, std::abs (x));
                                              sum += x * x;
                                          }
                                      const auto rms = std::sqrt (sum / (output.getNumChannels() * output.getNumSamples()));
                                      // Silence gets -200 dB instead of minus infinity. A NaN sum
                                      // also fails the comparison and lands there.
                                      audition.rmsDb = rms > 0.0 ? 20.0 * std::log10 (rms) : -200.0;
                                      if (audition.finite)
                                          audition.profile = bandProfile (output, setup.sampleRate); });
        for (auto& render : renders)
            render.join();
    }

    for (const auto& audition : auditions)
    {
        EXPECT_TRUE (audition.finite) << audition.name;
        // Full scale is 1.0. The two level limits below correspond to an RMS between about 0.032
        // and 0.4.
        EXPECT_LE (audition.peak, 1.0) << audition.name;
        EXPECT_GE (audition.rmsDb, -30.0) << audition.name;
        EXPECT_LE (audition.rmsDb, -8.0) << audition.name;
    }

    // Two presets sound alike when their spectra differ by less than this, band by band on average.
    constexpr double kDistinctDb = 1.5;
    // Compares each pair once, 2016 pairs for 64 presets. Presets without a profile are passed
    // over here, having already failed the finite check.
    for (size_t a = 0; a < auditions.size(); ++a)
    {
        for (size_t b = a + 1; b < auditions.size(); ++b)
        {
            if (! auditions[a].profile.empty() && ! auditions[b].profile.empty())
            {
                EXPECT_GT (profileDistanceDb (auditions[a].profile, auditions[b].profile), kDistinctDb)
                    << auditions[a].name << " and " << auditions[b].name << " render alike";
            }
        }
    }
}

TEST_F (FactoryLibrary, EveryPresetWithoutSustainFallsSilentWhileItsNoteIsHeld)
{
    // A pluck, a bell or a drum whose amp envelope has no sustain dies away under a held key; one that
    // plays another envelope than the one it shows keeps sounding at full level.
    OMBRIX::Testing::ScopedTestFolder folder;
    installFactoryPresets (folder.get(), getEmbeddedFactoryPresetFiles(), getShippedFactoryVersions());
    const OMBRIX::Testing::RenderSetup setup;
    // The score holds a note-on and no note-off, so the key is still down in the last window
    // measured.
    const auto held = (int) (3.0 * setup.sampleRate);
    int checked = 0;

    for (const auto& preset : OMBRIX::Testing::embeddedFactoryPresets())
    {
        juce::String name;
        auto harness = OMBRIX::Testing::loadInstalledFactoryPreset (folder.get().getChildFile (preset.fileName), setup, name);

        // An arpeggio starts its notes anew while the key is held.
        if (harness->getParameter ("SUSTAIN") > 0.0f || harness->getParameter ("ARP_ON") >= 0.5f)
            continue;

        harness->render ({}, setup.blockSize * 8);
        OMBRIX::Testing::RenderScore score;
        score.noteOn (0, 60, 0.8f);
        const auto levels = windowLevelsDb (harness->render (score, held), setup.sampleRate);
        const auto loudest = *std::max_element (levels.begin(), levels.end());
        // Measured against the preset's own loudest window, so quiet and loud presets meet the
        // same demand: one that peaks at -12 dB must end below -32 dB.
        EXPECT_LT (levels.back(), loudest - 20.0) << name << " still sounds after 3 s of a held note";
        ++checked;
    }

    // Without this the test would pass even if the condition above skipped every preset.
    EXPECT_GE (checked, 20) << "the library holds fewer presets without sustain than it did";
}
