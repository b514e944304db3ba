// What the factory library offers a player beyond loading cleanly: every chip
// of the browser's row finds sounds, similar sounds rank by category, the
// stored analysis is what a fresh render measures, the Note DNA sounds play
// their locks across the keyboard, and every effect type is heard.
#include "processor/notedna/NoteDnaController.h"
#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetQueries.h"
#include "support/FactoryAnalysis.h"
#include "support/FactoryPresetPlayer.h"
#include "support/ScopedTestFolder.h"
#include "ui/presetbrowser/TopBarVocabulary.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <map>
#include <thread>

using namespace ombrix;

namespace
{
class FactoryLibraryPlays : public ::testing::Test
{
protected:
    void SetUp() override { installFactoryPresets (folder.get(), getEmbeddedFactoryPresetFiles(), getShippedFactoryVersions()); }

    std::vector<PresetInfo> records() const
    {
        std::vector<PresetInfo> all;
        for (const auto& preset : OMBRIX::Testing::embeddedFactoryPresets())
        {
            auto info = readPresetMetadata (folder.get().getChildFile (preset.fileName));
            info.sourceType = PresetSourceType::Factory;
            all.push_back (info);
        }
        return all;
    }

    std::unique_ptr<OMBRIX::Testing::RenderHarness> load (const juce::String& name) const
    {
        juce::String loaded;
        return OMBRIX::Testing::loadInstalledFactoryPreset (
            folder.get().getChildFile (juce::File::createLegalFileName (name).replaceCharacter (' ', '_') + kPresetFileExtension), {},
            loaded);
    }

    OMBRIX::Testing::ScopedTestFolder folder;
};

/** One key struck alone and held for 0.5 s, with 1 s of tail. */
juce::AudioBuffer<float> strike (OMBRIX::Testing::RenderHarness& harness, int note, double holdSeconds = 0.5)
{
    const auto rate = harness.getSetup().sampleRate;
    harness.render ({}, harness.getSetup().blockSize * 8);
    OMBRIX::Testing::RenderScore score;
    score.noteOn (0, note, 0.8f).noteOff ((int) (holdSeconds * rate), note);
    return harness.render (score, (int) ((holdSeconds + 1.0) * rate));
}

/** What tells one drum from another: how long it rings, how noisy and how bright it is. */
struct DrumPrint
{
    double decaySeconds = 0.0; ///< from the loudest 10 ms to 20 dB below it
    double flatness = 0.0;     ///< spectral flatness of the first 100 ms after the loudest point
    double centroidOctaves = 0.0;
    double peakHz = 0.0; ///< the strongest partial of those 100 ms
};

DrumPrint drumPrint (const juce::AudioBuffer<float>& b, double rate)
{
    const auto window = (int) (0.01 * rate);
    std::vector<double> levels;
    for (int start = 0; start + window <= b.getNumSamples(); start += window)
    {
        double sum = 1.0e-20;
        for (int s = start; s < start + window; ++s)
            for (int c = 0; c < b.getNumChannels(); ++c)
                sum += (double) b.getSample (c, s) * b.getSample (c, s);
        levels.push_back (sum);
    }
    const auto peak = (size_t) std::distance (levels.begin(), std::max_element (levels.begin(), levels.end()));
    auto end = peak;
    while (end + 1 < levels.size() && levels[end] > levels[peak] * 0.01)
        ++end;

    constexpr int order = 12, size = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<float> data (2 * size, 0.0f);
    const auto from = (int) peak * window;
    for (int i = 0; i < size && from + i < b.getNumSamples(); ++i)
        data[(size_t) i] = b.getSample (0, from + i) * (0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * i / size));
    fft.performFrequencyOnlyForwardTransform (data.data());
    double logSum = 0.0, sum = 0.0, weighted = 0.0, strongest = 0.0;
    int count = 0, peakBin = 2;
    for (int bin = 2; bin < size / 2; ++bin)
    {
        const auto power = (double) data[(size_t) bin] * data[(size_t) bin] + 1.0e-20;
        if (power > strongest)
        {
            strongest = power;
            peakBin = bin;
        }
        logSum += std::log (power);
        sum += power;
        weighted += power * bin * rate / size;
        ++count;
    }
    return { (double) (end - peak) * 0.01, std::exp (logSum / count) / (sum / count), std::log2 (weighted / sum / 100.0),
             peakBin * rate / size };
}

