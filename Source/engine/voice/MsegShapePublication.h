/*
    MsegShapePublication: the published MSEG shapes of the four envelopes
    (Amp, Filter, Mod 1, Mod 2) as the processor hands them to its voices.

    The message thread replaces an envelope's shape as a whole: one
    publication holds the point array and the segment-shape array together,
    and one atomic pointer store makes it current, so a voice never sees new
    points with old shapes. The publication also holds the playable shape
    (sorted points, slopes) built from them once, which the voices play in
    place of a copy of their own each. The audio thread takes no lock: it announces
    itself with the reader count, loads the pointer and pins the publication
    it installs, and keeps that pin until it installs another. A replaced
    publication is retired, and the message thread frees it once no voice
    pins it and no reader is between its load and its pin, so the audio
    thread never frees memory and a pinned publication keeps its address (a
    voice can tell a new shape by the pointer alone). Publishers on other
    threads than the message thread (a host restoring a state) take turns
    under a mutex of the writers' own.
*/
#pragma once

#include "engine/ModPoint.h"
#include "engine/envelopes/MsegEnvelope.h"
#include "engine/voice/VoiceConstants.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace OMBRIX::Voice
{
class MsegShapePublication
{
public:
    using Points = std::shared_ptr<const std::vector<Envelopes::ModPoint>>;
    using Shapes = std::shared_ptr<const std::vector<Envelopes::SegmentShape>>;

    /** One envelope's shape as published: its points and segment shapes, the playable shape built
        from them (when they hold at least one point), and the voices' pins on it. */
    struct Publication
    {
        Points points;
        Shapes shapes;
        bool playable = false;      ///< points and shapes are present and points is not empty
        Envelopes::MsegShape shape; ///< what every voice plays while playable; built once, read-only
        mutable std::atomic<std::uint32_t> pinCount { 0 };
    };

    MsegShapePublication() = default;

    /** Frees every publication, pinned or not; no voice may read any more. */
    ~MsegShapePublication();

    /** Message thread: publishes an envelope's (0..3) arrays together, retiring the previous
        publication; other indices are ignored. */
    void publish (int envelope, Points points, Shapes shapes);

    /** Audio thread: pins and returns the envelope's current publication; null for an index
        outside 0..3 or when nothing is published. Lock-free and allocation-free. */
    const Publication* pin (int envelope) const noexcept;

    /** Audio thread: whether the envelope's current publication is the given one (null: nothing is
        published, or the index is outside 0..3), which the caller holds pinned, so its address cannot
        belong to another. One atomic load: no pin is taken, and nothing is read through the pointer. */
    bool isCurrent (int envelope, const Publication* pinned) const noexcept;

    /** Audio thread: releases a pin that pin() returned; null is ignored. */
    static void unpin (const Publication* publication) noexcept;

    /** Message thread: frees the retired publications no voice pins any more. */
    void collectRetired();

    /** Retired publications still pinned by a voice (or not yet collected). */
    int getNumRetired();

private:
    void freeUnpinned();

    std::array<std::unique_ptr<Publication>, kNumVoiceEnvelopes> owners;
    std::array<std::atomic<const Publication*>, kNumVoiceEnvelopes> current {};
    mutable std::atomic<std::uint32_t> readerCount { 0 };
    std::vector<std::unique_ptr<Publication>> retired;
    std::mutex writerMutex; ///< serialises publishers and the collector; the audio thread never takes it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsegShapePublication)
};
} // namespace OMBRIX::Voice
