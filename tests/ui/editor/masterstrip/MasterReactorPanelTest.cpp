// The master strip: the shield's animation, the output meter read from the
// processor's published meter, the clip lamp and its left click, the
// floating readout, the knob's colours, REACTOR SETTINGS and its delayed
// mode switch, and that the strip repaints only when what it draws changes.
#include "ui/editor/masterstrip/MasterReactorPanel.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/oscillators/HyperUnisonViz.h"
#include "ui/editor/EditorChildFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// A window holding one strip with what it is built from: a look, a stepped clock and the three
// attachment lists. The tests drive the strip through this window, changing the theme through its
// look and moving time through its clock.
struct StripWindow : juce::Component
{
    // The strip is built in the initialiser list from members declared before it, so the clock and
    // the lists already exist when its constructor runs.
    StripWindow (TarnwickAudioProcessor& processor, int width, int height)
        : panel (std::make_unique<MasterReactorPanel> (masterReactorSourcesOf (processor), stepped.clock, processor.parameters, sliders,
                                                       comboBoxes, buttons))
    {
        // The tests tick the strip themselves; the stepped clock runs no frame of its own.
        setLookAndFeel (&look);
        // The size comes first because the strip takes its bounds from this window's local bounds.
        setSize (width, height);
        panel->setBounds (getLocalBounds());
        addAndMakeVisible (*panel);
    }
    ~StripWindow() override
    {
        // As in the editor: attachments go while the controls they bind still exist.
        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
        panel.reset();
        // The look is a member and is destroyed before the Component base, so it is detached here.
        // JUCE asserts when a LookAndFeel dies while a component still refers to it.
        setLookAndFeel (nullptr);
    }

    CustomLookAndFeel look { ThemeID::black };
    SteppedActivityClock stepped;
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    // Declared last, after everything its constructor is given.
    std::unique_ptr<MasterReactorPanel> panel;
};

/** The meter as the audio thread publishes it. */
EngineSettings& meterOf (TarnwickAudioProcessor& processor)
{
    // The processor gives out its settings as const. The cast lets a test write the meter fields
    // in the audio thread's place.
    return const_cast<EngineSettings&> (processor.getEngineSettings());
}

// Sets both channels to the same RMS and peak. The clip flag is left as it was, so a test sets or
// clears that itself, and the strip shows nothing of the new values until its next tick.
void publish (TarnwickAudioProcessor& processor, float rmsDb, float peakDb)
{
    auto& m = meterOf (processor);
    m.rmsLevelLeftDb = rmsDb;
    m.rmsLevelRightDb = rmsDb;
    m.peakLevelLeftDb = peakDb;
    m.peakLevelRightDb = peakDb;
}

void tick (MasterReactorPanel& panel, int ticks = 1)
{
    for (int i = 0; i < ticks; ++i)
        panel.tick();
}

/** Ticks until the shield is fully open (or at most the given ticks). */
void openShield (MasterReactorPanel& panel)
{
    // The glyph toggles the shield, so clicking it while the shield is open would close it.
    if (panel.isShieldClosed())
        panel.getShieldButton().triggerClick();
    // triggerClick only posts the click, so the message loop has to run before the ticks can
    // animate the new state.
    GuiHarness::pump (10);
    // Far more than the 44 ticks an opening takes, so the animation is at rest afterwards and adds
    // no repaints of its own to what a test measures.
    tick (panel, 300);
}

/** The items of a menu in order: section headers as "# text", separators as "-", submenus as "> text",
    ticked items with a leading "*". */
juce::StringArray describe (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    // The iterator stays on this level of the menu. The contents of a submenu are listed by
    // describing that submenu separately.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        // The first matching kind decides the line, so the tick mark is written for plain items
        // only. A ticked "100%" gives "*100%", a ticked submenu still just "> text".
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            lines.add ("# " + item.text);
        else if (item.isSeparator)
            lines.add ("-");
        else if (item.subMenu != nullptr)
            lines.add ("> " + item.text);
        else
            lines.add ((item.isTicked ? "*" : "") + item.text);
    }
    return lines;
}

// Finds the first item on this level whose text matches exactly, or null. The pointer leads into
// the menu itself and is good only while that menu lives; a menu built as a temporary lasts to the
// end of the full expression.
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}

/** The strip as a paint at this pixel scale shows it now (through its cached layer where it holds one). */
juce::Image frame (MasterReactorPanel& panel, float scale)
{
    return panel.createComponentSnapshot (panel.getLocalBounds(), true, scale);
}

