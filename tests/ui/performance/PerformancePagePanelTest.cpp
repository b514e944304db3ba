// The performance page on the real processor at the editor's size, driven as a player drives it:
// its chrome over a black backdrop, the macro rings, the settings overlay, the camera stage keys and
// the lifecycle the editor runs it through. The tick is called directly and the clocks are stepped.
#include "ui/performance/PerformancePagePanel.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/StartupConstants.h"
#include "processor/UiSettings.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "support/GestureCounter.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ProcessorFixture.h"
#include "support/SteppedActivityClock.h"
#include "processor/wavetables/AtlasSourceStub.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/performance/PerformancePageDrawing.h"
#include "ui/performance/PerformancePageLayout.h"
#include "ui/performance/PerformancePageSources.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::UI::Performance;
using OMBRIX::Testing::GestureCounter;
using OMBRIX::Testing::GraphicsRecorder;
using OMBRIX::Testing::GuiHarness;

/** What the page handed the renderer last: region runs, focus marks, previews; and the scene values it reads. */
struct RendererRecord
{
    OMBRIX::UI::Genome::GenomeRegionRuns runs {};
    // Starts at a value the page does not send: with the surface off it sends a count of 0, so -1
    // still means that no call has come.
    int runCount = -1;
    juce::int64 runStamp = -1;
    bool runsEnabled = false;
    // The page sends -1 for no focus or no selection, so -2 marks a record that was never written.
    float focusPosition = -2.0f, selectionPosition = -2.0f;
    int focusSlot = -2, selectionSlot = -2;
    int previews = 0;
    OMBRIX::UI::Genome::WavetablePreviewFrame lastPreview;
    OMBRIX::UI::Genome::GenomeSceneReadings readings;
};

/** The renderer's side as the page sees it: what it was asked for. */
struct RecordingRenderer : PerformanceRenderSeam
{
    // Points into the fixture, because the page takes ownership of this object and the tests could
    // not reach it afterwards. The pointers are used without a null check, so makePage() sets them
    // before handing the renderer over.
    std::vector<int>* tiers = nullptr;
    int* reseeds = nullptr;
    std::shared_ptr<const OMBRIX::UI::Genome::GenomePickFrame>* pickFrame = nullptr;
    RendererRecord* record = nullptr;
    // Keeps the requests in order, so a test can check that a click sent one tier and no more.
    void requestQualityTier (int tier) override { tiers->push_back (tier); }
    void requestReseed() override { ++*reseeds; }
    // Reads the fixture's pointer at the time of the call: a test that assigns a new frame to
    // pickFrame changes what the page sees at its next look, without touching the renderer.
    std::shared_ptr<const OMBRIX::UI::Genome::GenomePickFrame> latestPickFrame() const override { return *pickFrame; }
    // Overwrites the previous call, so the record shows what the renderer would be drawing now. A
    // test that needs to know whether a new call came first puts runCount back to -1.
    void setRegionRuns (const OMBRIX::UI::Genome::GenomeRegionRuns& runs, int count, juce::int64 stamp, bool enabled) override
    {
        record->runs = runs;
        record->runCount = count;
        record->runStamp = stamp;
        record->runsEnabled = enabled;
    }
    void setFocusMarks (float focusPosition, float selectionPosition, int focusSlot, int selectionSlot) override
    {
        record->focusPosition = focusPosition;
        record->selectionPosition = selectionPosition;
        record->focusSlot = focusSlot;
        record->selectionSlot = selectionSlot;
    }
    void setPreviewFrame (const OMBRIX::UI::Genome::WavetablePreviewFrame& frame) override
    {
        // Counts the calls as well as keeping the last one; otherwise a repeated send of the same
        // table could not be told from silence.
        ++record->previews;
        record->lastPreview = frame;
    }
    OMBRIX::UI::Genome::GenomeSceneReadings sceneReadings() const override { return record->readings; }
};

struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

// Runs the page on the processor of the parent fixture with its outside world replaced: ticks come
// from a stepped clock or a direct tick(), camera time is nowMs, and what the page tells the
// renderer lands in the members below. A test usually calls showActive(), then tick() so that the
// genome is built, then sends mouse or key events and reads the page, the record or a recorded
// paint.
class PerformancePage : public ProcessorFixture
{
protected:
    // The order matters: the parent creates the processor the page's sources are made from, and
    // the settings are cleared before the page exists, so it starts from the defaults and not from
    // what an earlier test chose.
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        clearSettings();
        makePage (performancePageSourcesOf (*processor, clock.clock));
    }

    // Kept apart from SetUp() so that a test can build a second page on other sources. Such a test
    // resets the old page first, then calls this; the record and the counters are not cleared in
    // between.
    void makePage (const PerformancePageSources& sources)
    {
        page = std::make_unique<PerformancePagePanel> (sources);
        auto recording = std::make_unique<RecordingRenderer>();
        recording->tiers = &tiers;
        recording->reseeds = &reseeds;
        recording->pickFrame = &pickFrame;
        recording->record = &record;
        page->setRenderer (std::move (recording));
        // Camera transitions follow this clock and not the tick's, so a test must advance nowMs
        // and then tick for a move to finish.
        page->setCameraClock ([this]
                              { return nowMs; });
        // The page takes the backdrop's bounds, so the backdrop is sized first; the 1340 and 832
        // written out in the tests rely on it.
        backdrop.setSize (1340, 832);
        page->setBounds (backdrop.getLocalBounds());
        backdrop.addAndMakeVisible (*page);
        page->onEscape = [this]
        { ++escapes; };
        page->onCloseRequested = [this]
        { ++exits; };
    }

    // The page goes while the processor it reads and the records its renderer points at still
    // exist. The settings are cleared once more so that choices made by clicks do not reach the
    // next test, and the parent, which owns the processor, comes last.
    void TearDown() override
    {
        GuiHarness::dismissAlerts();
        page.reset();
        clearSettings();
        ProcessorFixture::TearDown();
    }

    // Removes the keys instead of writing defaults, so reads fall back to the defaults in the
    // code. A setting that a test changes through the overlay or a key belongs in this list, or it
    // carries over to other tests.
    static void clearSettings()
    {
        for (const auto* key : { SettingsKeys::qualityTier, SettingsKeys::brightnessMode, SettingsKeys::bloomEnabled, SettingsKeys::bloomAmountMode,
                                 SettingsKeys::autoOrbit, SettingsKeys::semanticSurface, SettingsKeys::startupCamera })
            getUiSettingsFile().removeValue (key);
    }

    // Until this runs the page does not ask the audio thread for display data and sends no
    // preview. Tests about the page at rest before opening make their checks ahead of this call.
    void showActive()
    {
        gui.show (backdrop);
        page->activate();
    }

    void clickAt (juce::Point<float> p, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        gui.click (*page, p, buttons);
    }

    // Looks for the code in the top chrome first and takes an empty rectangle as the sign that it
    // belongs to the camera stage card. The settings overlay's controls are in neither; they are
    // clicked through their own rectangles.
    void clickControl (int code)
    {
        const auto w = (float) page->getWidth();
        auto r = topControlBounds (code, w);
        if (r.isEmpty())
            r = stageControlBounds (code, w);
        clickAt (r.getCentre());
    }

    // Counts rows and segments from 0, headings included: row 1, segment 2 of 4 is HIGH in the
    // quality row.
    juce::Point<float> settingsSegmentCentre (int row, int k, int n) const
    {
        return settingsSegment (settingsRowBounds (row, (float) page->getWidth()), k, n).getCentre();
    }

    // Calls the page's own paint(), so child components are not in the recording. Painting also
    // lays out the genome map's segments, which is why some tests paint before they read them. The
    // image is handed back too, for tests that look at pixels.
    std::unique_ptr<GraphicsRecorder> paintRecorded (juce::Image& image)
    {
        image = juce::Image (juce::Image::ARGB, page->getWidth(), page->getHeight(), true);
        auto recorder = std::make_unique<GraphicsRecorder> (image);
        {
            // The inner block ends the Graphics object before the recorder it draws into is handed
            // out.
            juce::Graphics g (*recorder);
            page->paint (g);
        }
        return recorder;
    }

    // Counts from 1, unlike the ring lanes: macro (4) belongs to macroRingCentre (3, ...).
    juce::AudioProcessorParameter& macro (int n) { return *processor->parameters.getParameter ("MACRO" + juce::String (n)); }

    GuiHarness gui;
    OMBRIX::Testing::SteppedActivityClock clock;
    Backdrop backdrop;
    // Has to be reset before the fixture is destroyed: the members below it are destroyed first,
    // and the page's renderer points at some of them.
    std::unique_ptr<PerformancePagePanel> page;
    std::vector<int> tiers;
    std::shared_ptr<const OMBRIX::UI::Genome::GenomePickFrame> pickFrame;
    RendererRecord record;
    int reseeds = 0, escapes = 0, exits = 0;
    double nowMs = 1000.0;
};

// Allows a difference of 2, since an alpha given as a fraction falls between 8-bit steps: 0.91 x
// 255 is 232.05.
bool sameColour (juce::Colour a, juce::Colour b)
{
    return OMBRIX::Testing::coloursMatch (a, b, 2);
}

