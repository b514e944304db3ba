// The Note DNA page's selected-lock editor on a real processor: the value
// drag's travel and its one undo step, typed values through the entry's own
// keys, the ABS choice menu through its menu model and its answer, a legacy
// lock, a refused write put back, and every edit that the sound state's
// replacement (undo, redo, a preset load, a host restore) ends unwritten.
#include "ui/notedna/NoteDnaLockEditor.h"

#include "engine/modulation/ModulationDestinationTable.h"
#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetManager.h"
#include "support/GuiHarness.h"
#include "support/LegacyNoteDnaLock.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/notedna/NoteDnaLockActions.h"
#include "ui/notedna/NoteDnaLockList.h"
#include "ui/notedna/NoteDnaValueConversions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::NoteDNA;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
namespace Targets = OMBRIX::NoteDNA;

// Catalogue indexes, not parameter ids. The helpers below look up the parameter id from the index
// when they select a lock.
constexpr int kMix = 18;
constexpr int kAttack = 79;
constexpr int kNote = 60;
// The full status text after a cancelled edit, compared as a whole, so any change in its wording
// has to be made here too.
const juce::String stateReplaced = juce::String::fromUTF8 ("STATE REPLACED \xc2\xb7 EDIT CANCELLED");

// Adds the value editor on top of the list and the actions, with a bare component standing in as
// the page. Values are checked through the controller, while messages are read from the actions,
// where the editor reports.
class NoteDnaLockEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        service = std::make_unique<NoteDnaInteractionService> (noteDnaServiceContextOf (*processor), &page);
        list = std::make_unique<NoteDnaLockList> (controller(), *service, processor->parameters);
        actions = std::make_unique<NoteDnaLockActions> (*list, controller(), *service);
        editor = std::make_unique<NoteDnaLockEditor> (*list, *actions, *service);
        editor->onChanged = [this]
        { ++changes; };
        page.setSize (600, 400);
        // The entry is added hidden, and showValueEntry makes it visible. Adding a child does not
        // pass ownership, so the entry still belongs to the editor and goes away with it.
        page.addChildComponent (editor->getValueEntry());
        service->setPanelOpen (true);
        service->selectNote (kNote);
        list->refresh();
    }

    void TearDown() override
    {
        // The editor goes first because it was handed the list, the actions and the service. Tests
        // that have already reset it are fine, as resetting an empty pointer does nothing.
        editor.reset();
        actions.reset();
        list.reset();
        service.reset();
        processor.reset();
    }

    NoteDnaController& controller() { return processor->getNoteDnaLockStore().getController(); }
    UndoHistory& history() { return processor->getSoundState().getUndoHistory(); }
    size_t undoSteps() { return history().getUndoStack().size(); }

    void settle()
    {
        // Undo and redo, among others, may finish loading after their call has returned. Reading
        // locks or counting steps before that could catch the old state.
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return ! processor->getSoundState().isStateLoadInProgress(); }));
    }

    /** Locks the target on the note and selects the lock. */
    void lockAndSelect (int targetId, std::uint8_t mode, float value)
    {
        // The lock is written before the refresh because a refresh drops a selected key that it
        // cannot find among the note's locks. Mode 1 is absolute and 0 relative, and the value is
        // normalised or an offset accordingly.
        ASSERT_TRUE (controller().setLock (kNote, targetId, mode, value));
        list->select (getNoteDnaTarget (targetId).parameterId);
        list->refresh();
        ASSERT_NE (list->selectedLock(), nullptr);
    }

    void lockDiscreteAndSelect (int targetId, int index)
    {
        juce::String error;
        // The controller's reason is passed to the failure message, so a refused setup write
        // explains itself.
        ASSERT_TRUE (controller().setDiscreteLock (kNote, targetId, index, &error)) << error;
        list->select (getNoteDnaTarget (targetId).parameterId);
        list->refresh();
        ASSERT_NE (list->selectedLock(), nullptr);
    }

    float storedNative()
    {
        const auto* lock = list->selectedLock();
        // The stored value in the target's own unit, such as seconds. It returns -1 without a
        // selected lock, which matches none of the values the tests expect. The target is
        // dereferenced unchecked, so the selected lock must not be a legacy one.
        return lock != nullptr ? list->storedNativeValue (*lock, *list->selectedTarget()) : -1.0f;
    }

    // The area of the value field in page coordinates. The expected bounds of the entry are worked
    // out from these numbers.
    juce::Rectangle<float> valueField { 100.0f, 80.0f, 270.0f, 177.0f };
    juce::Component page;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<NoteDnaInteractionService> service;
    std::unique_ptr<NoteDnaLockList> list;
    std::unique_ptr<NoteDnaLockActions> actions;
    std::unique_ptr<NoteDnaLockEditor> editor;
    int changes = 0;
};