bool sameDrum (const DrumPrint& a, const DrumPrint& b)
{
    return std::abs (std::log2 (std::max (a.decaySeconds, 0.01) / std::max (b.decaySeconds, 0.01))) < 0.5
           && std::abs (a.flatness - b.flatness) < 0.08 && std::abs (a.centroidOctaves - b.centroidOctaves) < 0.75;
}

/** The number of different drums among the prints: each joins the first group whose first print it matches. */
int distinctDrums (const std::vector<DrumPrint>& prints)
{
    std::vector<DrumPrint> groups;
    for (const auto& print : prints)
        if (std::none_of (groups.begin(), groups.end(), [&] (const DrumPrint& g)
                          { return sameDrum (g, print); }))
            groups.push_back (print);
    return (int) groups.size();
}

/** The power of each frequency of 8192 samples of the mono sum from a moment on, with the bins' spacing in Hz. */
std::pair<std::vector<double>, double> powerFrom (const juce::AudioBuffer<float>& b, double rate, double from)
{
    constexpr int order = 13, size = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<float> data (2 * size, 0.0f);
    const auto start = (int) (from * rate);
    for (int i = 0; i < size && start + i < b.getNumSamples(); ++i)
        data[(size_t) i] = (b.getSample (0, start + i) + b.getSample (1, start + i))
                           * (0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * i / size));
    fft.performFrequencyOnlyForwardTransform (data.data());
    std::vector<double> power (size / 2);
    for (size_t bin = 0; bin < power.size(); ++bin)
        power[bin] = (double) data[bin] * data[bin];
    return { power, rate / size };
}

/** The centroid of a note from a moment on relative to its fundamental: how bright the key sounds. */
double brightnessOverPitch (const juce::AudioBuffer<float>& b, double rate, int note, double from = 0.05)
{
    const auto [power, binHz] = powerFrom (b, rate, from);
    double sum = 1.0e-20, weighted = 0.0;
    for (size_t bin = 1; bin < power.size(); ++bin)
    {
        sum += power[bin];
        weighted += power[bin] * (double) bin * binHz;
    }
    return weighted / sum / juce::MidiMessage::getMidiNoteInHertz (note);
}

/** The share of the power above 1.5 kHz from a moment of the note on: how much bite it has. */
double highShare (const juce::AudioBuffer<float>& b, double rate, double from)
{
    const auto [power, binHz] = powerFrom (b, rate, from);
    double all = 1.0e-20, high = 0.0;
    for (size_t bin = 1; bin < power.size(); ++bin)
    {
        all += power[bin];
        high += (double) bin * binHz >= 1500.0 ? power[bin] : 0.0;
    }
    return high / all;
}

/** Seconds from the note's start until its 10 ms level first reaches 70 % of its loudest. */
double riseSeconds (const juce::AudioBuffer<float>& b, double rate)
{
    const auto window = (int) (0.01 * rate);
    std::vector<double> levels;
    for (int start = 0; start + window <= b.getNumSamples(); start += window)
        levels.push_back (b.getRMSLevel (0, start, window));
    const auto loudest = *std::max_element (levels.begin(), levels.end());
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] >= 0.7 * loudest)
            return (double) i * 0.01;
    return 0.0;
}
} // namespace

TEST_F (FactoryLibraryPlays, EveryChipOfTheBrowsersRowFindsAtLeastThreeFactorySounds)
{
    const auto all = records();
    for (const auto& chip : topBarVocabulary (TopBarMode::Presets).chips)
    {
        BrowserQuery query;
        query.source = PresetSourceType::Factory;
        query.tags = tagSetForChips (TopBarMode::Presets, { chip });
        EXPECT_GE (filterPresets (all, toPresetFilter (query)).size(), 3u) << chip;
    }
}