/** The strip painted directly: the layer is forgotten first, so this paint draws everything itself. */
juce::Image directFrame (MasterReactorPanel& panel, float scale)
{
    // Clearing the layer is a lasting effect: a caller that also wants the cached picture has to
    // take it before calling this.
    panel.getBackdropLayer().clear();
    return frame (panel, scale);
}

// The id must belong to a base theme, since the lookup's result is dereferenced at once. The look
// alone receives the theme here, so the strip's repaint is asked for separately.
void applyTheme (CustomLookAndFeel& look, MasterReactorPanel& panel, ThemeID id)
{
    look.applyTheme (*findBaseThemeById (id));
    panel.repaint();
}

// Gives each test a fresh processor and, on request, a shown strip bound to it. The processor
// outlives the strips of one test, so levels and the clip flag written for one strip are still
// there for the next.
class MasterStripTest : public ::testing::Test
{
protected:
    void SetUp() override { processor = std::make_unique<TarnwickAudioProcessor>(); }
    void TearDown() override
    {
        // The window goes first because its attachments are bound to the processor's parameters.
        window.reset();
        processor.reset();
    }

    // Opens a new strip and returns a reference that lasts until the window is reset or replaced.
    // The new window is built before the assignment destroys an old one, so tests that open strips
    // in a loop reset the window at the end of each round.
    MasterReactorPanel& open (int width = 90, int height = 822)
    {
        window = std::make_unique<StripWindow> (*processor, width, height);
        gui.show (*window);
        return *window->panel;
    }

    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<StripWindow> window;
};

//==============================================================================
TEST_F (MasterStripTest, TheShieldStartsClosedOpensInFortyFourTicksAndClosesInTwentyFour)
{
    auto& panel = open();
    EXPECT_TRUE (panel.isShieldClosed());
    EXPECT_FLOAT_EQ (panel.getShieldAmount(), 1.0f);
    GuiHarness::save (GuiHarness::snapshot (panel), "master-strip-shielded.png");

    gui.click (panel, panel.getShieldButtonArea().getCentre().toFloat());
    ASSERT_FALSE (panel.isShieldClosed());
    // Counts ticks until the amount passes within 0.01 of its end. The limit of 200 turns an
    // animation that never arrives into a failed count rather than an endless loop.
    int ticks = 0;
    while (panel.getShieldAmount() >= 0.01f && ticks < 200)
        tick (panel), ++ticks;
    EXPECT_EQ (ticks, 44);

    // The opening count stopped just under 0.01. These ticks bring the shield to rest so that the
    // closing is counted from fully open.
    tick (panel, 300);
    gui.click (panel, panel.getShieldButtonArea().getCentre().toFloat());
    ASSERT_TRUE (panel.isShieldClosed());
    ticks = 0;
    while (panel.getShieldAmount() <= 0.99f && ticks < 200)
        tick (panel), ++ticks;
    EXPECT_EQ (ticks, 24);
}

TEST_F (MasterStripTest, TheMeterRisesAtOnceAndFallsTwoDecibelsPerTickToMinus100BelowMinus60)
{
    auto& panel = open();
    openShield (panel);

    // The RMS level drives the bar. The peak is kept at -100 dB so that no peak marker lights a
    // segment as well.
    publish (*processor, -6.0f, -100.0f);
    tick (panel);
    EXPECT_FLOAT_EQ (panel.getDisplayedLevelDb (0), -6.0f);
    // A segment is lit when its own level is at or below the displayed one. Segment 63 is left out
    // of that rule: it answers to a clip or a peak above 0 dB, not to the bar.
    for (int g = 0; g < 64; ++g)
        EXPECT_EQ (panel.isSegmentLit (0, g), g < 63 && MasterReactorPanel::segmentLevelDb (g) <= -6.0f) << "segment " << g;

    // The fall traced: -6 becomes -8 on the first tick, 26 more ticks of 2 dB reach exactly -60,
    // and the next would give -62, which is below the floor and reads as -100.
    publish (*processor, -100.0f, -100.0f);
    tick (panel);
    EXPECT_FLOAT_EQ (panel.getDisplayedLevelDb (1), -8.0f);
    tick (panel, 26);
    EXPECT_FLOAT_EQ (panel.getDisplayedLevelDb (1), -60.0f);
    tick (panel);
    EXPECT_FLOAT_EQ (panel.getDisplayedLevelDb (1), -100.0f) << "below -60 the meter reads -100";
    for (int g = 0; g < 64; ++g)
        EXPECT_FALSE (panel.isSegmentLit (1, g)) << "segment " << g;

    // A peak hold lights its marker, and one above 0 dB lights the top segment without a clip.
    publish (*processor, -100.0f, 0.5f);
    tick (panel);
    EXPECT_TRUE (panel.isSegmentLit (0, 63));
    EXPECT_FALSE (panel.isClipLatched());
}

