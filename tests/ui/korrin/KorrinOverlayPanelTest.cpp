// The Korrin overlay shows the session's view state and acts only through
// the session: its layout at the size the editor gives it, its status and
// engine lines (a finished generation reads Done only when every variant
// landed, an unreadable reply says so and the header still reads Ready),
// a generation from Generate to Keep and Undo, and the layers its own
// drawing is kept in, laid over whatever the page under it shows and drawn
// anew at every step that changes what that drawing shows; the status line,
// whose elapsed time ticks while a job runs, repaints and draws only itself;
// and over a moving page the panel laid from its kept picture as it draws,
// every change of its own reaching that picture.
#include <gtest/gtest.h>

#include "services/korrin/KorrinErrors.h"
#include "support/FakeKorrinEngine.h"
#include "support/FakeKorrinOscillators.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/PaneOverPage.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedTestFolder.h"
#include "ui/korrin/KorrinColours.h"
#include "ui/korrin/KorrinDockView.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/korrin/KorrinPickers.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <atomic>
#include <functional>
#include <optional>

namespace
{
using OMBRIX::Testing::GuiHarness;
using ombrix::korrin::KorrinEngineState;
using ombrix::korrin::KorrinJobPhase;
using Rect = juce::Rectangle<int>;

struct OverlayRig
{
    GuiHarness gui;
    OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::FakeKorrinEngine engine;
    OMBRIX::Testing::FakeOscillators oscillators;
    ombrix::korrin::KorrinSession session { oscillators.hooks(), folder / "KORRIN", folder / "ledger.json", engine.baseUrl() };
    std::unique_ptr<ombrix::korrin::KorrinOverlayPanel> panel = std::make_unique<ombrix::korrin::KorrinOverlayPanel> (session);
    int closes = 0;

    OverlayRig()
    {
        panel->setSize (560, 372);
        panel->onClose = [this]
        { ++closes; };
    }
};
} // namespace

TEST (KorrinOverlay, LayoutAtTheSizeTheEditorGivesIt)
{
    OverlayRig rig;
    auto& p = *rig.panel;
    EXPECT_EQ (p.getCloseButton().getBounds(), Rect (514, 18, 28, 24));
    EXPECT_EQ (p.getFolderButton().getBounds(), Rect (452, 18, 56, 24));
    EXPECT_EQ (p.getUndoButton().getBounds(), Rect (390, 18, 56, 24));
    // A 52 px header, then the prompt section of 42 px.
    EXPECT_EQ (p.getGenerateButton().getBounds(), Rect (25 + 510 - 110, 69, 110, 32));
    EXPECT_EQ (p.getRootNoteBox().getBounds(), Rect (25 + 393 - 96, 71, 96, 28));
    EXPECT_EQ (p.getPromptField().getBounds(), Rect (25, 69, 290, 32));
    EXPECT_EQ (p.getCancelButton().getBounds(), Rect (455, 120, 80, 28));
    EXPECT_EQ (p.getRetryButton().getBounds(), p.getCancelButton().getBounds());
    EXPECT_EQ (p.getLoadButton (1).getBounds(), Rect (26 + 508 - 66, 180, 66, 30));
    EXPECT_EQ (p.getRerollButton (2).getBounds(), Rect (26 + 508 - 66 - 8 - 76, 254, 76, 30));
    // The settings row: cells of 104, 98, 126 and 52 px and a 118 px strength bar.
    EXPECT_EQ (p.getMakeCell().getBounds(), Rect (18, 312, 104, 38));
    EXPECT_EQ (p.getClassCell().getBounds(), Rect (128, 312, 98, 38));
    EXPECT_EQ (p.getLengthCell().getBounds(), Rect (232, 312, 126, 38));
    EXPECT_EQ (p.getLoopCell().getBounds(), Rect (364, 312, 52, 38));
    EXPECT_EQ (p.getStrengthBar().getBounds(), Rect (424, 312, 118, 38));
}

