// The two-slot filter section of a voice (Filter 1 and Filter 2). Each slot
// holds one of the thirteen filter models; the unit applies key tracking, the
// cutoff envelope law and the two link modes, routes the slots in series or in
// parallel mixed by a balance, runs a pre-drive stage in front of a ladder slot
// and scrubs non-finite samples after every stage.
//
// Every model a slot can switch to is built when the unit is constructed and
// prepared when the unit is prepared, so a type change on the audio thread only
// switches a pointer and resets the model: it never allocates. The unit smooths
// nothing (smoothing is the owner's) and is used by one thread at a time: a
// voice's unit on the audio thread, the response graph's on its worker thread.
#pragma once

#include "engine/filters/BaseFilter.h"
#include "engine/filters/FilterConstants.h"
#include "engine/filters/LadderSegments.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstring>
#include <memory>

namespace OMBRIXFilters
{

class LadderFilterModel;

class DualFilterUnit
{
public:
    /** Both slots "LP24 Ladder", serial routing, balance 0.5, cutoffs 20000 Hz.
        Builds every model of both slots; not for the audio thread. */
    DualFilterUnit();

    /** Takes the processing setup (rate, block size, channels) and prepares every model of both slots. Not for the audio thread. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Resets both active models; their settle hooks run on the next process. */
    void reset();

    /** Sets a slot's (0 or 1) filter type 0..12 (anything else gives 0). The same
        type keeps the model and its memories; another type switches to that
        type's prepared model and resets it, without allocating. */
    void setFilterType (int slot, int type);

    /** The gain of the drive stage in front of a ladder slot for its drive 0..1 and cutoff
        (20..20000 Hz): from 1 at 20 Hz to 1.5 at 20 kHz, times 1 to 8 as the drive rises. */
    static float ladderDriveGainFor (float drive, float cutoffHz) noexcept;

    /** What that stage does to small signals: its gain at the slope through zero of the
        character's shaper (a signal on the rising side for the asymmetric one, as an impulse). */
    static float ladderDriveSlope (float drive, float cutoffHz, int character) noexcept;

    /** Takes the segment's controls: cutoffs in Hz, resonances and drives 0..1,
        characters 0..3, balance 0..1, link, MIDI note number, keytrack 0..2, the
        Filter envelope value 0..1, envelope amounts -10000..10000, Phase Filter
        offsets in Hz, and whether the old linear envelope law applies.
        Call after setFilterType: the link modes depend on the slot types. */
    void updateParameters (float cutoff1Hz, float resonance1, float drive1, int character1,
                           float cutoff2Hz, float resonance2, float drive2, int character2,
                           float newBalance, bool link, float noteNumber, float keytrack,
                           float envelopeValue, float envelopeAmount1, float envelopeAmount2,
                           float phaseFilterOffset1Hz, float phaseFilterOffset2Hz,
                           bool useLinearEnvelopeLaw);

    /** Marks the controls of the last updateParameters as those of the next numSamples of the buffer
        the next processTogether filters, for units whose slots filter sample by sample
        (filtersSampleBySample) and whose balance holds over the buffer. With more than one segment
        marked, that call filters each segment with its own controls, as calls over the segments
        one by one would, in one pass; every unit of the call marks the same segments. The call
        clears the marks. */
    void markSegment (int numSamples) noexcept;

    /** The controls that hold over all the segments of one markSegments call. */
    struct HeldControls
    {
        int character1 = 0, character2 = 0;
        bool link = false;
        float noteNumber = 60.0f, keytrack = 0.0f;
        float envelopeAmount1 = 0.0f, envelopeAmount2 = 0.0f;
        bool useLinearEnvelopeLaw = false;
    };

    /** One segment's controls, in updateParameters' units, and its length. */
    struct SegmentControls
    {
        float cutoff1Hz, resonance1, drive1, cutoff2Hz, resonance2, drive2, balance;
        float envelopeValue, phaseFilterOffset1Hz, phaseFilterOffset2Hz;
        int numSamples;
    };

