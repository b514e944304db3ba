// The on-screen keyboard: its geometry and drawing, the MIDI a user's clicks
// and drags put into the processor's keyboard queue (driven through the
// window's peer and read back from the queue), the expression gesture and
// its macro, the Note DNA note picking, the decay of its lights on the
// activity clock (only the keys whose look changed are repainted, and at
// rest none), and that no note or bend is left hanging when the keyboard is
// hidden or destroyed.
#include "support/GestureCounter.h"
#include "ui/controls/OmbrixKeyboard.h"

#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/editor/EditorChildFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

struct KeyboardWindow : juce::Component
{
    KeyboardWindow (TarnwickAudioProcessor& processor, ActivityClock& clock, int width, int height)
        : keyboard (std::make_unique<OmbrixKeyboard> (keyboardSourcesOf (processor, clock)))
    {
        // The look is set before the keyboard is added, so the child finds it through its parent
        // from its first layout and paint.
        setLookAndFeel (&look);
        // A strip below the keyboard, for the pointer to leave it.
        setSize (width, height + 20);
        // The keyboard sits at the window's origin, so a point has the same coordinates in both;
        // with the default height of 112 the strip covers y 112 to 132.
        keyboard->setBounds (0, 0, width, height);
        addAndMakeVisible (*keyboard);
    }
    ~KeyboardWindow() override
    {
        // Order matters: the keyboard goes while the look it draws with is still set, and the
        // window then lets go of the look before that member is destroyed. JUCE objects to a look
        // that is destroyed while a component still uses it.
        keyboard.reset();
        setLookAndFeel (nullptr);
    }

    CustomLookAndFeel look { ThemeID::black };
    std::unique_ptr<OmbrixKeyboard> keyboard;
};

/** What the keyboard queued since the last call, as the next audio block would take it. */
std::vector<juce::MidiMessage> takeMidi (TarnwickAudioProcessor& processor)
{
    // Reading empties the queue, so two calls in a row never report the same event twice. Tests
    // use that to split a gesture into its press and its release, and call this without using the
    // result to discard events they do not check.
    juce::MidiBuffer block;
    block.ensureSize (4096);
    processor.getPerformance().getKeyboardMidiQueue().drainInto (block, 512);
    std::vector<juce::MidiMessage> messages;
    // A MidiBuffer iterates by sample position and keeps the insertion order of events that share
    // one, so the indices into the result can be used to check which message came first.
    for (const auto event : block)
        messages.push_back (event.getMessage());
    return messages;
}

// Readable text for the failure messages of the size checks: it shows what arrived when the count
// is wrong.
juce::String describe (const std::vector<juce::MidiMessage>& messages)
{
    juce::StringArray parts;
    for (const auto& m : messages)
        parts.add (m.getDescription());
    return parts.joinIntoString ("; ");
}

/** The centre of the lower half of a key, where only it is hit. */
juce::Point<float> lowerCentre (const OmbrixKeyboard::Key& key)
{
    // Black keys cover the top 58 % of the height. With a 112 px keyboard they end at about y 65,
    // while a white key is hit at y 102, clear of its black neighbours. A black key is hit at its
    // own centre.
    const auto b = key.bounds;
    return { b.getCentreX(), key.isBlack ? b.getCentreY() : b.getBottom() - 10.0f };
}

// Keys are stored in note order without gaps, so middle C (60) is index 60 - 24 = 36. There is no
// range check: callers pass notes from 24 to 84.
int indexOfNote (int note)
{
    return note - OmbrixKeyboard::kLowestNote;
}

/** Counts the host gestures of one parameter. */
using OMBRIX::Testing::GestureCounter;

// The fixture gives each test a fresh processor; the window comes later, from open(), because the
// tests choose its size and some prepare the processor first. MIDI is checked at the processor's
// queue, and animation moves when the stepped clock is told to.
class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override { processor = std::make_unique<TarnwickAudioProcessor>(); }
    void TearDown() override
    {
        // The window goes before the processor: a closing keyboard still queues its note-off or
        // centred bend there, so the processor must be alive to receive it. Resetting a window
        // that a test has already closed does nothing.
        window.reset();
        processor.reset();
    }

    // May be called more than once in a test. The new window is built before the assignment
    // destroys the old one, and references to the earlier keyboard or its keys are invalid from
    // then on.
    OmbrixKeyboard& open (int width = 1060, int height = 112)
    {
        window = std::make_unique<KeyboardWindow> (*processor, stepped.clock, width, height);
        gui.show (*window);
        // The pointer starts in the strip below the keyboard with no button down, whatever an
        // earlier test left pressed.
        gui.mouseMove (*window, { 1.0f, (float) window->getHeight() - 5.0f });
        // Drops whatever opening the window, moving the pointer or closing an earlier window has
        // queued, so a test's first read holds its own events alone.
        takeMidi (*processor);
        return *window->keyboard;
    }

    GuiHarness gui;
    // Declared before the window, which is handed a reference to this clock, so it is destroyed
    // after it.
    SteppedActivityClock stepped;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<KeyboardWindow> window;
};