TEST (KorrinOverlay, StatusAndEngineLines)
{
    ombrix::korrin::KorrinViewState view;
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    view.jobPhase = KorrinJobPhase::generating;
    view.variantsDone = 1;
    view.variantsTotal = 2;
    view.elapsedSec = 41.0;
    view.stalled = true;
    view.engineStatusKnown = true;
    view.engineStatus.state = KorrinEngineState::ready;
    EXPECT_EQ (ombrix::korrin::korrinOverlayStatus (view).first, "Generating" + dot + "1/2" + dot + "41.0 s" + dot + "Still working...");
    view.engineStatus.state = KorrinEngineState::warmingUp;
    view.elapsedSec = 3.2;
    EXPECT_EQ (ombrix::korrin::korrinOverlayStatus (view).first, "Waiting for the sound engine to warm up" + dot + "3.2 s");

    view.engineStatus.state = KorrinEngineState::ready;
    view.engineStatus.device = "cpu";
    EXPECT_EQ (ombrix::korrin::korrinEngineHeadline (view).first,
               "Ready" + dot + "running on CPU, a few seconds per sample" + dot + "trained sound not loaded, Base only");

    // An engine at a fixed address that does not answer: the headline keeps its words, and the idle line
    // says how to bring the engine up, naming the setting that points at one and where the README says more.
    view.jobPhase = KorrinJobPhase::idle;
    view.engineStatus.state = KorrinEngineState::off;
    EXPECT_EQ (ombrix::korrin::korrinEngineHeadline (view).first, "Sound engine not running. Start it, then press Retry.");
    const auto how = ombrix::korrin::korrinOverlayStatus (view).first;
    EXPECT_EQ (how, ombrix::korrin::korrinEngineOffHint());
    for (const auto* says : { "OMBRIX_KORRIN_ENGINE_URL", "http://127.0.0.1:7341", "README" })
        EXPECT_TRUE (how.contains (says)) << how;
    view.engineStatus.state = KorrinEngineState::ready;
    EXPECT_EQ (ombrix::korrin::korrinOverlayStatus (view).first, "Type a prompt. OSC A and OSC B each get one new sample.");

    // Music the engine cannot make yet: the idle line says why, the menu item is disabled with the reason.
    view.settingsShown.make = 3;
    view.models.known = true;
    view.models.musicMessage = "The music model is not installed. Install it in Tessavo.";
    EXPECT_EQ (ombrix::korrin::korrinOverlayStatus (view).first, view.models.musicMessage + " Choose Sound effect or Instrument.");
    EXPECT_EQ (ombrix::korrin::korrinMusicItemText (true, view.models.musicMessage), "Music (The music model is not installed)");
    EXPECT_EQ (ombrix::korrin::korrinMusicItemText (false, view.models.musicMessage), "Music");
}

