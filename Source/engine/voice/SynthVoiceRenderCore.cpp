// The voice's per-sample render core: glide and pitch, the Delta modulator,
// oscillators A and B with their cross phase modulation, sync, the sub
// oscillator, noise, the mixer and the Amp envelope, at the internal rate.
//
// Oscillator A's phase input takes B's previous output (B→A) and the Delta
// modulator; B's takes A's present output (A→B) and the Delta modulator. Each
// oscillator plays the kernel its engine selects: virtual analog, wavetable,
// Forge, or for the Sample engine the sample player or the grain engine
// (SynthVoiceSamples.cpp), which take no phase input. The filters, the pan
// and the output mix belong to the block render.
#include "engine/voice/SynthVoice.h"

#include "platform/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <xmmintrin.h>

using namespace OMBRIX;

namespace OMBRIX::Voice
{
using namespace OMBRIX::Voice;
using OMBRIX::Math::clampUnit;

namespace
{
constexpr float kDeltaActiveThreshold = 0.0001f;

// Phase-modulation depths are given 0..4 and scaled to cycles by this factor.
constexpr float kPhaseModulationScale = 4.0f;

// The gain an Amp envelope output gives: 0..1, 0 for anything not finite.
float ampLevelOf (float amp) noexcept
{
    return std::isfinite (amp) && amp > 0.0f ? juce::jmin (amp, 1.0f) : 0.0f;
}

// out = (a × levelA + b × levelB + 0) × amp, four samples at a time, in the
// order of operations of the per-sample mix (the 0 is the empty sum of the
// sub, noise and Delta sources, which turns a -0 into +0 as it does there).
// A steady Amp envelope gives its one gain in amps[0].
void mixOscillators (const float* a, const float* b, float levelA, float levelB, const float* amps, bool steadyAmp,
                     float* out, int numSamples) noexcept
{
    const auto gainA = _mm_set1_ps (levelA);
    const auto gainB = _mm_set1_ps (levelB);
    const auto steadyGain = _mm_set1_ps (amps[0]);
    const auto none = _mm_setzero_ps();
    auto i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const auto sum = _mm_add_ps (_mm_add_ps (_mm_mul_ps (_mm_loadu_ps (a + i), gainA), _mm_mul_ps (_mm_loadu_ps (b + i), gainB)), none);
        _mm_storeu_ps (out + i, _mm_mul_ps (sum, steadyAmp ? steadyGain : _mm_loadu_ps (amps + i)));
    }

    for (; i < numSamples; ++i)
        out[i] = (a[i] * levelA + b[i] * levelB + 0.0f) * amps[steadyAmp ? 0 : i];
}
} // namespace