    /** A unit that marked segments just before, and the controls it was given for them. */
    struct MarksOf
    {
        const DualFilterUnit* unit;
        const SegmentControls* segments;
    };

    /** updateParameters followed by markSegment for each of count segments in order, with what
        they share worked out once. When `before` marked nothing since its last processTogether but
        the very same segments, with the same law (slot types, characters, envelope amounts and law,
        key tracking factor) and nothing marked here yet, its marks are taken: they are what the law
        would give here. */
    void markSegments (const SegmentControls* segments, int count, const HeldControls& held, const MarksOf& before = { nullptr, nullptr }) noexcept;

    /** Written by the owner before it marks segments: their controls move with modulation routes, so
        the ladder slots' drive gains take the polynomial logarithm (within a few parts in 10^7 of the
        library's); otherwise every segment takes the library's. */
    bool segmentsFollowRoutes = false;

    /** The most segments one processTogether call takes. */
    static constexpr int kMaxSegments = LadderSegments::kMaxSegments;

    /** Filters the buffer in place; keyFrequencyHz is the played note's pitch in Hz. */
    void process (juce::AudioBuffer<float>& buffer, float keyFrequencyHz);

    /** Filters one segment of each unit (units[i] filters buffers[i] with keyFrequenciesHz[i]), the
        same samples as each unit's own process. The units' ladder slots run side by side in SIMD
        lanes, so filtering many voices costs less than filtering them one after another. */
    static void processTogether (DualFilterUnit* const* units, juce::AudioBuffer<float>* const* buffers,
                                 const float* keyFrequenciesHz, int count);

    /** True when both slots play models that filter sample by sample with nothing kept per call (the
        ladder): one process over a stretch then gives what processes over its pieces give, when the
        pieces take the same parameters and their samples are finite. */
    bool filtersSampleBySample() const noexcept { return types[0] == lp24Ladder && types[1] == lp24Ladder; }

    /** Backs the buffers of a slot's (0 or 1) model for a filter type 0..12 with pages, without writing
        them (BaseFilter::makeResident); any thread but the audio thread, between two prepares. */
    void makeResident (int slot, int type) const noexcept;

    /** The current filter type of a slot. */
    int getFilterType (int slot) const noexcept;

    /** A slot's cutoff in Hz after key tracking, envelope, link and clamps. */
    float getCutoffHz (int slot) const noexcept;

    /** A slot's resonance 0..1 after link and clamps. */
    float getResonance (int slot) const noexcept;

    /** The balance 0..1 between Filter 1 and Filter 2. */
    float getBalance() const noexcept { return balance; }

    /** Routing of the slots: 0 serial, 1 parallel; written by the owner before process. */
    int routing = 0;

private:
    struct SlotValues
    {
        float cutoffHz = kMaxCutoffHz;
        float resonance = 0.0f;
        float drive = 0.0f;
        int character = 0;
    };

    // One unit's share of a processTogether call.
    struct Job
    {
        DualFilterUnit* unit = nullptr;
        juce::AudioBuffer<float>* buffer = nullptr;
        float keyFrequencyHz = 0.0f;
        std::array<bool, kNumFilterSlots> heard {};   // the slot's output weight is not 0
        std::array<bool, kNumFilterSlots> pending {}; // the slot settles before its first audio
        std::array<bool, kNumFilterSlots> runs {};
        std::array<juce::AudioBuffer<float>*, kNumFilterSlots> targets {};
    };

    static constexpr int kMaxTogether = 16;

    /** markSegments' law for ladders without link, four segments at a time; false, having done
        nothing, when a segment is empty or the marks would run out. */
    bool markLanes (const SegmentControls* segments, int count, const std::array<int, 2>& characters,
                    const std::array<float, 2>& amounts, float k, bool linearLaw) noexcept;