TEST_F (NoteDnaLockEditorTest, ADragSpansTheRangeInTwoHundredTwentyPixelsAndIsOneUndoStep)
{
    // An absolute lock at 0 puts the start at the bottom of the range, so every expected position
    // below is simply the travel.
    lockAndSelect (kMix, 1, 0.0f);
    const auto steps = undoSteps();

    // Pressing the mouse opens the history transaction and holds the note. Both last until the
    // drag ends.
    editor->beginValueDrag (300.0f);
    ASSERT_TRUE (editor->isValueEditActive());
    EXPECT_EQ (history().getTransactionLabel(), "Edit Note DNA Lock");
    service->selectNote (64); // a note chosen meanwhile waits
    EXPECT_EQ (service->getSelectedNote(), kNote);

    // The travel is measured from the press at 300, not from the previous move: (300 - 190) / 220
    // = 0.5 and (300 - 80) / 220 = 1. That is why the fine move to 80 gives 0.18 although the move
    // before it was clamped at 1, and why overshooting the top does not have to be undone on the
    // way back.
    const struct
    {
        float y;
        bool fine;
        float position;
    } moves[] = {
        { 190.0f, false, 0.5f },
        { 80.0f, false, 1.0f },
        { 0.0f, false, 1.0f },  // clamped at the top
        { 80.0f, true, 0.18f }, // Shift: 0.18 of the range
        { 300.0f, false, 0.0f },
        { 500.0f, false, 0.0f },
    };
    for (const auto& move : moves)
    {
        editor->dragValue (move.y, move.fine);
        EXPECT_NEAR (controller().getEffectiveValue (kNote, kMix), move.position, 1.0e-4f) << move.y << (move.fine ? " fine" : "");
    }
    // Ends at (300 - 135) / 220 = 0.75, which differs from the starting value, so the release has
    // a change to record.
    editor->dragValue (135.0f, false);
    EXPECT_EQ (undoSteps(), steps) << "the drag is one step, made when it ends";
    editor->endValueDrag();
    EXPECT_FALSE (editor->isValueEditActive());
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_FALSE (history().isTransactionOpen());
    // The edit depth has to return to zero along with the closed transaction; a begin without its
    // matching end would show here.
    EXPECT_EQ (controller().getEditDepth(), 0);
    EXPECT_EQ (service->getSelectedNote(), 64) << "the waiting note is taken when the drag ends";
    EXPECT_FALSE (service->isNoteHeld());

    // A relative lock is dragged in its own mode; a drag that writes nothing leaves no step.
    service->selectNote (kNote);
    // Gives the relative lock a base of 0.4 to work from, with an offset of 0.
    processor->parameters.getParameter ("MIX")->setValueNotifyingHost (0.4f);
    lockAndSelect (kMix, 0, 0.0f);
    const auto before = undoSteps();
    editor->beginValueDrag (200.0f);
    editor->endValueDrag();
    EXPECT_EQ (undoSteps(), before);
    editor->beginValueDrag (200.0f);
    // A travel of 0.3 of the range moves the heard value from 0.4 to 0.7. The lock stays relative,
    // so the change goes into its offset.
    editor->dragValue (200.0f - 0.3f * 220.0f, false);
    EXPECT_FALSE (list->selectedLock()->absolute);
    EXPECT_NEAR (controller().getEffectiveValue (kNote, kMix), 0.7f, 1.0e-4f);

    // Closing the page mid-drag keeps what was written as the one step.
    editor.reset();
    // Destroying the editor closes the open transaction. The count is one above the earlier one
    // because the empty drag added nothing.
    EXPECT_EQ (controller().getEditDepth(), 0);
    EXPECT_EQ (undoSteps(), before + 1);
}