//==============================================================================
TEST_F (KeyboardTest, SixtyOneKeysFromC1ToC6LaidOutBesideTheControlColumn)
{
    // The expected geometry for one window size; the rectangles are in the keyboard's own
    // coordinates.
    struct Case
    {
        int width, height;
        float white, blackWidth, blackHeight;
        juce::Rectangle<int> glide;
        juce::Rectangle<float> label, pitch, mod;
    };
    // The control column takes 60 px and 36 white keys share the rest: (1060 - 60) / 36 = 27.78 px
    // and (600 - 60) / 36 = 15 px. A black key is 65 % as wide and 58 % as high as the keyboard,
    // so 9.75 by 46.4 px in the small case. The strips run from y 39 to 8 px above the bottom: 112
    // - 47 = 65 and 80 - 47 = 33 px high.
    const Case cases[] = {
        { 1060, 112, 1000.0f / 36.0f, 1000.0f / 36.0f * 0.65f, 112.0f * 0.58f, { 20, 16, 20, 20 }, { 4, 8, 52, 8 }, { 4, 39, 24, 65 }, { 32, 39, 24, 65 } },
        { 600, 80, 15.0f, 9.75f, 46.4f, { 20, 16, 20, 20 }, { 4, 8, 52, 8 }, { 4, 39, 24, 33 }, { 32, 39, 24, 33 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        // Opens a new window for this size, so the references below belong to this round of the
        // loop and must not be kept beyond it.
        auto& keyboard = open (c.width, c.height);
        const auto& keys = keyboard.getKeys();
        EXPECT_EQ (keys.front().note, 24);
        EXPECT_EQ (keys.back().note, 84);
        // Five octaves of seven white keys plus the top C make 36; the other 25 of the 61 keys are
        // black.
        EXPECT_EQ (std::count_if (keys.begin(), keys.end(), [] (const auto& k)
                                  { return ! k.isBlack; }),
                   36);

        const auto& c1 = keys[0];
        EXPECT_FLOAT_EQ (c1.bounds.getX(), 60.0f);
        EXPECT_NEAR (c1.bounds.getWidth(), c.white, 1.0e-4);
        const auto& cSharp = keys[1];
        ASSERT_TRUE (cSharp.isBlack);
        EXPECT_NEAR (cSharp.bounds.getWidth(), c.blackWidth, 1.0e-4);
        EXPECT_NEAR (cSharp.bounds.getHeight(), c.blackHeight, 1.0e-4);
        EXPECT_NEAR (cSharp.bounds.getCentreX(), 60.0f + c.white, 1.0e-4) << "black keys straddle the white keys' edge";
        // The hit area is wider than the drawn key by 2 px on either side, hence 4 px in all.
        EXPECT_NEAR (cSharp.hitBounds.getWidth(), c.blackWidth + 4.0f, 1.0e-4);

        EXPECT_EQ (keyboard.getGlideKnob().getBounds(), c.glide);
        EXPECT_EQ (keyboard.getGlideLabelArea(), c.label);
        EXPECT_EQ (keyboard.getPitchStripArea(), c.pitch);
        EXPECT_EQ (keyboard.getModStripArea(), c.mod);

        // Black keys win over the white keys below them, 2 px beyond their drawn edge.
        EXPECT_EQ (keyboard.keyIndexAt ({ cSharp.bounds.getX() - 1.0f, 5.0f }), 1);
        // The same x as above, but 2 px from the bottom and so below the black key's reach: the
        // white C under it answers. In the small case the point is x 69.1, inside C's 60 to 75.
        EXPECT_EQ (keyboard.keyIndexAt ({ cSharp.bounds.getX() - 1.0f, (float) c.height - 2.0f }), 0);
        EXPECT_EQ (keyboard.keyIndexAt ({ 30.0f, 5.0f }), -1) << "the control column holds no key";
    }
}

TEST_F (KeyboardTest, DrawsDarkKeysWithGapsBlackKeysWithShadowsAndARootBarOnEveryC)
{
    auto& keyboard = open();
    const auto image = GuiHarness::snapshot (keyboard);
    GuiHarness::save (image, "keyboard.png");

    const auto& keys = keyboard.getKeys();
    // D is a white key without a root bar, which makes it the reference for the plain key colour.
    const auto& d3 = keys[(size_t) indexOfNote (50)];
    const auto& cSharp = keys[1];

    // Row 90 lies between the end of the black keys at about 65 and the start of the root bars at
    // 108, so a white key shows its bare colour there.
    EXPECT_TRUE (pixelIs (image, (int) d3.bounds.getCentreX(), 90, juce::Colour (0xff1a1c20)));
    // The 2 px gap between two white keys shows the background.
    const auto edge = (int) std::floor (d3.bounds.getRight());
    // The edge falls on a fraction of a pixel: 60 + 16 * 27.78 = 504.4, so column 504 is read, and
    // the tolerance of 3 allows for antialiasing.
    EXPECT_TRUE (pixelIs (image, edge, 90, juce::Colour (0xff08090b), 3));
    EXPECT_TRUE (pixelIs (image, (int) cSharp.bounds.getCentreX(), 30, juce::Colour (0xff000000)));
    // The shadow, 2 px right of and below the black key, darkens the white key beside it.
    const auto shadow = juce::Colour (0xff1a1c20).overlaidWith (juce::Colour (0x80000000));
    EXPECT_TRUE (pixelIs (image, (int) cSharp.bounds.getRight() + 1, (int) cSharp.bounds.getBottom() + 1, shadow, 4));

    // The expected colour is the translucent bar laid over the key: alpha 0x59 is 89 of 255, about
    // 35 %.
    const auto rootBar = juce::Colour (0xff1a1c20).overlaidWith (juce::Colour (0x5900e0ff));
    for (const auto note : { 24, 36, 48, 60, 72, 84 })
    {
        const auto& c = keys[(size_t) indexOfNote (note)];
        // At this height the bar fills rows 108 to 111, so row 110 is inside it and row 106 just
        // above it.
        EXPECT_TRUE (pixelIs (image, (int) c.bounds.getCentreX(), 110, rootBar, 3)) << "C at note " << note;
        EXPECT_TRUE (pixelIs (image, (int) c.bounds.getCentreX(), 106, juce::Colour (0xff1a1c20), 3)) << "the bar is 4 px high";
    }
    EXPECT_TRUE (pixelIs (image, (int) d3.bounds.getCentreX(), 110, juce::Colour (0xff1a1c20), 3)) << "only C carries the root bar";
}

//==============================================================================
TEST_F (KeyboardTest, AClickPlaysTheKeyAtVelocity127OnChannel1AndItsReleaseStopsIt)
{
    auto& keyboard = open();
    const auto& key = keyboard.getKeys()[(size_t) indexOfNote (60)];

    // Press and release are sent apart so that the queue can be read between them; a single click
    // would mix both messages.
    gui.mouseDown (keyboard, lowerCentre (key));
    auto midi = takeMidi (*processor);
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    // The raw status byte checks type and channel at once: the high half 9 is a note-on and the
    // low half 0 is channel 1.
    EXPECT_EQ (midi[0].getRawData()[0], 0x90);
    EXPECT_EQ (midi[0].getRawData()[1], 60);
    EXPECT_EQ (midi[0].getRawData()[2], 127);

    gui.mouseUp (keyboard, lowerCentre (key));
    midi = takeMidi (*processor);
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    // isNoteOff() also accepts a note-on with velocity 0, so either form of release passes.
    EXPECT_TRUE (midi[0].isNoteOff());
    EXPECT_EQ (midi[0].getNoteNumber(), 60);
    EXPECT_EQ (midi[0].getChannel(), 1);
}

TEST_F (KeyboardTest, ThePitchStripBendsWhileHeldAndCentresOnReleaseTheModStripStays)
{
    auto& keyboard = open();
    const auto pitch = keyboard.getPitchStripArea();
    const auto mod = keyboard.getModStripArea();

    // The top edge of the strip is the full upward bend, 16383, the largest value 14 bits can
    // hold; the centre is 8192.
    gui.mouseDown (keyboard, { pitch.getCentreX(), pitch.getY() });
    auto midi = takeMidi (*processor);
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    EXPECT_TRUE (midi[0].isPitchWheel());
    EXPECT_EQ (midi[0].getPitchWheelValue(), 16383);
    gui.mouseUp (keyboard, { pitch.getCentreX(), pitch.getY() });
    midi = takeMidi (*processor);
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    EXPECT_EQ (midi[0].getPitchWheelValue(), 8192);

    gui.click (keyboard, pitch.getCentre());
    EXPECT_TRUE (takeMidi (*processor).empty()) << "the middle is 8192, which was the last value sent";

    // Half of 127 is 63.5, which is sent as 64. One message for the whole click also shows that
    // the release sends nothing, unlike the pitch strip.
    gui.click (keyboard, mod.getCentre());
    midi = takeMidi (*processor);
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    EXPECT_TRUE (midi[0].isControllerOfType (1));
    EXPECT_EQ (midi[0].getControllerValue(), 64);
    EXPECT_FLOAT_EQ (keyboard.getModPosition(), 0.5f) << "releasing the mod strip keeps its position";
}

TEST_F (KeyboardTest, ARightClickOpensTheExpressionMenuAndSoundsNothing)
{
    auto& keyboard = open();
    const auto key = lowerCentre (keyboard.getKeys()[10]);
    gui.mouseDown (keyboard, key, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (takeMidi (*processor).empty());
    EXPECT_EQ (keyboard.getHeldKeyIndex(), -1);
    // The open menu is closed before the button comes up, so it cannot stay on screen and take
    // input meant for a later step.
    juce::PopupMenu::dismissAllActiveMenus();
    gui.mouseUp (keyboard, key, juce::ModifierKeys::rightButtonModifier);
    // Gives the message loop time to deliver what the dismissed menu left pending, so that a late
    // callback would show up in the check below.
    GuiHarness::pump (30);
    EXPECT_TRUE (takeMidi (*processor).empty());

    // What it opens: the target submenu with the current choice ticked.
    keyboard.handleExpressionMenuResult (104);
    juce::StringArray lines;
    const auto menu = keyboard.buildExpressionMenu();
    // The second argument makes the iterator descend into submenus, so the macros follow their
    // parent item in one flat list. "# " marks a section header and "*" the ticked item.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        lines.add ((it.getItem().isSectionHeader ? "# " : "") + juce::String (it.getItem().isTicked ? "*" : "") + it.getItem().text);
    // Result 104 is 100 plus the zero-based macro index 4, which the menu shows as Macro 5.
    EXPECT_EQ (lines.joinIntoString (" | "),
               "# Keyboard Expression | Expression Target | Off | Macro 1 | Macro 2 | Macro 3 | Macro 4 | *Macro 5 | Macro 6 | Macro 7 | Macro 8");
}

TEST_F (KeyboardTest, AGlissandoRetriggersOnlyAfterNinePixelsOfTravel)
{
    auto& keyboard = open();
    const auto& d = keyboard.getKeys()[(size_t) indexOfNote (50)];
    const auto y = d.bounds.getBottom() - 10.0f;
    // Pressing 3 px inside D's right edge puts a drag of 8 px already 5 px into E, so the first
    // check proves that crossing the edge alone is not enough. The row near the bottom keeps the
    // black key between them out of the way.
    const juce::Point<float> press (d.bounds.getRight() - 3.0f, y);

    gui.mouseDown (keyboard, press);
    takeMidi (*processor);
    gui.mouseDrag (keyboard, press + juce::Point<float> (8.0f, 0.0f));
    EXPECT_TRUE (takeMidi (*processor).empty()) << "8 px onto the next key: no retrigger";
    EXPECT_EQ (keyboard.getKeys()[(size_t) keyboard.getHeldKeyIndex()].note, 50);

    // Travel is counted from the press, not from the previous drag position: this point is just 1
    // px past the last one, yet 9 px from the start, and it retriggers.
    gui.mouseDrag (keyboard, press + juce::Point<float> (9.0f, 0.0f));
    const auto midi = takeMidi (*processor);
    // The old note must end before the new one starts, so the order of the two messages is checked
    // as well as their number.
    ASSERT_EQ (midi.size(), 2u) << describe (midi);
    EXPECT_TRUE (midi[0].isNoteOff());
    EXPECT_EQ (midi[0].getNoteNumber(), 50);
    EXPECT_TRUE (midi[1].isNoteOn());
    EXPECT_EQ (midi[1].getNoteNumber(), 52);
    EXPECT_EQ (midi[1].getVelocity(), 127);
    gui.mouseUp (keyboard, press + juce::Point<float> (9.0f, 0.0f));
}

TEST_F (KeyboardTest, ExpressionRisesOneFullRangePerHundredPixelsAndDrivesTheTargetMacroInOneGesture)
{
    auto& keyboard = open();
    const auto& key = keyboard.getKeys()[(size_t) indexOfNote (48)];
    const auto start = lowerCentre (key);

    // No target: only the drawn bar moves, and the next press starts where this one ended.
    gui.drag (keyboard, start, start - juce::Point<float> (0.0f, 50.0f), 10);
    // 50 px upwards at 100 px per full range gives 0.5.
    EXPECT_NEAR (keyboard.getExpressionValue(), 0.5f, 1.0e-4);
    EXPECT_NEAR (keyboard.currentExpressionValue(), 0.5f, 1.0e-4);

    auto* macro3 = processor->parameters.getParameter ("MACRO3");
    ASSERT_NE (macro3, nullptr);
    // A start value that differs from the 0.5 left by the first drag, so the result tells which of
    // the two the next drag builds on.
    macro3->setValueNotifyingHost (0.2f);
    keyboard.handleExpressionMenuResult (102);
    EXPECT_EQ ((int) processor->parameters.state.getProperty ("ombrixKeyboardExpressionTargetMacro"), 2);

    // Created after the macro and the target are set, so the counts cover the drag alone.
    GestureCounter gestures (*macro3);
    gui.drag (keyboard, start, start - juce::Point<float> (0.0f, 30.0f), 6);
    // The drag starts from the macro's own value: 0.2 + 30 / 100 = 0.5. Starting from the bar's
    // earlier 0.5 would have ended at 0.8.
    EXPECT_NEAR (macro3->getValue(), 0.5f, 1.0e-3);
    // More than one change shows that the macro follows the pointer during the drag instead of
    // jumping once at its end.
    EXPECT_GT (gestures.changes, 1);
    EXPECT_EQ (gestures.begins, 1) << "the whole drag is one change gesture";
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (KeyboardTest, TheStoredExpressionTargetIsClampedAndTheMenuWritesIt)
{
    auto& keyboard = open();
    // A ValueTree is a handle to shared data, so writing through this copy changes the processor's
    // own state.
    auto state = processor->parameters.state;
    // Pairs of stored value and expected target. The valid range is -1 (off) to 7 (the eighth
    // macro): 12 comes down to 7, -5 comes up to -1 and 3 stays.
    const std::pair<int, int> stored[] = { { 12, 7 }, { -5, -1 }, { 3, 3 } };
    for (const auto& [value, expected] : stored)
    {
        state.setProperty ("ombrixKeyboardExpressionTargetMacro", value, nullptr);
        // The property is written behind the keyboard's back, so it is told to read the state
        // again before the target is checked.
        keyboard.refreshExpressionTarget();
        EXPECT_EQ (keyboard.getExpressionTargetMacro(), expected) << "stored " << value;
    }
    // The stored index counts from 0 and the parameter names from 1, so target 3 is MACRO4.
    EXPECT_EQ (keyboard.expressionTargetParameterId(), "MACRO4");

    // Result 1 is the Off entry, stored as -1; with no target the parameter ID is empty.
    keyboard.handleExpressionMenuResult (1);
    EXPECT_EQ ((int) state.getProperty ("ombrixKeyboardExpressionTargetMacro"), -1);
    EXPECT_TRUE (keyboard.expressionTargetParameterId().isEmpty());
    // JUCE reports 0 when a menu closes without a choice.
    keyboard.handleExpressionMenuResult (0);
    EXPECT_EQ (keyboard.getExpressionTargetMacro(), -1) << "a dismissed menu changes nothing";
    keyboard.handleExpressionMenuResult (107);
    EXPECT_EQ ((int) state.getProperty ("ombrixKeyboardExpressionTargetMacro"), 7);
}

TEST_F (KeyboardTest, ANewExpressionTargetIsAnUndoStepOfItsOwn)
{
    auto& keyboard = open();
    auto state = processor->parameters.state;
    const auto before = state.getProperty ("ombrixKeyboardExpressionTargetMacro");
    auto& cutoff = *processor->parameters.getParameter ("FILTER1_CUTOFF");
    // A complete gesture on another parameter, so that the history holds a step which the menu
    // choice could wrongly be merged with.
    cutoff.beginChangeGesture();
    cutoff.setValueNotifyingHost (0.7f);
    cutoff.endChangeGesture();
    // A turned knob is committed to the history after a delay; waiting three times that long has
    // its step on the stack before the steps are counted.
    GuiHarness::pump (3 * UndoHistory::kDeferredCommitDelayMs);
    const auto& history = processor->getSoundState().getUndoHistory();
    const auto steps = history.getUndoStack().size();
    ASSERT_GE (steps, 1u);

    keyboard.handleExpressionMenuResult (104);
    ASSERT_EQ ((int) state.getProperty ("ombrixKeyboardExpressionTargetMacro"), 4);
    // Checked without pumping the message loop: the menu choice becomes a step at once, not after
    // the delay.
    EXPECT_EQ (history.getUndoStack().size(), steps + 1);

    processor->getSoundState().undo();
    // Read through the processor again rather than through the local handle, which would go on
    // showing the old tree if undo put another in its place.
    EXPECT_EQ (processor->parameters.state.getProperty ("ombrixKeyboardExpressionTargetMacro"), before);
    EXPECT_FLOAT_EQ (cutoff.getValue(), 0.7f) << "the knob turned before stays";
}

//==============================================================================
TEST_F (KeyboardTest, WithNoteDnaArmedAnAltClickPicksTheNoteSilentlyAndAPlainClickAlsoPlaysIt)
{
    auto& keyboard = open();
    // The service is a local of the test, while the keyboard lives until TearDown. The keyboard
    // must therefore be given nullptr before the test ends, or it would keep a pointer to a
    // destroyed service.
    NoteDnaInteractionService service (noteDnaServiceContextOf (*processor), window.get());
    keyboard.setNoteDnaService (&service);
    service.toggleWriteArm();
    ASSERT_EQ (service.getState(), NoteDnaInteractionService::State::Armed);

    const auto& e = keyboard.getKeys()[(size_t) indexOfNote (64)];
    // The flash is read before any decay: the stepped clock runs no frame unless the test ticks it.
    gui.click (keyboard, lowerCentre (e), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
    EXPECT_EQ (service.getSelectedNote(), 64);
    EXPECT_TRUE (takeMidi (*processor).empty()) << "Alt picks the note without sound";
    // A silent pick flashes faintly at 0.15, whereas a played key starts at 1.
    EXPECT_FLOAT_EQ (e.pressFlash, 0.15f);

    const auto& g = keyboard.getKeys()[(size_t) indexOfNote (67)];
    // Without Alt the press does both jobs: the armed service selects the note and the keyboard
    // plays it.
    gui.mouseDown (keyboard, lowerCentre (g));
    EXPECT_EQ (service.getSelectedNote(), 67);
    const auto midi = takeMidi (*processor);
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    EXPECT_TRUE (midi[0].isNoteOn());
    gui.mouseUp (keyboard, lowerCentre (g));
    keyboard.setNoteDnaService (nullptr);
}

TEST_F (KeyboardTest, TheGlideKnobsDoubleClickWritesNothingGlobalWhileWriteIsArmed)
{
    auto& keyboard = open();
    auto* glide = processor->parameters.getParameter ("GLIDE_TIME");
    ASSERT_NE (glide, nullptr);
    NoteDnaInteractionService service (noteDnaServiceContextOf (*processor), window.get());
    keyboard.setNoteDnaService (&service);

    auto& knob = keyboard.getGlideKnob();
    // The knob's bounds are relative to the keyboard, its parent, so the double click can be aimed
    // through the keyboard.
    const auto centre = knob.getBounds().getCentre().toFloat();
    // A value away from the default, so that a reset would be visible.
    glide->setValueNotifyingHost (0.6f);
    gui.pump (30);

    service.toggleWriteArm();
    gui.doubleClick (keyboard, centre);
    gui.pump (30);
    EXPECT_NEAR (glide->getValue(), 0.6f, 1.0e-4) << "armed: the reset is the note's, not every note's";

    // The second toggle disarms the service; the same double click now reaches the global
    // parameter, which shows that the armed state was what held it back before.
    service.toggleWriteArm();
    ASSERT_TRUE (service.isIdle());
    gui.doubleClick (keyboard, centre);
    gui.pump (30);
    EXPECT_NEAR (glide->getValue(), glide->getDefaultValue(), 1.0e-4) << "plain: back to the default";
    keyboard.setNoteDnaService (nullptr);
}

//==============================================================================
TEST_F (KeyboardTest, APressFlashDecaysByATenthPerTickAndAHeldNoteStaysLit)
{
    auto& keyboard = open();
    const auto& key = keyboard.getKeys()[(size_t) indexOfNote (55)];
    gui.click (keyboard, lowerCentre (key));
    takeMidi (*processor);
    // Press and release are both over, yet the flash is still full, since no frame has run to
    // decay it.
    ASSERT_FLOAT_EQ (key.pressFlash, 1.0f);

    for (int tick = 1; tick <= 3; ++tick)
    {
        stepped.step();
        // Each tick keeps nine tenths: 0.9, 0.81, 0.729.
        EXPECT_NEAR (key.pressFlash, std::pow (0.9f, (float) tick), 1.0e-5) << "tick " << tick;
    }

    // A note held by any source keeps full light; its release lets it decay.
    processor->getPerformance().heldNotesLow.store (processor->getPerformance().heldNotesLow.load() | (std::uint64_t (1) << 55));
    // Bit n of this mask stands for note n, so bit 55 is the key under test. Other bits are kept
    // by the OR here and the AND below. The keyboard sees the change when the next frame runs.
    stepped.step();
    EXPECT_FLOAT_EQ (key.heldGlow, 1.0f);
    processor->getPerformance().heldNotesLow.store (processor->getPerformance().heldNotesLow.load() & ~(std::uint64_t (1) << 55));
    stepped.step();
    // The decay starts in the very tick that finds the bit cleared: one step after the release the
    // light is 0.9, not 1.
    EXPECT_NEAR (key.heldGlow, 0.9f, 1.0e-5);
}

TEST_F (KeyboardTest, NoNoteOrBendIsLeftHangingWhenTheKeyboardIsHiddenOrDestroyed)
{
    auto& keyboard = open();
    const auto& key = keyboard.getKeys()[(size_t) indexOfNote (62)];

    gui.mouseDown (keyboard, lowerCentre (key));
    takeMidi (*processor);
    // Hiding must end the note by itself, because the mouse-up may come when the keyboard can no
    // longer receive it.
    keyboard.setVisible (false);
    auto midi = takeMidi (*processor);
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    EXPECT_TRUE (midi[0].isNoteOff());
    EXPECT_EQ (midi[0].getNoteNumber(), 62);
    keyboard.setVisible (true);
    gui.mouseUp (keyboard, lowerCentre (key));
    EXPECT_TRUE (takeMidi (*processor).empty()) << "the hidden key was already let go";

    const auto pitch = keyboard.getPitchStripArea();
    // Near the top of the strip, so the bend is well off centre and there is something to restore.
    gui.mouseDown (keyboard, { pitch.getCentreX(), pitch.getY() + 2.0f });
    ASSERT_EQ (takeMidi (*processor).size(), 1u);
    ASSERT_NE (keyboard.getLastPitchBendValue(), 8192);

    // The editor closes with the strip still bent.
    window.reset();
    // The queue belongs to the processor, so what the keyboard sent while being destroyed can
    // still be read. The local keyboard reference is dead by now and must not be used.
    midi = takeMidi (*processor);
    ASSERT_FALSE (midi.empty());
    EXPECT_TRUE (midi[0].isPitchWheel());
    EXPECT_EQ (midi[0].getPitchWheelValue(), 8192);
}

TEST_F (KeyboardTest, ClosingWithAKeyHeldSendsItsNoteOff)
{
    auto& keyboard = open();
    gui.mouseDown (keyboard, lowerCentre (keyboard.getKeys()[(size_t) indexOfNote (70)]));
    ASSERT_EQ (takeMidi (*processor).size(), 1u);

    // Destroys the keyboard while the button is still down; no mouse-up reaches it first.
    window.reset();
    const auto midi = takeMidi (*processor);
    // Exactly one message: the pitch strip was not touched, so closing has no bend to centre.
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    EXPECT_TRUE (midi[0].isNoteOff());
    EXPECT_EQ (midi[0].getNoteNumber(), 70);
}

TEST_F (KeyboardTest, LeavingTheKeyboardWithNoButtonDownReleasesTheSoundingNote)
{
    auto& keyboard = open();
    gui.mouseDown (keyboard, lowerCentre (keyboard.getKeys()[20]));
    takeMidi (*processor);
    // The button came up where the keyboard never saw it; then the pointer leaves.
    const juce::MouseEvent exit (juce::Desktop::getInstance().getMainMouseSource(), { 100.0f, 130.0f }, juce::ModifierKeys(),
                                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &keyboard, &keyboard, juce::Time::getCurrentTime(), {},
                                 juce::Time::getCurrentTime(), 1, false);
    // The handler is called directly with an event that carries no button and lies at y 130, below
    // the 112 px keyboard. That missing button is what tells the keyboard the note has nothing
    // holding it.
    keyboard.mouseExit (exit);
    const auto midi = takeMidi (*processor);
    ASSERT_EQ (midi.size(), 1u) << describe (midi);
    EXPECT_TRUE (midi[0].isNoteOff());
    EXPECT_EQ (keyboard.getHeldKeyIndex(), -1);
}
//==============================================================================
TEST_F (KeyboardTest, AKeyHeldWithTheMouseRepaintsOnlyThatKeyAndNothingOnceTheClockRests)
{
    auto& keyboard = open();
    auto& recorder = RepaintRecorder::install (keyboard);
    for (const int note : { 60, 61 }) // a white key, and a black one whose halo reaches past its bounds
    {
        SCOPED_TRACE (note);
        const auto& key = keyboard.getKeys()[(size_t) indexOfNote (note)];
        // Lets the opening, or the previous key's release, fade out completely before the record
        // is cleared, so its repaints are not counted against this key.
        stepped.settle();
        recorder.clear();

        // The press is pointer activity, as the editor's pointer listener reports it; no audio runs,
        // so the note does not sound and nothing else moves.
        stepped.clock.noteActivity();
        gui.mouseDown (keyboard, lowerCentre (key));
        stepped.run (3000.0);
        // Rest has to be reached with the key still down: a held key is a steady light and must
        // not keep the clock awake.
        ASSERT_TRUE (stepped.clock.isAtRest());
        ASSERT_FALSE (recorder.getAreas().empty()) << "the press shows";
        for (const auto& area : recorder.getAreas())
            EXPECT_EQ (area, keyboard.keyRepaintArea (key)) << "only the pressed key";
        EXPECT_LE (recorder.getAreas().size(), 2u) << "the press, then the flash settling to the held light";

        recorder.clear();
        const auto frames = stepped.clock.getFramesRun();
        stepped.run (3000.0);
        EXPECT_TRUE (recorder.getAreas().empty()) << "a held key at rest repaints nothing";
        EXPECT_EQ (stepped.clock.getFramesRun(), frames) << "at rest no frame runs: no renders are under way";

        // Wakes the resting clock for the release, as for the press; the light then decays when
        // the next round settles, and the queued note-off is discarded.
        stepped.clock.noteActivity();
        gui.mouseUp (keyboard, lowerCentre (key));
        takeMidi (*processor);
    }
}

TEST_F (KeyboardTest, RendersThatFinishAtRestMarkTheirKeysAndThenThePollAtRestStops)
{
    auto& samples = processor->getOscillatorSamples();
    // The processor gets its sample rate and block size before a sample is loaded and rendered.
    processor->prepareToPlay (48000.0, 512);
    const ScopedTestFolder files;
    const auto file = writeWav (files / "tone.wav", makeTone (1, 2000, 0.05f));
    samples.loadOscillatorSample (1, file.getFullPathName());
    // Loading finishes later, so the message loop is pumped until the sample reports Loaded; the
    // engine switch below is made once that is so.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&samples]
                                        { return samples.getOscillatorSampleInfo (1).status == OscSampleStatus::Loaded; }));
    ASSERT_TRUE (samples.switchOscillatorToSampleEngine (1));
    auto& keyboard = open();
    stepped.settle();
    GuiHarness::pump (20);
    // The range is { lowest note, highest note, root note }. A low note above the high one means
    // that there is no range.
    const auto none = keyboard.getSampleRange();
    EXPECT_LT (none[1], none[0]) << "no range before Keep Length";

    // Keep Length starts the renders on the service's thread; the clock stays at rest while they run.
    samples.setSampleKeepLength (1, true);
    // Waits up to 3000 rounds of 2 ms of message loop plus one clock tick. The engines are synced
    // by hand in each round, and the clock must report rest throughout, so the range has to arrive
    // without anything waking the clock.
    auto ready = false;
    for (int i = 0; i < 3000 && ! ready; ++i)
    {
        GuiHarness::pump (2);
        samples.syncOscillatorEngines();
        stepped.step();
        ASSERT_TRUE (stepped.clock.isAtRest());
        ready = keyboard.getSampleRange()[1] >= keyboard.getSampleRange()[0];
    }
    ASSERT_TRUE (ready) << samples.getSamplePlaybackInfo (1).text;
    const auto info = samples.getSamplePlaybackInfo (1);
    EXPECT_EQ (keyboard.getSampleRange(), (std::array<int, 3> { info.lowNote, info.highNote, info.rootNote }));

    // Once the renders are done and the watch after the new sound is over, no frame runs at rest.
    stepped.run (OmbrixKeyboard::kSampleRangeWatchMs + 200.0);
    // Taken after the watch period has run out, so any further frame in the next 3000 ms would be
    // one the keyboard still asks for at rest.
    const auto frames = stepped.clock.getFramesRun();
    stepped.run (3000.0);
    EXPECT_EQ (stepped.clock.getFramesRun(), frames);
    // The window closes before the processor releases its resources, so no keyboard is left
    // reading the samples during the shutdown.
    window.reset();
    processor->releaseResources();
    // Clears the Samples folder under the data root, so that nothing in it carries over into a
    // later test.
    TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
}

TEST_F (KeyboardTest, AHeldNoteLightsItsKeyWithinOneTickAndTheRepaintedKeysShowWhatAWholePaintShows)
{
    auto& keyboard = open();
    auto& recorder = RepaintRecorder::install (keyboard);
    stepped.settle();
    // An Image shares its pixels when copied by value; createCopy() gives this test a picture of
    // its own that it can paint into.
    auto screen = GuiHarness::snapshot (keyboard).createCopy();
    recorder.clear();

    // What the window would show: the last screen with only the asked-for areas painted again. (A
    // grid line the edge of an area cuts through may differ by one level in its antialiasing.)
    const auto paintAskedAreas = [&]
    {
        juce::RectangleList<int> clip;
        for (const auto& area : recorder.getAreas())
            clip.add (area);
        // Cleared before painting, so the next call sees just the areas asked for after this one.
        recorder.clear();
        if (clip.isEmpty())
            return;
        juce::Graphics g (screen);
        g.reduceClipRegion (clip);
        // Paints the whole keyboard through the clip. Pixels outside the recorded areas stay as
        // they were, so a repaint the keyboard forgot to ask for remains as a stale spot.
        keyboard.paintEntireComponent (g, true);
    };
    // Compares pixel by pixel, allowing one level of difference. A failed ASSERT leaves just this
    // lambda, so there is one report per call and the test carries on.
    const auto expectScreenMatchesAWholePaint = [&] (const char* when)
    {
        const auto whole = GuiHarness::snapshot (keyboard);
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                ASSERT_TRUE (pixelIs (screen, x, y, whole.getPixelAt (x, y), 1)) << when << " at " << x << ", " << y;
    };

    auto& held = processor->getPerformance().heldNotesLow;
    // Notes 61 and 62 are a black key and the white key beside it, where the drawings overlap; 52
    // is a white key standing apart.
    const std::uint64_t chord = (std::uint64_t (1) << 61) | (std::uint64_t (1) << 62) | (std::uint64_t (1) << 52);
    held.store (chord);
    stepped.sounding = true;
    stepped.step();
    // The count proves that nothing else was asked for, and the loop below that the three areas
    // are the right ones.
    ASSERT_EQ (recorder.getAreas().size(), 3u) << "one area per lit key, within one tick";
    for (const int note : { 52, 61, 62 })
        EXPECT_NE (std::find (recorder.getAreas().begin(), recorder.getAreas().end(),
                              keyboard.keyRepaintArea (keyboard.getKeys()[(size_t) indexOfNote (note)])),
                   recorder.getAreas().end())
            << note;
    paintAskedAreas();
    expectScreenMatchesAWholePaint ("lit");

    // The chord is let go: the lights decay frame by frame, each frame repainting only those keys.
    held.store (0);
    // 80 ticks leave 0.9 to the power of 80, about 0.0002 of the light, less than one colour
    // level. Painting after each tick lets an area missed on the way survive to the comparison.
    for (int tick = 0; tick < 80; ++tick)
    {
        stepped.step();
        paintAskedAreas();
    }
    expectScreenMatchesAWholePaint ("decayed");
    stepped.sounding = false;
    stepped.settle();
    paintAskedAreas();
    expectScreenMatchesAWholePaint ("at rest");

    // Hidden, the keyboard gets no frame: a light it would decay stays as it was.
    keyboard.setVisible (false);
    // The note is set after the keyboard is hidden, so a frame that still reached it would light
    // the key and fail the check below.
    held.store (std::uint64_t (1) << 40);
    stepped.sounding = true;
    stepped.run (200.0);
    EXPECT_FLOAT_EQ (keyboard.getKeys()[(size_t) indexOfNote (40)].heldGlow, 0.0f);
    keyboard.setVisible (true);
    held.store (0);
}
} // namespace
