// The Note-DNA-aware controls on a real processor, driven through the
// window's peer: with WRITE off they are plain controls; with WRITE armed
// on note 60 a drag, a wheel step or a double-click of the plain slider, a
// choice of the combo box and a click of the toggle write note-local
// values and leave the parameters alone, and undo takes them back.
#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/controls/OmbrixNoteDnaPlainSlider.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/editor/EditorChildFactory.h"

#include <gtest/gtest.h>

#include <memory>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using Attachments = juce::AudioProcessorValueTreeState;

// Numbers under which the controller keeps a note's values. Each must match the parameter its
// control is bound to: kMixTarget goes with MIX, kLinkTarget with FILTER_LINK, kSyncTarget with
// SYNC_MODE and kWarpModeTarget with OSC1_WARP_MODE. With a wrong pairing the tests would read
// another target than the one written.
constexpr int kMixTarget = 18;
constexpr int kLinkTarget = 186;
constexpr int kSyncTarget = 199;
constexpr int kWarpModeTarget = 166;

// One control of each kind, tied to the processor twice: a JUCE attachment joins it to the
// parameter, and bindNoteDna later joins it to the service, which takes over the writes while a
// note is armed.
struct ControlsWindow : juce::Component
{
    explicit ControlsWindow (TarnwickAudioProcessor& p) : processor (p)
    {
        setLookAndFeel (&look);
        setSize (640, 240);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setBounds (40, 60, 80, 80);
        addAndMakeVisible (slider);
        sliderAttachment = std::make_unique<Attachments::SliderAttachment> (p.parameters, "MIX", slider);
        adapter->attach (slider, this, &p.parameters, "MIX", "Mix", juce::Colour (OmbrixPlainSliderReadoutAdapter::kDefaultAccent));

        // The list must be filled before the attachment is made, because the attachment selects
        // the item for the parameter's current value as it is constructed. Item IDs start at 1,
        // since JUCE uses 0 for no selection.
        if (auto* sync = dynamic_cast<juce::AudioParameterChoice*> (p.parameters.getParameter ("SYNC_MODE")))
            combo.addItemList (sync->choices, 1);
        combo.setBounds (200, 90, 120, 24);
        addAndMakeVisible (combo);
        comboAttachment = std::make_unique<Attachments::ComboBoxAttachment> (p.parameters, "SYNC_MODE", combo);

        if (auto* warp = dynamic_cast<juce::AudioParameterChoice*> (p.parameters.getParameter ("OSC1_WARP_MODE")))
            dropdown.addItemList (warp->choices, 1);
        dropdown.setBounds (200, 150, 120, 24);
        addAndMakeVisible (dropdown);
        dropdownAttachment = std::make_unique<Attachments::ComboBoxAttachment> (p.parameters, "OSC1_WARP_MODE", dropdown);

        toggle.setBounds (380, 90, 80, 24);
        addAndMakeVisible (toggle);
        toggleAttachment = std::make_unique<Attachments::ButtonAttachment> (p.parameters, "FILTER_LINK", toggle);
    }

    /** Binds every control to the service, as the editor's pages do. */
    void bindNoteDna (NoteDnaInteractionService* service)
    {
        adapter->bindNoteDna (service);
        combo.bind (service, processor.parameters, "SYNC_MODE");
        dropdown.bind (service, &processor.parameters, "OSC1_WARP_MODE");
        toggle.bind (service, processor.parameters, "FILTER_LINK");
    }

    // The adapter and the attachments refer to the controls and are released while those still
    // exist. The look-and-feel is cleared last, because it is a member and is gone before the
    // Component base class is destroyed.
    ~ControlsWindow() override
    {
        adapter.reset();
        sliderAttachment.reset();
        comboAttachment.reset();
        dropdownAttachment.reset();
        toggleAttachment.reset();
        setLookAndFeel (nullptr);
    }

    TarnwickAudioProcessor& processor;
    CustomLookAndFeel look { ThemeID::black };
    OmbrixNoteDnaPlainSlider slider;
    OmbrixNoteDnaDiscreteComboBox combo;
    OmbrixNoteDnaDiscreteDropdown dropdown;
    OmbrixNoteDnaDiscreteToggleButton toggle { "LINK" };
    std::unique_ptr<Attachments::SliderAttachment> sliderAttachment;
    std::unique_ptr<Attachments::ComboBoxAttachment> comboAttachment, dropdownAttachment;
    std::unique_ptr<Attachments::ButtonAttachment> toggleAttachment;
    std::unique_ptr<OmbrixPlainSliderReadoutAdapter> adapter = makePlainSliderReadoutAdapter();
};