TEST_F (NoteDnaLockEditorTest, ADragOnlyStartsOnAResolvedContinuousLock)
{
    // The fixture starts with no locks, so nothing is selected and the press must be ignored.
    editor->beginValueDrag (100.0f);
    EXPECT_FALSE (editor->isValueEditActive()) << "no lock selected";

    lockDiscreteAndSelect (Targets::OSC1_UNISON_MODE, 1);
    editor->beginValueDrag (100.0f);
    EXPECT_FALSE (editor->isValueEditActive()) << "a discrete lock takes the ABS menu instead";

    // A legacy lock: its target text names no catalogue row.
    ASSERT_TRUE (addLegacyNoteDnaLock (controller(), kNote, "OLD_TARGET"));
    // Legacy locks are selected by their stored target text, as they have no parameter id to look
    // up.
    list->select ("OLD_TARGET");
    list->refresh();
    ASSERT_FALSE (list->selectedLock()->known);
    EXPECT_EQ (list->valueText (*list->selectedLock()), "LEGACY");
    EXPECT_EQ (list->effectiveText (*list->selectedLock()), juce::String::fromUTF8 ("\xe2\x80\x94"));
    // Each way of editing is tried in turn on the same lock, and each must decline by itself: no
    // drag, no entry, an empty menu and a typed value that returns false.
    editor->beginValueDrag (100.0f);
    editor->showValueEntry (page, valueField);
    EXPECT_FALSE (editor->isValueEditActive());
    EXPECT_FALSE (editor->getValueEntry().isVisible());
    EXPECT_EQ (editor->buildAbsChoiceMenu().getNumItems(), 0);
    EXPECT_FALSE (editor->applyTypedValue (0.5f, "Type Note DNA Value"));
}

TEST_F (NoteDnaLockEditorTest, ARefusedDragWritePutsTheLockBackAndSaysWhyWithoutAStep)
{
    lockAndSelect (kMix, 1, 0.25f);
    // The count starts at 1 for the mix lock and stops at 15, which leaves one free place on a
    // note that holds 16.
    int locked = 1;
    for (int target = 0; target < Targets::kNumTargets && locked < 15; ++target)
        if (target != kMix && getNoteDnaTarget (target).isDiscrete == 0 && controller().isNoteEditable (target, kNote)
            && controller().setLock (kNote, target, 1, 0.5f))
            ++locked;
    list->refresh();
    const auto steps = undoSteps();

    // While the drag runs another writer removes the mix lock and fills the note, so neither the
    // write nor putting the old lock back finds room.
    editor->beginValueDrag (200.0f);
    // Removing the mix lock leaves 14, so the loop below has to add two more. It walks down from
    // the end of the catalogue to reach targets the first loop did not lock, and it tests the real
    // number of locks because rewriting an existing one adds none.
    ASSERT_TRUE (controller().removeLock (kNote, kMix));
    for (int target = Targets::kNumTargets - 1; target >= 0 && controller().getNoteLocks (kNote).size() < 16; --target)
        if (target != kMix && getNoteDnaTarget (target).isDiscrete == 0 && controller().isNoteEditable (target, kNote))
            controller().setLock (kNote, target, 1, 0.5f);
    ASSERT_EQ (controller().getNoteLocks (kNote).size(), 16u);
    // One move is enough to end the drag; no release follows. The write fails because the note is
    // full, and so does restoring the mix lock, so the same reason appears twice in the message.
    editor->dragValue (100.0f, false);

    EXPECT_FALSE (editor->isValueEditActive());
    EXPECT_TRUE (actions->isStatusError());
    const auto full = juce::String ("This note already contains 16 locks.");
    EXPECT_EQ (actions->getStatusText(), juce::String::fromUTF8 ("VALUE EDIT \xc2\xb7 ") + full + juce::String::fromUTF8 (" \xc2\xb7 Rollback: ") + full);
    // No step is left even though a transaction was open while the locks changed.
    EXPECT_EQ (undoSteps(), steps);
    EXPECT_FALSE (history().isTransactionOpen());
    EXPECT_EQ (controller().getEditDepth(), 0);
}

