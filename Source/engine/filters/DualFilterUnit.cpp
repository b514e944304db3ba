// Dual filter unit: parameter laws, routing and the model pool of both slots.
#include "engine/filters/DualFilterUnit.h"

#include "engine/filters/FilterCutoffLaws.h"
#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterModelFactory.h"
#include "engine/filters/LadderFilterModel.h"
#include "engine/dsp/KernelTranscendentals.h"
#include "engine/dsp/SameBits.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <xmmintrin.h>

namespace OMBRIXFilters
{

namespace
{
int validCharacter (int character) noexcept
{
    return (character >= 0 && character <= 3) ? character : 0;
}

float semitonesToRatio (float semitones) noexcept
{
    return std::exp2 (semitones / 12.0f);
}

// The plain loops of the filter pass in SSE registers, with the same
// operations in the same order as one sample at a time.
void scaleSamples (float* samples, size_t numSamples, float gain) noexcept
{
    const auto g = _mm_set1_ps (gain);
    size_t i = 0;

    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps (samples + i, _mm_mul_ps (g, _mm_loadu_ps (samples + i)));

    for (; i < numSamples; ++i)
        samples[i] = gain * samples[i];
}

// out = outWeight × out + otherWeight × other; true when every sum is
// finite (a float is infinite or NaN exactly when its exponent bits are all
// set), so the usual mix needs no second pass to look for any.
bool mixSamples (float* out, float outWeight, const float* other, float otherWeight, size_t numSamples) noexcept
{
    const auto a = _mm_set1_ps (outWeight);
    const auto b = _mm_set1_ps (otherWeight);
    const auto exponent = _mm_set1_epi32 (0x7f800000);
    auto anyNonFinite = _mm_setzero_si128();
    size_t i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const auto sum = _mm_add_ps (_mm_mul_ps (a, _mm_loadu_ps (out + i)), _mm_mul_ps (b, _mm_loadu_ps (other + i)));
        _mm_storeu_ps (out + i, sum);
        const auto bits = _mm_castps_si128 (sum);
        anyNonFinite = _mm_or_si128 (anyNonFinite, _mm_cmpeq_epi32 (_mm_and_si128 (bits, exponent), exponent));
    }

    auto finite = _mm_movemask_epi8 (anyNonFinite) == 0;

    for (; i < numSamples; ++i)
    {
        out[i] = outWeight * out[i] + otherWeight * other[i];
        finite = finite && std::isfinite (out[i]);
    }

    return finite;
}
} // namespace

DualFilterUnit::DualFilterUnit()
{
    for (int slot = 0; slot < kNumFilterSlots; ++slot)
    {
        for (int type = 0; type < kNumFilterTypes; ++type)
            modelPools[(size_t) slot][(size_t) type] = createFilterModel (type);

        slots[(size_t) slot] = modelPools[(size_t) slot][lp24Ladder].get();
        ladderModels[(size_t) slot] = dynamic_cast<LadderFilterModel*> (slots[(size_t) slot]);
    }
}

void DualFilterUnit::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    if (scratch.getNumChannels() != (int) spec.numChannels || scratch.getNumSamples() != (int) spec.maximumBlockSize)
        scratch.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);

    for (auto& pool : modelPools)
        for (auto& model : pool)
            model->prepare (spec);
}

void DualFilterUnit::reset()
{
    for (auto* model : slots)
        model->reset();

    resetPending = { true, true };
}

void DualFilterUnit::makeResident (int slot, int type) const noexcept
{
    if (isValidSlot (slot) && type >= 0 && type < kNumFilterTypes)
        modelPools[(size_t) slot][(size_t) type]->makeResident();
}

void DualFilterUnit::setFilterType (int slot, int type)
{
    if (! isValidSlot (slot))
        return;

    if (type < 0 || type >= kNumFilterTypes)
        type = lp24Ladder;

    if (type == types[(size_t) slot])
        return;

    types[(size_t) slot] = type;
    slots[(size_t) slot] = modelPools[(size_t) slot][(size_t) type].get();
    slots[(size_t) slot]->reset();
    resetPending[(size_t) slot] = true;
}