TEST_F (MasterStripTest, AClipLightsTheTopAndOnlyALeftClickOnTheMeterInMeterModeClearsIt)
{
    auto& panel = open();
    openShield (panel);
    // The peak stays below 0 dB, so it cannot light the top segment. What lights there comes from
    // the clip flag alone.
    publish (*processor, -12.0f, -3.0f);
    meterOf (*processor).clipped = true;
    tick (panel);
    ASSERT_TRUE (panel.isClipLatched());
    EXPECT_TRUE (panel.isSegmentLit (0, 63));
    EXPECT_TRUE (panel.isSegmentLit (1, 63));
    GuiHarness::save (GuiHarness::snapshot (panel), "master-strip.png");

    // The menu is dismissed and the message loop run so that no open menu is left to take the
    // clicks that follow.
    gui.click (panel, panel.getMeterArea().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
    juce::PopupMenu::dismissAllActiveMenus();
    GuiHarness::pump (30);
    EXPECT_TRUE (panel.isClipLatched()) << "a right click opens the menu instead";

    // The knob area's centre is (45, 766), so 40 px lower is y = 806. That lies in the foot of the
    // strip, well clear of the meter, which ends at y = 732.
    gui.click (panel, panel.getKnobArea().getCentre().toFloat() + juce::Point<float> (0.0f, 40.0f));
    EXPECT_TRUE (panel.isClipLatched()) << "outside the meter";

    // The click has to reset the strip's latch and the processor's flag together, because a tick
    // that finds the flag set latches the lamp again.
    gui.click (panel, panel.getMeterArea().getCentre().toFloat());
    EXPECT_FALSE (panel.isClipLatched());
    EXPECT_FALSE (meterOf (*processor).clipped.load()) << "the processor's flag is cleared too";

    // In Hyper-Flux Core mode the same click leaves the lamp lit.
    panel.requestVisualMode (MasterReactorPanel::HyperFluxCore);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return panel.getVisualMode() == MasterReactorPanel::HyperFluxCore; },
                                        2000));
    // The earlier click cleared both latch and flag, so the clip is raised anew to have a lit lamp
    // in this mode.
    meterOf (*processor).clipped = true;
    tick (panel);
    gui.click (panel, panel.getMeterArea().getCentre().toFloat());
    EXPECT_TRUE (panel.isClipLatched());
}

TEST_F (MasterStripTest, TheFloatingReadoutShowsTheKnobInDecibelsAndThePeakOverTheMeter)
{
    auto& panel = open();
    openShield (panel);
    // The host-side setter takes a normalised value from 0 to 1, so the decibels go through the
    // parameter's own range first.
    processor->parameters.getParameter ("MASTER_LEVEL")->setValueNotifyingHost (processor->parameters.getParameter ("MASTER_LEVEL")->convertTo0to1 (-6.0f));
    GuiHarness::pump (20);

    // What the readout says depends on where the mouse is: the knob gives the master level, the
    // meter gives the peak, and elsewhere it is empty.
    gui.mouseMove (panel, panel.getKnobArea().getCentre().toFloat());
    EXPECT_EQ (panel.floatingHudText(), "-6.0 dB");

    publish (*processor, -100.0f, -100.0f);
    tick (panel);
    gui.mouseMove (panel, panel.getMeterArea().getCentre().toFloat());
    juce::Colour accent;
    EXPECT_EQ (panel.floatingHudText (&accent), "PK -INF");

    // -4.25 lies exactly halfway between two tenths, so this also pins the rounding: -4.2 and not
    // -4.3.
    publish (*processor, -20.0f, -4.25f);
    tick (panel);
    EXPECT_EQ (panel.floatingHudText (&accent), "PK -4.2");
    // Exactly 0 dB is the edge case: the red already begins here, whereas the top segment of the
    // meter needs a peak above 0 dB or a clip.
    publish (*processor, -20.0f, 0.0f);
    tick (panel);
    panel.floatingHudText (&accent);
    EXPECT_EQ (accent, juce::Colour (0xffff2020)) << "a peak at 0 dB is drawn red";

    // This point is in the header, on the shield glyph, so neither the knob nor the meter is under
    // the mouse.
    gui.mouseMove (panel, { 45.0f, 15.0f });
    EXPECT_TRUE (panel.floatingHudText().isEmpty());
}