TEST_F (FactoryLibraryPlays, ThePresetMostLikeAnyFactoryPresetIsOfItsOwnCategory)
{
    const auto all = records();
    for (const auto& reference : all)
    {
        const auto similar = findSimilarPresets (all, reference);
        ASSERT_FALSE (similar.empty());
        EXPECT_EQ (similar.front().descriptors.type[0], reference.descriptors.type[0])
            << reference.name << " ranks " << similar.front().name << " first";
    }
}

TEST_F (FactoryLibraryPlays, EveryStoredAnalysisIsWhatAFreshRenderMeasures)
{
    // Loading runs on the message thread; the renders run side by side.
    const auto presets = OMBRIX::Testing::embeddedFactoryPresets();
    constexpr size_t batchSize = 6;
    for (size_t first = 0; first < presets.size(); first += batchSize)
    {
        const auto count = std::min (batchSize, presets.size() - first);
        std::vector<std::unique_ptr<OMBRIX::Testing::RenderHarness>> harnesses;
        std::vector<PresetAnalysis> fresh (count);
        for (size_t i = 0; i < count; ++i)
        {
            juce::String name;
            harnesses.push_back (OMBRIX::Testing::loadInstalledFactoryPreset (folder.get().getChildFile (presets[first + i].fileName), {}, name));
        }

        std::vector<std::thread> renders;
        for (size_t i = 0; i < count; ++i)
            renders.emplace_back ([&, i]
                                  { fresh[i] = OMBRIX::Testing::analyseLoadedSound (*harnesses[i]); });
        for (auto& render : renders)
            render.join();

        for (size_t i = 0; i < count; ++i)
        {
            const auto stored = readPresetMetadata (folder.get().getChildFile (presets[first + i].fileName)).analysis;
            EXPECT_FALSE (stored.isEmpty()) << presets[first + i].fileName;
            juce::String difference;
            EXPECT_TRUE (OMBRIX::Testing::analysesAgree (stored, fresh[i], 0.02f, difference))
                << presets[first + i].fileName << ": " << difference
                << "(remake with OMBRIX_ANALYSE_FACTORY_LIBRARY=1, see Source/Resources/presets/README.md)";
        }
    }
}

TEST_F (FactoryLibraryPlays, TheAnalysisOfASoundIsTheSameOnEveryRun)
{
    // A random arpeggio, a sliced texture and a grain cloud have the most chances to differ.
    for (const auto* name : { "Random_Arp", "Fracture_Loop", "Grain_Cloud" })
    {
        const auto file = folder.get().getChildFile (juce::String (name) + kPresetFileExtension);
        auto once = readPresetMetadata (file), twice = once;
        once.analysis = OMBRIX::Testing::analyseFactoryPresetFile (file);
        twice.analysis = OMBRIX::Testing::analyseFactoryPresetFile (file);
        EXPECT_EQ (presetMetadataJson (once), presetMetadataJson (twice)) << name;
    }
}

TEST_F (FactoryLibraryPlays, TheDrumKitPlaysADifferentDrumOnEveryKeyFromC1ToC3)
{
    auto kit = load ("DNA Drum Kit");
    const auto rate = kit->getSetup().sampleRate;
    std::vector<DrumPrint> locked;
    for (int note = 36; note <= 60; ++note)
        locked.push_back (drumPrint (strike (*kit, note), rate));

    // Neighbouring keys are different drums, or drums of one kind (two toms) tuned two semitones or more apart.
    const auto differ = [] (const DrumPrint& a, const DrumPrint& b)
    { return ! sameDrum (a, b) || std::abs (12.0 * std::log2 (a.peakHz / b.peakHz)) >= 2.0; };
    EXPECT_GE (distinctDrums (locked), 8);
    for (size_t i = 1; i < locked.size(); ++i)
        EXPECT_TRUE (differ (locked[i - 1], locked[i])) << "keys " << 35 + i << " and " << 36 + i << " play the same drum";

    // The same patch without its locks is one drum pitched over the keys.
    ASSERT_TRUE (kit->getProcessor().getNoteDnaLockStore().getController().clearAllLocks());
    std::vector<DrumPrint> plain;
    for (int note = 36; note <= 60; ++note)
        plain.push_back (drumPrint (strike (*kit, note), rate));
    EXPECT_LE (2 * distinctDrums (plain), distinctDrums (locked));
}