inline float DualFilterUnit::envelopeCutoff (size_t slot, float cutoffHz, float envelopeValue, float amount, bool linearLaw) noexcept
{
    // No envelope to apply: the law returns the clamped cutoff, cheaper than the memo's look-up.
    if (! linearLaw && (amount == 0.0f || envelopeValue == 0.0f))
        return juce::jlimit (kMinCutoffHz, kMaxCutoffHz, cutoffHz);

    return envelopeCutoffMemo[slot].get ({ cutoffHz, envelopeValue, amount, linearLaw ? 1.0f : 0.0f },
                                         [&]
                                         { return applyCutoffEnvelope (cutoffHz, envelopeValue, amount, linearLaw); });
}

void DualFilterUnit::updateParameters (float cutoff1Hz, float resonance1, float drive1, int character1,
                                       float cutoff2Hz, float resonance2, float drive2, int character2,
                                       float newBalance, bool link, float noteNumber, float keytrack,
                                       float envelopeValue, float envelopeAmount1, float envelopeAmount2,
                                       float phaseFilterOffset1Hz, float phaseFilterOffset2Hz,
                                       bool useLinearEnvelopeLaw)
{
    // 1. Sanitise.
    std::array<float, 2> cutoffs { clampedOr (cutoff1Hz, kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz),
                                   clampedOr (cutoff2Hz, kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz) };
    std::array<float, 2> resonances { clampedOr (resonance1, 0.0f, 1.0f, 0.0f), clampedOr (resonance2, 0.0f, 1.0f, 0.0f) };
    const std::array<float, 2> drives { clampedOr (drive1, 0.0f, 1.0f, 0.0f), clampedOr (drive2, 0.0f, 1.0f, 0.0f) };
    const std::array<int, 2> characters { validCharacter (character1), validCharacter (character2) };
    balance = clampedOr (newBalance, 0.0f, 1.0f, 0.5f);
    const auto note = clampedOr (noteNumber, 0.0f, 127.0f, 60.0f);
    const auto tracking = clampedOr (keytrack, 0.0f, 2.0f, 1.0f);
    const auto envelope = finiteOr (envelopeValue, 0.0f);
    const std::array<float, 2> amounts { finiteOr (envelopeAmount1, 0.0f), finiteOr (envelopeAmount2, 0.0f) };
    const std::array<float, 2> phaseOffsets { finiteOr (phaseFilterOffset1Hz, 0.0f), finiteOr (phaseFilterOffset2Hz, 0.0f) };

    // 2. Key tracking.
    const auto k = keyTrackMemo.get ({ note, tracking, 0.0f, 0.0f }, [&]
                                     { return keyTrackFactor (note, tracking); });

    if (link)
    {
        // 3. Filter 2's cutoff becomes a link control n: 0 at 20 Hz, 1 at 20 kHz.
        const auto base = juce::jmax (envelopeCutoff (0, cutoffs[0], envelope, amounts[0], useLinearEnvelopeLaw) * k,
                                      kMinCutoffHz);
        const auto n = std::log10 (cutoffs[1] / kMinCutoffHz) / 3.0f;
        const auto lowPassFirst = types[0] == lp24Ladder || types[0] == lp12;

        if (lowPassFirst && types[1] == hp12)
        {
            // Band window: the pass band opens symmetrically around the base.
            const auto spread = 60.0f * n;
            cutoffs[0] = base * semitonesToRatio (spread);
            cutoffs[1] = base * semitonesToRatio (-spread);
            resonances[1] = resonances[0];
        }
        else
        {
            // Colour offset: Filter 2 sits -48..+48 semitones from the base.
            cutoffs[0] = base;
            cutoffs[1] = base * semitonesToRatio (96.0f * n - 48.0f);
        }
    }
    else
    {
        // 4. Each slot on its own; a Phase Filter takes its sweep offset instead of the envelope.
        for (size_t slot = 0; slot < 2; ++slot)
        {
            const auto moved = types[slot] == phaseFilter
                                   ? cutoffs[slot] + phaseOffsets[slot]
                                   : envelopeCutoff (slot, cutoffs[slot], envelope, amounts[slot], useLinearEnvelopeLaw);
            cutoffs[slot] = moved * k;
        }
    }

    // 5. Store.
    for (size_t slot = 0; slot < 2; ++slot)
    {
        values[slot].cutoffHz = clampedOr (cutoffs[slot], kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz);
        values[slot].resonance = clampedOr (resonances[slot], 0.0f, 1.0f, 0.0f);
        values[slot].drive = drives[slot];
        values[slot].character = characters[slot];
    }
}

