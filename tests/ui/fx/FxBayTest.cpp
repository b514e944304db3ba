// The FX bay page as a player drives it: cards clicked and dragged into the rack, slots reordered by
// their drag strip and removed by "X", each edit one named undo step reaching the FX engine, the
// full chain, the rack rebuilt from the engine on a broadcast, and the EQ's instance kept with it.
#include "../editor/EditorTestFixture.h"
#include "engine/fx/ModularFXEngine.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "processor/fx/FxRack.h"
#include "support/GraphicsRecorder.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/fx/FXBayCard.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/fx/VavavovuzDelayPanel.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using Rect = juce::Rectangle<int>;

/** Forwards to the processor's FX rack and records each call with the undo step open around it. */
class RecordingEngine : public ModularFXEngine
{
public:
    // Keeps references only, so the processor that owns the rack and the history must outlive this
    // object.
    RecordingEngine (FxRack& r, UndoHistory& h) : rack (r), history (h) {}

    juce::String addModule (int position, const juce::String& typeName) override
    {
        // The label is read while the call runs, so an entry such as "add 0 Delay in Vavavovuz Add
        // Module" proves that the undo step was already open when the engine was reached.
        calls.add ("add " + juce::String (position) + " " + typeName + " in " + history.getTransactionLabel());
        // When pretending, the rack is not touched and the caller gets an id such as
        // "OmbrixEQ_pretend" that matches no module.
        return addsOnlyPretend ? typeName + "_pretend" : rack.addModule (position, typeName);
    }
    void removeModule (const juce::String& id) override
    {
        // Recorded without the undo label, unlike adds and moves. The id is forwarded even if it
        // came from a pretended add.
        calls.add ("remove " + id);
        rack.removeModule (id);
    }
    void moveModule (int from, int to) override
    {
        calls.add ("move " + juce::String (from) + " " + juce::String (to) + " in " + history.getTransactionLabel());
        rack.moveModule (from, to);
    }
    void setModuleBypassed (const juce::String& id, bool bypassed) override
    {
        calls.add ("bypass " + id + " " + juce::String ((int) bypassed));
        rack.setModuleBypassed (id, bypassed);
    }
    // Neither forwarded nor recorded, so the tests can compare the whole list of calls with the
    // edits alone.
    void syncChain() override {}

    FxRack& rack;
    UndoHistory& history;
    // In call order. Tests clear it after their setup, so that index 0 is the first call of the
    // step under test.
    juce::StringArray calls;
    bool addsOnlyPretend = false; ///< an id comes back but the engine holds no such module
};

// Opens the editor, then shows a second bay built on the recording engine. Edits made in that bay
// are written down and still change the processor's real rack, so a test can compare the page, the
// engine and the saved state.
class FxBayTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
        spy = std::make_unique<RecordingEngine> (processor->getFxRack(), history());
        // The bay gets a bare pointer to the spy and borrows from the editor and the processor,
        // which is why openEditor() comes first.
        bay = std::make_unique<VavavovuzPanel> (*editor, processor->parameters, spy.get(), OMBRIX::UI::fxBaySourcesOf (*processor),
                                                editor->getActivityClock(), sliders, combos, buttons);
        // At this size the catalogue is 153 wide and the rack's viewport 889 by 560. Coordinates
        // in the tests below rest on these numbers.
        bay->setSize (1072, 670);
        gui.show (*bay);
    }
    void TearDown() override
    {
        // The bay must go before the base class tears the editor down. After showEditorsFxPage()
        // this is a second call, which finds empty lists and a null pointer and changes nothing.
        dropBay();
        EditorTest::TearDown();
    }

    /** As in the editor: the attachments go while the controls they are bound to still exist. */
    void dropBay()
    {
        sliders.clear();
        combos.clear();
        buttons.clear();
        bay.reset();
    }

    UndoHistory& history() { return processor->getSoundState().getUndoHistory(); }
    VavavovuzEngine& fx() { return *processor->getFxRack().getFxEngine(); }
    FXBayCard& card (int uiType)
    {
        for (auto& c : bay->getCards())
            if (c->uiType == uiType)
                return *c;
        // The return type is a reference, so a missing card cannot be reported as null. The
        // exception makes the running test fail.
        throw std::runtime_error ("no card");
    }
    // Where the slot will end up if the animator is moving it, otherwise its present bounds.
    // Layouts can be checked this way without waiting for the animation.
    Rect destinationOf (juce::Component& c) { return bay->getAnimator().getComponentDestination (&c); }
    // Turns a point of the rack's viewport into the bay's coordinates. x equals the content's x
    // only while the rack is scrolled to 0; at the default size 200 becomes 373, as the viewport
    // starts at 173.
    juce::Point<float> inRack (int contentX, int y = 100)
    {
        return bay->getLocalPoint (&bay->getRackViewport(), juce::Point<int> (contentX, y)).toFloat();
    }
    juce::StringArray engineTypes()
    {
        juce::StringArray types;
        for (int i = 0; i < fx().getNumModules(); ++i)
            types.add (fx().getSlot (i).type);
        return types;
    }
    // Translates each slot's type number into the engine's type name, so the result can be
    // compared directly with engineTypes().
    juce::StringArray rackTypes()
    {
        juce::StringArray types;
        for (auto* s : bay->getSlots())
            types.add (moduleTypeName (s->uiType));
        return types;
    }
    void clearChainOfEngine()
    {
        // Removal shifts the later modules down, so slot 0 is taken until the count, read anew on
        // each turn, reaches zero. The calls go straight to the rack and leave no trace in the
        // spy.
        while (fx().getNumModules() > 0)
            processor->getFxRack().removeModule (fx().getSlot (0).id);
    }
    void clearChain()
    {
        while (fx().getNumModules() > 0)
            processor->getFxRack().removeModule (fx().getSlot (0).id);
        // The modules were removed behind the page's back, so the bay is rebuilt here at once
        // instead of waiting for the engine's broadcast.
        bay->rebuildFromEngine();
        spy->calls.clear();
    }
    // Meaningful only as a difference from an earlier reading, since the stack need not be empty
    // when a test starts.
    size_t undoSteps() { return history().getUndoStack().size(); }
    /** The editor's own FX page on screen, without the test's bay and with an empty chain. */
    VavavovuzPanel* showEditorsFxPage()
    {
        dropBay();
        clearChainOfEngine();
        editor->setSize (editor->getWidth(), editor->getHeight());
        gui.show (*editor);
        editor->showPageByName ("Vavavovuz FX");
        for (auto* p : editor->getPages())
            if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (p))
                return host->getFxPage();
        // No page of the expected type was found. Callers assert on the result before they use it.
        return nullptr;
    }

    OMBRIX::UI::SliderAttachmentList sliders;
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    // Declared before the bay and therefore destroyed after it, because the bay holds a bare
    // pointer to it.
    std::unique_ptr<RecordingEngine> spy;
    std::unique_ptr<VavavovuzPanel> bay;
};

