/*
 * Walks a component tree and picks out what a player can operate. Known JUCE classes are decided
 * by type; anything else counts if its class overrides press or drag handling and it is small
 * enough.
 */
#include "support/InteractiveControls.h"

#include <functional>

namespace OMBRIX::Testing
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// Compares the function a virtual call would reach on this object with the one a plain component
// has. Overriding either handler is enough.
bool takesThePointer (juce::Component& c)
{
    // GCC gives the function a virtual call of this object reaches: the class's own, or the base's.
    using Handler = void (*) (juce::Component*, const juce::MouseEvent&);
    static juce::Component plain;
    for (auto handler : { &juce::Component::mouseDown, &juce::Component::mouseDrag })
        if ((Handler) (c.*handler) != (Handler) (plain.*handler))
            return true;
    return false;
}
#pragma GCC diagnostic pop

bool isInteractive (juce::Component& c, juce::Rectangle<int> rootBounds)
{
    // Comes first because a scroll bar handles presses and drags itself and would otherwise pass
    // the test below.
    if (dynamic_cast<juce::ScrollBar*> (&c) != nullptr || dynamic_cast<juce::Label*> (&c) != nullptr)
        return false;
    if (dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::Button*> (&c) != nullptr
        || dynamic_cast<juce::ComboBox*> (&c) != nullptr || dynamic_cast<juce::TextEditor*> (&c) != nullptr)
        return true;
    // Both sides must fit: in a root of 1000 by 600, at most 450 by 270.
    return takesThePointer (c) && c.getWidth() <= rootBounds.getWidth() * 45 / 100 && c.getHeight() <= rootBounds.getHeight() * 45 / 100;
}

std::vector<juce::Component*> interactiveControls (juce::Component& root)
{
    std::vector<juce::Component*> found;
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            // Skips the child together with everything under it.
            if (! child->isShowing())
                continue;
            if (isInteractive (*child, root.getLocalBounds()))
                found.push_back (child);
            collect (*child);
        }
    };
    collect (root);
    return found;
}
} // namespace OMBRIX::Testing