float DualFilterUnit::ladderDriveGainFor (float drive, float cutoffHz) noexcept
{
    const auto logMin = std::log10 (kMinCutoffHz);
    const auto position = (std::log10 (cutoffHz) - logMin) / (std::log10 (kMaxCutoffHz) - logMin);
    return (1.0f + 0.5f * position) * (1.0f + 7.0f * drive);
}

float DualFilterUnit::ladderDriveSlope (float drive, float cutoffHz, int character) noexcept
{
    const auto g = ladderDriveGainFor (clampedOr (drive, 0.0f, 1.0f, 0.0f), clampedOr (cutoffHz, kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz));

    // The slopes at zero of applyLadderDrive's shapers.
    switch (validCharacter (character))
    {
        case 1:
            return 0.8f * g;
        case 3:
            return juce::MathConstants<float>::halfPi * g;
        default:
            return g;
    }
}

float DualFilterUnit::ladderDriveGain (size_t slot, float drive, float cutoffHz) noexcept
{
    return ladderDriveMemo[slot].get ({ drive, cutoffHz, 0.0f, 0.0f }, [&]
                                      { return ladderDriveGainFor (drive, cutoffHz); });
}

void DualFilterUnit::routedLadderDriveGains (const SlotValues* segments, float* gains, int count) noexcept
{
    // Segments that modulation routes move each take a cutoff of their own,
    // so the logarithm above would run once a segment of every voice: here
    // it is the polynomial log2, four segments at a time, within a few parts
    // in 10^7 of the library's log10 form. Stretches moved only by glides
    // and envelopes keep the form above, as they always sounded.
    using Lanes = OMBRIX::Oscillators::Kernels::F4;
    constexpr auto width = Lanes::width;
    const auto logMin = Lanes::set (std::log2 (kMinCutoffHz));
    const auto perSpan = Lanes::set (1.0f / std::log2 (kMaxCutoffHz / kMinCutoffHz));
    const auto one = Lanes::set (1.0f);

    for (int first = 0; first < count; first += width)
    {
        alignas (16) float cutoffs[width], drives[width];

        for (int i = 0; i < width; ++i)
        {
            const auto& v = segments[juce::jmin (first + i, count - 1)];
            cutoffs[i] = v.cutoffHz;
            drives[i] = v.drive;
        }

        const auto position = (OMBRIX::Oscillators::Kernels::log2OfPositive (Lanes::load (cutoffs)) - logMin) * perSpan;
        alignas (16) float results[width];
        ((one + Lanes::set (0.5f) * position) * (one + Lanes::set (7.0f) * Lanes::load (drives))).store (results);

        for (int i = 0; i < width && first + i < count; ++i)
            gains[first + i] = results[i];
    }
}

void DualFilterUnit::process (juce::AudioBuffer<float>& buffer, float keyFrequencyHz)
{
    auto* unit = this;
    auto* target = &buffer;
    processTogether (&unit, &target, &keyFrequencyHz, 1);
}

void DualFilterUnit::processTogether (DualFilterUnit* const* units, juce::AudioBuffer<float>* const* buffers,
                                      const float* keyFrequenciesHz, int count)
{
    juce::ScopedNoDenormals noDenormals;

    for (int first = 0; first < count; first += kMaxTogether)
    {
        const auto chunk = juce::jmin (kMaxTogether, count - first);
        Job jobs[kMaxTogether];
        auto active = 0;

        for (int i = 0; i < chunk; ++i)
        {
            auto& unit = *units[first + i];
            auto& buffer = *buffers[first + i];

            // Empty segments, and units not prepared (whose models have no
            // state to run on), are left as they are.
            if (buffer.getNumChannels() == 0 || buffer.getNumSamples() == 0 || unit.spec.sampleRate <= 0.0)
                continue;

            auto& job = jobs[active++];
            job.unit = &unit;
            job.buffer = &buffer;
            job.keyFrequencyHz = keyFrequenciesHz[first + i];
            unit.beginProcess (job);
        }

        // Filter 1, then Filter 2 (on Filter 1's output in series, on the
        // dry copy in parallel), every unit's slot at once, so the ladders of
        // all units run side by side.
        runSlots (jobs, active, 0);

        for (int i = 0; i < active; ++i)
            if (jobs[i].unit->routing != 1 && jobs[i].heard[1])
                jobs[i].unit->copyIntoScratch (*jobs[i].buffer);

        runSlots (jobs, active, 1);

        for (int i = 0; i < active; ++i)
            jobs[i].unit->endProcess (jobs[i]);
    }

    for (int i = 0; i < count; ++i)
    {
        units[i]->markedSegments = units[i]->markedSamples = 0;
        units[i]->marksTakenFrom = nullptr;
    }
}