TEST_F (FxBayTest, ClickingACardAppendsItsModuleInOneNamedUndoStepUntilTheChainIsFull)
{
    clearChain();
    const auto steps = undoSteps();
    gui.click (card (2), { 40.0f, 30.0f });
    ASSERT_EQ (bay->getSlots().size(), 1);
    EXPECT_EQ (spy->calls, juce::StringArray ("add 0 Delay in Vavavovuz Add Module"));
    EXPECT_EQ (undoSteps(), steps + 1) << "one step";
    // Depth 0 means that the undo step opened around the add has been closed again.
    EXPECT_EQ (history().getTransactionDepth(), 0);
    EXPECT_EQ (card (2).instanceCount, 1) << "the badge reads 1";
    EXPECT_EQ (fx().getSlot (0).id, bay->getSlots()[0]->moduleId);

    gui.click (card (3), { 40.0f, 30.0f });
    const int V = bay->getRackViewport().getHeight();
    // Columns are 220 wide and start every 230 pixels: 10, then 240. With a viewport height of 560
    // the slot height is 520 held within 220 to 320, so 320. The destination is compared because
    // the slots may still be moving.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (destinationOf (*bay->getSlots()[i]), Rect (10 + 230 * i, 10, 220, juce::jlimit (220, 320, V - 40))) << i;
    EXPECT_EQ (spy->calls[1], "add 1 Reverb in Vavavovuz Add Module") << "appended";

    // Two modules are in the rack already, so these six clicks bring it to the limit of eight.
    for (int i = 2; i < 8; ++i)
        gui.click (card (2), { 40.0f, 30.0f });
    ASSERT_EQ (fx().getNumModules(), 8);
    EXPECT_FALSE (card (2).isEnabled()) << "a full chain refuses its cards";
    EXPECT_EQ (card (2).getTooltip(), "Chain full (8 modules)");
    const auto full = undoSteps();
    // Called directly, since the disabled card can no longer be clicked. The refusal must leave no
    // slot, no undo step and no open transaction behind.
    EXPECT_EQ (bay->addModule (4, 8), nullptr) << "a ninth add";
    EXPECT_EQ (bay->getSlots().size(), 8);
    EXPECT_EQ (undoSteps(), full);
    EXPECT_EQ (history().getTransactionDepth(), 0);

    bay->removeModule (bay->getSlots()[0]);
    EXPECT_TRUE (card (2).isEnabled()) << "room again";
    EXPECT_EQ (card (2).getTooltip(), "Add Delay");
}