TEST (KorrinOverlay, TheStatusLineSaysHowManyVariantsLandedAndAnUnreadableReplyBlamesNoProcess)
{
    using Response = OMBRIX::Testing::FakeKorrinEngine::Response;
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    struct Row
    {
        const char* name;
        std::function<std::optional<Response> (const juce::String& path)> fault;
        KorrinJobPhase phase;
        juce::String status, dockLine;
        juce::Colour colour;
    };
    const auto redirected = [] (const juce::String& path) -> std::optional<Response>
    {
        if (path.endsWith ("/audio"))
            return Response::redirect (302, "http://127.0.0.1:9/elsewhere.wav");
        return std::nullopt;
    };
    const Row rows[] = {
        { "every variant", [] (const juce::String&) -> std::optional<Response>
          { return std::nullopt; },
          KorrinJobPhase::done, "Done.", "DONE", ombrix::korrin::korrinAccent() },
        { "both downloads redirected", redirected, KorrinJobPhase::done, "0 of 2 samples arrived. Audio download failed (HTTP 302).",
          "0/2 ARRIVED", ombrix::korrin::korrinRed() },
        { "the second variant's information unreadable",
          [] (const juce::String& path) -> std::optional<Response>
          {
              if (path == "/v1/artifacts/art-job-1-1")
                  return Response::json ("<html>info</html>");
              return std::nullopt;
          },
          KorrinJobPhase::done, "1 of 2 samples arrived. Could not read sample info.", "1/2 ARRIVED", ombrix::korrin::korrinOrange() },
        { "a job status that cannot be read",
          [] (const juce::String& path) -> std::optional<Response>
          {
              if (path == "/v1/jobs/job-1")
                  return Response::json (juce::String::repeatedString ("[", 1000000));
              return std::nullopt;
          },
          KorrinJobPhase::failed, "The sound engine sent a reply that could not be read.",
          "THE SOUND ENGINE SENT A REPLY THAT COULD NOT BE READ.", ombrix::korrin::korrinRed() },
    };
    for (const auto& row : rows)
    {
        OverlayRig rig;
        rig.engine.setFault ([&row] (const OMBRIX::Testing::FakeKorrinEngine::Request& r)
                             { return row.fault (r.path()); });
        const auto& view = rig.session.getViewState();
        rig.gui.show (*rig.panel);
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return view.engineStatus.state == KorrinEngineState::ready; },
                                            10000))
            << row.name;
        rig.session.setPrompt ("dusty vinyl kick");
        rig.session.generate (2);
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return view.jobPhase >= KorrinJobPhase::done; },
                                            15000))
            << row.name;
        GuiHarness::pump (600); // a health check or two after the end

        EXPECT_EQ ((int) view.jobPhase, (int) row.phase) << row.name;
        const auto status = ombrix::korrin::korrinOverlayStatus (view);
        EXPECT_EQ (status.first, row.status) << row.name;
        EXPECT_EQ (status.second, row.colour) << row.name;
        EXPECT_EQ (ombrix::korrin::formatKorrinJobStatusLine (view).first, row.dockLine) << row.name;
        // The engine answered all along: the header keeps reading it as ready, which nothing above contradicts.
        EXPECT_EQ (ombrix::korrin::korrinEngineHeadline (view).first, "Ready" + dot + "trained sound not loaded, Base only") << row.name;
        EXPECT_EQ (ombrix::korrin::korrinDockStatusWord (view).first, "READY") << row.name;
    }
}

TEST (KorrinOverlay, AGenerationFromGenerateToKeepAndUndo)
{
    OverlayRig rig;
    auto& p = *rig.panel;
    const auto& view = rig.session.getViewState();
    rig.gui.show (p);
    // In sight, the panel has the session look for the engine: it no longer reads as connecting.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.engineStatus.state == KorrinEngineState::ready; },
                                        10000));
    EXPECT_FALSE (p.getGenerateButton().isEnabled()) << "no prompt yet";
    EXPECT_FALSE (p.getRetryButton().isVisible());

    p.getPromptField().setText ("dusty vinyl kick", juce::sendNotification);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.prompt == "dusty vinyl kick"; },
                                        2000));
    ASSERT_TRUE (p.getGenerateButton().isEnabled());
    rig.gui.click (p.getGenerateButton(), { 5.0f, 5.0f });
    EXPECT_TRUE (p.getCancelButton().isVisible());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.jobPhase == KorrinJobPhase::done; },
                                        15000));
    EXPECT_EQ (rig.oscillators.loadedInto, (std::vector<int> { 1, 2 }));
    EXPECT_FALSE (p.getCancelButton().isVisible());
    ASSERT_TRUE (p.getKeepButton (1).isEnabled());
    rig.gui.click (p.getKeepButton (1), { 5.0f, 5.0f });
    EXPECT_EQ (p.getKeepButton (1).getButtonText(), "...");
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return p.getKeepButton (1).getButtonText() == "Kept"; },
                                        5000));
    EXPECT_FALSE (p.getKeepButton (1).isEnabled());

    ASSERT_TRUE (p.getUndoButton().isEnabled());
    rig.gui.click (p.getUndoButton(), { 5.0f, 5.0f });
    EXPECT_EQ (rig.oscillators.restoredRootNotes.size(), 2u);
    EXPECT_FALSE (p.getUndoButton().isEnabled());

    // Escape in the panel closes it; hiding it takes it out of the session's views.
    EXPECT_TRUE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (rig.closes, 1);
}

