#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>

namespace
{
using Kind = NoteDnaValueKind;
using Section = NoteDnaSection;
using Lock = NoteDnaLockClass;
using Ctx = NoteDnaAvailability;

/** Skew that puts centre at the middle of start..end. */
float skewForCentre (float start, float end, float centre)
{
    return (float) (std::log (0.5) / std::log ((double) (centre - start) / (double) (end - start)));
}

class CatalogBuilder
{
public:
    struct Continuous
    {
        Kind kind = Kind::Unit;
        float start = 0.0f, end = 1.0f, interval = 0.0f, skew = 1.0f;
        Lock lock = Lock::Live;
        Ctx context = Ctx::Always;
    };

    void continuous (const std::string& parameterId, const std::string& name, Section section, Continuous c)
    {
        auto& row = next (parameterId, name, section);
        row.valueKind = (std::uint8_t) c.kind;
        row.lockClass = (std::uint8_t) c.lock;
        row.availability = (std::uint8_t) c.context;
        row.allowsRelative = 1;
        row.range = juce::NormalisableRange<float> (c.start, c.end, c.interval, c.skew);
    }

    void discrete (const std::string& parameterId, const std::string& name, Section section, int maximum, Lock lock,
                   Ctx context = Ctx::Always)
    {
        auto& row = next (parameterId, name, section);
        row.valueKind = (std::uint8_t) Kind::Choice;
        row.lockClass = (std::uint8_t) lock;
        row.availability = (std::uint8_t) context;
        row.isDiscrete = 1;
        row.discreteMax = maximum;
    }

    std::array<NoteDnaTargetInfo, OMBRIX::NoteDNA::kNumTargets> rows {};
    int count = 0;

private:
    NoteDnaTargetInfo& next (const std::string& parameterId, const std::string& name, Section section)
    {
        jassert (count < OMBRIX::NoteDNA::kNumTargets);
        texts.push_back (parameterId);
        const auto* id = texts.back().c_str();
        texts.push_back (name);
        auto& row = rows[(size_t) count];
        row.id = (std::uint16_t) count;
        row.parameterId = id;
        row.displayName = texts.back().c_str();
        row.section = (std::uint8_t) section;
        row.range = juce::NormalisableRange<float> (0.0f, 1.0f);
        ++count;
        return row;
    }