TEST_F (PerformancePage, TheChromeShowsItsHeaderPresetStripButtonsAndRingsInThePagesPalette)
{
    // A name of blanks counts as no name, so the strip must show INIT PERFORMANCE. This and the
    // label are set before the page opens, so its first paint already has them.
    processor->parameters.state.setProperty ("uiPresetName", "   ", nullptr);
    processor->parameters.state.setProperty ("MACRO2_LABEL", "bass", nullptr);
    macro (1).setValueNotifyingHost (0.5f);
    showActive();
    page->refreshTelemetryAndPreview(); // as after a preset load: the rings jump to the values
    page->tick();
    GuiHarness::save (GuiHarness::snapshot (backdrop), "performance-chrome.png");

    juce::Image image;
    const auto recorder = paintRecorded (image);
    const auto white = juce::Colours::white, orange = Palette::orange(), text = Palette::text();
    // The expected strings are what reaches the drawing call: spaced-out titles are drawn with
    // their spaces, and the label stored as "bass" arrives in upper case. The 50% is MACRO1's
    // value of 0.5.
    const struct
    {
        const char* text;
        juce::Colour colour;
    } texts[] = {
        { "O M B R I X", white.withAlpha (0.91f) },
        { "P E R F O R M A N C E   M O D E", orange.withAlpha (0.88f) },
        { "INIT PERFORMANCE", white.withAlpha (0.94f) },
        { "BROWSE", text.withAlpha (0.74f) },
        { "GENESIS", text.withAlpha (0.62f) },
        { "SETTINGS", text.withAlpha (0.62f) },
        { "EXIT", text.withAlpha (0.62f) },
        { "BASS", text.withAlpha (0.96f) },
        { "EVOLUTION", text.withAlpha (0.96f) },
        { "50%", text.withAlpha (0.66f) },
        { "CAMERA STAGE", text.withAlpha (0.54f) },
    };
    for (const auto& t : texts)
    {
        const auto colours = recorder->coloursOfText (t.text);
        // Stops here on a missing text, because front() on an empty list is undefined.
        ASSERT_FALSE (colours.empty()) << t.text;
        EXPECT_TRUE (sameColour (colours.front(), t.colour)) << t.text << ": " << colours.front().toDisplayString (true);
    }
    // No snipe has been started, so its text must be absent from the stage card.
    EXPECT_FALSE (recorder->drewText ("SNIPE"));
    EXPECT_EQ (Palette::cyan().toDisplayString (false), "14C7E6");
    EXPECT_EQ (Palette::orange().toDisplayString (false), "FF6B14");
    EXPECT_EQ (Palette::text().toDisplayString (false), "DBEBF5");

    // MACRO1 at 0.5 lights 16 of the ring's 31 segments in its orange; the rest are faint text.
    const auto centre = macroRingCentre (0, 1340, 832);
    // The box is centred on the ring and about its size (98.176 px at this height), so the fills
    // of other rings and of the label cards stay out of the count.
    const auto ringBox = juce::Rectangle<float> (96, 96).withCentre (centre);
    // Half of 31 is 15.5, and the half segment counts as lit: 16 lit, 15 not. The two colours are
    // counted separately, so a segment in some third colour would make the counts fall short.
    int lit = 0, unlit = 0;
    for (const auto& fill : recorder->fillsWithin (ringBox))
    {
        // The alpha expected of a lit segment is 0.22 x 0.2 + 0.7 = 0.744, against 0.114 for an
        // unlit one, far enough apart for the tolerance of 1 not to mix them up.
        lit += OMBRIX::Testing::coloursMatch (fill.colour, withAlpha (orange, 0.22f * 0.2f + 0.7f), 1) ? 1 : 0;
        unlit += OMBRIX::Testing::coloursMatch (fill.colour, withAlpha (text, 0.114f), 1) ? 1 : 0;
    }
    EXPECT_EQ (lit, 16);
    EXPECT_EQ (unlit, 15);
}

TEST_F (PerformancePage, EachMacroCardAndRingHidesTheSceneBehindIt)
{
    // The scene is drawn under the page's chrome; a white ground stands in for the helix passing behind
    // a card. Each macro's label card is opaque, so none shows it.
    showActive();
    page->tick();
    // A software image keeps its pixels in memory, where getPixelAt() can read them whatever the
    // platform's default image type is.
    juce::Image image (juce::Image::ARGB, page->getWidth(), page->getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        // Paints the children as well as the page itself, unlike paintRecorded(), so the whole
        // stack over the white ground is tested.
        page->paintEntireComponent (g, true);
    }
    const auto w = (float) page->getWidth(), h = (float) page->getHeight();
    const auto ringSize = macroRingSize (h);
    for (int lane = 0; lane < 8; ++lane)
    {
        const auto c = macroRingCentre (lane, w, h);
        const bool left = lane < 4;
        // The card is 132 px wide and starts 0.58 ring sizes from the ring's centre, towards the
        // middle of the page. For lane 0 that is 108 + 0.58 x 98.176 = 164.9, sampled 6 px in at
        // 170.9. On the right it ends at 1232 - 56.9 = 1175.1 and is sampled at 1169.1.
        const auto cardX = left ? c.x + 0.58f * ringSize : c.x - 0.58f * ringSize - 132;
        const juce::Point<float> inside (left ? cardX + 6 : cardX + 126, c.y); // the card's inner edge, clear of its texts
        // White showing through would push the brightness towards 1; a covering dark card stays
        // well under the limit.
        EXPECT_LT (image.getPixelAt ((int) inside.x, (int) inside.y).getBrightness(), 0.35f) << "macro " << lane + 1 << " at " << inside.toString();
    }
}

TEST_F (PerformancePage, MacroRingsAreDraggedWheeledAndResetEachAsOneHostGesture)
{
    showActive();
    // The counter listens to MACRO4 itself, so it sees what a host would see and not what the page
    // believes it sent.
    GestureCounter gestures (macro (4));
    const auto ring = macroRingCentre (3, 1340, 832); // the lowest left ring, far from the screen's edges
    // 310 px up at 620 px per unit is 0.5. The ten steps in between must not open gestures of
    // their own.
    gui.drag (*page, ring, ring.translated (0, -310), 10);
    EXPECT_NEAR (macro (4).getValue(), 0.5f, 0.002f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    // Back to 0, so the Ctrl step of 0.16 can be read off directly; the write is no gesture and
    // leaves the counter alone.
    macro (4).setValueNotifyingHost (0.0f);
    gui.wheel (*page, ring, 1.0f, 0.0f, juce::ModifierKeys::ctrlModifier);
    EXPECT_NEAR (macro (4).getValue(), 0.16f, 0.002f);
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);

    gui.doubleClick (*page, ring);
    EXPECT_NEAR (macro (4).getValue(), macro (4).getDefaultValue(), 1.0e-5f);
    // Checks the balance and not a number, since the presses that make up the double-click may
    // open and close gestures besides the reset's own.
    EXPECT_EQ (gestures.begins, gestures.ends);
}