TEST_F (FactoryLibraryPlays, TheSplitPadIsDarkAndSlowBelowMiddleCAndBrightAndQuickFromIt)
{
    auto pad = load ("Note DNA Split Pad");
    const auto rate = pad->getSetup().sampleRate;
    struct Key
    {
        int note;
        double brightness, rise; ///< the share of power above 1.5 kHz once it is held, and its rise time
    };
    std::vector<Key> keys;
    for (const auto note : { 48, 55, 59, 60, 64, 72 })
    {
        const auto held = strike (*pad, note, 1.5);
        keys.push_back ({ note, highShare (held, rate, 1.2), riseSeconds (held, rate) });
    }

    for (const auto& low : keys)
        for (const auto& high : keys)
            if (low.note < 60 && high.note >= 60)
            {
                // Within a fifth or so of the split the pitches are close enough to compare brightness outright.
                if (high.note - low.note <= 9)
                {
                    EXPECT_GT (high.brightness, 4.0 * low.brightness) << low.note << " against " << high.note;
                }
                EXPECT_GT (low.rise, high.rise + 0.3) << low.note << " against " << high.note;
            }
}

TEST_F (FactoryLibraryPlays, EveryFifthKeyOfTheAccentPluckAndTheTopOctaveOfTheBassSoundBrighter)
{
    auto pluck = load ("Accent Five Pluck");
    const auto rate = pluck->getSetup().sampleRate;
    std::map<int, double> pluckBrightness;
    for (int note = 58; note <= 71; ++note)
        pluckBrightness[note] = brightnessOverPitch (strike (*pluck, note), rate, note);
    for (const auto accent : { 60, 65, 70 })
    {
        EXPECT_GT (pluckBrightness[accent], 1.3 * pluckBrightness[accent - 1]) << accent;
        EXPECT_GT (pluckBrightness[accent], 1.3 * pluckBrightness[accent + 1]) << accent;
    }

    auto bass = load ("Top Octave Bass");
    const auto top = brightnessOverPitch (strike (*bass, 50), rate, 50);
    EXPECT_GT (top, 1.5 * brightnessOverPitch (strike (*bass, 47), rate, 47));
    EXPECT_GT (top, 1.5 * brightnessOverPitch (strike (*bass, 38), rate, 38));
    EXPECT_GT (brightnessOverPitch (strike (*bass, 59), rate, 59), 1.5 * brightnessOverPitch (strike (*bass, 60), rate, 60));
}

TEST_F (FactoryLibraryPlays, EveryEffectTypeIsHeardInAtLeastTwoPresets)
{
    std::map<juce::String, int> presetsUsing;
    for (const auto& preset : OMBRIX::Testing::embeddedFactoryPresets())
    {
        const auto state = loadPresetStateTree (folder.get().getChildFile (preset.fileName));
        const auto chain = state.getChildWithName ("VavavovuzChain");
        juce::StringArray types;
        for (const auto& slot : chain)
            if (const auto type = slot.getProperty ("type").toString(); type.isNotEmpty())
                types.addIfNotAlreadyThere (type);
        for (const auto& type : types)
            ++presetsUsing[type];
    }

    for (const auto* type : { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser", "Parallax", "Fracture", "Prism", "Dynamics", "OmbrixEQ" })
        EXPECT_GE (presetsUsing[type], 2) << type;
}