class NoteDnaControls : public ::testing::Test
{
protected:
    // The order follows the dependencies: the window needs the processor's parameters, the service
    // needs both, and the controls can be bound only once the service exists.
    void SetUp() override
    {
        OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
        processor = std::make_unique<TarnwickAudioProcessor>();
        window = std::make_unique<ControlsWindow> (*processor);
        service = std::make_unique<NoteDnaInteractionService> (noteDnaServiceContextOf (*processor), window.get());
        window->bindNoteDna (service.get());
        gui.show (*window);
    }

    void TearDown() override
    {
        // A menu closes through the message loop, so the short pump lets its callback arrive while
        // the window is still there. After that the window goes before the service its controls
        // are bound to, and the processor goes last.
        juce::PopupMenu::dismissAllActiveMenus();
        GuiHarness::pump (30);
        window.reset();
        service.reset();
        processor.reset();
    }

    // Arming is a toggle, so WRITE must be off when this is called; on an armed service it would
    // disarm. The ASSERT leaves only this helper, not the test that called it.
    void armOn (int note)
    {
        service->toggleWriteArm();
        service->selectNote (note);
        ASSERT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);
    }

    NoteDnaController& controller() { return processor->getNoteDnaLockStore().getController(); }

    /** One undo, with the restore's notifications delivered before the next one. */
    void undo()
    {
        processor->getSoundState().undo();
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return ! processor->getSoundState().isStateLoadInProgress(); }));
    }
    // The effective value is the note's own lock if it has one and the parameter's value
    // otherwise, so a note without locks reads 0.5 here while MIX is at 0.5.
    float mixOn (int note) { return controller().getEffectiveValue (note, kMixTarget); }
    float mix() { return processor->parameters.getRawParameterValue ("MIX")->load(); }
    juce::Point<float> centreOf (juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }

    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<ControlsWindow> window;
    std::unique_ptr<NoteDnaInteractionService> service;
};

TEST_F (NoteDnaControls, ADragWritesTheNoteAndLeavesTheParameterAndUndoTakesItBack)
{
    auto& slider = window->slider;
    armOn (60);
    // The note has no lock yet and follows the parameter, which gives the drag a known start of
    // 0.5.
    ASSERT_NEAR (mixOn (60), 0.5f, 1.0e-4f);

    const auto c = centreOf (slider);
    gui.mouseMove (slider, c); // no button left down by an earlier test
    gui.mouseDown (slider, c);
    // The press alone opens the gesture, before the pointer has moved.
    EXPECT_EQ (slider.getWriteMode(), 1);
    EXPECT_EQ (service->getState(), NoteDnaInteractionService::State::Capturing);
    // Four moves of 25 px make 100 px in total. At 0.005 per pixel that is +0.5, which takes the
    // note from 0.5 to 1.0, the top of the range.
    for (int step = 1; step <= 4; ++step)
        gui.mouseDrag (slider, c.translated (25.0f * step, 0.0f));
    EXPECT_NEAR (slider.getValue(), 1.0, 1.0e-4) << "the slider shows the note's value while it writes";
    EXPECT_EQ (service->readoutOverlay.getTitle(), "OSCILLATOR MIX") << "the write's own card, not the slider's";
    // The adapter may not have made its card at all, so a null pointer is as good as a hidden
    // card.
    auto* plainCard = window->adapter->getOverlay();
    EXPECT_TRUE (plainCard == nullptr || ! plainCard->isCardShown()) << "the slider's BASE card gives way";
    EXPECT_TRUE (service->readoutOverlay.getValueText().startsWith ("LOCAL "));
    EXPECT_EQ (service->readoutOverlay.getDetailText(), juce::String::fromUTF8 ("C4 \xc2\xb7 REL"));
    gui.mouseUp (slider, c.translated (100.0f, 0.0f));

    EXPECT_NEAR (mixOn (60), 1.0f, 1.0e-4f) << "100 px right is +0.5 normalised";
    EXPECT_NEAR (mix(), 0.5f, 1.0e-6f) << "the parameter does not move";
    EXPECT_NEAR (slider.getValue(), 0.5, 1.0e-4) << "after the release the slider shows the parameter";
    EXPECT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);
    EXPECT_TRUE (service->getNotesWithLocks().test (60));

    undo();
    EXPECT_TRUE (controller().getNoteLocks (60).empty()) << "one undo step takes the whole drag back";
    // The service learns of the undo when it is polled, so its state is looked at only after this
    // call.
    service->poll();
    EXPECT_TRUE (service->isIdle()) << "the replaced store disarms WRITE";
    EXPECT_FALSE (service->getNotesWithLocks().test (60));
}

