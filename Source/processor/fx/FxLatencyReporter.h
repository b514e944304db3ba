/*
    FxLatencyReporter: tells the host how late the FX chain makes the
    output. The engine calls onChainChanged after every chain edit; the
    reporter then, once the edit's call has returned (edits that come
    together are reported once), asks it for the chain's latency (the sum
    over its modules that are not bypassed; a spectral Prism delays by 192
    samples) and hands it to the processor's setLatencySamples when it
    changed, which tells the host. Message thread, and prepareToPlay.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace Vavavovuz
{
class FxLatencyReporter : private juce::AsyncUpdater
{
public:
    explicit FxLatencyReporter (juce::AudioProcessor& processor);
    ~FxLatencyReporter() override;

    /** Starts following the engine's edits and reports its latency now. */
    void attach (Vavavovuz::VavavovuzEngine& engine);

    /** Reports the engine's latency when it differs from the processor's. */
    void report();

private:
    void handleAsyncUpdate() override;

    juce::AudioProcessor& processor;
    Vavavovuz::VavavovuzEngine* engine = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxLatencyReporter)
};
} // namespace Vavavovuz