TEST_F (FxBayTest, AnEmptyRackSaysHowToAddAModuleAndTheFirstModuleTakesItsPlace)
{
    clearChain();
    // Paints the bay into a recorder and reports whether both parts of the hint were drawn. Only
    // the page's own paint() runs, not its children's, so the text must come from the page itself.
    const auto drawn = [this]
    {
        juce::Image image (juce::Image::ARGB, bay->getWidth(), bay->getHeight(), true);
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        bay->paint (g);
        return recorder.drewText (VavavovuzPanel::kEmptyRackTitle) && recorder.drewText ("drag it into the rack.");
    };
    EXPECT_TRUE (drawn()) << "no module: the rack says how to add one";
    gui.click (card (2), { 40.0f, 30.0f });
    ASSERT_EQ (bay->getSlots().size(), 1);
    EXPECT_FALSE (drawn());
}

TEST_F (FxBayTest, ACardDraggedIntoTheRackInsertsWhereItLandsAndNowhereElse)
{
    clearChain();
    bay->addModule (2, 0);
    bay->addModule (3, 1);
    // With true the slots take their final bounds at once, so the drop below is measured against
    // columns that stand still.
    bay->layoutModules (true);
    spy->calls.clear();
    // Between the middles of slot 0 (x 120) and slot 1 (x 350).
    gui.drag (card (4), { 40.0f, 30.0f }, card (4).getLocalPoint (bay.get(), inRack (200)));
    // The insert is awaited while messages are pumped, as it need not have happened by the time
    // the drag call returns.
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return bay->getSlots().size() == 3; },
                                3000));
    // A drop at x 200 lies past one slot middle, 120, and short of the next, 350, so the Chorus
    // goes in at index 1.
    EXPECT_EQ (rackTypes(), juce::StringArray ({ "Delay", "Chorus", "Reverb" }));
    EXPECT_EQ (engineTypes(), rackTypes());

    // Dragged far enough to be a drag, then let go of back over the catalogue.
    const auto steps = undoSteps();
    gui.drag (card (5), { 40.0f, 30.0f }, { 40.0f, 140.0f });
    // Leaves time for a late insert to show up, so that the unchanged count below means something.
    gui.pump (400);
    EXPECT_EQ (bay->getSlots().size(), 3) << "released outside the rack: nothing inserted";
    EXPECT_EQ (undoSteps(), steps);

    // Three pixels is a click, not a drag: the module is appended.
    gui.drag (card (6), { 40.0f, 30.0f }, { 43.0f, 30.0f });
    gui.pump (50);
    ASSERT_EQ (bay->getSlots().size(), 4);
    EXPECT_EQ (rackTypes()[3], "Parallax");
}

TEST_F (FxBayTest, TheDragStripReordersTheChainAndADropInPlaceRecordsNothing)
{
    clearChain();
    // Position 8 lies past the end of the chain, so each module is appended: Delay, Reverb,
    // Chorus.
    for (int type : { 2, 3, 4 })
        bay->addModule (type, 8);
    bay->layoutModules (true);
    spy->calls.clear();
    auto& first = *bay->getSlots()[0];
    const auto handle = first.getPanel()->dragHandleArea().getCentre().toFloat(); // the panel fills its slot
    ASSERT_TRUE (first.getPanel()->isOverDragHandle (handle.toInt()));

    // A drop onto its own place: no move, no undo step.
    const auto steps = undoSteps();
    // Forty pixels is enough to start a drag. Even from the right edge of slot 0 it ends at x 270
    // at most, short of the next middle at 350, so the slot's place does not change.
    gui.drag (first, handle, handle + juce::Point<float> (40.0f, 0.0f));
    gui.pump (400); // a drag's image goes away by a timer; until then the next drag of the slot is refused
    EXPECT_EQ (undoSteps(), steps);
    EXPECT_TRUE (spy->calls.isEmpty()) << spy->calls.joinIntoString ("; ");

    // To the end: g 0, b 3, d 2.
    gui.drag (first, handle, first.getLocalPoint (bay.get(), inRack (650)));
    // The slot middles are at 120, 350 and 580, so x 650 lies past all three and means gap 3.
    // Taking slot 0 out shifts the others down by one, which makes the final index 2.
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return ! spy->calls.isEmpty(); },
                                3000));
    EXPECT_EQ (spy->calls, juce::StringArray ("move 0 2 in Vavavovuz Reorder Module"));
    EXPECT_EQ (rackTypes(), juce::StringArray ({ "Reverb", "Chorus", "Delay" }));
    EXPECT_EQ (engineTypes(), rackTypes());
    EXPECT_EQ (undoSteps(), steps + 1);
    // The Delay is now last, so the saved chain must hold its id in the child at index 2.
    const auto chain = state().getChildWithName ("VavavovuzChain");
    EXPECT_EQ (chain.getChild (2)["id"].toString(), bay->getSlots()[2]->moduleId) << "the saved chain follows";

    // Four pixels on the strip is not yet a drag.
    spy->calls.clear();
    gui.drag (*bay->getSlots()[0], handle, handle + juce::Point<float> (0.0f, 4.0f), 1);
    gui.pump (50);
    EXPECT_TRUE (spy->calls.isEmpty());
}

