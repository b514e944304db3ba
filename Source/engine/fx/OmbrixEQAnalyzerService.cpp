/*
 * Carries samples from before and after an EQ module from the audio thread to the analyser thread,
 * which turns them into spectrum frames for the message thread. Each slot has a lock-free ring
 * with one producer and one consumer, and triple buffers for the finished frames and the settings
 * snapshots. A slot passes samples only while it is active, which follows from its binding and
 * flags. Changes to these raise the slot's generation, and samples or frames of an older
 * generation are discarded by whoever meets them. A slot must be bound before its flags can make
 * it active, since binding creates the ring and the shared FFT and also resets the flags.
 */
#include "engine/fx/OmbrixEQAnalyzerService.h"

#include "platform/FftFactory.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX;

namespace OMBRIX::DSP
{
namespace
{
constexpr int kHistorySize = kOeqAnalyzerFftSize;
// Replaces a modulo when a running index is turned into a ring position, which works only while
// kRingSize is a power of two.
constexpr uint64_t kRingMask = (uint64_t) OmbrixEQAnalyzerService::kRingSize - 1;
// Pause between passes while a slot is active but no complete hop was waiting.
constexpr int kIdleNapMs = 3;

/** The four signals of a slot, in the order of its histories. */
enum Signal
{
    preLeft,
    preRight,
    postLeft,
    postRight,
    numSignals
};
} // namespace

//==============================================================================
/** A slot's ring: four signals and, per entry, the binding it was written under and its sequence
    number; and the analyser thread's history of each signal. */
struct OmbrixEQAnalyzerService::SlotRing
{
    using Ring = std::array<float, kRingSize>;
    using Tags = std::array<uint64_t, kRingSize>;

    // The same index in the samples and in the four tag arrays describes one moment, so the
    // analyser can tell which binding each entry was written under.
    std::array<Ring, numSignals> samples {};
    Tags entryOwner {}, entryToken {}, entryGeneration {}, entrySequence {};

    // Analyser thread only. A restart needs no clearing: the first two hops replace every
    // sample before a spectrum reads one.
    std::array<std::array<float, kHistorySize>, numSignals> history {};
};

/** The FFT and what every slot's analysis shares: the window and the work buffers of the four signals. */
struct OmbrixEQAnalyzerService::Spectrum
{
    Spectrum()
        : fft (OMBRIX::Platform::makeFft (kOeqAnalyzerFftOrder))
    {
        // The symmetric Hann window, denominator size - 1.
        for (int k = 0; k < kOeqAnalyzerFftSize; ++k)
            window[(size_t) k] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * k / (kOeqAnalyzerFftSize - 1)));
    }

    std::unique_ptr<juce::dsp::FFT> fft;
    std::array<float, kOeqAnalyzerFftSize> window {};
    // Twice the transform size, because JUCE's frequency-only transform uses the second half as
    // working space. Slots are analysed one after another, so they can share these buffers.
    std::array<std::array<float, 2 * kOeqAnalyzerFftSize>, numSignals> work {};
};

/** One EQ module's ring, binding, flags, analysis state and output buffers. */
struct alignas (64) OmbrixEQAnalyzerService::Slot
{
    // Made by the first binding (1.5 MB, so a processor without an EQ panel
    // never pays for it) and kept until the service goes: the slot becomes
    // active only after it exists, and the audio and analyser threads reach
    // it only through an active slot.
    std::unique_ptr<SlotRing> ring;

    // Both indices count upwards without being reduced to the ring size; their difference is the
    // number of unread entries. Separate cache lines keep the two threads from slowing each other
    // down.
    alignas (64) std::atomic<uint64_t> writeIndex { 0 }; ///< producer only
    alignas (64) std::atomic<uint64_t> readIndex { 0 };  ///< analyser thread only
    std::atomic<uint64_t> overflowCount { 0 };
    // Counts accepted and dropped samples alike, so an overflow shows up as a gap in the sequence.
    std::atomic<uint64_t> sampleSequence { 0 };

    // Binding and flags: written by the message thread, read everywhere.
    alignas (64) std::atomic<uint64_t> owner { 0 };
    std::atomic<uint64_t> token { 0 };
    // Identifies one uninterrupted stretch of binding, flags and sample rate.
    std::atomic<uint64_t> generation { 1 };
    std::atomic<bool> enabled { false };
    std::atomic<int> visibleCount { 0 };
    std::atomic<bool> bypassed { false };
    // Derived from the five values above it by recomputeActive, and cleared while they are being
    // changed.
    std::atomic<bool> active { false };

