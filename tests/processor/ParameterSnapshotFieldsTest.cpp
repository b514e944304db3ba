// Every host parameter reaches the field of its own name, and nothing else:
// one parameter at a time moves to a value of its own, the snapshot fills
// the engine settings, the voices copy their block values from them, and
// the bytes that changed in either record must be exactly those of the
// field the table below names for that id. The table is written from the
// fields' names, not read from the snapshot, so a cross-wired id (one
// parameter read into its neighbour's field) fails here without any golden.
#include <gtest/gtest.h>

#include "engine/voice/VoiceBlockValues.h"
#include "processor/ParameterSnapshot.h"
#include "processor/TarnwickAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX;

namespace
{
using OMBRIX::Voice::VoiceBlockValues;

/** Where a field lies in its record, in bytes. */
struct Place
{
    // A Place left at its defaults holds no byte at all: with size 0 the range from -1 up to -1 is
    // empty.
    std::ptrdiff_t offset = -1;
    std::size_t size = 0;

    // The range is half open: offset 8 with size 4 holds bytes 8 to 11 and not 12. The cast keeps
    // the sum signed, so a default offset of -1 is compared as a negative number.
    bool holds (std::ptrdiff_t byte) const noexcept { return byte >= offset && byte < offset + (std::ptrdiff_t) size; }
};

/** What one parameter writes: its engine field, the voice field copied from it (if the voices read
    it), and the flags derived from it that may change with it. */
struct Expectation
{
    // The one place that has to change when the parameter moves; the test fails if not a single
    // byte of it differs afterwards.
    Place engine;
    // Left empty, it says that the voices' block values must not change by even one byte when this
    // parameter moves.
    std::optional<Place> voice;
    // These bytes are allowed to change but need not: a flag worked out from two parameters may
    // well stay the same when one of them moves.
    std::vector<Place> derivedEngine;
    // Consulted only when voice is set as well; without a voice field each changed voice byte
    // counts as a stray write.
    std::vector<Place> derivedVoice;
};

/** The table, by parameter id, built against one settings record and one voice record. */
class FieldTable
{
public:
    // The two records serve only as bases for addresses, and no field value is read here. The
    // offsets that build() stores hold for any record of the same type. Both references are set
    // before the body runs, which build() relies on.
    FieldTable (const EngineSettings& settingsToName, const VoiceBlockValues& valuesToName)
        : s (settingsToName), v (valuesToName)
    {
        build();
    }

    // Used in both directions: the test looks up each host parameter here, and at the end walks
    // the entries to see that each id belongs to a host parameter.
    std::map<juce::String, Expectation> entries;

private:
    // Takes the field by reference, since its address is what counts. The argument has to be a
    // field inside s itself; a copy or a temporary would give an offset that means nothing.
    template <typename Field>
    Place engineField (const Field& field) const
    {
        // Both addresses are viewed as char pointers so that their difference counts in bytes, the
        // same unit as the indexes that differingBytes returns.
        return { reinterpret_cast<const char*> (&field) - reinterpret_cast<const char*> (&s), sizeof (Field) };
    }

    // The twin of engineField, measured from the voice record. Passing a field of s here would
    // compile just as well and give an offset into the wrong record.
    template <typename Field>
    Place voiceField (const Field& field) const
    {
        return { reinterpret_cast<const char*> (&field) - reinterpret_cast<const char*> (&v), sizeof (Field) };
    }

    // For a parameter that stops at the engine settings. Its voice place stays empty, which makes
    // the test insist that the voices' values do not move with it.
    template <typename Field>
    void add (const juce::String& id, const Field& field)
    {
        // An id may be entered once. Where assertions are compiled out, a second entry would
        // silently replace the engine place of the first.
        jassert (entries.count (id) == 0);
        entries[id].engine = engineField (field);
    }

    // For a parameter that the voices copy. The first argument after the id is a field of the
    // settings and the second a field of the voice record, and the order matters because each is
    // measured from its own base.
    template <typename Field, typename VoiceField>
    void add (const juce::String& id, const Field& field, const VoiceField& voice)
    {
        add (id, field);
        entries[id].voice = voiceField (voice);
    }

    // Call it after add() for the same id: at() throws std::out_of_range for an id that has no
    // entry yet, whereas operator[] would quietly create one without an engine field.
    template <typename Field>
    void alsoChanges (const juce::String& id, const Field& field)
    {
        entries.at (id).derivedEngine.push_back (engineField (field));
    }

    // Like alsoChanges it needs an existing entry, and it takes effect only if that entry was
    // added with a voice field.
    template <typename Field>
    void alsoChangesForTheVoices (const juce::String& id, const Field& field)
    {
        entries.at (id).derivedVoice.push_back (voiceField (field));
    }

    // The groups can run in any order, since each adds its own ids and an alsoChanges call refers
    // to an id added earlier in the same group.
    void build()
    {
        oscillators();
        mixer();
        envelopes();
        filters();
        lfosAndArpeggiator();
        singleInstanceFx();
        fxLanes();
        deltaFmAndMacros();
    }

