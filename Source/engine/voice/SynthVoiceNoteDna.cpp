// The voice's Note DNA: the block values as the note plays them. At note
// start and at every block the voice refreshes its copy of the note's locks
// from the pinned table and, when the note holds locks, makes a locked copy
// of the block values; everything the voice reads from its values then
// hears the locks. The semitone, the macros and the route depths are locked
// where the modulation reads them, since the render core adds the unlocked
// semitone itself and routes and macros are not part of the block values.
#include "engine/voice/SynthVoice.h"

#include "engine/EngineSettings.h"

using namespace OMBRIX::Voice;
using namespace OMBRIX::NoteDNA;

namespace
{
// First row of each oscillator's voice family (fine .. DNA Flux amount) and grain/sample family.
constexpr int kOscVoiceRow[] = { 0, 9 };
constexpr int kOscSampleGainRow[] = { 48, 66 };
constexpr int kOscDriftRow[] = { 55, 73 };
constexpr int kOscUnisonVoicesRow[] = { 115, 119 };
constexpr int kOscUnisonPhaseRow[] = { 116, 120 };
constexpr int kOscChoiceRow[] = { 164, 167 }; // wave, unison mode, warp mode

// The nine envelope rows of the filter, mod 1 and mod 2 envelopes, in catalogue order:
// attack, curve, decay, delay, hold, MSEG release, MSEG time, release, sustain.
constexpr int kEnvelopeFamilyRow[] = { -1, 83, 93, 102 };
} // namespace

const VoiceBlockValues& SynthVoice::lockNoteValues (const VoiceBlockValues& base, bool force) noexcept
{
    if (noteDnaLocks.refresh (noteDnaTable, noteNumber, force))
        filterSnapshotDirty = true;

    if (! noteDnaLocks.hasLocks())
    {
        lockedBase = nullptr;
        return base;
    }

    return applyNoteLocks (base);
}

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
        c.usesMseg[e] = usesMseg[e];
        c.msegPlayMode[e] = juce::jlimit (0, 2, base.envelopes[e].msegPlayMode);
        c.msegShapePoints[e] = (int) mseg[e].getActiveShape().points.size();
    }

    // The Amp MSEG plays as an envelope whenever the Amp envelope is switched to it.
    if (base.envelopes[0].modeSwitch == 1)
        c.msegPlayMode[0] = 0;

    for (size_t r = 0; r < c.routeActive.size(); ++r)
    {
        const auto* slot = engineSettings != nullptr ? &engineSettings->modSlots[r] : nullptr;
        c.routeActive[r] = slot != nullptr && slot->src != 0 && (slot->dst != 0 || slot->grainDst != 0);
    }
}

const VoiceBlockValues& SynthVoice::applyNoteLocks (const VoiceBlockValues& base) noexcept
{
    updateNoteDnaContext (base);
    lockedBase = &base;
    lockedValues = base;
    auto& v = lockedValues;

    const auto lock = [this] (int target, float& value)
    { value = lockedValue (target, value); };
    const auto lockInt = [this] (int target, int& value)
    { value = (int) lockedValue (target, (float) value); };
    const auto lockChoice = [this] (int target, int& value)
    { value = lockedIndex (target, value); };
    const auto lockSwitch = [this] (int target, bool& value)
    { value = lockedIndex (target, value ? 1 : 0) != 0; };

    for (size_t o = 0; o < 2; ++o)
    {
        auto& osc = v.oscillators[o];
        const auto row = kOscVoiceRow[o];
        lock (row + 0, osc.fine);
        lock (row + 1, osc.wavetablePosition);
        lock (row + 2, osc.pulseWidth);
        lock (row + 3, osc.level);
        lock (row + 4, osc.unisonDetune);
        lock (row + 5, osc.unisonSpread);
        lock (row + 6, osc.unisonBlend);
        lock (row + 7, osc.warpAmount);
        lock (row + 8, osc.dnaFluxAmount);
        lock (kOscSampleGainRow[o], osc.sampleGain);
        lock (kOscDriftRow[o], osc.unisonDrift);
        lockInt (kOscUnisonVoicesRow[o], osc.unisonVoices);
        lock (kOscUnisonPhaseRow[o], osc.unisonPhaseRandom);
        lockChoice (kOscChoiceRow[o] + 0, osc.wave);
        lockChoice (kOscChoiceRow[o] + 1, osc.unisonMode);
        lockChoice (kOscChoiceRow[o] + 2, osc.warpMode);
    }

    lock (18, v.mix);
    lock (19, v.subLevel);
    lock (20, v.noiseLevel);
    lock (21, v.pan);
    lock (112, v.noiseColour);
    lockChoice (170, v.subWave);

    for (size_t s = 0; s < 2; ++s)
    {
        auto& filter = v.filters[s];
        lock (22 + (int) s, filter.cutoff);
        lock (24 + (int) s, filter.resonance);
        lock (26 + (int) s, filter.drive);
        lock (81 + (int) s, filter.envelopeAmount);
        lockChoice (183 + (int) s, filter.character);
    }

    lock (28, v.filterBalance);
    lock (92, v.keytrack);
    lockChoice (185, v.filterRouting);
    lockSwitch (186, v.filterLink);

    lock (29, v.deltaRatio);
    lock (30, v.deltaFeedback);
    lock (31, v.deltaLevel);
    lock (32, v.deltaAmount);
    lock (33, v.fmDepthAB);
    lock (34, v.fmDepthDA);
    lock (35, v.fmDepthDB);
    lock (36, v.fmDepthBA);
    lock (37, v.syncAmount);
    lockChoice (198, v.deltaWave);
    lockChoice (199, v.syncMode);

    auto& amp = v.envelopes[0];
    lock (74, amp.curve);
    lock (75, amp.delay);
    lock (76, amp.hold);
    lock (77, amp.msegRelease);
    lock (78, amp.msegTime);
    lock (79, amp.attack);
    lock (80, amp.decay);
    lock (113, amp.release);
    lock (114, amp.sustain);

    for (size_t e = 1; e < (size_t) kNumVoiceEnvelopes; ++e)
    {
        auto& env = v.envelopes[e];
        const auto row = kEnvelopeFamilyRow[e];
        lock (row + 0, env.attack);
        lock (row + 1, env.curve);
        lock (row + 2, env.decay);
        lock (row + 3, env.delay);
        lock (row + 4, env.hold);
        lock (row + 5, env.msegRelease);
        lock (row + 6, env.msegTime);
        lock (row + 7, env.release);
        lock (row + 8, env.sustain);
        lockChoice (195 + (int) e - 1, env.msegRateSync);
    }

    for (size_t e = 0; e < (size_t) kNumVoiceEnvelopes; ++e)
    {
        lockChoice (AMP_MODE_SWITCH + (int) e, v.envelopes[e].modeSwitch);
        lockSwitch (191 + (int) e, v.envelopes[e].msegLoop);
    }

    lock (111, v.msegTimeScale);
    lock (123, v.glideTimeMs);
    return v;
}
