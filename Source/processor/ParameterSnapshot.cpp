#include "processor/ParameterSnapshot.h"
#include "engine/OscillatorNumbering.h"

#include "platform/ProcessShared.h"

#include <cmath>

using OMBRIX::indexOfOscillator;

namespace
{
// Every id the layout lacks is bound here, so the fill needs no null checks.
const std::atomic<float> missingParameterValue { 0.0f };

bool isOn (const std::atomic<float>* source) noexcept { return source->load (std::memory_order_relaxed) > 0.5f; }

// The engine kind of an engine type: 0 virtual analog, 2 sample, anything else wavetable.
bool isSampleEngine (int engineType) noexcept { return engineType == 2; }
bool isWavetableEngine (int engineType) noexcept { return engineType != 0 && engineType != 2; }

// The filter values whose change makes the voices rebuild their filters (types and routing excluded).
struct FilterSection
{
    explicit FilterSection (const EngineSettings& s) noexcept
        : values { s.filter1Cutoff, s.filter2Cutoff, s.filter1Resonance, s.filter2Resonance, s.filter1Drive,
                   s.filter2Drive, s.filterBalance, s.keytrack, s.filter1EnvAmount, s.filter2EnvAmount },
          characters { s.filter1Character, s.filter2Character },
          link (s.filterLink)
    {
    }

    bool differsFrom (const FilterSection& other) const noexcept
    {
        for (size_t i = 0; i < values.size(); ++i)
            if (! (values[i] == other.values[i])) // a NaN on either side counts as a change
                return true;

        return characters != other.characters || link != other.link;
    }

    std::array<float, 10> values;
    std::array<int, 2> characters;
    bool link;
};
} // namespace

//==============================================================================
juce::String ParameterSnapshot::laneParameterId (int lane, const juce::String& suffix)
{
    return "vavavovuz_" + juce::String (lane) + "_" + suffix;
}

int ParameterSnapshot::toInt (float value) noexcept
{
    if (! std::isfinite (value))
        return 0;

    // Truncation toward zero; the clamp keeps the conversion defined for any finite value.
    return (int) juce::jlimit (-2147483648.0, 2147483647.0, std::trunc ((double) value));
}

const std::atomic<float>* ParameterSnapshot::find (const juce::String& id)
{
    if (auto* value = boundParameters->getRawParameterValue (id))
        return value;

    ++numMissing;
    return &missingParameterValue;
}

void ParameterSnapshot::add (const juce::String& id, Reader reader, const void* target, int minimum, int maximum)
{
    jassert (recording != nullptr);
    const auto place = static_cast<const char*> (target) - reinterpret_cast<const char*> (settings);
    recording->entries.push_back ({ id, reader, place, minimum, maximum });
}

//==============================================================================
ParameterSnapshot::BindingPlan::BindingPlan()
{
    EngineSettings scratch;
    ParameterSnapshot recorder (*this, scratch);
}

ParameterSnapshot::ParameterSnapshot (BindingPlan& planToRecord, EngineSettings& scratch)
    : recording (&planToRecord), settings (&scratch)
{
    recording->entries.reserve (1600);

    bindOscillator ("OSC1_", 1);
    bindOscillator ("OSC2_", 2);

    auto& s = *settings;
    addInt ("SUB_WAVE", s.subWave);
    addFloat ("SUB_LEVEL", s.subLevel);
    addFloat ("NOISE_COLOR", s.noiseColor);
    addFloat ("NOISE_LEVEL", s.noiseLevel);
    addFloat ("MIX", s.mix);
    addFloat ("PAN", s.pan);
    addFloat ("FM_AMOUNT", s.fmAmount);
    addInt ("GLOBAL_WT_QUALITY", s.globalWtQuality);
    addInt ("VOICES", s.voices, 1, OMBRIX::kNumVoices);

    bindEnvelopes();
    bindFilters();
    bindLfosAndArpeggiator();
    bindSingleInstanceFx();
    bindFxLanes();
    bindDeltaAndMacros();
}

