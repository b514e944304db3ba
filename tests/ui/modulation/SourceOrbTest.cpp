// The source orbs: the standard row and its labels, route drags from the
// core, the LFO and envelope rings (each edit one gesture) and their menus.
#include "ui/modulation/EnvSourceOrb.h"
#include "ui/modulation/LfoSourceOrb.h"
#include "ui/modulation/SourceOrbFactory.h"

#include "engine/modulation/ModulationSourceTable.h"
#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** One orb of 44 px in a window that can run drags. */
struct OrbWindow : juce::Component, juce::DragAndDropContainer
{
    // The window is the drag container because JUCE looks for one among the parents of the
    // component that starts a drag. Without it the core drags could not start.
    explicit OrbWindow (std::unique_ptr<SourceOrb> orbToShow)
    {
        setSize (60, 60);
        place (std::move (orbToShow));
    }

    /** Shows this orb in place of the one shown. */
    void place (std::unique_ptr<SourceOrb> orbToShow)
    {
        // Assigning destroys the orb shown before, and a JUCE component takes itself out of its
        // parent when it is destroyed, so no removal is needed here. A reference to the old orb is
        // dangling from this line on.
        orb = std::move (orbToShow);
        orb->setBounds (8, 8, 44, 44);
        addAndMakeVisible (*orb);
    }

    std::unique_ptr<SourceOrb> orb;
};

// Counts the gestures on one parameter and the writes made while none is open. A clean edit gives
// one begin, one end and no write outside, which is what a host needs to record it as a single
// change.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    // The pointer is dereferenced at once, so it must not be null, and the parameter must outlive
    // the counter, which removes itself as a listener when it is destroyed.
    explicit GestureCounter (juce::AudioProcessorParameter* p) : parameter (*p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override
    {
        // With no gesture open, this write did not come between a begin and an end. Set a
        // parameter up before making its counter, or the set-up write is counted here.
        if (open == 0)
            ++writesOutsideGesture;
    }
    void parameterGestureChanged (int, bool starting) override
    {
        (starting ? begins : ends) += 1;
        open += starting ? 1 : -1;
    }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0, open = 0, writesOutsideGesture = 0;
};

class SourceOrbs : public ::testing::Test
{
protected:
    // The id must exist: getParameter gives null for an unknown one, and it is dereferenced
    // unchecked.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.parameters.getParameter (id); }

    // Makes the orb without a Note DNA service, so its edits go to the parameters. The caller owns
    // the window and must keep it while it uses the orb.
    std::unique_ptr<OrbWindow> showOrb (int source)
    {
        auto window = std::make_unique<OrbWindow> (makeSourceOrb (processor.parameters, source, nullptr));
        gui.show (*window);
        return window;
    }

    /** A point on the ring (inside the orb square, outside the core) of a 44 px orb. */
    static constexpr juce::Point<float> ringPoint { 22.0f, 6.0f };
    // The orb's centre. The ring point lies 16 pixels straight above it, so a test chooses between
    // a route drag and a value edit by where it presses.
    static constexpr juce::Point<float> corePoint { 22.0f, 22.0f };

    TarnwickAudioProcessor processor;
    GuiHarness gui;
};

// Searches the top level only and returns null if nothing fits. The result belongs to the menu
// passed in, so that menu must stay alive while the pointer is used.
const juce::PopupMenu* findSubMenu (const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == name && it.getItem().subMenu != nullptr)
            return it.getItem().subMenu.get();

    return nullptr;
}

bool hasItem (const juce::PopupMenu& menu, int itemId)
{
    // The second argument makes the iterator go into submenus too, so an item is found at any
    // depth.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID == itemId)
            return true;

    return false;
}
} // namespace

TEST_F (SourceOrbs, TheStandardRowHasSixteenOrbsInOrderAndOtherSourcesNone)
{
    juce::OwnedArray<SourceOrb> orbs;
    buildSourceOrbs (orbs, processor.parameters, nullptr);
    const juce::StringArray shortLabels { "1", "2", "3", "4", "A", "F", "M1", "M2", "5", "6", "7", "8", "V", "N", "ARP", "MW" };
    ASSERT_EQ (orbs.size(), 16);

    for (int i = 0; i < orbs.size(); ++i)
    {
        // The source index comes from the order table and differs from the place in the row: the
        // orb at place 15 stands for source 25.
        const auto source = sourceOrbOrder[(size_t) i];
        EXPECT_EQ (orbs[i]->getSourceIndex(), source);
        EXPECT_EQ (orbs[i]->getShortLabel(), shortLabels[i]);
        EXPECT_EQ (orbs[i]->getLabel(), getSourceOrbLabel (source, false));
        EXPECT_EQ (orbs[i]->isInteractive(), source <= 12) << source;
        EXPECT_EQ (orbs[i]->getColour(), juce::Colour (modulationSourceColour (source)));
    }
    // The kind of orb follows the source too: place 8, labelled 5, is an LFO and place 4, labelled
    // A, an envelope.
    EXPECT_NE (dynamic_cast<LfoSourceOrb*> (orbs[8]), nullptr);
    EXPECT_NE (dynamic_cast<EnvSourceOrb*> (orbs[4]), nullptr);
    EXPECT_EQ (orbs[0]->getColour(), juce::Colour (0xffff4500));
    EXPECT_EQ (orbs[15]->getColour(), juce::Colour (0xff00aeef));

    // These indices have no orb, so the factory gives null and both forms of the label fall back
    // to a question mark. The list includes 0, a negative index and one past the last source in
    // the row.
    for (const auto source : { 0, 16, 20, 23, 24, 26, -1 })
    {
        EXPECT_EQ (makeSourceOrb (processor.parameters, source, nullptr), nullptr) << source;
        EXPECT_EQ (getSourceOrbLabel (source, true), "?");
        EXPECT_EQ (getSourceOrbLabel (source, false), "?");
    }
}

