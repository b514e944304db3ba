/*
 * Fills popup menus with the readout and MIDI-learn items and carries out the choices. Readout
 * items act through their own callbacks, while MIDI-learn items only carry ids, so the caller must
 * pass the menu's result to handleMidiLearnMenuResult with the same parameter id.
 */
#include "ui/controls/ControlMenus.h"

#include "processor/midilearn/MidiLearnManager.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
bool isReadoutModeNotLegacy()
{
    return OmbrixNativeReadoutOverlay::readoutMode != ReadoutMode::Legacy;
}

void addReadoutModeItems (juce::PopupMenu& menu, juce::Component* component)
{
    menu.addSectionHeader ("READOUTS");
    // The callbacks run after the menu has closed, when the component may already be deleted; the
    // safe pointer then reads as null and only the repaint is skipped.
    const juce::Component::SafePointer<juce::Component> safe (component);
    for (const auto& [text, mode] : { std::pair { "Native", ReadoutMode::Native }, std::pair { "Legacy", ReadoutMode::Legacy },
                                      std::pair { "Off", ReadoutMode::Off } })
    {
        menu.addItem (text, true, OmbrixNativeReadoutOverlay::readoutMode == mode, [safe, mode = mode]
                      {
            OmbrixNativeReadoutOverlay::readoutMode = mode;
            if (safe != nullptr)
                safe->repaint(); });
    }
    menu.addSeparator();
}

void showReadoutModeMenu (juce::Component* component)
{
    juce::PopupMenu menu;
    addReadoutModeItems (menu, component);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (component).withMousePosition());
}

void addMidiLearnItems (juce::PopupMenu& menu, MidiLearnManager& midiLearn, const juce::String& parameterId,
                        bool separatorFirst)
{
    if (separatorFirst)
        menu.addSeparator();

    const auto info = midiLearn.getBindingInfo (parameterId);
    if (! info.valid)
    {
        // The disabled lines share the id -1, which matches no case in handleMidiLearnMenuResult.
        menu.addItem (-1, "MIDI Learn", false);
        return;
    }
    // Tested before learned, so a parameter with both flags set offers the cancel item rather than
    // its current controller.
    if (info.pending)
    {
        menu.addItem (-1, juce::String::fromUTF8 ("MIDI Learn \xe2\x80\x94 Waiting\xe2\x80\xa6"), false, true);
        menu.addItem (midiCancelItemId, "Cancel MIDI Learn");
        return;
    }
    if (info.learned)
    {
        menu.addItem (-1, "MIDI: CC " + juce::String (info.controller) + juce::String::fromUTF8 (" \xc2\xb7 Ch ") + juce::String (info.channel), false);
        menu.addItem (midiReLearnItemId, "MIDI Re-Learn");
        menu.addItem (midiRemoveItemId, "Remove MIDI CC");
        return;
    }
    menu.addItem (midiLearnItemId, "MIDI Learn");
}

int handleMidiLearnMenuResult (int result, MidiLearnManager& midiLearn, NoteDnaInteractionService* noteDna,
                               const juce::String& parameterId)
{
    switch (result)
    {
        case midiLearnItemId:
        case midiReLearnItemId:
            // A running Note DNA write must not catch the learn.
            if (noteDna != nullptr)
                noteDna->disarm (true);
            // The write has been disarmed by now, so it stays disarmed even when the learn is
            // refused.
            if (midiLearn.armLearn (parameterId))
                return learnRequested;
            return midiLearnRefused;
        case midiRemoveItemId:
            if (midiLearn.removeBinding (parameterId))
                return bindingRemoved;
            return midiLearnRefused;
        case midiCancelItemId:
            midiLearn.cancelLearn();
            return learnCancelled;
        // A dismissed menu gives 0 and lands here, as do the ids of a caller's own items, so the
        // caller can go on to handle those itself.
        default:
            return notMidiLearnResult;
    }
}
} // namespace OMBRIX::UI