void ParameterSnapshot::bind (juce::AudioProcessorValueTreeState& parameters, EngineSettings& settingsToFill)
{
    plan = OMBRIX::ProcessShared<BindingPlan>::acquire();
    boundParameters = &parameters;
    settings = &settingsToFill;
    floats.clear();
    ints.clear();
    bools.clear();
    numMissing = 0;
    floats.reserve (plan->entries.size());
    ints.reserve (256);
    bools.reserve (256);

    auto* const base = reinterpret_cast<char*> (settings);

    for (const auto& entry : plan->entries)
    {
        const auto* source = find (entry.id);
        auto* const target = base + entry.place;

        switch (entry.reader)
        {
            case Reader::floating:
                floats.push_back ({ source, reinterpret_cast<float*> (target) });
                break;
            case Reader::integer:
                ints.push_back ({ source, reinterpret_cast<int*> (target), entry.minimum, entry.maximum });
                break;
            case Reader::boolean:
                bools.push_back ({ source, reinterpret_cast<bool*> (target) });
                break;
            case Reader::forgeMode:
                forgeMode[(size_t) entry.place] = source;
                break;
        }
    }
}

void ParameterSnapshot::bindOscillator (const juce::String& p, int oscillator)
{
    auto& s = *settings;
    const auto one = oscillator == 1;
    const auto index = indexOfOscillator (oscillator);

    addInt (p + "WAVE", one ? s.osc1Wave : s.osc2Wave);
    addFloat (p + "SEMITONE", one ? s.osc1Semitone : s.osc2Semitone);
    addFloat (p + "FINE", one ? s.osc1Fine : s.osc2Fine);
    addFloat (p + "PW", one ? s.osc1Pw : s.osc2Pw);
    addFloat (p + "LEVEL", one ? s.osc1Level : s.osc2Level);
    addInt (p + "UNISON_VOICES", one ? s.osc1UnisonVoices : s.osc2UnisonVoices);
    addFloat (p + "UNISON_DETUNE", one ? s.osc1UnisonDetune : s.osc2UnisonDetune);
    addFloat (p + "UNISON_SPREAD", one ? s.osc1UnisonSpread : s.osc2UnisonSpread);
    addFloat (p + "UNISON_BLEND", one ? s.osc1UnisonBlend : s.osc2UnisonBlend);
    addFloat (p + "UNISON_PHASE_RAND", one ? s.osc1UnisonPhaseRand : s.osc2UnisonPhaseRand);
    addFloat (p + "UNISON_DRIFT", one ? s.osc1UnisonDrift : s.osc2UnisonDrift);
    addInt (p + "UNISON_MODE", one ? s.osc1UnisonMode : s.osc2UnisonMode);
    addInt (p + "ENGINE_TYPE", one ? s.osc1EngineType : s.osc2EngineType);

    addBool (p + "ZEROZIZODA_ENABLE", one ? s.osc1ZerozizodaEnable : s.osc2ZerozizodaEnable);
    addFloat (p + "WT_POSITION", one ? s.osc1WtPosition : s.osc2WtPosition);
    recording->entries.push_back ({ one ? "osc1_forge_mode" : "osc2_forge_mode", Reader::forgeMode,
                                    (std::ptrdiff_t) index, 0, 0 });

    auto& sample = one ? s.osc1Sample : s.osc2Sample;
    addInt (p + "SAMPLE_MODE", sample.mode, 0, 2);
    addFloat (p + "SAMPLE_START", sample.start);
    addFloat (p + "SAMPLE_END", sample.end);
    addFloat (p + "SAMPLE_LOOP_START", sample.loopStart);
    addFloat (p + "SAMPLE_LOOP_END", sample.loopEnd);
    addFloat (p + "SAMPLE_LOOP_XFADE_MS", sample.loopCrossfadeMs);
    addInt (p + "SAMPLE_ROOT_NOTE", sample.rootNote, 0, 127);
    addBool (p + "SAMPLE_REVERSE", sample.reverse);
    addFloat (p + "SAMPLE_START_RANDOM", sample.startRandom);
    addFloat (p + "SAMPLE_GAIN", sample.gain);

    auto& grain = one ? s.osc1Grain : s.osc2Grain;
    addFloat (p + "GRAIN_POSITION", grain.position);
    addFloat (p + "GRAIN_SCAN_RATE", grain.scanRate);
    addFloat (p + "GRAIN_SIZE_MS", grain.sizeMs);
    addFloat (p + "GRAIN_DENSITY", grain.density);
    addFloat (p + "GRAIN_SPRAY", grain.spray);
    addFloat (p + "GRAIN_PITCH_SPREAD", grain.pitchSpread);
    addFloat (p + "GRAIN_COHERENCE", grain.coherence);
    addFloat (p + "GRAIN_STEREO_FIELD", grain.stereoField);
    addFloat (p + "GRAIN_ANCHOR", grain.anchor);
    addFloat (p + "GRAIN_SEED", grain.seed);
    addInt (p + "GRAIN_DIRECTION", grain.direction, 0, 3);
    addInt (p + "GRAIN_WINDOW", grain.window, 0, 2);
    addBool (p + "GRAIN_FREEZE", grain.freeze);

    addInt (p + "WARP_MODE", one ? s.osc1WarpMode : s.osc2WarpMode);
    addFloat (p + "WARP_AMOUNT", one ? s.osc1WarpAmount : s.osc2WarpAmount);
    addFloat (p + "MUTATE_AMOUNT", one ? s.osc1MutateAmount : s.osc2MutateAmount);

    addBool (p + "DNAFLUX_ENABLE", one ? s.osc1DnafluxEnable : s.osc2DnafluxEnable);
    addInt (p + "DNAFLUX_MODE", one ? s.osc1DnafluxMode : s.osc2DnafluxMode);
    addFloat (p + "DNAFLUX_AMOUNT", one ? s.osc1DnafluxAmount : s.osc2DnafluxAmount);
    addBool (p + "DNAFLUX_SOURCE_FORGE", one ? s.osc1DnafluxSourceForge : s.osc2DnafluxSourceForge);
    addInt (p + "DNAFLUX_SMF_DENSITY", one ? s.osc1DnafluxSmfDensity : s.osc2DnafluxSmfDensity);
    addFloat (p + "DNAFLUX_SMF_DECAY", one ? s.osc1DnafluxSmfDecay : s.osc2DnafluxSmfDecay);
    addFloat (p + "DNAFLUX_SMF_GAIN", one ? s.osc1DnafluxSmfGain : s.osc2DnafluxSmfGain);
}