TEST_F (NoteDnaLockEditorTest, TypedValuesGoThroughTheEntrysKeysAsOneStepInTheLocksMode)
{
    // Shows the page in a window so that the entry can take real focus and keys. It is local to
    // the test, so it goes before the page it shows.
    GuiHarness gui;
    gui.show (page);
    lockAndSelect (kAttack, 1, 0.8f);
    auto& entry = editor->getValueEntry();

    editor->showValueEntry (page, valueField);
    ASSERT_TRUE (entry.isVisible());
    // The width is 0.84 x 270 = 226.8, centred from 121.6 to 348.4. Rounding outwards to whole
    // pixels gives 121 to 349, hence 228.
    EXPECT_EQ (entry.getBounds(), juce::Rectangle<int> (121, 147, 228, 43)) << "0.84 of the field wide, centred";
    EXPECT_EQ (entry.getHighlightedText(), entry.getText()) << "the stored value, all selected";

    const auto steps = undoSteps();
    // The lock was stored as the normalised 0.8, but a typed text is in the target's own unit:
    // "250ms" is 0.25 seconds. The unit needs no space before it.
    entry.setText ("250ms", false);
    EXPECT_TRUE (gui.keyPress (entry, juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (entry.isVisible());
    EXPECT_NEAR (storedNative(), 0.25f, 1.0e-4f);
    EXPECT_TRUE (list->selectedLock()->absolute);
    EXPECT_EQ (undoSteps(), steps + 1);

    // A text that is no value keeps the entry open with its text selected.
    editor->showValueEntry (page, valueField);
    entry.setText ("abc", false);
    // The refused text must not close the entry, since the test goes on typing into the same one.
    gui.keyPress (entry, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (entry.isVisible());
    EXPECT_EQ (entry.getHighlightedText(), "abc");
    EXPECT_TRUE (actions->isStatusError());
    EXPECT_EQ (actions->getStatusText(), juce::String::fromUTF8 ("VALUE ENTRY \xc2\xb7 Enter a numeric native value. Hz, kHz, ms, s, st, ct, x, x/s, /s and % suffixes are accepted."));

    // Escape and a lost focus: escape writes nothing; moving the focus away commits.
    entry.setText ("3 s", false);
    gui.keyPress (entry, juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (entry.isVisible());
    EXPECT_NEAR (storedNative(), 0.25f, 1.0e-4f);
    editor->showValueEntry (page, valueField);
    entry.setText ("99 s", false);
    // Giving the focus away can only commit if the entry has it, so this is checked first.
    ASSERT_TRUE (entry.hasKeyboardFocus (true));
    entry.giveAwayKeyboardFocus();
    EXPECT_TRUE (GuiHarness::pumpUntil ([&entry]
                                        { return ! entry.isVisible(); })); // the entry hears of it through a message
    EXPECT_FALSE (entry.isVisible());
    EXPECT_NEAR (storedNative(), 4.0f, 1.0e-4f) << "clamped to the range";
    // The two steps are "250ms" and "99 s". The refused text and the escape added none.
    EXPECT_EQ (undoSteps(), steps + 2);

    // Focus that leaves with the window commits nothing.
    editor->showValueEntry (page, valueField);
    entry.setText ("1 s", false);
    ASSERT_TRUE (gui.keyPress (entry, juce::KeyPress (juce::KeyPress::homeKey))); // the entry holds the focus
    page.setVisible (false);
    // A fixed wait, because nothing is expected to happen and there is no condition to wait for.
    GuiHarness::pump (50);
    EXPECT_NEAR (storedNative(), 4.0f, 1.0e-4f);
    EXPECT_EQ (undoSteps(), steps + 2);
    page.setVisible (true);

    // A relative lock keeps its mode: the typed value is what the note hears.
    processor->parameters.getParameter ("MIX")->setValueNotifyingHost (0.5f);
    lockAndSelect (kMix, 0, 0.0f);
    editor->showValueEntry (page, valueField);
    // The base is 0.5, so hearing 20% takes an offset of 20% - 50% = -30%. The typed number is the
    // result, not the offset.
    entry.setText ("20%", false);
    gui.keyPress (entry, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (list->selectedLock()->absolute);
    EXPECT_NEAR (controller().getEffectiveValue (kNote, kMix), 0.2f, 1.0e-4f);
}

TEST_F (NoteDnaLockEditorTest, TheAbsMenuListsTheTargetsValuesAndItsAnswerActsOnlyWhereItWasAsked)
{
    // Starts on index 1, so the menu has to tick its second item.
    lockDiscreteAndSelect (Targets::OSC1_UNISON_MODE, 1);
    const auto menu = editor->buildAbsChoiceMenu();
    juce::StringArray texts;
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    EXPECT_TRUE (it.getItem().isSectionHeader);
    EXPECT_EQ (it.getItem().text, juce::String::fromUTF8 ("OSC 1 UNISON MODE  \xc2\xb7  ABS CHOICE"));
    while (it.next())
    {
        const auto& item = it.getItem();
        texts.add (item.text);
        // Item ids count up from 1 in menu order, which makes each id the value's index plus one
        // and leaves 0 free for a dismissed menu.
        EXPECT_EQ (item.itemID, texts.size());
        EXPECT_EQ (item.isTicked, item.itemID == 2) << item.text;
    }
    EXPECT_EQ (texts.joinIntoString (","), "Classic,Hyper,Diffused,Binaural,Chaos,Shadow,Fifth");

    const auto steps = undoSteps();
    // Calls the menu's answer directly, without showing the menu.
    editor->makeAbsChoiceCallback() (0);
    EXPECT_EQ (undoSteps(), steps) << "dismissed";
    // Answer 3 stands for index 2, the third text in the list.
    editor->makeAbsChoiceCallback() (3);
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (kNote, Targets::OSC1_UNISON_MODE), 2);
    EXPECT_EQ (actions->getStatusText(), "ABS CHOICE UPDATED");
    EXPECT_FALSE (actions->isStatusError());
    EXPECT_EQ (undoSteps(), steps + 1);

    // An answer that arrives after the note, the selected lock or the sound state changed writes nothing.
    auto onOtherNote = editor->makeAbsChoiceCallback();
    // The callback remembers the note it was made for. Answer 5 would mean index 4, so a wrongly
    // accepted answer would show in the index checked below.
    service->selectNote (kNote + 1);
    list->refresh();
    onOtherNote (5);
    service->selectNote (kNote);
    list->refresh();
    auto onReplacedState = editor->makeAbsChoiceCallback();
    // Marks the store as replaced while the locks stay as they are. The note and the selected lock
    // still match, so only the replacement itself can make the callback refuse.
    processor->getNoteDnaLockStore().markLockStoreReplaced();
    onReplacedState (5);
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (kNote, Targets::OSC1_UNISON_MODE), 2);
    EXPECT_EQ (undoSteps(), steps + 1);

    // Shown for real over the value field; dismissing it writes nothing.
    GuiHarness gui;
    gui.show (page);
    // JUCE names its popup windows "menu", so an open one can be recognised among the desktop
    // windows.
    const auto menuOpen = []
    {
        for (auto* window : GuiHarness::desktopWindows())
            if (window->getName() == "menu" && window->isShowing())
                return true;
        return false;
    };
    // The menu opens and closes through messages, so both changes are waited for instead of being
    // read at once.
    editor->showAbsChoiceMenu (page, valueField);
    ASSERT_TRUE (GuiHarness::pumpUntil (menuOpen));
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! menuOpen(); }));
    EXPECT_EQ (undoSteps(), steps + 1);

    auto afterThePage = editor->makeAbsChoiceCallback();
    // The callback can outlive the editor, because a menu may still answer after the page has
    // closed. It must notice that the editor is gone before touching it.
    editor.reset();
    afterThePage (5);
    EXPECT_EQ (undoSteps(), steps + 1);
}

