// The Note DNA page's lock list, its row texts, the target registry popup
// and the lock actions, on a real processor: what each action leaves in the
// controller, the list and the undo history, and what it reports.
#include "ui/notedna/NoteDnaLockActions.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/LegacyNoteDnaLock.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/notedna/NoteDnaLockList.h"
#include "ui/notedna/NoteDnaLockTexts.h"
#include "ui/notedna/NoteDnaTargetRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
namespace Targets = OMBRIX::NoteDNA;

// The catalogue index of the target, written as a plain number. The first test ties it to the key
// "MIX", so a catalogue whose order changes fails there first.
constexpr int kMix = 18;
constexpr int kGlideTime = 123;

// Builds the page's objects without the page itself: processor, then service, list and actions,
// each made from those before it. Tests may write through the actions or straight through the
// controller; after a direct write they have to refresh the list themselves before reading it.
class NoteDnaLockActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        service = std::make_unique<NoteDnaInteractionService> (noteDnaServiceContextOf (*processor), &editor);
        list = std::make_unique<NoteDnaLockList> (controller(), *service, processor->parameters);
        actions = std::make_unique<NoteDnaLockActions> (*list, controller(), *service);
        // The actions report through this callback. The count is only ever compared with zero, so
        // a test does not depend on how many times one action reports.
        actions->onChanged = [this]
        { ++changes; };
        // The panel is opened and the note chosen before the refresh, so that the list starts on
        // note 60 in each test.
        service->setPanelOpen (true);
        service->selectNote (60);
        list->refresh();
    }

    void TearDown() override
    {
        // Reverse order of building: each object was handed references to the ones reset after it,
        // and the controller lives inside the processor.
        actions.reset();
        list.reset();
        service.reset();
        processor.reset();
    }

    NoteDnaController& controller() { return processor->getNoteDnaLockStore().getController(); }
    // Tests compare this count before and after an action. The absolute size means nothing, as
    // setup writes may leave steps of their own.
    size_t undoSteps() { return processor->getSoundState().getUndoHistory().getUndoStack().size(); }
    void undo()
    {
        // An undo loads a whole sound state and may still be running when the call returns, so
        // messages are pumped until the load is over. A failed ASSERT in here leaves only this
        // helper; the calling test goes on.
        processor->getSoundState().undo();
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return ! processor->getSoundState().isStateLoadInProgress(); }));
    }

    /** A lock whose target the catalogue no longer knows, as an old sound may hold. */
    void addLegacyLock (int note, const juce::String& target)
    {
        // The lock is written behind the list's back, so the refresh is what makes it visible
        // there.
        ASSERT_TRUE (addLegacyNoteDnaLock (controller(), note, target));
        list->refresh();
    }

    // Declared before the service, which is given its address, so it is also destroyed after it.
    juce::Component editor;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<NoteDnaInteractionService> service;
    std::unique_ptr<NoteDnaLockList> list;
    std::unique_ptr<NoteDnaLockActions> actions;
    int changes = 0;
};

TEST_F (NoteDnaLockActionsTest, AddingALockSelectsItLeavesTheSoundAndIsOneUndoStep)
{
    EXPECT_EQ (list->currentNote(), 60);
    EXPECT_TRUE (list->getLocks().empty());
    EXPECT_EQ (list->selectedLockIndex(), -1);

    // Moves the parameter to a known value first. A new relative lock has offset 0, so the note
    // must still read what it read before the lock was added.
    processor->parameters.getParameter ("MIX")->setValueNotifyingHost (0.3f);
    const auto heard = controller().getEffectiveValue (60, kMix);
    // Counted after the parameter change, so that only the add lies between this count and the
    // next one.
    const auto steps = undoSteps();
    ASSERT_TRUE (actions->addLock (kMix));
    EXPECT_EQ (actions->getStatusText(), "LOCK ADDED");
    EXPECT_FALSE (actions->isStatusError());
    ASSERT_EQ (list->getLocks().size(), 1u);
    EXPECT_EQ (list->getSelectedKey(), "MIX");
    EXPECT_EQ (list->selectedTarget()->id, kMix);
    EXPECT_FALSE (list->getLocks()[0].absolute) << "a new continuous lock is relative";
    EXPECT_NEAR (controller().getEffectiveValue (60, kMix), heard, 1.0e-5f) << "the note sounds as before";
    EXPECT_EQ (list->valueText (list->getLocks()[0]), "0.0%");
    EXPECT_EQ (list->stateText (list->getLocks()[0]), "ACTIVE");
    EXPECT_TRUE (service->getNotesWithLocks().test (60));
    EXPECT_EQ (undoSteps(), steps + 1);

    // The refused add leaves no step, so the single undo below takes back the first add and
    // empties the list.
    EXPECT_FALSE (actions->addLock (kMix)) << "already locked";
    undo();
    list->refresh();
    EXPECT_TRUE (list->getLocks().empty());
}