void ParameterSnapshot::bindEnvelopes()
{
    auto& s = *settings;
    const char* const prefixes[] = { "AMP_", "FILTER_", "MOD1_", "MOD2_" };

    for (size_t e = 0; e < (size_t) OMBRIX::kNumEnvelopes; ++e)
    {
        const juce::String prefix (prefixes[e]);
        // Amp's four main stages are the unprefixed ATTACK, DECAY, SUSTAIN and RELEASE.
        const auto stage = e == 0 ? juce::String() : prefix;
        auto& envelope = s.envelopes[e];

        addFloat (stage + "ATTACK", envelope.attack);
        addFloat (stage + "DECAY", envelope.decay);
        addFloat (stage + "SUSTAIN", envelope.sustain);
        addFloat (stage + "RELEASE", envelope.release);
        addFloat (prefix + "DELAY", envelope.delay);
        addFloat (prefix + "HOLD", envelope.hold);
        addFloat (prefix + "CURVE", envelope.curve);
        addInt (prefix + "MODE_SWITCH", envelope.modeSwitch);
        addInt (prefix + "MSEG_PLAY_MODE", envelope.msegPlayMode);
        addBool (prefix + "MSEG_LOOP_ENABLE", envelope.msegLoop);
        addInt (prefix + "MSEG_RATE_SYNC", s.msegRateSync[e]);
        addFloat (prefix + "MSEG_TIME", s.msegTime[e]);
        addFloat (prefix + "MSEG_RELEASE_TIME", s.msegReleaseTime[e]);
    }

    addFloat ("MSEG_TIME_SCALE", s.msegTimeScale);
}