// The fixture has cleared the settings file, so a value found there after a click was written by
// that click. Choices with an immediate effect are also checked at the renderer, the startup
// camera at the camera.
TEST_F (PerformancePage, TheSettingsOverlayWritesItsChoicesAndClosesWithAPressOutsideOrEscape)
{
    showActive();
    clickControl (openSettings);
    ASSERT_TRUE (page->isSettingsOverlayVisible());
    // Opening the page may already have asked for a tier; cleared, the list must hold the click's
    // request and nothing else.
    tiers.clear();
    clickAt (settingsSegmentCentre (1, 2, 4)); // HIGH
    EXPECT_EQ (getUiSettingsFile().getIntValue (SettingsKeys::qualityTier, -1), 2);
    EXPECT_EQ (tiers, std::vector<int> { 2 });
    EXPECT_TRUE (page->isSettingsOverlayVisible()) << "a choice keeps the overlay open";

    clickAt (settingsSegmentCentre (6, 0, 2)); // Startup Camera: OVERVIEW
    EXPECT_EQ (getUiSettingsFile().getValue (SettingsKeys::startupCamera), "overview");
    EXPECT_EQ (page->getCamera().getStage(), freeStage) << "the camera moves only at the next opening";

    clickAt (settingsButton (settingsRowBounds (11, 1340)).getCentre());
    // Both branches must hold, as the button exists only in builds with developer shortcuts. There
    // the click reaches REGENERATE in row 11.
    if constexpr (OMBRIX::Build::developerShortcuts)
        EXPECT_EQ (reseeds, 1);
    else
    {
        EXPECT_EQ (reseeds, 0) << "a release build has no REGENERATE, and its place takes no press";
        // In a release build the overlay ends above that row, so the click may count as a press
        // outside and close it. Reopening it gives the next check the same start in both builds.
        if (! page->isSettingsOverlayVisible())
            clickControl (openSettings);
    }

    // The overlay's left edge is at x = 894, so x = 600 is outside it, and the point is clear of
    // the chrome's other controls too.
    clickAt ({ 600, 600 });
    EXPECT_FALSE (page->isSettingsOverlayVisible()) << "a press outside closes it";

    clickControl (openSettings);
    ASSERT_TRUE (page->isSettingsOverlayVisible());
    // Escape works from the inside out: the overlay takes the first one, and the page passes the
    // second to onEscape. Without that order the player would leave the page when closing the
    // settings.
    EXPECT_TRUE (gui.keyPress (*page, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (page->isSettingsOverlayVisible());
    EXPECT_EQ (escapes, 0) << "the first Escape only closes the overlay";
    EXPECT_TRUE (gui.keyPress (*page, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (escapes, 1);

    clickControl (exitPage);
    EXPECT_EQ (exits, 1);
}

TEST_F (PerformancePage, ControlsActOnTheReleaseOverThePressedControlOnly)
{
    showActive();
    const auto settingsButtonCentre = topControlBounds (openSettings, 1340).getCentre();
    // Pressed on SETTINGS and let go on EXIT: the action needs press and release on the same
    // control, so neither of the two runs.
    gui.mouseDown (*page, settingsButtonCentre);
    gui.mouseUp (*page, topControlBounds (exitPage, 1340).getCentre());
    EXPECT_FALSE (page->isSettingsOverlayVisible());
    EXPECT_EQ (exits, 0);

    clickControl (starBadge);
    // The sum of two counters that never fall is 0 only if both are.
    EXPECT_EQ (exits + escapes, 0) << "the star does nothing";
    clickAt (settingsButtonCentre, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (page->isSettingsOverlayVisible()) << "the action runs on the release, whichever button";
}

TEST_F (PerformancePage, KeysChooseTheCameraStagesFromAFreeStart)
{
    showActive();
    page->tick();
    EXPECT_EQ (page->getCamera().getStage(), freeStage) << "fresh settings start Free";
    juce::Image image;
    EXPECT_TRUE (paintRecorded (image)->drewText ("FREE"));

    // The three framing stages take 180 ms and Inspection 220 ms; the time is checked because the
    // loop steps the clock by exactly that much.
    const struct
    {
        juce::juce_wchar key;
        int stage;
        double durationMs;
    } cases[] = { { '1', overviewStage, 180 }, { '2', regionStage, 180 }, { '3', detailStage, 180 }, { '4', inspectionStage, 220 } };
    for (const auto& c : cases)
    {
        // The key is given as key code and as text character, so the press looks like a typed
        // digit.
        EXPECT_TRUE (gui.keyPress (*page, juce::KeyPress (c.key, {}, c.key)));
        EXPECT_EQ (page->getCamera().getStage(), c.stage) << (char) c.key;
        EXPECT_TRUE (page->getCamera().isTransitionActive()) << (char) c.key;
        EXPECT_DOUBLE_EQ (page->getCamera().getTransitionDurationMs(), c.durationMs) << (char) c.key;
        // Advances the camera clock by the full duration: the transition must be over at its end,
        // not one tick later. The tick is what makes the camera look at the clock.
        nowMs += c.durationMs;
        page->tick();
        EXPECT_FALSE (page->getCamera().isTransitionActive()) << (char) c.key;
        EXPECT_TRUE (paintRecorded (image)->drewText (cameraStageName (c.stage))) << (char) c.key;
    }
    // An orbit drag nudges Inspection; pressing 4 again clears the offsets.
    gui.drag (*page, { 670, 420 }, { 700, 440 }, 4);
    // The drag starts at (670, 420) with no pick frame set, so it meets no rung and orbits the
    // camera instead of editing a parameter.
    EXPECT_FALSE (page->getCamera().getOffsets().isZero());
    EXPECT_TRUE (gui.keyPress (*page, juce::KeyPress ('4', {}, '4')));
    EXPECT_TRUE (page->getCamera().getOffsets().isZero());
}

// Follows one ring gesture through each way the page can lose the mouse: deactivated, suspended
// and destroyed. After each, the host must have as many ends as begins, or it would go on treating
// the parameter as held.
TEST_F (PerformancePage, ActivationDeactivationAndSuspensionKeepGesturesBalanced)
{
    showActive();
    ASSERT_TRUE (page->isTicking());
    page->activate();
    EXPECT_TRUE (page->isTicking()) << "a second activate keeps the tick";
    EXPECT_TRUE (page->isActive());

    GestureCounter gestures (macro (1));
    const auto ring = macroRingCentre (0, 1340, 832);
    gui.mouseDown (*page, ring);
    gui.mouseDrag (*page, ring.translated (0, -20));
    ASSERT_EQ (gestures.begins, 1);
    // Leaves with the button still down, so the page itself has to end the gesture; the release
    // that would normally do it comes too late.
    page->deactivate();
    EXPECT_EQ (gestures.ends, 1) << "leaving mid-drag closes the gesture";
    EXPECT_FALSE (page->isTicking());
    // The late release must find nothing open. A second end without a begin would unbalance the
    // host as much as a missing one.
    gui.mouseUp (*page, ring.translated (0, -20));
    EXPECT_EQ (gestures.ends, 1);

    page->activate();
    // The press alone opens the gesture, with no drag, which is why begins is already 2 below.
    gui.mouseDown (*page, ring);
    page->suspendForOverlay();
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2) << "an overlay closes it too";
    EXPECT_TRUE (page->isSuspended());
    juce::Image image;
    const auto recorder = paintRecorded (image);
    EXPECT_TRUE (recorder->textRuns().empty()) << "suspended, only the backdrop is painted";
    // A point at the left edge, half way down. The expected colour is nearly black (about 3, 5 and
    // 7 of 255), so the tolerance of 32 asks for dark, and the alpha is checked on its own.
    EXPECT_TRUE (OMBRIX::Testing::pixelIs (image, 5, 416, juce::Colour::fromFloatRGBA (0.012f, 0.02f, 0.028f, 1.0f), 32));
    EXPECT_EQ (image.getPixelAt (5, 416).getAlpha(), 255) << "opaque: no scene shows through";
    gui.mouseUp (*page, ring);

    // Undoes the suspension in full: active, ticking, and with the scene again in place of the
    // software backdrop.
    page->resumeFromOverlay();
    EXPECT_TRUE (page->isActive());
    EXPECT_FALSE (page->isSuspended());
    EXPECT_TRUE (page->isTicking());
    EXPECT_FALSE (page->isSoftwareBackdrop());

    // The counter listens to the processor's parameter, which outlives the page, so it can still
    // hear the end that is sent while the page is destroyed.
    gui.mouseDown (*page, ring);
    page.reset();
    EXPECT_EQ (gestures.begins, gestures.ends) << "the page going away mid-drag closes it";
}

// Publishing costs the audio thread work, so the page has to withdraw its request whenever it
// stops reading. The states are walked in order because each transition must set the flag anew,
// and destruction has to clear it from the live state.
TEST_F (PerformancePage, TheAudioThreadPublishesForThePageOnlyWhileItIsLive)
{
    auto& publisher = processor->getDisplayPublisher();
    EXPECT_FALSE (publisher.isWanted()) << "a page that was never shown reads nothing";
    showActive();
    EXPECT_TRUE (publisher.isWanted());
    page->deactivate();
    EXPECT_FALSE (publisher.isWanted());
    page->activate();
    page->suspendForOverlay();
    EXPECT_FALSE (publisher.isWanted()) << "under an overlay";
    page->resumeFromOverlay();
    EXPECT_TRUE (publisher.isWanted());
    page.reset();
    EXPECT_FALSE (publisher.isWanted());
}

// Lets the stepped clock drive the page, instead of calling tick() directly, and so tests that the
// page asks for frames while awake and gives them up when nothing moves.
TEST_F (PerformancePage, ThePageTicksOnTheActivityClockAndStopsAtRest)
{
    showActive();
    int frames = 0;
    const auto before = clock.clock.getFramesRun();
    // 330 ms hold ten intervals of 33 ms; asking for 8 leaves room for where the first and last
    // fall.
    clock.run (330);
    frames = (int) (clock.clock.getFramesRun() - before);
    EXPECT_GE (frames, 8) << "about one tick per 33 ms while awake";
    // Runs the clock until the page has come to rest, so that the following second must add no
    // frame at all.
    clock.settle();
    const auto atRest = clock.clock.getFramesRun();
    clock.run (1000);
    EXPECT_EQ (clock.clock.getFramesRun(), atRest) << "no ticks at rest";
}
} // namespace

namespace
{
TEST_F (PerformancePage, TheGenomeMapFocusesASegmentsFirstEntryCollapsesAndTheChipListsTheRegions)
{
    showActive();
    page->tick();
    // Reports the genome's own error on failure, since the segments, the focus and the region list
    // below all come from it.
    ASSERT_TRUE (page->getGenome().isBuilt()) << page->getGenome().getLastError();
    juce::Image image;
    paintRecorded (image); // lays the segments out
    const auto& segments = page->getMap().getSegments();
    // The second segment is used because its first entry is not entry 0, so a click that did
    // nothing or always chose the start would be caught.
    ASSERT_GE (segments.size(), 2u);
    // A copy and not a reference: the click and the paints that follow may lay the segments out
    // again.
    const auto second = segments[1];
    clickAt (second.bounds.getCentre());
    EXPECT_EQ (page->getFocusIndex(), second.run.first) << "a segment click focuses its first entry";
    EXPECT_EQ (page->getFocusRegion(), second.run.region);
    EXPECT_TRUE (paintRecorded (image)->drewText (second.run.region.toUpperCase())) << "the chip names the region";

    clickAt (regionChipBounds (1340, 832).getCentre());
    ASSERT_TRUE (page->isRegionListOpen());
    EXPECT_TRUE (paintRecorded (image)->drewText ("OSCILLATOR"));
    // Rows are 26 px under the chip: the first row is the strand's first family.
    clickAt ({ 120, 118 + 38 + 6 + 6 + 13 });
    EXPECT_FALSE (page->isRegionListOpen());
    EXPECT_EQ (page->getFocusIndex(), 0);

    // Opens the list a second time, as choosing a row has closed it, to see that Escape closes it
    // without reaching onEscape.
    clickAt (regionChipBounds (1340, 832).getCentre());
    ASSERT_TRUE (page->isRegionListOpen());
    EXPECT_TRUE (gui.keyPress (*page, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (page->isRegionListOpen());
    EXPECT_EQ (escapes, 0) << "Escape closes the list first";

    clickAt (genomeMapToggle (genomeMapBounds (1340, 832, false)).getCentre());
    EXPECT_TRUE (page->isMapCollapsed());
    EXPECT_TRUE (paintRecorded (image)->drewText ("GENOME MAP"));
    // 18 px is the map's margin from the bottom edge and 8 px more lands inside the bar. The point
    // is also far from the toggle, so it is the bar itself that answers.
    clickAt ({ 300, 832 - 18 - 8 });
    EXPECT_FALSE (page->isMapCollapsed()) << "a click on the collapsed bar opens it";
}
} // namespace

namespace
{
// Puts a preset that must be refused into the user folder, steps to it with the arrow key and
// checks that a message appears while the sound and the shown name stay put.
TEST_F (PerformancePage, ARefusedPresetSaysWhyAndLeavesTheSoundAsItWas)
{
    showActive();
    const auto folder = ombrix::getUserPresetsFolder();
    folder.createDirectory();
    const auto broken = folder.getChildFile ("Bass 3.obxpreset");
    // The document type declaration alone is the reason for the refusal; the root element that
    // follows is an ordinary one.
    broken.replaceWithText ("<?xml version=\"1.0\"?>\r\n<!DOCTYPE PARAMS_V2><PARAMS_V2/>");
    auto& index = processor->getPresetManager().getIndex();
    index.rescanSource (ombrix::PresetSourceType::User);
    // The scan goes on while messages are pumped, so wait for it, at most 2000 x 5 ms = 10 s.
    // Without the wait the arrow key could run on an index that does not yet list the file.
    for (int i = 0; i < 2000 && index.isScanning(); ++i)
        GuiHarness::pump (5);
    ASSERT_FALSE (index.isScanning());

    // Moves a parameter off its default first: a load that had begun before the refusal would put
    // it elsewhere.
    macro (2).setValueNotifyingHost (0.7f);
    EXPECT_TRUE (gui.keyPress (*page, juce::KeyPress (juce::KeyPress::rightKey)));
    GuiHarness::pump (50);
    auto* alert = GuiHarness::openAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getDescription(), "Load Preset. 'Bass 3' was not loaded: it declares a document type.");
    EXPECT_NEAR (macro (2).getValue(), 0.7f, 1.0e-5f) << "the sound is unchanged";
    EXPECT_EQ (page->getPresetName(), "Init");
    // The folder is on disk and outlives the test, so the file is taken out again before another
    // scan can list it.
    broken.deleteFile();
}
} // namespace

namespace
{
using OMBRIX::UI::Genome::GenomePickEntry;
using OMBRIX::UI::Genome::GenomePickFrame;

/** A rung at depth d in front of an unmoved camera, drawn at a screen point. */
GenomePickEntry rung (const juce::Identifier& id, float depth, juce::Point<float> screen, float pickRadius = 16.0f)
{
    // The entry is given twice over, as a screen point and as a point in space, and the two must
    // agree for picking. With depth 3, the centre (670, 416) gives (0, 0, -3), and (500, 400)
    // gives about (-0.76, 0.12, -3).
    GenomePickEntry e;
    e.label = id;
    // On the ray through the screen point, as the identity camera of frameOf() draws it.
    e.midpoint = { (2.0f * screen.x / 1340.0f - 1.0f) * depth, (1.0f - 2.0f * screen.y / 832.0f) * depth, -depth };
    e.outerRadius = 0.2f;
    e.screenX = screen.x;
    e.screenY = screen.y;
    e.pickRadius = pickRadius;
    e.depth = depth;
    return e;
}

// Builds the frame the renderer would publish after drawing. The token has to be the genome's
// current generation or the page ignores the frame. It is handed out as const, so a frame in use
// does not change; a test publishes another instead.
std::shared_ptr<const GenomePickFrame> frameOf (juce::int64 token, std::vector<GenomePickEntry> entries)
{
    auto frame = std::make_shared<GenomePickFrame>();
    frame->sourceToken = token;
    frame->viewportWidth = 1340;
    frame->viewportHeight = 832;
    frame->modelView = OMBRIX::UI::Genome::identityMatrix();
    frame->projection = OMBRIX::UI::Genome::identityMatrix();
    frame->entries = std::move (entries);
    return frame;
}

// Calls the pick directly and without a mouse event, so the cases test the geometry alone: ray,
// depth and screen radius.
TEST_F (PerformancePage, PickingFindsTheNearestRungAlongTheRayWithinItsScreenRadius)
{
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    ASSERT_TRUE (genome.isBuilt());
    const auto& strand = genome.getSnapshot().strand;
    // The cases below index the strand up to 2.
    ASSERT_GE (strand.size(), 3u);
    const auto token = genome.getSnapshot().generation;
    const juce::Point<float> centre (670, 416);

    // In the second case the farther rung is exactly under the pointer and the nearer one 8 px
    // off, yet depth decides. The two cases with radius 6 show the limit: 11 px miss, 9 px hit, on
    // either side of 10.
    const struct
    {
        const char* what;
        std::vector<GenomePickEntry> entries;
        juce::Point<float> pointer;
        int expected; ///< strand index, -1 for no hit
    } cases[] = {
        { "one rung under the pointer", { rung (strand[0], 3, centre) }, centre, 0 },
        { "the nearer of two on the ray, though the far one is drawn closer to the pointer",
          { rung (strand[1], 5, centre), rung (strand[2], 3, centre.translated (8, 0)) },
          centre,
          2 },
        { "11 px from a rung of pick radius 6: the limit is 10", { rung (strand[0], 3, centre.translated (11, 0), 6) }, centre, -1 },
        { "9 px from it", { rung (strand[0], 3, centre.translated (9, 0), 6) }, centre, 0 },
        { "behind the camera", { rung (strand[0], -3, centre) }, centre, -1 },
    };
    for (const auto& c : cases)
    {
        // The page fetches the frame at each pick, so no tick is needed between the cases.
        pickFrame = frameOf (token, c.entries);
        GenomePickEntry hit;
        const bool found = page->pickEntryAt (c.pointer, hit);
        EXPECT_EQ (found, c.expected >= 0) << c.what;
        // Compares the label only if a hit was both expected and found; otherwise the index could
        // be -1 and the hit unfilled.
        if (found && c.expected >= 0)
        {
            EXPECT_EQ (hit.label, strand[(size_t) c.expected]) << c.what;
        }
    }
    // The rung sits right under the pointer, so the changed token is the only thing that can stop
    // the hit.
    pickFrame = frameOf (token + 1, { rung (strand[0], 3, centre) });
    GenomePickEntry hit;
    EXPECT_FALSE (page->pickEntryAt (centre, hit)) << "a frame of another genome is stale";
}

TEST_F (PerformancePage, HoveringARungShowsItsReadoutAndTheCutoffsRange)
{
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    const auto index = genome.indexOfStrandId ("FILTER1_CUTOFF");
    ASSERT_GE (index, 0);
    ASSERT_TRUE (page->focusIndexFromMap (index)); // the window holds it, so it has a value sample
    const juce::Point<float> centre (670, 416);
    // The frame must carry the current generation, so it is built after the focus has moved and
    // not before.
    pickFrame = frameOf (genome.getSnapshot().generation, { rung ("FILTER1_CUTOFF", 3, centre) });

    gui.mouseMove (*page, centre);
    ASSERT_TRUE (page->isReadoutShown());
    ASSERT_NE (page->getReadout(), nullptr);
    // The page counts the readout as shown at once, while its card appears later; hence the wait.
    EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return page->getReadout()->isCardShown(); }));
    EXPECT_EQ (page->getReadout()->getBaseText(), "20 Hz - 20 kHz");
    EXPECT_EQ (page->getReadout()->getParentComponent(), page.get()) << "hosted on the page, over the scene";

    // This point meets no rung of the frame, so the move alone has to take the readout away,
    // without a click or a tick.
    gui.mouseMove (*page, { 200, 700 });
    EXPECT_FALSE (page->isReadoutShown()) << "off the rung it goes";
}
} // namespace

namespace
{
TEST_F (PerformancePage, ASnipeEndsWhenThePageLosesTheSpaceKeysRelease)
{
    showActive();
    page->tick();
    // A snipe frames the focused rung, so there must be a focus before the space bar is pressed.
    ASSERT_GE (page->getFocusIndex(), 0);
    const auto space = juce::KeyPress (juce::KeyPress::spaceKey, {}, ' ');
    // Each way is a function, so all run through the same steps; the name tells which one failed.
    for (const auto& [what, loseIt] : std::vector<std::pair<const char*, std::function<void()>>> { { "deactivated", [this]
                                                                                                     { page->deactivate(); } },
                                                                                                   { "hidden", [this]
                                                                                                     { page->setVisible (false); } },
                                                                                                   { "suspended", [this]
                                                                                                     { page->suspendForOverlay(); } } })
    {
        // Brings the page back from whatever the previous case did to it, hidden, stopped or
        // suspended, before the next snipe.
        page->setVisible (true);
        page->activate();
        page->tick();
        // The key event is sent without the physical key being held, and a tick would find the
        // space bar up and end the snipe by itself. So there is no tick between this press and the
        // loss, and what ends the snipe is the loss.
        EXPECT_TRUE (gui.keyPress (*page, space)) << what;
        ASSERT_TRUE (page->getCamera().isSnipeActive()) << what;
        loseIt();
        EXPECT_FALSE (page->getCamera().isSnipeActive()) << what;
    }
}
} // namespace

namespace
{
TEST_F (PerformancePage, DraggingARungEditsItsParameterPastA4PixelDeadZone)
{
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    auto& cutoff = *processor->parameters.getParameter ("FILTER1_CUTOFF");
    const juce::Point<float> rungAt (500, 400);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    // The scales are 320 px for the full range, 920 with Shift and 180 with Ctrl: 320 / 920 =
    // 0.348 and 32 / 180 = 0.178. Up counts like right: 32 / 320 = 0.1.
    const struct
    {
        const char* what;
        juce::Point<float> move;
        juce::ModifierKeys mods;
        float delta;
    } cases[] = {
        { "320 px right", { 320, 0 }, left, 1.0f },
        { "320 px right with Shift", { 320, 0 }, left.withFlags (juce::ModifierKeys::shiftModifier), 320.0f / 920.0f },
        { "32 px right with Ctrl", { 32, 0 }, left.withFlags (juce::ModifierKeys::ctrlModifier), 32.0f / 180.0f },
        { "32 px up", { 0, -32 }, left, 0.1f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from 0, so the value afterwards equals the delta.
        cutoff.setValueNotifyingHost (0.0f);
        pickFrame = frameOf (genome.getSnapshot().generation, { rung ("FILTER1_CUTOFF", 3, rungAt) });
        GestureCounter gestures (cutoff);
        gui.mouseDown (*page, rungAt);
        ASSERT_TRUE (page->isEditPending());
        // A press on a rung only waits, and 3 px are not enough to turn it into an edit, so the
        // host must not have heard of it yet.
        gui.mouseDrag (*page, rungAt.translated (3, 0));
        EXPECT_TRUE (page->isEditPending()) << "3 px stay in the dead zone";
        EXPECT_EQ (gestures.begins, 0);
        gui.mouseDrag (*page, rungAt + c.move, c.mods);
        ASSERT_TRUE (page->isEditDragging());
        // Once past the dead zone, its pixels count as well: 320 px give 1.0, not 316 / 320 =
        // 0.9875, which the tolerance of 0.01 would reject.
        EXPECT_NEAR (cutoff.getValue(), juce::jmin (1.0f, c.delta), 0.01f) << "the offset counts from the press";
        gui.mouseUp (*page, rungAt + c.move);
        EXPECT_FALSE (page->isEditDragging());
        EXPECT_EQ (gestures.begins, 1);
        EXPECT_EQ (gestures.ends, 1);
        // Editing a rung also moves the focus to it.
        EXPECT_EQ (page->getFocusIndex(), genome.indexOfStrandId ("FILTER1_CUTOFF"));
    }

    // Right and down by the same amount is no edit at all.
    cutoff.setValueNotifyingHost (0.3f);
    // The edit runs on right minus down, here 40 - 40 = 0. That is no travel, so the drag stays in
    // the dead zone however far the pointer goes, and no gesture may reach the host.
    GestureCounter gestures (cutoff);
    gui.mouseDown (*page, rungAt);
    gui.mouseDrag (*page, rungAt.translated (40, 40));
    EXPECT_TRUE (page->isEditPending());
    gui.mouseUp (*page, rungAt.translated (40, 40));
    EXPECT_EQ (gestures.begins, 0);
    EXPECT_NEAR (cutoff.getValue(), 0.3f, 1.0e-5f);
}

TEST_F (PerformancePage, ADoubleClickOnARungMarksItsSelectionOnTheMap)
{
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    const juce::Point<float> rungAt (500, 400);
    pickFrame = frameOf (genome.getSnapshot().generation, { rung ("FILTER1_CUTOFF", 3, rungAt) });
    gui.doubleClick (*page, rungAt);
    const auto index = genome.indexOfStrandId ("FILTER1_CUTOFF");
    EXPECT_EQ (page->getSelectionIndex(), index);

    juce::Image image;
    const auto recorder = paintRecorded (image);
    const auto map = genomeMapBounds (1340, 832, false);
    // The triangle is drawn above the map, hence the 10 px added on top. Counting fills in its
    // colour also proves that nothing else there uses that colour.
    int markers = 0;
    for (const auto& fill : recorder->fillsWithin (map.withTop (map.getY() - 10)))
        markers += OMBRIX::Testing::coloursMatch (fill.colour, withAlpha (Palette::orange(), 0.92f), 1) ? 1 : 0;
    EXPECT_EQ (markers, 1) << "the selection's triangle over the map";
}

// Changes the sound under a running drag. The page must notice at its next tick that the rung is
// gone, end the gesture and find another focus, since the old index may now be another entry or
// none.
TEST_F (PerformancePage, ASoundChangeThatTakesTheEditedRungAwayEndsTheEditAndMovesTheFocus)
{
    // With this engine type the strand holds OSC1_WT_TABLE; with type 0 it does not. The pair is
    // used to make the entry come and go.
    setParameter ("OSC1_ENGINE_TYPE", 1.0f);
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    ASSERT_GE (genome.indexOfStrandId ("OSC1_WT_TABLE"), 0);
    auto& table = *processor->parameters.getParameter ("OSC1_WT_TABLE");
    GestureCounter gestures (table);
    const juce::Point<float> rungAt (500, 400);
    pickFrame = frameOf (genome.getSnapshot().generation, { rung ("OSC1_WT_TABLE", 3, rungAt) });
    gui.mouseDown (*page, rungAt);
    gui.mouseDrag (*page, rungAt.translated (60, 0));
    ASSERT_TRUE (page->isEditDragging());
    ASSERT_EQ (gestures.begins, 1);

    // The button is still down here, so ending the edit falls to the tick and not to a release.
    setParameter ("OSC1_ENGINE_TYPE", 0.0f);
    page->tick();
    EXPECT_FALSE (page->isEditDragging());
    EXPECT_EQ (gestures.ends, 1) << "ended, keeping what it set";
    EXPECT_LT (genome.indexOfStrandId ("OSC1_WT_TABLE"), 0);
    EXPECT_GE (page->getFocusIndex(), 0) << "the focus moved on";
    // The release after the fact has no edit left to end, so the count stays at 1.
    gui.mouseUp (*page, rungAt.translated (60, 0));
    EXPECT_EQ (gestures.ends, 1);
}
} // namespace

namespace
{
TEST_F (PerformancePage, WhileActiveThePageHostsTheNoteDnaCardsTheSceneWouldHide)
{
    // Stands for the editor as the usual host of the cards; the service returns to it when the
    // page gives them up.
    juce::Component editorStandIn;
    NoteDnaInteractionService service (noteDnaServiceContextOf (*processor), &editorStandIn);
    // The page from SetUp() was made without the service, so it is replaced by one that gets it.
    // No renderer is set here, as the test looks only at who hosts the cards.
    page.reset();
    page = std::make_unique<PerformancePagePanel> (performancePageSourcesOf (*processor, clock.clock, &service));
    page->setBounds (backdrop.getLocalBounds());
    backdrop.addAndMakeVisible (*page);
    // Building the page must not take the cards over; activation does.
    EXPECT_EQ (service.getReadoutHost(), &editorStandIn);
    showActive();
    EXPECT_EQ (service.getReadoutHost(), page.get());
    page->suspendForOverlay();
    EXPECT_EQ (service.getReadoutHost(), &editorStandIn) << "under an overlay the editor hosts them again";
    page->resumeFromOverlay();
    EXPECT_EQ (service.getReadoutHost(), page.get());
    page->deactivate();
    EXPECT_EQ (service.getReadoutHost(), &editorStandIn);
    page->activate();
    // Destroyed while it is the host, and before the service, a local of this test, goes out of
    // scope.
    page.reset();
    EXPECT_EQ (service.getReadoutHost(), &editorStandIn) << "a page that goes leaves no host behind";
}
} // namespace

namespace
{
// The space bar carries its character as well as its code, so it arrives like a typed key.
const juce::KeyPress spaceKey (juce::KeyPress::spaceKey, {}, ' ');
const juce::KeyPress returnKey (juce::KeyPress::returnKey);

juce::KeyPress digit (char c)
{
    return juce::KeyPress (c, {}, (juce::juce_wchar) c);
}

TEST_F (PerformancePage, TheWheelStepsTheFocusAlongTheStrandOverTheSceneAndTheMapAndReturnInspectsIt)
{
    showActive();
    page->tick();
    // Overview comes first because the page starts in Free, where the wheel moves the camera and
    // not the focus.
    ASSERT_TRUE (gui.keyPress (*page, digit ('1')));
    const auto last = (int) page->getGenome().getSnapshot().strand.size() - 1;
    // The cases start at 3 and step to 4, so 4 must not be the last entry, or the end case would
    // test the same place.
    ASSERT_GT (last, 4);
    ASSERT_TRUE (page->focusIndexFromMap (3));
    const juce::Point<float> scene (670, 416);
    const auto mapCentre = genomeMapBounds (1340, 832, false).getCentre();

    // A negative delta walks forward. The sideways delta is read only when the vertical one is
    // still, and 0.00005 is small enough to count as still. At both ends the focus stays put and
    // does not wrap around.
    const struct
    {
        const char* what;
        int from;
        juce::Point<float> at;
        float deltaY, deltaX;
        int expected;
    } cases[] = {
        { "down the wheel walks forward", 3, scene, -1.0f, 0.0f, 4 },
        { "up walks back", 3, scene, 1.0f, 0.0f, 2 },
        { "a sideways wheel counts when the vertical one is still", 3, scene, 0.0f, -1.0f, 4 },
        { "past the last entry nothing moves", last, scene, -1.0f, 0.0f, last },
        { "past the first either", 0, scene, 1.0f, 0.0f, 0 },
        { "a still wheel moves nothing", 3, scene, 0.00005f, 0.0f, 3 },
        { "the map's wheel steps too", 3, mapCentre, -1.0f, 0.0f, 4 },
    };
    for (const auto& c : cases)
    {
        // Each case sets its own start, so a wrong step in one does not spoil the next.
        ASSERT_TRUE (page->focusIndexFromMap (c.from)) << c.what;
        gui.wheel (*page, c.at, c.deltaY, c.deltaX);
        EXPECT_EQ (page->getFocusIndex(), c.expected) << c.what;
        // Stepping must not change the stage, or walking the strand would throw the player out of
        // the chosen view.
        EXPECT_EQ (page->getCamera().getStage(), overviewStage) << c.what;
    }

    clickAt (genomeMapToggle (genomeMapBounds (1340, 832, false)).getCentre());
    ASSERT_TRUE (page->isMapCollapsed());
    page->focusIndexFromMap (3);
    // Uses the collapsed rectangle, so the wheel meets the bar. It must not fall through to the
    // scene behind, which would move the focus to 4.
    gui.wheel (*page, genomeMapBounds (1340, 832, true).getCentre(), -1.0f);
    EXPECT_EQ (page->getFocusIndex(), 3) << "the collapsed bar takes the wheel and does nothing";

    // Return inspects the focus: Detail first, then Inspection, the entry marked as selected.
    EXPECT_TRUE (gui.keyPress (*page, returnKey));
    EXPECT_EQ (page->getCamera().getStage(), detailStage);
    EXPECT_EQ (page->getSelectionIndex(), 3);
    EXPECT_TRUE (gui.keyPress (*page, returnKey));
    EXPECT_EQ (page->getCamera().getStage(), inspectionStage);

    // In Free the plain wheel flies the camera instead.
    clickControl (32);
    ASSERT_EQ (page->getCamera().getStage(), freeStage);
    gui.wheel (*page, scene, -1.0f);
    // The step that moved the focus from 3 to 4 in Overview leaves it at 3 here.
    EXPECT_EQ (page->getFocusIndex(), 3);
}

TEST_F (PerformancePage, ANewGenomeKeepsTheFocusedEntryElseItsRegion)
{
    setParameter ("OSC1_ENGINE_TYPE", 1.0f);
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    const auto cutoff = genome.indexOfStrandId ("FILTER1_CUTOFF");
    ASSERT_TRUE (page->focusIndexFromMap (cutoff));
    setParameter ("OSC1_ENGINE_TYPE", 0.0f);
    page->tick();
    // The index is looked up again: entries ahead of the cutoff may have gone with the engine, so
    // the old number could name a neighbour.
    EXPECT_EQ (page->getFocusIndex(), genome.indexOfStrandId ("FILTER1_CUTOFF")) << "the same entry, wherever it went";

    setParameter ("OSC1_ENGINE_TYPE", 1.0f);
    page->tick();
    const auto table = genome.indexOfStrandId ("OSC1_WT_TABLE");
    ASSERT_GE (table, 0);
    ASSERT_TRUE (page->focusIndexFromMap (table));
    // Taken as a copy before the change, while the table entry still holds the focus.
    const auto region = page->getFocusRegion();
    setParameter ("OSC1_ENGINE_TYPE", 0.0f);
    page->tick();
    // Makes sure that the entry really went; otherwise the region would match without the fallback
    // having run.
    ASSERT_LT (genome.indexOfStrandId ("OSC1_WT_TABLE"), 0);
    EXPECT_EQ (page->getFocusRegion(), region) << "the table went; its region keeps the focus";
}

// In Free no stage ties the camera to the focus, so each tick picks the focus from what is in
// view. The frames hold two rungs, and each case changes what sets them apart.
TEST_F (PerformancePage, WithoutAFramingCameraTheFocusGoesToTheRungBestInView)
{
    showActive();
    page->tick();
    ASSERT_EQ (page->getCamera().getStage(), freeStage);
    auto& genome = page->getGenome();
    const auto& strand = genome.getSnapshot().strand;
    const juce::Point<float> centre (670, 416);
    // Changes the depth alone and leaves the screen point, so the rung looks central yet lies
    // behind the camera.
    const auto withDepth = [] (GenomePickEntry e, float depth)
    {
        e.depth = depth;
        return e;
    };
    // In all but the first case the rung nearer the middle loses. At y = -5 the first is 421 px
    // away and the second 500 px, yet the second is on screen. Depth 12 against 3, and a pick
    // radius of 10 against 18, outweigh 200 px and 50 px.
    const struct
    {
        const char* what;
        GenomePickEntry a, b;
        bool aWins;
    } cases[] = {
        { "nearer the middle", rung (strand[1], 3, centre), rung (strand[2], 3, centre.translated (200, 0)), true },
        { "on screen beats just off it", rung (strand[1], 3, centre.withY (-5)), rung (strand[2], 3, centre.translated (500, 0)), false },
        { "in front beats behind", withDepth (rung (strand[1], 3, centre), -1), rung (strand[2], 3, centre.translated (300, 0)), false },
        { "far away costs", rung (strand[1], 12, centre), rung (strand[2], 3, centre.translated (200, 0)), false },
        { "a tiny rung costs", rung (strand[1], 3, centre, 10), rung (strand[2], 3, centre.translated (50, 0), 18), false },
    };
    for (const auto& c : cases)
    {
        pickFrame = frameOf (genome.getSnapshot().generation, { c.a, c.b });
        page->tick();
        // The rungs are strand entries 1 and 2, so the winner is read straight from the focus
        // index.
        EXPECT_EQ (page->getFocusIndex(), c.aWins ? 1 : 2) << c.what;
    }

    // A fixed stage frames the focus and keeps it.
    ASSERT_TRUE (gui.keyPress (*page, digit ('2')));
    // The frame then holds entry 1 alone, right in the middle. In Free that would take the focus;
    // in Region the chosen entry 5 has to stay.
    page->focusIndexFromMap (5);
    pickFrame = frameOf (genome.getSnapshot().generation, { rung (strand[1], 3, centre) });
    page->tick();
    EXPECT_EQ (page->getFocusIndex(), 5);
}

// Reads the record and not the page, so it checks what really arrives at the renderer: runs along
// a track from 0 to 1, and focus and selection as slots of the visible window.
TEST_F (PerformancePage, TheRendererHearsTheRegionRunsOfTheWindowAndWhereFocusAndSelectionSit)
{
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    const auto& snapshot = genome.getSnapshot();
    ASSERT_GT (record.runCount, 0);
    EXPECT_LE (record.runCount, 24);
    EXPECT_TRUE (record.runsEnabled);
    EXPECT_EQ (record.runStamp, snapshot.structureRevision);
    for (int i = 0; i < record.runCount; ++i)
    {
        const auto& run = record.runs[(size_t) i];
        // Each run has to have some length and stay on the track, and each starts where the one
        // before it ended, so the surface has neither gaps nor overlaps.
        EXPECT_GE (run.start, 0.0f);
        EXPECT_LT (run.start, run.end);
        EXPECT_LE (run.end, 1.0f);
        EXPECT_FLOAT_EQ (run.intensity, 1.1f);
        if (i > 0)
        {
            EXPECT_NEAR (run.start, record.runs[(size_t) i - 1].end, 1.0e-4f) << "runs follow each other along the track";
        }
    }

    // Put back to the starting value, so that a count above 0 proves a new call. The structure has
    // not changed meanwhile, so a page that compared stamps alone would send nothing.
    record.runCount = -1;
    page->deactivate(); // the renderer drops what it shows
    page->activate();
    page->tick();
    EXPECT_GT (record.runCount, 0) << "a reopened page sends its runs again";

    const auto index = genome.indexOfStrandId ("FILTER1_CUTOFF");
    ASSERT_TRUE (page->focusIndexFromMap (index));
    const auto window = (int) snapshot.visibleIds.size();
    // The renderer counts slots from the window's start, not the strand's: entry 10 in a window
    // starting at 4 would be slot 6. The start is read after the focus moved, because the window
    // follows the focus.
    const auto inWindow = index - snapshot.windowStart;
    EXPECT_FLOAT_EQ (record.focusPosition, OMBRIX::UI::Genome::trackSlotPosition (inWindow, window));
    EXPECT_EQ (record.focusSlot, inWindow);
    EXPECT_EQ (record.selectionSlot, -1);

    pickFrame = frameOf (snapshot.generation, { rung ("FILTER1_CUTOFF", 3, { 500, 400 }) });
    gui.doubleClick (*page, { 500, 400 });
    // Computed anew, as the double-click moves the focus and may shift the window.
    EXPECT_EQ (record.selectionSlot, genome.indexOfStrandId ("FILTER1_CUTOFF") - snapshot.windowStart);
    EXPECT_GE (record.selectionPosition, 0.0f);

    // Switches the surface off. The page has to send an empty set of runs and clear the marks, or
    // the renderer would keep drawing the last ones.
    ASSERT_TRUE (gui.keyPress (*page, juce::KeyPress ('l', {}, 'l')));
    EXPECT_EQ (record.runCount, 0) << "the surface off takes the runs away";
    EXPECT_FALSE (record.runsEnabled);
    EXPECT_EQ (record.focusSlot, -1);
    EXPECT_FLOAT_EQ (record.focusPosition, -1.0f);
}

TEST_F (PerformancePage, AFramingStageCentresTheCameraOnTheFocusedRungAndNamesIt)
{
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    ASSERT_TRUE (page->focusIndexFromMap (genome.indexOfStrandId ("FILTER1_CUTOFF")));
    ASSERT_TRUE (gui.keyPress (*page, digit ('2')));
    // Longer than the 180 ms of the stage change, so the pose read next is the settled one.
    nowMs += 200;
    page->tick();
    EXPECT_FLOAT_EQ (page->getCamera().getCurrentPose().targetAmount, 0.0f) << "no frame has placed the rung yet";

    auto at = rung ("FILTER1_CUTOFF", 3, { 500, 400 });
    // Replaces the point in space with plain numbers that no screen position here would produce,
    // so the camera's target can only have come from the frame's midpoint.
    at.midpoint = { 0.25f, -0.5f, 0.75f };
    pickFrame = frameOf (genome.getSnapshot().generation, { at });
    page->tick();
    // The tick before takes up the rung's position and the move towards it starts; this step
    // carries it to the end, where the target counts in full.
    nowMs += 200;
    page->tick();
    ASSERT_TRUE (page->isFocusPointValid());
    const auto& pose = page->getCamera().getCurrentPose();
    EXPECT_FLOAT_EQ (pose.targetAmount, 1.0f);
    EXPECT_FLOAT_EQ (pose.target[0], 0.25f);
    EXPECT_FLOAT_EQ (pose.target[1], -0.5f);
    EXPECT_FLOAT_EQ (pose.target[2], 0.75f);

    // Detail names the focused rung in its readout, at the rung.
    ASSERT_TRUE (gui.keyPress (*page, digit ('3')));
    ASSERT_TRUE (page->isReadoutShown());
    EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return page->getReadout()->isCardShown(); }));
    EXPECT_EQ (page->getReadout()->getBaseText(), "20 Hz - 20 kHz");
}