TEST_F (NoteDnaControls, WithShiftADragMovesAFifthAndARefusedPressMovesNothing)
{
    auto& slider = window->slider;
    armOn (60);
    // Upward movement counts like movement to the right. With Shift, 100 px give 0.1 where a plain
    // drag gives 0.5, so the note goes from 0.5 to 0.6.
    gui.drag (slider, centreOf (slider), centreOf (slider).translated (0.0f, -100.0f), 8,
              juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    EXPECT_NEAR (mixOn (60), 0.6f, 1.0e-4f) << "100 px up with Shift is +0.1";

    // Switching WRITE off and on again drops the chosen note but keeps the lock already written,
    // so the 0.6 can be checked once more after the refused drag.
    service->toggleWriteArm();
    service->toggleWriteArm(); // armed, no note
    gui.drag (slider, centreOf (slider), centreOf (slider).translated (80.0f, 0.0f));
    EXPECT_EQ (slider.getWriteMode(), 0);
    EXPECT_NEAR (mix(), 0.5f, 1.0e-6f) << "refused: the parameter stays";
    EXPECT_NEAR (mixOn (60), 0.6f, 1.0e-4f);
    EXPECT_EQ (service->readoutOverlay.getValueText(), "CHOOSE A NOTE");
}

TEST_F (NoteDnaControls, EachWheelStepIsOneCompleteGesture)
{
    auto& slider = window->slider;
    armOn (60);
    // One step is worth 0.15, hence 0.5 to 0.65. With Shift it is a fifth of that, 0.03, hence
    // 0.65 to 0.68.
    gui.wheel (slider, centreOf (slider), 1.0f);
    EXPECT_NEAR (mixOn (60), 0.65f, 1.0e-4f);
    EXPECT_EQ (slider.getWriteMode(), 0);
    EXPECT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected) << "the step ended its gesture";
    EXPECT_NEAR (slider.getValue(), 0.5, 1.0e-4);

    gui.wheel (slider, centreOf (slider), 1.0f, 0.0f, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (mixOn (60), 0.68f, 1.0e-4f) << "Shift: 0.03";
    EXPECT_NEAR (mix(), 0.5f, 1.0e-6f);

    undo();
    EXPECT_NEAR (mixOn (60), 0.65f, 1.0e-4f) << "the second step was its own undo step";
    // The first step had created the lock, so undoing it removes the lock altogether and does not
    // leave one holding 0.5.
    undo();
    EXPECT_TRUE (controller().getNoteLocks (60).empty());
}

TEST_F (NoteDnaControls, WhileArmedADoubleClickSetsTheNotesDefaultAndNeverResetsTheParameter)
{
    auto& slider = window->slider;
    // Turns on the Slider's own reset, so that a double-click reaching it would be seen as MIX
    // jumping to 0.5.
    slider.setDoubleClickReturnValue (true, 0.5);
    processor->parameters.getParameter ("MIX")->setValueNotifyingHost (0.8f);
    GuiHarness::pump (30);
    armOn (60);
    // Three different values tell the outcomes apart: the parameter is at 0.8, the note at 0.2 and
    // the default is 0.5. Only the note may end up at 0.5.
    ASSERT_TRUE (controller().setLock (60, kMixTarget, 1, 0.2f));

    gui.doubleClick (slider, centreOf (slider));
    GuiHarness::pump (30);
    EXPECT_NEAR (mix(), 0.8f, 1.0e-4f) << "the double-click arrives after the release and must not reach the Slider";
    EXPECT_NEAR (mixOn (60), 0.5f, 1.0e-4f) << "the note takes the parameter default";
    EXPECT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);

    // WRITE goes off, and the same double-click now has to do what was forbidden above: take MIX
    // from 0.8 to 0.5.
    service->toggleWriteArm();
    gui.doubleClick (slider, centreOf (slider));
    GuiHarness::pump (30);
    EXPECT_NEAR (mix(), 0.5f, 1.0e-4f) << "WRITE off: the plain reset";
}

