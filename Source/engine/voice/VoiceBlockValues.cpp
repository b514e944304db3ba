// The copy of the processor's engine settings into the values a voice reads.
#include "engine/voice/VoiceBlockValues.h"

#include "engine/EngineSettings.h"

#include <cmath>

using namespace OMBRIX;

namespace OMBRIX::Voice
{
namespace
{
// The arguments are matched by position and many neighbours are floats, so swapping two, such as
// detune and spread, still compiles. Both calls in readVoiceBlockValues must keep this order.
void readOscillator (VoiceOscillatorValues& o, int wave, float semitone, float fine, float pw, float level,
                     int unisonVoices, int unisonMode, float detune, float spread, float blend, float phaseRandom,
                     float drift, int engineType, float position, int warpMode, float warpAmount, bool fluxEnable,
                     float fluxAmount, float sampleGain) noexcept
{
    o.wave = wave;
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The sample code's
    // roundHalfEven would give 2 and -2.
    o.semitone = (int) std::lround (semitone);
    o.fine = fine;
    o.pulseWidth = pw;
    o.level = level;
    o.unisonVoices = unisonVoices;
    o.unisonMode = unisonMode;
    o.unisonDetune = detune;
    o.unisonSpread = spread;
    o.unisonBlend = blend;
    o.unisonPhaseRandom = phaseRandom;
    o.unisonDrift = drift;
    o.engineType = engineType;
    o.wavetablePosition = position;
    o.warpMode = warpMode;
    o.warpAmount = warpAmount;
    o.dnaFluxEnable = fluxEnable;
    o.dnaFluxAmount = fluxAmount;
    // This is the gain a voice's sample call uses, for it replaces the gain stored with the sample
    // settings.
    o.sampleGain = sampleGain;
}

// Fills the part of a slot that readOscillator leaves alone, so a slot is up to date only after
// both have run and forgeActive has been set.
void readSamplePlayback (VoiceOscillatorValues& o, const OMBRIX::SampleSettings& sample, const OMBRIX::GrainSettings& grain, bool grainEnable) noexcept
{
    auto& s = o.sample;
    s.mode = sample.mode;
    s.start = sample.start;
    s.end = sample.end;
    s.loopStart = sample.loopStart;
    s.loopEnd = sample.loopEnd;
    s.crossfadeMs = sample.loopCrossfadeMs;
    s.rootNote = sample.rootNote;
    s.reverse = sample.reverse;
    s.startRandom = sample.startRandom;
    // The same setting also arrives as sampleGain through readOscillator.
    // SynthVoice::prepareSampleCall reads that one, so a gain changed only here would not be heard
    // there.
    s.gain = sample.gain;

    auto& g = o.grain;
    g.position = grain.position;
    g.scanRate = grain.scanRate;
    g.sizeMs = grain.sizeMs;
    g.density = grain.density;
    g.spray = grain.spray;
    g.pitchSpread = grain.pitchSpread;
    g.coherence = grain.coherence;
    g.stereoField = grain.stereoField;
    g.anchor = grain.anchor;
    g.seed = grain.seed;
    g.direction = grain.direction;
    g.window = grain.window;
    g.freeze = grain.freeze;
    // Copied as the plain switch, whatever the engine type; the voice's grainFieldOn adds the
    // engine test and the note's lock.
    o.zerozizodaEnable = grainEnable;
}
} // namespace

// Values pass through without any limiting, so their ranges must already hold in the settings.
// filterSettingsGeneration is not written, and the record keeps the number it had.
void readVoiceBlockValues (const EngineSettings& s, VoiceBlockValues& v) noexcept
{
    readOscillator (v.oscillators[0], s.osc1Wave, s.osc1Semitone, s.osc1Fine, s.osc1Pw, s.osc1Level,
                    s.osc1UnisonVoices, s.osc1UnisonMode, s.osc1UnisonDetune, s.osc1UnisonSpread, s.osc1UnisonBlend,
                    s.osc1UnisonPhaseRand, s.osc1UnisonDrift, s.osc1EngineType, s.osc1WtPosition, s.osc1WarpMode,
                    s.osc1WarpAmount, s.osc1DnafluxEnable, s.osc1DnafluxAmount, s.osc1Sample.gain);
    // Oscillator B repeats the call above with the osc2 fields; a new argument has to go into both
    // at the same place.
    readOscillator (v.oscillators[1], s.osc2Wave, s.osc2Semitone, s.osc2Fine, s.osc2Pw, s.osc2Level,
                    s.osc2UnisonVoices, s.osc2UnisonMode, s.osc2UnisonDetune, s.osc2UnisonSpread, s.osc2UnisonBlend,
                    s.osc2UnisonPhaseRand, s.osc2UnisonDrift, s.osc2EngineType, s.osc2WtPosition, s.osc2WarpMode,
                    s.osc2WarpAmount, s.osc2DnafluxEnable, s.osc2DnafluxAmount, s.osc2Sample.gain);
    readSamplePlayback (v.oscillators[0], s.osc1Sample, s.osc1Grain, s.osc1ZerozizodaEnable);
    readSamplePlayback (v.oscillators[1], s.osc2Sample, s.osc2Grain, s.osc2ZerozizodaEnable);
    // Set apart from the two helpers, because neither takes the Forge state.
    v.oscillators[0].forgeActive = s.osc1ForgeActive;
    v.oscillators[1].forgeActive = s.osc2ForgeActive;
    v.wavetableQuality = s.globalWtQuality;

    v.mix = s.mix;
    v.pan = s.pan;
    v.fmAmount = s.fmAmount;
    v.subWave = s.subWave;
    v.subLevel = s.subLevel;
    v.noiseLevel = s.noiseLevel;
    v.noiseColour = s.noiseColor;
    v.syncMode = s.syncMode;
    v.syncAmount = s.syncAmount;

    v.deltaWave = s.deltaWave;
    v.deltaRatio = s.deltaRatio;
    v.deltaFeedback = s.deltaFeedback;
    v.deltaLevel = s.deltaLevel;
    v.deltaAmount = s.deltaAmount;
    v.fmDepthAB = s.fmDepthAB;
    v.fmDepthBA = s.fmDepthBA;
    v.fmDepthDA = s.fmDepthDA;
    v.fmDepthDB = s.fmDepthDB;

    // One index serves both sources: the envelope array and the separate MSEG arrays must each
    // hold at least kNumVoiceEnvelopes entries in the same slot order.
    for (size_t e = 0; e < (size_t) kNumVoiceEnvelopes; ++e)
    {
        const auto& from = s.envelopes[e];
        auto& to = v.envelopes[e];
        to.delay = from.delay;
        to.attack = from.attack;
        to.hold = from.hold;
        to.decay = from.decay;
        to.sustain = from.sustain;
        to.release = from.release;
        to.curve = from.curve;
        to.modeSwitch = from.modeSwitch;
        to.msegPlayMode = from.msegPlayMode;
        to.msegLoop = from.msegLoop;
        // These three come from arrays on the settings themselves, not from the envelope record
        // that supplies the rest.
        to.msegRateSync = s.msegRateSync[e];
        to.msegTime = s.msegTime[e];
        to.msegRelease = s.msegReleaseTime[e];
    }

    // One scale for the whole voice, kept beside the msegTime of each slot and not multiplied into
    // it here.
    v.msegTimeScale = s.msegTimeScale;

    // The braces fill VoiceFilterValues by position: type, cutoff, resonance, envelope amount,
    // drive, character. A member added in the middle of that struct would shift the rest.
    v.filters[0] = { s.filter1Type, s.filter1Cutoff, s.filter1Resonance, s.filter1EnvAmount, s.filter1Drive, s.filter1Character };
    v.filters[1] = { s.filter2Type, s.filter2Cutoff, s.filter2Resonance, s.filter2EnvAmount, s.filter2Drive, s.filter2Character };
    v.filterRouting = s.filterRouting;
    v.filterBalance = s.filterBalance;
    v.keytrack = s.keytrack;
    v.filterLink = s.filterLink;

    v.oversampling = s.oversampling;
    v.glideTimeMs = s.glideTime;
    // A tempo of 0 is passed on as it is and means the host gives none, so code that divides by it
    // has to test for that first.
    v.hostTempo = s.tempoBpm;
}
} // namespace OMBRIX::Voice
