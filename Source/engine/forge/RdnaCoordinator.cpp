#include "engine/forge/RdnaCoordinator.h"

#include "engine/forge/RdnaRealtimeSection.h"

#include <chrono>

namespace obfl
{
namespace
{
std::int64_t nowNanos() noexcept
{
    return std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

void advanceRdnaCrossfade (RdnaFrameSource& source, int numSamples) noexcept
{
    if (source.crossfadeLengthSamples <= 0 || numSamples <= 0)
        return;

    source.crossfadeProgressSamples += numSamples;

    if (source.crossfadeProgressSamples >= source.crossfadeLengthSamples)
    {
        source.crossfadeLengthSamples = 0;
        source.crossfadeProgressSamples = 0;
        source.holdsOldFrame = false;
    }
}

RdnaCoordinator::RdnaCoordinator()
{
    startTimer (kTimerIntervalMs);
}

RdnaCoordinator::~RdnaCoordinator()
{
    stopTimer();
}

void RdnaCoordinator::bindParameters (juce::AudioProcessorValueTreeState& parameters)
{
    boundParameters = &parameters;
}

void RdnaCoordinator::attach (juce::ValueTree& state)
{
    attachedState = state;
    applyState (attachedState);
}

void RdnaCoordinator::applyState (const juce::ValueTree&)
{
    // No Diver Uror engine exists yet, so there is no slot to activate.
}

void RdnaCoordinator::prepare (double sampleRate, int blockSize)
{
    preparedSampleRate = sampleRate > 0.0 ? sampleRate : 48000.0;
    preparedBlockSize = juce::jmax (1, blockSize);
    framePosition = 0;
}

bool RdnaCoordinator::isInsideRealtimeRender() noexcept
{
    return obdna::isRealtimeSection();
}

void RdnaCoordinator::processControls (int, bool, const float*, int, bool slotAHasPerVoiceRoute,
                                       bool slotBHasPerVoiceRoute) noexcept
{
    // Without an engine there are no controls to map; the per-voice flags are kept for the engines' voices.
    slots[0].perVoiceRouted = slotAHasPerVoiceRoute;
    slots[1].perVoiceRouted = slotBHasPerVoiceRoute;
}

void RdnaCoordinator::renderEngines (int, bool) noexcept
{
    const obdna::ScopedRealtimeSection marker;
    const auto started = nowNanos();
    renderCalls.fetch_add (1, std::memory_order_relaxed);
    audioTimeNanos.fetch_add (nowNanos() - started, std::memory_order_relaxed);
}

int RdnaCoordinator::nextSubBlockLength (int remainingSamples) const noexcept
{
    auto length = remainingSamples;

    for (const auto& slot : slots)
    {
        const auto& source = slot.frameSource;

        if (slot.hasEngine && source.active && source.frameLengthSamples > 0)
        {
            const auto frame = (std::int64_t) source.frameLengthSamples;
            const auto toBoundary = frame - ((framePosition % frame) + frame) % frame;
            length = (int) juce::jmin ((std::int64_t) length, toBoundary);
        }
    }

    return juce::jmax (1, length);
}

void RdnaCoordinator::finishSubBlock (int numSamples) noexcept
{
    const obdna::ScopedRealtimeSection marker;
    const auto started = nowNanos();

    for (auto& slot : slots)
    {
        if (! slot.hasEngine || ! slot.frameSource.active)
            continue;

        advanceRdnaCrossfade (slot.frameSource, numSamples);

        if (slot.hasSecondSource)
            advanceRdnaCrossfade (slot.secondSource, numSamples);

        slot.subBlockCount.fetch_add (1, std::memory_order_relaxed);
        slot.subBlockSamples.fetch_add ((std::uint64_t) numSamples, std::memory_order_relaxed);
    }

    framePosition += numSamples;
    audioTimeNanos.fetch_add (nowNanos() - started, std::memory_order_relaxed);
}

void RdnaCoordinator::finishBlock (int numSamples) noexcept
{
    const auto blockTime = audioTimeNanos.exchange (0, std::memory_order_relaxed);
    lastBlockAudioTimeNanos.store (blockTime, std::memory_order_relaxed);

    auto largest = maxBlockAudioTimeNanos.load (std::memory_order_relaxed);

    while (blockTime > largest && ! maxBlockAudioTimeNanos.compare_exchange_weak (largest, blockTime, std::memory_order_relaxed))
    {
    }

    if (! subBlockMode.load (std::memory_order_relaxed))
        framePosition += numSamples;

    processedSamples.fetch_add ((std::uint64_t) numSamples, std::memory_order_relaxed);

    for (auto& slot : slots)
    {
        if (! slot.hasEngine)
            continue;

        if (slot.frameSource.active)
            slot.processedSamples.fetch_add ((std::uint64_t) numSamples, std::memory_order_relaxed);

        slot.pendingCountdownSamples -= numSamples;
    }
}

void RdnaCoordinator::timerCallback()
{
    // Engine hand-over happens here once engines can be created.
}
} // namespace obfl