TEST_F (NoteDnaControls, TheToggleInvertsTheNotesIndexAndKeepsShowingTheParameter)
{
    auto& toggle = window->toggle;
    armOn (60);
    ASSERT_EQ (controller().getEffectiveDiscreteIndex (60, kLinkTarget), 0);
    gui.click (toggle, centreOf (toggle));
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kLinkTarget), 1);
    EXPECT_FALSE (toggle.getToggleState()) << "the button shows the parameter's own state";
    EXPECT_LT (processor->parameters.getRawParameterValue ("FILTER_LINK")->load(), 0.5f);
    // The button has shown off all along, while the note is at 1. Getting back to 0 shows that the
    // click inverts the note's index; inverting the button's state would have written 1 again.
    gui.click (toggle, centreOf (toggle));
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kLinkTarget), 0);

    service->toggleWriteArm();
    gui.click (toggle, centreOf (toggle));
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_GT (processor->parameters.getRawParameterValue ("FILTER_LINK")->load(), 0.5f) << "WRITE off: a plain toggle";
}

TEST_F (NoteDnaControls, TheComboOpensTheNoteChoiceMenuAndAChoiceWritesTheNoteOnly)
{
    auto& combo = window->combo;
    armOn (60);
    // The menu is a desktop window of its own and opens through the message loop. Counting the
    // windows beforehand tells when it is there, and the newest one is then the last in the list.
    const auto windowsBefore = GuiHarness::desktopWindows().size();
    gui.click (combo, centreOf (combo));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return GuiHarness::desktopWindows().size() > windowsBefore; }));
    EXPECT_EQ (combo.getBinding().getGestureState(), 1);
    EXPECT_FALSE (combo.isPopupActive()) << "the note-choice menu, not the box's own list";

    auto* menu = GuiHarness::desktopWindows().back();
    // Nothing is highlighted when the menu opens, so the first press of the down key lands on the
    // first entry and the third on index 2. Return then picks it.
    gui.keyPress (*menu, juce::KeyPress (juce::KeyPress::downKey));
    gui.keyPress (*menu, juce::KeyPress (juce::KeyPress::downKey));
    gui.keyPress (*menu, juce::KeyPress (juce::KeyPress::downKey));
    gui.keyPress (*menu, juce::KeyPress (juce::KeyPress::returnKey));
    // The choice is delivered through the message loop after the key press. A gesture state of 0
    // means that it has arrived and the write is finished, so the values can be read.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return combo.getBinding().getGestureState() == 0; }));

    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kSyncTarget), 2) << "the third choice";
    EXPECT_EQ (combo.getSelectedItemIndex(), 0) << "the box shows the parameter again";
    EXPECT_LT (processor->parameters.getRawParameterValue ("SYNC_MODE")->load(), 0.5f);

    // Dismissing the menu writes nothing.
    gui.click (combo, centreOf (combo));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return combo.getBinding().getGestureState() == 1; }));
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return combo.getBinding().getGestureState() == 0; }));
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kSyncTarget), 2);

    // The wheel writes one step per event, clamped at the first choice.
    gui.wheel (combo, centreOf (combo), 1.0f);
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kSyncTarget), 1);
    // The note is at 1, so the first of these steps reaches 0 and the second has nowhere left to
    // go.
    gui.wheel (combo, centreOf (combo), 1.0f);
    gui.wheel (combo, centreOf (combo), 1.0f);
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kSyncTarget), 0);
    EXPECT_EQ (combo.getBinding().getGestureState(), 0);
}

