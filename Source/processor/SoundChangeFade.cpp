#include "processor/SoundChangeFade.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace OMBRIX::Processor
{
namespace
{
// How long after its last block began an audio thread counts as rendering, in milliseconds.
constexpr juce::uint32 kRenderingLatelyMs = 100;
} // namespace

void SoundChangeFade::prepare (double sampleRate) noexcept
{
    length = juce::jmax (1, (int) std::lround (sampleRate * kFadeSeconds));
    remaining = 0;
    chainRemaining = 0;
    chainRising = 0;
    chainSilenced = false;
    requestsSeen = requests.load (std::memory_order_acquire);
    chainRequestsSeen = chainRequests.load (std::memory_order_acquire);
    requestsDone.store (requestsSeen, std::memory_order_release);
}

std::uint32_t SoundChangeFade::request (bool chainChanges) noexcept
{
    // The chain's part first: a block that sees the request sees it too.
    if (chainChanges)
        chainRequests.fetch_add (1, std::memory_order_acq_rel);

    return requests.fetch_add (1, std::memory_order_acq_rel) + 1;
}

void SoundChangeFade::releaseChain (std::uint32_t queuedChainCommands) noexcept
{
    // The count first: a block that sees the release sees the count it names.
    releasedCommands.store (queuedChainCommands, std::memory_order_release);
    chainReleases.store (chainRequests.load (std::memory_order_acquire), std::memory_order_release);
}

bool SoundChangeFade::waitUntilFaded (std::uint32_t requestNumber, int timeoutMs) const
{
    const auto isDone = [this, requestNumber]
    { return (std::int32_t) (requestsDone.load (std::memory_order_acquire) - requestNumber) >= 0; };

    const auto deadline = nowMs() + (juce::uint32) juce::jmax (0, timeoutMs);

    while (! isDone())
    {
        if (! rendersElsewhere() || (std::int32_t) (nowMs() - deadline) >= 0)
            return false;

        std::this_thread::sleep_for (std::chrono::microseconds (500));
    }

    return true;
}

bool SoundChangeFade::rendersElsewhere() const noexcept
{
    // Only an audio thread of its own that renders now, and is not held in the host's call that restores,
    // can fade the voices while this thread waits.
    return audioThread.load (std::memory_order_acquire) != juce::Thread::getCurrentThreadId()
           && nowMs() - lastBlockMs.load (std::memory_order_acquire) < kRenderingLatelyMs
           && audioThreadHostCalls.load (std::memory_order_acquire) == 0;
}

SoundChangeFade::HostCall::HostCall (SoundChangeFade& fade) noexcept
{
    if (fade.audioThread.load (std::memory_order_acquire) != juce::Thread::getCurrentThreadId())
        return;

    onAudioThread = &fade;
    fade.audioThreadHostCalls.fetch_add (1, std::memory_order_acq_rel);
}

SoundChangeFade::HostCall::~HostCall()
{
    if (onAudioThread != nullptr)
        onAudioThread->audioThreadHostCalls.fetch_sub (1, std::memory_order_acq_rel);
}

bool SoundChangeFade::beginBlock (bool voicesSound, bool chainRings) noexcept
{
    audioThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_release);
    lastBlockMs.store (nowMs(), std::memory_order_release);
    const auto now = requests.load (std::memory_order_acquire);
    const auto chainNow = chainRequests.load (std::memory_order_acquire);

    if (now != requestsSeen)
    {
        requestsSeen = now;

        // A fade already running goes on from where it is: a second change only starts it over when
        // nothing was fading.
        if (voicesSound && remaining == 0)
            remaining = length;
    }

    if (chainNow != chainRequestsSeen)
    {
        chainRequestsSeen = chainNow;

        // A chain fading or silenced already stays so, one coming back in fades out from where it is, and
        // a silent one has no tail to cut.
        if (chainRings && chainRemaining == 0 && ! chainSilenced)
        {
            chainRemaining = length - chainRising;
            chainRising = 0;
        }
    }

    // Silent voices have nothing to fade.
    markDoneWhenSilent();
    return remaining > 0 || chainRemaining > 0;
}

bool SoundChangeFade::apply (juce::AudioBuffer<float>& voices, int numSamples) noexcept
{
    if (remaining <= 0)
        return false;

    const auto n = juce::jmin (numSamples, voices.getNumSamples());
    const auto ramped = juce::jmin (n, remaining);
    const auto step = 1.0f / (float) length;
    const auto startGain = (float) remaining * step;

    for (int channel = 0; channel < voices.getNumChannels(); ++channel)
    {
        auto* samples = voices.getWritePointer (channel);

        for (int i = 0; i < ramped; ++i)
            samples[i] *= startGain - (float) (i + 1) * step;

        for (int i = ramped; i < n; ++i)
            samples[i] = 0.0f;
    }

    remaining -= ramped;
    return remaining == 0;
}

void SoundChangeFade::voicesStopped() noexcept
{
    markDoneWhenSilent();
}

void SoundChangeFade::applyToChain (juce::AudioBuffer<float>& output, int numSamples, std::uint32_t appliedChainCommands) noexcept
{
    const auto n = juce::jmin (numSamples, output.getNumSamples());

    if (chainSilenced)
    {
        // Released, and every command queued before the release applied: the chain that now plays is the
        // new one, which starts from silence.
        if (chainReleases.load (std::memory_order_acquire) == chainRequestsSeen
            && (std::int32_t) (appliedChainCommands - releasedCommands.load (std::memory_order_acquire)) >= 0)
        {
            chainSilenced = false;
            chainRising = length;
        }
        else
        {
            for (int channel = 0; channel < output.getNumChannels(); ++channel)
                juce::FloatVectorOperations::clear (output.getWritePointer (channel), n);

            return;
        }
    }

    // The chain comes in over the fade's length: one the restore kept after all (it failed, or a newer one
    // overtook it) still holds the rest of its tail.
    if (chainRising > 0)
    {
        const auto rising = juce::jmin (n, chainRising);
        const auto step = 1.0f / (float) length;
        const auto startGain = (float) (length - chainRising) * step;

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
        {
            auto* samples = output.getWritePointer (channel);

            for (int i = 0; i < rising; ++i)
                samples[i] = std::isfinite (samples[i]) ? samples[i] * (startGain + (float) (i + 1) * step) : 0.0f;
        }

        chainRising -= rising;
        return;
    }

    if (chainRemaining <= 0)
        return;

    const auto ramped = juce::jmin (n, chainRemaining);
    const auto step = 1.0f / (float) length;
    const auto startGain = (float) chainRemaining * step;

    for (int channel = 0; channel < output.getNumChannels(); ++channel)
    {
        auto* samples = output.getWritePointer (channel);

        for (int i = 0; i < ramped; ++i)
            samples[i] = std::isfinite (samples[i]) ? samples[i] * (startGain - (float) (i + 1) * step) : 0.0f;

        juce::FloatVectorOperations::clear (samples + ramped, n - ramped);
    }

    chainRemaining -= ramped;

    if (chainRemaining == 0)
    {
        chainSilenced = true;
        markDoneWhenSilent();
    }
}

void SoundChangeFade::markDoneWhenSilent() noexcept
{
    if (remaining == 0 && chainRemaining == 0)
        requestsDone.store (requestsSeen, std::memory_order_release);
}
} // namespace OMBRIX::Processor