    void oscillators()
    {
        // The ids count the oscillators from 1, the voice record from 0: OSC2_ goes with
        // v.oscillators[1]. The settings hold separate osc1 and osc2 fields instead of an array,
        // hence the choice by "one" on each line.
        for (int n = 1; n <= 2; ++n)
        {
            const auto p = "OSC" + juce::String (n) + "_";
            const auto one = n == 1;
            const auto& o = v.oscillators[(size_t) (n - 1)];
            // Both arms of the conditional are fields of one type, so the result is the field
            // itself and its address can be taken. If the two types ever differed, the expression
            // would yield a converted temporary and the stored offset would be wrong.
            add (p + "WAVE", one ? s.osc1Wave : s.osc2Wave, o.wave);
            add (p + "SEMITONE", one ? s.osc1Semitone : s.osc2Semitone, o.semitone);
            add (p + "FINE", one ? s.osc1Fine : s.osc2Fine, o.fine);
            add (p + "PW", one ? s.osc1Pw : s.osc2Pw, o.pulseWidth);
            add (p + "LEVEL", one ? s.osc1Level : s.osc2Level, o.level);
            add (p + "UNISON_VOICES", one ? s.osc1UnisonVoices : s.osc2UnisonVoices, o.unisonVoices);
            add (p + "UNISON_DETUNE", one ? s.osc1UnisonDetune : s.osc2UnisonDetune, o.unisonDetune);
            add (p + "UNISON_SPREAD", one ? s.osc1UnisonSpread : s.osc2UnisonSpread, o.unisonSpread);
            add (p + "UNISON_BLEND", one ? s.osc1UnisonBlend : s.osc2UnisonBlend, o.unisonBlend);
            add (p + "UNISON_PHASE_RAND", one ? s.osc1UnisonPhaseRand : s.osc2UnisonPhaseRand, o.unisonPhaseRandom);
            add (p + "UNISON_DRIFT", one ? s.osc1UnisonDrift : s.osc2UnisonDrift, o.unisonDrift);
            add (p + "UNISON_MODE", one ? s.osc1UnisonMode : s.osc2UnisonMode, o.unisonMode);
            add (p + "WT_POSITION", one ? s.osc1WtPosition : s.osc2WtPosition, o.wavetablePosition);
            add (p + "WARP_MODE", one ? s.osc1WarpMode : s.osc2WarpMode, o.warpMode);
            add (p + "WARP_AMOUNT", one ? s.osc1WarpAmount : s.osc2WarpAmount, o.warpAmount);
            // No voice field is named, so moving this amount must leave the voices' block values
            // untouched.
            add (p + "MUTATE_AMOUNT", one ? s.osc1MutateAmount : s.osc2MutateAmount);

            // The engine kind decides the Forge and grain flags the voices read.
            const auto& forgeActive = one ? s.osc1ForgeActive : s.osc2ForgeActive;
            // Both the engine type and the Zerozizoda switch can flip this flag, so it is listed
            // as derived for each of them and is the own field of neither.
            const auto& grainActive = one ? s.osc1ZerozizodaActive : s.osc2ZerozizodaActive;
            // The own field must change, while the flags on the next lines merely may: with the
            // Forge switch off, for example, forgeActive can stay false whatever engine is chosen.
            add (p + "ENGINE_TYPE", one ? s.osc1EngineType : s.osc2EngineType, o.engineType);
            alsoChanges (p + "ENGINE_TYPE", forgeActive);
            alsoChanges (p + "ENGINE_TYPE", grainActive);
            alsoChangesForTheVoices (p + "ENGINE_TYPE", o.forgeActive);
            // This id is in lower case and its own field is the combined flag, not a copy of the
            // switch. The test demands that the flag changes, which works only while the engine
            // type lets the switch count; SetUp sees to that.
            add (juce::String (one ? "osc1" : "osc2") + "_forge_mode", forgeActive, o.forgeActive);
            add (p + "ZEROZIZODA_ENABLE", one ? s.osc1ZerozizodaEnable : s.osc2ZerozizodaEnable, o.zerozizodaEnable);
            alsoChanges (p + "ZEROZIZODA_ENABLE", grainActive);

            // Of the DNAFLUX parameters only the switch and the amount have a voice field. The
            // mode, the source and the SMF values end in the engine settings.
            add (p + "DNAFLUX_ENABLE", one ? s.osc1DnafluxEnable : s.osc2DnafluxEnable, o.dnaFluxEnable);
            add (p + "DNAFLUX_MODE", one ? s.osc1DnafluxMode : s.osc2DnafluxMode);
            add (p + "DNAFLUX_AMOUNT", one ? s.osc1DnafluxAmount : s.osc2DnafluxAmount, o.dnaFluxAmount);
            add (p + "DNAFLUX_SOURCE_FORGE", one ? s.osc1DnafluxSourceForge : s.osc2DnafluxSourceForge);
            add (p + "DNAFLUX_SMF_DENSITY", one ? s.osc1DnafluxSmfDensity : s.osc2DnafluxSmfDensity);
            add (p + "DNAFLUX_SMF_DECAY", one ? s.osc1DnafluxSmfDecay : s.osc2DnafluxSmfDecay);
            add (p + "DNAFLUX_SMF_GAIN", one ? s.osc1DnafluxSmfGain : s.osc2DnafluxSmfGain);

            // A reference and not a copy: the fields named below have to lie inside s for their
            // offsets to be right.
            const auto& sample = one ? s.osc1Sample : s.osc2Sample;
            add (p + "SAMPLE_MODE", sample.mode, o.sample.mode);
            add (p + "SAMPLE_START", sample.start, o.sample.start);
            add (p + "SAMPLE_END", sample.end, o.sample.end);
            add (p + "SAMPLE_LOOP_START", sample.loopStart, o.sample.loopStart);
            add (p + "SAMPLE_LOOP_END", sample.loopEnd, o.sample.loopEnd);
            // The two records name this value differently, loopCrossfadeMs in the settings and
            // crossfadeMs in the voices.
            add (p + "SAMPLE_LOOP_XFADE_MS", sample.loopCrossfadeMs, o.sample.crossfadeMs);
            add (p + "SAMPLE_ROOT_NOTE", sample.rootNote, o.sample.rootNote);
            add (p + "SAMPLE_REVERSE", sample.reverse, o.sample.reverse);
            add (p + "SAMPLE_START_RANDOM", sample.startRandom, o.sample.startRandom);
            add (p + "SAMPLE_GAIN", sample.gain, o.sample.gain);
            // The gain has two homes in the voice record. sample.gain is the one that must change;
            // sampleGain is only permitted to change along with it.
            alsoChangesForTheVoices (p + "SAMPLE_GAIN", o.sampleGain);

            // As with the sample above, this has to stay a reference into s.
            const auto& grain = one ? s.osc1Grain : s.osc2Grain;
            add (p + "GRAIN_POSITION", grain.position, o.grain.position);
            add (p + "GRAIN_SCAN_RATE", grain.scanRate, o.grain.scanRate);
            add (p + "GRAIN_SIZE_MS", grain.sizeMs, o.grain.sizeMs);
            add (p + "GRAIN_DENSITY", grain.density, o.grain.density);
            add (p + "GRAIN_SPRAY", grain.spray, o.grain.spray);
            add (p + "GRAIN_PITCH_SPREAD", grain.pitchSpread, o.grain.pitchSpread);
            add (p + "GRAIN_COHERENCE", grain.coherence, o.grain.coherence);
            add (p + "GRAIN_STEREO_FIELD", grain.stereoField, o.grain.stereoField);
            add (p + "GRAIN_ANCHOR", grain.anchor, o.grain.anchor);
            add (p + "GRAIN_SEED", grain.seed, o.grain.seed);
            add (p + "GRAIN_DIRECTION", grain.direction, o.grain.direction);
            add (p + "GRAIN_WINDOW", grain.window, o.grain.window);
            add (p + "GRAIN_FREEZE", grain.freeze, o.grain.freeze);
        }
    }