void DualFilterUnit::markSegment (int numSamples) noexcept
{
    jassert (markedSegments < kMaxSegments);

    if (markedSegments >= kMaxSegments || numSamples <= 0)
        return;

    const auto m = (size_t) markedSegments++;
    segmentStarts[m] = markedSamples;

    for (size_t slot = 0; slot < values.size(); ++slot)
        segmentValues[slot][m] = values[slot];

    markedSamples += numSamples;
}

void DualFilterUnit::markSegments (const SegmentControls* segments, int count, const HeldControls& held, const MarksOf& before) noexcept
{
    // Only marks that markLanes makes from the first on are offered to the next unit.
    markedLaw.count = 0;

    // Linked slots and models other than the ladder take the whole law, segment by segment.
    if (held.link || ! filtersSampleBySample())
    {
        for (int j = 0; j < count; ++j)
        {
            const auto& c = segments[j];
            updateParameters (c.cutoff1Hz, c.resonance1, c.drive1, held.character1, c.cutoff2Hz, c.resonance2, c.drive2,
                              held.character2, c.balance, held.link, held.noteNumber, held.keytrack, c.envelopeValue,
                              held.envelopeAmount1, held.envelopeAmount2, c.phaseFilterOffset1Hz, c.phaseFilterOffset2Hz,
                              held.useLinearEnvelopeLaw);
            markSegment (c.numSamples);
        }

        return;
    }

    // The law of updateParameters for two ladders without link, step for step.
    const std::array<int, 2> characters { validCharacter (held.character1), validCharacter (held.character2) };
    const auto note = clampedOr (held.noteNumber, 0.0f, 127.0f, 60.0f);
    const auto tracking = clampedOr (held.keytrack, 0.0f, 2.0f, 1.0f);
    const std::array<float, 2> amounts { finiteOr (held.envelopeAmount1, 0.0f), finiteOr (held.envelopeAmount2, 0.0f) };
    const auto k = keyTrackMemo.get ({ note, tracking, 0.0f, 0.0f }, [&]
                                     { return keyTrackFactor (note, tracking); });
    const auto linearLaw = held.useLinearEnvelopeLaw;

    jassert (markedSegments + count <= kMaxSegments);

    const MarkedLaw law { count, characters, amounts, k, linearLaw };

    if (takeMarks (before, segments, count, law))
        return;

    const auto fromFirst = markedSegments == 0;

    if (markLanes (segments, count, characters, amounts, k, linearLaw))
    {
        markedLaw = law;
        markedLaw.count = fromFirst ? count : 0;
        return;
    }

    for (int j = 0; j < count; ++j)
    {
        const auto& c = segments[j];
        const std::array<float, 2> cutoffs { clampedOr (c.cutoff1Hz, kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz),
                                             clampedOr (c.cutoff2Hz, kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz) };
        const std::array<float, 2> resonances { clampedOr (c.resonance1, 0.0f, 1.0f, 0.0f), clampedOr (c.resonance2, 0.0f, 1.0f, 0.0f) };
        const std::array<float, 2> drives { clampedOr (c.drive1, 0.0f, 1.0f, 0.0f), clampedOr (c.drive2, 0.0f, 1.0f, 0.0f) };
        balance = clampedOr (c.balance, 0.0f, 1.0f, 0.5f);
        const auto envelope = finiteOr (c.envelopeValue, 0.0f);

        // Each slot's values go straight to the segment they mark: copying
        // them on from the unit's own, just stored field by field, would
        // stall on the wider load.
        const auto marks = c.numSamples > 0 && markedSegments < kMaxSegments;
        const auto m = (size_t) juce::jmin (markedSegments, kMaxSegments - 1);

        for (size_t slot = 0; slot < 2; ++slot)
        {
            const auto moved = envelopeCutoff (slot, cutoffs[slot], envelope, amounts[slot], linearLaw) * k;
            const SlotValues v { clampedOr (moved, kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz),
                                 clampedOr (resonances[slot], 0.0f, 1.0f, 0.0f), drives[slot], characters[slot] };
            values[slot] = v;

            if (marks)
                segmentValues[slot][m] = v;
        }

        if (marks)
        {
            segmentStarts[m] = markedSamples;
            markedSamples += c.numSamples;
            ++markedSegments;
        }
    }
}