// The button that was clicked sits inside the slot it removes, so the removal has to wait until
// the click's own calls have returned.
TEST_F (FxBayTest, XRemovesItsSlotOnceItsClickHasUnwound)
{
    clearChain();
    bay->addModule (2, 0);
    bay->addModule (2, 1);
    bay->layoutModules (true);
    auto* slot = bay->getSlots()[0];
    // Copied before the click. Neither the slot nor its button is read afterwards, since the
    // removal takes both away.
    const auto survivor = bay->getSlots()[1]->moduleId;
    auto& x = slot->getPanel()->removeButton;
    gui.click (x, x.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return bay->getSlots().size() == 1; },
                                3000));
    EXPECT_EQ (bay->getSlots()[0]->moduleId, survivor);
    EXPECT_EQ (fx().getNumModules(), 1);
    // Both modules had the same type, so the lookup by type name must now lead to the one that is
    // left.
    EXPECT_EQ (fx().getActiveModuleId ("Delay"), survivor) << "the remaining Delay is the active one";
    EXPECT_EQ (history().getTransactionDepth(), 0);
}

TEST_F (FxBayTest, AModulesKnobsAreNumberedByItsPlaceAmongTheRacksModulesOfItsTypeNotByItsLane)
{
    // The lanes number the parameters: a first Delay takes lane 3 of the rack's lanes, which a player never
    // counts. Its knobs read "Delay 1", the next Delay's "Delay 2", and a removal renumbers what follows.
    clearChain();
    // The separator is not plain ASCII, so it has to be handed to juce::String explicitly as
    // UTF-8.
    const auto dot = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    // The cast is to a reference, so a slot without a Delay panel throws and fails the test
    // instead of giving a null pointer.
    const auto mixOf = [] (FXModuleComponent& slot) -> OMBRIX::UI::ModulatableKnob&
    { return dynamic_cast<VavavovuzDelayPanel&> (*slot.getPanel()).getKnob (VavavovuzDelayPanel::mix); };
    bay->addModule (3, 0); // a Reverb before them, which numbers only Reverbs
    bay->addModule (2, 1);
    bay->addModule (2, 2);
    ASSERT_EQ (bay->getSlots().size(), 3);
    auto& first = mixOf (*bay->getSlots()[1]);
    EXPECT_NE (first.getParameterId(), "vavavovuz_0_delay_mix") << "the lane is the parameter's, whatever the number";
    EXPECT_EQ (first.getLabel(), "Delay 1" + dot + "Mix");
    EXPECT_EQ (mixOf (*bay->getSlots()[2]).getLabel(), "Delay 2" + dot + "Mix");

    // Taken before the removal, to show below that the second Delay keeps its parameters while its
    // label changes from 2 to 1.
    const auto secondId = mixOf (*bay->getSlots()[2]).getParameterId();
    bay->removeModule (bay->getSlots()[1]);
    ASSERT_EQ (bay->getSlots().size(), 2);
    // Looked up again by index, because the slot that was at 2 has moved down to 1.
    auto& second = mixOf (*bay->getSlots()[1]);
    EXPECT_EQ (second.getParameterId(), secondId);
    EXPECT_EQ (second.getLabel(), "Delay 1" + dot + "Mix") << "the remaining Delay is the rack's first";
}

TEST_F (FxBayTest, ABroadcastRebuildsTheRackFromTheEngineWithTheEnginesBypass)
{
    clearChain();
    bay->addModule (2, 0);
    bay->addModule (5, 1);
    const auto phaser = bay->getSlots()[1]->moduleId;
    // The engine changes behind the page's back, and the saved chain still says "not bypassed".
    processor->getFxRack().setModuleBypassed (phaser, true);
    auto chain = state().getChildWithName ("VavavovuzChain");
    // Makes the saved chain disagree with the engine on purpose, so the rebuilt toggle shows which
    // of the two the page believes. The null undo manager keeps the write out of the history.
    chain.getChild (1).setProperty ("bypass", false, nullptr);
    processor->getFxRack().moveModule (1, 0);
    // No messages have been pumped since the move, so the page cannot have followed yet. This
    // shows that the wait below really waits for something.
    ASSERT_FALSE (bay->isInSyncWithEngine());
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return bay->isInSyncWithEngine(); },
                                3000))
        << "rebuilt on the broadcast";
    EXPECT_EQ (rackTypes(), juce::StringArray ({ "Phaser", "Delay" }));
    EXPECT_TRUE (bay->getSlots()[0]->getPanel()->bypassButton.getToggleState()) << "bypass as the engine has it";
    // The rebuild also corrects the saved chain. The Phaser is now child 0, and its false flag has
    // become true again.
    EXPECT_TRUE ((bool) state().getChildWithName ("VavavovuzChain").getChild (0)["bypass"]);

    // The bypass toggle reaches the engine by id, in one step.
    auto& b = bay->getSlots()[1]->getPanel()->bypassButton;
    gui.click (b, b.getLocalBounds().getCentre().toFloat());
    EXPECT_TRUE (fx().getSlot (1).bypassed);
    EXPECT_EQ (history().getTransactionDepth(), 0);
}