void ParameterSnapshot::bindFilters()
{
    auto& s = *settings;
    addInt ("FILTER1_TYPE", s.filter1Type);
    addFloat ("FILTER1_CUTOFF", s.filter1Cutoff);
    addFloat ("FILTER1_RESONANCE", s.filter1Resonance);
    addFloat ("FILTER1_ENV_AMOUNT", s.filter1EnvAmount);
    addInt ("FILTER2_TYPE", s.filter2Type);
    addFloat ("FILTER2_CUTOFF", s.filter2Cutoff);
    addFloat ("FILTER2_RESONANCE", s.filter2Resonance);
    addFloat ("FILTER2_ENV_AMOUNT", s.filter2EnvAmount);
    addInt ("FILTER_ROUTING", s.filterRouting);
    addFloat ("FILTER_BALANCE", s.filterBalance);
    addBool ("FILTER_LINK", s.filterLink);
    addFloat ("FILTER1_DRIVE", s.filter1Drive);
    addFloat ("FILTER2_DRIVE", s.filter2Drive);
    addInt ("FILTER1_CHARACTER", s.filter1Character);
    addInt ("FILTER2_CHARACTER", s.filter2Character);
    addFloat ("KEYTRACK", s.keytrack);
    addInt ("OVERSAMPLING", s.oversampling);
    addFloat ("GLIDE_TIME", s.glideTime);
}

void ParameterSnapshot::bindLfosAndArpeggiator()
{
    auto& s = *settings;

    for (int n = 1; n <= kNumLfos; ++n)
    {
        const auto prefix = "LFO" + juce::String (n) + "_";
        auto& lfo = s.lfo[(size_t) (n - 1)];
        addInt (prefix + "SHAPE", lfo.shape);
        addFloat (prefix + "RATE", lfo.rateHz);
        addBool (prefix + "SYNC", lfo.sync);
        addInt (prefix + "RATE_SYNC", lfo.rateSync);
        addBool (prefix + "BIPOLAR", lfo.bipolar);
        addBool (prefix + "ENVELOPE", lfo.envelope);
    }

    addBool ("ARP_ON", s.arpOn);
    addInt ("ARP_MODE", s.arpMode);
    addInt ("ARP_OCTAVES", s.arpOctaves);
    addInt ("ARP_RATE_SYNC", s.arpRateSync);
    addFloat ("ARP_GATE", s.arpGate);
    addFloat ("ARP_SWING", s.arpSwing);

    for (int i = 0; i < kNumArpSteps; ++i)
    {
        const auto step = (size_t) i;
        const juce::String one (i + 1), zero (i);
        addBool ("ARP_STEP_" + one, s.arpStepOn[step]);
        addFloat ("ARP_VEL_" + one, s.arpStepVelocity[step]);
        addFloat ("ARP_GATE_" + one, s.arpStepGate[step]);
        addFloat ("arpStepProb_" + zero, s.arpStepProbability[step]);
        addInt ("arpStepRatchet_" + zero, s.arpStepRatchet[step]);
        addInt ("arpStepPitch_" + zero, s.arpStepPitch[step]);
        addFloat ("arpStepHTiming_" + zero, s.arpStepHumanizeTiming[step]);
        addFloat ("arpStepHVel_" + zero, s.arpStepHumanizeVelocity[step]);
    }
}