TEST_F (SourceOrbs, ACoreDragStartsAfterMoreThanThreePixelsWithTheSourceId)
{
    // One source with an editor and one without: a route drag from the core has to work for both.
    for (const auto source : { 9, 25 })
    {
        auto window = showOrb (source);
        gui.mouseDown (*window->orb, corePoint);
        // Exactly three pixels is still a press. The drag must begin at the next whole pixel,
        // which the move to 4 checks.
        gui.mouseDrag (*window->orb, corePoint + juce::Point<float> (3.0f, 0.0f));
        EXPECT_FALSE (window->isDragAndDropActive()) << source;

        gui.mouseDrag (*window->orb, corePoint + juce::Point<float> (4.0f, 0.0f));
        ASSERT_TRUE (window->isDragAndDropActive()) << source;
        // The description is a plain int holding the source index. A drop target tells a source
        // from other drags by this type, so it matters as much as the value.
        EXPECT_TRUE (window->getCurrentDragDescription().isInt());
        EXPECT_EQ ((int) window->getCurrentDragDescription(), source);
        gui.mouseUp (*window->orb, corePoint + juce::Point<float> (4.0f, 0.0f));
        // The drag may end some time after the mouse is released. Waiting here keeps the window,
        // which is the drag container, alive until it is over.
        GuiHarness::pumpUntil ([&]
                               { return ! window->isDragAndDropActive(); });
    }
}

TEST_F (SourceOrbs, AnLfoRingDragIsOneGestureOnTheRateAndCoversTheRangeIn180Pixels)
{
    // Starts in the middle so that there is room both ways. Half the range is 90 pixels: up gives
    // 0.5 + 90 / 180 = 1 and down gives 0.5 - 90 / 180 = 0.
    parameter ("LFO1_RATE").setValueNotifyingHost (0.5f);
    auto window = showOrb (1);
    auto& orb = *window->orb;
    ASSERT_NEAR (orb.getDisplayedValue(), 0.5f, 1.0e-3f);

    GestureCounter rate (&parameter ("LFO1_RATE"));
    gui.mouseDown (orb, ringPoint);
    gui.mouseDrag (orb, ringPoint - juce::Point<float> (0.0f, 90.0f));
    EXPECT_NEAR (orb.getDisplayedValue(), 1.0f, 1.0e-3f);
    EXPECT_NEAR (parameter ("LFO1_RATE").getValue(), 1.0f, 1.0e-3f);
    // 140 pixels up would be 0.5 + 140 / 180 = 1.28, so the value has to stop at 1.
    gui.mouseDrag (orb, ringPoint - juce::Point<float> (0.0f, 140.0f));
    EXPECT_FLOAT_EQ (orb.getDisplayedValue(), 1.0f);
    gui.mouseDrag (orb, ringPoint + juce::Point<float> (0.0f, 90.0f));
    EXPECT_NEAR (orb.getDisplayedValue(), 0.0f, 1.0e-3f);
    gui.mouseUp (orb, ringPoint + juce::Point<float> (0.0f, 90.0f));

    EXPECT_FALSE (window->isDragAndDropActive());
    // Four moves, one of them past the end of the range, still make a single gesture, opened by
    // the press and closed by the release.
    EXPECT_EQ (rate.begins, 1);
    EXPECT_EQ (rate.ends, 1);
    EXPECT_EQ (rate.writesOutsideGesture, 0);
}

