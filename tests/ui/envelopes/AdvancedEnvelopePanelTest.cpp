// The envelope panel on the Synth page: the mode buttons write one gesture
// and the panel follows the parameter, the Amp envelope never loops as an
// MSEG, an MSEG edit is one named undo step of the sound, switching
// envelopes keeps each one's view, and only a text the panel has not seen
// reloads the editor and clears its undo; the playhead stands at the
// position the processor publishes for the sounding MSEG; hovering a
// control shows its name and value; a compact panel that tells the page it
// is opaque paints every one of its pixels.
#include "support/GestureCounter.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"

#include "processor/telemetry/DisplayPublisher.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/EditorTestFixture.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

using OMBRIX::Testing::GestureCounter;

class EnvelopePanelTest : public EditorTest
{
protected:
    /** The Synth page's first panel, on the screen: the editor's clock runs only the frames of views shown. */
    AdvancedEnvelopePanel& panel()
    {
        auto& e = openEditor();
        gui.show (e);
        return e.getSynthPanel()->getEnvelopePanel (0);
    }

    void set (const char* id, float plain)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    float plain (const char* id) { return processor->parameters.getRawParameterValue (id)->load(); }

    /** Waits until the panel shows the mode (two frames at most, unless the machine is busy). */
    static void waitForMseg (AdvancedEnvelopePanel& p, bool shown)
    {
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return p.isMsegShown() == shown && p.getDisplay().isMsegMode() == shown; }));
    }
};
} // namespace