TEST_F (MasterStripTest, TheKnobAtHalfOnADarkSkinIsPureCyan)
{
    // The knob's look is painted straight into an image, with no strip or window around it.
    MasterReactorPanel::ReactorKnobLookAndFeel look;
    juce::Slider slider;
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);
    // The travel runs from -2.356 to 2.356 radians, about 135 degrees to either side of straight
    // up. A position of 0.5 gives angle 0, so the pointer crosses the pixel at x = 50, 22 px above
    // the centre.
    look.drawRotarySlider (g, 0, 0, 100, 100, 0.5f, -2.356f, 2.356f, slider);
    // The pointer, straight up at the middle of the travel, is drawn in the value colour.
    EXPECT_TRUE (pixelIs (image, 50, 28, juce::Colour (0xff00e0ff), 1));

    // The counter-check: at position 0 the pointer turns to the lower left and leaves that pixel.
    // This shows that the cyan above came from the pointer and not from a fixed part of the knob.
    juce::Image low (juce::Image::ARGB, 100, 100, true);
    juce::Graphics gl (low);
    look.drawRotarySlider (gl, 0, 0, 100, 100, 0.0f, -2.356f, 2.356f, slider);
    GuiHarness::save (image, "master-knob.png");
    EXPECT_FALSE (pixelIs (low, 50, 28, juce::Colour (0xff00e0ff), 8)) << "at 0 the pointer points elsewhere";
}

//==============================================================================
TEST_F (MasterStripTest, TheSettingsMenuHoldsItsFourSectionsWithTheStripsTicks)
{
    auto& panel = open();
    // Together with 1.011 below this brackets the tolerance of the tick: 0.0049 away from 1 still
    // counts as 100%, 0.011 away does not.
    panel.uiScale = 1.0049f;
    const juce::StringArray expected { "# REACTOR CORE", "*Plasma Meter", "Hyper-Flux Core", "-", "> Themes", "-",
                                       "# REACTOR SETTINGS", "Skin: Micro-Etched", "*Floating HUD", "-", "# INTERFACE SCALE",
                                       "Scale to Monitor Size", "-", "75%", "*100%", "125%", "150%", "175%", "200%" };
    // Joined into one string, so a failure prints both whole menus and a wrong order shows as
    // clearly as a wrong item.
    EXPECT_EQ (describe (panel.buildSettingsMenu()).joinIntoString (" | "), expected.joinIntoString (" | "));

    panel.uiScale = 1.011f;
    const auto lines = describe (panel.buildSettingsMenu());
    // A ticked entry would read "*100%", and the search compares whole lines, so finding the bare
    // label proves that it is unticked.
    for (const auto& scale : { "75%", "100%", "125%", "150%", "175%", "200%" })
        EXPECT_TRUE (lines.contains (scale)) << "no scale is ticked at 1.011: " << scale;

    // The Themes submenu lists the listed themes, the stored key ticked by exact comparison.
    const auto menu = panel.buildSettingsMenu();
    const auto* themes = findItem (menu, "Themes");
    ASSERT_NE (themes, nullptr);
    const auto listed = getListedThemes();
    const auto themeLines = describe (*themes->subMenu);
    ASSERT_EQ (themeLines.size(), (int) listed.size());
    EXPECT_EQ (themeLines[0], "*" + listed[0].displayName);
    // The same key in other letter case must not be ticked, and neither must any other theme.
    panel.setThemeKey (listed[0].key.toUpperCase());
    EXPECT_FALSE (describe (*findItem (panel.buildSettingsMenu(), "Themes")->subMenu).joinIntoString ("").contains ("*"));
}