void SynthVoice::storeUnisonInputs() noexcept
{
    // The layouts recompute only when an input changed, and the oscillators
    // of a slot (its sample player and grain engine too) are told only when
    // the inputs differ from what they were last given.
    for (int o = 0; o < 2; ++o)
    {
        const auto base = o == 0 ? (int) Ramp::detuneA : (int) Ramp::detuneB;
        OMBRIX::Oscillators::UnisonSettings unison;
        unison.voices = unisonVoices[(size_t) o];
        unison.detune = clampUnit (ramps.getTarget ((Ramp) (base + 0)));
        unison.spread = clampUnit (ramps.getTarget ((Ramp) (base + 1)));
        unison.blend = clampUnit (ramps.getTarget ((Ramp) (base + 2)));
        unison.phaseRandom = clampUnit (ramps.getTarget ((Ramp) (base + 3)));
        unison.drift = clampUnit (ramps.getTarget ((Ramp) (base + 4)));
        unison.mode = coreInputs.unisonMode[(size_t) o];
        if (unisonStored[(size_t) o] && unison == storedUnison[(size_t) o])
            continue;

        storedUnison[(size_t) o] = unison;
        unisonStored[(size_t) o] = true;
        storeSampleUnisonInputs (o, unison);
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

    if (coreInputs.engineKind[o] == 2)
        return renderSampleEngine (index, frequency, outLeft, outRight);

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

void SynthVoice::renderOscillatorBlock (int index, float frequency, float pulseWidth, float morph, float warpAmount,
                                        float fluxAmount, float* outLeft, float* outRight, int numSamples) noexcept
{
    // The block forms of the kernels renderOscillator picks, with no phase input.
    const auto o = (size_t) index;
    const auto rate = internalSampleRate;

    if (coreInputs.engineKind[o] == 2)
    {
        renderSampleEngineBlock (index, frequency, outLeft, outRight, numSamples);
        return;
    }

    if (coreInputs.engineKind[o] == 1)
    {
        auto& wavetable = coreInputs.forge[o] ? forgeOscillators[o].getCore() : wavetableOscillators[o];
        wavetable.setDnaFlux (coreInputs.dnaFluxEnable[o], fluxAmount);
        wavetable.renderBlock (frequency, morph, 0.0f, coreInputs.warpMode[o], warpAmount, coreInputs.wavetableQuality,
                               outLeft, outRight, numSamples, rate);
        return;
    }

    vaOscillators[o].renderBlock (frequency, pulseWidth, 0.0f, rate, outLeft, outRight, numSamples);
}

void SynthVoice::readSampleControls (SampleControls& c) noexcept
{
    c.morphA = clampUnit (ramps.next (Ramp::positionA));
    c.morphB = clampUnit (ramps.next (Ramp::positionB));
    c.pulseWidthA = juce::jlimit (0.05f, 0.95f, ramps.next (Ramp::pulseWidthA));
    c.pulseWidthB = juce::jlimit (0.05f, 0.95f, ramps.next (Ramp::pulseWidthB));
    c.warpA = OMBRIX::Math::clampedOr (ramps.next (Ramp::warpA), -1.0f, 1.0f, 0.0f);
    c.warpB = OMBRIX::Math::clampedOr (ramps.next (Ramp::warpB), -1.0f, 1.0f, 0.0f);
    c.fluxA = clampUnit (ramps.next (Ramp::fluxA));
    c.fluxB = clampUnit (ramps.next (Ramp::fluxB));
    c.deltaRatio = ramps.next (Ramp::deltaRatio);
    c.deltaFeedback = ramps.next (Ramp::deltaFeedback);
    c.deltaLevel = ramps.next (Ramp::deltaLevel);
    c.deltaAmount = ramps.next (Ramp::deltaAmount);
    c.depthAB = ramps.next (Ramp::depthAB);
    c.depthBA = ramps.next (Ramp::depthBA);
    c.depthDA = ramps.next (Ramp::depthDA);
    c.depthDB = ramps.next (Ramp::depthDB);
    c.noisePole = clampUnit (ramps.next (Ramp::noiseColour)) * 0.5f;
    c.mix = clampUnit (ramps.next (Ramp::mix));
    c.subLevel = clampUnit (ramps.next (Ramp::subLevel));
    c.noiseLevel = clampUnit (ramps.next (Ramp::noiseLevel));
    c.levelA = clampUnit (ramps.next (Ramp::levelA)) * (1.0f - c.mix);
    c.levelB = clampUnit (ramps.next (Ramp::levelB)) * c.mix;
}

bool SynthVoice::SampleControls::deltaRuns() const noexcept
{
    return deltaLevel > kDeltaActiveThreshold
           || (deltaAmount > kDeltaActiveThreshold && (depthDA > kDeltaActiveThreshold || depthDB > kDeltaActiveThreshold));
}

bool SynthVoice::canRenderOscillatorBlocks (const SampleControls& c, int numSamples) const noexcept
{
    // Both oscillators may render a whole call at once when nothing couples
    // them to each other or to the sample: a steady pitch and steady
    // controls, no sync and phase inputs that are exactly 0.
    const auto uncoupled = c.depthAB == 0.0f && c.depthBA == 0.0f
                           && (c.deltaAmount == 0.0f || (c.depthDA == 0.0f && c.depthDB == 0.0f));
    return uncoupled && coreInputs.syncMode == 0 && ! ramps.isAnyRamping() && ! glide.isSmoothing()
           && numSamples <= OMBRIX::Voice::kMaxRenderSamples;
}

void SynthVoice::updatePitch (float note, float fineA, float fineB, float pitchA, float pitchB,
                              float& freqA, float& freqB) noexcept
{
    const auto semitoneCentsA = (float) coreInputs.semitone[0] * 100.0f;
    const auto semitoneCentsB = (float) coreInputs.semitone[1] * 100.0f;
    const std::array<float, 7> inputs { note, fineA, fineB, pitchA, pitchB, semitoneCentsA, semitoneCentsB };

    // Bit for bit, so that a NaN or a signed zero never stands for another input.
    if (! pitchMemo.valid || std::memcmp (inputs.data(), pitchMemo.inputs.data(), sizeof (inputs)) != 0)
    {
        keyFrequencyHz = 440.0 * std::pow (2.0, ((double) note - 69.0) / 12.0);
        const auto f0 = (float) keyFrequencyHz;
        pitchMemo.freqA = f0 * std::exp2 ((semitoneCentsA + fineA) / 1200.0f) * std::exp2 (pitchA / 12.0f);
        pitchMemo.freqB = f0 * std::exp2 ((semitoneCentsB + fineB) / 1200.0f) * std::exp2 (pitchB / 12.0f);
        pitchMemo.inputs = inputs;
        pitchMemo.valid = true;
    }

    freqA = pitchMemo.freqA;
    freqB = pitchMemo.freqB;
}

void SynthVoice::renderVoice (const RenderTarget& target, const ModulationOutput& modulation) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    ramps.refreshCache();
    storeUnisonInputs();
    prepareSampleCall (modulation);

    // While no ramp moves, the controls are the same for every sample of
    // this call, so they are read once.
    SampleControls c;
    readSampleControls (c);
    displayMorph[0] = c.morphA;
    displayMorph[1] = c.morphB;

    for (int o = 0; o < 2; ++o)
    {
        const auto call = forgeLiveVoice.beginRender (o, coreInputs.forge[(size_t) o], target.numSamples, renderFactor);
        diverUrorPath[(size_t) o] = call.engine;
        forgeTableShare[(size_t) o] = call.forgeShare;
    }

    if (! diverUrorPath[0] && ! diverUrorPath[1] && canRenderOscillatorBlocks (c, target.numSamples))
        renderSteadyStretch (target, c);
    else
        renderCoupledStretch (target, c);

    if (diverUrorPath[0] || diverUrorPath[1])
        renderDiverUrorOscillators (target, modulation);

    // The other envelopes advance by the same samples; the block render reads them.
    advanceSideEnvelopes (target.numSamples);

    displayPitch = 12.0f * ramps.getTarget (Ramp::pitchA) + ramps.getTarget (Ramp::fineA);
    displayCutoff = filterRamps[0].getTargetValue();
    displayResonance = filterRamps[1].getTargetValue();
    displayFm = ramps.getTarget (Ramp::depthAB);
    displayWarp = ramps.getTarget (Ramp::warpA);
}

void SynthVoice::renderSteadyStretch (const RenderTarget& target, const SampleControls& c) noexcept
{
    // Pitch and controls hold for the whole call and nothing couples the
    // oscillators, so they render as blocks and the sample loop only mixes.
    const auto rate = internalSampleRate;
    const auto n = target.numSamples;
    float freqA, freqB;
    updatePitch (glide.getTargetValue(), ramps.getCurrent (Ramp::fineA), ramps.getCurrent (Ramp::fineB),
                 ramps.getCurrent (Ramp::pitchA), ramps.getCurrent (Ramp::pitchB), freqA, freqB);

    auto& blocks = oscillatorBlocks;
    renderOscillatorBlock (0, freqA, c.pulseWidthA, c.morphA, c.warpA, c.fluxA, blocks[0].data(), blocks[1].data(), n);
    renderOscillatorBlock (1, freqB, c.pulseWidthB, c.morphB, c.warpB, c.fluxB, blocks[2].data(), blocks[3].data(), n);
    lastOscBMean = (blocks[2][(size_t) n - 1] + blocks[3][(size_t) n - 1]) * 0.5f;

    const auto subOn = c.subLevel > 0.0f;
    const auto noiseOn = c.noiseLevel > 0.0f;
    const auto deltaRuns = c.deltaRuns();
    const auto deltaHeard = deltaRuns && c.deltaLevel > 0.0f;

    if (! subOn)
        subOscillator.advance (freqA * 0.5f, rate, n);

    auto* outLeft = target.channels[0] + target.startSample;
    auto* outRight = target.numChannels >= 2 ? target.channels[1] + target.startSample : nullptr;

    // The Amp envelope does not depend on the sources, so its levels for
    // the stretch are taken first; without sub, noise and Delta the mix is
    // the two oscillators alone and runs in SIMD registers.
    auto* amps = ampLevels.data();
    const auto steadyAmp = renderAmpLevels (amps, n);

    if (! subOn && ! noiseOn && ! deltaRuns)
    {
        mixOscillators (blocks[0].data(), blocks[2].data(), c.levelA, c.levelB, amps, steadyAmp, outLeft, n);

        if (outRight != nullptr)
            mixOscillators (blocks[1].data(), blocks[3].data(), c.levelA, c.levelB, amps, steadyAmp, outRight, n);

        return;
    }

    if (steadyAmp)
        std::fill (amps + 1, amps + n, amps[0]);

    for (int i = 0; i < n; ++i)
    {
        const auto s = (size_t) i;
        const auto deltaOut = deltaRuns ? deltaOscillator.render (c.deltaRatio * freqA, c.deltaFeedback, 0.0f) : 0.0f;
        const auto common = nextCommonSources (c, freqA, deltaOut, subOn, noiseOn, deltaHeard);
        const auto amp = amps[i];
        outLeft[i] = (blocks[0][s] * c.levelA + blocks[2][s] * c.levelB + common) * amp;

        if (outRight != nullptr)
            outRight[i] = (blocks[1][s] * c.levelA + blocks[3][s] * c.levelB + common) * amp;
    }
}

void SynthVoice::renderCoupledStretch (const RenderTarget& target, SampleControls& c) noexcept
{
    const auto syncMode = coreInputs.syncMode;
    const auto syncAmount = clampUnit (ramps.getTarget (Ramp::syncAmount));
    const auto rate = internalSampleRate;
    const auto controlsMove = ramps.isAnyRamping();

    auto* outLeft = target.channels[0] + target.startSample;
    auto* outRight = target.numChannels >= 2 ? target.channels[1] + target.startSample : nullptr;

    // The pitch needs its powers only while the glide, the fine tune or the
    // pitch offset moves; otherwise the frequencies of the last sample stand.
    auto freqA = 0.0f;
    auto freqB = 0.0f;
    auto pitchStale = true;

    // Beside an oscillator on the Diver Uror path (which makes the call
    // coupled), while the pitch and the controls hold and no sync resets the
    // phases, an oscillator whose phase input is exactly 0 at every sample
    // (nothing modulates it) renders as a block at the first sample, as the
    // steady stretch renders it, and the loop reads its samples; a silent sub
    // keeps its phase in one run after the loop.
    const auto n = target.numSamples;
    const auto held = (diverUrorPath[0] || diverUrorPath[1]) && ! controlsMove && ! glide.isSmoothing() && syncMode == 0
                      && n <= kMaxRenderSamples;
    const auto deltaOff = c.deltaAmount == 0.0f;
    const std::array<bool, 2> asBlock { held && ! diverUrorPath[0] && c.depthBA == 0.0f && (deltaOff || c.depthDA == 0.0f),
                                        held && ! diverUrorPath[1] && c.depthAB == 0.0f && (deltaOff || c.depthDB == 0.0f) };

    // With every oscillator off the Diver Uror path rendering as a block and those on it outside a
    // crossing between engine and Forge table, no oscillator renders in the loop.
    const auto rendersHeld = [&] (size_t o)
    { return diverUrorPath[o] ? forgeTableShare[o] == nullptr : asBlock[o]; };

    if (held && rendersHeld (0) && rendersHeld (1))
    {
        renderHeldDiverUrorStretch (target, c);
        return;
    }

    const auto subAsRun = held && ! (c.subLevel > 0.0f);
    auto& blocks = oscillatorBlocks;

    // The Amp envelope depends on nothing the loop renders: its levels for the call come first, as
    // the loop would take them one by one.
    const auto ampsFirst = n <= kMaxRenderSamples;
    const auto steadyAmp = ampsFirst && renderAmpLevels (ampLevels.data(), n);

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
            updatePitch (note, fineA, fineB, pitchA, pitchB, freqA, freqB);
            pitchStale = false;
        }

        if (i == 0)
        {
            if (asBlock[0])
                renderOscillatorBlock (0, freqA, c.pulseWidthA, c.morphA, c.warpA, c.fluxA, blocks[0].data(), blocks[1].data(), n);

            if (asBlock[1])
                renderOscillatorBlock (1, freqB, c.pulseWidthB, c.morphB, c.warpB, c.fluxB, blocks[2].data(), blocks[3].data(), n);
        }

        if (controlsMove && i > 0)
        {
            readSampleControls (c);
            displayMorph[0] = c.morphA;
            displayMorph[1] = c.morphB;
        }

        // The Delta modulator advances only while something hears it.
        const auto deltaRuns = c.deltaRuns();
        const auto deltaOut = deltaRuns ? deltaOscillator.render (c.deltaRatio * freqA, c.deltaFeedback, 0.0f) : 0.0f;
        const auto d = c.deltaAmount * deltaOut;

        const auto phaseA = c.depthBA * lastOscBMean * kPhaseModulationScale + d * c.depthDA * kPhaseModulationScale;
        float aL = 0.0f, aR = 0.0f;
        auto wrappedA = false;

        if (diverUrorPath[0])
        {
            collectDiverUrorSample (0, i, freqA, c.morphA, phaseA, c.warpA, c.fluxA, held, aL, aR);
        }
        else if (asBlock[0])
        {
            aL = blocks[0][(size_t) i];
            aR = blocks[1][(size_t) i];
        }
        else
        {
            wrappedA = renderOscillator (0, freqA, c.pulseWidthA, c.morphA, phaseA, c.warpA, c.fluxA, aL, aR);
        }

        const auto phaseB = (aL + aR) * 0.5f * c.depthAB * kPhaseModulationScale + d * c.depthDB * kPhaseModulationScale;
        float bL = 0.0f, bR = 0.0f;

        if (diverUrorPath[1])
        {
            collectDiverUrorSample (1, i, freqB, c.morphB, phaseB, c.warpB, c.fluxB, held, bL, bR);
            diverUrorWork.depthAB[(size_t) i] = c.depthAB * kPhaseModulationScale;
            wrappedA = false;
        }
        else if (asBlock[1])
        {
            bL = blocks[2][(size_t) i];
            bR = blocks[3][(size_t) i];
        }
        else
        {
            renderOscillator (1, freqB, c.pulseWidthB, c.morphB, phaseB, c.warpB, c.fluxB, bL, bR);
        }

        lastOscBMean = (bL + bR) * 0.5f;

        if (syncMode != 0 && wrappedA)
            applySync (syncMode, syncAmount);

        // A silent sub only keeps its phase running; silent noise is not drawn.
        const auto subOn = c.subLevel > 0.0f;
        const auto common = nextCommonSources (c, freqA, deltaOut, subOn, c.noiseLevel > 0.0f, deltaRuns && c.deltaLevel > 0.0f);

        if (! subOn && ! subAsRun)
            subOscillator.advance (freqA * 0.5f, rate);

        const auto amp = ampsFirst ? ampLevels[steadyAmp ? 0 : (size_t) i] : nextAmpLevel();
        outLeft[i] = (aL * c.levelA + bL * c.levelB + common) * amp;

        if (outRight != nullptr)
            outRight[i] = (aR * c.levelA + bR * c.levelB + common) * amp;

        if (diverUrorPath[0] || diverUrorPath[1])
        {
            diverUrorWork.oscillators[0].gain[(size_t) i] = c.levelA;
            diverUrorWork.oscillators[1].gain[(size_t) i] = c.levelB;
            diverUrorWork.amp[(size_t) i] = amp;
        }
    }

    if (subAsRun && n > 0)
        subOscillator.advance (freqA * 0.5f, rate, n);
}