    // A deque never moves its elements, so the rows may point into it.
    std::deque<std::string> texts;
};

using C = CatalogBuilder::Continuous;

const C unit {};
const C bipolar { Kind::Bipolar, -1.0f, 1.0f };

std::string osc (int n, const char* suffix) { return "OSC" + std::to_string (n) + "_" + suffix; }
std::string oscName (int n, const char* suffix) { return "Osc " + std::to_string (n) + " " + suffix; }
Section oscSection (int n) { return n == 1 ? Section::Osc1 : Section::Osc2; }
Ctx perOsc (int n, Ctx first) { return (Ctx) ((int) first + (n - 1)); }

C withContext (C c, Ctx context)
{
    c.context = context;
    return c;
}
C withLock (C c, Lock lock)
{
    c.lock = lock;
    return c;
}

void addOscillatorVoiceRows (CatalogBuilder& b, int n)
{
    const auto s = oscSection (n);
    b.continuous (osc (n, "FINE"), oscName (n, "Fine"), s, { Kind::Numeric, -100.0f, 100.0f });
    b.continuous (osc (n, "WT_POSITION"), oscName (n, "WT Position"), s, unit);
    b.continuous (osc (n, "PW"), oscName (n, "Pulse Width"), s, { Kind::Numeric, 0.05f, 0.95f });
    b.continuous (osc (n, "LEVEL"), oscName (n, "Level"), s, unit);
    b.continuous (osc (n, "UNISON_DETUNE"), oscName (n, "Unison Detune"), s, unit);
    b.continuous (osc (n, "UNISON_SPREAD"), oscName (n, "Unison Spread"), s, unit);
    b.continuous (osc (n, "UNISON_BLEND"), oscName (n, "Unison Blend"), s, unit);
    b.continuous (osc (n, "WARP_AMOUNT"), oscName (n, "Warp Amount"), s, bipolar);
    b.continuous (osc (n, "DNAFLUX_AMOUNT"), oscName (n, "DNA Flux Amount"), s, withContext (unit, perOsc (n, Ctx::Osc1DnaFlux)));
}

void addOscillatorGrainAndSampleRows (CatalogBuilder& b, int n)
{
    const auto s = oscSection (n);
    const auto granular = perOsc (n, Ctx::Osc1Granular);
    const auto playback = perOsc (n, Ctx::Osc1SamplePlayback);
    const auto engine = perOsc (n, Ctx::Osc1SampleEngine);
    const auto grainUnit = withContext (unit, granular);
    const auto playbackUnit = withLock (withContext (unit, playback), Lock::NextNote);

    b.continuous (osc (n, "GRAIN_ANCHOR"), oscName (n, "Grain Anchor"), s, grainUnit);
    b.continuous (osc (n, "GRAIN_COHERENCE"), oscName (n, "Grain Coherence"), s, grainUnit);
    b.continuous (osc (n, "GRAIN_DENSITY"), oscName (n, "Grain Density"), s,
                  { Kind::Numeric, 0.25f, 120.0f, 0.01f, skewForCentre (0.25f, 120.0f, 12.0f), Lock::Live, granular });
    b.continuous (osc (n, "GRAIN_PITCH_SPREAD"), oscName (n, "Grain Pitch Spread"), s,
                  { Kind::Numeric, 0.0f, 24.0f, 0.01f, 1.0f, Lock::Live, granular });
    b.continuous (osc (n, "GRAIN_POSITION"), oscName (n, "Grain Position"), s, grainUnit);
    b.continuous (osc (n, "GRAIN_SCAN_RATE"), oscName (n, "Grain Scan Rate"), s,
                  { Kind::Bipolar, -4.0f, 4.0f, 0.001f, 1.0f, Lock::Live, granular });
    b.continuous (osc (n, "GRAIN_SIZE_MS"), oscName (n, "Grain Size"), s,
                  { Kind::Numeric, 5.0f, 500.0f, 0.01f, skewForCentre (5.0f, 500.0f, 90.0f), Lock::Live, granular });
    b.continuous (osc (n, "GRAIN_SPRAY"), oscName (n, "Grain Spray"), s, grainUnit);
    b.continuous (osc (n, "GRAIN_STEREO_FIELD"), oscName (n, "Grain Stereo Field"), s, grainUnit);
    b.continuous (osc (n, "SAMPLE_END"), oscName (n, "Sample End"), s, playbackUnit);
    b.continuous (osc (n, "SAMPLE_GAIN"), oscName (n, "Sample Gain"), s, { Kind::Numeric, 0.0f, 2.0f, 0.0f, 1.0f, Lock::Live, engine });
    b.continuous (osc (n, "SAMPLE_LOOP_END"), oscName (n, "Sample Loop End"), s, playbackUnit);
    b.continuous (osc (n, "SAMPLE_LOOP_START"), oscName (n, "Sample Loop Start"), s, playbackUnit);
    b.continuous (osc (n, "SAMPLE_LOOP_XFADE_MS"), oscName (n, "Sample Loop XFade"), s,
                  { Kind::Numeric, 0.0f, 200.0f, 0.0f, 1.0f, Lock::NextNote, playback });
    b.continuous (osc (n, "SAMPLE_START"), oscName (n, "Sample Start"), s, playbackUnit);
    b.continuous (osc (n, "SAMPLE_START_RANDOM"), oscName (n, "Sample Start Random"), s, playbackUnit);
    b.continuous (osc (n, "SEMITONE"), oscName (n, "Semitone"), s, { Kind::Integer, -48.0f, 48.0f, 1.0f });
    b.continuous (osc (n, "UNISON_DRIFT"), oscName (n, "Unison Drift"), s, unit);
}

/** The envelope family rows of one envelope, in the alphabetical order the table lists them. */
struct Envelope
{
    const char* prefix; // "FILTER_", "MOD1_", "MOD2_"
    const char* name;   // "Filter", "Mod 1", "Mod 2"
    Section section;
    Ctx dahdsr;
    Ctx msegTime;
};

const C stageTime { Kind::Time, 0.0005f, 4.0f, 0.0f, skewForCentre (0.0005f, 4.0f, 0.25f) };
const C delayHold { Kind::Time, 0.0f, 4.0f, 0.001f, 0.3f };
const C msegRelease { Kind::Time, 0.001f, 4.0f, 0.001f, 0.3f };
const C msegTime { Kind::Multiplier, 0.25f, 4.0f, 0.01f, 0.5f };

void addEnvelopeRows (CatalogBuilder& b, const Envelope& e)
{
    const auto id = [&] (const char* stage)
    { return std::string (e.prefix) + stage; };
    const auto name = [&] (const char* stage)
    { return std::string (e.name) + " " + stage; };
    b.continuous (id ("ATTACK"), name ("Attack"), e.section, withContext (stageTime, e.dahdsr));
    b.continuous (id ("CURVE"), name ("Curve"), e.section, withContext (bipolar, e.dahdsr));
    b.continuous (id ("DECAY"), name ("Decay"), e.section, withContext (stageTime, e.dahdsr));
    b.continuous (id ("DELAY"), name ("Delay"), e.section, withContext (delayHold, e.dahdsr));
    b.continuous (id ("HOLD"), name ("Hold"), e.section, withContext (delayHold, e.dahdsr));
    b.continuous (id ("MSEG_RELEASE_TIME"), name ("MSEG Release Time"), e.section, withContext (msegRelease, e.msegTime));
    b.continuous (id ("MSEG_TIME"), name ("MSEG Time"), e.section, withContext (msegTime, e.msegTime));
    b.continuous (id ("RELEASE"), name ("Release"), e.section, withContext (stageTime, e.dahdsr));
    b.continuous (id ("SUSTAIN"), name ("Sustain"), e.section, withContext (unit, e.dahdsr));
}

void addOscillatorChoiceRows (CatalogBuilder& b, int n)
{
    const auto s = oscSection (n);
    b.discrete (osc (n, "WAVE"), oscName (n, "Wave"), s, 3, Lock::Structural, perOsc (n, Ctx::Osc1VirtualAnalog));
    b.discrete (osc (n, "UNISON_MODE"), oscName (n, "Unison Mode"), s, 6, Lock::Structural);
    b.discrete (osc (n, "WARP_MODE"), oscName (n, "Warp Mode"), s, 7, Lock::Structural, perOsc (n, Ctx::Osc1Wavetable));
}

void addOscillatorSampleChoiceRows (CatalogBuilder& b, int n)
{
    const auto s = oscSection (n);
    const auto granular = perOsc (n, Ctx::Osc1Granular);
    const auto playback = perOsc (n, Ctx::Osc1SamplePlayback);
    b.discrete (osc (n, "SAMPLE_MODE"), oscName (n, "Sample Mode"), s, 2, Lock::NextNote, playback);
    b.discrete (osc (n, "SAMPLE_REVERSE"), oscName (n, "Sample Reverse"), s, 1, Lock::NextNote, playback);
    b.discrete (osc (n, "ZEROZIZODA_ENABLE"), oscName (n, "Zerozizoda Enable"), s, 1, Lock::Structural,
                perOsc (n, Ctx::Osc1SampleEngine));
    b.discrete (osc (n, "GRAIN_DIRECTION"), oscName (n, "Grain Direction"), s, 3, Lock::Structural, granular);
    b.discrete (osc (n, "GRAIN_WINDOW"), oscName (n, "Grain Window"), s, 2, Lock::Structural, granular);
    b.discrete (osc (n, "GRAIN_FREEZE"), oscName (n, "Grain Freeze"), s, 1, Lock::Structural, granular);
}

std::string slotId (const char* prefix, int n, const char* suffix)
{
    return std::string (prefix) + std::to_string (n) + suffix;
}

CatalogBuilder buildCatalog()
{
    CatalogBuilder b;

    addOscillatorVoiceRows (b, 1);                                        // 0..8
    addOscillatorVoiceRows (b, 2);                                        // 9..17
    b.continuous ("MIX", "Oscillator Mix", Section::VoiceMix, unit);      // 18
    b.continuous ("SUB_LEVEL", "Sub Level", Section::VoiceMix, unit);     // 19
    b.continuous ("NOISE_LEVEL", "Noise Level", Section::VoiceMix, unit); // 20
    b.continuous ("PAN", "Pan", Section::VoiceMix, bipolar);              // 21

    const C cutoff { Kind::Frequency, 20.0f, 20000.0f, 0.01f, 0.45f };
    b.continuous ("FILTER1_CUTOFF", "Filter 1 Cutoff", Section::Filter, cutoff);     // 22
    b.continuous ("FILTER2_CUTOFF", "Filter 2 Cutoff", Section::Filter, cutoff);     // 23
    b.continuous ("FILTER1_RESONANCE", "Filter 1 Resonance", Section::Filter, unit); // 24
    b.continuous ("FILTER2_RESONANCE", "Filter 2 Resonance", Section::Filter, unit);
    b.continuous ("FILTER1_DRIVE", "Filter 1 Drive", Section::Filter, unit);
    b.continuous ("FILTER2_DRIVE", "Filter 2 Drive", Section::Filter, unit);
    b.continuous ("FILTER_BALANCE", "Filter Balance", Section::Filter, unit); // 28

    b.continuous ("DELTA_RATIO", "Delta Ratio", Section::Delta, { Kind::Multiplier, 0.25f, 32.0f, 0.01f, 0.3f }); // 29
    b.continuous ("DELTA_FEEDBACK", "Delta Feedback", Section::Delta, unit);
    b.continuous ("DELTA_LEVEL", "Delta Level", Section::Delta, unit);
    b.continuous ("DELTA_AMOUNT", "Delta Amount", Section::Delta, unit);
    const C fmDepth { Kind::Numeric, 0.0f, 4.0f };
    b.continuous ("FM_DEPTH_A_B", "FM Depth A to B", Section::Delta, fmDepth); // 33
    b.continuous ("FM_DEPTH_D_A", "FM Depth D to A", Section::Delta, fmDepth);
    b.continuous ("FM_DEPTH_D_B", "FM Depth D to B", Section::Delta, fmDepth);
    b.continuous ("FM_DEPTH_B_A", "FM Depth B to A", Section::Delta, fmDepth);
    b.continuous ("SYNC_AMOUNT", "Sync Amount", Section::Delta, unit); // 37

    addOscillatorGrainAndSampleRows (b, 1); // 38..55
    addOscillatorGrainAndSampleRows (b, 2); // 56..73

    b.continuous ("AMP_CURVE", "Amp Curve", Section::AmpEnv, withContext (bipolar, Ctx::AmpDahdsr)); // 74
    b.continuous ("AMP_DELAY", "Amp Delay", Section::AmpEnv, withContext (delayHold, Ctx::AmpDahdsr));
    b.continuous ("AMP_HOLD", "Amp Hold", Section::AmpEnv, withContext (delayHold, Ctx::AmpDahdsr));
    b.continuous ("AMP_MSEG_RELEASE_TIME", "Amp MSEG Release Time", Section::AmpEnv, withContext (msegRelease, Ctx::AmpMsegTime));
    b.continuous ("AMP_MSEG_TIME", "Amp MSEG Time", Section::AmpEnv, withContext (msegTime, Ctx::AmpMsegTime));
    b.continuous ("ATTACK", "Amp Attack", Section::AmpEnv, withContext (stageTime, Ctx::AmpDahdsr)); // 79
    b.continuous ("DECAY", "Amp Decay", Section::AmpEnv, withContext (stageTime, Ctx::AmpDahdsr));
    const C envAmount { Kind::Numeric, -10000.0f, 10000.0f };
    b.continuous ("FILTER1_ENV_AMOUNT", "Filter 1 Env Amount", Section::Filter, envAmount); // 81
    b.continuous ("FILTER2_ENV_AMOUNT", "Filter 2 Env Amount", Section::Filter, envAmount);
    addEnvelopeRows (b, { "FILTER_", "Filter", Section::FilterEnv, Ctx::FilterDahdsr, Ctx::FilterMsegTime });            // 83..91
    b.continuous ("KEYTRACK", "Filter Keytrack", Section::Filter, { Kind::Numeric, 0.0f, 2.0f });                        // 92
    addEnvelopeRows (b, { "MOD1_", "Mod 1", Section::ModEnv1, Ctx::Mod1Dahdsr, Ctx::Mod1MsegTime });                     // 93..101
    addEnvelopeRows (b, { "MOD2_", "Mod 2", Section::ModEnv2, Ctx::Mod2Dahdsr, Ctx::Mod2MsegTime });                     // 102..110
    b.continuous ("MSEG_TIME_SCALE", "MSEG Global Time", Section::MsegGlobal, withContext (msegTime, Ctx::AnyMsegTime)); // 111
    b.continuous ("NOISE_COLOR", "Noise Color", Section::VoiceMix, unit);                                                // 112
    b.continuous ("RELEASE", "Amp Release", Section::AmpEnv, withContext (stageTime, Ctx::AmpDahdsr));                   // 113
    b.continuous ("SUSTAIN", "Amp Sustain", Section::AmpEnv, withContext (unit, Ctx::AmpDahdsr));                        // 114

    for (int n = 1; n <= 2; ++n) // 115..122
    {
        const auto s = oscSection (n);
        b.continuous (osc (n, "UNISON_VOICES"), oscName (n, "Unison Voices"), s, { Kind::Integer, 1.0f, 16.0f, 1.0f, 1.0f, Lock::NextNote });
        b.continuous (osc (n, "UNISON_PHASE_RAND"), oscName (n, "Unison Phase Rand"), s, withLock (unit, Lock::NextNote));
        b.continuous (osc (n, "SAMPLE_ROOT_NOTE"), oscName (n, "Sample Root Note"), s,
                      { Kind::Integer, 0.0f, 127.0f, 1.0f, 1.0f, Lock::NextNote, perOsc (n, Ctx::Osc1SampleEngine) });
        b.continuous (osc (n, "GRAIN_SEED"), oscName (n, "Grain Seed"), s,
                      withLock (withContext (unit, perOsc (n, Ctx::Osc1Granular)), Lock::NextNote));
    }

    b.continuous ("GLIDE_TIME", "Glide Time", Section::ModRouting, { Kind::Numeric, 0.0f, 400.0f, 0.0f, 1.0f, Lock::NextNote }); // 123

    for (int n = 1; n <= 32; ++n) // 124..155
        b.continuous (slotId ("MOD", n, "_DEPTH"), "Mod " + std::to_string (n) + " Depth", Section::ModRouting,
                      { Kind::Numeric, -1.0f, 1.0f, 0.0f, 1.0f, Lock::Live, Ctx::ModRouteActive });

    for (int n = 1; n <= 8; ++n) // 156..163
        b.continuous ("MACRO" + std::to_string (n), "Macro " + std::to_string (n), Section::Macros, unit);

    addOscillatorChoiceRows (b, 1);                                                               // 164..166
    addOscillatorChoiceRows (b, 2);                                                               // 167..169
    b.discrete ("SUB_WAVE", "Sub Wave", Section::VoiceMix, 2, Lock::Structural);                  // 170
    addOscillatorSampleChoiceRows (b, 1);                                                         // 171..176
    addOscillatorSampleChoiceRows (b, 2);                                                         // 177..182
    b.discrete ("FILTER1_CHARACTER", "Filter 1 Character", Section::Filter, 3, Lock::Structural); // 183
    b.discrete ("FILTER2_CHARACTER", "Filter 2 Character", Section::Filter, 3, Lock::Structural);
    b.discrete ("FILTER_ROUTING", "Filter Routing", Section::Filter, 1, Lock::Structural);
    b.discrete ("FILTER_LINK", "Filter Link", Section::Filter, 1, Lock::Structural); // 186

    b.discrete ("AMP_MODE_SWITCH", "Amp Envelope Mode", Section::AmpEnv, 1, Lock::NextNote); // 187
    b.discrete ("FILTER_MODE_SWITCH", "Filter Envelope Mode", Section::FilterEnv, 1, Lock::NextNote);
    b.discrete ("MOD1_MODE_SWITCH", "Mod 1 Envelope Mode", Section::ModEnv1, 1, Lock::NextNote);
    b.discrete ("MOD2_MODE_SWITCH", "Mod 2 Envelope Mode", Section::ModEnv2, 1, Lock::NextNote);
    b.discrete ("AMP_MSEG_LOOP_ENABLE", "Amp MSEG Loop", Section::AmpEnv, 1, Lock::Structural, Ctx::AmpMsegActive); // 191
    b.discrete ("FILTER_MSEG_LOOP_ENABLE", "Filter MSEG Loop", Section::FilterEnv, 1, Lock::Structural, Ctx::FilterMsegActive);
    b.discrete ("MOD1_MSEG_LOOP_ENABLE", "Mod 1 MSEG Loop", Section::ModEnv1, 1, Lock::Structural, Ctx::Mod1MsegActive);
    b.discrete ("MOD2_MSEG_LOOP_ENABLE", "Mod 2 MSEG Loop", Section::ModEnv2, 1, Lock::Structural, Ctx::Mod2MsegActive);
    b.discrete ("FILTER_MSEG_RATE_SYNC", "Filter MSEG Rate Sync", Section::FilterEnv, 15, Lock::Structural, Ctx::FilterMsegSynced); // 195
    b.discrete ("MOD1_MSEG_RATE_SYNC", "Mod 1 MSEG Rate Sync", Section::ModEnv1, 15, Lock::Structural, Ctx::Mod1MsegSynced);
    b.discrete ("MOD2_MSEG_RATE_SYNC", "Mod 2 MSEG Rate Sync", Section::ModEnv2, 15, Lock::Structural, Ctx::Mod2MsegSynced);
    b.discrete ("DELTA_WAVE", "Delta Wave", Section::Delta, 5, Lock::Structural); // 198
    b.discrete ("SYNC_MODE", "Sync Mode", Section::Delta, 4, Lock::Structural);   // 199

    for (int n = 1; n <= 32; ++n) // 200..231
        b.discrete (slotId ("MOD", n, "_SRC"), "Mod " + std::to_string (n) + " Source", Section::ModRouting, 25, Lock::Structural);
    for (int n = 1; n <= 32; ++n) // 232..263
        b.discrete (slotId ("MOD", n, "_DST"), "Mod " + std::to_string (n) + " Destination", Section::ModRouting, 246, Lock::Structural);
    for (int n = 1; n <= 32; ++n) // 264..295
        b.discrete (slotId ("MOD", n, "_GRAIN_DST"), "Mod " + std::to_string (n) + " Grain Destination", Section::ModRouting, 18,
                    Lock::Structural);

    jassert (b.count == OMBRIX::NoteDNA::kNumTargets);
    return b;
}

const CatalogBuilder& catalog()
{
    static const CatalogBuilder built = buildCatalog();
    return built;
}

/** Row index by parameter id; the lookup runs for every lock the compiler and the editor read. */
const std::unordered_map<std::string, int>& rowsByParameterId()
{
    static const auto rows = []
    {
        std::unordered_map<std::string, int> map;

        // Rows in order, first match kept.
        for (const auto& row : catalog().rows)
            map.emplace (row.parameterId, row.id);

        return map;
    }();
    return rows;
}
} // namespace