TEST_F (MasterStripTest, MenuItemsReportThroughTheCallbacksAndAModeChangeClosesTheShieldFor300Ms)
{
    auto& panel = open();
    openShield (panel);

    // Each callback stores what it was given, so the checks can tell what was reported apart from
    // what the strip changed in itself.
    float chosenScale = 0.0f;
    std::optional<bool> monitor;
    juce::String themeKey;
    panel.onUiScaleChosen = [&] (float s)
    { chosenScale = s; };
    panel.onScaleToMonitorChanged = [&] (bool on)
    { monitor = on; };
    panel.onThemeKeyChosen = [&] (const juce::String& key)
    { themeKey = key; };
    int themeIds = 0;
    panel.onThemeIdChosen = [&] (ThemeID)
    { ++themeIds; };

    auto menu = panel.buildSettingsMenu();
    findItem (menu, "150%")->action();
    EXPECT_FLOAT_EQ (chosenScale, 1.5f);
    EXPECT_FLOAT_EQ (panel.uiScale, 1.0f) << "the editor writes the scale back, not the menu";
    // The item reports the opposite of the current setting, false to true, while the strip's own
    // field keeps its value.
    findItem (menu, "Scale to Monitor Size")->action();
    EXPECT_EQ (monitor, std::optional<bool> (true));
    EXPECT_FALSE (panel.scaleToMonitor);
    findItem (*findItem (menu, "Themes")->subMenu, getListedThemes().back().displayName)->action();
    EXPECT_EQ (themeKey, getListedThemes().back().key);
    EXPECT_EQ (themeIds, 0) << "with both callbacks set only the key is reported";
    // A key that matches no theme must not be reported. The variable still holding the earlier key
    // shows that.
    panel.selectTheme ("no.such.theme");
    EXPECT_EQ (themeKey, getListedThemes().back().key);

    findItem (menu, "Plasma Meter")->action();
    EXPECT_FALSE (panel.isShieldClosed()) << "the mode shown: nothing happens";

    // The switch has two stages: the shield closes at once while the old mode is still shown, then
    // after the delay the mode changes and the shield opens again.
    findItem (menu, "Hyper-Flux Core")->action();
    EXPECT_TRUE (panel.isShieldClosed());
    EXPECT_EQ (panel.getVisualMode(), MasterReactorPanel::PlasmaMeter);
    // The delay runs on real time, so the message loop is pumped until the mode changes, with 2000
    // ms as the limit for giving up.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return panel.getVisualMode() == MasterReactorPanel::HyperFluxCore; },
                                        2000));
    EXPECT_FALSE (panel.isShieldClosed());
    ASSERT_NE (panel.getVisualiser(), nullptr);
    EXPECT_EQ (panel.getVisualiser()->getBounds(), panel.getLocalBounds());

    // The shield glyph in this mode returns to the meter behind the shield.
    panel.getShieldButton().triggerClick();
    GuiHarness::pump (10);
    EXPECT_TRUE (panel.isShieldClosed());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return panel.getVisualMode() == MasterReactorPanel::PlasmaMeter; },
                                        2000));
    EXPECT_EQ (panel.getVisualiser(), nullptr);
}

TEST_F (MasterStripTest, ActionsAndDelayedSwitchesDoNothingOnceTheStripIsGone)
{
    // What the editor hears from the strip goes through these callbacks: once the strip is gone none
    // of its menu's items may call them, nor anything else of the strip.
    auto& panel = open();
    int scaleCalls = 0, monitorCalls = 0, themeCalls = 0;
    panel.onUiScaleChosen = [&scaleCalls] (float)
    { ++scaleCalls; };
    panel.onScaleToMonitorChanged = [&monitorCalls] (bool)
    { ++monitorCalls; };
    panel.onThemeKeyChosen = [&themeCalls] (const juce::String&)
    { ++themeCalls; };
    auto menu = panel.buildSettingsMenu();
    // The call while the strip is alive proves that the callback is connected. Without it the
    // unchanged counts at the end would prove nothing.
    findItem (menu, "100%")->action();
    ASSERT_EQ (scaleCalls, 1) << "while the strip lives its items reach the editor";

    // Leaves a mode switch pending, so that it comes due after the strip has been destroyed.
    panel.requestVisualMode (MasterReactorPanel::HyperFluxCore);
    // The menu is a local value and outlives the strip, as it would if it were still open on
    // screen when the editor closed. Its actions must therefore notice for themselves that the
    // strip is gone.
    window.reset();
    for (const auto& text : { "Hyper-Flux Core", "Floating HUD", "Skin: Micro-Etched", "100%", "75%", "Scale to Monitor Size" })
    {
        const auto* item = findItem (menu, text);
        ASSERT_NE (item, nullptr) << text;
        item->action();
    }
    findItem (*findItem (menu, "Themes")->subMenu, getListedThemes().back().displayName)->action();
    GuiHarness::pump (400); // the delayed mode switch comes due
    EXPECT_EQ (scaleCalls, 1) << "a scale chosen after the strip went";
    EXPECT_EQ (monitorCalls, 0);
    EXPECT_EQ (themeCalls, 0);
}