TEST_F (NoteDnaLockActionsTest, SwitchingModeKeepsTheHeardValueAndSkipsDiscreteTargets)
{
    // With the parameter at 0.4, mode 0 makes a relative lock whose 0.25 is an offset from it,
    // shown with a sign as "+25.0%".
    processor->parameters.getParameter ("MIX")->setValueNotifyingHost (0.4f);
    ASSERT_TRUE (controller().setLock (60, kMix, 0, 0.25f));
    list->refresh();
    // This reference is read only until the mode is switched. After that the test asks the list
    // again, because the entries may have been rebuilt.
    const auto& lock = list->getLocks()[0];
    EXPECT_EQ (list->valueText (lock), "+25.0%") << "REL shows its offset";
    const auto heard = controller().getEffectiveValue (60, kMix);
    EXPECT_EQ (list->effectiveText (lock), noteDnaNativeValueText (getNoteDnaTarget (kMix), heard, processor->parameters));

    actions->setSelectedLockMode (true);
    EXPECT_EQ (actions->getStatusText(), "ABS MODE");
    ASSERT_TRUE (list->getLocks()[0].absolute);
    EXPECT_NEAR (controller().getEffectiveValue (60, kMix), heard, 1.0e-5f);
    // An absolute lock stores the value the note hears, so the two texts coincide; in relative
    // mode the first one is the offset.
    EXPECT_EQ (list->valueText (list->getLocks()[0]), list->effectiveText (list->getLocks()[0]));
    actions->setSelectedLockMode (false);
    EXPECT_EQ (actions->getStatusText(), "REL MODE");
    EXPECT_NEAR (controller().getEffectiveValue (60, kMix), heard, 1.0e-5f);

    // Adding also selects the new lock, so the mode request below meets a discrete one. The status
    // is read after the add, to show that the ignored request leaves the text alone.
    ASSERT_TRUE (actions->addLock (Targets::FILTER1_CHARACTER));
    const auto before = actions->getStatusText();
    actions->setSelectedLockMode (false);
    EXPECT_TRUE (list->getLocks().back().absolute) << "discrete locks stay absolute";
    EXPECT_EQ (actions->getStatusText(), before);
}

TEST_F (NoteDnaLockActionsTest, ALegacyLockShowsItsTextAndIsRemovedByIt)
{
    addLegacyLock (60, "OLD_TARGET");
    ASSERT_EQ (list->getLocks().size(), 1u);
    const auto& lock = list->getLocks()[0];
    EXPECT_EQ (list->nameText (lock), "OLD_TARGET");
    EXPECT_EQ (list->valueText (lock), "LEGACY");
    EXPECT_EQ (list->effectiveText (lock), juce::String::fromUTF8 ("\xe2\x80\x94"));
    EXPECT_EQ (list->stateText (lock), "LEGACY");
    EXPECT_FALSE (list->isLockActive (lock));
    // The lock is selected although it has no target row, so a selected lock does not imply a
    // target. Callers have to test this pointer before using it.
    EXPECT_EQ (list->selectedTarget(), nullptr);

    actions->setSelectedLockMode (true);
    EXPECT_TRUE (actions->getStatusText().isEmpty()) << "a legacy lock has no mode to switch";
    actions->removeSelectedLock();
    EXPECT_EQ (actions->getStatusText(), "LOCK REMOVED");
    EXPECT_TRUE (list->getLocks().empty());
}

