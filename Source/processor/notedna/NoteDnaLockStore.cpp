#include "processor/notedna/NoteDnaLockStore.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/notedna/NoteDnaAvailabilityRules.h"

namespace OMBRIX::Processor
{
NoteDnaLockStore::NoteDnaLockStore() = default;

NoteDnaLockStore::~NoteDnaLockStore() = default;

void NoteDnaLockStore::attach (juce::AudioProcessorValueTreeState& parameters, Hooks hooks)
{
    controller = std::make_unique<NoteDnaController> (parameters, publicationPool);

    availability = std::make_unique<NoteDnaAvailabilityRules> (parameters,
                                                               std::move (hooks.dnaFluxActive),
                                                               std::move (hooks.msegShapePresent));
    locksChanged = hooks.locksChanged;

    NoteDnaControllerHooks controllerHooks;
    controllerHooks.onBeginEdit = std::move (hooks.beginUndoTransaction);
    controllerHooks.onEndEdit = std::move (hooks.endUndoTransaction);
    controllerHooks.onAbortEdit = std::move (hooks.discardUndoTransaction);
    controllerHooks.onLocksChanged = std::move (hooks.locksChanged);
    controllerHooks.targetAvailable = [this] (int target)
    { return availability->isTargetAvailable (target); };
    controllerHooks.noteAvailable = [this, targetAvailable = controllerHooks.targetAvailable] (int target, int note)
    { return availability->isTargetAvailableOnNote (target, note, targetAvailable); };
    controllerHooks.discreteValueAvailable = [this] (int target, int note, int index)
    { return availability->isDiscreteValueAvailable (target, note, index); };
    controller->setHooks (std::move (controllerHooks));

    // Only the tree's Note DNA child is read, and nothing else reaches the new tree yet: no copy
    // of its thousands of parameter children is needed.
    auto initialPublication = controller->prepareStatePublication (parameters.state, nullptr);

    if (initialPublication.isValid())
        initialPublication.commitAndUnlock();
}

NoteDnaPreparedPublication NoteDnaLockStore::prepareStatePublication (const juce::ValueTree& incoming, juce::String* error)
{
    jassert (controller != nullptr);
    return controller->prepareStatePublication (incoming, error);
}

bool NoteDnaLockStore::clearAllLocks (juce::String* error)
{
    // The controller clears without its edit hook, so the modified state is refreshed here as after any edit.
    if (controller == nullptr || ! controller->clearAllLocks (error))
        return false;

    lockRevision.fetch_add (1);
    locksChanged();
    return true;
}
} // namespace OMBRIX::Processor