TEST_F (SourceOrbs, AWheelStepIsOneGestureAndMovesEightHundredthsPerUnit)
{
    struct Case
    {
        int source;
        const char* parameterId;
    };
    // One LFO and one envelope, as each kind of ring writes a different parameter.
    for (const auto& c : { Case { 2, "LFO2_RATE" }, Case { 5, "MSEG_TIME_SCALE" } })
    {
        auto window = showOrb (c.source);
        auto& orb = *window->orb;
        const auto before = orb.getDisplayedValue();
        GestureCounter counter (&parameter (c.parameterId));

        gui.wheel (orb, ringPoint, 0.25f);
        // A wheel step of 0.25 moves the value by 0.25 * 0.08 = 0.02. The parameter's own check
        // below has a wider tolerance than the displayed value.
        EXPECT_NEAR (orb.getDisplayedValue(), before + 0.02f, 2.0e-3f) << c.parameterId;
        EXPECT_NEAR (parameter (c.parameterId).getValue(), before + 0.02f, 0.006f) << c.parameterId;
        EXPECT_EQ (counter.begins, 1);
        EXPECT_EQ (counter.ends, 1);
        EXPECT_EQ (counter.writesOutsideGesture, 0);
    }
}

TEST_F (SourceOrbs, AnOrbWithoutAnEditorOnlyDrags)
{
    // Source 13 is the first one past the interactive range of 1 to 12. It has no menu, and its
    // ring shows a fixed 0.5 that neither a drag nor the wheel changes.
    auto window = showOrb (13);
    auto& orb = *window->orb;
    EXPECT_EQ (orb.buildMenu().getNumItems(), 0);

    gui.mouseDown (orb, ringPoint);
    gui.mouseDrag (orb, ringPoint - juce::Point<float> (0.0f, 40.0f));
    gui.mouseUp (orb, ringPoint - juce::Point<float> (0.0f, 40.0f));
    // A drag that starts on the ring is not a route drag, even on an orb whose ring edits nothing.
    // Only the core starts one.
    EXPECT_FALSE (window->isDragAndDropActive());
    EXPECT_FLOAT_EQ (orb.getDisplayedValue(), 0.5f);

    gui.wheel (orb, corePoint, 1.0f);
    EXPECT_FLOAT_EQ (orb.getDisplayedValue(), 0.5f);
}

TEST_F (SourceOrbs, ASyncTimingItemWritesItsDivisionAndLocksTheLfoToTheBeat)
{
    auto orb = makeSourceOrb (processor.parameters, 3, nullptr);
    auto& division = dynamic_cast<juce::AudioParameterChoice&> (parameter ("LFO3_RATE_SYNC"));
    const auto n = division.choices.size();
    // The test picks the third division, so there must be at least three. The sync switch must
    // also start off, or the later check that the choice turned it on would prove nothing.
    ASSERT_GT (n, 2);
    ASSERT_LT (parameter ("LFO3_SYNC").getValue(), 0.5f);

    const auto menu = orb->buildMenu();
    EXPECT_TRUE (hasItem (menu, LfoSourceOrb::freeRunItem));
    EXPECT_TRUE (hasItem (menu, LfoSourceOrb::beatLockedItem));
    EXPECT_TRUE (hasItem (menu, LfoSourceOrb::freeRateItem));
    EXPECT_TRUE (hasItem (menu, LfoSourceOrb::firstShapeItem));
    const auto* timing = findSubMenu (menu, "Sync timing");
    ASSERT_NE (timing, nullptr);
    EXPECT_EQ (timing->getNumItems(), n);

    juce::PopupMenu::MenuItemIterator it (*timing);
    // The iterator starts before the first item, so three steps land on the third, whose index is
    // 2.
    for (int i = 0; i < 3; ++i)
        it.next();
    const auto third = it.getItem().itemID;
    EXPECT_EQ (third, LfoSourceOrb::firstDivisionItem + 2);

    GestureCounter divisionGestures (&division), syncGestures (&parameter ("LFO3_SYNC"));
    orb->chooseMenuItem (third);
    // A choice parameter spreads its n entries evenly from 0 to 1, so index 2 is stored as 2 / (n
    // - 1). While the LFO is synced the ring shows this position and not the free rate.
    EXPECT_NEAR (parameter ("LFO3_RATE_SYNC").getValue(), 2.0f / (float) (n - 1), 1.0e-4f);
    EXPECT_EQ (division.getIndex(), 2);
    EXPECT_GE (parameter ("LFO3_SYNC").getValue(), 0.5f);
    EXPECT_NEAR (orb->getDisplayedValue(), 2.0f / (float) (n - 1), 1.0e-4f);
    // One menu item writes two parameters, and each write needs a gesture of its own.
    EXPECT_EQ (divisionGestures.begins, 1);
    EXPECT_EQ (syncGestures.begins, 1);
    EXPECT_EQ (divisionGestures.writesOutsideGesture + syncGestures.writesOutsideGesture, 0);

    // Free-running again: the ring shows the free rate and the division is untouched.
    orb->chooseMenuItem (LfoSourceOrb::freeRunItem);
    EXPECT_LT (parameter ("LFO3_SYNC").getValue(), 0.5f);
    EXPECT_NEAR (orb->getDisplayedValue(), parameter ("LFO3_RATE").getValue(), 1.0e-4f);
    // 0 is what a JUCE menu returns when it is closed without a choice, and the second id is one
    // past the last division. Both must leave the division as it was.
    orb->chooseMenuItem (0);
    orb->chooseMenuItem (LfoSourceOrb::firstDivisionItem + n);
    EXPECT_EQ (division.getIndex(), 2);
}