TEST_F (NoteDnaLockActionsTest, CopyPasteAndClearMoveWholeNotesInOneStepEach)
{
    // Note 60 has no locks yet, so the copy fails. The error text joins the name of the action and
    // the reason.
    actions->copyNote();
    EXPECT_TRUE (actions->isStatusError());
    EXPECT_EQ (actions->getStatusText(), juce::String::fromUTF8 ("COPY NOTE \xc2\xb7 Nothing to copy on this note."));

    ASSERT_TRUE (actions->addLock (kMix));
    ASSERT_TRUE (actions->addLock (Targets::FILTER1_CUTOFF));
    actions->copyNote();
    EXPECT_EQ (actions->getStatusText(), "NOTE COPIED");

    // A paste goes to the note that is selected at that moment, so the note is changed between the
    // copy and the paste.
    service->selectNote (64);
    list->refresh();
    const auto steps = undoSteps();
    actions->pasteNote();
    EXPECT_EQ (actions->getStatusText(), "NOTE PASTED");
    ASSERT_EQ (list->getLocks().size(), 2u);
    EXPECT_EQ (list->getSelectedKey(), list->getLocks()[0].targetText) << "the first pasted lock is selected";
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_TRUE (service->getNotesWithLocks().test (64));

    actions->clearNote();
    EXPECT_EQ (actions->getStatusText(), "NOTE CLEARED");
    EXPECT_TRUE (list->getLocks().empty());
    EXPECT_FALSE (service->getNotesWithLocks().test (64));
    // One step for the paste and one for the clear, though each of them touched two locks.
    EXPECT_EQ (undoSteps(), steps + 2);
    EXPECT_GT (changes, 0);
}

TEST_F (NoteDnaLockActionsTest, TheListScrollsToItsSelectionAndByWheelSteps)
{
    // Locks the first seven continuous targets this note may edit. The count rises only when the
    // write is accepted, so the size check below also proves that enough targets were found.
    for (int target = 0, added = 0; target < Targets::kNumTargets && added < 7; ++target)
        if (getNoteDnaTarget (target).isDiscrete == 0 && controller().isNoteEditable (target, 60)
            && controller().setLock (60, target, 1, 0.5f))
            ++added;
    list->refresh();
    ASSERT_EQ (list->getLocks().size(), 7u);
    EXPECT_EQ (list->getFirstVisibleRow(), 0);

    // Seven locks with five rows shown leave 7 - 5 = 2 as the last possible first row. The steps
    // go 0, 1, 2, stay at 2, then back to 1, and a step that cannot move still returns true.
    EXPECT_TRUE (list->scrollByWheel (-1.0f));
    EXPECT_EQ (list->getFirstVisibleRow(), 1);
    EXPECT_TRUE (list->scrollByWheel (0.0f)) << "a purely horizontal step scrolls down";
    EXPECT_TRUE (list->scrollByWheel (-1.0f));
    EXPECT_EQ (list->getFirstVisibleRow(), 2) << "no further than the last five rows";
    EXPECT_TRUE (list->scrollByWheel (1.0f));
    EXPECT_EQ (list->getFirstVisibleRow(), 1);

    // Rows 1 to 5 are showing here. Choosing lock 0 moves the window up to 0, and choosing lock 6
    // moves it down just far enough, to rows 2 to 6.
    list->select (list->getLocks()[0].targetText);
    list->scrollToSelectedLock();
    EXPECT_EQ (list->getFirstVisibleRow(), 0);
    list->select (list->getLocks()[6].targetText);
    list->scrollToSelectedLock();
    EXPECT_EQ (list->getFirstVisibleRow(), 2);

    // Selecting does not check the key against the list. The next refresh does, and replaces it.
    list->select ("GONE");
    list->refresh();
    EXPECT_EQ (list->getSelectedKey(), list->getLocks()[0].targetText) << "a vanished selection gives way to the first lock";
}

