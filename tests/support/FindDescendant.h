/*
    findDescendant: the first component of a type below a root, depth first,
    for tests that reach a view the editor made without an accessor of its
    own (the update strip).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::Testing
{
/** The first child, grandchild, ... of the root that is a T; null when there is none. */
template <typename T>
T* findDescendant (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<T*> (child))
            return found;
        if (auto* inside = findDescendant<T> (*child))
            return inside;
    }
    return nullptr;
}
} // namespace OMBRIX::Testing