TEST_F (NoteDnaLockEditorTest, ARouteDestinationMenuShowsOffASeparatorThenTheAllowedGroupsInOrder)
{
    // The destination targets of the routes follow each other in the catalogue, so adding 4 gives
    // the fifth route. The parameter id checked below confirms it.
    const int target = Targets::MOD1_DST + 4;
    const auto& row = getNoteDnaTarget (target);
    int chosen = -1;
    // Takes the first destination of group 2 that this route may use on this note, so the test
    // does not depend on one fixed destination id.
    for (const auto& destination : modulationDestinationTable)
        if (destination.group == 2 && controller().isDiscreteValueAllowed (target, kNote, destination.id))
        {
            chosen = destination.id;
            break;
        }
    // Rules out -1, where nothing was found, and also 0, whose item is "Off" and lies outside the
    // groups.
    ASSERT_GT (chosen, 0) << "a filter destination is allowed";
    lockDiscreteAndSelect (target, chosen);
    EXPECT_EQ (juce::String (row.parameterId), "MOD5_DST");

    const auto menu = editor->buildAbsChoiceMenu();
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    EXPECT_TRUE (it.getItem().isSectionHeader);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().text, "Off");
    EXPECT_EQ (it.getItem().itemID, 1);
    ASSERT_TRUE (it.next());
    EXPECT_TRUE (it.getItem().isSeparator);

    // Looks up the group in the table itself, so the menu's grouping is checked against its source
    // rather than against its titles.
    auto groupOf = [] (int destinationId)
    {
        for (const auto& destination : modulationDestinationTable)
            if (destination.id == destinationId)
                return destination.group;
        return -1;
    };
    juce::StringArray titles;
    // Starting at 0 means the first submenu must belong to a group above 0.
    int ticked = 0, items = 0, previousGroup = 0;
    while (it.next())
    {
        const auto& submenu = it.getItem();
        ASSERT_NE (submenu.subMenu, nullptr) << submenu.text;
        titles.add (submenu.text);
        int group = -1;
        for (juce::PopupMenu::MenuItemIterator inner (*submenu.subMenu); inner.next();)
        {
            const auto& item = inner.getItem();
            // The same rule as in the plain menu: the item id is the destination id plus one.
            const auto id = item.itemID - 1;
            EXPECT_EQ (modulationDestinationName (id), item.text);
            EXPECT_TRUE (controller().isDiscreteValueAllowed (target, kNote, id)) << item.text;
            EXPECT_EQ (item.isTicked, id == chosen) << item.text;
            ticked += item.isTicked ? 1 : 0;
            // The first item decides the submenu's group, and every later item has to agree with
            // it.
            if (group < 0)
                group = groupOf (id);
            EXPECT_EQ (groupOf (id), group) << item.text << " in " << submenu.text;
            ++items;
        }
        // Strictly greater, so no group can appear twice. An empty submenu fails as well, because
        // its group stays at -1.
        EXPECT_GT (group, previousGroup) << submenu.text << ": groups in ascending order";
        previousGroup = group;
    }
    EXPECT_EQ (titles[0], "Pitch & Osc");
    EXPECT_EQ (titles[1], "Filter");
    EXPECT_TRUE (titles.contains ("Envelopes & MSEG"));
    // Counted over all the submenus together, so the chosen destination may be ticked in one place
    // only.
    EXPECT_EQ (ticked, 1);
    EXPECT_GT (items, 20);
}