TEST_F (NoteDnaControls, AComboDestroyedWithItsMenuOpenRestoresTheNoteAndANonTargetStaysPlain)
{
    armOn (60);
    // Gives the note a lock of its own before the menu opens, so that restoring can be told from
    // merely removing the lock.
    ASSERT_TRUE (controller().setDiscreteLock (60, kSyncTarget, 3));
    auto& combo = window->combo;
    gui.click (combo, centreOf (combo));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return combo.getBinding().getGestureState() == 1; }));
    // Changes the value inside the open gesture from 3 to 1. Without it the note would still be at
    // 3 and the check for the restored lock would prove nothing.
    ASSERT_TRUE (service->writeGesture.setDiscreteValue ("SYNC_MODE", 1));
    // Destroys the combo while its gesture is open; the gesture must be cancelled, not committed.
    // The menu is dismissed only afterwards, so its callback arrives when the box no longer
    // exists.
    window.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    GuiHarness::pump (50);
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kSyncTarget), 3) << "the lock from before the menu is back";
    EXPECT_FALSE (service->writeGesture.isActive());

    // A box bound to a parameter Note DNA cannot lock is a plain box, armed or not.
    window = std::make_unique<ControlsWindow> (*processor);
    window->bindNoteDna (service.get());
    gui.show (*window);
    // Declared before its attachment, so the attachment is destroyed first. Both are locals and
    // are gone before TearDown takes the window and the service away.
    OmbrixNoteDnaDiscreteComboBox plain;
    plain.addItemList ({ "1x (Off)", "2x (High)", "4x (Ultra)" }, 1);
    // A JUCE ComboBox ignores the wheel unless this is switched on.
    plain.setScrollWheelEnabled (true);
    // These are the bounds of the window's dropdown as well. The box is added last and lies on top
    // of it, so the wheel reaches this one.
    plain.setBounds (200, 150, 120, 24);
    window->addAndMakeVisible (plain);
    Attachments::ComboBoxAttachment attachment (processor->parameters, "OVERSAMPLING", plain);
    plain.bind (service.get(), processor->parameters, "OVERSAMPLING");
    gui.wheel (plain, centreOf (plain), -1.0f);
    EXPECT_EQ (plain.getBinding().getGestureState(), 0);
    EXPECT_GT (plain.getSelectedItemIndex(), 0) << "the wheel moved the box itself";
    EXPECT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);
}

TEST_F (NoteDnaControls, DestroyingAControlDuringItsWriteRestoresTheNotesLock)
{
    auto& slider = window->slider;
    armOn (60);
    gui.mouseMove (slider, centreOf (slider));
    gui.mouseDown (slider, centreOf (slider));
    gui.mouseDrag (slider, centreOf (slider).translated (60.0f, 0.0f));
    // 60 px at 0.005 each give +0.3, so the note should be near 0.8. The lower limit is enough to
    // know that a write is under way before the window goes.
    ASSERT_GT (mixOn (60), 0.6f);

    // The button is never released, so the slider's destruction is what ends the gesture. The note
    // had no lock before the press, and going back therefore means having none, not a lock holding
    // 0.5. The reference slider must not be used after this line.
    window.reset();
    EXPECT_NEAR (mixOn (60), 0.5f, 1.0e-4f);
    EXPECT_TRUE (controller().getNoteLocks (60).empty());
    EXPECT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);
}
TEST_F (NoteDnaControls, TheDropdownIsAPlainBoxUnarmedAndArmedItsMenuWritesTheNoteOnly)
{
    auto& box = window->dropdown;
    auto* warpMode = processor->parameters.getParameter ("OSC1_WARP_MODE");
    // The raw value of a choice parameter is its index stored as a float, so it is rounded before
    // being compared as an integer.
    const auto warpIndex = [this]
    { return (int) std::lround (processor->parameters.getRawParameterValue ("OSC1_WARP_MODE")->load()); };

    // Unarmed: its own list, and the wheel moves the parameter through the attachment.
    gui.click (box, centreOf (box));
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return box.isPopupActive(); }))
        << "the box's own list";
    juce::PopupMenu::dismissAllActiveMenus();
    GuiHarness::pumpUntil ([&]
                           { return ! box.isPopupActive(); });
    box.setScrollWheelEnabled (true);
    gui.wheel (box, centreOf (box), -1.0f);
    EXPECT_GT (warpIndex(), 0);
    EXPECT_EQ (box.getBinding().getGestureState(), 0);
    // Puts the parameter back to index 0 after the wheel has moved it, so that the later checks
    // for 0 show that the armed menu left it alone.
    warpMode->setValueNotifyingHost (0.0f);
    GuiHarness::pump (30);

    // Armed: the note menu; the third item writes index 2 for the note only.
    armOn (60);
    // The lock at 4 differs from the parameter's 0, so the current value shown by the menu can
    // only have come from the note.
    ASSERT_TRUE (controller().setDiscreteLock (60, kWarpModeTarget, 4));
    gui.click (box, centreOf (box));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return box.getBinding().getGestureState() == 1; }));
    EXPECT_FALSE (box.isPopupActive()) << "the note-choice menu, not the box's own list";
    EXPECT_EQ (box.getBinding().currentValue(), 4) << "the menu ticks the note's choice";
    auto* menu = GuiHarness::desktopWindows().back();
    // The keyboard starts above the first entry even though the ticked one is index 4, so three
    // presses lead to index 2 here as well.
    for (int i = 0; i < 3; ++i)
        gui.keyPress (*menu, juce::KeyPress (juce::KeyPress::downKey));
    gui.keyPress (*menu, juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return box.getBinding().getGestureState() == 0; }));
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kWarpModeTarget), 2);
    EXPECT_EQ (warpIndex(), 0) << "the parameter stays";
    EXPECT_EQ (box.getSelectedItemIndex(), 0) << "the box shows the parameter again";

    // Dismissing writes nothing and ends the gesture.
    gui.click (box, centreOf (box));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return box.getBinding().getGestureState() == 1; }));
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return box.getBinding().getGestureState() == 0; }));
    EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kWarpModeTarget), 2);
    EXPECT_FALSE (service->writeGesture.isActive());
}

