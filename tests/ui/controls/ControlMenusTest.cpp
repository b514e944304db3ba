// The sections every readout-aware control's menu shares: READOUTS and the
// MIDI-learn items, read back from the built menus, and what a chosen item
// does to the processor's real MIDI learn manager.
#include "ui/controls/ControlMenus.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/editor/EditorChildFactory.h"

#include <gtest/gtest.h>

#include <memory>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

// A flat copy of one popup entry. The tests build menus with the production functions, turn them
// into these records through itemsOf, then compare the text from describe or call the copied
// action themselves, so no menu has to be shown on screen.
struct Item
{
    juce::String text;
    int id = 0;
    bool enabled = false, ticked = false, header = false, separator = false;
    std::function<void()> action;
};

std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    // The iterator starts before the first entry, so next() has to succeed before getItem() may be
    // called. It is created without the recursive flag, so entries of submenus would not appear in
    // the result.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& i = it.getItem();
        items.push_back ({ i.text, i.itemID, i.isEnabled, i.isTicked, i.isSectionHeader, i.isSeparator, i.action });
    }
    return items;
}

// Gives a menu one comparable line: an enabled entry with id 5001 becomes "MIDI Learn [5001]", a
// greyed and ticked one ends in "[-1 disabled ticked]". Headers look like ordinary entries here,
// which is why the READOUTS test checks the header flag separately.
juce::String describe (const std::vector<Item>& items)
{
    juce::StringArray parts;
    for (const auto& i : items)
        parts.add (i.separator ? juce::String ("---")
                               : i.text + " [" + juce::String (i.id) + (i.enabled ? "" : " disabled") + (i.ticked ? " ticked" : "") + "]");
    return parts.joinIntoString (" | ");
}

// The dash and the ellipsis are spelled as UTF-8 bytes and need fromUTF8, because juce::String's
// plain char constructor expects ASCII.
const juce::String waiting = juce::String::fromUTF8 ("MIDI Learn \xe2\x80\x94 Waiting\xe2\x80\xa6");

// Each test gets a new processor, so bindings and waiting learn requests do not carry over from
// one test to the next.
class ControlMenus : public ::testing::Test
{
protected:
    void SetUp() override { processor = std::make_unique<TarnwickAudioProcessor>(); }
    void TearDown() override
    {
        // The readout mode is static and outlives the processor. The READOUTS test expects Native
        // to be ticked at its start, so the mode is put back here even when a test stopped at a
        // failed ASSERT.
        OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
        processor.reset();
    }

    // Builds a new menu on each call, so the returned text shows the manager's state at that
    // moment and can be compared before and after an action.
    juce::String midiItems (const juce::String& id)
    {
        juce::PopupMenu menu;
        addMidiLearnItems (menu, processor->getMidiLearnManager(), id, false);
        return describe (itemsOf (menu));
    }

    MidiLearnManager& manager() { return processor->getMidiLearnManager(); }

    // Hands over one controller event at sample 0 and then ticks the manager, in that order, so a
    // caller can read the resulting binding straight afterwards.
    void sendController (int channel, int number, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), 0);
        manager().handleIncomingMidi (midi);
        manager().tick();
    }

    std::unique_ptr<TarnwickAudioProcessor> processor;
};

TEST_F (ControlMenus, TheMidiItemsFollowTheBindingThroughLearnCancelReLearnAndRemove)
{
    EXPECT_EQ (midiItems ("NOT_A_PARAMETER"), "MIDI Learn [-1 disabled]");
    EXPECT_EQ (midiItems ("OSC1_GRAIN_SIZE"), "MIDI Learn [-1 disabled]") << "grain fields only in sample mode";

    EXPECT_EQ (midiItems ("FILTER1_CUTOFF"), "MIDI Learn [5001]");
    // Choosing Learn does not bind anything yet: it leaves a request pending, which the next menu
    // shows as a greyed waiting line with a Cancel entry.
    EXPECT_EQ (handleMidiLearnMenuResult (midiLearnItemId, processor->getMidiLearnManager(), nullptr, "FILTER1_CUTOFF"), learnRequested);
    EXPECT_EQ (midiItems ("FILTER1_CUTOFF"), waiting + " [-1 disabled ticked] | Cancel MIDI Learn [5004]");
    EXPECT_EQ (handleMidiLearnMenuResult (midiCancelItemId, processor->getMidiLearnManager(), nullptr, "FILTER1_CUTOFF"), learnCancelled);
    EXPECT_EQ (midiItems ("FILTER1_CUTOFF"), "MIDI Learn [5001]");

    handleMidiLearnMenuResult (midiLearnItemId, processor->getMidiLearnManager(), nullptr, "FILTER1_CUTOFF");
    sendController (1, 74, 64);
    EXPECT_EQ (midiItems ("FILTER1_CUTOFF"),
               juce::String::fromUTF8 ("MIDI: CC 74 \xc2\xb7 Ch 1 [-1 disabled] | MIDI Re-Learn [5002] | Remove MIDI CC [5003]"));

    // Removing while a re-learn waits for this binding clears the request too.
    EXPECT_EQ (handleMidiLearnMenuResult (midiReLearnItemId, processor->getMidiLearnManager(), nullptr, "FILTER1_CUTOFF"), learnRequested);
    // An ASSERT, since the removal below has to meet a pending request; otherwise the checks after
    // it would pass without testing that case.
    ASSERT_TRUE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").pending);
    EXPECT_EQ (handleMidiLearnMenuResult (midiRemoveItemId, processor->getMidiLearnManager(), nullptr, "FILTER1_CUTOFF"), bindingRemoved);
    const auto info = processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF");
    EXPECT_FALSE (info.pending);
    EXPECT_FALSE (info.learned);
    EXPECT_EQ (midiItems ("FILTER1_CUTOFF"), "MIDI Learn [5001]");
    // The same controller that was bound before is sent again. Had the removal left the re-learn
    // request behind, this event would bind it once more.
    sendController (1, 74, 100);
    EXPECT_FALSE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").learned) << "the cleared request learns nothing";

    EXPECT_EQ (handleMidiLearnMenuResult (midiLearnItemId, processor->getMidiLearnManager(), nullptr, "NOT_A_PARAMETER"), midiLearnRefused);
    EXPECT_EQ (handleMidiLearnMenuResult (midiRemoveItemId, processor->getMidiLearnManager(), nullptr, "NOT_A_PARAMETER"), midiLearnRefused);
    // Results that belong to no MIDI item: -1 is the id of the greyed labels, 0 is what JUCE
    // returns for a dismissed menu, and 5005 lies just past the last id, 5004.
    for (auto other : { -1, 0, 42, 5005 })
        EXPECT_EQ (handleMidiLearnMenuResult (other, processor->getMidiLearnManager(), nullptr, "FILTER1_CUTOFF"), notMidiLearnResult);
}