TEST_F (NoteDnaLockActionsTest, TheRegistryListsTwelveGroupsAndDisablesWhatTheNoteLocks)
{
    // The two locked targets are treated differently in the menu: one disappears from its group,
    // the other stays but is disabled.
    ASSERT_TRUE (actions->addLock (kGlideTime));
    ASSERT_TRUE (actions->addLock (kMix));
    const auto menu = buildNoteDnaTargetRegistryMenu (controller(), 60, list->getLocks());

    juce::StringArray groups;
    juce::String header;
    // These point into submenus owned by the menu's items, so they are valid only while the menu
    // above lives.
    const juce::PopupMenu* routing = nullptr;
    const juce::PopupMenu* voice = nullptr;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            header = item.text;
        else if (item.subMenu != nullptr)
        {
            groups.add (item.text);
            if (item.text == "MOD / ROUTING")
                routing = item.subMenu.get();
            if (item.text == "VOICE / MIX")
                voice = item.subMenu.get();
        }
    }
    EXPECT_EQ (header, juce::String::fromUTF8 ("ADD NOTE DNA LOCK \xc2\xb7 296-TARGET REGISTRY"));
    EXPECT_EQ (groups.joinIntoString ("|"), "OSC 1|OSC 2|VOICE / MIX|FILTER|DELTA / ROUTING|AMP ENV|FILTER ENV|MOD ENV 1|MOD ENV 2|MSEG GLOBAL|MOD / ROUTING|MACROS");

    ASSERT_NE (routing, nullptr);
    juce::StringArray routeItems;
    // Separators are written as "-" so that a leftover one would shift the indexes and the count
    // below.
    for (juce::PopupMenu::MenuItemIterator it (*routing); it.next();)
        routeItems.add (it.getItem().isSeparator ? "-" : it.getItem().text);
    EXPECT_EQ (routeItems[0], "Route 1") << "a locked Glide Time is left out, and so its separator";
    EXPECT_EQ (routeItems[31], "Route 32");
    EXPECT_EQ (routeItems.size(), 32);

    ASSERT_NE (voice, nullptr);
    for (juce::PopupMenu::MenuItemIterator it (*voice); it.next();)
    {
        // An item's id is its target index plus one, here 18 + 1 = 19, because a popup menu
        // returns 0 when it is dismissed.
        if (it.getItem().itemID == kMix + 1)
        {
            EXPECT_FALSE (it.getItem().isEnabled) << "a locked target stays listed, disabled";
        }
    }

    EXPECT_EQ (noteDnaTargetCategory (*findNoteDnaTargetByParameterId ("OSC1_UNISON_MODE")), "Unison");
    for (int id = 0; id < Targets::kNumTargets; ++id)
    {
        if (juce::String (getNoteDnaTarget (id).parameterId).containsIgnoreCase ("grain"))
        {
            EXPECT_EQ (noteDnaTargetCategory (getNoteDnaTarget (id)), "Zerozizoda") << "grain wins over sample";
        }
    }
}

TEST_F (NoteDnaLockActionsTest, NativeValuesReadInTheirTargetsUnits)
{
    // The unit follows the size of the value as well as the target: 0.25 s reads as 250 ms but 1.5
    // s stays in seconds. Semitones are rounded to whole steps, and fine tuning shows its sign.
    const std::tuple<const char*, float, const char*> cases[] = {
        { "FILTER1_CUTOFF", 2000.0f, "2 kHz" },
        { "FILTER1_CUTOFF", 440.0f, "440 Hz" },
        { "FILTER_ATTACK", 0.25f, "250 ms" },
        { "FILTER_ATTACK", 1.5f, "1.5 s" },
        { "FILTER_ATTACK", 2.0f, "2 s" },
        { "OSC1_SEMITONE", 2.4f, "2 st" },
        { "OSC1_FINE", 12.0f, "+12 ct" },
        { "OSC1_FINE", -3.5f, "-3.5 ct" },
        { "OSC1_PW", 0.5f, "50%" },
        { "DELTA_RATIO", 2.5f, "2.5x" },
    };
    for (const auto& [parameterId, value, text] : cases)
    {
        const auto* row = findNoteDnaTargetByParameterId (parameterId);
        ASSERT_NE (row, nullptr) << parameterId;
        EXPECT_EQ (noteDnaNativeValueText (*row, value, processor->parameters), text) << parameterId << " " << value;
    }
}

// Needs no fixture, since these functions work without a processor.
TEST (NoteDnaLockTexts, CompactNumbersAndGroupNames)
{
    // Decimals shrink as the magnitude grows: 123.4 keeps none, 12.34 keeps one and -0.126 keeps
    // two. Trailing zeros go only after the decimal point, so 3.0 becomes "3" but 100 stays "100".
    const std::pair<float, const char*> numbers[] = { { 123.4f, "123" }, { 12.34f, "12.3" }, { 2.5f, "2.5" }, { 3.0f, "3" }, { 100.0f, "100" }, { -0.126f, "-0.13" } };
    for (const auto& [value, text] : numbers)
        EXPECT_EQ (formatCompactNumber (value), text) << value;
    EXPECT_EQ (noteDnaSectionName (0), "OSC 1");
    EXPECT_EQ (noteDnaSectionName (11), "MACROS");
    // Sections run from 0 to 11. An index outside that range on either side gets the neutral name.
    EXPECT_EQ (noteDnaSectionName (12), "TARGET");
    EXPECT_EQ (noteDnaSectionName (-1), "TARGET");
}
} // namespace