TEST_F (FxBayTest, AnEqKeepsItsInstanceAndAFailedEqInsertRollsBack)
{
    clearChain();
    bay->addModule (2, 0);
    // Inserted at 0, in front of the Delay, so that the later move changes the EQ's index.
    auto* eq = bay->addModule (kOmbrixEqModuleType, 0);
    ASSERT_NE (eq, nullptr);
    eq->eqSelectedBand = 4;
    // The rebuild below takes the selected band from the saved state, so the band has to be
    // written there first.
    bay->writeBayState();
    // Finds a module's saved entry by id, wherever it stands in the chain. An unknown id gives an
    // invalid tree, whose properties read as empty.
    auto slotOf = [&] (const juce::String& id)
    {
        for (const auto& s : state().getChildWithName ("VavavovuzChain"))
            if (s["id"].toString() == id)
                return s;
        return juce::ValueTree();
    };
    // From the rebuild on, the EQ is reached through this copied id or the slot list and no longer
    // through the old slot pointer.
    const auto eqId = eq->moduleId;
    const auto instance = slotOf (eqId)["oeqInstanceId"].toString();
    EXPECT_TRUE (instance.isNotEmpty());
    EXPECT_EQ (slotOf (eqId)["namespaceLane"], juce::var (fx().getSlot (0).lane));

    // Moved behind the Delay: the same instance, and its band found by id after a rebuild.
    processor->getFxRack().moveModule (0, 1);
    bay->rebuildFromEngine();
    ASSERT_EQ (bay->getSlots()[1]->moduleId, eqId);
    EXPECT_EQ (bay->getSlots()[1]->eqSelectedBand, 4);
    EXPECT_EQ (slotOf (eqId)["oeqInstanceId"].toString(), instance);

    // An id comes back from the engine but no module with a lane: the add is taken back.
    const auto steps = undoSteps();
    spy->addsOnlyPretend = true;
    spy->calls.clear();
    EXPECT_EQ (bay->addModule (kOmbrixEqModuleType, 2), nullptr);
    // Entry 0 is the add and entry 1 the removal that takes it back, using the very id the engine
    // returned.
    EXPECT_EQ (spy->calls[1], "remove OmbrixEQ_pretend");
    EXPECT_EQ (bay->getSlots().size(), 2);
    EXPECT_EQ (undoSteps(), steps);
    EXPECT_EQ (history().getTransactionDepth(), 0);

    spy->addsOnlyPretend = false;
    bay->removeModule (bay->getSlots()[1]);
    EXPECT_EQ (fx().getNumModules(), 1);
    // Removing the slot must also drop its entry from the saved chain.
    EXPECT_FALSE (slotOf (eqId).isValid());
}

TEST_F (FxBayTest, TypeNamesAndTheCatalogueTable)
{
    struct Case
    {
        const char* name;
        int type;
    };
    // Names such as "DISTORTION" match in any case, but the EQ's must be spelled exactly:
    // "OmbrixEQ" gives 11 and "ombrixeq" gives 10, the same number as an unknown or empty name.
    for (const auto& c : { Case { "delay", 2 }, Case { "Delay", 2 }, Case { "DISTORTION", 0 }, Case { "OmbrixEQ", 11 }, Case { "ombrixeq", 10 },
                           Case { "Unknown", 10 }, Case { "", 10 } })
        EXPECT_EQ (moduleTypeFromName (c.name), c.type) << c.name;
    EXPECT_EQ (moduleTypeName (11), "OmbrixEQ");
    EXPECT_EQ (moduleTypeName (12), "Unknown");
    EXPECT_EQ (moduleTypeName (-1), "Unknown");

    const juce::uint32 accents[] { 0xffffa500, 0xff008000, 0xff00ffff, 0xff4169e1, 0xffee82ee, 0xffff00ff,
                                   0xff5fb7ff, 0xffffd24a, 0xff6e7bff, 0xff78d8ff, 0xffd1d6dc };
    // An assertion that stops the test, because the loop below indexes both the cards and the
    // colour table up to 10.
    ASSERT_EQ (bay->getCards().size(), 11u);
    for (size_t i = 0; i < 11; ++i)
    {
        EXPECT_EQ (bay->getCards()[i]->accent, juce::Colour (accents[i])) << i;
        EXPECT_EQ (bay->getCards()[i]->getTooltip(), "Add " + bay->getCards()[i]->title);
    }

    FXBayCard lone (2, "Delay", "Echo / Rhythms", juce::Colours::cyan);
    lone.setSize (122, 64);
    // The insets are 12 at the sides and 8 at top and bottom: 122 - 24 = 98 wide, with the
    // category from 26 down to 56 of 64. The badge ends 4 pixels from the right edge, 122 - 18 - 4
    // = 100.
    EXPECT_EQ (lone.titleArea(), Rect (12, 8, 98, 18));
    EXPECT_EQ (lone.categoryArea(), Rect (12, 26, 98, 30));
    EXPECT_EQ (lone.badgeArea(), Rect (100, 4, 18, 18));
    lone.focusMode = lone.isFocusedType = true;
    EXPECT_EQ (lone.titleArea(), Rect (13, 8, 96, 18)) << "selected: the wider bar";
}