void ParameterSnapshot::bindSingleInstanceFx()
{
    auto& s = *settings;
    addInt ("DIST_ALGO", s.distAlgo);
    addFloat ("DIST_DRIVE", s.distDrive);
    addFloat ("DIST_TONE", s.distTone);
    addFloat ("DIST_MIX", s.distMix);
    addFloat ("DIST_BITDEPTH", s.distBitdepth);
    addFloat ("DIST_RATEREDUCE", s.distRatereduce);
    addFloat ("DIST_DOWNSAMPLE", s.distDownsample);
    addFloat ("EQ_LOW_GAIN", s.eqLowGain);
    addFloat ("EQ_MID_FREQ", s.eqMidFreq);
    addFloat ("EQ_MID_GAIN", s.eqMidGain);
    addFloat ("EQ_MID_Q", s.eqMidQ);
    addFloat ("EQ_HIGH_GAIN", s.eqHighGain);
    addFloat ("DELAY_TIME", s.delayTime);
    addInt ("DELAY_RATE_SYNC", s.delayRateSync);
    addBool ("DELAY_SYNC", s.delaySync);
    addBool ("DELAY_PING_PONG", s.delayPingPong);
    addFloat ("DELAY_FEEDBACK", s.delayFeedback);
    addFloat ("DELAY_TONE", s.delayTone);
    addFloat ("DELAY_MOD_RATE", s.delayModRate);
    addFloat ("DELAY_MOD_DEPTH", s.delayModDepth);
    addFloat ("DELAY_MIX", s.delayMix);
    addFloat ("REVERB_SIZE", s.reverbSize);
    addFloat ("REVERB_TONE", s.reverbTone);
    addInt ("REVERB_ALGORITHM", s.reverbAlgorithm);
    addFloat ("REVERB_LOW_DECAY", s.reverbLowDecay);
    addFloat ("REVERB_CHARACTER", s.reverbCharacter);
    addBool ("REVERB_FREEZE", s.reverbFreeze);
    addFloat ("REVERB_DUCKING", s.reverbDucking);
    addFloat ("REVERB_PRE_DELAY", s.reverbPreDelay);
    addFloat ("REVERB_WIDTH", s.reverbWidth);
    addFloat ("REVERB_MIX", s.reverbMix);
    addBool ("REVERB_BYPASS", s.reverbBypass);

    const std::pair<const char*, float*> floatsInOrder[] = {
        { "CHORUS_RATE", &s.chorusRate },
        { "CHORUS_DEPTH", &s.chorusDepth },
        { "CHORUS_FEEDBACK", &s.chorusFeedback },
        { "CHORUS_CENTRE_DELAY", &s.chorusCentreDelay },
        { "CHORUS_MIX", &s.chorusMix },
        { "PHASER_RATE", &s.phaserRate },
        { "PHASER_DEPTH", &s.phaserDepth },
        { "PHASER_FEEDBACK", &s.phaserFeedback },
        { "PHASER_CENTRE_FREQ", &s.phaserCentreFreq },
        { "PHASER_MIX", &s.phaserMix },
        { "PARALLAX_WIDTH", &s.parallaxWidth },
        { "PARALLAX_DEPTH", &s.parallaxDepth },
        { "PARALLAX_BLOOM", &s.parallaxBloom },
        { "PARALLAX_CENTER_LOCK", &s.parallaxCenterLock },
        { "PARALLAX_SKEW", &s.parallaxSkew },
        { "PARALLAX_PRECEDENCE", &s.parallaxPrecedence },
        { "PARALLAX_AIR", &s.parallaxAir },
        { "PARALLAX_ANCHOR", &s.parallaxAnchor },
        { "PARALLAX_MIX", &s.parallaxMix },
        { "FRACTURE_RATE", &s.fractureRate },
        { "FRACTURE_SWING", &s.fractureSwing },
        { "FRACTURE_SLICE", &s.fractureSlice },
        { "FRACTURE_GATE", &s.fractureGate },
        { "FRACTURE_CHANCE", &s.fractureChance },
        { "FRACTURE_JITTER", &s.fractureJitter },
        { "FRACTURE_REVERSE", &s.fractureReverse },
        { "FRACTURE_SPREAD", &s.fractureSpread },
        { "FRACTURE_MIX", &s.fractureMix },
        { "PRISM_FOCUS", &s.prismFocus },
        { "PRISM_SPAN", &s.prismSpan },
        { "PRISM_WARP", &s.prismWarp },
        { "PRISM_DIFFUSE", &s.prismDiffuse },
        { "PRISM_MEMORY", &s.prismMemory },
        { "PRISM_TILT", &s.prismTilt },
        { "PRISM_SPLIT", &s.prismSplit },
        { "PRISM_MIX", &s.prismMix },
    };

    for (const auto& [id, field] : floatsInOrder)
        addFloat (id, *field);

    addBool ("FRACTURE_SYNC", s.fractureSync);
    addInt ("FRACTURE_REPEAT", s.fractureRepeat);
}

