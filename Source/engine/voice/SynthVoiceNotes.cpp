// Note start and stop of the voice: a note start is a complete reset of the
// per-note state (glide, note-start values, seeds, envelopes), a note stop
// releases the envelopes or cuts the voice at once, and the hard stop frees
// the voice, fading out what it last played so the cut does not click.
#include "engine/voice/SynthVoice.h"

#include "engine/HostTransport.h"

#include <cmath>

namespace OMBRIX::Voice
{
using namespace OMBRIX::Voice;

namespace
{
// Salts that decorrelate the oscillators of one note from one draw.
constexpr uint32_t kOscillatorASalt = 0x11a2b3c4u;
constexpr uint32_t kOscillatorBSalt = 0x55d6e7f8u;
constexpr uint32_t kWavetableASalt = 0x13579bdfu;
constexpr uint32_t kWavetableBSalt = 0x2468ace0u;
constexpr uint32_t kForgeASalt = 0xcafebabeu;
constexpr uint32_t kForgeBSalt = 0x8badf00du;
} // namespace

void SynthVoice::startNote (int midiNoteNumber, float noteVelocity, juce::SynthesiserSound*, int)
{
    noteGlideSource = pendingGlideSource;
    pendingGlideSource = {};
    glideChannel = 1;

    // A restart while the previous note still sounds (retrigger or a steal
    // without a stop) fades the old output out instead of cutting it.
    if (sounding)
        cutFade.start (lastOutputLeft, lastOutputRight);

    velocity = juce::jlimit (0.0f, 1.0f, noteVelocity);
    noteNumber = midiNoteNumber;

    // Without linked block values the voice plays the default sound; the
    // note's Note DNA locks are copied afresh and its note-start values read through them.
    const auto& values = lockNoteValues (baseBlockValues(), true);

    for (size_t o = 0; o < 2; ++o)
    {
        const auto& osc = values.oscillators[o];
        unisonVoices[o] = juce::jlimit (1, OMBRIX::Oscillators::kMaxUnisonVoices, osc.unisonVoices);
        unisonPhaseRandom[o] = std::isfinite (osc.unisonPhaseRandom) ? juce::jlimit (0.0f, 1.0f, osc.unisonPhaseRandom) : 0.0f;
    }

    glideTimeMs = std::isfinite (values.glideTimeMs) ? juce::jmax (0.0f, values.glideTimeMs) : 0.0f;
    captureNoteSampleValues (values);

    applyBlockSettings (values);
    // The note starts where the sound places it: the pan's ramp smooths later moves only, not a glide
    // from wherever this voice last played.
    panRamp.setCurrentAndTargetValue (panRamp.getTargetValue());

    // Glide from the channel's previous note.
    const auto seconds = (double) glideTimeMs / 1000.0;
    const auto rate = internalSampleRate > 0.0 ? internalSampleRate : (hostSampleRate > 0.0 ? hostSampleRate : kDefaultSampleRate);
    const auto distance = std::abs ((float) midiNoteNumber - noteGlideSource.note);
    const auto steps = (int) std::floor (seconds * rate);

    if (noteGlideSource.valid && seconds > 0.0 && distance > 0.000001f && steps > 0)
    {
        glide.reset (steps);
        glide.setCurrentAndTargetValue (noteGlideSource.note);
        glide.setTargetValue ((float) midiNoteNumber);
        glideRate = (float) ((double) distance / ((double) steps / rate));
    }
    else
    {
        glide.reset (0);
        glide.setCurrentAndTargetValue ((float) midiNoteNumber);
        glideRate = 0.0f;
    }

    if (host != nullptr)
    {
        pitchBend = juce::jlimit (-1.0f, 1.0f, 2.0f * host->getPitchWheelPosition() - 1.0f);
        modWheelValue = juce::jlimit (0.0f, 1.0f, host->getModWheelSourceValue());
    }

    filterUnit.reset();

    // The oscillators start after the note's unison inputs are stored, so
    // their layouts draw from this note's settings.
    storeUnisonInputs();

    pinNoteSamples (values);

    const auto seed = (uint32_t) noteSeedRandom.nextInt();
    vaOscillators[0].start (seed ^ kOscillatorASalt);
    vaOscillators[1].start (seed ^ kOscillatorBSalt);
    wavetableOscillators[0].start (seed ^ kWavetableASalt);
    wavetableOscillators[1].start (seed ^ kWavetableBSalt);
    forgeOscillators[0].start (seed ^ kForgeASalt);
    forgeOscillators[1].start (seed ^ kForgeBSalt);
    startSamplePlayers (seed);

    if (forgeLiveVoice.hasCoordinator())
        forgeLiveVoice.noteStart (midiNoteNumber, velocity);

    ++noteCounter;
    startGrainEngines (values);
    startEnvelopes (values);
    sounding = true;

    if (host != nullptr && (usesMseg[0] || usesMseg[1] || usesMseg[2] || usesMseg[3]))
        updateHostTempo (host->getVoiceTransport());
}

void SynthVoice::startEnvelopes (const VoiceBlockValues& values) noexcept
{
    for (size_t e = 0; e < (size_t) kNumVoiceEnvelopes; ++e)
    {
        const auto wantsMseg = values.envelopes[e].modeSwitch == 1;
        usesMseg[e] = wantsMseg && mseg[e].getActiveShape().points.size() >= 2;
    }

    // The note's envelope locks depend on which envelopes play their MSEG,
    // so they are applied again once that is known. Envelope parameters of
    // the new note take effect from its first sample.
    updateEnvelopeParameters (noteDnaLocks.hasLocks() && lockedBase != nullptr ? applyNoteLocks (*lockedBase) : values);

    for (size_t e = 0; e < (size_t) kNumVoiceEnvelopes; ++e)
    {
        if (usesMseg[e])
            mseg[e].noteOn();
        else
            dahdsr[e].noteOn();
    }
}

void SynthVoice::stopNote (float, bool allowTailOff)
{
    if (! allowTailOff)
    {
        hardStop();
        return;
    }

    // DAHDSR and MSEG release together whichever one plays; an MSEG in an
    // LFO mode keeps running, and the voice ends with its Amp envelope.
    for (auto& envelope : dahdsr)
        if (envelope.isActive())
            envelope.noteOff();

    // An idle MSEG stays idle: releasing it would replay its last level.
    for (auto& envelope : mseg)
        if (envelope.isActive())
            envelope.noteOff();

    // A release from silence (a note stopped before it made a sound) ends on
    // its first sample; the voice is free at once instead of a block later.
    if (getEnvelopeDisplayValue (0) <= 0.0f)
        hardStop();
}

void SynthVoice::hardStop() noexcept
{
    if (sounding)
        cutFade.start (lastOutputLeft, lastOutputRight);

    sounding = false;
    lastOutputLeft = lastOutputRight = 0.0f;
    releaseSamplePins();
    clearCurrentNote();
}

void SynthVoice::pitchWheelMoved (int newPitchWheelValue)
{
    pitchBend = juce::jlimit (-1.0f, 1.0f, (float) (newPitchWheelValue - 8192) / 8192.0f);
}

void SynthVoice::controllerMoved (int controllerNumber, int newControllerValue)
{
    if (controllerNumber == 1)
        modWheelValue = juce::jlimit (0.0f, 1.0f, (float) newControllerValue / 127.0f);
}
} // namespace OMBRIX::Voice