TEST_F (EnvelopePanelTest, TheModeButtonsWriteOneGestureAndThePanelFollows)
{
    auto& envelopes = panel();
    ASSERT_TRUE (envelopes.isMsegShown()) << "a new sound's Amp envelope is an MSEG";
    set ("AMP_MODE_SWITCH", 0.0f);
    waitForMseg (envelopes, false);
    EXPECT_EQ (envelopes.getModeButton (true).getButtonText(), "M");

    GestureCounter gestures (*processor->parameters.getParameter ("AMP_MODE_SWITCH"));
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // The click's own handler, run at once: a posted click needs the message loop, and on a busy machine
    // a frame could then come between the click and the check below.
    envelopes.getModeButton (true).onClick();
    EXPECT_EQ (plain ("AMP_MODE_SWITCH"), 1.0f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_FALSE (envelopes.isMsegShown()) << "the click writes the parameter, the next frame follows it";

    waitForMseg (envelopes, true);
    RecordProperty ("msToFollow", juce::String (juce::Time::getMillisecondCounterHiRes() - start, 1).toStdString());
    EXPECT_TRUE (envelopes.getModeButton (true).getToggleState());
    EXPECT_FALSE (envelopes.getModeButton (false).getToggleState());
    EXPECT_TRUE (envelopes.getKnob (7).isVisible()) << "the MSEG time knob";
    EXPECT_EQ (envelopes.getKnob (7).getParameterId(), "AMP_MSEG_TIME") << "each envelope's own time, not the global one";
    EXPECT_EQ (envelopes.getParameterIds (0)[AdvancedEnvelopePanel::msegTimeId], "MSEG_TIME_SCALE") << "as the host gave it";
    EXPECT_FALSE (envelopes.getKnob (1).isVisible()) << "the attack knob";

    // Automation back to DAHDSR is followed the same way.
    set ("AMP_MODE_SWITCH", 0.0f);
    waitForMseg (envelopes, false);
    EXPECT_TRUE (envelopes.getKnob (1).isVisible());
}

TEST_F (EnvelopePanelTest, TheCompactHeaderSwapsBetweenTheTwoEnvelopesUnderOneTitle)
{
    auto& envelopes = panel();
    auto& swap = envelopes.getSwapToggle();
    ASSERT_TRUE (envelopes.isCompactDual());
    EXPECT_EQ (envelopes.getTitleLabel().getText(), "Amp Env");
    EXPECT_EQ (swap.getButtonText(), "v") << "the last character of the shown title";

    // Left to right in the 20 px strip: swap, labels, the title, the two mode buttons, the lock.
    const auto strip = envelopes.getHeaderStrip();
    EXPECT_EQ (strip, envelopes.getLocalBounds().withHeight (20));
    const std::vector<juce::Rectangle<int>> order { swap.getBounds(), envelopes.getLabelsToggle().getBounds(), envelopes.getTitleLabel().getBounds(),
                                                    envelopes.getModeButton (false).getBounds(), envelopes.getModeButton (true).getBounds(),
                                                    envelopes.getLockButton().getBounds() };
    EXPECT_EQ (swap.getBounds(), juce::Rectangle<int> (6, 1, 18, 18));
    EXPECT_EQ (envelopes.getLabelsToggle().getBounds(), juce::Rectangle<int> (28, 1, 18, 18));
    EXPECT_EQ (envelopes.getLockButton().getRight(), envelopes.getWidth() - 2);
    for (size_t i = 0; i + 1 < order.size(); ++i)
    {
        EXPECT_LE (order[i].getRight(), order[i + 1].getX()) << i;
        EXPECT_TRUE (strip.contains (order[i])) << i;
    }
    EXPECT_GT (envelopes.getTitleLabel().getWidth(), 100) << "the title fills the middle";

    swap.triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (envelopes.getActiveEnvelopeIndex(), 2);
    EXPECT_EQ (envelopes.getTitleLabel().getText(), "Mod Env 1");
    EXPECT_EQ (swap.getButtonText(), "1");
    EXPECT_TRUE (swap.getToggleState());
    swap.triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (envelopes.getActiveEnvelopeIndex(), 0);
    EXPECT_EQ (swap.getButtonText(), "v");
}

TEST_F (EnvelopePanelTest, TheCompactModeButtonsAreSixteenPixelsSquareAndShowTheirWholeLetter)
{
    auto& envelopes = panel();

    // The columns where the button's text leaves ink: the button drawn with and without its text.
    const auto inkColumns = [] (juce::Button& button)
    {
        const auto text = button.getButtonText();
        const auto with = GuiHarness::snapshot (button);
        button.setButtonText ({});
        const auto without = GuiHarness::snapshot (button);
        button.setButtonText (text);
        juce::Range<int> columns;

        for (int x = 0; x < with.getWidth(); ++x)
            for (int y = 0; y < with.getHeight(); ++y)
                if (std::abs (with.getPixelAt (x, y).getBrightness() - without.getPixelAt (x, y).getBrightness()) > 0.1f)
                    columns = columns.isEmpty() ? juce::Range<int> (x, x + 1) : columns.getUnionWith (juce::Range<int> (x, x + 1));

        return columns;
    };

    for (const auto& [theme, file] : { std::pair { "ombrix.black", "envelope-mode-buttons-dark.png" }, std::pair { "ombrix.albino", "envelope-mode-buttons-albino.png" } })
    {
        editor->applyTheme (theme, false);
        GuiHarness::pump (40);

        for (const auto mseg : { false, true })
        {
            auto& button = envelopes.getModeButton (mseg);
            SCOPED_TRACE (button.getButtonText() + " in " + theme);
            EXPECT_EQ (button.getBounds().getWidth(), 16);
            EXPECT_EQ (button.getBounds().getHeight(), 16);
            EXPECT_TRUE (envelopes.getHeaderStrip().contains (button.getBounds()));

            // The letter keeps its own width: neither squeezed nor cut by the look's text indents.
            const auto font = button.getLookAndFeel().getTextButtonFont (dynamic_cast<juce::TextButton&> (button), 16);
            const auto ink = inkColumns (button);
            EXPECT_GE ((float) ink.getLength(), font.getStringWidthFloat (button.getButtonText()) - 2.0f) << ink.getStart() << ".." << ink.getEnd();
            EXPECT_GE (ink.getStart(), 1);
            EXPECT_LE (ink.getEnd(), 15);
        }

        GuiHarness::save (GuiHarness::snapshot (envelopes).getClippedImage (envelopes.getHeaderStrip()), file);
    }
}

TEST_F (EnvelopePanelTest, ACompactSingleEnvelopeHasAHeaderOfItsOwnWithoutTitleOrSwap)
{
    auto& e = openEditor();
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    const AdvancedEnvelopePanel::ParameterIds ids { "FILTER_DELAY", "FILTER_ATTACK", "FILTER_HOLD",
                                                    "FILTER_DECAY", "FILTER_SUSTAIN", "FILTER_RELEASE",
                                                    "FILTER_CURVE", "FILTER_MODE_SWITCH", "FILTER_MSEG_PLAY_MODE",
                                                    "FILTER_MSEG_LOOP_ENABLE", "FILTER_MSEG_RATE_SYNC", "MSEG_TIME_SCALE",
                                                    "FILTER_MSEG_RELEASE_TIME" };

    for (const auto mode : { 1, 0 })
    {
        SCOPED_TRACE (mode);
        auto single = std::make_unique<AdvancedEnvelopePanel> (envelopePanelSourcesOf (*processor, e.getNoteDnaService()), processor->parameters, sliders, comboBoxes, buttons, "Filter Env", 1, mode, ids,
                                                               e.getActivityClock());
        single->setSize (400, 220);
        EXPECT_EQ (single->layoutMode, mode) << "the constructor's layout is the panel's";
        EXPECT_FALSE (single->isCompactDual());

        if (mode == 1)
        {
            // The 20 px strip: the labels toggle at (2, 2), the lock, and the mode buttons halving the right-most 80 px.
            EXPECT_EQ (single->getHeaderStrip(), juce::Rectangle<int> (0, 0, 400, 20));
            EXPECT_EQ (single->getLabelsToggle().getBounds(), juce::Rectangle<int> (2, 2, 25, 16));
            EXPECT_EQ (single->getModeButton (false).getBounds(), juce::Rectangle<int> (320, 2, 40, 16));
            EXPECT_EQ (single->getModeButton (true).getBounds(), juce::Rectangle<int> (360, 2, 40, 16));
            EXPECT_EQ (single->getModeButton (true).getButtonText(), "M");
            EXPECT_EQ (single->getLockButton().getBounds(), juce::Rectangle<int> (300, 1, 18, 18));
            EXPECT_EQ (single->getTitleLabel().getParentComponent(), nullptr) << "no title";
            EXPECT_EQ (single->getSwapToggle().getParentComponent(), nullptr) << "no second envelope to swap to";
            EXPECT_EQ (single->getDisplay().getBounds(), juce::Rectangle<int> (2, 24, 396, 220 - 20 - 35 - 8));

            // The header still opens the full-screen page on a double-click.
            auto asked = 0;
            single->onPageRequest = [&asked]
            { ++asked; };
            GuiHarness harness;
            harness.show (*single);
            harness.doubleClick (*single, { 150.0f, 10.0f });
            EXPECT_EQ (asked, 1);
            GuiHarness::save (GuiHarness::snapshot (*single), "envelope-panel-compact-single.png");
        }
        else
        {
            EXPECT_TRUE (single->getHeaderStrip().isEmpty());
            EXPECT_EQ (single->getModeButton (true).getButtonText(), "MSEG");
        }

        // The attachments go before the controls they are attached to, as in the editor.
        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
        single.reset();
    }
}

TEST_F (EnvelopePanelTest, ACompactPanelIsOpaqueAndPaintsEveryPixel)
{
    // The page is not painted beneath an opaque panel: a pixel the panel left clear would show
    // whatever the window held there before.
    auto& page = *panel().getParentComponent();
    for (int which : { 0, 1 })
    {
        auto& envelopes = dynamic_cast<SynthPanel&> (page).getEnvelopePanel (which);
        ASSERT_TRUE (envelopes.isOpaque()) << "panel " << which;
        juce::Image picture (juce::Image::ARGB, envelopes.getWidth(), envelopes.getHeight(), true);
        {
            juce::Graphics g (picture);
            envelopes.paintEntireComponent (g, true);
        }
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        int clear = 0;
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                clear += pixels.getPixelColour (x, y).getAlpha() < 255 ? 1 : 0;
        EXPECT_EQ (clear, 0) << "panel " << which;
    }
}

TEST_F (EnvelopePanelTest, TheAmpEnvelopeGoesBackToEnvWhenSetToLoopAsAnMseg)
{
    auto& envelopes = panel();
    EXPECT_EQ (envelopes.getPlayModeBox().getNumItems(), 1);
    EXPECT_FALSE (envelopes.getPlayModeBox().isEnabled());

    set ("AMP_MODE_SWITCH", 1.0f);
    waitForMseg (envelopes, true);
    set ("AMP_MSEG_PLAY_MODE", 1.0f); // as automation or a preset would
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return plain ("AMP_MSEG_PLAY_MODE") == 0.0f; }));
    EXPECT_EQ (envelopes.getDisplay().getLoopMode(), 0);

    // The second envelope of the panel may loop: its box offers all three and the editor loops.
    envelopes.getSwapToggle().triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (envelopes.getActiveEnvelopeIndex(), 2);
    EXPECT_EQ (envelopes.getSourceHandle().getSourceIndex(), 7) << "Mod Env 1 as a modulation source";
    EXPECT_EQ (envelopes.getPlayModeBox().getNumItems(), 3);
    set ("MOD1_MODE_SWITCH", 1.0f);
    set ("MOD1_MSEG_PLAY_MODE", 2.0f);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return envelopes.getDisplay().getLoopMode() == 1 && ! envelopes.getLockButton().isEnabled(); }));
    EXPECT_EQ (plain ("MOD1_MSEG_PLAY_MODE"), 2.0f);
    EXPECT_TRUE (envelopes.getLockButton().getToggleState()) << "a loop is always shown whole";
    EXPECT_EQ (envelopes.getLockButton().getButtonText(), EnvelopeLockButton::textFor (true));
}