void ParameterSnapshot::bindFxLanes()
{
    auto& s = *settings;

    for (int laneNumber = 0; laneNumber < kNumFxLanes; ++laneNumber)
    {
        const auto lane = (size_t) laneNumber;
        const auto id = [laneNumber] (const char* suffix)
        { return laneParameterId (laneNumber, suffix); };

        addInt (id ("dist_algo"), s.laneDistAlgo[lane]);

        const std::pair<const char*, float*> floatsInOrder[] = {
            { "dist_drive", &s.laneDistDrive[lane] },
            { "dist_tone", &s.laneDistTone[lane] },
            { "dist_mix", &s.laneDistMix[lane] },
            { "dist_bitdepth", &s.laneDistBitdepth[lane] },
            { "dist_ratereduce", &s.laneDistRatereduce[lane] },
            { "dist_downsample", &s.laneDistDownsample[lane] },
            { "eq_low_gain", &s.laneEqLowGain[lane] },
            { "eq_mid_freq", &s.laneEqMidFreq[lane] },
            { "eq_mid_gain", &s.laneEqMidGain[lane] },
            { "eq_mid_q", &s.laneEqMidQ[lane] },
            { "eq_high_gain", &s.laneEqHighGain[lane] },
            { "delay_time", &s.laneDelayTime[lane] },
            { "delay_feedback", &s.laneDelayFeedback[lane] },
            { "delay_mix", &s.laneDelayMix[lane] },
            { "delay_tone", &s.laneDelayTone[lane] },
            { "delay_mod_rate", &s.laneDelayModRate[lane] },
            { "delay_mod_depth", &s.laneDelayModDepth[lane] },
            { "delay_rhythm", &s.laneDelayRhythm[lane] },
            { "delay_spread", &s.laneDelaySpread[lane] },
            { "delay_character", &s.laneDelayCharacter[lane] },
            { "reverb_size", &s.laneReverbSize[lane] },
            { "reverb_tone", &s.laneReverbTone[lane] },
            { "reverb_pre_delay", &s.laneReverbPreDelay[lane] },
            { "reverb_width", &s.laneReverbWidth[lane] },
            { "reverb_mix", &s.laneReverbMix[lane] },
            { "reverb_low_decay", &s.laneReverbLowDecay[lane] },
            { "reverb_character", &s.laneReverbCharacter[lane] },
            { "reverb_ducking", &s.laneReverbDucking[lane] },
            { "chorus_rate", &s.laneChorusRate[lane] },
            { "chorus_depth", &s.laneChorusDepth[lane] },
            { "chorus_feedback", &s.laneChorusFeedback[lane] },
            { "chorus_centre_delay", &s.laneChorusCentreDelay[lane] },
            { "chorus_mix", &s.laneChorusMix[lane] },
            { "phaser_rate", &s.lanePhaserRate[lane] },
            { "phaser_depth", &s.lanePhaserDepth[lane] },
            { "phaser_feedback", &s.lanePhaserFeedback[lane] },
            { "phaser_centre_freq", &s.lanePhaserCentreFreq[lane] },
            { "phaser_mix", &s.lanePhaserMix[lane] },
            { "parallax_width", &s.laneParallaxWidth[lane] },
            { "parallax_depth", &s.laneParallaxDepth[lane] },
            { "parallax_bloom", &s.laneParallaxBloom[lane] },
            { "parallax_center_lock", &s.laneParallaxCenterLock[lane] },
            { "parallax_skew", &s.laneParallaxSkew[lane] },
            { "parallax_precedence", &s.laneParallaxPrecedence[lane] },
            { "parallax_air", &s.laneParallaxAir[lane] },
            { "parallax_anchor", &s.laneParallaxAnchor[lane] },
            { "parallax_mix", &s.laneParallaxMix[lane] },
            { "fracture_rate", &s.laneFractureRate[lane] },
            { "fracture_swing", &s.laneFractureSwing[lane] },
            { "fracture_slice", &s.laneFractureSlice[lane] },
            { "fracture_gate", &s.laneFractureGate[lane] },
            { "fracture_chance", &s.laneFractureChance[lane] },
            { "fracture_jitter", &s.laneFractureJitter[lane] },
            { "fracture_reverse", &s.laneFractureReverse[lane] },
            { "fracture_spread", &s.laneFractureSpread[lane] },
            { "fracture_mix", &s.laneFractureMix[lane] },
            { "prism_focus", &s.lanePrismFocus[lane] },
            { "prism_span", &s.lanePrismSpan[lane] },
            { "prism_warp", &s.lanePrismWarp[lane] },
            { "prism_diffuse", &s.lanePrismDiffuse[lane] },
            { "prism_memory", &s.lanePrismMemory[lane] },
            { "prism_tilt", &s.lanePrismTilt[lane] },
            { "prism_split", &s.lanePrismSplit[lane] },
            { "prism_mix", &s.lanePrismMix[lane] },
            { "dyn_drive", &s.laneDynDrive[lane] },
            { "dyn_threshold", &s.laneDynThreshold[lane] },
            { "dyn_ratio", &s.laneDynRatio[lane] },
            { "dyn_amount", &s.laneDynAmount[lane] },
            { "dyn_attack", &s.laneDynAttack[lane] },
            { "dyn_release", &s.laneDynRelease[lane] },
            { "dyn_knee", &s.laneDynKnee[lane] },
            { "dyn_makeup", &s.laneDynMakeup[lane] },
            { "dyn_output", &s.laneDynOutput[lane] },
            { "dyn_ceiling", &s.laneDynCeiling[lane] },
            { "dyn_mix", &s.laneDynMix[lane] },
            { "dyn_sc_hpf", &s.laneDynScHpf[lane] },
            { "dyn_updown_balance", &s.laneDynUpdownBalance[lane] },
            { "dyn_low_xover", &s.laneDynLowXover[lane] },
            { "dyn_high_xover", &s.laneDynHighXover[lane] },
            { "dyn_low_trim", &s.laneDynLowTrim[lane] },
            { "dyn_mid_trim", &s.laneDynMidTrim[lane] },
            { "dyn_high_trim", &s.laneDynHighTrim[lane] },
        };

        for (const auto& [suffix, field] : floatsInOrder)
            addFloat (id (suffix), *field);

        const std::pair<const char*, int*> intsInOrder[] = {
            { "delay_rate_sync", &s.laneDelayRateSync[lane] },
            { "reverb_algorithm", &s.laneReverbAlgorithm[lane] },
            { "fracture_repeat", &s.laneFractureRepeat[lane] },
            { "dyn_mode", &s.laneDynMode[lane] },
            { "dyn_detector", &s.laneDynDetector[lane] },
            { "dyn_band_mode", &s.laneDynBandMode[lane] },
            { "dyn_clip", &s.laneDynClip[lane] },
            { "dyn_quality", &s.laneDynQuality[lane] },
        };

        for (const auto& [suffix, field] : intsInOrder)
            addInt (id (suffix), *field);

        const std::pair<const char*, bool*> boolsInOrder[] = {
            { "delay_sync", &s.laneDelaySync[lane] },
            { "delay_ping_pong", &s.laneDelayPingPong[lane] },
            { "reverb_freeze", &s.laneReverbFreeze[lane] },
            { "reverb_bypass", &s.laneReverbBypass[lane] },
            { "fracture_sync", &s.laneFractureSync[lane] },
            { "dyn_auto_makeup", &s.laneDynAutoMakeup[lane] },
        };

        for (const auto& [suffix, field] : boolsInOrder)
            addBool (id (suffix), *field);

        for (int tap = 1; tap <= 8; ++tap)
        {
            const auto t = (size_t) (tap - 1);
            const juce::String number (tap);
            addFloat (id ("delay_tap_time_mult_") + number, s.laneDelayTapTimeMultiplier[lane][t]);
            addFloat (id ("delay_tap_level_") + number, s.laneDelayTapLevel[lane][t]);
            addFloat (id ("delay_tap_pan_") + number, s.laneDelayTapPan[lane][t]);
            addFloat (id ("delay_tap_feedback_") + number, s.laneDelayTapFeedback[lane][t]);
        }
    }
}

