/*
 * Prepares and commits the Note DNA side of a whole-state replacement. The controller's mutex is
 * taken first, then the state is compiled and a pool slot prepared; the returned object carries
 * the lock until it is committed or dropped.
 */
#include "engine/notedna/NoteDnaController.h"

#include "engine/notedna/NoteDnaCompiler.h"

bool NoteDnaPreparedPublication::commitAndUnlock()
{
    if (controller == nullptr || ! slot.isValid())
        return false;

    // Commits while the controller's mutex is still held, so no other preparation can come
    // between. Clearing the controller afterwards makes a second call return false.
    const auto committed = NoteDnaPublicationPool::commit (slot);
    controller = nullptr;

    if (controllerLock.owns_lock())
        controllerLock.unlock();

    return committed;
}

NoteDnaController::NoteDnaController (juce::AudioProcessorValueTreeState& parametersToUse,
                                      NoteDnaPublicationPool& poolToUse)
    : parameters (parametersToUse),
      pool (poolToUse)
{
}

NoteDnaController::~NoteDnaController() = default;

void NoteDnaController::setHooks (NoteDnaControllerHooks newHooks)
{
    hooks = std::move (newHooks);
}

NoteDnaPreparedPublication NoteDnaController::prepareStatePublication (const juce::ValueTree& incomingState,
                                                                       juce::String* error)
{
    NoteDnaPreparedPublication prepared;
    // Locked before compiling and moved out with the result, so the lock outlasts this function on
    // success. On either failure path the local object is destroyed and releases it.
    prepared.controllerLock = std::unique_lock<std::mutex> (mutex);

    NoteDnaRuntimeTable table;
    juce::String compileError;

    if (! compile (incomingState, table, compileError))
    {
        if (error != nullptr)
            *error = compileError;

        return {};
    }

    prepared.slot = pool.prepare (table);

    if (! prepared.slot.isValid())
    {
        if (error != nullptr)
            *error = "Note DNA runtime publication is saturated; state replacement was not committed.";

        return {};
    }

    // Set last, because isValid() and commitAndUnlock() take a non-null controller as the sign of
    // a finished preparation.
    prepared.controller = this;
    return prepared;
}

bool NoteDnaController::compile (const juce::ValueTree& state, NoteDnaRuntimeTable& table, juce::String& error) const
{
    NoteDnaCompileReport report;

    if (compileNoteDna (state, table, &report))
        return true;

    error = report.errors.joinIntoString (" ").trim();
    return false;
}
