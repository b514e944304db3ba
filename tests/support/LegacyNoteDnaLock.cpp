/*
 * Puts the lock in through the ordinary writer and then overwrites its target in the tree, both
 * inside one controller action.
 */
#include "support/LegacyNoteDnaLock.h"

#include "processor/notedna/NoteDnaController.h"
#include "engine/notedna/NoteDnaTreeKeys.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::Testing
{
bool addLegacyNoteDnaLock (NoteDnaController& controller, int note, const juce::String& target)
{
    using namespace OMBRIX::NoteDnaTreeKeys;
    constexpr int mix = 18;
    return controller.performAction ("Legacy", [=] (juce::ValueTree& tree, juce::String& error)
                                     {
        // A failed write returns before the rename is tried.
        if (! writeNoteDnaLock (tree, (std::uint32_t) note, mix, 1, 0.5f, &error))
            return false;
        auto noteTree = findNoteDnaNote (tree.getChildWithName (noteDnaType), note);
        // The lock is found by the target just written; the null undo manager records no undo step
        // for the rename.
        noteTree.getChildWithProperty (targetKey, "MIX").setProperty (targetKey, target, nullptr);
        return true; });
}
} // namespace OMBRIX::Testing