TEST_F (ControlMenus, ALearnRequestAfterTheSequenceWrapsStillCompletes)
{
    // The largest 32-bit value: one more wraps to 0, so the next request has to skip that number
    // to be noticed.
    manager().setLearnSequence (0xffffffffu);
    ASSERT_EQ (handleMidiLearnMenuResult (midiLearnItemId, processor->getMidiLearnManager(), nullptr, "FILTER1_CUTOFF"), learnRequested);
    ASSERT_TRUE (processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").pending);
    sendController (2, 20, 10);
    const auto info = processor->getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF");
    EXPECT_TRUE (info.learned) << "a request numbered 0 would be ignored by the audio thread";
    EXPECT_EQ (info.controller, 20);
    EXPECT_EQ (info.channel, 2);
}

TEST_F (ControlMenus, ChoosingMidiLearnDisarmsNoteDnaWriteFirst)
{
    juce::Component editor;
    // The service is given a pointer to the editor component, so the editor is declared first and
    // destroyed last.
    NoteDnaInteractionService service (noteDnaServiceContextOf (*processor), &editor);
    service.toggleWriteArm();
    service.selectNote (60);
    juce::Component knob;
    ASSERT_EQ (service.writeGesture.begin (&knob, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    // Puts a lock on note 60 while the gesture is still open, so the learn request below has a
    // real write to undo before it disarms.
    ASSERT_TRUE (service.writeGesture.setContinuousValue ("MIX", 0.9f));

    EXPECT_EQ (handleMidiLearnMenuResult (midiLearnItemId, processor->getMidiLearnManager(), &service, "MIX"), learnRequested);
    EXPECT_TRUE (service.isIdle());
    EXPECT_TRUE (processor->getNoteDnaLockStore().getController().getNoteLocks (60).empty()) << "the running write was restored";

    // Arming WRITE again cancels the waiting learn.
    service.toggleWriteArm();
    EXPECT_FALSE (processor->getMidiLearnManager().getBindingInfo ("MIX").pending);
}

TEST_F (ControlMenus, TheReadoutsSectionTicksTheModeAndItsItemsSetIt)
{
    juce::Component target;
    juce::PopupMenu menu;
    addReadoutModeItems (menu, &target);
    auto items = itemsOf (menu);
    ASSERT_EQ (items.size(), 5u) << describe (items);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "READOUTS");
    EXPECT_EQ (describe ({ items[1], items[2], items[3] }), "Native [-1 ticked] | Legacy [-1] | Off [-1]");
    EXPECT_TRUE (items[4].separator);
    EXPECT_TRUE (isReadoutModeNotLegacy());

    items[2].action();
    EXPECT_EQ (OmbrixNativeReadoutOverlay::readoutMode, ReadoutMode::Legacy);
    EXPECT_FALSE (isReadoutModeNotLegacy());
    // Ticks are set while a menu is being built, so a second menu is needed to see the new mode.
    juce::PopupMenu next;
    addReadoutModeItems (next, &target);
    EXPECT_TRUE (itemsOf (next)[2].ticked);

    items[3].action();
    EXPECT_TRUE (isReadoutModeNotLegacy()) << "Off is not Legacy";

    // An item whose component is gone still sets the mode.
    auto doomed = std::make_unique<juce::Component>();
    juce::PopupMenu last;
    addReadoutModeItems (last, doomed.get());
    // The action is copied out before its component is deleted and called afterwards, so it must
    // not rely on a live target. The mode is Off at this point, so reading Native below proves
    // that the action ran.
    const auto native = itemsOf (last)[1].action;
    doomed.reset();
    native();
    EXPECT_EQ (OmbrixNativeReadoutOverlay::readoutMode, ReadoutMode::Native);
}
} // namespace