//==============================================================================
// Every page edit bound to the sound state it began on.
enum class Replacement
{
    // The names of the test cases are looked up by position, so a new value or a changed order
    // here also has to be made in that table.
    undo,
    redo,
    presetLoad,
    hostRestore
};

// Runs the editor fixture once for each way of replacing the state. A test prepares a lock, begins
// an edit, replaces the state under it and then checks that finishing the edit writes nothing.
class NoteDnaLockEditorReplacedState : public NoteDnaLockEditorTest,
                                       public ::testing::WithParamInterface<Replacement>
{
protected:
    void SetUp() override
    {
        NoteDnaLockEditorTest::SetUp();
        // Saved before any test has made a lock, so restoring it takes the edited lock away.
        processor->getStateInformation (savedState);
    }

    /** Makes the lock and selects it with a step to redo, then takes the revision the edit begins on. */
    void prepare (int targetId, bool discrete)
    {
        if (discrete)
            lockDiscreteAndSelect (targetId, 1);
        else
            lockAndSelect (targetId, 1, 0.25f);
        // A write on another note, undone at once, leaves a step to redo while the lock being
        // edited stays in place. Without it the redo case would have nothing to replace the state
        // with.
        ASSERT_TRUE (controller().setLock (kNote + 2, kMix, 1, 0.9f));
        processor->getSoundState().undo();
        settle();
        list->refresh();
        // Taken last, once the undo above has settled, since that undo replaces the lock store as
        // well. An earlier value would already differ before the edit began.
        revision = processor->getNoteDnaLockStore().getLockRevision();
    }

    void replaceState()
    {
        switch (GetParam())
        {
            case Replacement::undo: processor->getSoundState().undo(); break;
            case Replacement::redo: processor->getSoundState().redo(); break;
            case Replacement::presetLoad: ASSERT_TRUE (processor->getPresetManager().loadInitPreset()); break;
            case Replacement::hostRestore: processor->setStateInformation (savedState.getData(), (int) savedState.getSize()); break;
        }
        settle();
        // Guards against an empty test: if the replacement did nothing, the later checks would say
        // nothing about a cancelled edit.
        ASSERT_NE (processor->getNoteDnaLockStore().getLockRevision(), revision) << "the lock store was replaced";
    }

    void expectEndedUnwritten (size_t steps, const char* what)
    {
        // The step count passed in must be taken after the replacement, because replacing the
        // state can itself change the history. What is checked here is that ending the edit adds
        // nothing to it.
        EXPECT_FALSE (editor->isValueEditActive()) << what;
        EXPECT_EQ (undoSteps(), steps) << what << ": no stray undo step";
        EXPECT_FALSE (history().isTransactionOpen()) << what;
        EXPECT_EQ (controller().getEditDepth(), 0) << what;
        EXPECT_FALSE (service->isNoteHeld()) << what;
        EXPECT_EQ (actions->getStatusText(), stateReplaced) << what;
        EXPECT_TRUE (actions->isStatusError()) << what;
        // The selection starts over on the new state's locks.
        const auto locks = controller().getNoteLocks (kNote);
        // The list is not refreshed by the test, so the editor has to do this when it cancels.
        // With no locks on the note, the key must be empty.
        EXPECT_EQ (list->getSelectedKey(), locks.empty() ? juce::String() : locks.front().targetText) << what;
    }

    juce::MemoryBlock savedState;
    std::uint64_t revision = 0;
};