TEST (KorrinOverlay, TheTempoEditorTakesSixCharactersOfDigitsAndAPoint)
{
    OverlayRig rig;
    auto& p = *rig.panel;
    rig.gui.show (p);
    rig.session.updateSettings ([] (ombrix::korrin::GenerationSettings& s)
                                { s.loop = true; });
    ASSERT_TRUE (p.getLengthCell().getSuffixText().isNotEmpty());
    p.repaint();
    GuiHarness::pump (50);
    p.getLengthCell().onSuffixClick();
    auto* editor = p.getLengthCell().getSuffixEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ({});
    editor->insertTextAtCaret ("a1b2.5x678");
    EXPECT_EQ (editor->getText(), "12.567");
    editor->setText ("500");
    editor->onReturnKey();
    EXPECT_EQ (rig.session.getSettings().bpmOverride, 300.0);
    // A double-click on the tempo follows the host again.
    p.getLengthCell().onSuffixDoubleClick();
    EXPECT_EQ (rig.session.getSettings().bpmOverride, 0.0);
    EXPECT_EQ (p.getLengthCell().getSuffixText(), "120");
}

TEST (KorrinOverlay, AHundredPanelsComeAndGoDuringAJobAndTheSessionForgetsEach)
{
    OverlayRig rig;
    rig.session.setPrompt ("tape loop");
    rig.session.generate (2);
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto panel = std::make_unique<ombrix::korrin::KorrinOverlayPanel> (rig.session);
        panel->setSize (560, 372);
        rig.gui.show (*panel);
        if (cycle % 10 == 0)
            GuiHarness::pump (5); // change messages reach live panels, and none reaches a gone one
        panel.reset();
    }
    rig.panel.reset();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.session.getViewState().jobPhase == KorrinJobPhase::done; },
                                        15000));
    EXPECT_EQ (rig.oscillators.loadedInto, (std::vector<int> { 1, 2 }));
}

TEST (KorrinOverlay, WithNoEngineAtItsAddressTheStatusLineSaysHowToStartOneInFull)
{
    // The line that tells a player how to bring the engine up is drawn whole in its two lines: the
    // longer form ended in an ellipsis before the README was named.
    GuiHarness gui;
    OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::FakeOscillators oscillators;
    ombrix::korrin::KorrinSession session { oscillators.hooks(), folder / "KORRIN", folder / "ledger.json", "http://127.0.0.1:9" };
    ombrix::korrin::KorrinOverlayPanel panel (session);
    panel.setSize (560, 372);
    gui.show (panel);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&session]
                                        { return session.getViewState().engineStatus.state == KorrinEngineState::off; }));
    GuiHarness::pump (100);

    OMBRIX::Testing::GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true));
    {
        juce::Graphics g (recorder);
        panel.paintEntireComponent (g, true);
    }
    juce::String drawn; // the line's two runs, and every other text, without their spaces
    for (const auto& run : recorder.textRuns())
        drawn << run.text.removeCharacters (" ");
    EXPECT_TRUE (drawn.contains (ombrix::korrin::korrinEngineOffHint().removeCharacters (" "))) << drawn;
    gui.hide (panel);
}

namespace
{
/** The panel's own drawing over a copy of the page, straight or through its layers. */
juce::Image panelOver (ombrix::korrin::KorrinOverlayPanel& panel, const juce::Image& page, bool throughLayers)
{
    auto picture = page.createCopy();
    juce::Graphics g (picture);
    panel.paintsThroughLayers = throughLayers;
    panel.paint (g);
    return picture;
}
} // namespace

TEST (KorrinOverlay, ItsLayersGiveTheStraightDrawingOverAnyPageAndFollowWhatItShows)
{
    OverlayRig rig;
    auto& panel = *rig.panel;
    const auto expectSame = [&] (const juce::Image& page, const char* when)
    {
        const auto d = OMBRIX::Testing::compareImages (panelOver (panel, page, false), panelOver (panel, page, true));
        EXPECT_EQ (d.differing, 0) << when << ": " << d.describe();
    };
    const auto pageA = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 600, 372, 1);
    const auto pageB = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 600, 372, 2);
    expectSame (pageA, "connecting");
    EXPECT_GT (panel.getBodyLayerCount(), 1);
    // Over a second page the unchanged panel is laid again, not drawn again: the layers hold the
    // panel alone, not the page they were first laid over.
    const auto drawn = panel.getBodyLayerDrawings();
    expectSame (pageB, "over another page");
    EXPECT_EQ (panel.getBodyLayerDrawings(), drawn);

    // The engine answers: the header's line and the status change, and the layers follow.
    rig.gui.show (panel);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.session.getViewState().engineStatus.state == KorrinEngineState::ready; },
                                        10000));
    expectSame (pageA, "ready");
    EXPECT_GT (panel.getBodyLayerDrawings(), drawn);
    // A resize lays the boxes out anew.
    panel.setSize (600, 372);
    expectSame (pageA, "resized");
}