void SynthVoice::renderHeldDiverUrorStretch (const RenderTarget& target, const SampleControls& c) noexcept
{
    // The coupled loop's work, taken where it does not change from sample to sample: the pitch once, the
    // oscillators off the Diver Uror path as blocks, those on it collected for the call at once; the loop
    // keeps what moves (the Delta modulator, the sub, the noise, the Amp envelope, the phase inputs, whose
    // signed zeros follow the other oscillator's samples) and the mix.
    const auto rate = internalSampleRate;
    const auto n = target.numSamples;
    const auto note = glide.getNextValue();
    const auto fineA = ramps.next (Ramp::fineA);
    const auto fineB = ramps.next (Ramp::fineB);
    const auto pitchA = ramps.next (Ramp::pitchA);
    const auto pitchB = ramps.next (Ramp::pitchB);
    float freqA, freqB;
    updatePitch (note, fineA, fineB, pitchA, pitchB, freqA, freqB);

    auto& blocks = oscillatorBlocks;
    const std::array<float, 2> freqs { freqA, freqB };
    const std::array<float, 2> pulseWidths { c.pulseWidthA, c.pulseWidthB };
    const std::array<float, 2> morphs { c.morphA, c.morphB };
    const std::array<float, 2> warps { c.warpA, c.warpB };
    const std::array<float, 2> fluxes { c.fluxA, c.fluxB };

    for (int o = 0; o < 2; ++o)
    {
        auto* left = blocks[(size_t) (2 * o)].data();
        auto* right = blocks[(size_t) (2 * o + 1)].data();
        const auto u = (size_t) o;

        if (diverUrorPath[u])
        {
            // Outside a crossing the path leaves the loop silence; the host renders the engine after it.
            collectHeldDiverUrorCall (o, n, freqs[u], warps[u], fluxes[u]);
            std::fill (left, left + n, 0.0f);
            std::fill (right, right + n, 0.0f);
        }
        else
        {
            renderOscillatorBlock (o, freqs[u], pulseWidths[u], morphs[u], warps[u], fluxes[u], left, right, n);
        }
    }

    const auto steadyAmp = renderAmpLevels (ampLevels.data(), n);
    const auto subOn = c.subLevel > 0.0f;

    if (c.deltaRuns() || subOn || c.noiseLevel > 0.0f)
        mixHeldSamples (target, c, freqA, steadyAmp);
    else
        mixHeldOscillators (target, c, steadyAmp);

    auto& work = diverUrorWork;

    if (steadyAmp)
        std::fill (work.amp.begin(), work.amp.begin() + n, ampLevels[0]);
    else
        std::copy (ampLevels.begin(), ampLevels.begin() + n, work.amp.begin());

    std::fill (work.oscillators[0].gain.begin(), work.oscillators[0].gain.begin() + n, c.levelA);
    std::fill (work.oscillators[1].gain.begin(), work.oscillators[1].gain.begin() + n, c.levelB);

    if (diverUrorPath[1])
        std::fill (work.depthAB.begin(), work.depthAB.begin() + n, c.depthAB * kPhaseModulationScale);

    if (! subOn && n > 0)
        subOscillator.advance (freqA * 0.5f, rate, n);
}