TEST_P (NoteDnaLockEditorReplacedState, EndsAValueDragAtItsNextMoveOrRelease)
{
    // Both endings run on the same processor, so the second pass starts from whatever state the
    // first one left, and prepare sets up the lock again.
    for (const auto release : { false, true })
    {
        prepare (kMix, false);
        editor->beginValueDrag (200.0f);
        // A redo settles what the drag wrote into a step first, which leaves nothing to redo.
        if (GetParam() != Replacement::redo)
            editor->dragValue (150.0f, false);
        // The state changes while the drag is still open. The editor finds out only at its next
        // move or release.
        replaceState();
        const auto steps = undoSteps();
        // Read after the replacement and later compared exactly, not within a tolerance, as even a
        // tiny write would count as a change.
        const auto mix = controller().getEffectiveValue (kNote, kMix);
        if (release)
            editor->endValueDrag(); // the mouse comes up before any other event saw the new state
        else
            editor->dragValue (100.0f, false);
        expectEndedUnwritten (steps, release ? "release" : "move");
        EXPECT_EQ (controller().getEffectiveValue (kNote, kMix), mix) << "nothing written into the new state";
        // Clears the message, so that the second pass cannot succeed on the text left by the
        // first.
        actions->showStatus ({});
    }
}

TEST_P (NoteDnaLockEditorReplacedState, DropsATypedValueAndAMenuAnswer)
{
    GuiHarness gui;
    gui.show (page);
    prepare (kMix, false);
    editor->showValueEntry (page, valueField);
    // The entry was opened on the old state, and the text is typed only after the new one has
    // arrived.
    replaceState();
    const auto steps = undoSteps();
    const auto mix = controller().getEffectiveValue (kNote, kMix);
    editor->getValueEntry().setText ("0.75", false);
    // Return would normally commit the text. Here it must close the entry and report the cancelled
    // edit instead.
    gui.keyPress (editor->getValueEntry(), juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (editor->getValueEntry().isVisible());
    expectEndedUnwritten (steps, "typed value");
    EXPECT_EQ (controller().getEffectiveValue (kNote, kMix), mix);

    prepare (Targets::OSC1_UNISON_MODE, true);
    // The answer belongs to the state in which the callback is made, so it has to be made before
    // the replacement.
    auto answer = editor->makeAbsChoiceCallback();
    replaceState();
    const auto afterReplacement = undoSteps();
    const auto index = controller().getEffectiveDiscreteIndex (kNote, Targets::OSC1_UNISON_MODE);
    // Answer 4 would write index 3, while the lock was made with index 1, so an accepted answer
    // could not go unnoticed.
    answer (4);
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (kNote, Targets::OSC1_UNISON_MODE), index);
    EXPECT_EQ (undoSteps(), afterReplacement);
}

std::string replacementName (const ::testing::TestParamInfo<Replacement>& info)
{
    // In the order of the enum, whose value is the index. GoogleTest requires these names to be
    // unique and free of spaces and punctuation.
    static constexpr const char* names[] = { "Undo", "Redo", "PresetLoad", "HostRestore" };
    return names[(int) info.param];
}

// Each parameterised test runs four times, and the name ends up at the end of the test's own, as
// in EndsAValueDragAtItsNextMoveOrRelease/Redo.
INSTANTIATE_TEST_SUITE_P (Replacements, NoteDnaLockEditorReplacedState,
                          ::testing::Values (Replacement::undo, Replacement::redo, Replacement::presetLoad, Replacement::hostRestore),
                          replacementName);
} // namespace