TEST_F (NoteDnaControls, TheDropdownWheelStepsWholeNotchesOnlyWhileEnabled)
{
    auto& box = window->dropdown;
    constexpr auto notch = OmbrixNoteDnaDiscreteDropdown::kWheelNotch;
    // Taken from the box, so that the clamp at the lower end holds however many warp modes the
    // parameter offers.
    const auto last = box.getNumItems() - 1;
    struct Case
    {
        const char* what;
        bool enabled;
        std::vector<float> deltas;
        int expected;
    };
    // Each row starts from index 3. Upward turns lower the index: one notch gives 3 - 1 = 2, two
    // halves give the same, and ten notches stop at 0. Downward turns raise it: one notch gives 4,
    // and twenty stop at the last entry.
    const Case cases[] = {
        { "a notch up is the previous choice", true, { notch }, 2 },
        { "a notch down is the next choice", true, { -notch }, 4 },
        { "a vertical delta of 0 is no step", true, { 0.0f, 0.0f }, 3 },
        { "half notches add up to one step", true, { 0.5f * notch, 0.5f * notch }, 2 },
        { "one half notch is no step yet", true, { 0.5f * notch }, 3 },
        { "a long turn clamps at the first choice", true, { 10.0f * notch }, 0 },
        { "a long turn clamps at the last choice", true, { -20.0f * notch }, last },
        { "a disabled box writes nothing", false, { notch, -notch }, 3 },
    };

    armOn (60);
    for (const auto& c : cases)
    {
        // Sets the start again for each row, so that no row depends on where the one before ended.
        ASSERT_TRUE (controller().setDiscreteLock (60, kWarpModeTarget, 3));
        box.setEnabled (c.enabled);
        for (auto d : c.deltas)
            gui.wheel (box, centreOf (box), d);
        EXPECT_EQ (controller().getEffectiveDiscreteIndex (60, kWarpModeTarget), c.expected) << c.what;
        EXPECT_EQ (box.getBinding().getGestureState(), 0) << c.what;
        // Holds for the disabled box too: the wheel must not fall through to the parameter, whose
        // index stays 0.
        EXPECT_LT (processor->parameters.getRawParameterValue ("OSC1_WARP_MODE")->load(), 0.5f) << c.what;
        // Enabled again before the turn back, because a disabled box would not take that event.
        // The checks of this row are done by then, and the next row sets its own lock.
        box.setEnabled (true);
        gui.wheel (box, centreOf (box), -0.4f * notch); // turning back drops what is left over
    }
}
} // namespace