    // Most of these values are copied to the voices under the same or a similar name. VOICES is
    // the exception: it has no voice field, so the block values must ignore it.
    void mixer()
    {
        add ("SUB_WAVE", s.subWave, v.subWave);
        add ("SUB_LEVEL", s.subLevel, v.subLevel);
        add ("NOISE_COLOR", s.noiseColor, v.noiseColour);
        add ("NOISE_LEVEL", s.noiseLevel, v.noiseLevel);
        add ("MIX", s.mix, v.mix);
        add ("PAN", s.pan, v.pan);
        add ("FM_AMOUNT", s.fmAmount, v.fmAmount);
        add ("GLOBAL_WT_QUALITY", s.globalWtQuality, v.wavetableQuality);
        add ("VOICES", s.voices);
        add ("GLIDE_TIME", s.glideTime, v.glideTimeMs);
        add ("OVERSAMPLING", s.oversampling, v.oversampling);
    }

    void envelopes()
    {
        // The order is the index: AMP_ is envelope 0, FILTER_ 1, MOD1_ 2 and MOD2_ 3, in both
        // records and in the separate MSEG arrays. Swapping two prefixes would make the test
        // expect the wrong envelope's fields.
        const char* const prefixes[] = { "AMP_", "FILTER_", "MOD1_", "MOD2_" };

        for (size_t e = 0; e < 4; ++e)
        {
            const juce::String prefix (prefixes[e]);
            // The Amp envelope's four main stages are the unprefixed ATTACK, DECAY, SUSTAIN and RELEASE.
            const auto stage = e == 0 ? juce::String() : prefix;
            // For e = 0 the ids come out as ATTACK but AMP_DELAY; for e = 1 they are FILTER_ATTACK
            // and FILTER_DELAY.
            const auto& from = s.envelopes[e];
            const auto& to = v.envelopes[e];
            add (stage + "ATTACK", from.attack, to.attack);
            add (stage + "DECAY", from.decay, to.decay);
            add (stage + "SUSTAIN", from.sustain, to.sustain);
            add (stage + "RELEASE", from.release, to.release);
            add (prefix + "DELAY", from.delay, to.delay);
            add (prefix + "HOLD", from.hold, to.hold);
            add (prefix + "CURVE", from.curve, to.curve);
            add (prefix + "MODE_SWITCH", from.modeSwitch, to.modeSwitch);
            add (prefix + "MSEG_PLAY_MODE", from.msegPlayMode, to.msegPlayMode);
            add (prefix + "MSEG_LOOP_ENABLE", from.msegLoop, to.msegLoop);
            // This value and the next two lie in arrays of their own in the settings, indexed by
            // envelope, but inside the envelope's record on the voice side.
            add (prefix + "MSEG_RATE_SYNC", s.msegRateSync[e], to.msegRateSync);
            add (prefix + "MSEG_TIME", s.msegTime[e], to.msegTime);
            add (prefix + "MSEG_RELEASE_TIME", s.msegReleaseTime[e], to.msegRelease);
        }

        // A single scale outside the loop, since it has one field in each record and not one per
        // envelope.
        add ("MSEG_TIME_SCALE", s.msegTimeScale, v.msegTimeScale);
    }

    // The settings number the filters 1 and 2 in the field names, while the voices keep them in an
    // array from 0, so FILTER1_ goes with filters[0]. Routing, balance, link and keytrack have one
    // field each.
    void filters()
    {
        add ("FILTER1_TYPE", s.filter1Type, v.filters[0].type);
        add ("FILTER1_CUTOFF", s.filter1Cutoff, v.filters[0].cutoff);
        add ("FILTER1_RESONANCE", s.filter1Resonance, v.filters[0].resonance);
        add ("FILTER1_ENV_AMOUNT", s.filter1EnvAmount, v.filters[0].envelopeAmount);
        add ("FILTER1_DRIVE", s.filter1Drive, v.filters[0].drive);
        add ("FILTER1_CHARACTER", s.filter1Character, v.filters[0].character);
        add ("FILTER2_TYPE", s.filter2Type, v.filters[1].type);
        add ("FILTER2_CUTOFF", s.filter2Cutoff, v.filters[1].cutoff);
        add ("FILTER2_RESONANCE", s.filter2Resonance, v.filters[1].resonance);
        add ("FILTER2_ENV_AMOUNT", s.filter2EnvAmount, v.filters[1].envelopeAmount);
        add ("FILTER2_DRIVE", s.filter2Drive, v.filters[1].drive);
        add ("FILTER2_CHARACTER", s.filter2Character, v.filters[1].character);
        add ("FILTER_ROUTING", s.filterRouting, v.filterRouting);
        add ("FILTER_BALANCE", s.filterBalance, v.filterBalance);
        add ("FILTER_LINK", s.filterLink, v.filterLink);
        add ("KEYTRACK", s.keytrack, v.keytrack);
    }