// Holds an edit open while the space bar is up. The camera must not swing away under the pointer,
// so its return is put off until the edit is over, and a stage chosen meanwhile only sets where it
// returns to.
TEST_F (PerformancePage, ASpaceBarLetGoDuringAnEditKeepsTheSnipeUntilTheEditEnds)
{
    showActive();
    page->tick();
    ASSERT_TRUE (gui.keyPress (*page, digit ('3')));
    auto& genome = page->getGenome();
    ASSERT_TRUE (page->focusIndexFromMap (genome.indexOfStrandId ("FILTER1_CUTOFF")));
    const juce::Point<float> rungAt (500, 400);
    pickFrame = frameOf (genome.getSnapshot().generation, { rung ("FILTER1_CUTOFF", 3, rungAt) });
    const auto& camera = page->getCamera();

    // The key is not physically held, so the snipe lives until a tick finds the space bar up.
    ASSERT_TRUE (gui.keyPress (*page, spaceKey));
    ASSERT_TRUE (camera.isSnipeActive());
    gui.mouseDown (*page, rungAt);
    gui.mouseDrag (*page, rungAt.translated (60, 0));
    ASSERT_TRUE (page->isEditDragging());
    page->tick(); // the space bar is up
    EXPECT_TRUE (camera.isSnipeActive()) << "the snipe waits for the edit";
    EXPECT_TRUE (camera.isReleaseDeferred());
    juce::Image image;
    EXPECT_TRUE (paintRecorded (image)->drewText ("Returns after edit"));
    // A second tick shows that the delay lasts and does not merely skip one tick.
    page->tick();
    EXPECT_TRUE (camera.isSnipeActive());

    // The release ends the edit, and the following tick starts the return that was waiting: 150 ms
    // back to Detail, the stage that was set before the snipe.
    gui.mouseUp (*page, rungAt.translated (60, 0));
    page->tick();
    EXPECT_FALSE (camera.isSnipeActive());
    EXPECT_TRUE (camera.isReturning());
    EXPECT_DOUBLE_EQ (camera.getTransitionDurationMs(), 150.0);
    EXPECT_EQ (camera.getStage(), detailStage);

    // A stage chosen during a snipe while an edit waits is where the snipe returns to.
    nowMs += 200;
    page->tick();
    ASSERT_TRUE (gui.keyPress (*page, spaceKey));
    const auto pressAgain = rungAt.translated (15, 0); // still on the rung, too far off to be a double-click
    gui.mouseDown (*page, pressAgain);
    // A press that has not yet left the dead zone is enough to hold the snipe; no drag is made
    // this time.
    ASSERT_TRUE (page->isEditPending());
    ASSERT_TRUE (gui.keyPress (*page, digit ('2')));
    EXPECT_TRUE (camera.isSnipeActive()) << "the framing stays on the held rung";
    // Two stages at once: the one on show is still the snipe, while the one to return to is
    // already Region.
    EXPECT_EQ (camera.getShownStage(), snipeStage);
    EXPECT_EQ (camera.getStage(), regionStage);
    gui.mouseUp (*page, pressAgain);
    page->tick();
    EXPECT_FALSE (camera.isSnipeActive());
    EXPECT_TRUE (camera.isReturning());
    // Exactly the length of the return, so it must be finished at this tick.
    nowMs += 150;
    page->tick();

    EXPECT_FALSE (camera.isReturning());
    EXPECT_FLOAT_EQ (camera.getCurrentPose().distance, 3.25f) << "back in Region's framing";
}

