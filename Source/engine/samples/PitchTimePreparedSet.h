/*
    PitchTimePreparedSet: the prepared renders of one oscillator's sample,
    made by the pitch/time service and handed to the voices through one
    PreparedSetPublication per oscillator (see PinnedPublication for the
    protocol). A set never changes once published; a voice pins the set it
    took at its note start for the whole note, so the render it plays stays
    alive.

    Every render is a SampleAsset of its own: the voices play it exactly as
    they play a sample. A note render already sounds at its note; the root
    render is the whole sample at its root note and is repitched like the
    sample itself.
*/
#pragma once

#include "engine/samples/PinnedPublication.h"
#include "engine/samples/SampleAsset.h"

#include <array>
#include <cstdint>
#include <memory>

namespace OMBRIX::Sampling
{
struct PitchTimePreparedSet
{
    /** MIDI notes that can have a note render. */
    static constexpr int kNumNotes = 128;

    std::int32_t fitToProject = 0; ///< 1 Fit to Project, 0 Keep Length
    std::int32_t rootNote = 60;    ///< MIDI note at which the sample sounds unshifted
    std::int32_t lowNote = 48;     ///< lowest note with a note render
    std::int32_t highNote = 72;    ///< highest note with a note render
    double rootCents = 0.0;        ///< the sample's tuning offset in cents
    double timeRatio = 1.0;        ///< output duration / input duration
    double projectBpm = 0.0;       ///< the tempo a Fit to Project set fits, in beats per minute
    float peakGainDb = 0.0f;       ///< peakDb minus the source sample's peak in dB
    float peakDb = -100.0f;        ///< loudest peak over all renders, dBFS
    juce::String sourceKey;        ///< the source sample's assetId (its contentHash when that is empty)
    std::uint64_t generation = 0;  ///< the preparation that made the set

    std::array<std::shared_ptr<const SampleAsset>, kNumNotes> noteRenders {}; ///< by MIDI note; null when not prepared
    std::shared_ptr<const SampleAsset> rootRender;                            ///< the whole sample at the root note
};

/** The key a prepared set names its source sample by: the assetId, or the contentHash when that is empty. */
inline const juce::String& preparedSourceKey (const SampleAsset& sample) noexcept
{
    return sample.assetId.isNotEmpty() ? sample.assetId : sample.contentHash;
}

/** What a voice's sample player plays for a note: the source and the note it was prepared for. */
struct PreparedSampleChoice
{
    const SampleAsset* source = nullptr; ///< null: nothing to play
    double preparedNote = -1.0;          ///< the note the render already sounds at; -1 when repitched from the root
};

/** The render a note plays: the set's render of the note when it lies in the set's range and exists,
    else the root render; either only when the set was prepared from the held sample. Without such a
    render the held sample itself (or nothing) with no prepared note. */
inline PreparedSampleChoice choosePreparedSample (const PitchTimePreparedSet* set, const SampleAsset* heldSample, int note) noexcept
{
    if (heldSample == nullptr)
        return {};

    if (set != nullptr && set->sourceKey == preparedSourceKey (*heldSample))
    {
        const auto n = juce::jlimit (0, PitchTimePreparedSet::kNumNotes - 1, note);

        if (note >= set->lowNote && note <= set->highNote && set->noteRenders[(size_t) n] != nullptr)
            return { set->noteRenders[(size_t) n].get(), (double) n };

        if (set->rootRender != nullptr)
            return { set->rootRender.get(), -1.0 };
    }

    return { heldSample, -1.0 };
}

/** One oscillator's prepared sets, from the pitch/time service to the voices. */
using PreparedSetPublication = PinnedPublication<PitchTimePreparedSet>;
using PreparedSetHolder = PreparedSetPublication::Holder;
} // namespace OMBRIX::Sampling
