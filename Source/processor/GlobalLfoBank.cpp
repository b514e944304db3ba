/*
 * Renders the global LFOs and macros into the channels of one modulation buffer and publishes the
 * LFO motion for display. For each block, renderBlock() first configures the LFOs from the
 * settings, then renders them in short runs, fills the macro channels and finally stores the
 * closing values in atomics. The telemetry rings are written along the way through per-entry
 * sequence numbers, so the audio thread does not wait for a reader. prepare() must have set the
 * sample rate beforehand.
 */
#include "processor/GlobalLfoBank.h"

#include "engine/EngineConstants.h"

#include <cmath>

// Length of one LFO cycle in beats, indexed by rateSync. At 120 bpm, index 0 (16 beats) gives 120
// / 60 / 16 = 0.125 Hz and index 6 (1 beat) gives 2 Hz.
const std::array<double, 16> GlobalLfoBank::kLfoSyncBeats { { 16.0, 8.0, 4.0, 2.0, 3.0, 4.0 / 3.0, 1.0, 1.5, 2.0 / 3.0, 0.5, 0.75, 1.0 / 3.0, 0.25, 0.375, 1.0 / 6.0, 0.125 } };

// Without a positive tempo, a synced LFO falls back to its free rate, and an index outside the
// table counts as one beat. The offset is added after the sync, so modulation shifts a synced rate
// in Hz too.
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
    // LFO::prepare reads nothing but the sample rate, so the block size and channel count of 1 are
    // placeholders.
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

// The index is not checked, so it must lie within the bank. The rate set here holds for the whole
// block.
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

    // The first call, and a later change of shape, polarity or mode, starts a new cycle number.
    // Entries written afterwards carry it, which separates them from those drawn under the old
    // settings.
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

    // A finished entry holds an even number, so adding one gives an odd one: 4 becomes 5 during
    // the write and 6 after it. This step keeps the number odd whatever was stored before.
    if ((sequence & 1u) == 0)
        ++sequence;

    entry.sequence.store (sequence, std::memory_order_relaxed);
    // The fence keeps the odd number ahead of the field writes. Without it, a reader could pick up
    // new fields while still seeing the old even number.
    std::atomic_thread_fence (std::memory_order_release);
    entry.phase.store (phase, std::memory_order_relaxed);
    entry.value.store (value, std::memory_order_relaxed);
    entry.cycle.store (ring.cycleCount.load (std::memory_order_relaxed), std::memory_order_relaxed);
    entry.sequence.store (sequence + 1, std::memory_order_release);

    ring.lastPhase.store (phase, std::memory_order_relaxed);
    ring.lastValue.store (value, std::memory_order_relaxed);
}

// The rate offsets come from the previous block's modulation, so an LFO can modulate a rate
// without a circular dependency, at the cost of one block's delay.
void GlobalLfoBank::renderBlock (const EngineSettings& settings, double bpm, const ModulationOutput& previousBlock,
                                 juce::AudioBuffer<float>& modulationBuffer, int numSamples) noexcept
{
    jassert (modulationBuffer.getNumChannels() >= OMBRIX::kNumModulationChannels && modulationBuffer.getNumSamples() >= numSamples);

    // An empty block must stop here, because the closing values below are read at numSamples - 1.
    if (numSamples <= 0)
        return;

    for (int k = 0; k < kNumLfos; ++k)
        configure (k, settings.lfo[(size_t) k], bpm,
                   previousBlock.offsets[(size_t) (OMBRIX::kLfoRateOffsetIndex + k)]);

    modulationBuffer.clear (0, numSamples);

    // Each LFO renders its block in runs, and its display ring follows the
    // run's phases; the LFOs do not depend on one another.
    constexpr int runLength = 64;
    // A block of 150 samples runs as 64, 64 and 22, so a small stack array is enough for any block
    // size.
    float phases[runLength];

    for (size_t k = 0; k < (size_t) kNumLfos; ++k)
    {
        auto& lfo = lfos[k];
        auto& ring = telemetry[k];
        auto* channel = modulationBuffer.getWritePointer ((int) k);
        auto lastBucket = -1;

        for (int start = 0; start < numSamples; start += runLength)
        {
            const auto length = juce::jmin (runLength, numSamples - start);
            // Taken before the run is rendered, so a wrap on the run's first sample is noticed as
            // well.
            auto old = lfo.getPhase();
            lfo.processBlock (channel + start, phases, length);

            for (int i = 0; i < length; ++i)
            {
                const auto s = start + i;
                const auto p = juce::jlimit (0.0f, 1.0f, phases[i]);

                // A falling phase, such as 0.98 to 0.03, means a wrap. The count rises before
                // writeEntry() so that the first entry of the new cycle already carries its
                // number.
                if (! lfo.isEnvelopeMode && old > p)
                    ring.cycleCount.fetch_add (1, std::memory_order_acq_rel);

                // Phase 0.5 lands in bucket 128. Phase 1.0 would give 256, one past the end, and
                // is limited to 255.
                const auto bucket = juce::jlimit (0, LfoTelemetryRing::kNumEntries - 1,
                                                  (int) std::floor ((float) LfoTelemetryRing::kNumEntries * p));

                // A slow LFO stays in one bucket for many samples, so an entry is written on
                // entering it. The block's last sample is written regardless, to keep the latest
                // phase and value current.
                if (bucket != lastBucket || s == numSamples - 1)
                {
                    writeEntry (ring, bucket, p, channel[s]);
                    lastBucket = bucket;
                }

                old = phases[i];
            }
        }
    }

    for (int m = 0; m < kNumMacros; ++m)
    {
        const auto& macro = settings.macros[(size_t) m];
        // Macros are constant over the block and follow the LFO channels. A value of 0.9 with
        // modulation 0.3 is limited to 1.
        juce::FloatVectorOperations::fill (modulationBuffer.getWritePointer (kNumLfos + m),
                                           juce::jlimit (0.0f, 1.0f, macro.value + macro.modulation), numSamples);
    }

    for (size_t k = 0; k < (size_t) kNumLfos; ++k)
    {
        const auto last = modulationBuffer.getReadPointer ((int) k)[numSamples - 1];
        lfoValue[k].store (last, std::memory_order_relaxed);
        lfoPhase[k].store (lfos[k].getPhase(), std::memory_order_relaxed);
        lfoSourceValue[k].store (last, std::memory_order_relaxed);
    }
}
