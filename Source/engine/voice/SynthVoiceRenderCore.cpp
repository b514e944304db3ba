// The voice's per-sample render core: glide and pitch, the Delta modulator,
// oscillators A and B with their cross phase modulation, sync, the sub
// oscillator, noise, the mixer and the Amp envelope, at the internal rate.
//
// Oscillator A's phase input takes B's previous output (B→A) and the Delta
// modulator; B's takes A's present output (A→B) and the Delta modulator. Each
// oscillator plays the kernel its engine selects: virtual analog, wavetable
// or Forge; the sample engine plays virtual analog until it exists. The
// filters, the pan and the output mix belong to the block render.
#include "engine/voice/SynthVoice.h"

#include <cmath>

using namespace OMBRIX::Voice;

namespace
{
constexpr float kDeltaActiveThreshold = 0.0001f;

// Phase-modulation depths are given 0..4 and scaled to cycles by this factor.
constexpr float kPhaseModulationScale = 4.0f;

float unit (float value) noexcept
{
    return std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
}

float bipolar (float value) noexcept
{
    return std::isfinite (value) ? juce::jlimit (-1.0f, 1.0f, value) : 0.0f;
}
} // namespace

void SynthVoice::storeUnisonInputs() noexcept
{
    // The layouts recompute only when an input changed, so storing every
    // segment costs a comparison.
    for (int o = 0; o < 2; ++o)
    {
        const auto base = o == 0 ? (int) Ramp::detuneA : (int) Ramp::detuneB;
        OMBRIX::Oscillators::UnisonSettings unison;
        unison.voices = unisonVoices[(size_t) o];
        unison.detune = unit (ramps.getTarget ((Ramp) (base + 0)));
        unison.spread = unit (ramps.getTarget ((Ramp) (base + 1)));
        unison.blend = unit (ramps.getTarget ((Ramp) (base + 2)));
        unison.phaseRandom = unit (ramps.getTarget ((Ramp) (base + 3)));
        unison.drift = unit (ramps.getTarget ((Ramp) (base + 4)));
        unison.mode = coreInputs.unisonMode[(size_t) o];
        vaOscillators[(size_t) o].setUnisonSettings (unison);
        wavetableOscillators[(size_t) o].setUnisonSettings (unison);
        forgeOscillators[(size_t) o].getCore().setUnisonSettings (unison);
    }
}

bool SynthVoice::renderOscillator (int index, float frequency, float pulseWidth, float morph, float phaseInput,
                                   float warpAmount, float fluxAmount, float& outLeft, float& outRight) noexcept
{
    // Returns whether unison voice 0 of the kernel that played completed a cycle.
    const auto o = (size_t) index;
    const auto rate = internalSampleRate;

    if (coreInputs.engineKind[o] == 1)
    {
        const auto warpMode = coreInputs.warpMode[o];
        const auto quality = coreInputs.wavetableQuality;

        if (coreInputs.forge[o])
        {
            auto& forge = forgeOscillators[o];
            forge.setDnaFlux (coreInputs.dnaFluxEnable[o], fluxAmount);
            forge.render (frequency, morph, phaseInput, warpMode, warpAmount, quality, outLeft, outRight, rate);
            return forge.getCore().hasWrapped();
        }

        auto& wavetable = wavetableOscillators[o];
        wavetable.setDnaFlux (coreInputs.dnaFluxEnable[o], fluxAmount);
        wavetable.render (frequency, morph, phaseInput, warpMode, warpAmount, quality, outLeft, outRight, rate);
        return wavetable.hasWrapped();
    }

    auto& va = vaOscillators[o];
    va.render (frequency, pulseWidth, phaseInput, rate, outLeft, outRight);
    return va.hasWrapped();
}

void SynthVoice::readSampleControls (SampleControls& c) noexcept
{
    c.morphA = unit (ramps.next (Ramp::positionA));
    c.morphB = unit (ramps.next (Ramp::positionB));
    c.pulseWidthA = juce::jlimit (0.05f, 0.95f, ramps.next (Ramp::pulseWidthA));
    c.pulseWidthB = juce::jlimit (0.05f, 0.95f, ramps.next (Ramp::pulseWidthB));
    c.warpA = bipolar (ramps.next (Ramp::warpA));
    c.warpB = bipolar (ramps.next (Ramp::warpB));
    c.fluxA = unit (ramps.next (Ramp::fluxA));
    c.fluxB = unit (ramps.next (Ramp::fluxB));
    c.deltaRatio = ramps.next (Ramp::deltaRatio);
    c.deltaFeedback = ramps.next (Ramp::deltaFeedback);
    c.deltaLevel = ramps.next (Ramp::deltaLevel);
    c.deltaAmount = ramps.next (Ramp::deltaAmount);
    c.depthAB = ramps.next (Ramp::depthAB);
    c.depthBA = ramps.next (Ramp::depthBA);
    c.depthDA = ramps.next (Ramp::depthDA);
    c.depthDB = ramps.next (Ramp::depthDB);
    c.noisePole = unit (ramps.next (Ramp::noiseColour)) * 0.5f;
    c.mix = unit (ramps.next (Ramp::mix));
    c.subLevel = unit (ramps.next (Ramp::subLevel));
    c.noiseLevel = unit (ramps.next (Ramp::noiseLevel));
    c.levelA = unit (ramps.next (Ramp::levelA)) * (1.0f - c.mix);
    c.levelB = unit (ramps.next (Ramp::levelB)) * c.mix;
}