TEST_F (EnvelopePanelTest, AnEditIsOneNamedUndoStepAndItsEchoKeepsTheEditorsUndo)
{
    auto& envelopes = panel();
    envelopes.setActiveEnvelope (true);
    set ("MOD1_MODE_SWITCH", 1.0f);
    waitForMseg (envelopes, true);
    GuiHarness::pump (100);

    auto& history = processor->getSoundState().getUndoHistory();
    const auto steps = history.getUndoStack().size();
    juce::String transaction;
    envelopes.onMsegChanged = [&] (int index, juce::String&)
    {
        EXPECT_EQ (index, 2);
        transaction = history.isTransactionOpen() ? history.getTransactionLabel() : "none";
    };

    auto& display = envelopes.getDisplay();
    display.applyShapeToAll (0);
    EXPECT_EQ (transaction, "Mod Env 1 MSEG Edit");
    EXPECT_EQ (history.getUndoStack().size(), steps + 1);
    const auto written = state().getProperty ("MOD1_MSEG_JSON").toString();
    EXPECT_TRUE (written.contains ("\"env\"")) << "both sides are kept";
    EXPECT_EQ (juce::JSON::parse (written).getProperty ("env", {}).getProperty ("segments", {})[0], juce::var (2)) << written;

    // The processor's broadcasts for the write, and any other broadcast, keep the editor's undo.
    GuiHarness::pump (150);
    processor->sendChangeMessage();
    GuiHarness::pump (150);
    EXPECT_EQ (display.getHistory().getUndoSteps().size(), 1u);

    // A preset load (a text the panel did not write) reloads and clears it.
    const auto loaded = juce::String (R"({"env":{"points":[{"t":0,"l":0},{"t":0.3,"l":1},{"t":1,"l":0.5},{"t":2,"l":0}],"segments":[1,1,1]},"lfo":null})");
    state().setProperty ("MOD1_MSEG_JSON", loaded, nullptr);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return display.getShape().points.size() == 4; }));
    EXPECT_TRUE (display.getHistory().getUndoSteps().empty());
}