void SynthVoice::mixHeldSamples (const RenderTarget& target, const SampleControls& c, float freqA, bool steadyAmp) noexcept
{
    // The Delta modulator, the sub or the noise heard: the mix and the phase inputs sample by sample.
    const auto n = target.numSamples;
    const auto& blocks = oscillatorBlocks;
    auto* outLeft = target.channels[0] + target.startSample;
    auto* outRight = target.numChannels >= 2 ? target.channels[1] + target.startSample : nullptr;
    auto* phaseA = diverUrorWork.oscillators[0].phaseModulation.data();
    auto* phaseB = diverUrorWork.oscillators[1].phaseModulation.data();
    const auto deltaRuns = c.deltaRuns();
    const auto deltaHeard = deltaRuns && c.deltaLevel > 0.0f;
    const auto subOn = c.subLevel > 0.0f;
    const auto noiseOn = c.noiseLevel > 0.0f;

    for (int i = 0; i < n; ++i)
    {
        const auto s = (size_t) i;
        const auto deltaOut = deltaRuns ? deltaOscillator.render (c.deltaRatio * freqA, c.deltaFeedback, 0.0f) : 0.0f;
        const auto d = c.deltaAmount * deltaOut;
        const auto aL = blocks[0][s], aR = blocks[1][s];
        const auto bL = blocks[2][s], bR = blocks[3][s];
        phaseA[s] = c.depthBA * lastOscBMean * kPhaseModulationScale + d * c.depthDA * kPhaseModulationScale;
        phaseB[s] = (aL + aR) * 0.5f * c.depthAB * kPhaseModulationScale + d * c.depthDB * kPhaseModulationScale;
        lastOscBMean = (bL + bR) * 0.5f;
        const auto common = nextCommonSources (c, freqA, deltaOut, subOn, noiseOn, deltaHeard);
        const auto amp = ampLevels[steadyAmp ? 0 : s];
        outLeft[i] = (aL * c.levelA + bL * c.levelB + common) * amp;

        if (outRight != nullptr)
            outRight[i] = (aR * c.levelA + bR * c.levelB + common) * amp;
    }
}