const char* getNoteDnaSectionLabel (NoteDnaSection section) noexcept
{
    static const char* const labels[] = { "OSC 1", "OSC 2", "VOICE / MIX", "FILTER", "DELTA / ROUTING", "AMP ENV",
                                          "FILTER ENV", "MOD ENV 1", "MOD ENV 2", "MSEG GLOBAL", "MOD / ROUTING", "MACROS" };
    const auto index = (size_t) section;
    return index < std::size (labels) ? labels[index] : "";
}

bool NoteDnaTargetInfo::allowsMode (std::uint8_t mode) const noexcept
{
    if (isDiscrete != 0)
        return mode == 1 && allowsAbsolute != 0;

    return (mode == 0 && allowsRelative != 0) || (mode == 1 && allowsAbsolute != 0);
}

bool NoteDnaTargetInfo::isDiscreteIndexInRange (int index) const noexcept
{
    return isDiscrete != 0 && discreteMin <= discreteMax && index >= discreteMin && index <= discreteMax;
}

const NoteDnaTargetInfo& getNoteDnaTarget (int id) noexcept
{
    const auto& rows = catalog().rows;
    return id >= 0 && id < OMBRIX::NoteDNA::kNumTargets ? rows[(size_t) id] : rows[0];
}

const NoteDnaTargetInfo* findNoteDnaTargetByParameterId (const juce::String& parameterId) noexcept
{
    const auto& rows = rowsByParameterId();
    const auto found = rows.find (parameterId.toStdString());
    return found != rows.end() ? &catalog().rows[(size_t) found->second] : nullptr;
}
