/*
 * Measures what a loaded sound is like and condenses it into a PresetAnalysis. readState takes the
 * countable facts from the parameters, while analyseLoadedSound plays a fixed phrase and derives
 * the 0..1 values from the spectra that framesOf returns and from the voices in use.
 * analyseFactoryPresetFile does this for a preset file in a harness of its own, and
 * analyseFactoryLibrary stores the results in a folder's presets. analysesAgree compares two
 * results and says where they differ.
 */
#include "support/FactoryAnalysis.h"

#include "engine/EngineConstants.h"
#include "processor/forge/RdnaCoordinator.h"
#include "engine/modulation/ModulationSourceTable.h"
#include "engine/voice/Synth.h"
#include "processor/state/PresetMetadata.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/WavetableCatalogue.h"
#include "support/FactoryPresetPlayer.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

using namespace OMBRIX;

using namespace OMBRIX::Modulation;

namespace OMBRIX::Testing
{
namespace
{
constexpr double kPhraseSeconds = 4.0;
// Voices are counted at the end of each rendered chunk, so this is also the time between two
// counts: 16 chunks make up the phrase.
constexpr double kChunkSeconds = 0.25;
constexpr double kChordFrom = 1.0; // the chord starts here and is let go at the phrase's release
// Movement is measured from a quarter of a second after the chord starts, which keeps the onset
// itself from counting as movement.
constexpr double kSteadyFrom = 1.25;
// Gives 2048 samples a frame with half of them shared with the next. At 48 kHz a frame lasts about
// 43 ms and a bin is about 23.4 Hz wide.
constexpr int kFftOrder = 11;
constexpr int kFftSize = 1 << kFftOrder;
constexpr int kHop = kFftSize / 2;
constexpr double kWhiteNoiseFlatness = 0.5615; // e^-γ: the flatness of a periodogram of white noise

// Clamps to 0..1 and keeps three decimals: 0.12345 becomes 0.123 and 1.7 becomes 1.
float rounded (double value) { return (float) (std::round (juce::jlimit (0.0, 1.0, value) * 1000.0) / 1000.0); }

// Spectral facts of one window. In a silent frame the centroid, flatness and bass share stay 0, so
// readers have to check the energy first.
struct Frame
{
    double start = 0.0; ///< seconds
    double energy = 0.0;
    double centroidHz = 0.0;
    double flatness = 0.0;
    double bassShare = 0.0;
    std::vector<double> bands; ///< third-octave powers, normalised to sum 1
};

// Cuts the output into overlapping Hann windows. A tail shorter than a full window is dropped, and
// an output below 2048 samples gives no frames at all.
std::vector<Frame> framesOf (const juce::AudioBuffer<float>& output, double sampleRate)
{
    juce::dsp::FFT fft (kFftOrder);
    juce::dsp::WindowingFunction<float> window (kFftSize, juce::dsp::WindowingFunction<float>::hann, false);
    // The frequency-only transform works in place and needs room for twice the FFT size.
    std::vector<float> data (2 * kFftSize);
    std::vector<Frame> frames;
    const auto binHz = sampleRate / kFftSize;

    for (int start = 0; start + kFftSize <= output.getNumSamples(); start += kHop)
    {
        // The buffer still holds the previous frame's spectrum, and the channels are added into
        // it, so it must be cleared each time. Summing to mono means that material in opposite
        // phase on two channels cancels.
        std::fill (data.begin(), data.end(), 0.0f);
        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            for (int i = 0; i < kFftSize; ++i)
                data[(size_t) i] += output.getSample (channel, start + i);

        window.multiplyWithWindowingTable (data.data(), kFftSize);
        fft.performFrequencyOnlyForwardTransform (data.data());

        Frame frame;
        frame.start = start / sampleRate;
        double weighted = 0.0, bass = 0.0, logSum = 0.0, flatSum = 0.0;
        int flatCount = 0;
        // Starts at bin 1 so that a DC offset adds neither energy nor bass.
        for (int bin = 1; bin < kFftSize / 2; ++bin)
        {
            const auto hz = bin * binHz;
            const auto power = (double) data[(size_t) bin] * data[(size_t) bin];
            frame.energy += power;
            weighted += hz * power;
            if (hz < 200.0)
                bass += power;
            if (hz >= 60.0 && hz <= 16000.0)
            {
                // The tiny offset keeps the logarithm finite for a bin with no power.
                logSum += std::log (power + 1.0e-20);
                flatSum += power;
                ++flatCount;
            }
        }

        if (frame.energy > 0.0)
        {
            frame.centroidHz = weighted / frame.energy;
            frame.bassShare = bass / frame.energy;
            // Geometric mean of the bin powers over their arithmetic mean: powers of 1 and 4 give
            // 2 / 2.5 = 0.8, equal powers give 1, and a single strong tone comes close to 0.
            frame.flatness = flatSum > 0.0 ? std::exp (logSum / flatCount) / (flatSum / flatCount) : 0.0;
        }

        // Steps from 40 Hz in third octaves, which gives 26 bands at any sample rate. The equal
        // count lets two frames be compared band by band.
        for (double low = 40.0; low < 16000.0; low *= std::pow (2.0, 1.0 / 3.0))
        {
            double sum = 0.0;
            for (int bin = (int) std::ceil (low / binHz); bin < (int) (low * std::pow (2.0, 1.0 / 3.0) / binHz) && bin < kFftSize / 2; ++bin)
                sum += (double) data[(size_t) bin] * data[(size_t) bin];
            frame.bands.push_back (sum);
        }
        // The sum starts just above 0, so a silent frame divides by a small number instead of by
        // zero.
        const auto total = std::accumulate (frame.bands.begin(), frame.bands.end(), 1.0e-30);
        for (auto& band : frame.bands)
            band /= total;

        frames.push_back (std::move (frame));
    }
    return frames;
}

/** The sources of the active routes: a source, a destination and a depth that is not 0. */
std::set<int> routedSources (const RenderHarness& harness)
{
    // A set counts a source once however many slots it feeds, and hands the sources out in
    // ascending order.
    std::set<int> sources;
    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
    {
        const auto prefix = "MOD" + juce::String (slot) + "_";
        const auto source = juce::roundToInt (harness.getParameter (prefix + "SRC"));
        if (source > 0 && juce::roundToInt (harness.getParameter (prefix + "DST")) > 0 && harness.getParameter (prefix + "DEPTH") != 0.0f)
            sources.insert (source);
    }
    return sources;
}

// A number outside the source table gets 0, which readState counts as neither an LFO nor a macro.
int categoryOf (int source)
{
    return source >= 0 && source < kNumModulationSources ? modulationSourceTable[(size_t) source].category : 0;
}

// Adds to the counts and lists it is given, so the analysis must be fresh. Modulators and
// oscillators count only where the settings let them have an effect.
void readState (RenderHarness& harness, ombrix::PresetAnalysis& analysis)
{
    const auto sources = routedSources (harness);
    const auto onMseg = [&harness] (const char* modeSwitch)
    { return harness.getParameter (modeSwitch) >= 0.5f; };

    for (const auto source : sources)
    {
        if (categoryOf (source) == 1)
            ++analysis.lfoCount;
        // Macro numbers start at 1, so source 16 is macro 1. They arrive in ascending order, on
        // which the list comparison in analysesAgree depends.
        if (categoryOf (source) == 4)
            analysis.macroUsed.push_back (source - 15);
    }

    const auto filterEnvHeard = harness.getParameter ("FILTER1_ENV_AMOUNT") != 0.0f || harness.getParameter ("FILTER2_ENV_AMOUNT") != 0.0f
                                || sources.count (6) > 0;
    // The amp envelope counts whenever it is in MSEG mode. The filter one also needs an envelope
    // amount or a route, and the two mod ones need a route, so the count runs from 0 to 4.
    analysis.msegCount = (onMseg ("AMP_MODE_SWITCH") ? 1 : 0) + (onMseg ("FILTER_MODE_SWITCH") && filterEnvHeard ? 1 : 0)
                         + (onMseg ("MOD1_MODE_SWITCH") && sources.count (7) > 0 ? 1 : 0)
                         + (onMseg ("MOD2_MODE_SWITCH") && sources.count (8) > 0 ? 1 : 0);

    auto& processor = harness.getProcessor();
    const auto state = processor.parameters.state;
    const auto mix = harness.getParameter ("MIX");
    for (const int osc : { 1, 2 })
    {
        const auto prefix = "OSC" + juce::String (osc) + "_";
        // MIX fades from oscillator 1 to 2: at 1.0 the first is not heard, at 0.0 the second is
        // not, and in between both can be. A level of 0 silences either.
        const auto heard = (osc == 1 ? mix < 0.99f : mix > 0.01f) && harness.getParameter (prefix + "LEVEL") > 0.0f;
        const auto forge = obfl::RdnaCoordinator::isOscRealtimeDnaActive (state, osc - 1);
        analysis.forgeUsed = analysis.forgeUsed || (heard && forge);

        if (heard && ! forge && juce::roundToInt (harness.getParameter (prefix + "ENGINE_TYPE")) == 1)
        {
            // The parameter counts tables from 1 and the catalogue from 0, so a value of 3 asks
            // for index 2.
            const auto slot = juce::roundToInt (harness.getParameter (prefix + "WT_TABLE"));
            analysis.wtSets.addIfNotAlreadyThere (processor.getOscillatorTables().getCatalogue().getTableNameForIndex (slot - 1));
        }
    }
}
} // namespace

ombrix::PresetAnalysis analyseLoadedSound (RenderHarness& harness)
{
    ombrix::PresetAnalysis analysis;
    readState (harness, analysis);

    const auto rate = harness.getSetup().sampleRate;
    const auto chunk = (int) std::lround (kChunkSeconds * rate);
    const auto length = (int) std::lround (kPhraseSeconds * rate);
    const auto events = factoryHostPhrase (rate).sortedEvents();
    auto& synth = harness.getProcessor().getSynth();
    juce::AudioBuffer<float> output (harness.getSetup().numChannels, length);
    double voiceSum = 0.0;
    int voiceCounts = 0;

    // Renders eight blocks without notes and discards them, so what the sound does there stays out
    // of the measurement.
    harness.render ({}, harness.getSetup().blockSize * 8);
    for (int from = 0; from < length; from += chunk)
    {
        // Moves the phrase's notes into the chunk's own time. The range excludes its end, so a
        // note on a boundary lands in one chunk only: at 48 kHz, sample 12000 becomes sample 0 of
        // the second chunk.
        RenderScore score;
        for (const auto& event : events)
            if (event.sample >= from && event.sample < from + chunk)
            {
                if (event.message.isNoteOn())
                    score.noteOn (event.sample - from, event.message.getNoteNumber(), event.message.getFloatVelocity());
                else if (event.message.isNoteOff())
                    score.noteOff (event.sample - from, event.message.getNoteNumber());
            }

        const auto count = std::min (chunk, length - from);
        const auto piece = harness.render (score, count);
        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            output.copyFrom (channel, from, piece, channel, 0, count);

        const auto end = (from + count) / rate;
        // The chunk ending at 1.0 s is left out because the chord starts in the next one; the
        // first count is at 1.25 s. The small margins absorb rounding in the division.
        if (end > kChordFrom + 1.0e-9 && end <= kFactoryHostPhraseReleaseSeconds + 1.0e-9)
        {
            int active = 0;
            for (int i = 0; i < synth.getNumVoices(); ++i)
                active += synth.getVoice (i)->isVoiceActive() ? 1 : 0;
            voiceSum += active;
            ++voiceCounts;
        }
    }

    const auto frames = framesOf (output, rate);
    const auto loudest = std::accumulate (frames.begin(), frames.end(), 0.0, [] (double m, const Frame& f)
                                          { return std::max (m, f.energy); });
    double logCentroid = 0.0, flatness = 0.0, bass = 0.0, total = 0.0, flux = 0.0, levelChange = 0.0;
    int sounding = 0, steps = 0;
    const Frame* previous = nullptr;

    for (const auto& frame : frames)
    {
        // Skips frames 60 dB or more below the loudest. In a silent render both sides are 0, so
        // all frames are skipped and the spectral values keep their defaults. Clearing previous
        // prevents a comparison across the gap.
        if (frame.energy <= loudest * 1.0e-6)
        {
            previous = nullptr;
            continue;
        }

        ++sounding;
        logCentroid += std::log (std::max (frame.centroidHz, 1.0));
        flatness += frame.flatness;
        // Bass is weighted by energy, so loud frames decide it, while centroid and flatness give
        // each sounding frame the same weight.
        bass += frame.bassShare * frame.energy;
        total += frame.energy;

        const auto held = frame.start >= kSteadyFrom && frame.start + kFftSize / rate <= kFactoryHostPhraseReleaseSeconds;
        if (held && previous != nullptr)
        {
            double difference = 0.0;
            for (size_t b = 0; b < frame.bands.size(); ++b)
                difference += std::abs (frame.bands[b] - previous->bands[b]);
            // Half the summed difference of two normalised spectra runs from 0 to 1: moving all
            // power from one band to another gives (1 + 1) / 2 = 1.
            flux += 0.5 * difference;
            levelChange += std::abs (10.0 * std::log10 (frame.energy / previous->energy));
            ++steps;
        }
        previous = held ? &frame : nullptr;
    }

    if (sounding > 0)
    {
        const auto centroid = std::exp (logCentroid / sounding);
        // A logarithmic scale over two decades: 100 Hz gives 0, 1 kHz gives 0.5 and 10 kHz gives
        // 1, with anything beyond clamped.
        analysis.brightness = rounded (std::log (centroid / 100.0) / std::log (100.0));
        analysis.noisiness = rounded (std::sqrt (flatness / sounding / kWhiteNoiseFlatness));
        analysis.bassEnergy = rounded (bass / total);
    }

    // The mean frame-to-frame change of the spectrum's shape (a quarter of it) and of its level (4 dB)
    // each count as one unit of movement; the scale saturates towards 1.
    if (steps > 0)
        analysis.movement = rounded (1.0 - std::exp (-((flux / steps) / 0.25 + (levelChange / steps) / 4.0)));

    // Four voices on average reach full scale: a steady three give 0.75.
    if (voiceCounts > 0)
        analysis.polyphony = rounded (voiceSum / voiceCounts / 4.0);

    return analysis;
}

ombrix::PresetAnalysis analyseFactoryPresetFile (const juce::File& presetFile)
{
    juce::String name;
    auto harness = loadInstalledFactoryPreset (presetFile, RenderSetup(), name);
    return analyseLoadedSound (*harness);
}

bool analysesAgree (const ombrix::PresetAnalysis& a, const ombrix::PresetAnalysis& b, float tolerance, juce::String& difference)
{
    const std::pair<const char*, std::pair<float, float>> values[] = {
        { "brightness", { a.brightness, b.brightness } },
        { "movement", { a.movement, b.movement } },
        { "noisiness", { a.noisiness, b.noisiness } },
        { "bassEnergy", { a.bassEnergy, b.bassEnergy } },
        { "polyphony", { a.polyphony, b.polyphony } },
    };
    difference.clear();
    // Written as a negated "within tolerance" so that a NaN counts as a difference.
    for (const auto& [name, pair] : values)
        if (! (std::abs (pair.first - pair.second) <= tolerance))
            difference << name << " " << pair.first << " against " << pair.second << "; ";

    if (a.lfoCount != b.lfoCount || a.msegCount != b.msegCount)
        difference << "counts differ; ";
    if (a.macroUsed != b.macroUsed || a.wtSets != b.wtSets || a.forgeUsed != b.forgeUsed)
        difference << "macros, wavetable sets or Forge use differ; ";
    return difference.isEmpty();
}

// Looks at the folder itself, not its subfolders. The metadata is read first so that the write
// changes only its analysis. A failed write ends the run, and the files before it keep their new
// analysis.
juce::Result analyseFactoryLibrary (const juce::File& folder)
{
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + ombrix::kPresetFileExtension))
    {
        auto info = ombrix::readPresetMetadata (file);
        info.analysis = analyseFactoryPresetFile (file);

        if (! ombrix::writePresetMetadata (info))
            return juce::Result::fail ("Could not write the analysis of " + file.getFileName());
    }
    return juce::Result::ok();
}
} // namespace OMBRIX::Testing
