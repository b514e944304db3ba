#include "processor/state/StateAuthority.h"

StateAuthority::StateAuthority (TarnwickAudioProcessor& ownerToUse)
    : owner (ownerToUse)
{
}

StateAuthority::~StateAuthority() = default;

bool StateAuthority::begin (OperationKind kind)
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (operationRunning)
        return false;

    operationRunning = true;
    ownerThread = juce::Thread::getCurrentThreadId();
    runningKind = kind;
    return true;
}

void StateAuthority::end()
{
    const std::lock_guard<std::mutex> lock (mutex);
    operationRunning = false;
    ownerThread = nullptr;
}

bool StateAuthority::isBusy() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return operationRunning;
}