void ParameterSnapshot::bindDeltaAndMacros()
{
    auto& s = *settings;
    addInt ("DELTA_WAVE", s.deltaWave);
    addFloat ("DELTA_RATIO", s.deltaRatio);
    addFloat ("DELTA_FEEDBACK", s.deltaFeedback);
    addFloat ("DELTA_LEVEL", s.deltaLevel);
    addFloat ("DELTA_AMOUNT", s.deltaAmount);
    addInt ("FM_ALGO", s.fmAlgo);
    addFloat ("FM_DEPTH_A_B", s.fmDepthAB);
    addFloat ("FM_DEPTH_D_A", s.fmDepthDA);
    addFloat ("FM_DEPTH_D_B", s.fmDepthDB);
    addFloat ("FM_DEPTH_B_A", s.fmDepthBA);
    addInt ("SYNC_MODE", s.syncMode);
    addFloat ("SYNC_AMOUNT", s.syncAmount);

    for (int m = 1; m <= kNumMacros; ++m)
        addFloat ("MACRO" + juce::String (m), s.macros[(size_t) (m - 1)].value);
}

//==============================================================================
bool ParameterSnapshot::fill() noexcept
{
    jassert (settings != nullptr);
    auto& s = *settings;
    const FilterSection before (s);

    for (const auto& binding : floats)
        *binding.target = binding.source->load (std::memory_order_relaxed);

    for (const auto& binding : ints)
        *binding.target = juce::jlimit (binding.minimum, binding.maximum,
                                        toInt (binding.source->load (std::memory_order_relaxed)));

    for (const auto& binding : bools)
        *binding.target = isOn (binding.source);

    s.osc1ZerozizodaActive = isSampleEngine (s.osc1EngineType) && s.osc1ZerozizodaEnable;
    s.osc2ZerozizodaActive = isSampleEngine (s.osc2EngineType) && s.osc2ZerozizodaEnable;
    s.osc1ForgeActive = isOn (forgeMode[0]) && isWavetableEngine (s.osc1EngineType);
    s.osc2ForgeActive = isOn (forgeMode[1]) && isWavetableEngine (s.osc2EngineType);

    // The older on/off OSC_SYNC gave way to SYNC_MODE; only the mode decides.
    s.oscSync = s.syncMode != 0;

    return FilterSection (s).differsFrom (before);
}
