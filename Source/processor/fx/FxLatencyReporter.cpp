#include "processor/fx/FxLatencyReporter.h"

#include "engine/fx/VavavovuzEngine.h"

FxLatencyReporter::FxLatencyReporter (juce::AudioProcessor& owner)
    : processor (owner)
{
}

FxLatencyReporter::~FxLatencyReporter()
{
    if (engine != nullptr)
        engine->removeChangeListener (this);
}

void FxLatencyReporter::attach (VavavovuzEngine& engineToFollow)
{
    if (engine != nullptr)
        engine->removeChangeListener (this);

    engine = &engineToFollow;
    engine->addChangeListener (this);
    report();
}

void FxLatencyReporter::report()
{
    if (engine == nullptr)
        return;

    if (const auto latency = engine->getLatencySamples(); latency != processor.getLatencySamples())
        processor.setLatencySamples (latency);
}

void FxLatencyReporter::changeListenerCallback (juce::ChangeBroadcaster*)
{
    report();
}
