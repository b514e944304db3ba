#include "ui/notedna/NoteDnaWriteGesture.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
NoteDnaWriteGesture::NoteDnaWriteGesture (NoteDnaInteractionService& s) : service (s) {}

int NoteDnaWriteGesture::begin (juce::Component*, const juce::StringArray&, const juce::String&)
{
    if (service.isIdle())
        return notHandled;

    // No note-local lock can be written yet: the edit is swallowed, the global value stays.
    return refused;
}

bool NoteDnaWriteGesture::setContinuousValue (const juce::String& parameterId, float)
{
    return active && findTarget (parameterId) != nullptr;
}

const NoteDnaWriteGesture::Target* NoteDnaWriteGesture::findTarget (const juce::String& parameterId) const
{
    for (const auto& target : targets)
        if (target.parameterId == parameterId)
            return &target;
    return nullptr;
}

void NoteDnaWriteGesture::finish()
{
    reset();
}

void NoteDnaWriteGesture::revert()
{
    reset();
}

void NoteDnaWriteGesture::abandon()
{
    reset();
}

bool NoteDnaWriteGesture::removeLock (juce::Component*, const juce::String& parameterId)
{
    if (service.isIdle() || parameterId.isEmpty())
        return false;

    // Handled: there is no lock to remove, and the global value is not the control's to reset.
    return true;
}

void NoteDnaWriteGesture::reset()
{
    active = false;
    component = nullptr;
    name.clear();
    targets.clear();
}
} // namespace OMBRIX::UI
