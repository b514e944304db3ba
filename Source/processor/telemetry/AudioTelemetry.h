/*
    Records the audio thread publishes for the editor's displays: the filter
    display frame and the oscillators' visual telemetry (the output meter and
    the delay tap frame have their own files). Single values are atomics; the
    filter frame and the oscillator records are read under sequence counters,
    so the audio thread never blocks.
*/
#pragma once

#include "platform/SequenceCount.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace OMBRIX::Processor
{
/** The filter response graph's frame: written by the audio thread once per block under a
    sequence counter (odd while a write is under way), read by the editor without a lock. */
class FilterDisplayFrame
{
public:
    struct Values
    {
        std::array<float, 2> cutoffHz { { 20000.0f, 20000.0f } }; ///< filter 1 and 2, Hz
        std::array<float, 2> resonance {};                        ///< 0..1
        std::array<float, 2> drive {};                            ///< 0..1
        float balance = 0.5f;                                     ///< 0 filter 1 .. 1 filter 2
        std::uint64_t filterRouteHash = 0;                        ///< changes when a filter route changes; 0 none
    };

    /** Writes a frame; audio thread (the only writer). */
    void publish (const Values& values) noexcept
    {
        sequence.beginWrite();
        const float floats[kNumFloats] = { values.cutoffHz[0], values.resonance[0], values.drive[0],
                                           values.cutoffHz[1], values.resonance[1], values.drive[1], values.balance };
        for (size_t i = 0; i < kNumFloats; ++i)
            fields[i].store (floats[i], std::memory_order_relaxed);
        routeHash.store (values.filterRouteHash, std::memory_order_relaxed);
        sequence.endWrite();
    }

    /** Copies the last complete frame into values; false (values unchanged) when a write overlapped. */
    bool read (Values& values) const noexcept
    {
        std::uint32_t before = 0;
        if (! sequence.beginRead (before))
            return false;

        float floats[kNumFloats];
        for (size_t i = 0; i < kNumFloats; ++i)
            floats[i] = fields[i].load (std::memory_order_relaxed);
        const auto hash = routeHash.load (std::memory_order_relaxed);
        if (! sequence.isUnchangedSince (before))
            return false;

        values.cutoffHz = { { floats[0], floats[3] } };
        values.resonance = { { floats[1], floats[4] } };
        values.drive = { { floats[2], floats[5] } };
        values.balance = floats[6];
        values.filterRouteHash = hash;
        return true;
    }

private:
    static constexpr size_t kNumFloats = 7;
    OMBRIX::Platform::SequenceCount sequence;
    std::array<std::atomic<float>, kNumFloats> fields { { 20000.0f, 0.0f, 0.0f, 20000.0f, 0.0f, 0.0f, 0.5f } };
    std::atomic<std::uint64_t> routeHash { 0 };
};

/** One oscillator's live record for the wavetable atlas, the master panel and the performance page.
    The audio thread writes it once per block between beginWrite and endWrite, which move a sequence
    counter (odd while a write is under way). A reader that needs the fields of one block together
    copies them with read; a reader of single fields may load them directly. "The voice" is the one the
    synthesiser started last; the display values are those it kept after its last render. */
struct OscillatorVisualTelemetry
{
    /** Every field of one block, as read copies. */
    struct Values
    {
        float level = 0.0f;
        float pitch = 0.0f;
        float cutoffHz = 20000.0f;
        float resonance = 0.0f;
        float fmDepth = 0.0f;
        float warpAmount = 0.0f;
        float unisonSpread = 0.0f;
        int unisonVoices = 1;
        std::array<float, 4> lfoPhases {};
        float fmDepthChange = 0.0f;
        float warpAmountChange = 0.0f;
        float mutateChange = 0.0f;
        float cutoffChange = 0.0f;
        float onset = 0.0f;
    };

    /** Opens a block's write; audio thread (the only writer). */
    void beginWrite() noexcept { sequence.beginWrite(); }

    /** Closes the write beginWrite opened. */
    void endWrite() noexcept { sequence.endWrite(); }

    /** Copies the last complete block's fields; false (values unchanged) when a write overlapped. */
    bool read (Values& values) const noexcept
    {
        constexpr auto relaxed = std::memory_order_relaxed;
        std::uint32_t before = 0;
        if (! sequence.beginRead (before))
            return false;

        Values copy;
        copy.level = level.load (relaxed);
        copy.pitch = pitch.load (relaxed);
        copy.cutoffHz = cutoffHz.load (relaxed);
        copy.resonance = resonance.load (relaxed);
        copy.fmDepth = fmDepth.load (relaxed);
        copy.warpAmount = warpAmount.load (relaxed);
        copy.unisonSpread = unisonSpread.load (relaxed);
        copy.unisonVoices = unisonVoices.load (relaxed);
        for (size_t k = 0; k < copy.lfoPhases.size(); ++k)
            copy.lfoPhases[k] = lfoPhases[k].load (relaxed);
        copy.fmDepthChange = fmDepthChange.load (relaxed);
        copy.warpAmountChange = warpAmountChange.load (relaxed);
        copy.mutateChange = mutateChange.load (relaxed);
        copy.cutoffChange = cutoffChange.load (relaxed);
        copy.onset = onset.load (relaxed);
        if (! sequence.isUnchangedSince (before))
            return false;
        values = copy;
        return true;
    }

    std::atomic<float> level { 0.0f };              ///< the voice's Amp envelope level, 0..1
    std::atomic<float> pitch { 0.0f };              ///< semitones of the voice's oscillator A offset
    std::atomic<float> cutoffHz { 20000.0f };       ///< the voice's Filter 1 cutoff, Hz
    std::atomic<float> resonance { 0.0f };          ///< the voice's Filter 1 resonance, 0..1
    std::atomic<float> fmDepth { 0.0f };            ///< the voice's A to B FM depth
    std::atomic<float> warpAmount { 0.0f };         ///< the voice's oscillator A warp amount
    std::atomic<float> unisonSpread { 0.0f };       ///< this oscillator's unison spread
    std::atomic<int> unisonVoices { 1 };            ///< this oscillator's unison voices, 1..16
    std::array<std::atomic<float>, 4> lfoPhases {}; ///< phases of LFO1..4 at the block's end, 0..1
    std::atomic<float> fmDepthChange { 0.0f };      ///< |FM depth - its value in the previous active block|
    std::atomic<float> warpAmountChange { 0.0f };   ///< |warp amount - its previous value|
    std::atomic<float> mutateChange { 0.0f };       ///< |this oscillator's mutate amount - its previous value|
    std::atomic<float> cutoffChange { 0.0f };       ///< |cutoff - previous cutoff| x 0.0001
    std::atomic<float> onset { 0.0f };              ///< 1 in the block the level rose above 0.01, else 0

private:
    OMBRIX::Platform::SequenceCount sequence;
};

/** The values of the previous active block that the visual telemetry's changes and onset compare with. */
struct OscillatorVisualHistory
{
    float fmDepth = 0.0f;
    float warpAmount = 0.0f;
    std::array<float, 2> mutateAmount {}; ///< oscillator 1 and 2
    float cutoffHz = 0.0f;
    float level = 0.0f;
};
} // namespace OMBRIX::Processor