TEST_F (FxBayTest, ThePageLayoutFollowsItsSize)
{
    struct Case
    {
        int width, catalogue;
    };
    // The catalogue takes a seventh of the page, rounded down and kept at 120 or more: 800 / 7 is
    // 114, so 120, while 1072 / 7 gives 153.
    for (const auto& c : { Case { 800, 120 }, Case { 1400, 200 }, Case { 1050, 150 }, Case { 1072, 153 } })
    {
        bay->setSize (c.width, 600);
        EXPECT_EQ (bay->getCatalogueViewport().getWidth(), c.catalogue) << c.width;
        EXPECT_EQ (bay->getRackViewport().getX(), c.catalogue + 20);
        EXPECT_EQ (bay->getCards()[0]->getWidth(), c.catalogue - 28);
    }

    clearChain();
    bay->addModule (2, 0);
    struct Height
    {
        int viewport, slot;
    };
    // The slot height is the viewport's less 40, held within 220 to 320: 210 becomes 220, 260
    // stays, 360 becomes 320.
    for (const auto& h : { Height { 250, 220 }, Height { 300, 260 }, Height { 400, 320 } })
    {
        bay->setSize (1072, h.viewport + 110);
        ASSERT_EQ (bay->getRackViewport().getHeight(), h.viewport);
        bay->layoutModules (true);
        EXPECT_EQ (bay->getSlots()[0]->getHeight(), h.slot) << h.viewport;
    }
}
TEST_F (FxBayTest, FocusEnlargesOneSlotOverTheRackAndTheOverviewComesBackAsItWas)
{
    clearChain();
    // The second module is the only Reverb. Focusing it makes the Reverb card the way back, while
    // the Delay card stands for the types that cannot be added.
    for (int i = 0; i < 5; ++i)
        bay->addModule (i == 1 ? 3 : 2, 8);
    bay->layoutModules (true);
    auto& rack = bay->getRackViewport();
    // Five columns end at x 1150, wider than the 889 of the viewport, so the rack can scroll this
    // far. Leaving the focus must bring this position back.
    rack.setViewPosition (230, 0);
    auto* slot = bay->getSlots()[1];
    auto& f = slot->getPanel()->focusButton;
    gui.click (f, f.getLocalBounds().getCentre().toFloat());

    ASSERT_EQ (bay->getFocusedSlot(), slot);
    // In the content's coordinates, so x is the scroll position. At the default size this is 849
    // by 520.
    const Rect target (230, 0, rack.getWidth() - 40, rack.getHeight() - 40);
    EXPECT_EQ (destinationOf (*slot), target) << "animated to the rack's view";
    EXPECT_TRUE (slot->getPanel()->expanded);
    EXPECT_FALSE (bay->getSlots()[0]->isVisible());
    EXPECT_EQ (card (3).getTooltip(), "Return to overview");
    EXPECT_EQ (card (2).getTooltip(), "Delay unavailable while focused");
    EXPECT_EQ (bay->addModule (2, 0), nullptr) << "no adds while focused";
    EXPECT_EQ ((int) state().getChildWithName ("VavavovuzUI")["focusedIndex"], 1);
    EXPECT_TRUE ((bool) state().getChildWithName ("VavavovuzUI").getChild (1)["expanded"]);
    gui.pump (400);
    EXPECT_EQ (slot->getBounds(), target);

    // The dark skin's backdrop: black at 0x8F over the page, where the slot leaves the rack free.
    const auto image = GuiHarness::snapshot (*bay);
    const auto background = bay->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    // The focused slot leaves 40 pixels free at the right and bottom of the rack, and this point
    // lies in the middle of that strip.
    EXPECT_TRUE (pixelIs (image, rack.getRight() - 20, rack.getBottom() - 20, background.overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 0x8f)), 3));

    // A press in the catalogue keeps the focus; one on the margin beside the rack leaves it.
    gui.click (*bay, { 15.0f, 300.0f });
    EXPECT_EQ (bay->getFocusedSlot(), slot);
    // x 1068 lies to the right of the rack, which ends at 1062.
    gui.click (*bay, { (float) bay->getWidth() - 4.0f, 300.0f });
    EXPECT_EQ (bay->getFocusedSlot(), nullptr);
    EXPECT_EQ (rack.getViewPosition(), juce::Point<int> (230, 0)) << "scrolled back";
    EXPECT_TRUE (bay->getSlots()[0]->isVisible());
    EXPECT_FALSE (slot->getPanel()->expanded);
    EXPECT_EQ ((int) state().getChildWithName ("VavavovuzUI")["focusedIndex"], -1);

    // Escape, from the focused slot, leaves the focused view; its own F button does too.
    gui.click (f, f.getLocalBounds().getCentre().toFloat());
    ASSERT_EQ (bay->getFocusedSlot(), slot);
    // The key goes to a button inside the slot and not to the page, so it must also work from
    // there.
    EXPECT_TRUE (gui.keyPress (f, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (bay->getFocusedSlot(), nullptr);
    gui.pump (400);
    gui.click (f, f.getLocalBounds().getCentre().toFloat());
    ASSERT_EQ (bay->getFocusedSlot(), slot);
    gui.pump (400);
    gui.click (f, f.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (bay->getFocusedSlot(), nullptr);
}

TEST_F (FxBayTest, TheEqFocusesOnItsWideAreaBehindAShortTransition)
{
    clearChain();
    bay->addModule (2, 0);
    auto* eq = bay->addModule (kOmbrixEqModuleType, 1);
    ASSERT_NE (eq, nullptr);
    bay->layoutModules (true);
    struct Case
    {
        int pageWidth, viewport, width;
    };
    // The viewport is the page less the catalogue and 30 pixels: 851 - 121 - 30 = 700. The EQ is
    // 20 narrower than an 889 viewport, but stays 839 wide in one of 700, where the rack has to
    // scroll, and only 1040 in one of 1200.
    for (const auto& c : { Case { 851, 700, 839 }, Case { 1072, 889, 869 }, Case { 1430, 1200, 1040 } })
    {
        bay->setSize (c.pageWidth, 670);
        ASSERT_EQ (bay->getRackViewport().getWidth(), c.viewport);
        bay->toggleFocus (eq);
        // The bounds are read straight away: the EQ takes its final size at once, and the overlay
        // covers the change.
        EXPECT_EQ (eq->getBounds(), Rect (10, 10, c.width, 520)) << c.viewport;
        EXPECT_GE (bay->getRackViewport().getViewedComponent()->getWidth(), c.width + 30);
        ASSERT_NE (bay->getTransitionOverlay(), nullptr);
        EXPECT_EQ (bay->getTransitionOverlay()->getName(), "OmbrixEQFocusTransition");
        EXPECT_EQ (eq->getAlpha(), 0.0f) << "the snapshot stands in for it";
        const auto started = juce::Time::getMillisecondCounter();
        ASSERT_TRUE (gui.pumpUntil ([&]
                                    { return bay->getTransitionOverlay() == nullptr; },
                                    2000));
        // Unsigned subtraction gives the right elapsed time even if the millisecond counter wraps
        // in between.
        EXPECT_LE (juce::Time::getMillisecondCounter() - started, 290u + 250u) << "gone by its deadline (with room for a busy machine)";
        EXPECT_EQ (eq->getAlpha(), 1.0f);

        bay->toggleFocus (eq);
        EXPECT_EQ (bay->getFocusedSlot(), nullptr);
        EXPECT_EQ (eq->getBounds(), Rect (240, 10, 220, 320)) << "back in its column";
        bay->toggleFocus (eq); // a focus change inside the transition completes the running one at once
        bay->returnToOverview();
        ASSERT_TRUE (gui.pumpUntil ([&]
                                    { return bay->getTransitionOverlay() == nullptr; },
                                    2000));
        // However the transitions were cut short, the EQ must not be left transparent. The page is
        // back in the overview here, ready for the next width.
        EXPECT_EQ (eq->getAlpha(), 1.0f);
    }
}
TEST_F (FxBayTest, TheEqSlotShowsItsOwnPanelWhoseBandAndAnalyserChoiceSurviveARebuild)
{
    clearChain();
    auto* slot = bay->addModule (kOmbrixEqModuleType, 0);
    ASSERT_NE (slot, nullptr);
    auto* eq = dynamic_cast<VavavovuzOmbrixEQPanel*> (slot->getPanel());
    ASSERT_NE (eq, nullptr);
    EXPECT_FALSE (eq->isAnalyzerEnabled()) << "a new panel starts with its analyser off";
    EXPECT_FALSE (eq->getInstanceId().isEmpty()) << "bound to the instance the bay inserted";

    eq->selectBand (3);
    eq->setAnalyzerEnabled (true);
    bay->writeBayState();
    bay->rebuildFromEngine();
    // Fetched again from the slot list, since the rebuild replaces the slots and their panels.
    auto* rebuilt = dynamic_cast<VavavovuzOmbrixEQPanel*> (bay->getSlots()[0]->getPanel());
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_EQ (rebuilt->getSelectedBand(), 3);
    EXPECT_TRUE (rebuilt->isAnalyzerEnabled());

    bay->toggleFocus (bay->getSlots()[0]);
    EXPECT_TRUE (rebuilt->expanded);
    EXPECT_FALSE (rebuilt->getGraph().isCompact());
    EXPECT_TRUE (rebuilt->getModeButton (0).isVisible());
    EXPECT_TRUE (gui.keyPress (*bay, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (bay->getFocusedSlot(), nullptr) << "Escape leaves the focused view";
    EXPECT_TRUE (rebuilt->getGraph().isCompact());
}

TEST_F (FxBayTest, OnTheEditorsFxPageAClickedCardReachesTheAudioChain)
{
    // This page is the editor's own and does not use the recording engine, so the result is
    // checked on the processor's engine.
    auto* page = showEditorsFxPage();
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (page->isShowing());
    ASSERT_EQ (page->getCards().size(), 11u);

    auto& delay = *page->getCards()[2];
    ASSERT_EQ (delay.title, "Delay");
    gui.click (delay, { 40.0f, 30.0f });
    ASSERT_EQ (page->getSlots().size(), 1);
    EXPECT_TRUE (page->getSlots()[0]->isShowing());

    processor->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    processor->processBlock (buffer, midi);
    // Read after a block has been processed, so it counts what the audio side has taken up and not
    // only what the rack lists.
    EXPECT_EQ (fx().getNumAudioModules(), 1) << "the Delay plays";
    processor->releaseResources();
}

TEST_F (FxBayTest, OnTheFxPageTheFocusedEqShowsItsLiveCurveAndADraggedHandleReshapesTheSound)
{
    auto* page = showEditorsFxPage();
    ASSERT_NE (page, nullptr);
    ASSERT_NE (page->addModule (kOmbrixEqModuleType, 0), nullptr); // its card sits below the catalogue's fold
    ASSERT_EQ (page->getSlots().size(), 1);
    auto* slot = page->getSlots()[0];
    page->toggleFocus (slot);
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return page->getTransitionOverlay() == nullptr; },
                                2000));
    auto* eq = dynamic_cast<VavavovuzOmbrixEQPanel*> (slot->getPanel());
    ASSERT_NE (eq, nullptr);
    ASSERT_TRUE (eq->isShowing());
    eq->setAnalyzerEnabled (true);

    processor->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    // Runs blocks of 256 samples on the test's own thread. The events are cleared after each
    // block, so a note-on is sent once and the note is then held.
    auto play = [&] (int blocks)
    {
        for (int i = 0; i < blocks; ++i)
        {
            processor->processBlock (buffer, midi);
            midi.clear();
        }
    };
    play (8);
    // Called by hand, so the panel picks up the engine's values at this point and the test does
    // not depend on a timer.
    eq->tick();
    ASSERT_TRUE (eq->getGraph().hasEffectiveSettings()) << "the module's curve reaches the graph";

    auto& graph = eq->getGraph();
    const auto lane = slot->lane;
    // Parameter ids count the bands from 1 and the graph and engine from 0, so "b3" belongs to
    // handle 2.
    auto* gain = processor->parameters.getParameter ("vavavovuz_" + juce::String (lane) + "_oeq_b3_gain");
    ASSERT_NE (gain, nullptr);
    const auto at = graph.getBandHandlePosition (2);
    // 203 pixels of the graph stand for 40 dB, so 6 dB is about 30.5 pixels. y grows downwards, so
    // a raise is subtracted.
    gui.drag (graph, at, at - juce::Point<float> (0.0f, 203.0f / 40.0f * 6.0f));
    EXPECT_NEAR (gain->convertFrom0to1 (gain->getValue()), 6.0f, 0.2f);

    // Forty blocks are 10240 samples, about 0.2 seconds, which gives the EQ time to arrive at the
    // new gain.
    play (40);
    const auto* module = fx().findOeqAtLane ("OmbrixEQ", lane);
    ASSERT_NE (module, nullptr);
    EXPECT_NEAR (module->getLiveBand (2).gainDb, 6.0f, 0.3f) << "the EQ plays the dragged band";
    eq->tick();
    EXPECT_NEAR (eq->getGraph().getEffectiveSettings().bands[2].gainDb, 6.0f, 0.3f) << "and its curve shows it";

    // Played on, the analyser's spectra join the curve.
    EXPECT_TRUE (gui.pumpUntil (
        [&]
        {
            // Each try strikes another note and plays 4096 samples, so the analyser keeps getting
            // sound until it delivers a fresh frame or five seconds have passed.
            midi.addEvent (juce::MidiMessage::noteOn (1, 48, 0.8f), 0);
            play (16);
            eq->tick();
            return eq->getGraph().hasAnalysisFrame() && eq->getGraph().getAnalysisFrame().fresh;
        },
        5000));
    // The picture is only saved to be looked at; nothing is compared with it.
    GuiHarness::save (eq->createComponentSnapshot (eq->getLocalBounds()), "oeq-live.png");
    processor->releaseResources();
}
} // namespace