    // Analysis state, analyser thread only.
    int fillCount = 0;
    // The binding and generation that the current history belongs to; a difference from the live
    // values restarts the analysis.
    uint64_t snapshotOwner = 0, snapshotToken = 0, snapshotGeneration = 0;
    uint64_t lastSampleSequence = 0;
    // Not reset by a restart, so frame numbers keep rising across bindings.
    uint64_t frameCounter = 0;

    OeqTripleBuffer<OeqAnalyzerFrame> frames;
    OeqTripleBuffer<OeqAnalyzerSettings> settings;
};

//==============================================================================
uint64_t oeqAnalyzerNowMs() noexcept
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    return now > 0.0 ? (uint64_t) now : 0;
}

// Without the analyser thread no ticker is registered, and wake then does nothing. The band edges
// start out for 44100 Hz until a rate is set.
OmbrixEQAnalyzerService::OmbrixEQAnalyzerService (bool startAnalyserThread)
    : slots (new Slot[(size_t) kNumFxLanes]),
      bandEdges (computeBandEdges (44100.0))
{
    if (startAnalyserThread)
        ticker = std::make_unique<OMBRIX::SharedTicker::Registration> ([this]
                                                                       { return tick(); });
}

OmbrixEQAnalyzerService::~OmbrixEQAnalyzerService()
{
    // Closes the slots first, so that pushes return early, then drops the registration while the
    // slots still exist, because its callback uses this object.
    for (int i = 0; i < kNumFxLanes; ++i)
        slots[(size_t) i].active.store (false);

    ticker.reset();
}

OmbrixEQAnalyzerService::Slot* OmbrixEQAnalyzerService::slotAt (int slot) const noexcept
{
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends:
    // -1 becomes 4294967295.
    return (unsigned int) slot < (unsigned int) kNumFxLanes ? &slots[(size_t) slot] : nullptr;
}

//==============================================================================
void OmbrixEQAnalyzerService::pushAudioFrame (int32_t slotIndex, uint64_t owner, uint64_t token, float preL,
                                              float preR, float postL, float postR) noexcept
{
    auto* slot = slotAt (slotIndex);

    if (slot == nullptr || ! slot->active.load (std::memory_order_acquire))
        return;

    // Read before the binding is compared, so that a change from here on is noticed by the second
    // check at the end of the push.
    const auto generation = slot->generation.load (std::memory_order_acquire);

    if (owner == 0 || token == 0 || owner != slot->owner.load (std::memory_order_acquire)
        || token != slot->token.load (std::memory_order_acquire))
        return;

    const auto sequence = slot->sampleSequence.fetch_add (1) + 1;
    const auto w = slot->writeIndex.load (std::memory_order_relaxed);

    // The unsigned difference stays correct even if the counters wrap. When the ring is full the
    // new sample is dropped, since the analyser may be reading the oldest entries.
    if (w - slot->readIndex.load (std::memory_order_acquire) >= (uint64_t) kRingSize)
    {
        slot->overflowCount.fetch_add (1);
        return;
    }

    const auto i = (size_t) (w & kRingMask);
    auto& ring = *slot->ring;
    ring.samples[preLeft][i] = preL;
    ring.samples[preRight][i] = preR;
    ring.samples[postLeft][i] = postL;
    ring.samples[postRight][i] = postR;
    ring.entryOwner[i] = owner;
    ring.entryToken[i] = token;
    ring.entryGeneration[i] = generation;
    ring.entrySequence[i] = sequence;

    // A change that raced this push leaves the entry unpublished; the next push overwrites it.
    if (slot->active.load (std::memory_order_acquire) && slot->generation.load (std::memory_order_acquire) == generation
        && slot->owner.load (std::memory_order_acquire) == owner && slot->token.load (std::memory_order_acquire) == token)
        slot->writeIndex.store (w + 1, std::memory_order_release);
}

// Depends on the binding but not on the active flag, so a bypassed or disabled slot still accepts
// snapshots for the panel's curves. If no buffer is free the snapshot is dropped, and a later one
// takes its place.
void OmbrixEQAnalyzerService::publishSettings (const OeqAnalyzerSettings& snapshot) noexcept
{
    auto* slot = slotAt (snapshot.slot);

    if (slot == nullptr || snapshot.owner == 0 || snapshot.token == 0
        || snapshot.owner != slot->owner.load (std::memory_order_acquire)
        || snapshot.token != slot->token.load (std::memory_order_acquire))
        return;

    slot->settings.write (snapshot);
}

//==============================================================================
void OmbrixEQAnalyzerService::bumpGeneration (Slot& slot) noexcept
{
    // A generation is never 0, so 0 can mean "none" in every record.
    if (slot.generation.fetch_add (1) + 1 == 0)
        slot.generation.store (1);
}