TEST (KorrinOverlay, ItsLayersFollowEveryStepOfAGenerationTheFocusTheSizeAndTheSkin)
{
    // The layers are laid while the panel's key holds, without its drawing being run to compare: a
    // step whose change the key missed would leave the old picture in place.
    OverlayRig rig;
    auto& panel = *rig.panel;
    const auto& view = rig.session.getViewState();
    OMBRIX::UI::CustomLookAndFeel albino { OMBRIX::UI::ThemeID::albino };
    const auto page = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 640, 400, 5);
    auto last = panelOver (panel, page, true);
    const auto expectFollowed = [&] (const char* step)
    {
        const auto layered = panelOver (panel, page, true);
        EXPECT_GT (OMBRIX::Testing::compareImages (last, layered).differing, 0) << step << " changed nothing in the picture";
        const auto d = OMBRIX::Testing::compareImages (panelOver (panel, page, false), layered);
        EXPECT_EQ (d.differing, 0) << step << ": " << d.describe();
        last = layered;
    };
    rig.gui.show (panel);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.engineStatus.state == KorrinEngineState::ready; },
                                        10000));
    expectFollowed ("the engine ready");
    // Another test's window on the shared display may take the window focus meanwhile: the prompt asks again.
    auto& prompt = panel.getPromptField();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        {
                                            if (! prompt.hasKeyboardFocus (true) && GuiHarness::takeFocus (panel))
                                                prompt.grabKeyboardFocus();
                                            return prompt.hasKeyboardFocus (true); },
                                        3000));
    last = panelOver (panel, page, true);
    panel.getPromptField().giveAwayKeyboardFocus();
    ASSERT_FALSE (panel.getPromptField().hasKeyboardFocus (true));
    expectFollowed ("the prompt's focus");
    panel.getPromptField().setText ("dusty vinyl kick", juce::sendNotification);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.prompt == "dusty vinyl kick"; },
                                        2000));
    rig.gui.click (panel.getGenerateButton(), { 5.0f, 5.0f });
    GuiHarness::pump (30);
    expectFollowed ("a generation started");
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.jobPhase == KorrinJobPhase::done; },
                                        15000));
    GuiHarness::pump (30);
    expectFollowed ("the samples loaded");
    rig.gui.click (panel.getUndoButton(), { 5.0f, 5.0f });
    GuiHarness::pump (30);
    expectFollowed ("the samples undone");
    panel.setSize (600, 380);
    expectFollowed ("another size");
    panel.setLookAndFeel (&albino);
    expectFollowed ("another skin");
    panel.setLookAndFeel (nullptr);
    rig.gui.hide (panel);
}