bool DualFilterUnit::takeMarks (const MarksOf& before, const SegmentControls* segments, int count, const MarkedLaw& law) noexcept
{
    // Voices that one modulation moves alike hand their filters the same segments: one pass of the
    // law serves them all.
    const auto* other = before.unit;

    if (other == nullptr || other == this || before.segments == nullptr || before.segments == segments || count <= 0
        || markedSegments != 0
        || other->markedLaw.count != count || other->markedSegments != count || ! other->filtersSampleBySample())
        return false;

    const auto& theirs = other->markedLaw;

    if (theirs.characters != law.characters || ! OMBRIX::DSP::sameBits (theirs.amounts, law.amounts)
        || ! OMBRIX::DSP::sameBits (theirs.k, law.k) || theirs.linearLaw != law.linearLaw
        || std::memcmp (before.segments, segments, (size_t) count * sizeof (SegmentControls)) != 0)
        return false;

    for (size_t slot = 0; slot < values.size(); ++slot)
        std::copy (other->segmentValues[slot].begin(), other->segmentValues[slot].begin() + count, segmentValues[slot].begin());

    std::copy (other->segmentStarts.begin(), other->segmentStarts.begin() + count, segmentStarts.begin());
    markedSegments = count;
    markedSamples = other->markedSamples;
    values = other->values;
    balance = other->balance;
    markedLaw = theirs;
    marksTakenFrom = other->marksTakenFrom != nullptr ? other->marksTakenFrom : other;
    return true;
}

namespace
{
// clampedOr in four lanes: the same comparisons in the same order (a value
// equal to a bound, a zero of either sign among them, stays as it is).
__m128 clampedLanes (__m128 x, float low, float high, float fallback) noexcept
{
    const auto limited = _mm_min_ps (_mm_set1_ps (high), _mm_max_ps (_mm_set1_ps (low), x));
    const auto finite = _mm_cmpeq_ps (_mm_sub_ps (x, x), _mm_setzero_ps());
    return _mm_or_ps (_mm_and_ps (finite, limited), _mm_andnot_ps (finite, _mm_set1_ps (fallback)));
}
} // namespace

bool DualFilterUnit::markLanes (const SegmentControls* segments, int count, const std::array<int, 2>& characters,
                                const std::array<float, 2>& amounts, float k, bool linearLaw) noexcept
{
    // Four segments at a time, each slot's values laid out as the segments
    // keep them; an empty segment (which updates but marks nothing) or one
    // past the last mark takes the loop of markSegments instead.
    static_assert (sizeof (SlotValues) == 4 * sizeof (float));

    if (count <= 0 || markedSegments + count > kMaxSegments)
        return false;

    for (int j = 0; j < count; ++j)
        if (segments[j].numSamples <= 0)
            return false;

    const auto first = (size_t) markedSegments;

    for (int group = 0; group < count; group += 4)
    {
        const auto at = [&] (int i) -> const SegmentControls&
        { return segments[juce::jmin (group + i, count - 1)]; };
        const auto lanes = [&] (auto field)
        { return _mm_setr_ps (at (0).*field, at (1).*field, at (2).*field, at (3).*field); };

        const __m128 cutoffs[2] { clampedLanes (lanes (&SegmentControls::cutoff1Hz), kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz),
                                  clampedLanes (lanes (&SegmentControls::cutoff2Hz), kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz) };
        const __m128 resonances[2] { clampedLanes (lanes (&SegmentControls::resonance1), 0.0f, 1.0f, 0.0f),
                                     clampedLanes (lanes (&SegmentControls::resonance2), 0.0f, 1.0f, 0.0f) };
        const __m128 drives[2] { clampedLanes (lanes (&SegmentControls::drive1), 0.0f, 1.0f, 0.0f),
                                 clampedLanes (lanes (&SegmentControls::drive2), 0.0f, 1.0f, 0.0f) };
        const auto inGroup = juce::jmin (4, count - group);

        for (size_t slot = 0; slot < 2; ++slot)
        {
            // envelopeCutoff: without an envelope the clamped cutoff (already
            // finite and within the range, so it stays), otherwise its memo.
            auto moved = cutoffs[slot];

            if (linearLaw || amounts[slot] != 0.0f)
            {
                alignas (16) float values[4];
                _mm_store_ps (values, moved);

                for (int i = 0; i < 4; ++i)
                    values[i] = envelopeCutoff (slot, values[i], finiteOr (at (i).envelopeValue, 0.0f), amounts[slot], linearLaw);

                moved = _mm_load_ps (values);
            }

            // The resonance is clamped once more where it is stored: a
            // clamped value stays what it is, so once is enough here.
            auto c = clampedLanes (_mm_mul_ps (moved, _mm_set1_ps (k)), kMinCutoffHz, kMaxCutoffHz, kMaxCutoffHz);
            auto r = resonances[slot];
            auto d = drives[slot];
            auto t = _mm_castsi128_ps (_mm_set1_epi32 (characters[slot]));
            _MM_TRANSPOSE4_PS (c, r, d, t);
            const __m128 rows[4] = { c, r, d, t };

            for (int i = 0; i < inGroup; ++i)
                _mm_storeu_ps (reinterpret_cast<float*> (&segmentValues[slot][first + (size_t) (group + i)]), rows[i]);
        }
    }

    for (int j = 0; j < count; ++j)
    {
        segmentStarts[first + (size_t) j] = markedSamples;
        markedSamples += segments[j].numSamples;
    }

    markedSegments += count;
    const auto last = first + (size_t) count - 1;

    for (size_t slot = 0; slot < 2; ++slot)
        values[slot] = segmentValues[slot][last];

    balance = clampedOr (segments[count - 1].balance, 0.0f, 1.0f, 0.5f);
    return true;
}

