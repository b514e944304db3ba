// The voice's Diver Uror path: an oscillator in Forge mode whose engine the
// coordinator has installed is not played by its Forge oscillator, except
// for its share while an engine that came or went under the note crosses
// over from or to it (the host decides, ForgeLiveVoiceHost::beginRender). During
// the sample loop the render core asks the Forge oscillator only for the
// frequencies of its unison voices and keeps the oscillator's phase input,
// warp and DNA Flux amounts and mixer gain per sample (in a call whose pitch
// and controls hold, for all of its samples at once); after the loop the
// voice's Diver Uror host renders the engine per unison voice from them and
// the result is mixed in with the Amp envelope.
#include "engine/voice/SynthVoice.h"

#include "engine/modulation/ModulationOutput.h"
#include "engine/oscillators/WavetableOscillatorMath.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

using namespace OMBRIX;

namespace OMBRIX::Voice
{
using namespace OMBRIX::Voice;

namespace
{
constexpr float kInverseTwoPi = 1.0f / 6.283185307179586f;
}

void SynthVoice::collectDiverUrorSample (int index, int sample, float frequency, float morph, float phaseInput,
                                         float warpAmount, float fluxAmount, bool pitchHeld, float& outLeft,
                                         float& outRight) noexcept
{
    auto& work = diverUrorWork.oscillators[(size_t) index];
    const auto s = (size_t) sample;
    const auto* share = forgeTableShare[(size_t) index];

    // Crossing over, the Forge table plays its share (advancing the drift itself), and the engine follows
    // the unison voices it drifted.
    if (share != nullptr)
    {
        renderOscillator (index, frequency, 0.0f, morph, phaseInput, warpAmount, fluxAmount, outLeft, outRight);
        outLeft *= share[s];
        outRight *= share[s];
    }
    else
    {
        outLeft = outRight = 0.0f;
    }

    storeDiverUrorFrequencies (index, sample, frequency, pitchHeld);
    work.phaseModulation[s] = phaseInput;
    work.warpAmount[s] = warpAmount;
    work.fluxAmount[s] = fluxAmount;
}

void SynthVoice::storeDiverUrorFrequencies (int index, int sample, float frequency, bool pitchHeld) noexcept
{
    auto& work = diverUrorWork.oscillators[(size_t) index];
    auto& forge = forgeOscillators[(size_t) index];
    const auto s = (size_t) sample;

    // A steady pitch without drift gives every sample of the call the first one's frequencies (the drift
    // would not move on either): the rows keep only the first sample's, and the host is told they hold.
    if (sample == 0 || ! work.frequenciesHeld)
    {
        std::array<float, kForgeLiveUnisonVoices> lanes {};
        const auto count = forgeTableShare[(size_t) index] != nullptr
                               ? forge.unisonFrequencies (frequency, lanes.data())
                               : forge.renderFrequencies (frequency, internalSampleRate, lanes.data());

        for (size_t j = 0; j < (size_t) count; ++j)
            work.frequency[j][s] = lanes[j];

        work.unisonCount = count;

        if (sample == 0)
            work.frequenciesHeld = pitchHeld && ! forge.getCore().getUnison().getDrift().isStepping (internalSampleRate);
    }
}

void SynthVoice::collectHeldDiverUrorCall (int index, int numSamples, float frequency, float warpAmount,
                                           float fluxAmount) noexcept
{
    // What numSamples collectDiverUrorSample calls with the same inputs store, but the phase input,
    // which the caller writes.
    auto& work = diverUrorWork.oscillators[(size_t) index];

    storeDiverUrorFrequencies (index, 0, frequency, true);

    if (! work.frequenciesHeld)
        for (int i = 1; i < numSamples; ++i)
            storeDiverUrorFrequencies (index, i, frequency, true);

    std::fill (work.warpAmount.begin(), work.warpAmount.begin() + numSamples, warpAmount);
    std::fill (work.fluxAmount.begin(), work.fluxAmount.begin() + numSamples, fluxAmount);
}

void SynthVoice::renderDiverUrorOscillators (const RenderTarget& target, const ModulationOutput& modulation) noexcept
{
    const auto n = target.numSamples;
    auto* outLeft = target.channels[0] + target.startSample;
    auto* outRight = target.numChannels >= 2 ? target.channels[1] + target.startSample : nullptr;
    auto& work = diverUrorWork;

    for (int o = 0; o < 2; ++o)
    {
        if (! diverUrorPath[(size_t) o])
            continue;

        auto& osc = work.oscillators[(size_t) o];
        const auto& layout = forgeOscillators[(size_t) o].getCore().getUnison().getLayout();
        ForgeLiveUnisonTable unison;
        unison.count = juce::jlimit (0, kForgeLiveUnisonVoices, osc.unisonCount);
        unison.frequencyHeld = osc.frequenciesHeld;

        for (int j = 0; j < unison.count; ++j)
        {
            const auto& v = layout.voices[(size_t) j];
            auto& entry = unison.voices[(size_t) j];
            entry.frequency = osc.frequency[(size_t) j].data();
            entry.leftGain = v.amplitude * v.panLeft;
            entry.rightGain = v.amplitude * v.panRight;
            entry.phaseOffset = v.phaseOffset * kInverseTwoPi;
        }

        ForgeLiveRenderRequest request;
        request.oscillator = o;
        request.sampleRate = internalSampleRate;
        request.oversampling = renderFactor;
        request.subBlockOffset = renderStartSample;
        request.unison = &unison;
        request.numSamples = n;
        request.modulation = modulation.offsets.data() + OMBRIX::ModulationSection::diverUror;
        request.phaseOffsets = osc.phaseModulation.data();
        request.warp = { &OMBRIX::Oscillators::applyPhaseWarp, &OMBRIX::Oscillators::warpBandwidthFactor,
                         (std::uint32_t) coreInputs.warpMode[(size_t) o], osc.warpAmount.data() };
        request.crossfadeInput = coreInputs.dnaFluxEnable[(size_t) o] ? osc.fluxAmount.data() : nullptr;
        forgeLiveVoice.render (request, work.left.data(), work.right.data());

        // A's output reaches B's phase input after the fact.
        if (o == 0 && diverUrorPath[1])
            for (size_t i = 0; i < (size_t) n; ++i)
                work.oscillators[1].phaseModulation[i] += (work.left[i] + work.right[i]) * 0.5f * work.depthAB[i];

        auto i = 0;

        // Stereo four samples at a time (the target could alias the work area, which would keep a
        // plain loop at one sample at a time), each sample as the loop below takes it.
        if (outRight != nullptr)
        {
            for (; i + 4 <= n; i += 4)
            {
                const auto g = _mm_mul_ps (_mm_loadu_ps (osc.gain.data() + i), _mm_loadu_ps (work.amp.data() + i));
                _mm_storeu_ps (outLeft + i, _mm_add_ps (_mm_loadu_ps (outLeft + i), _mm_mul_ps (g, _mm_loadu_ps (work.left.data() + i))));
                _mm_storeu_ps (outRight + i, _mm_add_ps (_mm_loadu_ps (outRight + i), _mm_mul_ps (g, _mm_loadu_ps (work.right.data() + i))));
            }
        }

        for (; i < n; ++i)
        {
            const auto s = (size_t) i;
            const auto g = osc.gain[s] * work.amp[s];

            if (outRight != nullptr)
            {
                outLeft[i] += g * work.left[s];
                outRight[i] += g * work.right[s];
            }
            else
            {
                outLeft[i] += g * (work.left[s] + work.right[s]) * 0.5f;
            }
        }
    }
}
} // namespace OMBRIX::Voice
