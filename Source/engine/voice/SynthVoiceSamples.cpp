// The voice's sample engines: the samples and prepared sets a note pins, the
// note-start values and starts of the two sample players and the two
// ZEROZIZODA grain engines, their block and per-call settings with the
// note's Note DNA locks and the sample modulation, their render and their
// hard sync. The render core calls in here for an oscillator whose engine
// is Sample.
#include "engine/voice/SynthVoice.h"
#include "engine/OscillatorNumbering.h"

#include "platform/NumericHelpers.h"
#include "engine/voice/SampleNoteDnaRows.h"

#include <cmath>

using namespace OMBRIX;

namespace OMBRIX::Voice
{
using OMBRIX::indexOfOscillator;
using OMBRIX::isMainOscillator;

using namespace OMBRIX::Voice;
using namespace OMBRIX::Oscillators;

namespace
{
using OMBRIX::Voice::SampleRows::kSampleTargets;

// Offsets of the sample modulation in the matrix output: start, gain, crossfade, start randomisation.
constexpr size_t kSampleStartOffset[] = { 76, 78 };
// Each array here is indexed by oscillator, 0 for A and 1 for B. Start and gain interleave (76 and
// 77 for A, 78 and 79 for B), while crossfade and randomisation hold neighbouring pairs, so no
// single stride reaches all four.
constexpr size_t kSampleGainOffset[] = { 77, 79 };
constexpr size_t kSampleCrossfadeOffset[] = { 80, 81 };
constexpr size_t kSampleVariationOffset[] = { 82, 83 };

// Seed salts of the two sample players.
constexpr uint32_t kSamplePlayerSalt[] = { 0x51a7e001u, 0x51a7e002u };

// Under the default rounding mode halves go to the even neighbour: 60.5 gives 60 and 61.5 gives
// 62. NaN and infinity give 0, because converting them to int is undefined.
int roundHalfEven (float value) noexcept
{
    return std::isfinite (value) ? (int) std::nearbyint (value) : 0;
}
} // namespace

//==============================================================================
// Note start and stop
void SynthVoice::pinNoteSamples (const VoiceBlockValues& values) noexcept
{
    // The sample a Sample-engine oscillator plays, and the prepared set its render comes from, stay
    // pinned, and so alive and unchanged, for the whole note, whatever is published meanwhile.
    releaseSamplePins();

    for (size_t o = 0; o < 2; ++o)
    {
        // Only the Sample engine (type 2) takes pins, so an oscillator on another engine costs a
        // note nothing here.
        if (values.oscillators[o].engineType != 2)
            continue;

        if (const auto* publication = samplePublications[o].load())
            pinnedSamples[o] = publication->pin();

        // Without a sample there is nothing to choose a prepared render for, so the set is not
        // pinned either.
        if (pinnedSamples[o] == nullptr)
            continue;

        // A raw pointer into the pinned object: it is valid only while pinnedSamples[o] holds its
        // pin.
        const auto* sample = pinnedSamples[o]->source.get();

        if (const auto* publication = pitchTimePublications[o].load())
            pinnedPreparedSets[o] = publication->pin();

        // The set may be null, when none is published or the pin came back empty; the choice is
        // still made, from the sample alone.
        const auto* set = pinnedPreparedSets[o] != nullptr ? pinnedPreparedSets[o]->source.get() : nullptr;
        // The choice carries the source and its prepared note to startSamplePlayers, so pinning
        // has to come first and noteNumber must already be that of the new note.
        sampleChoices[o] = OMBRIX::Sampling::choosePreparedSample (set, sample, noteNumber);
    }
}

// Root note, mode and direction are read once here and held: prepareSampleCall uses these copies,
// so a parameter change during the note does not reach them.
void SynthVoice::captureNoteSampleValues (const VoiceBlockValues& values) noexcept
{
    for (size_t o = 0; o < 2; ++o)
    {
        const auto& sample = values.oscillators[o].sample;
        const auto& rows = kSampleTargets[o];
        // The lock works on floats, so the result is rounded first and then limited: 127.6 becomes
        // 128 and ends as 127, and a NaN ends as note 0.
        sampleRootNote[o] = juce::jlimit (0, 127, roundHalfEven (lockedValue (rows.rootNote, (float) sample.rootNote)));
        sampleMode[o] = lockedIndex (rows.choices[0], sample.mode);
        sampleReverse[o] = lockedIndex (rows.choices[1], sample.reverse ? 1 : 0) != 0;
    }
}

void SynthVoice::startSamplePlayers (uint32_t seed) noexcept
{
    // The salt gives the two players different seeds from one note seed; without it both would
    // start from the same one.
    for (size_t o = 0; o < 2; ++o)
        samplePlayers[o].start (sampleChoices[o].source, seed ^ kSamplePlayerSalt[o], noteNumber, sampleChoices[o].preparedNote);
}

void SynthVoice::startGrainEngines (const VoiceBlockValues& values) noexcept
{
    // The grains always play the sample itself, never a prepared render.
    for (size_t o = 0; o < 2; ++o)
    {
        const auto& osc = values.oscillators[o];
        const auto* sample = pinnedSamples[o] != nullptr ? pinnedSamples[o]->source.get() : nullptr;
        // The seed is locked and clamped here, at note start. The seed that prepareSampleCall
        // copies later is the unlocked block value.
        const auto seed = OMBRIX::Math::clampUnit (lockedValue (kSampleTargets[o].grainSeed, osc.grain.seed));
        // The last entry is 1 for oscillator A and 2 for B, so the two engines of one voice never
        // begin a note with the same identity.
        const std::array<uint32_t, 4> identity { (uint32_t) voiceIndex, (uint32_t) noteCounter, (uint32_t) noteNumber,
                                                 (uint32_t) o + 1 };
        grainEngines[o].beginNote (sample, identity, seed);

        // The first flag ignores the note's lock and the second includes it. With the switch off
        // and a lock that turns the field on, the engine gets false and true.
        const auto processorFlag = osc.engineType == 2 && osc.zerozizodaEnable;
        grainEngines[o].setStatusFlags (processorFlag, grainFieldOn (values, (int) o));
    }
}

void SynthVoice::stopSampleEngines() noexcept
{
    // Both engines of both oscillators are stopped without asking which one was sounding. The pins
    // are not released here.
    for (size_t o = 0; o < 2; ++o)
    {
        samplePlayers[o].stop();
        grainEngines[o].endNote();
    }
}

bool SynthVoice::grainFieldOn (const VoiceBlockValues& values, int oscillator) const noexcept
{
    const auto& osc = values.oscillators[(size_t) oscillator];
    // A lock can turn the field on or off for its note, but it cannot bring grains to an
    // oscillator whose engine type is not Sample.
    return osc.engineType == 2 && lockedIndex (kSampleTargets[oscillator].choices[2], osc.zerozizodaEnable ? 1 : 0) != 0;
}

//==============================================================================
// Block and call settings
void SynthVoice::applySampleBlockSettings (const VoiceBlockValues& values) noexcept
{
    for (size_t o = 0; o < 2; ++o)
    {
        const auto& osc = values.oscillators[o];
        // These copies are still unlocked; prepareSampleCall applies the locks when it builds the
        // call. Only grainEnable, below, is stored with its lock applied.
        coreInputs.sample[o] = osc.sample;
        coreInputs.grain[o] = osc.grain;
        coreInputs.sampleGain[o] = osc.sampleGain;
        coreInputs.grainEnable[o] = grainFieldOn (values, (int) o);
        samplePlayers[o].setVoiceCount (unisonVoices[o]);
        grainEngines[o].setVoiceCount (unisonVoices[o]);
    }
}

void SynthVoice::storeSampleUnisonInputs (int oscillator, const UnisonSettings& clamped) noexcept
{
    const auto o = (size_t) oscillator;
    // The arithmetic needs the five unison ramps of each oscillator to stand in a row in the Ramp
    // enum, starting at detune. Reordering the enum would feed the grain engine the wrong values.
    const auto base = oscillator == 0 ? (int) Ramp::detuneA : (int) Ramp::detuneB;
    samplePlayers[o].setUnisonSettings (clamped);
    // The grain engine gets the ramps' targets, not their moving values, while the player above
    // takes the clamped settings directly.
    grainEngines[o].setUnisonDetuneSpread (ramps.getTarget ((Ramp) (base + 0)), ramps.getTarget ((Ramp) (base + 1)));
    grainEngines[o].setUnisonShape (ramps.getTarget ((Ramp) (base + 2)), ramps.getTarget ((Ramp) (base + 3)),
                                    ramps.getTarget ((Ramp) (base + 4)), clamped.mode);
}

void SynthVoice::prepareSampleCall (const ModulationOutput& modulation) noexcept
{
    const auto& m = modulation.offsets;

    for (size_t o = 0; o < 2; ++o)
    {
        // For another engine the entry in sampleCall, including grainOn, keeps its previous
        // contents.
        if (coreInputs.engineKind[o] != 2)
            continue;

        const auto& rows = kSampleTargets[o];
        const auto& raw = coreInputs.sample[o];
        auto& call = sampleCall;
        call.grainOn[o] = coreInputs.grainEnable[o];
        // The region for the grain engine is taken without locks; the locked start and end below
        // go to the sample player.
        call.regionStart[o] = raw.start;
        call.regionEnd[o] = raw.end;

        auto& s = call.settings[o];
        s.mode = sampleMode[o];
        s.rootNote = sampleRootNote[o];
        s.reverse = sampleReverse[o];
        s.start = lockedValue (rows.start, raw.start);
        s.end = lockedValue (rows.end, raw.end);
        s.loopStart = lockedValue (rows.loopStart, raw.loopStart);
        s.loopEnd = lockedValue (rows.loopEnd, raw.loopEnd);
        s.crossfadeMs = lockedValue (rows.crossfade, raw.crossfadeMs);
        s.startRandom = lockedValue (rows.startRandom, raw.startRandom);
        s.gain = coreInputs.sampleGain[o]; // the note's lock is in the block values already

        call.modulation[o] = { m[kSampleStartOffset[o]], m[kSampleGainOffset[o]], m[kSampleCrossfadeOffset[o]],
                               m[kSampleVariationOffset[o]] };

        const auto& rawGrain = coreInputs.grain[o];
        auto& g = call.grain[o];
        // The numbers into rows.grain follow the row table's own order, which is not the order in
        // which readSamplePlayback copies the fields. A changed table needs the same change here.
        g.anchor = lockedValue (rows.grain[0], rawGrain.anchor);
        g.coherence = lockedValue (rows.grain[1], rawGrain.coherence);
        g.density = lockedValue (rows.grain[2], rawGrain.density);
        g.pitchSpread = lockedValue (rows.grain[3], rawGrain.pitchSpread);
        g.position = lockedValue (rows.grain[4], rawGrain.position);
        g.scanRate = lockedValue (rows.grain[5], rawGrain.scanRate);
        g.sizeMs = lockedValue (rows.grain[6], rawGrain.sizeMs);
        g.spray = lockedValue (rows.grain[7], rawGrain.spray);
        g.stereoField = lockedValue (rows.grain[8], rawGrain.stereoField);
        g.seed = rawGrain.seed;
        // Choices 3 to 5 belong to the grains; 0 and 1 are read at note start and 2 by
        // grainFieldOn.
        g.direction = lockedIndex (rows.choices[3], rawGrain.direction);
        g.window = lockedIndex (rows.choices[4], rawGrain.window);
        g.freeze = lockedIndex (rows.choices[5], rawGrain.freeze ? 1 : 0) != 0;

        // Oscillator B's offsets begin kNumModulatedGrainSettings after A's. Nine are read by
        // position, so a count below nine would make the two runs overlap.
        const auto* grainOffsets = m.data() + OMBRIX::ModulationSection::grain + o * (size_t) kNumModulatedGrainSettings;
        call.grainModulation[o] = { grainOffsets[0], grainOffsets[1], grainOffsets[2], grainOffsets[3], grainOffsets[4],
                                    grainOffsets[5], grainOffsets[6], grainOffsets[7], grainOffsets[8] };
    }
}

//==============================================================================
// Render and sync
bool SynthVoice::renderSampleEngine (int index, float frequency, float& outLeft, float& outRight) noexcept
{
    // Returns whether the sample player's unison voice 0 looped; the grain engine never counts as wrapped.
    const auto o = (size_t) index;
    const auto& call = sampleCall;

    if (call.grainOn[o])
    {
        // prepareSampleCall must have filled sampleCall before this; nothing is locked or checked
        // again per sample.
        grainEngines[o].renderSample (frequency, call.regionStart[o], call.regionEnd[o], sampleRootNote[o], call.grain[o],
                                      call.grainModulation[o], outLeft, outRight, internalSampleRate);
        // The grain output gets its gain from a ramp that moves one step per sample. The player
        // path receives its gain inside its settings instead and leaves this ramp alone.
        const auto gain = ramps.next (o == 0 ? Ramp::sampleGainA : Ramp::sampleGainB);
        outLeft *= gain;
        outRight *= gain;
        return false;
    }

    auto& player = samplePlayers[o];
    player.render (frequency, call.settings[o], call.modulation[o], outLeft, outRight, internalSampleRate);
    return player.hasWrapped();
}

void SynthVoice::renderSampleEngineBlock (int index, float frequency, float* outLeft, float* outRight, int numSamples) noexcept
{
    // The sample engines take no phase input: a block gives the samples of per-sample calls in a row.
    const auto o = (size_t) index;
    const auto& call = sampleCall;

    if (! call.grainOn[o])
    {
        // The loop flag of each call is dropped, so a caller that needs to know about a wrap has
        // to render sample by sample.
        for (int i = 0; i < numSamples; ++i)
            renderSampleEngine (index, frequency, outLeft[i], outRight[i]);

        return;
    }

    grainEngines[o].renderBlock (frequency, call.regionStart[o], call.regionEnd[o], sampleRootNote[o], call.grain[o],
                                 call.grainModulation[o], outLeft, outRight, numSamples, internalSampleRate);
    const auto gainRamp = o == 0 ? Ramp::sampleGainA : Ramp::sampleGainB;

    // The ramp advances numSamples times, which leaves it where the same number of single-sample
    // calls would.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto gain = ramps.next (gainRamp);
        outLeft[i] *= gain;
        outRight[i] *= gain;
    }
}