TEST_F (SourceOrbs, ResettingTheMsegTimeScaleWritesTheMiddleOfItsRangeInOneGesture)
{
    auto orb = makeSourceOrb (processor.parameters, 7, nullptr);
    // The reset item depends on the envelope's mode, so it is missing until the MSEG item has been
    // chosen. The menu is built anew for each check because one built earlier would not show the
    // change.
    EXPECT_FALSE (hasItem (orb->buildMenu(), EnvSourceOrb::resetTimeScaleItem));

    orb->chooseMenuItem (EnvSourceOrb::msegItem);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (parameter ("MOD1_MODE_SWITCH")).getIndex(), 1);
    ASSERT_TRUE (hasItem (orb->buildMenu(), EnvSourceOrb::resetTimeScaleItem));

    GestureCounter scale (&parameter ("MSEG_TIME_SCALE"));
    orb->chooseMenuItem (EnvSourceOrb::resetTimeScaleItem);
    // getValue gives the normalised value, so the middle of this parameter's range is stored as
    // 0.7071 and not as 0.5.
    EXPECT_NEAR (parameter ("MSEG_TIME_SCALE").getValue(), 0.7071f, 2.0e-3f);
    EXPECT_NEAR (orb->getDisplayedValue(), 0.7071f, 2.0e-3f);
    EXPECT_EQ (scale.begins, 1);
    EXPECT_EQ (scale.ends, 1);
    EXPECT_EQ (scale.writesOutsideGesture, 0);
}

TEST_F (SourceOrbs, WhileNoteDnaWriteIsArmedTheEnvelopeRingWritesTheNotesLockInstead)
{
    // The index under which the controller keeps the time scale's lock. It has to match the target
    // the ring writes, or the two readings below would compare something else.
    constexpr int kTimeScaleTarget = 111;
    parameter ("AMP_MODE_SWITCH").setValueNotifyingHost (1.0f); // an MSEG envelope gives the time scale a meaning
    // The service needs the window, and the orb needs the service. So the window first shows an
    // orb without a service, which is then replaced by a bound one.
    auto window = showOrb (5);
    NoteDnaInteractionService service (noteDnaServiceContextOf (processor), window.get());
    window->place (makeSourceOrb (processor.parameters, 5, &service)); // as the editor binds its orbs
    auto& orb = dynamic_cast<EnvSourceOrb&> (*window->orb);
    // Arming and then selecting a note brings the service to NoteSelected, the state in which this
    // edit is expected to write a lock. The ASSERT stops the test if that did not happen.
    service.toggleWriteArm();
    service.selectNote (60);
    ASSERT_EQ (service.getState(), NoteDnaInteractionService::State::NoteSelected);

    const auto parameterBefore = parameter ("MSEG_TIME_SCALE").getValue();
    auto& controller = processor.getNoteDnaLockStore().getController();
    const auto noteBefore = controller.getEffectiveValue (60, kTimeScaleTarget);
    GestureCounter scale (&parameter ("MSEG_TIME_SCALE"));

    // The press alone puts the orb into the writing state, before any move, and the release takes
    // it back to None.
    gui.mouseDown (orb, ringPoint);
    EXPECT_EQ (orb.getNoteDnaState(), EnvSourceOrb::NoteDnaState::Writing);
    gui.mouseDrag (orb, ringPoint - juce::Point<float> (0.0f, 45.0f));
    gui.mouseUp (orb, ringPoint - juce::Point<float> (0.0f, 45.0f));

    EXPECT_EQ (orb.getNoteDnaState(), EnvSourceOrb::NoteDnaState::None);
    // 45 pixels are a quarter of the ring's 180, so the lock should move clearly more than 0.1. No
    // gesture may begin on the parameter, or a host would record a change that was not made.
    EXPECT_GT (controller.getEffectiveValue (60, kTimeScaleTarget), noteBefore + 0.1f) << "the note's lock moved";
    EXPECT_FLOAT_EQ (parameter ("MSEG_TIME_SCALE").getValue(), parameterBefore) << "the parameter did not";
    EXPECT_EQ (scale.begins, 0);
    EXPECT_NEAR (orb.getDisplayedValue(), parameterBefore, 1.0e-4f) << "after the edit the ring shows the parameter again";
    service.disarm (false);
}