    // Nothing here names a voice field. If moving an LFO or arpeggiator parameter changed the
    // voices' block values, the test would report it.
    void lfosAndArpeggiator()
    {
        for (int n = 1; n <= kNumLfos; ++n)
        {
            const auto prefix = "LFO" + juce::String (n) + "_";
            // Ids run from LFO1_ and the array from 0, so LFO1_RATE belongs to s.lfo[0].rateHz.
            const auto& lfo = s.lfo[(size_t) (n - 1)];
            add (prefix + "SHAPE", lfo.shape);
            add (prefix + "RATE", lfo.rateHz);
            add (prefix + "SYNC", lfo.sync);
            add (prefix + "RATE_SYNC", lfo.rateSync);
            add (prefix + "BIPOLAR", lfo.bipolar);
            add (prefix + "ENVELOPE", lfo.envelope);
        }

        // ARP_GATE here is an entry separate from ARP_GATE_1 and its siblings below, which hold
        // the gate of one step each.
        add ("ARP_ON", s.arpOn);
        add ("ARP_MODE", s.arpMode);
        add ("ARP_OCTAVES", s.arpOctaves);
        add ("ARP_RATE_SYNC", s.arpRateSync);
        add ("ARP_GATE", s.arpGate);
        add ("ARP_SWING", s.arpSwing);

        for (size_t i = 0; i < (size_t) kNumArpSteps; ++i)
        {
            // Two numberings meet in this loop. For i = 0 the ids are ARP_STEP_1, ARP_VEL_1 and
            // ARP_GATE_1, but arpStepProb_0 and the other arpStep ids, and all of them point at
            // element 0.
            const juce::String one ((int) i + 1), zero ((int) i);
            add ("ARP_STEP_" + one, s.arpStepOn[i]);
            add ("ARP_VEL_" + one, s.arpStepVelocity[i]);
            add ("ARP_GATE_" + one, s.arpStepGate[i]);
            add ("arpStepProb_" + zero, s.arpStepProbability[i]);
            add ("arpStepRatchet_" + zero, s.arpStepRatchet[i]);
            add ("arpStepPitch_" + zero, s.arpStepPitch[i]);
            add ("arpStepHTiming_" + zero, s.arpStepHumanizeTiming[i]);
            add ("arpStepHVel_" + zero, s.arpStepHumanizeVelocity[i]);
        }
    }

    // These ids carry no lane number and have single fields, apart from the per-lane arrays in
    // fxLanes(). A lane parameter wired to one of these fields, or the reverse, shows up as a
    // stray write.
    void singleInstanceFx()
    {
        add ("DIST_ALGO", s.distAlgo);
        add ("DIST_DRIVE", s.distDrive);
        add ("DIST_TONE", s.distTone);
        add ("DIST_MIX", s.distMix);
        add ("DIST_BITDEPTH", s.distBitdepth);
        add ("DIST_RATEREDUCE", s.distRatereduce);
        add ("DIST_DOWNSAMPLE", s.distDownsample);
        add ("EQ_LOW_GAIN", s.eqLowGain);
        add ("EQ_MID_FREQ", s.eqMidFreq);
        add ("EQ_MID_GAIN", s.eqMidGain);
        add ("EQ_MID_Q", s.eqMidQ);
        add ("EQ_HIGH_GAIN", s.eqHighGain);
        add ("DELAY_TIME", s.delayTime);
        add ("DELAY_RATE_SYNC", s.delayRateSync);
        add ("DELAY_SYNC", s.delaySync);
        add ("DELAY_PING_PONG", s.delayPingPong);
        add ("DELAY_FEEDBACK", s.delayFeedback);
        add ("DELAY_TONE", s.delayTone);
        add ("DELAY_MOD_RATE", s.delayModRate);
        add ("DELAY_MOD_DEPTH", s.delayModDepth);
        add ("DELAY_MIX", s.delayMix);
        add ("REVERB_SIZE", s.reverbSize);
        add ("REVERB_TONE", s.reverbTone);
        add ("REVERB_ALGORITHM", s.reverbAlgorithm);
        add ("REVERB_LOW_DECAY", s.reverbLowDecay);
        add ("REVERB_CHARACTER", s.reverbCharacter);
        add ("REVERB_FREEZE", s.reverbFreeze);
        add ("REVERB_DUCKING", s.reverbDucking);
        add ("REVERB_PRE_DELAY", s.reverbPreDelay);
        add ("REVERB_WIDTH", s.reverbWidth);
        add ("REVERB_MIX", s.reverbMix);
        add ("REVERB_BYPASS", s.reverbBypass);
        add ("CHORUS_RATE", s.chorusRate);
        add ("CHORUS_DEPTH", s.chorusDepth);
        add ("CHORUS_FEEDBACK", s.chorusFeedback);
        add ("CHORUS_CENTRE_DELAY", s.chorusCentreDelay);
        add ("CHORUS_MIX", s.chorusMix);
        add ("PHASER_RATE", s.phaserRate);
        add ("PHASER_DEPTH", s.phaserDepth);
        add ("PHASER_FEEDBACK", s.phaserFeedback);
        add ("PHASER_CENTRE_FREQ", s.phaserCentreFreq);
        add ("PHASER_MIX", s.phaserMix);
        add ("PARALLAX_WIDTH", s.parallaxWidth);
        add ("PARALLAX_DEPTH", s.parallaxDepth);
        add ("PARALLAX_BLOOM", s.parallaxBloom);
        add ("PARALLAX_CENTER_LOCK", s.parallaxCenterLock);
        add ("PARALLAX_SKEW", s.parallaxSkew);
        add ("PARALLAX_PRECEDENCE", s.parallaxPrecedence);
        add ("PARALLAX_AIR", s.parallaxAir);
        add ("PARALLAX_ANCHOR", s.parallaxAnchor);
        add ("PARALLAX_MIX", s.parallaxMix);
        add ("FRACTURE_RATE", s.fractureRate);
        add ("FRACTURE_SYNC", s.fractureSync);
        add ("FRACTURE_SWING", s.fractureSwing);
        add ("FRACTURE_SLICE", s.fractureSlice);
        add ("FRACTURE_REPEAT", s.fractureRepeat);
        add ("FRACTURE_GATE", s.fractureGate);
        add ("FRACTURE_CHANCE", s.fractureChance);
        add ("FRACTURE_JITTER", s.fractureJitter);
        add ("FRACTURE_REVERSE", s.fractureReverse);
        add ("FRACTURE_SPREAD", s.fractureSpread);
        add ("FRACTURE_MIX", s.fractureMix);
        add ("PRISM_FOCUS", s.prismFocus);
        add ("PRISM_SPAN", s.prismSpan);
        add ("PRISM_WARP", s.prismWarp);
        add ("PRISM_DIFFUSE", s.prismDiffuse);
        add ("PRISM_MEMORY", s.prismMemory);
        add ("PRISM_TILT", s.prismTilt);
        add ("PRISM_SPLIT", s.prismSplit);
        add ("PRISM_MIX", s.prismMix);
    }