void SynthVoice::syncSampleEngine (int syncMode, float amount) noexcept
{
    // Oscillator B plays a sample: hard sync restarts it, soft sync only at full amount.
    const auto hard = syncMode == 1 || syncMode == 2;
    // Mode 0 is neither hard nor soft, so it leaves at the test below. Soft sync at 0.998 leaves
    // too, and so does a NaN amount, since its comparison is false.
    const auto soft = syncMode == 3 || syncMode == 4;

    if (! hard && ! (soft && amount >= 0.999f))
        return;

    if (sampleCall.grainOn[1])
    {
        // Hard sync ignores the amount. In soft sync an infinite amount passes the threshold
        // above, and this test keeps it from resyncing the grains.
        if (hard || std::isfinite (amount))
            grainEngines[1].requestResync();
    }
    else
    {
        samplePlayers[1].restart();
    }
}

//==============================================================================
void SynthVoice::setGrainTelemetryEnabled (int oscillator, bool enabled) noexcept
{
    if (isMainOscillator (oscillator))
        grainEngines[indexOfOscillator (oscillator)].setTelemetryEnabled (enabled);
}

bool SynthVoice::readGrainTelemetry (int oscillator, GrainTelemetry& out) const noexcept
{
    // The index test comes first, so another oscillator number never reaches the array; the result
    // is then false and out is left untouched.
    return isMainOscillator (oscillator) && grainEngines[indexOfOscillator (oscillator)].readTelemetry (out);
}
} // namespace OMBRIX::Voice