bool SynthVoice::canRenderOscillatorBlocks (const SampleControls& c, int numSamples) const noexcept
{
    // Both oscillators may render a whole call at once when nothing couples
    // them to each other or to the sample: virtual analog on both, a steady
    // pitch and steady controls, no sync and phase inputs that are exactly 0.
    const auto virtualAnalog = coreInputs.engineKind[0] != 1 && coreInputs.engineKind[1] != 1;
    const auto uncoupled = c.depthAB == 0.0f && c.depthBA == 0.0f
                           && (c.deltaAmount == 0.0f || (c.depthDA == 0.0f && c.depthDB == 0.0f));
    return virtualAnalog && uncoupled && coreInputs.syncMode == 0 && ! ramps.isAnyRamping() && ! glide.isSmoothing()
           && numSamples <= OMBRIX::Voice::kMaxRenderSamples;
}

void SynthVoice::renderVoice (const RenderTarget& target, const ModulationOutput&) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    ramps.refreshCache();
    storeUnisonInputs();

    const auto syncMode = coreInputs.syncMode;
    const auto syncAmount = unit (ramps.getTarget (Ramp::syncAmount));
    const auto semitoneCentsA = (float) coreInputs.semitone[0] * 100.0f;
    const auto semitoneCentsB = (float) coreInputs.semitone[1] * 100.0f;
    const auto rate = internalSampleRate;

    auto* outLeft = target.channels[0] + target.startSample;
    auto* outRight = target.numChannels >= 2 ? target.channels[1] + target.startSample : nullptr;

    // The pitch needs its powers only while the glide, the fine tune or the
    // pitch offset moves; otherwise the frequencies of the last sample stand.
    auto freqA = 0.0f;
    auto freqB = 0.0f;
    auto pitchStale = true;

    const auto updatePitch = [&] (float note, float fineA, float fineB, float pitchA, float pitchB)
    {
        keyFrequencyHz = 440.0 * std::pow (2.0, ((double) note - 69.0) / 12.0);
        const auto f0 = (float) keyFrequencyHz;
        freqA = f0 * std::exp2 ((semitoneCentsA + fineA) / 1200.0f) * std::exp2 (pitchA / 12.0f);
        freqB = f0 * std::exp2 ((semitoneCentsB + fineB) / 1200.0f) * std::exp2 (pitchB / 12.0f);
    };

    // While no ramp moves, the controls are the same for every sample of
    // this call, so they are read once.
    const auto controlsMove = ramps.isAnyRamping();
    SampleControls c;
    readSampleControls (c);

    const auto oscillatorsAsBlocks = canRenderOscillatorBlocks (c, target.numSamples);

    if (oscillatorsAsBlocks)
    {
        // A steady pitch: every sample's frequencies are those of the first.
        updatePitch (glide.getTargetValue(), ramps.getCurrent (Ramp::fineA), ramps.getCurrent (Ramp::fineB),
                     ramps.getCurrent (Ramp::pitchA), ramps.getCurrent (Ramp::pitchB));
        auto& blocks = oscillatorBlocks;
        vaOscillators[0].renderBlock (freqA, c.pulseWidthA, 0.0f, rate, blocks[0].data(), blocks[1].data(), target.numSamples);
        vaOscillators[1].renderBlock (freqB, c.pulseWidthB, 0.0f, rate, blocks[2].data(), blocks[3].data(), target.numSamples);
        const auto last = (size_t) target.numSamples - 1;
        lastOscBMean = (blocks[2][last] + blocks[3][last]) * 0.5f;

        // The sub level is steady too: a silent sub only moves on.
        if (! (c.subLevel > 0.0f))
            subOscillator.advance (freqA * 0.5f, rate, target.numSamples);
    }

    for (int i = 0; i < target.numSamples; ++i)
    {
        const auto pitchMoving = glide.isSmoothing() || ramps.isRamping (Ramp::fineA) || ramps.isRamping (Ramp::fineB)
                                 || ramps.isRamping (Ramp::pitchA) || ramps.isRamping (Ramp::pitchB);
        const auto note = glide.getNextValue();
        const auto fineA = ramps.next (Ramp::fineA);
        const auto fineB = ramps.next (Ramp::fineB);
        const auto pitchA = ramps.next (Ramp::pitchA);
        const auto pitchB = ramps.next (Ramp::pitchB);

        if (pitchStale || pitchMoving)
        {
            updatePitch (note, fineA, fineB, pitchA, pitchB);
            pitchStale = false;
        }

        if (controlsMove && i > 0)
            readSampleControls (c);

        displayMorph[0] = c.morphA;
        displayMorph[1] = c.morphB;

        // The Delta modulator advances only while something hears it.
        const auto deltaRuns = c.deltaLevel > kDeltaActiveThreshold
                               || (c.deltaAmount > kDeltaActiveThreshold
                                   && (c.depthDA > kDeltaActiveThreshold || c.depthDB > kDeltaActiveThreshold));
        const auto deltaOut = deltaRuns ? deltaOscillator.render (c.deltaRatio * freqA, c.deltaFeedback, 0.0f) : 0.0f;
        const auto d = c.deltaAmount * deltaOut;

        float aL, aR, bL, bR;

        if (oscillatorsAsBlocks)
        {
            const auto s = (size_t) i;
            aL = oscillatorBlocks[0][s];
            aR = oscillatorBlocks[1][s];
            bL = oscillatorBlocks[2][s];
            bR = oscillatorBlocks[3][s];
        }
        else
        {
            const auto phaseA = c.depthBA * lastOscBMean * kPhaseModulationScale + d * c.depthDA * kPhaseModulationScale;
            const auto wrappedA = renderOscillator (0, freqA, c.pulseWidthA, c.morphA, phaseA, c.warpA, c.fluxA, aL, aR);

            const auto phaseB = (aL + aR) * 0.5f * c.depthAB * kPhaseModulationScale + d * c.depthDB * kPhaseModulationScale;
            renderOscillator (1, freqB, c.pulseWidthB, c.morphB, phaseB, c.warpB, c.fluxB, bL, bR);
            lastOscBMean = (bL + bR) * 0.5f;

            if (syncMode != 0 && wrappedA)
                applySync (syncMode, syncAmount);
        }

        // A silent sub only keeps its phase running; silent noise is not drawn.
        auto common = 0.0f;

        if (c.subLevel > 0.0f)
            common += subOscillator.render (freqA * 0.5f, 0.5f, 0.0f, rate) * c.subLevel;
        else if (! oscillatorsAsBlocks)
            subOscillator.advance (freqA * 0.5f, rate);

        if (c.noiseLevel > 0.0f)
        {
            // One-pole low-passed white noise; the pole moves 0..0.5 with the colour.
            const auto white = 2.0f * noiseRandom.nextFloat() - 1.0f;
            noiseState = white * (1.0f - c.noisePole) + c.noisePole * noiseState;
            common += noiseState * c.noiseLevel;
        }

        if (deltaRuns && c.deltaLevel > 0.0f)
            common += c.deltaLevel * deltaOut;

        const auto left = aL * c.levelA + bL * c.levelB + common;
        const auto right = aR * c.levelA + bR * c.levelB + common;

        auto amp = nextAmpEnvelopeValue();
        amp = std::isfinite (amp) && amp > 0.0f ? juce::jmin (amp, 1.0f) : 0.0f;

        outLeft[i] = left * amp;

        if (outRight != nullptr)
            outRight[i] = right * amp;
    }

    // The other envelopes advance by the same samples; the block render reads them.
    advanceSideEnvelopes (target.numSamples);

    displayPitch = 12.0f * ramps.getTarget (Ramp::pitchA) + ramps.getTarget (Ramp::fineA);
    displayCutoff = filterRamps[0].getTargetValue();
    displayResonance = filterRamps[1].getTargetValue();
    displayFm = ramps.getTarget (Ramp::depthAB);
    displayWarp = ramps.getTarget (Ramp::warpA);
}

void SynthVoice::applySync (int syncMode, float amount) noexcept
{
    // B's three phase-driven kernels follow A together, so switching B's
    // engine mid-note keeps it in step.
    auto& va = vaOscillators[1];
    auto& wavetable = wavetableOscillators[1];
    auto& forge = forgeOscillators[1].getCore();

    if (syncMode == 1 || syncMode == 2)
    {
        va.resetPhases();
        wavetable.resetPhases();
        forge.resetPhases();
        deltaOscillator.reset();
    }
    else if (syncMode == 3 || syncMode == 4)
    {
        if (amount > 0.0f)
        {
            va.scalePhases (amount);
            wavetable.scalePhases (amount);
            forge.scalePhases (amount);

            if (amount >= 0.999f)
                deltaOscillator.reset();
        }
    }
}