    void fxLanes()
    {
        // Each entry covers one array element and not the whole array, so a value that lands in
        // the neighbouring lane is reported.
        for (size_t lane = 0; lane < (size_t) kNumFxLanes; ++lane)
        {
            // Builds the id with the lane counted from 0: lane 0 and "eq_mid_q" give
            // "vavavovuz_0_eq_mid_q".
            const auto id = [lane] (const char* suffix)
            { return "vavavovuz_" + juce::String ((int) lane) + "_" + suffix; };

            add (id ("dist_algo"), s.laneDistAlgo[lane]);
            add (id ("dist_drive"), s.laneDistDrive[lane]);
            add (id ("dist_tone"), s.laneDistTone[lane]);
            add (id ("dist_mix"), s.laneDistMix[lane]);
            add (id ("dist_bitdepth"), s.laneDistBitdepth[lane]);
            add (id ("dist_ratereduce"), s.laneDistRatereduce[lane]);
            add (id ("dist_downsample"), s.laneDistDownsample[lane]);
            add (id ("eq_low_gain"), s.laneEqLowGain[lane]);
            add (id ("eq_mid_freq"), s.laneEqMidFreq[lane]);
            add (id ("eq_mid_gain"), s.laneEqMidGain[lane]);
            add (id ("eq_mid_q"), s.laneEqMidQ[lane]);
            add (id ("eq_high_gain"), s.laneEqHighGain[lane]);
            add (id ("delay_time"), s.laneDelayTime[lane]);
            add (id ("delay_feedback"), s.laneDelayFeedback[lane]);
            add (id ("delay_mix"), s.laneDelayMix[lane]);
            add (id ("delay_tone"), s.laneDelayTone[lane]);
            add (id ("delay_mod_rate"), s.laneDelayModRate[lane]);
            add (id ("delay_mod_depth"), s.laneDelayModDepth[lane]);
            // Rhythm, spread and character have engine fields per lane only; the ids DELAY_RHYTHM,
            // DELAY_SPREAD and DELAY_CHARACTER are in the list of parameters read elsewhere.
            add (id ("delay_rhythm"), s.laneDelayRhythm[lane]);
            add (id ("delay_spread"), s.laneDelaySpread[lane]);
            add (id ("delay_character"), s.laneDelayCharacter[lane]);
            add (id ("delay_rate_sync"), s.laneDelayRateSync[lane]);
            add (id ("delay_sync"), s.laneDelaySync[lane]);
            add (id ("delay_ping_pong"), s.laneDelayPingPong[lane]);
            add (id ("reverb_size"), s.laneReverbSize[lane]);
            add (id ("reverb_tone"), s.laneReverbTone[lane]);
            add (id ("reverb_pre_delay"), s.laneReverbPreDelay[lane]);
            add (id ("reverb_width"), s.laneReverbWidth[lane]);
            add (id ("reverb_mix"), s.laneReverbMix[lane]);
            add (id ("reverb_low_decay"), s.laneReverbLowDecay[lane]);
            add (id ("reverb_character"), s.laneReverbCharacter[lane]);
            add (id ("reverb_ducking"), s.laneReverbDucking[lane]);
            add (id ("reverb_algorithm"), s.laneReverbAlgorithm[lane]);
            add (id ("reverb_freeze"), s.laneReverbFreeze[lane]);
            add (id ("reverb_bypass"), s.laneReverbBypass[lane]);
            add (id ("chorus_rate"), s.laneChorusRate[lane]);
            add (id ("chorus_depth"), s.laneChorusDepth[lane]);
            add (id ("chorus_feedback"), s.laneChorusFeedback[lane]);
            add (id ("chorus_centre_delay"), s.laneChorusCentreDelay[lane]);
            add (id ("chorus_mix"), s.laneChorusMix[lane]);
            add (id ("phaser_rate"), s.lanePhaserRate[lane]);
            add (id ("phaser_depth"), s.lanePhaserDepth[lane]);
            add (id ("phaser_feedback"), s.lanePhaserFeedback[lane]);
            add (id ("phaser_centre_freq"), s.lanePhaserCentreFreq[lane]);
            add (id ("phaser_mix"), s.lanePhaserMix[lane]);
            add (id ("parallax_width"), s.laneParallaxWidth[lane]);
            add (id ("parallax_depth"), s.laneParallaxDepth[lane]);
            add (id ("parallax_bloom"), s.laneParallaxBloom[lane]);
            add (id ("parallax_center_lock"), s.laneParallaxCenterLock[lane]);
            add (id ("parallax_skew"), s.laneParallaxSkew[lane]);
            add (id ("parallax_precedence"), s.laneParallaxPrecedence[lane]);
            add (id ("parallax_air"), s.laneParallaxAir[lane]);
            add (id ("parallax_anchor"), s.laneParallaxAnchor[lane]);
            add (id ("parallax_mix"), s.laneParallaxMix[lane]);
            add (id ("fracture_rate"), s.laneFractureRate[lane]);
            add (id ("fracture_swing"), s.laneFractureSwing[lane]);
            add (id ("fracture_slice"), s.laneFractureSlice[lane]);
            add (id ("fracture_gate"), s.laneFractureGate[lane]);
            add (id ("fracture_chance"), s.laneFractureChance[lane]);
            add (id ("fracture_jitter"), s.laneFractureJitter[lane]);
            add (id ("fracture_reverse"), s.laneFractureReverse[lane]);
            add (id ("fracture_spread"), s.laneFractureSpread[lane]);
            add (id ("fracture_mix"), s.laneFractureMix[lane]);
            add (id ("fracture_repeat"), s.laneFractureRepeat[lane]);
            add (id ("fracture_sync"), s.laneFractureSync[lane]);
            add (id ("prism_focus"), s.lanePrismFocus[lane]);
            add (id ("prism_span"), s.lanePrismSpan[lane]);
            add (id ("prism_warp"), s.lanePrismWarp[lane]);
            add (id ("prism_diffuse"), s.lanePrismDiffuse[lane]);
            add (id ("prism_memory"), s.lanePrismMemory[lane]);
            add (id ("prism_tilt"), s.lanePrismTilt[lane]);
            add (id ("prism_split"), s.lanePrismSplit[lane]);
            add (id ("prism_mix"), s.lanePrismMix[lane]);
            add (id ("dyn_mode"), s.laneDynMode[lane]);
            add (id ("dyn_drive"), s.laneDynDrive[lane]);
            add (id ("dyn_threshold"), s.laneDynThreshold[lane]);
            add (id ("dyn_ratio"), s.laneDynRatio[lane]);
            add (id ("dyn_amount"), s.laneDynAmount[lane]);
            add (id ("dyn_attack"), s.laneDynAttack[lane]);
            add (id ("dyn_release"), s.laneDynRelease[lane]);
            add (id ("dyn_knee"), s.laneDynKnee[lane]);
            add (id ("dyn_makeup"), s.laneDynMakeup[lane]);
            add (id ("dyn_auto_makeup"), s.laneDynAutoMakeup[lane]);
            add (id ("dyn_output"), s.laneDynOutput[lane]);
            add (id ("dyn_ceiling"), s.laneDynCeiling[lane]);
            add (id ("dyn_mix"), s.laneDynMix[lane]);
            add (id ("dyn_sc_hpf"), s.laneDynScHpf[lane]);
            add (id ("dyn_detector"), s.laneDynDetector[lane]);
            add (id ("dyn_updown_balance"), s.laneDynUpdownBalance[lane]);
            add (id ("dyn_band_mode"), s.laneDynBandMode[lane]);
            add (id ("dyn_low_xover"), s.laneDynLowXover[lane]);
            add (id ("dyn_high_xover"), s.laneDynHighXover[lane]);
            add (id ("dyn_low_trim"), s.laneDynLowTrim[lane]);
            add (id ("dyn_mid_trim"), s.laneDynMidTrim[lane]);
            add (id ("dyn_high_trim"), s.laneDynHighTrim[lane]);
            add (id ("dyn_clip"), s.laneDynClip[lane]);
            add (id ("dyn_quality"), s.laneDynQuality[lane]);

            // Eight taps for each lane.
            for (size_t tap = 0; tap < 8; ++tap)
            {
                // Taps count from 1 in the ids although lanes count from 0:
                // "vavavovuz_0_delay_tap_pan_1" is laneDelayTapPan[0][0].
                const juce::String number ((int) tap + 1);
                add (id ("delay_tap_time_mult_") + number, s.laneDelayTapTimeMultiplier[lane][tap]);
                add (id ("delay_tap_level_") + number, s.laneDelayTapLevel[lane][tap]);
                add (id ("delay_tap_pan_") + number, s.laneDelayTapPan[lane][tap]);
                add (id ("delay_tap_feedback_") + number, s.laneDelayTapFeedback[lane][tap]);
            }
        }
    }