TEST_F (EnvelopePanelTest, ThePlayheadStandsWhereTheSoundingMsegIsAndLeavesTheStartOfTheShape)
{
    auto& envelopes = panel();
    auto& display = envelopes.getDisplay();
    display.setSize (400, 200);
    state().setProperty ("AMP_MSEG_JSON",
                         R"({"env":{"points":[{"t":0,"l":0},{"t":0.05,"l":1},{"t":2,"l":1},{"t":2.5,"l":0}],"segments":[1,1,1]},"lfo":null})", nullptr);
    set ("AMP_MODE_SWITCH", 1.0f);
    waitForMseg (envelopes, true);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return display.getShape().points.size() == 4; }));

    // 30 blocks of 512 samples at 48 kHz: the MSEG is 0.32 s into its hold at level 1.
    const DisplayReader reader (processor->getDisplayPublisher()); // the editor is not on screen
    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    for (int block = 0; block < 30; ++block)
    {
        processor->processBlock (buffer, midi);
        midi.clear();
    }
    const auto published = processor->getDisplayPublisher().getTelemetry().getEnvelopeDisplaySeconds (0);
    EXPECT_NEAR (published, 30.0 * 512.0 / 48000.0, 1.0e-3);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return display.playheadActive && display.playheadTime == published; }));
    EXPECT_FLOAT_EQ (display.playheadLevel, 1.0f);

    // The playhead's discs are drawn where the position is, not at the shape's start.
    const auto with = GuiHarness::snapshot (display);
    display.playheadActive = false;
    display.playheadIntensity = 0.0f;
    const auto without = GuiHarness::snapshot (display);
    const auto changed = [&] (juce::Point<int> p)
    {
        const auto a = with.getPixelAt (p.x, p.y), b = without.getPixelAt (p.x, p.y);
        return std::abs (a.getBrightness() - b.getBrightness()) > 0.15f;
    };
    const auto at = display.toScreen (published, 1.0).roundToInt();
    const auto start = display.toScreen (0.0, 1.0).roundToInt();
    ASSERT_GT (at.x - start.x, 10);
    EXPECT_TRUE (changed (at + juce::Point<int> (0, 1))) << "the playhead at x " << at.x;
    EXPECT_FALSE (changed (start + juce::Point<int> (0, 1))) << "nothing at the start";
    processor->releaseResources();
}