TEST_F (MasterStripTest, TheStripRepaintsOnlyWhenWhatItDrawsChanges)
{
    auto& panel = open();
    openShield (panel);
    publish (*processor, -100.0f, -100.0f);
    // Lets the strip take in the published silence, so that the count read next starts from rest.
    tick (panel, 5);
    const auto settled = panel.getRepaintCount();
    tick (panel, 50);
    EXPECT_EQ (panel.getRepaintCount(), settled) << "silence behind an open shield draws nothing new";

    // A rise is shown in full on one tick, from -100 to -20 dB, so it costs exactly one repaint.
    // The ten ticks after it find the displayed level already equal to the published one.
    publish (*processor, -20.0f, -100.0f);
    tick (panel);
    EXPECT_EQ (panel.getRepaintCount(), settled + 1);
    tick (panel, 10);
    EXPECT_EQ (panel.getRepaintCount(), settled + 1) << "a steady level";
}

TEST_F (MasterStripTest, AMovingMeterRepaintsTheSegmentsThatChangedAndTheStripThenShowsAWholePaint)
{
    // From one level and peak to the next, the strip repaints only rows of the meter; painting just
    // those over the picture before gives the picture of a whole paint. -30.2 dB lights two peak
    // segments, the rows of a clip lamp lie at the top.
    const struct
    {
        // The first pair makes the picture before, the second the one after, with a single tick
        // between them. A fall therefore shows only its first step: from -12 towards -100 dB the
        // bar moves to -14, not to the bottom.
        float rms, peak, nextRms, nextPeak;
        bool clip;
    } cases[] = {
        { -30.0f, -20.0f, -24.0f, -18.0f, false }, // a rise with its peak
        { -12.0f, -6.0f, -100.0f, -6.0f, false },  // a fall of two decibels
        { -40.0f, -30.0f, -40.0f, -30.2f, false }, // the peak on to two segments
        { -40.0f, -30.2f, -40.0f, -29.0f, false }, // and off them
        { -12.0f, -3.0f, -12.0f, -3.0f, true },    // the clip lamp
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rms) + " / " + juce::String (c.peak) + " to " + juce::String (c.nextRms) + " / " + juce::String (c.nextPeak));
        auto& panel = open();
        openShield (panel);
        publish (*processor, c.rms, c.peak);
        tick (panel);
        // The picture before the change. Only the areas the strip asks for are repainted in it
        // below.
        auto picture = frame (panel, 1.0f);

        // Installed after the first picture, so the repaints of opening the shield and of the
        // first level are not collected.
        auto& recorder = RepaintRecorder::install (panel);
        publish (*processor, c.nextRms, c.nextPeak);
        meterOf (*processor).clipped = c.clip;
        tick (panel);
        juce::RectangleList<int> asked;
        for (const auto& area : recorder.getAreas())
            asked.add (area);
        // An empty list would leave nothing to repaint and make the area checks below meaningless.
        ASSERT_FALSE (asked.isEmpty()) << "the meter moved";
        if (! c.clip)
        {
            EXPECT_TRUE (panel.getMeterArea().contains (asked.getBounds())) << asked.getBounds().toString();
            // These bounds span everything that was asked for. With a meter 692 px high they must
            // stay under 346, so a repaint of the whole meter fails even though its pixels would
            // be right.
            EXPECT_LT (asked.getBounds().getHeight(), panel.getMeterArea().getHeight() / 2) << "the rows that changed";
        }

        // The rows are emptied first because translucent drawing over the old pixels would blend
        // with them and differ from a fresh paint.
        for (const auto& area : asked)
            picture.clear (area);
        {
            juce::Graphics g (picture);
            // Restricting the paint to the requested areas is the point of the test: a pixel that
            // changed outside them keeps its old value and shows up as a difference.
            g.reduceClipRegion (asked);
            panel.paintEntireComponent (g, true);
        }
        const auto difference = compareImages (frame (panel, 1.0f), picture);
        EXPECT_EQ (difference.differing, 0) << difference.describe();
        // The processor serves all the cases, so a flag left set would latch the lamp of the next
        // strip.
        meterOf (*processor).clipped = false;
        window.reset();
    }
}

