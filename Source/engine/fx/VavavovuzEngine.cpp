#include "engine/fx/VavavovuzEngine.h"

VavavovuzEngine::VavavovuzEngine()
{
    startTimer (kTimerIntervalMs);
}

VavavovuzEngine::~VavavovuzEngine()
{
    stopTimer();
}

juce::String VavavovuzEngine::addModule (int, const juce::String&)
{
    // No module type is known yet, so every type name is unknown.
    return {};
}

void VavavovuzEngine::removeModule (const juce::String&)
{
    // The chain is empty, so every id is unknown.
}

void VavavovuzEngine::moveModule (int, int)
{
    // The chain is empty, so every position lies outside it.
}

void VavavovuzEngine::setModuleBypassed (const juce::String&, bool)
{
    // The chain is empty, so every id is unknown.
}

void VavavovuzEngine::timerCallback()
{
    // Nothing is retired while the chain is empty.
}
