/*
    OmbrixKeyboard: the on-screen keyboard at the bottom of the editor. It
    is handed the editor's Note DNA service, whose selected note it shows;
    its keys, strips, glide knob and MIDI grow here.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class OmbrixKeyboard : public juce::Component
{
public:
    explicit OmbrixKeyboard (TarnwickAudioProcessor& processor);
    ~OmbrixKeyboard() override;

    /** The editor's Note DNA service (null for none). */
    void setNoteDnaService (NoteDnaInteractionService* service) { noteDnaService = service; }
    NoteDnaInteractionService* getNoteDnaService() const noexcept { return noteDnaService; }

protected:
    TarnwickAudioProcessor& processor;

private:
    NoteDnaInteractionService* noteDnaService = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixKeyboard)
};
} // namespace OMBRIX::UI