TEST_F (MasterStripTest, AStillStripIsBlittedFromItsLayerWithThePixelsOfADirectPaint)
{
    struct Case
    {
        ThemeID theme;
        bool etched, open;
        float scale;
    };
    // Every combination of two themes, two skins, two shield states and two scales, 16 cases in
    // all.
    std::vector<Case> cases;
    for (const auto theme : { ThemeID::black, ThemeID::albino })
        for (const auto etched : { false, true })
            for (const auto opened : { false, true })
                for (const auto scale : { 1.0f, 2.0f })
                    cases.push_back ({ theme, etched, opened, scale });

    for (const auto& c : cases)
    {
        auto& panel = open();
        applyTheme (window->look, panel, c.theme);
        if (c.etched)
            panel.toggleEtchedSkin();
        if (c.open)
        {
            openShield (panel);
            publish (*processor, -6.0f, -3.0f);
            meterOf (*processor).clipped = true;
            tick (panel);
        }
        const auto what = juce::String ("theme ") + juce::String ((int) c.theme) + (c.etched ? ", etched" : "")
                          + (c.open ? ", open" : ", closed") + ", scale " + juce::String (c.scale);
        // Two paints come first to give the layer the chance to be built. Only the third is
        // required to be a blit.
        frame (panel, c.scale);
        frame (panel, c.scale);
        const auto cached = frame (panel, c.scale);
        EXPECT_TRUE (panel.getBackdropLayer().lastPaintWasBlit()) << what;
        // The cached picture was taken beforehand, because the direct paint clears the layer it
        // came from.
        const auto difference = compareImages (directFrame (panel, c.scale), cached);
        EXPECT_EQ (difference.differing, 0) << what << ": " << difference.describe();
        window.reset();
    }
}

TEST_F (MasterStripTest, TheLayerFollowsHoverThemeSkinShieldMeterAndScale)
{
    auto& panel = open();
    // The steps capture this by reference, so the step to scale 2 also applies to all the steps
    // after it.
    auto scale = 1.0f;
    struct Step
    {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and their order matters: each starts from the state the
    // previous one left. The glyph click near the end closes the shield only because an earlier
    // step opened it.
    const std::vector<Step> steps {
        { "hovering over the shield glyph", [&]
          { gui.mouseMove (panel, panel.getShieldButtonArea().getCentre().toFloat()); } },
        { "another dark theme", [&]
          { applyTheme (window->look, panel, ThemeID::cobalt); } },
        { "a light theme", [&]
          { applyTheme (window->look, panel, ThemeID::albino); } },
        { "the etched skin", [&]
          { panel.toggleEtchedSkin(); } },
        { "the shield opening", [&]
          {
              panel.getShieldButton().triggerClick();
              GuiHarness::pump (10);
              // Ten of the 44 ticks of an opening leave the shield in mid-travel, so a moving
              // shield is compared as well as one at rest.
              tick (panel, 10);
          } },
        { "the shield open at rest", [&]
          { tick (panel, 300); } },
        { "a level on the meter", [&]
          {
              publish (*processor, -6.0f, -100.0f);
              tick (panel);
          } },
        { "the clip lamp", [&]
          {
              meterOf (*processor).clipped = true;
              tick (panel);
          } },
        { "scale 2", [&]
          { scale = 2.0f; } },
        { "a dark theme at scale 2", [&]
          { applyTheme (window->look, panel, ThemeID::black); } },
        { "the shield closing", [&]
          {
              panel.getShieldButton().triggerClick();
              GuiHarness::pump (10);
              // Eight of the 24 ticks of a closing, again stopping in mid-travel.
              tick (panel, 8);
          } },
        { "the shield closed at rest", [&]
          { tick (panel, 300); } },
    };

    for (const auto& step : steps)
    {
        // The layer holds the state before the change (a direct paint forgot it).
        frame (panel, scale);
        frame (panel, scale);
        step.change();
        // The first paint after the change is where a stale layer would show. The second checks a
        // layer that may have been rebuilt in the meantime.
        const auto first = frame (panel, scale);
        const auto later = frame (panel, scale);
        // Taken last, since it forgets the layer that the two pictures before it were meant to
        // exercise.
        const auto expected = directFrame (panel, scale);
        const auto d1 = compareImages (expected, first), d2 = compareImages (expected, later);
        EXPECT_EQ (d1.differing, 0) << step.what << ", the first paint: " << d1.describe();
        EXPECT_EQ (d2.differing, 0) << step.what << ", a later paint: " << d2.describe();
    }
}

TEST_F (MasterStripTest, LayoutFollowsTheStripAndNeverGoesNegative)
{
    auto& panel = open();
    // At 90 x 822 the 6 px margins leave a width of 78. From the bottom up, the foot starts at 822
    // - 6 - 18 = 798 and the knob row at 798 - 64 = 734. The meter runs from 40 to 732, which
    // leaves a gap of 2 px above the knob row.
    EXPECT_EQ (panel.getShieldButtonArea(), juce::Rectangle<int> (33, 5, 24, 24));
    EXPECT_EQ (panel.getBottomStrip(), juce::Rectangle<int> (6, 798, 78, 18));
    EXPECT_EQ (panel.getKnobArea(), juce::Rectangle<int> (6, 734, 78, 64));
    EXPECT_EQ (panel.getMeterArea(), juce::Rectangle<int> (6, 40, 78, 692));
    EXPECT_EQ (panel.getMasterKnob().getBounds(), juce::Rectangle<int> (25, 738, 40, 40));
    // The etched skin moves the glyph down by one pixel, from y = 5 to y = 6.
    panel.toggleEtchedSkin();
    EXPECT_EQ (panel.getShieldButtonArea(), juce::Rectangle<int> (33, 6, 24, 24));

    // An 8 px strip has no room inside its 6 px margins: every area and the knob are empty.
    panel.setSize (8, 8);
    // Where an empty area lies does not matter, so the position is dropped and only the size
    // compared. It must be exactly 0 x 0, which a negative width or height would fail.
    for (const auto r : { panel.getMeterArea(), panel.getKnobArea(), panel.getBottomStrip(), panel.getMasterKnob().getBounds() })
        EXPECT_EQ (r.withPosition (0, 0), juce::Rectangle<int>()) << r.toString();
    // One strip of 40 x 200: an 18 px foot, the 64 px knob row over it, and the meter below the 30 px header.
    panel.setSize (40, 200);
    // The same sums at height 200: the foot at 200 - 6 - 18 = 176, the knob row at 176 - 64 = 112,
    // and the meter from 40 to 110, 70 px high.
    EXPECT_EQ (panel.getBottomStrip(), juce::Rectangle<int> (6, 176, 28, 18));
    EXPECT_EQ (panel.getKnobArea(), juce::Rectangle<int> (6, 112, 28, 64));
    EXPECT_EQ (panel.getMeterArea(), juce::Rectangle<int> (6, 40, 28, 70));
}
} // namespace