    // The law of the last markLanes that began at the first mark: what another unit compares before it
    // takes these marks.
    struct MarkedLaw
    {
        int count = 0; // the marks it made; valid while markedSegments still equals it
        std::array<int, 2> characters {};
        std::array<float, 2> amounts {};
        float k = 1.0f;
        bool linearLaw = false;
    };

    /** Takes the marks of `before` when its law and segments are this call's (see markSegments). */
    bool takeMarks (const MarksOf& before, const SegmentControls* segments, int count, const MarkedLaw& law) noexcept;
    void beginProcess (Job& job) noexcept;
    void endProcess (const Job& job) noexcept;
    void copyIntoScratch (const juce::AudioBuffer<float>& buffer) noexcept;
    static void runSlots (Job* jobs, int count, int slot) noexcept;
    /** The ladder's drive stage: the gain g (see ladderDriveGain), shaped by the character. */
    static void applyLadderDrive (juce::dsp::AudioBlock<float>& block, float g, int character) noexcept;
    /** The drive stage's gain for a slot's drive and cutoff in Hz. */
    float ladderDriveGain (size_t slot, float drive, float cutoffHz) noexcept;
    /** The drive stage's gains of count segments that routes move, each for its drive and cutoff. */
    static void routedLadderDriveGains (const SlotValues* segments, float* gains, int count) noexcept;
    /** applyCutoffEnvelope for a slot. */
    float envelopeCutoff (size_t slot, float cutoffHz, float envelopeValue, float amount, bool linearLaw) noexcept;
    static bool isValidSlot (int slot) noexcept { return slot == 0 || slot == 1; }

    std::array<std::array<std::unique_ptr<BaseFilter>, kNumFilterTypes>, kNumFilterSlots> modelPools;
    std::array<BaseFilter*, kNumFilterSlots> slots {};
    std::array<LadderFilterModel*, kNumFilterSlots> ladderModels {}; // each slot's "LP24 Ladder" model
    juce::dsp::ProcessSpec spec { 0.0, 0, 0 };
    juce::AudioBuffer<float> scratch;
    std::array<int, kNumFilterSlots> types { lp24Ladder, lp24Ladder };
    std::array<SlotValues, kNumFilterSlots> values;
    float balance = 0.5f;
    std::array<bool, kNumFilterSlots> resetPending { true, true };
    std::array<bool, kNumFilterSlots> resting { false, false }; // not run in the last process: its weight was 0

    // The last inputs and result of a slot's costly pure function (logarithms
    // and exponentials), reused while the inputs hold bit for bit: a held
    // note's segments repeat them.
    struct Memo
    {
        std::array<float, 4> inputs {};
        float result = 0.0f;
        bool valid = false;

        // Float by float: the inputs were just stored one by one, and a wider
        // load of them would wait for the stores to retire.
        static bool sameBits (const std::array<float, 4>& a, const std::array<float, 4>& b) noexcept
        {
            for (size_t i = 0; i < a.size(); ++i)
                if (std::memcmp (&a[i], &b[i], sizeof (float)) != 0)
                    return false;

            return true;
        }

        template <typename Compute>
        float get (const std::array<float, 4>& newInputs, Compute&& compute)
        {
            if (! valid || ! sameBits (newInputs, inputs))
            {
                inputs = newInputs;
                result = compute();
                valid = true;
            }

            return result;
        }
    };

    std::array<Memo, kNumFilterSlots> envelopeCutoffMemo, ladderDriveMemo;
    Memo keyTrackMemo;

    // The segments marked for the next processTogether: where each starts and each slot's values.
    MarkedLaw markedLaw;
    const DualFilterUnit* marksTakenFrom = nullptr; // the unit that worked out the marks taken here, until the next processTogether
    int markedSegments = 0;
    int markedSamples = 0;
    std::array<int, kMaxSegments> segmentStarts {};
    std::array<std::array<SlotValues, kMaxSegments>, kNumFilterSlots> segmentValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DualFilterUnit)
};

} // namespace OMBRIXFilters