TEST_F (EnvelopePanelTest, HoveringAControlShowsItsNameAndValueAboveItUntilTheMouseLeaves)
{
    auto& envelopes = panel();
    editor->setSize (1200, 800);
    gui.show (*editor);
    envelopes.setActiveEnvelope (true);
    set ("MOD1_MODE_SWITCH", 1.0f);
    set ("MOD1_MSEG_PLAY_MODE", 1.0f);
    waitForMseg (envelopes, true);
    GuiHarness::pump (100);
    const auto& readout = envelopes.getHoverReadout();

    const auto expectReadoutFor = [&] (juce::Component& control, const juce::String& text)
    {
        SCOPED_TRACE (text.toStdString());
        ASSERT_TRUE (control.isShowing());
        gui.mouseMove (control, control.getLocalBounds().getCentre().toFloat());
        EXPECT_EQ (readout.getShownText(), text);
        EXPECT_TRUE (readout.isVisible());
        bool clicks = true, childClicks = true;
        readout.getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks) << "the plate takes no clicks";
        const auto plate = readout.getBounds();
        const auto area = envelopes.getLocalArea (&control, control.getLocalBounds());
        EXPECT_TRUE (envelopes.getLocalBounds().contains (plate));
        EXPECT_TRUE (plate.getBottom() <= area.getY() || plate.getY() >= area.getBottom()) << "beside the control, never over it";
    };

    expectReadoutFor (envelopes.getSwapToggle(), "Page: Mod Env 1");
    expectReadoutFor (envelopes.getModeButton (true), "Mode: MSEG");
    expectReadoutFor (envelopes.getModeButton (false), "Mode: DAHDSR");
    expectReadoutFor (envelopes.getPlayModeBox(), "Play Mode: " + envelopes.getPlayModeBox().getText());
    expectReadoutFor (envelopes.getSyncRateBox(), "Rate: " + envelopes.getSyncRateBox().getText());
    EXPECT_FALSE (envelopes.getStepsBox().isVisible()) << "the compact strip has no steps box to cover the rate box";
    expectReadoutFor (envelopes.getLabelsToggle(), "Labels: Off");
    ASSERT_FALSE (envelopes.getPlayModeBox().getText().isEmpty());

    // A knob's line is its caption and its own value text, and follows the value while hovered.
    auto& release = envelopes.getKnob (8); // the MSEG release (the release knob is off in a loop)
    expectReadoutFor (release, "Rel: " + release.getTextFromValue (release.getValue()));
    const auto before = readout.getShownText();
    release.setValue (release.getMaximum());
    gui.mouseMove (release, release.getLocalBounds().getCentre().toFloat() + juce::Point<float> (1.0f, 0.0f));
    EXPECT_NE (readout.getShownText(), before);
    EXPECT_EQ (readout.getShownText(), "Rel: " + release.getTextFromValue (release.getMaximum()));
    release.setValue (release.getMinimum()); // as automation would, with the mouse still
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return readout.getShownText() == "Rel: " + release.getTextFromValue (release.getMinimum()); },
                                        2000))
        << "the panel's tick follows the value: " << readout.getShownText();

    gui.mouseMove (*editor, { 2.0f, 2.0f });
    EXPECT_FALSE (readout.isVisible()) << "gone once the mouse leaves";
    EXPECT_TRUE (readout.getShownText().isEmpty());

    // In Env play mode the loop toggle takes the cell.
    set ("MOD1_MSEG_PLAY_MODE", 0.0f);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return envelopes.getLoopToggle().isShowing(); }));
    expectReadoutFor (envelopes.getLoopToggle(), envelopes.getLoopToggle().getToggleState() ? "Loop: On" : "Loop: Off");
}

