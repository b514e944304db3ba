/*
 * The engine's callback only triggers an async update; report() then runs when that update is
 * handled, while attach() and FxRack::prepareToPlay call it directly.
 */
#include "processor/fx/FxLatencyReporter.h"

#include "engine/fx/VavavovuzEngine.h"

namespace Vavavovuz
{
FxLatencyReporter::FxLatencyReporter (juce::AudioProcessor& owner)
    : processor (owner)
{
}

FxLatencyReporter::~FxLatencyReporter()
{
    // A still queued update would otherwise call report() on a destroyed object.
    cancelPendingUpdate();

    // The callback captures this, so it must not outlive the reporter.
    if (engine != nullptr)
        engine->onChainChanged = nullptr;
}

void FxLatencyReporter::attach (VavavovuzEngine& engineToFollow)
{
    if (engine != nullptr)
        engine->onChainChanged = nullptr;

    engine = &engineToFollow;
    engine->onChainChanged = [this]
    { triggerAsyncUpdate(); };
    report();
}

void FxLatencyReporter::report()
{
    if (engine == nullptr)
        return;

    if (const auto latency = engine->getLatencySamples(); latency != processor.getLatencySamples())
        processor.setLatencySamples (latency);
}

void FxLatencyReporter::handleAsyncUpdate()
{
    report();
}
} // namespace Vavavovuz