void OmbrixEQAnalyzerService::recomputeActive (Slot& slot) noexcept
{
    slot.active.store (slot.owner.load() != 0 && slot.token.load() != 0 && slot.enabled.load()
                           && slot.visibleCount.load() > 0 && ! slot.bypassed.load(),
                       std::memory_order_release);
}

// The order matters: the slot is closed and its generation raised before the change, so a push
// already under way fails its final check and the analyser sees that its history is out of date.
// Only then is the active flag worked out again, and the ticker woken to act on it.
template <typename Change>
void OmbrixEQAnalyzerService::changeSlot (Slot& slot, Change&& change)
{
    slot.active.store (false, std::memory_order_release);
    bumpGeneration (slot);
    change();
    recomputeActive (slot);
    wake();
}

bool OmbrixEQAnalyzerService::bindSlot (int slotIndex, uint64_t owner, uint64_t token)
{
    auto* slot = slotAt (slotIndex);

    if (slot == nullptr || owner == 0 || token == 0)
        return false;

    // Binding the same pair again keeps the flags, the generation and the running analysis.
    if (slot->owner.load() == owner && slot->token.load() == token)
        return true;

    // Before the slot can become active, so every thread that finds it active finds the ring and the FFT.
    if (slot->ring == nullptr)
        slot->ring = std::make_unique<SlotRing>();

    if (spectrum == nullptr)
        spectrum = std::make_unique<Spectrum>();

    // A new binding starts disabled and with nothing visible, so it stays inactive until the
    // enabled flag is set and a visible count above 0 arrives.
    changeSlot (*slot, [slot, owner, token]
                {
                    slot->enabled.store (false);
                    slot->visibleCount.store (0);
                    slot->bypassed.store (false);
                    slot->owner.store (owner);
                    slot->token.store (token); });
    return true;
}

void OmbrixEQAnalyzerService::releaseSlot (int slotIndex)
{
    // The ring is kept for the next binding. Frames left in the buffers no longer match the
    // cleared owner, so readers reject them.
    if (auto* slot = slotAt (slotIndex))
        changeSlot (*slot, [slot]
                    {
                        slot->owner.store (0);
                        slot->token.store (0);
                        slot->enabled.store (false);
                        slot->visibleCount.store (0);
                        slot->bypassed.store (false); });
}

bool OmbrixEQAnalyzerService::setSlotFlag (int slotIndex, SlotFlag flag, bool value)
{
    auto* slot = slotAt (slotIndex);

    if (slot == nullptr)
        return false;

    auto& stored = flag == SlotFlag::enabled ? slot->enabled : slot->bypassed;

    // An unchanged value is skipped, because changeSlot would raise the generation and make the
    // analyser refill its history.
    if (stored.load() != value)
        changeSlot (*slot, [&stored, value]
                    { stored.store (value); });

    return true;
}

bool OmbrixEQAnalyzerService::setSlotVisibleCount (int slotIndex, int visibleCount)
{
    auto* slot = slotAt (slotIndex);

    if (slot == nullptr)
        return false;

    // Negative counts become 0, which makes the slot inactive. A step from 1 to 2 leaves it active
    // but still restarts the analysis.
    const auto count = std::max (visibleCount, 0);

    if (slot->visibleCount.load() != count)
        changeSlot (*slot, [slot, count]
                    { slot->visibleCount.store (count); });

    return true;
}

bool OmbrixEQAnalyzerService::isSlotBoundTo (int slotIndex, uint64_t owner, uint64_t token) const noexcept
{
    const auto* slot = slotAt (slotIndex);
    // 0 marks an unbound slot, so a query with 0 must not match one.
    return slot != nullptr && owner != 0 && token != 0 && slot->owner.load() == owner && slot->token.load() == token;
}

void OmbrixEQAnalyzerService::setSampleRate (double sampleRate)
{
    // The rate is stored before the version is raised, so an analyser that sees the new version
    // also finds the new rate. A rate that is not finite or not above 1000 Hz falls back to 44100.
    pendingRate.store (std::isfinite (sampleRate) && sampleRate > 1000.0 ? sampleRate : 44100.0);
    pendingVersion.fetch_add (1);

    for (int i = 0; i < kNumFxLanes; ++i)
    {
        auto& slot = slots[(size_t) i];
        // Bindings and flags stay as they are; the raised generation alone invalidates samples and
        // frames made at the old rate.
        slot.active.store (false, std::memory_order_release);
        bumpGeneration (slot);
        recomputeActive (slot);
    }

    wake();
}