void DualFilterUnit::beginProcess (Job& job) noexcept
{
    // A slot whose output is weighted by exactly 0 is not run: Filter 2 at
    // balance 0, and Filter 1 at balance 1 in parallel (in series it still
    // feeds Filter 2). It keeps its memories while it rests and is reset
    // before its weight rises again, so it starts from silence then.
    job.heard = { routing != 1 || balance != 1.0f, balance != 0.0f };

    for (size_t slot = 0; slot < job.heard.size(); ++slot)
    {
        if (job.heard[slot] && resting[slot])
        {
            slots[slot]->reset();
            resetPending[slot] = true;
        }

        resting[slot] = ! job.heard[slot];
    }

    job.pending = resetPending;

    // The scratch is the second signal path: the dry input (parallel) or
    // Filter 1's output (serial).
    scratch.setSize (job.buffer->getNumChannels(), job.buffer->getNumSamples(), false, false, true);
    const auto parallelPair = routing == 1 && job.heard[0] && job.heard[1];

    // Filter 1 runs on the buffer unless it is the silent half of a parallel pair.
    job.runs[0] = routing != 1 || job.heard[0];
    job.targets[0] = job.buffer;
    // Filter 2 runs on the dry copy of a parallel pair, otherwise on the buffer.
    job.runs[1] = job.heard[1];
    job.targets[1] = parallelPair ? &scratch : job.buffer;

    if (parallelPair)
        copyIntoScratch (*job.buffer);
}

void DualFilterUnit::endProcess (const Job& job) noexcept
{
    auto& buffer = *job.buffer;
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    auto mixFinite = true;

    if (job.heard[1] && job.heard[0])
    {
        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* out = buffer.getWritePointer (channel);
            const auto* other = scratch.getReadPointer (channel);

            // Parallel: (1 - balance) × Filter 1 + balance × Filter 2 (on the dry input).
            // Serial: balance × (Filter 1 into Filter 2) + (1 - balance) × Filter 1.
            const auto finite = routing == 1 ? mixSamples (out, 1.0f - balance, other, balance, (size_t) numSamples)
                                             : mixSamples (out, balance, other, 1.0f - balance, (size_t) numSamples);
            mixFinite = mixFinite && finite;
        }
    }

    // Every slot that ran cleared its output of non-finite samples; what a
    // mix made non-finite (two halves near the largest float can round past it),
    // or channels past the prepared ones (which no slot filters), are
    // cleared here.
    if (! mixFinite || numChannels > (int) spec.numChannels)
    {
        juce::dsp::AudioBlock<float> whole (buffer);
        replaceNonFinite (whole);
    }

    for (size_t slot = 0; slot < job.heard.size(); ++slot)
        if (job.heard[slot])
            resetPending[slot] = false;
}

void DualFilterUnit::copyIntoScratch (const juce::AudioBuffer<float>& buffer) noexcept
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        scratch.copyFrom (channel, 0, buffer, channel, 0, buffer.getNumSamples());
}