    void deltaFmAndMacros()
    {
        add ("DELTA_WAVE", s.deltaWave, v.deltaWave);
        add ("DELTA_RATIO", s.deltaRatio, v.deltaRatio);
        add ("DELTA_FEEDBACK", s.deltaFeedback, v.deltaFeedback);
        add ("DELTA_LEVEL", s.deltaLevel, v.deltaLevel);
        add ("DELTA_AMOUNT", s.deltaAmount, v.deltaAmount);
        // The algorithm has no voice field, unlike the four depths after it.
        add ("FM_ALGO", s.fmAlgo);
        add ("FM_DEPTH_A_B", s.fmDepthAB, v.fmDepthAB);
        add ("FM_DEPTH_D_A", s.fmDepthDA, v.fmDepthDA);
        add ("FM_DEPTH_D_B", s.fmDepthDB, v.fmDepthDB);
        add ("FM_DEPTH_B_A", s.fmDepthBA, v.fmDepthBA);
        add ("SYNC_MODE", s.syncMode, v.syncMode);
        // oscSync may follow the mode, so a change there is accepted. The parameter OSC_SYNC does
        // not write it and is listed among those read elsewhere.
        alsoChanges ("SYNC_MODE", s.oscSync);
        add ("SYNC_AMOUNT", s.syncAmount, v.syncAmount);

        // Only the value member of a macro is named, so a write to another part of the macro's
        // record would fail. MACRO1 is s.macros[0].
        for (size_t m = 0; m < (size_t) kNumMacros; ++m)
            add ("MACRO" + juce::String ((int) m + 1), s.macros[m].value);
    }

