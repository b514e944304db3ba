#include "ui/controls/NoteDnaInteractionService.h"

#include <vector>

namespace OMBRIX::UI
{
namespace
{
struct RegisteredService
{
    const TarnwickAudioProcessor* processor;
    NoteDnaInteractionService* service;
};

std::vector<RegisteredService>& registry()
{
    static std::vector<RegisteredService> services;
    return services;
}
} // namespace

NoteDnaInteractionService::NoteDnaInteractionService (TarnwickAudioProcessor& p, juce::Component* editorComponent)
    : processor (p), editor (editorComponent)
{
    registry().push_back ({ &processor, this });
}

NoteDnaInteractionService::~NoteDnaInteractionService()
{
    onStateChanged = nullptr;
    writeGesture.abandon();
    auto& services = registry();
    services.erase (std::remove_if (services.begin(), services.end(), [this] (const RegisteredService& r)
                                    { return r.service == this; }),
                    services.end());
}

NoteDnaInteractionService* NoteDnaInteractionService::forProcessor (const TarnwickAudioProcessor& p)
{
    const auto& services = registry();
    for (auto it = services.rbegin(); it != services.rend(); ++it)
        if (it->processor == &p)
            return it->service;
    return nullptr;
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

void NoteDnaInteractionService::disarm (bool restoreRunningWrite)
{
    if (state == State::Idle)
        return;
    if (writeGesture.isActive())
    {
        if (restoreRunningWrite)
            writeGesture.revert();
        else
            writeGesture.finish();
    }
    state = State::Idle;
    selectedNote = -1;
    notify();
}

void NoteDnaInteractionService::selectNote (int note)
{
    if (note < 0 || note > 127)
        return;
    if (state == State::Idle && ! panelOpen)
        return;
    if (state == State::Armed)
        state = State::NoteSelected;
    selectedNote = note;
    notify();
}

void NoteDnaInteractionService::setPanelOpen (bool open)
{
    if (open == panelOpen)
        return;
    panelOpen = open;
    notify();
}

void NoteDnaInteractionService::notify()
{
    if (onStateChanged)
        onStateChanged();
}
} // namespace OMBRIX::UI