void DualFilterUnit::runSlots (Job* jobs, int count, int slot) noexcept
{
    // Every model gets its drive stage, its parameters and its settle first;
    // the ladders then process together and the other models one by one.
    LadderFilterModel* ladders[kMaxTogether];
    juce::dsp::AudioBlock<float> ladderBlocks[kMaxTogether];
    juce::dsp::AudioBlock<float>* ladderBlockPointers[kMaxTogether];
    const SlotValues* lastValues[kMaxTogether];
    auto ladderCount = 0;
    const auto s = (size_t) slot;

    // The segments of the ladders' stretch (every unit of a call marks the same ones).
    LadderSegments segments;

    // The routed drive gains of the last unit that worked them out: a unit that took its marks
    // has the same ones.
    std::array<float, kMaxSegments> gains;
    const DualFilterUnit* gainsOf = nullptr;

    for (int i = 0; i < count; ++i)
    {
        auto& job = jobs[i];

        if (! job.runs[s])
            continue;

        auto& unit = *job.unit;
        auto* model = unit.slots[s];
        auto& target = *job.targets[s];
        const auto numSegments = juce::jmax (1, unit.markedSegments);
        const auto& first = numSegments > 1 ? unit.segmentValues[s][0] : unit.values[s];
        const auto& last = numSegments > 1 ? unit.segmentValues[s][(size_t) numSegments - 1] : unit.values[s];

        // Channels beyond the prepared count are left as they came in.
        const auto modelChannels = juce::jmin ((size_t) target.getNumChannels(), (size_t) unit.spec.numChannels);
        auto block = juce::dsp::AudioBlock<float> (target).getSubsetChannelBlock (0, modelChannels);
        const auto ladder = unit.types[s] == lp24Ladder ? unit.ladderModels[s] : nullptr;
        const auto segmentBlock = [&] (int j)
        {
            const auto start = numSegments > 1 ? unit.segmentStarts[(size_t) j] : 0;
            const auto end = j + 1 < numSegments ? unit.segmentStarts[(size_t) j + 1] : (int) block.getNumSamples();
            return block.getSubBlock ((size_t) start, (size_t) (end - start));
        };

        // A ladder run in the lanes takes a plain drive gain as the scale of its input, which saves
        // a pass over the samples; a shaped drive stage runs in front of it.
        const auto fuses = ladder != nullptr && modelChannels <= 2;
        const auto ladderSegmentCount = juce::jmin (numSegments, LadderSegments::kMaxSegments);

        if (fuses)
            std::fill (segments.inputGain[ladderCount], segments.inputGain[ladderCount] + ladderSegmentCount, 1.0f);

        if (ladder != nullptr && numSegments > 1 && unit.segmentsFollowRoutes)
        {
            if (gainsOf == nullptr || unit.marksTakenFrom != gainsOf)
            {
                routedLadderDriveGains (unit.segmentValues[s].data(), gains.data(), numSegments);
                gainsOf = &unit;
            }
            const auto plainGains = std::all_of (unit.segmentValues[s].begin(), unit.segmentValues[s].begin() + numSegments,
                                                 [] (const SlotValues& v)
                                                 { return validCharacter (v.character) == 0; });

            for (int j = 0; j < numSegments && ! plainGains; ++j)
            {
                auto piece = segmentBlock (j);
                applyLadderDrive (piece, gains[(size_t) j], unit.segmentValues[s][(size_t) j].character);
            }

            if (fuses && plainGains)
                std::copy (gains.begin(), gains.begin() + ladderSegmentCount, segments.inputGain[ladderCount]);

            // Plain gains only: each channel's segments in one pass.
            for (size_t channel = 0; channel < block.getNumChannels() && plainGains && ! fuses; ++channel)
            {
                auto* samples = block.getChannelPointer (channel);

                for (int j = 0; j < numSegments; ++j)
                {
                    const auto start = unit.segmentStarts[(size_t) j];
                    const auto end = j + 1 < numSegments ? unit.segmentStarts[(size_t) j + 1] : (int) block.getNumSamples();
                    scaleSamples (samples + start, (size_t) (end - start), gains[(size_t) j]);
                }
            }
        }
        else if (ladder != nullptr)
        {
            for (int j = 0; j < numSegments; ++j)
            {
                const auto& v = numSegments > 1 ? unit.segmentValues[s][(size_t) j] : unit.values[s];
                const auto g = unit.ladderDriveGain (s, v.drive, v.cutoffHz);

                if (fuses && j < ladderSegmentCount && v.character == 0)
                {
                    segments.inputGain[ladderCount][j] = g;
                    continue;
                }

                auto piece = segmentBlock (j);
                applyLadderDrive (piece, g, v.character);
            }
        }

        if (ladder != nullptr && modelChannels <= 2)
        {
            model->setParameters (first.cutoffHz, first.resonance, first.drive, first.character, job.keyFrequencyHz);

            if (job.pending[s])
                model->settleAfterReset();

            jassert (ladderCount == 0 || segments.count == ladderSegmentCount);
            segments.count = ladderSegmentCount;
            segments.scalesInput = true;

            // A marked stretch hands over each segment's values, an unmarked call its values alone;
            // one loop each keeps the choice out of the loop over a moving cutoff's segments.
            if (numSegments > 1)
            {
                for (int j = 0; j < segments.count; ++j)
                {
                    const auto& v = unit.segmentValues[s][(size_t) j];
                    segments.start[j] = unit.segmentStarts[(size_t) j];
                    segments.cutoffHz[ladderCount][j] = v.cutoffHz;
                    segments.resonance[ladderCount][j] = v.resonance;
                }
            }
            else
            {
                segments.start[0] = 0;
                segments.cutoffHz[ladderCount][0] = unit.values[s].cutoffHz;
                segments.resonance[ladderCount][0] = unit.values[s].resonance;
            }

            ladders[ladderCount] = ladder;
            ladderBlocks[ladderCount] = block;
            ladderBlockPointers[ladderCount] = &ladderBlocks[ladderCount];
            lastValues[ladderCount] = &last;
            ++ladderCount;
            continue;
        }

        // A model that keeps something per call takes its segments one call each.
        for (int j = 0; j < numSegments; ++j)
        {
            const auto& v = numSegments > 1 ? unit.segmentValues[s][(size_t) j] : unit.values[s];
            auto piece = segmentBlock (j);
            model->setParameters (v.cutoffHz, v.resonance, v.drive, v.character, job.keyFrequencyHz);

            if (job.pending[s] && j == 0)
                model->settleAfterReset();

            model->process (piece);
            replaceNonFinite (piece);
        }
    }

    if (ladderCount == 0)
        return;

    // The ladders clear what they leave non-finite themselves.
    LadderFilterModel::processTogether (ladders, ladderBlockPointers, ladderCount, segments);

    // They keep the last segment's parameters; its glide targets are theirs already.
    if (segments.count > 1)
        for (int i = 0; i < ladderCount; ++i)
            ladders[i]->setParameters (lastValues[i]->cutoffHz, lastValues[i]->resonance, lastValues[i]->drive,
                                       lastValues[i]->character, 0.0f);
}