//==============================================================================
bool OmbrixEQAnalyzerService::isFresh (uint64_t timestampMs, uint64_t nowMs) noexcept
{
    // The first comparison keeps the unsigned subtraction from wrapping when the timestamp lies
    // ahead of now.
    return nowMs >= timestampMs && nowMs - timestampMs <= kFreshForMs;
}

bool OmbrixEQAnalyzerService::readLatestFrame (int slotIndex, OeqAnalyzerFrame& frame) const noexcept
{
    const auto* slot = slotAt (slotIndex);
    OeqAnalyzerFrame copy;

    if (slot == nullptr || ! slot->frames.read (copy))
        return false;

    // After a change no frame is returned until the analyser has published one of the new
    // generation. The caller's record stays untouched on failure.
    if (copy.slot != slotIndex || copy.owner != slot->owner.load() || copy.token != slot->token.load()
        || copy.generation != slot->generation.load())
        return false;

    copy.fresh = isFresh (copy.timestampMs, oeqAnalyzerNowMs());
    frame = copy;
    return true;
}

bool OmbrixEQAnalyzerService::readLatestSettings (int slotIndex, OeqAnalyzerSettings& settings) const noexcept
{
    const auto* slot = slotAt (slotIndex);
    OeqAnalyzerSettings copy;

    if (slot == nullptr || ! slot->settings.read (copy))
        return false;

    // The generation is not compared, so the curves survive a change of flags. The rate is,
    // because filter coefficients are valid for one sample rate only.
    if (copy.slot != slotIndex || copy.owner != slot->owner.load() || copy.token != slot->token.load()
        || std::abs (copy.sampleRate - pendingRate.load()) > 1.0e-9)
        return false;

    settings = copy;
    return true;
}

bool OmbrixEQAnalyzerService::isSlotActive (int slotIndex) const noexcept
{
    const auto* slot = slotAt (slotIndex);
    return slot != nullptr && slot->active.load();
}

uint64_t OmbrixEQAnalyzerService::getSlotGeneration (int slotIndex) const noexcept
{
    const auto* slot = slotAt (slotIndex);
    // 0 stands for a slot index out of range, as a live generation is never 0.
    return slot != nullptr ? slot->generation.load() : 0;
}

int OmbrixEQAnalyzerService::getSlotVisibleCount (int slotIndex) const noexcept
{
    const auto* slot = slotAt (slotIndex);
    return slot != nullptr ? slot->visibleCount.load() : 0;
}

uint64_t OmbrixEQAnalyzerService::getSlotOverflowCount (int slotIndex) const noexcept
{
    const auto* slot = slotAt (slotIndex);
    return slot != nullptr ? slot->overflowCount.load() : 0;
}

//==============================================================================
int OmbrixEQAnalyzerService::tick() noexcept
{
    // Runs before the activity check, so that a new rate or binding is taken over even when no
    // slot is active. After a productive pass it asks to run again at once, as more hops may be
    // waiting.
    const auto produced = analysePending();

    if (! anySlotActive())
        return OMBRIX::SharedTicker::NextRun::whenWoken;

    return produced ? OMBRIX::SharedTicker::NextRun::now : kIdleNapMs;
}

void OmbrixEQAnalyzerService::wake() noexcept
{
    if (ticker != nullptr)
        ticker->wake();
}

bool OmbrixEQAnalyzerService::anySlotActive() const noexcept
{
    for (int i = 0; i < kNumFxLanes; ++i)
        if (slots[(size_t) i].active.load())
            return true;

    return false;
}

void OmbrixEQAnalyzerService::resetAnalysis (Slot& slot) noexcept
{
    // Moving the read index up to the write index discards the unread samples without touching the
    // entries.
    slot.readIndex.store (slot.writeIndex.load (std::memory_order_acquire), std::memory_order_release);
    slot.fillCount = 0;
    slot.snapshotOwner = slot.owner.load();
    slot.snapshotToken = slot.token.load();
    slot.snapshotGeneration = slot.generation.load();
    slot.lastSampleSequence = 0;
}

bool OmbrixEQAnalyzerService::analysePending() noexcept
{
    // Read before the rate: if another rate arrives in between, the version differs again on the
    // next pass and the edges are recomputed.
    const auto version = pendingVersion.load();

    if (version != appliedVersion)
    {
        appliedRate = pendingRate.load();
        bandEdges = computeBandEdges (appliedRate);
        appliedVersion = version;

        for (int i = 0; i < kNumFxLanes; ++i)
            resetAnalysis (slots[(size_t) i]);
    }

    auto produced = false;

    for (int i = 0; i < kNumFxLanes; ++i)
        produced = analyseSlot (i, slots[(size_t) i]) || produced;

    return produced;
}

