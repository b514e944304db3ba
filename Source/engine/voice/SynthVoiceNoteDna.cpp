// The voice's Note DNA: the block values as the note plays them. At note
// start and at every block the voice refreshes its copy of the note's locks
// from the pinned table and, when the note holds locks, makes a locked copy
// of the block values; everything the voice reads from its values then
// hears the locks. The semitone, the macros and the route depths are locked
// where the modulation reads them, since the render core adds the unlocked
// semitone itself and routes and macros are not part of the block values.
#include "engine/voice/SynthVoice.h"

#include "engine/EngineSettings.h"

namespace OMBRIX::Voice
{
using namespace OMBRIX::Voice;
using namespace OMBRIX::NoteDNA;

namespace
{
/** The rows of one oscillator's voice targets. */
struct OscillatorRows
{
    TargetId fine, tablePosition, pulseWidth, level, unisonDetune, unisonSpread, unisonBlend, warpAmount, dnaFluxAmount,
        sampleGain, unisonDrift, unisonVoices, unisonPhaseRandom, wave, unisonMode, warpMode;
};

// The entries are positional and nearly all of one type, so two swapped names still compile and
// lock the wrong value. Keep the order of OscillatorRows; row 0 serves oscillators[0], row 1
// serves oscillators[1].
constexpr OscillatorRows kOscillatorRows[] = {
    { OSC1_FINE, OSC1_WT_POSITION, OSC1_PW, OSC1_LEVEL, OSC1_UNISON_DETUNE, OSC1_UNISON_SPREAD, OSC1_UNISON_BLEND,
      OSC1_WARP_AMOUNT, OSC1_DNAFLUX_AMOUNT, OSC1_SAMPLE_GAIN, OSC1_UNISON_DRIFT, OSC1_UNISON_VOICES, OSC1_UNISON_PHASE_RAND,
      OSC1_WAVE, OSC1_UNISON_MODE, OSC1_WARP_MODE },
    { OSC2_FINE, OSC2_WT_POSITION, OSC2_PW, OSC2_LEVEL, OSC2_UNISON_DETUNE, OSC2_UNISON_SPREAD, OSC2_UNISON_BLEND,
      OSC2_WARP_AMOUNT, OSC2_DNAFLUX_AMOUNT, OSC2_SAMPLE_GAIN, OSC2_UNISON_DRIFT, OSC2_UNISON_VOICES, OSC2_UNISON_PHASE_RAND,
      OSC2_WAVE, OSC2_UNISON_MODE, OSC2_WARP_MODE },
};

/** The rows of one filter slot's targets. */
struct FilterRows
{
    TargetId cutoff, resonance, drive, envelopeAmount, character;
};

constexpr FilterRows kFilterRows[] = {
    { FILTER1_CUTOFF, FILTER1_RESONANCE, FILTER1_DRIVE, FILTER1_ENV_AMOUNT, FILTER1_CHARACTER },
    { FILTER2_CUTOFF, FILTER2_RESONANCE, FILTER2_DRIVE, FILTER2_ENV_AMOUNT, FILTER2_CHARACTER },
};

/** The rows of one envelope's targets; the amp envelope has no MSEG rate sync target. */
struct EnvelopeRows
{
    TargetId attack, curve, decay, delay, hold, msegRelease, msegTime, release, sustain, modeSwitch, msegLoop;
    // A plain int rather than a TargetId, so that -1 can mean "no such target".
    int msegRateSync;
};

// Rows are indexed like the voice's envelopes, usesMseg and mseg: Amp, filter, mod 1, mod 2. The
// loop over kNumVoiceEnvelopes reads one row for each, so a further envelope needs a further row.
constexpr EnvelopeRows kEnvelopeRows[] = {
    { ATTACK, AMP_CURVE, DECAY, AMP_DELAY, AMP_HOLD, AMP_MSEG_RELEASE_TIME, AMP_MSEG_TIME, RELEASE, SUSTAIN, AMP_MODE_SWITCH,
      AMP_MSEG_LOOP_ENABLE, -1 },
    { FILTER_ATTACK, FILTER_CURVE, FILTER_DECAY, FILTER_DELAY, FILTER_HOLD, FILTER_MSEG_RELEASE_TIME, FILTER_MSEG_TIME,
      FILTER_RELEASE, FILTER_SUSTAIN, FILTER_MODE_SWITCH, FILTER_MSEG_LOOP_ENABLE, FILTER_MSEG_RATE_SYNC },
    { MOD1_ATTACK, MOD1_CURVE, MOD1_DECAY, MOD1_DELAY, MOD1_HOLD, MOD1_MSEG_RELEASE_TIME, MOD1_MSEG_TIME, MOD1_RELEASE,
      MOD1_SUSTAIN, MOD1_MODE_SWITCH, MOD1_MSEG_LOOP_ENABLE, MOD1_MSEG_RATE_SYNC },
    { MOD2_ATTACK, MOD2_CURVE, MOD2_DECAY, MOD2_DELAY, MOD2_HOLD, MOD2_MSEG_RELEASE_TIME, MOD2_MSEG_TIME, MOD2_RELEASE,
      MOD2_SUSTAIN, MOD2_MODE_SWITCH, MOD2_MSEG_LOOP_ENABLE, MOD2_MSEG_RATE_SYNC },
};
} // namespace

// Returns either base itself or the voice's own lockedValues, so the reference holds only while
// base lives and until the next locked copy is made. noteNumber must already be that of the new
// note; startNote sets it first and passes force as true.
const VoiceBlockValues& SynthVoice::lockNoteValues (const VoiceBlockValues& base, bool force) noexcept
{
    // Comes before the early return, so a refresh that reports true but leaves the note without
    // locks still marks the filter snapshot.
    if (noteDnaLocks.refresh (noteDnaTable, noteNumber, force))
        filterSnapshotDirty = true;

    if (! noteDnaLocks.hasLocks())
    {
        // Null says that no locked copy is current; startEnvelopes tests it before it applies the
        // locks a second time.
        lockedBase = nullptr;
        return base;
    }

    return applyNoteLocks (base);
}

// Reads the unlocked base, so the context does not depend on locks applied earlier in the same
// pass.
void SynthVoice::updateNoteDnaContext (const VoiceBlockValues& base) noexcept
{
    auto& c = noteDnaContext;
    c.haveSettings = engineSettings != nullptr || settings != nullptr;

    for (size_t o = 0; o < 2; ++o)
    {
        c.engineType[o] = base.oscillators[o].engineType;
        c.dnaFluxActive[o] = base.oscillators[o].dnaFluxEnable;
    }

    for (size_t e = 0; e < (size_t) kNumVoiceEnvelopes; ++e)
    {
        // At note start this is still the previous note's choice. startEnvelopes decides usesMseg
        // anew and then calls applyNoteLocks again, which refills the context.
        c.usesMseg[e] = usesMseg[e];
        // Held to 0..2, so a stored 5 counts as 2 and a -1 as 0.
        c.msegPlayMode[e] = juce::jlimit (0, 2, base.envelopes[e].msegPlayMode);
        c.msegShapePoints[e] = (int) mseg[e].getActiveShape().points.size();
    }

    // The Amp MSEG plays as an envelope whenever the Amp envelope is switched to it.
    if (base.envelopes[0].modeSwitch == 1)
        c.msegPlayMode[0] = 0;

    for (size_t r = 0; r < c.routeActive.size(); ++r)
    {
        const auto* slot = engineSettings != nullptr ? &engineSettings->modSlots[r] : nullptr;
        // A route counts with a source and at least one of the two destinations: src 3, dst 0,
        // grainDst 2 is active, while src 0 never is. Without engineSettings every route is
        // inactive.
        c.routeActive[r] = slot != nullptr && slot->src != 0 && (slot->dst != 0 || slot->grainDst != 0);
    }
}

// Each call starts from a fresh copy of base, so repeated calls do not stack locks. That holds
// only if base is the unlocked block, never the reference returned from here.
const VoiceBlockValues& SynthVoice::applyNoteLocks (const VoiceBlockValues& base) noexcept
{
    updateNoteDnaContext (base);
    // Keeps the address, not a copy: startEnvelopes dereferences it later in the note start, so
    // base has to stay alive until then.
    lockedBase = &base;
    lockedValues = base;
    auto& v = lockedValues;

    // The present value goes in and the result overwrites it, so a field locked twice in one pass
    // would feed its first result into the second.
    const auto lock = [this] (int target, float& value)
    { value = lockedValue (target, value); };
    // The cast back to int drops the fraction: a locked 3.7 gives 3 voices.
    const auto lockInt = [this] (int target, int& value)
    { value = (int) lockedValue (target, (float) value); };
    const auto lockChoice = [this] (int target, int& value)
    { value = lockedIndex (target, value); };
    // A switch travels as index 0 or 1, and a result other than 0 turns it on.
    const auto lockSwitch = [this] (int target, bool& value)
    { value = lockedIndex (target, value ? 1 : 0) != 0; };

    for (size_t o = 0; o < 2; ++o)
    {
        auto& osc = v.oscillators[o];
        const auto& rows = kOscillatorRows[o];
        lock (rows.fine, osc.fine);
        lock (rows.tablePosition, osc.wavetablePosition);
        lock (rows.pulseWidth, osc.pulseWidth);
        lock (rows.level, osc.level);
        lock (rows.unisonDetune, osc.unisonDetune);
        lock (rows.unisonSpread, osc.unisonSpread);
        lock (rows.unisonBlend, osc.unisonBlend);
        lock (rows.warpAmount, osc.warpAmount);
        lock (rows.dnaFluxAmount, osc.dnaFluxAmount);
        lock (rows.sampleGain, osc.sampleGain);
        lock (rows.unisonDrift, osc.unisonDrift);
        // The count is not limited here; startNote clamps it to 1..kMaxUnisonVoices when it takes
        // it for the note.
        lockInt (rows.unisonVoices, osc.unisonVoices);
        lock (rows.unisonPhaseRandom, osc.unisonPhaseRandom);
        lockChoice (rows.wave, osc.wave);
        lockChoice (rows.unisonMode, osc.unisonMode);
        lockChoice (rows.warpMode, osc.warpMode);
    }

    lock (MIX, v.mix);
    lock (SUB_LEVEL, v.subLevel);
    lock (NOISE_LEVEL, v.noiseLevel);
    lock (PAN, v.pan);
    lock (NOISE_COLOR, v.noiseColour);
    lockChoice (SUB_WAVE, v.subWave);

    for (size_t s = 0; s < 2; ++s)
    {
        auto& filter = v.filters[s];
        const auto& rows = kFilterRows[s];
        lock (rows.cutoff, filter.cutoff);
        lock (rows.resonance, filter.resonance);
        lock (rows.drive, filter.drive);
        lock (rows.envelopeAmount, filter.envelopeAmount);
        lockChoice (rows.character, filter.character);
    }

    lock (FILTER_BALANCE, v.filterBalance);
    lock (KEYTRACK, v.keytrack);
    lockChoice (FILTER_ROUTING, v.filterRouting);
    lockSwitch (FILTER_LINK, v.filterLink);

    lock (DELTA_RATIO, v.deltaRatio);
    lock (DELTA_FEEDBACK, v.deltaFeedback);
    lock (DELTA_LEVEL, v.deltaLevel);
    lock (DELTA_AMOUNT, v.deltaAmount);
    lock (FM_DEPTH_A_B, v.fmDepthAB);
    lock (FM_DEPTH_D_A, v.fmDepthDA);
    lock (FM_DEPTH_D_B, v.fmDepthDB);
    lock (FM_DEPTH_B_A, v.fmDepthBA);
    lock (SYNC_AMOUNT, v.syncAmount);
    lockChoice (DELTA_WAVE, v.deltaWave);
    lockChoice (SYNC_MODE, v.syncMode);

    for (size_t e = 0; e < (size_t) kNumVoiceEnvelopes; ++e)
    {
        auto& env = v.envelopes[e];
        const auto& rows = kEnvelopeRows[e];
        lock (rows.attack, env.attack);
        lock (rows.curve, env.curve);
        lock (rows.decay, env.decay);
        lock (rows.delay, env.delay);
        lock (rows.hold, env.hold);
        lock (rows.msegRelease, env.msegRelease);
        lock (rows.msegTime, env.msegTime);
        lock (rows.release, env.release);
        lock (rows.sustain, env.sustain);
        // At note start the locked mode decides which generator plays: startEnvelopes picks the
        // MSEG for mode 1, provided its shape has at least two points, and the DAHDSR otherwise.
        lockChoice (rows.modeSwitch, env.modeSwitch);
        lockSwitch (rows.msegLoop, env.msegLoop);

        // Skips the Amp row, whose -1 is not a target to look up.
        if (rows.msegRateSync >= 0)
            lockChoice (rows.msegRateSync, env.msegRateSync);
    }

    lock (MSEG_TIME_SCALE, v.msegTimeScale);
    // startNote takes the glide length from this locked value, with negative or non-finite times
    // as 0: a lock of 250 ms at an internal rate of 48000 Hz gives 12000 glide steps.
    lock (GLIDE_TIME, v.glideTimeMs);
    return v;
}
} // namespace OMBRIX::Voice
