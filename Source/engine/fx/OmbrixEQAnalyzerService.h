/*
    OmbrixEQAnalyzerService: the spectra that the six-band EQ panel draws
    behind its curve, the level of the EQ's input and output in 128
    logarithmic bands, computed by a step on the process's shared ticker
    thread.

    Eight slots, one per FX lane. An EQ module bound to a slot feeds it from
    the audio thread: every input and output sample goes into the slot's
    lock-free ring of 32768 entries, and a snapshot of the module's settings
    and coefficients goes into the slot's settings triple buffer every 16
    samples. The analyser thread consumes the ring in hops of 1024 samples,
    keeps a 2048-sample history per signal, and publishes a spectrum frame
    per hop into the slot's frame triple buffer; the message thread reads the
    latest frame and the latest snapshot.

    The message thread binds a slot to a writer identified by an (owner,
    token) pair, switches its flags (analyser enabled, panel visible count,
    module bypassed) and releases it. A slot is active only when it is bound,
    enabled, visible and not bypassed; pushes to an inactive slot are
    ignored. Every binding or flag change first clears active and bumps the
    slot's generation, and every ring entry and frame carries the owner,
    token and generation it was made under, so samples and frames of an
    older binding are thrown away by the analyser and by the readers: a
    producer racing a change either fails its checks or leaves its entry
    unpublished. Nothing here takes a lock; all memory is allocated by the
    constructor, except a slot's ring and analysis history and the FFT with
    its window and work buffers, which the first binding makes on the
    message thread and which stay until the service goes (a processor whose
    EQ panels are never shown neither carries eight rings nor plans an FFT).

    The step asks to run again at once while samples wait, after 3 ms while
    a slot is active and nothing came, and only when woken while no slot is
    active.
*/
#pragma once