bool OmbrixEQAnalyzerService::analyseSlot (int index, Slot& slot) noexcept
{
    if (slot.owner.load() != slot.snapshotOwner || slot.token.load() != slot.snapshotToken
        || slot.generation.load() != slot.snapshotGeneration)
        resetAnalysis (slot);

    if (! slot.active.load (std::memory_order_acquire))
        return false;

    auto produced = false;

    // The limit keeps a slot with a long backlog from holding up the others.
    for (int hop = 0; hop < kMaxHopsPerPass; ++hop)
    {
        const auto r = slot.readIndex.load (std::memory_order_relaxed);

        if (slot.writeIndex.load (std::memory_order_acquire) - r < (uint64_t) kHopSize || slot.snapshotOwner == 0
            || slot.snapshotToken == 0 || slot.snapshotGeneration == 0)
            break;

        auto& ring = *slot.ring;

        // Checks the whole hop before any of it reaches the history, so one spectrum cannot mix
        // samples of two bindings. A single foreign entry discards the backlog.
        for (uint64_t k = r; k < r + kHopSize; ++k)
        {
            const auto e = (size_t) (k & kRingMask);

            if (ring.entryOwner[e] != slot.snapshotOwner || ring.entryToken[e] != slot.snapshotToken
                || ring.entryGeneration[e] != slot.snapshotGeneration)
            {
                resetAnalysis (slot);
                return produced;
            }
        }

        for (int s = 0; s < numSignals; ++s)
        {
            auto& history = ring.history[(size_t) s];
            // Moves the newer samples to the front and appends the hop behind them, so successive
            // spectra overlap.
            std::copy (history.begin() + kHopSize, history.end(), history.begin());

            for (int k = 0; k < kHopSize; ++k)
                history[(size_t) (kHistorySize - kHopSize + k)] = ring.samples[(size_t) s][(size_t) ((r + (uint64_t) k) & kRingMask)];
        }

        produced = true;
        slot.lastSampleSequence = ring.entrySequence[(size_t) ((r + kHopSize - 1) & kRingMask)];
        // Released only after the samples and the sequence number were copied, because from here
        // on the producer may overwrite these entries.
        slot.readIndex.store (r + kHopSize, std::memory_order_release);
        slot.fillCount = std::min (slot.fillCount + kHopSize, kHistorySize);

        // The first hop after a restart only fills the history.
        if (slot.fillCount < kHistorySize)
            continue;

        auto& work = spectrum->work;

        for (int s = 0; s < numSignals; ++s)
            computeSpectrum (ring.history[(size_t) s].data(), work[(size_t) s].data());

        // The transforms take time, so the binding is compared again before a frame is built from
        // their result.
        if (! slot.active.load() || slot.generation.load() != slot.snapshotGeneration
            || slot.owner.load() != slot.snapshotOwner || slot.token.load() != slot.snapshotToken)
            continue;

        OeqAnalyzerFrame frame;
        frame.slot = index;
        frame.owner = slot.snapshotOwner;
        frame.token = slot.snapshotToken;
        frame.generation = slot.snapshotGeneration;
        // Counts frames that were built; one that is then discarded leaves a gap.
        frame.frameSequence = ++slot.frameCounter;
        frame.sampleRate = appliedRate;
        frame.lastSampleSequence = slot.lastSampleSequence;
        reduceToBands (work[preLeft].data(), work[preRight].data(), bandEdges, frame.preDb);
        reduceToBands (work[postLeft].data(), work[postRight].data(), bandEdges, frame.postDb);
        frame.overflowCount = slot.overflowCount.load();
        frame.timestampMs = oeqAnalyzerNowMs();
        frame.fresh = true;

        // A change can still slip in after this check, which is why readLatestFrame compares the
        // generation as well.
        if (slot.active.load() && slot.generation.load() == slot.snapshotGeneration)
            slot.frames.write (frame);
    }

    return produced;
}

void OmbrixEQAnalyzerService::computeSpectrum (const float* history, float* buffer) const noexcept
{
    std::fill (buffer, buffer + 2 * kOeqAnalyzerFftSize, 0.0f);

    for (int k = 0; k < kOeqAnalyzerFftSize; ++k)
        buffer[k] = history[k] * spectrum->window[(size_t) k];

    // Replaces the buffer's contents with unscaled magnitudes; reduceToBands does the scaling and
    // reads just the first kOeqAnalyzerBins of them.
    spectrum->fft->performFrequencyOnlyForwardTransform (buffer, false);
}
} // namespace OMBRIX::DSP
