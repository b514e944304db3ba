/*
 * Both setters store deep copies and recompute the flag at once by comparing whole trees.
 */
#include "processor/state/DirtyStateTracker.h"

namespace ombrix
{
void DirtyStateTracker::setBaseline (const juce::ValueTree& state)
{
    if (! state.isValid())
    {
        baseline = {};
        current = {};
        dirty = false;
        return;
    }

    baseline = state.createCopy();

    // An existing current copy is kept, so after a load setCurrent must be called too; otherwise
    // the old sound is compared with the new baseline.
    if (! current.isValid())
        current = baseline.createCopy();

    dirty = current.isValid() && ! baseline.isEquivalentTo (current);
}

void DirtyStateTracker::setCurrent (const juce::ValueTree& state)
{
    if (! state.isValid())
    {
        current = {};
        dirty = baseline.isValid();
        return;
    }

    current = state.createCopy();
    dirty = baseline.isValid() && ! baseline.isEquivalentTo (current);
}
} // namespace ombrix