TEST (KorrinOverlay, WhileAJobWaitsItsTickingStatusLineRepaintsAndDrawsOnlyItself)
{
    // The engine keeps the job queued: only the elapsed time of the status line moves.
    OverlayRig rig;
    std::atomic<bool> holdQueued { true };
    rig.engine.setFault ([&holdQueued] (const OMBRIX::Testing::FakeKorrinEngine::Request& r) -> std::optional<OMBRIX::Testing::FakeKorrinEngine::Response>
                         {
                             if (holdQueued && r.method == "GET" && r.path() == "/v1/jobs/job-1")
                                 return OMBRIX::Testing::FakeKorrinEngine::Response::json (
                                     R"({"jobId": "job-1", "state": "queued", "variantsDone": 0, "variantsTotal": 2, "artifacts": []})");
                             return std::nullopt; });
    auto& panel = *rig.panel;
    const auto& view = rig.session.getViewState();
    const auto page = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 560, 372, 9);
    auto& repaints = OMBRIX::Testing::RepaintRecorder::install (panel);
    rig.gui.show (panel);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.engineStatus.state == KorrinEngineState::ready; },
                                        10000));
    rig.session.setPrompt ("dusty vinyl kick");
    rig.session.generate (2);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.jobPhase == KorrinJobPhase::queued; },
                                        5000));
    GuiHarness::pump (30);
    panelOver (panel, page, true);
    const auto bodyDrawings = panel.getBodyLayerDrawings();
    repaints.clear();

    const auto area = panel.getStatusLineArea();
    auto shown = ombrix::korrin::korrinOverlayStatus (view).first;
    for (int tick = 0; tick < 3; ++tick)
    {
        // Counted from before the tick: the window may paint the new line itself while the test waits.
        const auto statusDrawings = panel.getStatusLayerDrawings();
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return ombrix::korrin::korrinOverlayStatus (view).first != shown; },
                                            3000))
            << "the elapsed time moves";
        shown = ombrix::korrin::korrinOverlayStatus (view).first;
        ASSERT_TRUE (shown.startsWith ("Queued")) << shown;
        ASSERT_FALSE (repaints.getAreas().empty()) << shown;
        for (const auto& asked : repaints.getAreas())
            EXPECT_TRUE (area.contains (asked)) << shown << ": " << asked.toString() << " outside " << area.toString();
        repaints.clear();

        const auto layered = panelOver (panel, page, true);
        const auto d = OMBRIX::Testing::compareImages (panelOver (panel, page, false), layered);
        EXPECT_EQ (d.differing, 0) << shown << ": " << d.describe();
        EXPECT_EQ (panel.getStatusLayerDrawings(), statusDrawings + 1) << shown;
    }
    EXPECT_EQ (panel.getBodyLayerDrawings(), bodyDrawings) << "the rest of the panel is laid from the layers it was drawn into";
    holdQueued = false;
    rig.gui.hide (panel);
}

TEST (KorrinOverlay, OverAMovingPageItIsLaidFromItsKeptPictureAsItDrawsAndFollowsEveryChangeOfItsOwn)
{
    // Over views that animate the window lays the panel from one kept picture: the page must show
    // through it as it moves, and every change of the panel's own (the engine's line, the prompt's
    // focus and words, a generation's status, its size and skin) must reach that picture, where a
    // change that asked for no repaint would leave the old one laid.
    OverlayRig rig;
    auto& panel = *rig.panel;
    const auto& view = rig.session.getViewState();
    OMBRIX::UI::CustomLookAndFeel albino { OMBRIX::UI::ThemeID::albino };
    OMBRIX::Testing::PaneOverPage scene (panel, { 660, 440 }, { 40, 24 });
    auto& prompt = panel.getPromptField();
    const std::vector<OMBRIX::Testing::PaneOverPage::Step> steps {
        { "the engine ready", [&]
          {
              rig.gui.show (scene.getPage());
              ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                                  { return view.engineStatus.state == KorrinEngineState::ready; },
                                                  10000));
          } },
        { "the page beneath moved", [&]
          { scene.showPicture (OMBRIX::Testing::noisyPicture (juce::Image::RGB, 660, 440, 12)); } },
        { "the prompt's focus", [&]
          { ASSERT_TRUE (scene.focus (prompt)); } },
        { "a prompt typed", [&]
          { prompt.insertTextAtCaret ("dusty vinyl kick"); } },
        { "the prompt's focus gone", [&]
          { prompt.giveAwayKeyboardFocus(); } },
        { "a generation started", [&]
          { rig.gui.click (panel.getGenerateButton(), { 5.0f, 5.0f }); } },
        { "the samples loaded", [&]
          { ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                                { return view.jobPhase == KorrinJobPhase::done; },
                                                15000)); } },
        { "another size", [&]
          { panel.setSize (600, 380); } },
        { "another skin", [&]
          { panel.setLookAndFeel (&albino); } },
    };
    scene.showPicture (OMBRIX::Testing::noisyPicture (juce::Image::RGB, 660, 440, 11));
    // Laid as one picture, the panel's translucent pixels round a level or two apart from the straight
    // drawing's, a few of the light skin's edge pixels up to seven: a part left stale lies tens of
    // levels apart.
    scene.expectEveryStepLaidAsDrawn (steps, 8);
    panel.setLookAndFeel (nullptr);
    rig.gui.hide (scene.getPage());
}