TEST_F (EnvelopePanelTest, SwitchingEnvelopesKeepsEachOnesViewAndLock)
{
    auto& envelopes = panel();
    set ("AMP_MODE_SWITCH", 1.0f);
    set ("MOD1_MODE_SWITCH", 1.0f);
    waitForMseg (envelopes, true);

    // The Amp envelope's view: unlocked, zoomed in and scrolled.
    auto& display = envelopes.getDisplay();
    envelopes.getLockButton().triggerClick();
    GuiHarness::pump (30);
    ASSERT_FALSE (display.view.autoFit);
    display.view.secondsPerPixel = 0.0005;
    display.view.viewCentre = 0.4;
    const auto leftEdge = display.view.viewStart (display.getWidth());

    envelopes.setActiveEnvelope (true);
    EXPECT_TRUE (envelopes.getLockButton().getToggleState()) << "an envelope shown the first time is fitted and locked";
    EXPECT_TRUE (display.view.autoFit);

    envelopes.setActiveEnvelope (false);
    EXPECT_FALSE (envelopes.getLockButton().getToggleState());
    EXPECT_EQ (envelopes.getLockButton().getButtonText(), EnvelopeLockButton::textFor (false));
    EXPECT_FALSE (display.view.autoFit);
    EXPECT_DOUBLE_EQ (display.view.secondsPerPixel, 0.0005);
    EXPECT_NEAR (display.view.viewStart (display.getWidth()), leftEdge, 1.0e-9);

    editor->setSize (1400, 900);
    GuiHarness::save (GuiHarness::snapshot (envelopes), "envelope-panel-compact.png");
}
