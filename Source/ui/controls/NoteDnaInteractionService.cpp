#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
NoteDnaInteractionService::NoteDnaInteractionService (TarnwickAudioProcessor& p, juce::Component* editorComponent)
    : processor (p), editor (editorComponent)
{
}

NoteDnaInteractionService::~NoteDnaInteractionService()
{
    onStateChanged = nullptr;
}

void NoteDnaInteractionService::toggleWriteArm()
{
    if (state != State::Idle)
    {
        disarm (true);
        return;
    }
    selectedNote = -1;
    state = State::Armed;
    notify();
}

void NoteDnaInteractionService::disarm (bool)
{
    if (state == State::Idle)
        return;
    state = State::Idle;
    selectedNote = -1;
    notify();
}

void NoteDnaInteractionService::notify()
{
    if (onStateChanged)
        onStateChanged();
}
} // namespace OMBRIX::UI
