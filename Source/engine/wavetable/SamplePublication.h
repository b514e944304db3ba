/*
    SamplePublication: hands one oscillator's current sample to the audio
    thread without locks.

    The message thread publishes a source by swapping an atomic pointer; the
    audio thread announces itself with the reader count while it reads it. A
    replaced source moves to one of 16 retirement slots and is freed once no
    reader can still hold it. destroy() runs when the processor goes, after the
    audio thread has stopped.
*/
#pragma once

#include "engine/samples/SampleAsset.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class SamplePublication
{
public:
    /** What the audio thread plays: a decoded sample. */
    struct Source
    {
        std::shared_ptr<const OMBRIX::Sampling::SampleAsset> asset;
    };

    /** Number of retirement slots. */
    static constexpr int kNumRetirementSlots = 16;

    SamplePublication() = default;
    ~SamplePublication();

    /** Clears the current source and frees every retired one; the audio thread must no longer read. */
    void destroy();

    /** The source the audio thread should play, or null. */
    const Source* getCurrent() const noexcept { return current.load(); }

private:
    std::atomic<const Source*> current { nullptr };
    std::unique_ptr<const Source> currentOwner;
    std::atomic<std::uint64_t> readerCount { 0 };
    std::atomic<std::uint64_t> generation { 0 };
    std::array<std::unique_ptr<const Source>, kNumRetirementSlots> retired;
    std::mutex mutex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplePublication)
};