TEST_F (PerformancePage, TheSnipeCardNamesTheHeldRungBesideItsReticle)
{
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    ASSERT_TRUE (page->focusIndexFromMap (genome.indexOfStrandId ("FILTER1_CUTOFF")));
    // Taken from the genome and put in upper case as the card draws it, so the test does not
    // depend on the wording of the name.
    const auto title = genome.findEntry ("FILTER1_CUTOFF")->display.toUpperCase();
    const auto first = genome.getSnapshot().strand[0];
    // The card stands 130 px right of the rung and 68 px above it: (500, 400) gives (630, 332),
    // and the page's centre (670, 416) gives (800, 348). Near an edge it is held inside: 1200 +
    // 130 = 1330 becomes 1022, 150 - 68 = 82 becomes 132, and 800 - 68 = 732 becomes 624.
    const struct
    {
        const char* what;
        std::vector<GenomePickEntry> entries;
        juce::Point<float> card;
    } cases[] = {
        { "beside the held rung", { rung ("FILTER1_CUTOFF", 3, { 500, 400 }) }, { 630, 332 } },
        { "not in the frame: around the page's centre", { rung (first, 3, { 100, 100 }) }, { 800, 348 } },
        { "near the right edge", { rung ("FILTER1_CUTOFF", 3, { 1200, 400 }) }, { 1022, 332 } },
        { "near the top", { rung ("FILTER1_CUTOFF", 3, { 500, 150 }) }, { 630, 132 } },
        { "near the bottom", { rung ("FILTER1_CUTOFF", 3, { 500, 800 }) }, { 630, 624 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        pickFrame = frameOf (genome.getSnapshot().generation, c.entries);
        // Painted straight after the key press, with no tick, since a tick would see the space bar
        // up and end the snipe.
        ASSERT_TRUE (gui.keyPress (*page, spaceKey));
        ASSERT_TRUE (page->getCamera().isSnipeActive());
        juce::Image image;
        const auto recorder = paintRecorded (image);
        EXPECT_TRUE (recorder->drewText ("Release to return"));
        bool titled = false, valued = false;
        // The texts are found by content, then their places are checked relative to the card: the
        // title 20 px in and centred 32 px down, the VALUE row 58 px down. The tolerances leave
        // room for font metrics.
        for (const auto& run : recorder->textRuns())
        {
            if (run.text == title)
            {
                titled = true;
                EXPECT_NEAR (run.bounds.getX(), c.card.x + 20, 3.0f);
                EXPECT_NEAR (run.bounds.getCentreY(), c.card.y + 18 + 14, 4.0f);
            }
            if (run.text == "VALUE")
            {
                valued = true;
                EXPECT_NEAR (run.bounds.getCentreY(), c.card.y + 46 + 12, 4.0f);
            }
        }
        EXPECT_TRUE (titled);
        EXPECT_TRUE (valued);
        EXPECT_TRUE (recorder->drewText ("SECTION"));
        page->deactivate(); // ends the snipe
        page->activate();
        page->tick();
        // The focus is set again because the tick in Free may have moved it to the rung best in
        // view; in the second case that frame holds only another rung.
        page->focusIndexFromMap (genome.indexOfStrandId ("FILTER1_CUTOFF"));
    }
}

TEST_F (PerformancePage, TheInspectorShowsTheScenesValuesWithTwoDecimals)
{
    // Energy lies above 1 and chaos below 0, to show that the inspector limits what it prints;
    // morph and level are in range and must come out unchanged.
    record.readings.energy = 1.7f;
    record.readings.morph = 0.5f;
    record.readings.chaos = -0.3f;
    record.readings.level = 0.25f;
    showActive();
    page->tick();
    ASSERT_TRUE (gui.keyPress (*page, juce::KeyPress ('i', {}, 'i')));
    juce::Image image;
    const auto recorder = paintRecorded (image);
    const auto runs = recorder->textRuns();
    // The value is the run right of the label's column on the label's row (rows are 13 px apart).
    const auto valueBeside = [&runs] (const juce::String& label)
    {
        // A missing label or value gives this text, so the comparison fails with something
        // readable instead of an empty string.
        juce::String found ("(none)");
        for (const auto& l : runs)
            if (l.text == label)
            {
                // Starts at 4 px, well under the 13 px between rows, so a value of the
                // neighbouring row cannot be taken. Among the runs at least 130 px to the right,
                // the closest in height wins.
                auto nearest = 4.0f;
                for (const auto& v : runs)
                    if (const auto gap = std::abs (v.bounds.getY() - l.bounds.getY()); v.bounds.getX() > l.bounds.getX() + 130 && gap < nearest)
                    {
                        nearest = gap;
                        found = v.text;
                    }
            }
        return found;
    };
    EXPECT_EQ (valueBeside ("energy01"), "1.00") << "limited to 1";
    EXPECT_EQ (valueBeside ("morph01"), "0.50");
    EXPECT_EQ (valueBeside ("chaos01"), "0.00");
    EXPECT_EQ (valueBeside ("amplitude"), "0.25");
    EXPECT_FALSE (recorder->drewText ("flowDrive")) << "the last row gets no room";
}
} // namespace

namespace
{
/** Lends a stub the test keeps to the page, which owns its atlas source. */
struct LentAtlasSource final : WavetableAtlasSource
{
    // Wraps the stub so that the page can own and destroy this object without destroying the stub.
    // The calls are passed straight on, so a table the test swaps in the stub is what the page
    // reads next.
    explicit LentAtlasSource (WavetableAtlasSource& s) : source (s) {}
    std::shared_ptr<const WavetablePreview> shareAtlasPreview (int o) override { return source.shareAtlasPreview (o); }
    bool getAtlasPreviewSummary (int o, AtlasPreviewSummary& s) override { return source.getAtlasPreviewSummary (o, s); }
    void copyForgePreviewTable (int o, juce::AudioBuffer<float>& out) override { source.copyForgePreviewTable (o, out); }
    float getLiveWavetablePosition (int o) const override { return source.getLiveWavetablePosition (o); }
    OMBRIX::OscillatorVisualState getPublishedVisualState (int o) const override { return source.getPublishedVisualState (o); }
    std::optional<float> getParameterValue (const juce::String& id) const override { return source.getParameterValue (id); }
    WavetableAtlasSource& source;
};

// Makes a complete table of 16 frames with 8 samples each, 128 values in all. Every table has the
// same contents, so the revision alone tells one from another, and the flags mark it as real and
// current.
std::shared_ptr<WavetablePreview> tableOf (std::uint64_t revision)
{
    auto p = std::make_shared<WavetablePreview>();
    p->frameCount = 16;
    p->samplesPerFrame = p->sourceFrameSize = 8;
    p->samples.assign (16 * 8, 0.25f);
    p->revision = p->contentRevision = p->identityRevision = revision;
    p->sourceKind = 1;
    p->sourceConfidence = 1.0f;
    p->oscillator = 1;
    p->isRealTable = p->frameStackValid = p->fresh = p->contextValid = p->multiFrame = true;
    p->structure.analysisValid = true;
    p->structure.confidence = 0.8f;
    return p;
}

TEST_F (PerformancePage, TheWavetablePreviewReachesTheRendererWhenItChangesAndOnlyWhileThePageTicks)
{
    OMBRIX::Testing::AtlasSourceStub stub;
    stub.previews = { tableOf (7), nullptr };
    auto sources = performancePageSourcesOf (*processor, clock.clock);
    // The page asks this function for its source, so it has to be set before the page is built.
    sources.makeAtlasSource = [&stub]
    { return std::make_unique<LentAtlasSource> (stub); };
    // The old page goes first; it was never activated, so the preview count is still 0 for the new
    // one.
    page.reset();
    makePage (sources);
    EXPECT_EQ (record.previews, 0) << "nothing before the page opens";

    showActive();
    ASSERT_EQ (record.previews, 1) << "opening hands the table over";
    EXPECT_TRUE (record.lastPreview.present);
    EXPECT_FALSE (record.lastPreview.headerOnly);
    EXPECT_EQ (record.lastPreview.samples.size(), 16u * 8u);
    // Two ticks let anything that still follows from opening go out, before the count is taken as
    // the baseline.
    page->tick();
    page->tick();
    const auto settled = record.previews;
    page->tick();
    EXPECT_EQ (record.previews, settled) << "an unchanged table is not sent again";

    // Same samples, higher revision: the page goes by the revision and sends the whole table
    // again, not just its header.
    stub.previews[0] = tableOf (8);
    page->tick();
    ASSERT_EQ (record.previews, settled + 1);
    EXPECT_EQ (record.lastPreview.revision, 8u);
    EXPECT_FALSE (record.lastPreview.headerOnly);

    // Taking the table away is a change too. The page has to send a frame marked as not present,
    // or the renderer would go on showing the last one.
    stub.previews = { nullptr, nullptr };
    page->tick();
    ASSERT_EQ (record.previews, settled + 2);
    EXPECT_FALSE (record.lastPreview.present) << "a preview that went is cleared";

    // At rest the tick stops, and with it the polling.
    clock.settle();
    stub.previews[0] = tableOf (9);
    // Taken after the new table is in place, so the second that follows shows that nobody asks for
    // it while the clock rests.
    const auto atRest = record.previews;
    clock.run (1000);
    EXPECT_EQ (record.previews, atRest);
    // Suspending and resuming wakes the page without any input, and the table that waited has to
    // arrive now.
    page->suspendForOverlay();
    page->resumeFromOverlay();
    EXPECT_GT (record.previews, atRest) << "a resumed page follows the sound";
}

TEST_F (PerformancePage, ANoteDnaDragOnARungIsOneNamedUndoStepAndNoHostGesture)
{
    juce::Component editorStandIn;
    NoteDnaInteractionService service (noteDnaServiceContextOf (*processor), &editorStandIn);
    // Rebuilt with the service, since the page SetUp() made does not know it.
    page.reset();
    makePage (performancePageSourcesOf (*processor, clock.clock, &service));
    showActive();
    page->tick();
    auto& genome = page->getGenome();
    ASSERT_TRUE (page->focusIndexFromMap (genome.indexOfStrandId ("MIX")));
    // With writing armed and a note selected, a drag on a rung goes to that note's locks and not
    // to the parameter. Without both, this would be an ordinary edit with a host gesture.
    service.toggleWriteArm();
    service.selectNote (60);

    auto& mix = *processor->parameters.getParameter ("MIX");
    GestureCounter gestures (mix);
    auto& history = processor->getSoundState().getUndoHistory();
    // The stack's size beforehand; the whole drag may add one step to it.
    const auto steps = history.getUndoStack().size();
    const juce::Point<float> rungAt (500, 400);
    pickFrame = frameOf (genome.getSnapshot().generation, { rung ("MIX", 3, rungAt) });
    gui.mouseDown (*page, rungAt);
    gui.mouseDrag (*page, rungAt.translated (60, 0));
    ASSERT_TRUE (page->isEditDragging());
    EXPECT_TRUE (page->getEditGesture().isNoteDnaMode());
    // The undo transaction is open for the length of the drag, which is what gathers its moves
    // into one step.
    ASSERT_TRUE (history.isTransactionOpen());
    EXPECT_EQ (history.getTransactionLabel(), "Note DNA Living Genome Gesture");
    gui.mouseUp (*page, rungAt.translated (60, 0));

    EXPECT_FALSE (history.isTransactionOpen());
    // The closed transaction may reach the undo stack later than the release, so messages are
    // pumped until it shows up.
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return history.getUndoStack().size() == steps + 1; }))
        << "one undo step";
    EXPECT_EQ (gestures.begins, 0) << "a note's lock is no host gesture";
    // Shows that the drag did write something: without a lock on note 60, the missing host gesture
    // would prove nothing.
    EXPECT_FALSE (processor->getNoteDnaLockStore().getController().getNoteLocks (60).empty());
    page.reset(); // before the service it writes through
}
} // namespace

