#include "engine/modulation/GlobalLfoBank.h"

#include "engine/EngineConstants.h"

#include <cmath>
#include <emmintrin.h>
#include <limits>
#include <type_traits>
#include <utility>

using namespace OMBRIX;

namespace OMBRIX::Modulation
{
const std::array<double, 16> GlobalLfoBank::kLfoSyncBeats { { 16.0, 8.0, 4.0, 2.0, 3.0, 4.0 / 3.0, 1.0, 1.5, 2.0 / 3.0, 0.5, 0.75, 1.0 / 3.0, 0.25, 0.375, 1.0 / 6.0, 0.125 } };

float GlobalLfoBank::computeRateHz (const LfoSettings& settings, double bpm, float offsetHz) noexcept
{
    auto base = settings.rateHz;

    if (settings.sync && bpm > 0.0)
    {
        const auto index = settings.rateSync;
        const auto beats = index >= 0 && index < (int) kLfoSyncBeats.size() ? kLfoSyncBeats[(size_t) index] : 1.0;

        if (beats > 0.0)
            base = (float) (bpm / 60.0 / beats);
    }

    const auto rate = base + offsetHz;
    // A NaN rate from a broken parameter or offset runs at the slowest rate rather than poisoning the phase.
    return std::isnan (rate) ? kMinimumRateHz : juce::jlimit (kMinimumRateHz, kMaximumRateHz, rate);
}

void GlobalLfoBank::prepare (double sampleRate)
{
    const juce::dsp::ProcessSpec spec { sampleRate, 1, 1 };

    for (auto& lfo : lfos)
        lfo.prepare (spec);
}

void GlobalLfoBank::retriggerEnvelopeLfos() noexcept
{
    for (auto& lfo : lfos)
        if (lfo.isEnvelopeMode)
            lfo.trigger();
}

void GlobalLfoBank::configure (int index, const LfoSettings& settings, double bpm, float offsetHz) noexcept
{
    auto& lfo = lfos[(size_t) index];
    lfo.setShape (settings.shape);
    lfo.isBipolar = settings.bipolar;
    lfo.isEnvelopeMode = settings.envelope;
    lfo.setRate (computeRateHz (settings, bpm, offsetHz));

    auto& ring = telemetry[(size_t) index];
    ring.shape.store (settings.shape, std::memory_order_relaxed);
    ring.bipolar.store (settings.bipolar ? 1 : 0, std::memory_order_relaxed);
    ring.envelope.store (settings.envelope ? 1 : 0, std::memory_order_relaxed);

    auto& memory = changeMemory[(size_t) index];

    if (! memory.valid || memory.lastShape != settings.shape || memory.lastBipolar != settings.bipolar
        || memory.lastEnvelopeMode != settings.envelope)
    {
        ring.cycleCount.fetch_add (1, std::memory_order_acq_rel);
        memory = { settings.shape, settings.bipolar, settings.envelope, true };
    }
}

void GlobalLfoBank::writeEntry (LfoTelemetryRing& ring, int bucket, float phase, float value) noexcept
{
    auto& entry = ring.entries[(size_t) bucket];
    auto sequence = entry.sequence.load (std::memory_order_relaxed) + 1;

    if ((sequence & 1u) == 0)
        ++sequence;

    entry.sequence.store (sequence, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    entry.phase.store (phase, std::memory_order_relaxed);
    entry.value.store (value, std::memory_order_relaxed);
    entry.cycle.store (ring.cycleCount.load (std::memory_order_relaxed), std::memory_order_relaxed);
    entry.sequence.store (sequence + 1, std::memory_order_release);

    ring.lastPhase.store (phase, std::memory_order_relaxed);
    ring.lastValue.store (value, std::memory_order_relaxed);
}

bool GlobalLfoBank::configureAll (const EngineSettings& settings, double bpm, const ModulationOutput& previousBlock,
                                  const juce::AudioBuffer<float>& modulationBuffer, int numSamples) noexcept
{
    jassert (modulationBuffer.getNumChannels() >= OMBRIX::kNumModulationChannels && modulationBuffer.getNumSamples() >= numSamples);
    juce::ignoreUnused (modulationBuffer);

    if (numSamples <= 0)
        return false;

    for (int k = 0; k < kNumLfos; ++k)
        configure (k, settings.lfo[(size_t) k], bpm,
                   previousBlock.offsets[(size_t) (OMBRIX::kLfoRateOffsetIndex + k)]);

    return true;
}

void GlobalLfoBank::renderBlock (const EngineSettings& settings, double bpm, const ModulationOutput& previousBlock,
                                 juce::AudioBuffer<float>& modulationBuffer, int numSamples, bool publishDisplay,
                                 unsigned readChannels) noexcept
{
    if (! configureAll (settings, bpm, previousBlock, modulationBuffer, numSamples))
        return;

    // Every sample of a read LFO's channel (of every LFO's while the display
    // is shown) and of each read macro's is written below; an LFO nobody reads
    // writes its last sample alone, so only its channel, and any channel past
    // the macros, is cleared first.
    const auto unread = publishDisplay ? 0u : ~readChannels & 0xffu;

    for (int c = 0; c < modulationBuffer.getNumChannels(); ++c)
        if (c >= kNumLfos + kNumMacros || (c < kNumLfos && (unread & (1u << c)) != 0))
            modulationBuffer.clear (c, 0, numSamples);

    std::array<float*, kNumLfos> channels {};

    for (int k = 0; k < kNumLfos; ++k)
        channels[(size_t) k] = modulationBuffer.getWritePointer (k);

    if (! publishDisplay)
    {
        // An LFO nobody reads in this block works out its last output alone;
        // its state moves on as it would sample by sample.
        // A read LFO whose outputs are the shapes of its phases steps in the
        // same lanes, writing its phases into its channel to be shaped after:
        // its own pass over the block would wait on each addition once more.
        std::array<size_t, kNumLfos> read {};
        size_t numRead = 0;
        auto phased = 0u;

        for (size_t k = 0; k < (size_t) kNumLfos; ++k)
            if ((unread & (1u << k)) == 0 && lfos[k].shapesItsPhases())
                phased |= 1u << k;

        skipAll (numSamples - 1, unread | phased, phased, &channels);

        if (phased != 0)
        {
            std::array<float*, kNumLfos> lastSample {};

            for (size_t k = 0; k < (size_t) kNumLfos; ++k)
                lastSample[k] = channels[k] + numSamples - 1;

            skipAll (1, phased, phased, &lastSample);
        }

        for (size_t k = 0; k < (size_t) kNumLfos; ++k)
        {
            if ((phased & (1u << k)) != 0)
                lfos[k].shapePhases (channels[k], numSamples);
            else if ((unread & (1u << k)) == 0)
                read[numRead++] = k;
            else
                channels[k][numSamples - 1] = lfos[k].process();
        }

        for (size_t r = 0; r < numRead; ++r)
            lfos[read[r]].processBlock (channels[read[r]], numSamples);

        ringsCurrent = false;
    }
    else
    {
        renderWithDisplay (channels, numSamples);
    }

    // A macro channel nobody reads is left as it is.
    for (int m = 0; m < kNumMacros; ++m)
    {
        if ((readChannels & (1u << (kNumLfos + m))) == 0)
            continue;

        const auto& macro = settings.macros[(size_t) m];
        juce::FloatVectorOperations::fill (modulationBuffer.getWritePointer (kNumLfos + m),
                                           juce::jlimit (0.0f, 1.0f, macro.value + macro.modulation), numSamples);
    }

    publishLastValues (modulationBuffer, numSamples);
}

void GlobalLfoBank::renderWithDisplay (const std::array<float*, kNumLfos>& channels, int numSamples) noexcept
{
    if (! ringsCurrent)
    {
        // What the rings hold is older than the blocks that went unshown.
        for (auto& ring : telemetry)
            ring.cycleCount.fetch_add (1, std::memory_order_acq_rel);

        ringsCurrent = true;
    }

    // The periodic shapes of a plain cycle step side by side, their phases written into their
    // channels, show those phases in their rings and are shaped after, as a block without the
    // display renders them; the others step sample by sample. Each ring sees what stepping its
    // LFO one sample at a time shows it.
    auto phased = 0u;
    std::array<float, kNumLfos> startPhases {};

    for (size_t k = 0; k < (size_t) kNumLfos; ++k)
        if (lfos[k].shapesItsPhases())
        {
            phased |= 1u << k;
            startPhases[k] = lfos[k].getPhase();
        }

    skipAll (numSamples, phased, phased, &channels);

    for (size_t k = 0; k < (size_t) kNumLfos; ++k)
    {
        if ((phased & (1u << k)) != 0)
        {
            showPhases (k, startPhases[k], channels[k], numSamples);
            lfos[k].shapePhases (channels[k], numSamples);
        }
        else
        {
            renderStepByStep (k, channels[k], numSamples);
        }
    }
}

void GlobalLfoBank::showPhases (size_t k, float phaseBefore, const float* phases, int numSamples) noexcept
{
    constexpr auto entries = LfoTelemetryRing::kNumEntries;
    const auto& lfo = lfos[k];
    auto& ring = telemetry[k];
    auto old = phaseBefore;
    // The phases the last bucket written holds: floor (entries * p) is that bucket exactly while p lies
    // in [low, high), a scaling by a power of two being exact, and the last bucket holds a phase of 1 too.
    auto low = 1.0f, high = 0.0f;

    const auto write = [&] (float phase, float p)
    {
        const auto bucket = juce::jlimit (0, entries - 1, (int) std::floor ((float) entries * p));
        // The value process() gives at this phase.
        writeEntry (ring, bucket, p, lfoShapeAt (lfo.getShape(), phase, lfo.isBipolar));
        low = (float) bucket / (float) entries;
        high = bucket == entries - 1 ? std::numeric_limits<float>::infinity() : (float) (bucket + 1) / (float) entries;
    };

    for (int s = 0; s < numSamples; ++s)
    {
        const auto phase = phases[s];
        const auto p = juce::jlimit (0.0f, 1.0f, phase);

        if (old > p)
            ring.cycleCount.fetch_add (1, std::memory_order_acq_rel);

        // The block's last step is written whatever its bucket, as stepping writes it.
        if (! (p >= low && p < high) || s == numSamples - 1)
            write (phase, p);

        old = phase;
    }
}

void GlobalLfoBank::renderStepByStep (size_t k, float* channel, int numSamples) noexcept
{
    auto& lfo = lfos[k];
    auto& ring = telemetry[k];
    auto lastBucket = -1;

    for (int s = 0; s < numSamples; ++s)
    {
        const auto old = lfo.getPhase();
        const auto value = lfo.process();
        channel[s] = value;

        const auto p = juce::jlimit (0.0f, 1.0f, lfo.getPhase());

        if (! lfo.isEnvelopeMode && old > p)
            ring.cycleCount.fetch_add (1, std::memory_order_acq_rel);

        const auto bucket = juce::jlimit (0, LfoTelemetryRing::kNumEntries - 1, (int) std::floor ((float) LfoTelemetryRing::kNumEntries * p));

        if (bucket != lastBucket || s == numSamples - 1)
        {
            writeEntry (ring, bucket, p, value);
            lastBucket = bucket;
        }
    }
}

void GlobalLfoBank::advanceBlock (const EngineSettings& settings, double bpm, const ModulationOutput& previousBlock,
                                  juce::AudioBuffer<float>& modulationBuffer, int numSamples, int keptSample) noexcept
{
    if (! configureAll (settings, bpm, previousBlock, modulationBuffer, numSamples))
        return;

    const auto last = numSamples - 1;
    const auto kept = keptSample >= 0 && keptSample < last ? keptSample : last;

    // Up to the kept sample, the kept sample, on to the last sample, the last
    // sample: every LFO steps sample by sample, and works out its output only
    // where the block's evaluations read it.
    skipAll (kept);

    for (size_t k = 0; k < (size_t) kNumLfos; ++k)
        modulationBuffer.setSample ((int) k, kept, lfos[k].process());

    if (kept < last)
    {
        skipAll (last - kept - 1);

        for (size_t k = 0; k < (size_t) kNumLfos; ++k)
            modulationBuffer.setSample ((int) k, last, lfos[k].process());
    }

    ringsCurrent = false;
    publishLastValues (modulationBuffer, numSamples);
}

void GlobalLfoBank::skipAll (int numSamples, unsigned which, unsigned recorded,
                             const std::array<float*, kNumLfos>* phasesOut) noexcept
{
    if (numSamples <= 0 || which == 0)
        return;

    // The LFOs whose phase is all that moves step side by side in SIMD lanes,
    // each with the additions and wraps LFO::process makes (a lane whose LFO
    // steps on its own adds 0 to 0); the others step on their own.
    static_assert (kNumLfos == 8, "two registers of four phases");
    alignas (16) std::array<float, kNumLfos> phases {};
    alignas (16) std::array<float, kNumLfos> increments {};

    const auto steps = [which] (size_t k)
    { return (which & (1u << k)) != 0; };

    for (size_t k = 0; k < (size_t) kNumLfos; ++k)
    {
        if (! steps (k))
            continue;

        if (lfos[k].isPlainCycle())
        {
            phases[k] = lfos[k].getPhase();
            increments[k] = lfos[k].getPhaseIncrement();
        }
        else
        {
            lfos[k].skip (numSamples);
        }
    }

    const auto one = _mm_set1_ps (1.0f);

    // next >= 1 ? next - 1 : next, per lane.
    const auto step = [one] (__m128 phase, __m128 increment)
    {
        const auto next = _mm_add_ps (phase, increment);
        const auto wraps = _mm_cmpge_ps (next, one);
        return _mm_or_ps (_mm_and_ps (wraps, _mm_sub_ps (next, one)), _mm_andnot_ps (wraps, next));
    };

    // A stretch in which no lane reaches 1 is plain additions, which do not
    // wait for the wrap's compare. For a lane that does not step back, the
    // bound takes each addition's rounding (at most half of 2^-24 below 1)
    // and the bound's own with a wide margin; a lane it cannot vouch for (a
    // negative or NaN step, a phase at 1) takes the wraps.
    constexpr int stretch = 16;
    const auto reach = _mm_set1_ps ((float) stretch * (1.0f + 1.0e-5f));
    const auto margin = _mm_set1_ps (1.0e-5f);
    const auto zero = _mm_setzero_ps();
    const auto staysBelowOne = [&] (__m128 phase, __m128 increment)
    {
        const auto end = _mm_add_ps (_mm_add_ps (phase, _mm_mul_ps (increment, reach)), margin);
        return _mm_and_ps (_mm_cmpge_ps (increment, zero), _mm_cmplt_ps (end, one));
    };

    // The recorded lanes, by place in the two registers.
    std::array<float*, kNumLfos> out {};
    std::array<size_t, kNumLfos> lane {};
    size_t numOut = 0;

    for (size_t k = 0; k < (size_t) kNumLfos && phasesOut != nullptr; ++k)
        if ((recorded & which & (1u << k)) != 0 && lfos[k].isPlainCycle())
        {
            out[numOut] = (*phasesOut)[k];
            lane[numOut++] = k;
        }

    // The stores leave the registers after each step, off the additions' chain. One recorded LFO (a
    // single LFO read, the usual case) steps in the first lane, its place and the first LFO's
    // swapped while they step (each lane steps on its own), so that each step stores that lane
    // alone, where it stored both registers to pick the lane out.
    float* const onlyOut = out[0];
    const auto onlyLane = numOut == 1 ? lane[0] : 0;
    std::swap (phases[0], phases[onlyLane]);
    std::swap (increments[0], increments[onlyLane]);

    auto low = _mm_load_ps (phases.data());
    auto high = _mm_load_ps (phases.data() + 4);
    const auto lowIncrements = _mm_load_ps (increments.data());
    const auto highIncrements = _mm_load_ps (increments.data() + 4);

    const auto run = [&] (auto records)
    {
        const auto after = [&] (int i)
        {
            constexpr auto kind = decltype (records)::value;

            if constexpr (kind == 1)
            {
                _mm_store_ss (onlyOut + i, low);
            }
            else if constexpr (kind == 2)
            {
                alignas (16) float stepped[kNumLfos];
                _mm_store_ps (stepped, low);
                _mm_store_ps (stepped + 4, high);

                for (size_t r = 0; r < numOut; ++r)
                    out[r][i] = stepped[lane[r]];
            }
            else
            {
                juce::ignoreUnused (i);
            }
        };

        auto s = 0;

        for (; s + stretch <= numSamples; s += stretch)
        {
            const auto plain = _mm_and_ps (staysBelowOne (low, lowIncrements), staysBelowOne (high, highIncrements));

            if (_mm_movemask_ps (plain) == 0xf)
            {
                for (int i = 0; i < stretch; ++i)
                {
                    low = _mm_add_ps (low, lowIncrements);
                    high = _mm_add_ps (high, highIncrements);
                    after (s + i);
                }
            }
            else
            {
                for (int i = 0; i < stretch; ++i)
                {
                    low = step (low, lowIncrements);
                    high = step (high, highIncrements);
                    after (s + i);
                }
            }
        }

        for (; s < numSamples; ++s)
        {
            low = step (low, lowIncrements);
            high = step (high, highIncrements);
            after (s);
        }
    };

    if (numOut == 1)
        run (std::integral_constant<int, 1> {});
    else if (numOut > 1)
        run (std::integral_constant<int, 2> {});
    else
        run (std::integral_constant<int, 0> {});

    _mm_store_ps (phases.data(), low);
    _mm_store_ps (phases.data() + 4, high);
    std::swap (phases[0], phases[onlyLane]);

    for (size_t k = 0; k < (size_t) kNumLfos; ++k)
        if (steps (k) && lfos[k].isPlainCycle())
            lfos[k].setPhase (phases[k]);
}

void GlobalLfoBank::publishLastValues (const juce::AudioBuffer<float>& modulationBuffer, int numSamples) noexcept
{
    for (size_t k = 0; k < (size_t) kNumLfos; ++k)
    {
        const auto last = modulationBuffer.getSample ((int) k, numSamples - 1);
        lfoValue[k].store (last, std::memory_order_relaxed);
        lfoPhase[k].store (lfos[k].getPhase(), std::memory_order_relaxed);
        lfoSourceValue[k].store (last, std::memory_order_relaxed);
    }
}
} // namespace OMBRIX::Modulation