void SynthVoice::mixHeldOscillators (const RenderTarget& target, const SampleControls& c, bool steadyAmp) noexcept
{
    // Nothing but the oscillators heard: the phase inputs come from the blocks (with the silent Delta
    // modulator's 0 added as the sample loop adds it), and the mix runs in SIMD registers.
    const auto n = target.numSamples;
    const auto& blocks = oscillatorBlocks;
    const auto silentDelta = c.deltaAmount * 0.0f;
    const auto deltaIntoA = silentDelta * c.depthDA * kPhaseModulationScale;
    const auto deltaIntoB = silentDelta * c.depthDB * kPhaseModulationScale;

    if (diverUrorPath[0] && n > 0)
    {
        auto* phase = diverUrorWork.oscillators[0].phaseModulation.data();
        phase[0] = c.depthBA * lastOscBMean * kPhaseModulationScale + deltaIntoA;

        for (size_t i = 1; i < (size_t) n; ++i)
            phase[i] = c.depthBA * ((blocks[2][i - 1] + blocks[3][i - 1]) * 0.5f) * kPhaseModulationScale + deltaIntoA;
    }

    if (diverUrorPath[1])
    {
        auto* phase = diverUrorWork.oscillators[1].phaseModulation.data();

        for (size_t i = 0; i < (size_t) n; ++i)
            phase[i] = (blocks[0][i] + blocks[1][i]) * 0.5f * c.depthAB * kPhaseModulationScale + deltaIntoB;
    }

    if (n > 0)
        lastOscBMean = (blocks[2][(size_t) n - 1] + blocks[3][(size_t) n - 1]) * 0.5f;

    auto* outLeft = target.channels[0] + target.startSample;
    mixOscillators (blocks[0].data(), blocks[2].data(), c.levelA, c.levelB, ampLevels.data(), steadyAmp, outLeft, n);

    if (target.numChannels >= 2)
        mixOscillators (blocks[1].data(), blocks[3].data(), c.levelA, c.levelB, ampLevels.data(), steadyAmp,
                        target.channels[1] + target.startSample, n);
}