#include "engine/EngineConstants.h"
#include "engine/fx/OeqSpectrumBands.h"
#include "engine/fx/OeqTripleBuffer.h"
#include "engine/fx/OmbrixEQTelemetrySink.h"
#include "platform/SharedTicker.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace OMBRIX::DSP
{
/** The analyser's clock: the high-resolution millisecond counter, truncated; 0 when it is not above 0. */
uint64_t oeqAnalyzerNowMs() noexcept;

class OmbrixEQAnalyzerService : public OmbrixEQTelemetrySink
{
public:
    /** The switches of a slot besides its visible count. */
    enum class SlotFlag
    {
        enabled,
        bypassed
    };

    /** Creates eight unbound slots at 44100 Hz and, unless told otherwise, puts the analysis on the shared
        ticker. Without it, analysePending does the work when its caller calls it. */
    explicit OmbrixEQAnalyzerService (bool startAnalyserThread = true);

    /** Deactivates every slot and leaves the ticker, waiting for a pass that runs. */
    ~OmbrixEQAnalyzerService() override;

    //==============================================================================
    // Producer side, audio thread (one EQ module per slot)

    /** One sample pair of the EQ bound to the slot; ignored unless the slot is active and bound to this
        owner and token. A full ring drops the sample and counts an overflow. */
    void pushAudioFrame (int32_t slot, uint64_t owner, uint64_t token, float preLeft, float preRight,
                         float postLeft, float postRight) noexcept override;

    /** The EQ's settings snapshot; ignored unless its slot, owner and token name the slot's binding. */
    void publishSettings (const OeqAnalyzerSettings& settings) noexcept override;

    //==============================================================================
    // Control side, message thread

    /** Binds a slot 0..7 to a non-zero owner and token with every flag off; binding the pair the slot
        already has changes nothing. False for a bad slot, owner or token. */
    bool bindSlot (int slot, uint64_t owner, uint64_t token);

    /** Unbinds a slot and clears its flags; a slot outside 0..7 is ignored. */
    void releaseSlot (int slot);

    /** Sets a slot's enabled or bypassed switch; false for a slot outside 0..7. */
    bool setSlotFlag (int slot, SlotFlag flag, bool value);

    /** Sets how many panels show the slot (negative counts as 0); false for a slot outside 0..7. */
    bool setSlotVisibleCount (int slot, int visibleCount);

    /** True when the slot is 0..7, owner and token are set and both are the slot's. */
    bool isSlotBoundTo (int slot, uint64_t owner, uint64_t token) const noexcept;

    /** The processor's rate in Hz (44100 unless finite and above 1000): every slot discards what waits and
        restarts its analysis at the new rate. */
    void setSampleRate (double sampleRate);

    //==============================================================================
    // Readers, message thread

    /** The latest frame of the slot's current binding and generation, with fresh recomputed (at most
        499 ms old); false when there is none. */
    bool readLatestFrame (int slot, OeqAnalyzerFrame& frame) const noexcept;

    /** The latest settings snapshot of the slot's current binding at the current rate; false when none. */
    bool readLatestSettings (int slot, OeqAnalyzerSettings& settings) const noexcept;

    /** True when a slot 0..7 is active. */
    bool isSlotActive (int slot) const noexcept;

    /** A slot's generation (0 for a slot outside 0..7); it changes with every binding or flag change. */
    uint64_t getSlotGeneration (int slot) const noexcept;

    /** A slot's visible count (0 for a slot outside 0..7). */
    int getSlotVisibleCount (int slot) const noexcept;

    /** Samples a slot's ring has dropped (0 for a slot outside 0..7). */
    uint64_t getSlotOverflowCount (int slot) const noexcept;

    /** The rate the next analysis runs at, Hz. */
    double getSampleRate() const noexcept { return pendingRate.load(); }

    /** True when a frame stamped at timestampMs is fresh at nowMs: not in the future, at most 499 ms old. */
    static bool isFresh (uint64_t timestampMs, uint64_t nowMs) noexcept;

    //==============================================================================
    // Analyser thread

    /** One pass over every slot: at most four hops each. True when any samples were consumed. */
    bool analysePending() noexcept;

    //==============================================================================
    /** Entries of a slot's ring. */
    static constexpr int kRingSize = 32768;

    /** Samples of one analysis hop, and the most hops per slot in one pass. */
    static constexpr int kHopSize = 1024;
    static constexpr int kMaxHopsPerPass = 4;

    /** Oldest frame, in ms, that counts as fresh. */
    static constexpr uint64_t kFreshForMs = 499;

private:
    struct SlotRing;
    struct Slot;
    struct Spectrum;

    /** The ticker's step: one pass, then when to run again. */
    int tick() noexcept;
    void wake() noexcept;

    void bumpGeneration (Slot& slot) noexcept;

    /** A binding or flag change: active off, generation bumped, the change made, active recomputed, the
        thread woken. */
    template <typename Change>
    void changeSlot (Slot& slot, Change&& change);

    void recomputeActive (Slot& slot) noexcept;
    bool anySlotActive() const noexcept;

    /** Analyser thread: discards what waits and restarts the histories under the slot's current binding. */
    void resetAnalysis (Slot& slot) noexcept;

    /** Analyser thread: consumes up to four hops of one slot. */
    bool analyseSlot (int index, Slot& slot) noexcept;

    /** Analyser thread: the windowed magnitude spectrum of a 2048-sample history into a work buffer. */
    void computeSpectrum (const float* history, float* work) const noexcept;

    Slot* slotAt (int slot) const noexcept;

    std::unique_ptr<Slot[]> slots;

    std::atomic<double> pendingRate { 44100.0 };
    std::atomic<uint64_t> pendingVersion { 1 };
    uint64_t appliedVersion = 0; ///< analyser thread
    double appliedRate = 44100.0;

    std::unique_ptr<Spectrum> spectrum; ///< made by the first binding, before any slot is active
    OeqBandEdges bandEdges;

    std::unique_ptr<OMBRIX::SharedTicker::Registration> ticker; ///< null when the caller runs the passes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixEQAnalyzerService)
};
} // namespace OMBRIX::DSP