    // Kept as references because a copy would have another address, and the fields passed in by
    // the caller's record would then be measured from the wrong base.
    const EngineSettings& s;
    const VoiceBlockValues& v;
};

/** Parameters the snapshot does not mirror, by id (a trailing "*" for a family), and who reads them
    instead. A new parameter that is in neither list fails the test. */
const std::pair<const char*, const char*> kReadElsewhere[] = {
    { "MOD*", "the modulation routes (MOD<n>_SRC, _DST, _DEPTH ...; the MOD1_ and MOD2_ envelopes are in the table)" },
    { "vavavovuz_*_oeq_*", "the EQ lanes' settings" },
    { "FL_*", "Diver Uror's coordinator" },
    { "OSC*_WT_TABLE", "the oscillator tables" },
    { "OSC*_MUTATE_MODE", "the Mutate tables" },
    { "OSC*_MUTATE_SMF_*", "the Mutate tables" },
    { "DELAY_TAP_*", "the FX lane seeding of older sounds" },
    { "DELAY_SPREAD", "the FX lane seeding of older sounds" },
    { "DELAY_RHYTHM", "the FX lane seeding of older sounds" },
    { "DELAY_CHARACTER", "the FX lane seeding of older sounds" },
    { "MASTER_LEVEL", "the processor's master level" },
    { "OSC_SYNC", "older sounds only: SYNC_MODE decides" },
    { "VISUALIZATION_MODE", "the editor" },
    { "ADVANCED_VISUALIZATION", "the editor" },
};

// Meant for ids that the table does not have. The patterns are broad: "MOD*" also fits the ids of
// the MOD1_ and MOD2_ envelopes, so the answer says nothing about an id that was not looked up in
// the table first.
bool readElsewhere (const juce::String& id)
{
    // "*" matches any run of characters.
    const std::function<bool (juce::String::CharPointerType, juce::String::CharPointerType)> matches =
        [&matches] (juce::String::CharPointerType text, juce::String::CharPointerType pattern)
    {
        // The end of the pattern matches only the end of the text, so a pattern has to cover the
        // whole id and not just its beginning.
        if (pattern.isEmpty())
            return text.isEmpty();
        // The star first stands for nothing, then for one more character on each pass. For
        // OSC1_WT_TABLE against "OSC*_WT_TABLE" the empty run fails on "1", and the run "1" lets
        // the rest match.
        if (*pattern == '*')
        {
            for (auto rest = text;; ++rest)
            {
                // Tried before the test for the end of the text, so a star at the end of a pattern
                // can take everything that is left, including nothing: "FL_*" succeeds once rest
                // has reached the end.
                if (matches (rest, pattern + 1))
                    return true;
                // Stops the loop at the terminator; stepping further would read past the string.
                if (rest.isEmpty())
                    return false;
            }
        }
        // The test for an empty text comes first, so the terminator is neither compared nor
        // stepped over.
        return ! text.isEmpty() && *text == *pattern && matches (text + 1, pattern + 1);
    };

    // The String made from the pattern lives until the whole condition has been evaluated, so the
    // character pointer taken from it stays valid during the call. One fitting pattern is enough.
    for (const auto& [pattern, reader] : kReadElsewhere)
        if (matches (id.getCharPointer(), juce::String (pattern).getCharPointer()))
            return true;
    return false;
}

// Returns a copy, because the next fillBoth() overwrites the record in place and the earlier state
// would be lost. Any padding is copied along with the fields.
std::vector<unsigned char> bytesOf (const void* record, std::size_t size)
{
    const auto* first = static_cast<const unsigned char*> (record);
    // Two pointers cannot become unsigned char elements, so the braces select the vector's range
    // constructor and copy size bytes.
    return { first, first + size };
}

/** The offsets of the bytes that differ. */
std::vector<std::ptrdiff_t> differingBytes (const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    // The result is in rising order. Both inputs must have the same length, as they do for two
    // copies of one record: the loop runs to the end of a and indexes b with the same i.
    std::vector<std::ptrdiff_t> offsets;
    // A byte rewritten with its old value is not seen. Moving a float from 1.0 to 2.0 alters just
    // two of its four bytes, which is why the test asks for any changed byte in a field and not
    // for all.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            offsets.push_back ((std::ptrdiff_t) i);
    return offsets;
}

/** A plain value of the parameter away from the current one, which every reader tells apart: a whole
    number of its own (the int reader truncates) and, where possible, across 0.5 (the bool reader). */
float distinctValue (const juce::RangedAudioParameter& parameter, float current)
{
    // Uses the same strict comparison on both sides, so a value of exactly 0.5 counts as off.
    const auto crossesHalf = [current] (float value)
    { return (value > 0.5f) != (current > 0.5f); };
    // 0.2 and 0.9 count as equal here since both truncate to 0; an int field could not tell them
    // apart.
    const auto differs = [current] (float value)
    { return std::trunc (value) != std::trunc (current); };

    // The first candidate with another whole number is kept in case none of them crosses 0.5 as
    // well.
    std::optional<float> best;
    // Tried in this order until one meets both conditions. In a linear range of 0 to 100 with 50
    // as the current value, 37 is remembered, 71 and 100 do not cross 0.5 either, and 0 is
    // returned. In a range of 0 to 1 at 0.5, the first to fit is 1.0.
    for (const auto proportion : { 0.37f, 0.71f, 1.0f, 0.0f, 0.13f, 0.5f })
    {
        const auto value = parameter.convertFrom0to1 (proportion);
        if (differs (value) && crossesHalf (value))
            return value;
        if (differs (value) && ! best.has_value())
            best = value;
    }
    // With no crossing found, the remembered value is used. If no whole number differs either, as
    // in a linear range of 0 to 0.5, the value goes to the far side of the range: from 0.2, at
    // proportion 0.4, to proportion 0.9, which is 0.45. A float field still shows that.
    return best.value_or (parameter.convertFrom0to1 (parameter.convertTo0to1 (current) < 0.5f ? 0.9f : 0.1f));
}

// Holds the whole chain under test: the processor's raw values feed the snapshot, which fills the
// settings, from which the voice values are read. Members are destroyed in reverse order, so the
// snapshot goes before the records and the processor it was bound to.
class ParameterSnapshotFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both records have to exist before bind() and fillBoth(), which dereference them.
        settings = std::make_unique<EngineSettings>();
        values = std::make_unique<VoiceBlockValues>();
        // The Forge switches count only on a wavetable engine.
        for (const auto* id : { "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE" })
            processor.parameters.getRawParameterValue (id)->store (1.0f);
        // The engine types are stored before the first fill, so the starting state already has
        // both oscillators on the engine where the Forge switch shows.
        snapshot.bind (processor.parameters, *settings);
        fillBoth();
    }

    // The order is essential: the voice values are read from the settings, so reading them before
    // the snapshot has filled would leave them one step behind and blame a change on the next
    // parameter.
    void fillBoth()
    {
        snapshot.fill();
        OMBRIX::Voice::readVoiceBlockValues (*settings, *values);
    }

    TarnwickAudioProcessor processor;
    std::unique_ptr<EngineSettings> settings;
    std::unique_ptr<VoiceBlockValues> values;
    ParameterSnapshot snapshot;
};
} // namespace