float SynthVoice::nextCommonSources (const SampleControls& c, float freqA, float deltaOut, bool subOn, bool noiseOn,
                                     bool deltaHeard) noexcept
{
    auto common = 0.0f;

    if (subOn)
        common += subOscillator.render (freqA * 0.5f, 0.5f, 0.0f, internalSampleRate) * c.subLevel;

    if (noiseOn)
        common += nextNoise (c.noisePole) * c.noiseLevel;

    if (deltaHeard)
        common += c.deltaLevel * deltaOut;

    return common;
}

float SynthVoice::nextNoise (float pole) noexcept
{
    // One-pole low-passed white noise; the pole moves 0..0.5 with the colour.
    const auto white = 2.0f * noiseRandom.nextFloat() - 1.0f;
    noiseState = white * (1.0f - pole) + pole * noiseState;
    return noiseState;
}

float SynthVoice::nextAmpLevel() noexcept
{
    return ampLevelOf (nextAmpEnvelopeValue());
}

bool SynthVoice::renderAmpLevels (float* levels, int numSamples) noexcept
{
    if (! usesMseg[0] && dahdsr[0].holdsSteady())
    {
        levels[0] = ampLevelOf (dahdsr[0].advanceSteady (numSamples));
        return true;
    }

    if (usesMseg[0])
        for (int i = 0; i < numSamples; ++i)
            levels[i] = mseg[0].getNextSample();
    else
        dahdsr[0].renderBlock (levels, numSamples);

    for (int i = 0; i < numSamples; ++i)
        levels[i] = ampLevelOf (levels[i]);

    return false;
}

void SynthVoice::applySync (int syncMode, float amount) noexcept
{
    if (coreInputs.engineKind[1] == 2)
    {
        syncSampleEngine (syncMode, amount);
        return;
    }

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
} // namespace OMBRIX::Voice