namespace
{
TEST_F (MasterStripTest, TheHyperCoreDrawsInTheStripsFrameWithItsFixedColoursAndAnimatesOnlyWhileShowing)
{
    auto& panel = open();
    auto menu = panel.buildSettingsMenu();
    findItem (menu, "Hyper-Flux Core")->action();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return panel.getVisualMode() == MasterReactorPanel::HyperFluxCore; },
                                        2000));
    auto* core = panel.getVisualiser();
    ASSERT_NE (core, nullptr);
    auto& impl = core->getImpl();
    EXPECT_EQ (impl.masterStyle, 1);
    EXPECT_TRUE (impl.hexagon.isEmpty()) << "the strip's frame style has no hexagon";
    // Both start as true, so the false results can only have been written by the call. With both
    // off, clicks pass through the core to the strip beneath it.
    bool selfClicks = true, childClicks = true;
    core->getInterceptsMouseClicks (selfClicks, childClicks);
    EXPECT_FALSE (selfClicks);
    EXPECT_FALSE (childClicks);

    // The strip's colours stay whatever skin the cloud is given later.
    const auto before = impl.copyColours();
    EXPECT_TRUE (before.coloursFixed);
    EXPECT_EQ (before.colourA, juce::Colour (0xffff8c00));
    // A light theme's palette is offered, but the colours are marked as fixed and have to come
    // through unchanged.
    core->applySkinPalette (getSkinPaletteFor (*findThemeByKey ("ombrix.albino")));
    EXPECT_EQ (impl.copyColours().colourA, before.colourA);
    EXPECT_EQ (impl.copyColours().colourB, before.colourB);

    // The cloud runs on the strip's clock: it moves with the clock's ticks while it shows.
    auto& stepped = window->stepped;
    // The stepped clock does not advance by itself, so each poll steps it once until the core's
    // time has moved.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&impl, &stepped]
                                        {
                                            stepped.step();
                                            return impl.time > 0.0f; },
                                        2000));
    window->setVisible (false);
    // The time is read only after this first run, so a frame still owed from before the window was
    // hidden is not mistaken for animation in the run that follows.
    stepped.run (40.0);
    const auto stopped = impl.time;
    stepped.run (60.0);
    EXPECT_EQ (impl.time, stopped) << "the clock stands still while the strip is hidden";
}
} // namespace