// Each parameter goes through the same round: copy both records, move the raw value, fill,
// compare, put the value back, fill again. A last pass then checks the table against the
// parameters seen. Most checks are EXPECTs, so one run reports every wrong id it meets and not
// just the first.
TEST_F (ParameterSnapshotFields, EveryParameterLandsInItsOwnFieldAndTheVoicesReadItThere)
{
    // Built on the fixture's own records, though the offsets would be the same for any pair.
    const FieldTable table (*settings, *values);

    // Who owns each byte, for a message that names the field a stray write landed in.
    const auto ownerOf = [&table] (std::ptrdiff_t byte, bool voice)
    {
        // Looks at own fields only, not at derived ones. A stray write to a flag that is nobody's
        // own field, such as the one for grains, is therefore named by its byte offset.
        for (const auto& [id, expected] : table.entries)
            if (voice ? (expected.voice.has_value() && expected.voice->holds (byte)) : expected.engine.holds (byte))
                return "the field of " + id;
        return juce::String ("byte ") + juce::String ((int) byte) + " (no parameter's field)";
    };

    int checked = 0;
    // Filled with every id met, in the table or not, for the check in the other direction after
    // the loop.
    std::set<juce::String> seen;

    for (auto* base : processor.getParameters())
    {
        // The id and the conversion between plain and normalised values come from
        // RangedAudioParameter. A parameter of another kind ends the test here, as nothing after
        // this could work on a null pointer.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        ASSERT_NE (parameter, nullptr);
        const auto id = parameter->paramID;
        seen.insert (id);
        const auto found = table.entries.find (id);

        if (found == table.entries.end())
        {
            // Such a parameter is not moved; being on the list of those read elsewhere is all that
            // is asked of it.
            EXPECT_TRUE (readElsewhere (id)) << id << " is a host parameter that reaches no engine field: add it to the table or to "
                                             << "the parameters read elsewhere";
            continue;
        }

        const auto& expected = found->second;
        // The atomic that the parameter tree keeps for the plain value. Storing into it directly
        // changes what the snapshot reads without going through the parameter or telling the host.
        auto* raw = processor.parameters.getRawParameterValue (id);
        // Read from the atomic and not from the parameter, because SetUp stored the engine types
        // here and the parameter itself does not know of them.
        const auto current = raw->load();
        const auto moved = distinctValue (*parameter, current);

        // Copied while the records still hold the starting state, before the new value is stored.
        const auto engineBefore = bytesOf (settings.get(), sizeof (EngineSettings));
        const auto voiceBefore = bytesOf (values.get(), sizeof (VoiceBlockValues));
        raw->store (moved);
        fillBoth();
        const auto engineChanged = differingBytes (engineBefore, bytesOf (settings.get(), sizeof (EngineSettings)));
        const auto voiceChanged = differingBytes (voiceBefore, bytesOf (values.get(), sizeof (VoiceBlockValues)));
        // Puts the starting state back in both the raw value and, by the second fill, the records.
        // Without that fill the next round would copy records that still hold the moved value and
        // then count its return as a stray write.
        raw->store (current);
        fillBoth();

        // True for a byte of the own field or of any derived one; used for the engine and the
        // voice record alike.
        const auto expectedAt = [] (std::ptrdiff_t byte, const Place& own, const std::vector<Place>& derived)
        {
            return own.holds (byte) || std::any_of (derived.begin(), derived.end(), [byte] (const Place& d)
                                                    { return d.holds (byte); });
        };

        // Catches a parameter that is not read at all, or is read into some other field: the loop
        // after it would have nothing to object to in the first case.
        EXPECT_TRUE (std::any_of (engineChanged.begin(), engineChanged.end(), [&expected] (std::ptrdiff_t byte)
                                  { return expected.engine.holds (byte); }))
            << id << " moved from " << current << " to " << moved << " but its own engine field stayed as it was";
        // Checked byte by byte, so a stray write to a four-byte field can give up to four messages
        // naming the same owner.
        for (const auto byte : engineChanged)
            EXPECT_TRUE (expectedAt (byte, expected.engine, expected.derivedEngine))
                << id << " wrote the engine settings at " << ownerOf (byte, false);

        // Without this check a voice field that is never copied would go unnoticed, as the loop
        // below looks only at bytes that did change.
        if (expected.voice.has_value())
        {
            EXPECT_TRUE (std::any_of (voiceChanged.begin(), voiceChanged.end(), [&expected] (std::ptrdiff_t byte)
                                      { return expected.voice->holds (byte); }))
                << id << " never reached the voice field that plays it";
        }
        // has_value() is tested first and guards the dereference; for a parameter without a voice
        // field it makes each changed byte a failure.
        for (const auto byte : voiceChanged)
            EXPECT_TRUE (expected.voice.has_value() && expectedAt (byte, *expected.voice, expected.derivedVoice))
                << id << " wrote the voices' block values at " << ownerOf (byte, true);

        // Counts the parameters found in the table and moved, whether or not their checks passed.
        ++checked;
    }

    // The other direction: an id misspelt in the table, or one whose parameter is gone, is not met
    // in the loop above and would otherwise stay unnoticed. The set holds an id at most once, so
    // the count is 0 or 1.
    for (const auto& [id, expected] : table.entries)
        EXPECT_EQ (seen.count (id), 1u) << id << " is in the table but not a host parameter";

    // Guards against a run that passes because it compared too little, for instance if a whole
    // group vanished from both the parameters and the table.
    EXPECT_GT (checked, 1400) << "the table covers the lanes, the steps and the envelopes";
}