namespace
{
// Reads the pose without stepping nowMs, so in Free the turn takes effect at once and not as a
// timed transition.
TEST_F (PerformancePage, ADoubleClickInFreeTurnsTheCameraToTheRungAndComesCloser)
{
    showActive();
    page->tick();
    ASSERT_EQ (page->getCamera().getStage(), freeStage);
    auto& genome = page->getGenome();
    const juce::Point<float> rungAt (500, 400);
    // Kept by name, because the camera has to aim at this midpoint in space and not at the screen
    // point.
    const auto at = rung ("FILTER1_CUTOFF", 3, rungAt);
    pickFrame = frameOf (genome.getSnapshot().generation, { at });
    gui.doubleClick (*page, rungAt);
    const auto& pose = page->getCamera().getCurrentPose();
    EXPECT_EQ (page->getFocusIndex(), genome.indexOfStrandId ("FILTER1_CUTOFF"));
    EXPECT_EQ (page->getCamera().getStage(), freeStage) << "Free stays free";
    EXPECT_FLOAT_EQ (pose.targetAmount, 1.0f);
    EXPECT_FLOAT_EQ (pose.target[0], at.midpoint.x);
    EXPECT_FLOAT_EQ (pose.target[2], at.midpoint.z);
    EXPECT_FLOAT_EQ (pose.distance, 2.0f) << "the default 3.15 comes to 2";

    // This point is far from the frame's one rung, so the double-click meets nothing. The target's
    // share falls to 0 and the camera is free of the rung again.
    gui.doubleClick (*page, { 900, 300 });
    EXPECT_FLOAT_EQ (page->getCamera().getCurrentPose().targetAmount, 0.0f) << "off every rung it lets go";
}
} // namespace