void DualFilterUnit::applyLadderDrive (juce::dsp::AudioBlock<float>& block, float g, int character) noexcept
{
    constexpr auto halfPi = juce::MathConstants<float>::halfPi;

    const auto numSamples = block.getNumSamples();

    // One loop per character, so the plain gain runs in SIMD registers.
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        switch (character)
        {
            case 1:
                for (size_t i = 0; i < numSamples; ++i)
                    samples[i] = std::tanh (0.8f * (g * samples[i]));
                break;
            case 2:
                for (size_t i = 0; i < numSamples; ++i)
                {
                    const auto y = g * samples[i];
                    samples[i] = y > 0.0f ? std::tanh (y) : 0.4f * std::tanh (y);
                }
                break;
            case 3:
                for (size_t i = 0; i < numSamples; ++i)
                    samples[i] = std::sin ((g * samples[i]) * halfPi);
                break;
            default:
                scaleSamples (samples, numSamples, g);
                break;
        }
    }
}

int DualFilterUnit::getFilterType (int slot) const noexcept
{
    return isValidSlot (slot) ? types[(size_t) slot] : lp24Ladder;
}

float DualFilterUnit::getCutoffHz (int slot) const noexcept
{
    return isValidSlot (slot) ? values[(size_t) slot].cutoffHz : kMaxCutoffHz;
}

float DualFilterUnit::getResonance (int slot) const noexcept
{
    return isValidSlot (slot) ? values[(size_t) slot].resonance : 0.0f;
}

} // namespace OMBRIXFilters
