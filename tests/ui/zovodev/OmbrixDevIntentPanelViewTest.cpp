// The mini Zovodev panel as a view: where its children land open and in
// the welcome, the keys and the header drag, what it paints, its rail
// buttons' faded look when disabled, and over a moving page the panel laid
// from its kept picture as it draws, every change of its own reaching that
// picture.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/PaneOverPage.h"
#include "support/ScopedTestFolder.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "ui/zovodev/ProcessorGenesisSound.h"

#include <functional>

using namespace OMBRIX::Processor;

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

namespace
{
// Opens the mini panel on a real processor's sound state and checks it from outside: child bounds,
// text recorded while painting, pixels, key and drag results. Two stored settings decide whether
// the panel starts in the welcome and whether sharing is on, so a test that needs another start
// writes them before open() builds the panel. The tests that send mouse input put the panel in a
// parent shown by GuiHarness; the others work on it without a window. The button text size test
// needs neither panel nor processor.
struct ZovodevPanelView : ::testing::Test
{
    // The default start is past the welcome with sharing off, so open() gives a working panel that
    // still offers the opt-in.
    void SetUp() override { setGate (true, false); }

    // The panel goes first, while the processor and folder it was built from still exist. Both
    // keys are then removed, because the settings outlive the test and would otherwise decide how
    // a later test's panel starts.
    void TearDown() override
    {
        panel.reset();
        getUiSettingsFile().removeValue ("genesisWelcomeSeen");
        getUiSettingsFile().removeValue ("genesisParticipationEnabled");
    }

    static void setGate (bool welcomeSeen, bool sharing)
    {
        getUiSettingsFile().setValue ("genesisWelcomeSeen", welcomeSeen);
        getUiSettingsFile().setValue ("genesisParticipationEnabled", sharing);
    }

    // Builds a new panel with the settings as they stand and lays it out at the given size. The
    // reference is good only until the next open() or panel.reset(). A second open() alone would
    // construct the new panel before destroying the old one, so tests that reopen reset first.
    OmbrixDevIntentPanel& open (int w, int h)
    {
        GenesisPanelSources sources;
        sources.sound = std::make_unique<ProcessorGenesisSound> (processor.getSoundState(), processor.getIntentTransactions(),
                                                                 processor.parameters, processor.getPresetManager(),
                                                                 processor.getOscillatorTables().getCatalogue());
        sources.dataFolder = folder.get();
        panel = std::make_unique<OmbrixDevIntentPanel> (std::move (sources));
        panel->setBounds (0, 0, w, h);
        return *panel;
    }

    TarnwickAudioProcessor processor;
    ScopedTestFolder folder;
    // Declared last so that it is destroyed before the processor and folder above it, even if
    // TearDown has not run.
    std::unique_ptr<OmbrixDevIntentPanel> panel;
};

// Rounds the panel's float areas so they can share a table with the buttons' whole-pixel bounds; a
// shift of less than half a pixel can therefore pass.
juce::Rectangle<int> rect (juce::Rectangle<float> r)
{
    return r.toNearestInt();
}
} // namespace

// The numbers hold for 480 by 270 only. Across the mode row, 12 + 148 + 6 = 166, 166 + 148 + 6 =
// 320 and 320 + 148 = 468, which leaves the same 12 px margin on the right. Cards step by 42, a 34
// px card and an 8 px gap, so card 4 starts at 20 + 3 * 42 = 146.
TEST_F (ZovodevPanelView, OpenPanelPlacesEveryChildOnItsGrid)
{
    auto& p = open (480, 270);
    ASSERT_FALSE (p.isGated());

    const struct
    {
        const char* what;
        juce::Rectangle<int> actual, expected;
    } rows[] = {
        { "MED", p.getMediumButton().getBounds(), { 372, 8, 40, 20 } },
        { "close", p.getCloseButton().getBounds(), { 446, 8, 24, 20 } },
        { "feedback", p.getFeedbackButton().getBounds(), { 417, 8, 24, 20 } },
        { "Create", p.getModeButton (0).getBounds(), { 12, 44, 148, 27 } },
        { "Transform", p.getModeButton (1).getBounds(), { 166, 44, 148, 27 } },
        { "Library Seed", p.getModeButton (2).getBounds(), { 320, 44, 148, 27 } },
        { "prompt area", rect (p.getPromptArea()), { 12, 80, 314, 36 } },
        { "prompt editor", p.getPromptEditor().getBounds(), { 20, 86, 298, 24 } },
        { "Idea", p.getIdeaButton().getBounds(), { 332, 81, 40, 34 } },
        { "Generate", p.getGenerateButton().getBounds(), { 380, 81, 88, 34 } },
        { "heard", rect (p.getHeardArea()), { 12, 124, 456, 26 } },
        { "candidates", rect (p.getCandidatesArea()), { 12, 158, 180, 60 } },
        { "card 1", rect (p.getCardBounds (0)), { 20, 176, 34, 34 } },
        { "card 4", rect (p.getCardBounds (3)), { 146, 176, 34, 34 } },
        { "actions", rect (p.getActionsArea()), { 204, 158, 264, 60 } },
        { "Restore", p.getRestoreButton().getBounds(), { 212, 172, 61, 32 } },
        { "Details", p.getDetailsButton().getBounds(), { 278, 172, 40, 32 } },
        { "Accept", p.getAcceptButton().getBounds(), { 322, 172, 79, 32 } },
        { "Save", p.getSaveButton().getBounds(), { 406, 172, 54, 32 } },
        { "status", rect (p.getStatusArea()), { 12, 226, 456, 34 } },
    };
    for (const auto& row : rows)
        EXPECT_EQ (row.actual, row.expected) << row.what;

    // No generation has run yet, so Restore, Accept and Save have their places in the layout but
    // cannot be pressed.
    EXPECT_FALSE (p.getStartCreatingButton().isVisible());
    EXPECT_FALSE (p.getRestoreButton().isEnabled());
    EXPECT_FALSE (p.getAcceptButton().isEnabled());
    EXPECT_FALSE (p.getSaveButton().isEnabled());
}

// The two buttons share an edge: Start Creating runs from 20 to 152, where the sharing button
// begins.
TEST_F (ZovodevPanelView, TheWelcomeOffersStartCreatingAndSharingSideBySideAndKeepsItsClose)
{
    setGate (false, false);
    auto& p = open (480, 266);
    ASSERT_TRUE (p.isGated());
    EXPECT_EQ (p.getStartCreatingButton().getBounds(), juce::Rectangle<int> (20, 216, 132, 34));
    EXPECT_EQ (p.getOptInButton().getBounds(), juce::Rectangle<int> (152, 216, 154, 34));
    EXPECT_EQ (p.getOptInButton().getButtonText(), "Share my sessions");
    EXPECT_TRUE (p.getStartCreatingButton().isVisible());
    EXPECT_TRUE (p.getOptInButton().isVisible());
    EXPECT_TRUE (p.getCloseButton().isVisible()) << "a visible close in every state";
    EXPECT_TRUE (p.getMediumButton().isVisible());
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from editors and buttons of different classes.
    for (juce::Component* hidden : { (juce::Component*) &p.getPromptEditor(), (juce::Component*) &p.getGenerateButton(),
                                     (juce::Component*) &p.getIdeaButton(), (juce::Component*) &p.getModeButton (0),
                                     (juce::Component*) &p.getFeedbackButton(), (juce::Component*) &p.getDetailsEditor() })
        EXPECT_FALSE (hidden->isVisible()) << hidden->getName();

    // What the welcome says: Zovodev is local, and sharing waits for the user.
    juce::Image image (juce::Image::ARGB, 480, 266, true);
    // paint() draws the panel without its children, so the words found here are the panel's own
    // and not a button's label.
    GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
    p.paint (g);
    EXPECT_TRUE (recorder.drewText ("Zovodev runs on this computer."));
    EXPECT_TRUE (recorder.drewText ("Sharing your sessions is off unless you turn it on."));
    EXPECT_FALSE (recorder.drewText ("online feature"));
    EXPECT_FALSE (recorder.drewText ("Privacy Policy"));

    // Sharing already on: only Start Creating is offered.
    panel.reset();
    setGate (false, true);
    auto& shared = open (480, 266);
    EXPECT_FALSE (shared.getOptInButton().isVisible());
}

TEST_F (ZovodevPanelView, SharingOffIsANoticeLineAndTheOptInStaysOffered)
{
    auto& p = open (480, 270);
    ASSERT_FALSE (p.isGated());
    EXPECT_TRUE (p.getOptInButton().isVisible());
    EXPECT_TRUE (p.getPromptEditor().isVisible());
    const auto optIn = p.getOptInButton().getBounds();
    // At this width MED starts at x 372, which leaves 372 - 224 = 148 px for the opt-in. Its
    // welcome width of 154 would not fit, so the open panel has to give it other bounds.
    EXPECT_GE (optIn.getX(), 224) << "clear of the title";
    EXPECT_LE (optIn.getRight(), p.getMediumButton().getX()) << "clear of MED";

    juce::Image image (juce::Image::ARGB, 480, 270, true);
    GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
    p.paint (g);
    EXPECT_TRUE (recorder.drewText ("Sharing off"));
    EXPECT_FALSE (recorder.drewText ("Zovodev Learning is turned off."));
}

// The editor fills what is left inside the margins: 508 - 2 * 12 = 484 wide, and from y 269 down
// to 269 + 193 = 462, 10 px above the panel's bottom edge.
TEST_F (ZovodevPanelView, TechnicalDetailsTakeTheRoomBelowTheStatus)
{
    auto& p = open (508, 472);
    p.setTechnicalDetailsShown (true);
    // JUCE ignores bounds that change nothing, so this matters only if showing the details resized
    // the panel; the expected numbers belong to 508 by 472.
    p.setBounds (0, 0, 508, 472);
    EXPECT_TRUE (p.getDetailsEditor().isVisible());
    EXPECT_EQ (p.getDetailsEditor().getBounds(), juce::Rectangle<int> (12, 269, 484, 193));
}

TEST_F (ZovodevPanelView, KeysEscapeClosesReturnGeneratesOnlyWhenOpen)
{
    auto& p = open (480, 270);
    EXPECT_TRUE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "handled with no close callback set";
    // A key the panel has no use for must be reported as unhandled, so that it can travel on to
    // whoever else listens.
    EXPECT_FALSE (p.keyPressed (juce::KeyPress ('a')));

    int closes = 0;
    p.onClose = [&closes]
    { ++closes; };
    p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    p.getPromptEditor().onEscapeKey();
    p.getCloseButton().triggerClick();
    // triggerClick() posts its click as a message, so the third close is counted only once the
    // message loop has run.
    GuiHarness::pump();
    EXPECT_EQ (closes, 3) << "Escape on the panel and in the prompt, and the x";

    panel.reset();
    setGate (false, false);
    auto& gated = open (480, 266);
    // With words in the prompt, an empty prompt cannot be the reason that Return starts nothing;
    // only the welcome is left to stop it.
    gated.getPromptEditor().setText ("warm pad", true);
    const auto status = gated.getStatusText();
    // The key is still reported as handled, so a Return in the welcome does not pass on to the
    // host.
    EXPECT_TRUE (gated.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (gated.isGenerating());
    EXPECT_EQ (gated.getStatusText(), status) << "Return in the welcome does nothing";
}

TEST_F (ZovodevPanelView, OnlyTheHeaderLeftOfItsButtonsDragsThePanel)
{
    // The panel is only a child here and the fixture still owns it. When the host goes out of
    // scope JUCE detaches the panel, which TearDown then destroys.
    juce::Component host;
    host.setBounds (0, 0, 900, 700);
    auto& p = open (480, 270);
    host.addAndMakeVisible (p);
    p.setTopLeftPosition (100, 100);
    GuiHarness gui;
    gui.show (host);

    int moves = 0;
    p.onMoved = [&moves]
    { ++moves; };
    // The rows sit on the edges of the drag area: y 35 is the last header row that drags and 36
    // the first that does not, and x 370 is just left of MED at 372. The press at (420, 30) lies
    // below the buttons, which end at y 28, so it reaches the panel itself and must still be
    // refused.
    const struct
    {
        juce::Point<float> press;
        bool drags;
    } rows[] = {
        { { 20.0f, 35.0f }, true },
        { { 20.0f, 36.0f }, false },
        { { 370.0f, 10.0f }, true },
        { { 420.0f, 30.0f }, false }, // the header buttons' column, under the hidden feedback button
    };
    for (const auto& row : rows)
    {
        // An accepted drag leaves the panel elsewhere, so every row starts again from the position
        // it is compared with.
        p.setTopLeftPosition (100, 100);
        gui.drag (p, row.press, row.press + juce::Point<float> (30.0f, 20.0f), 3);
        EXPECT_EQ (p.getPosition() != juce::Point<int> (100, 100), row.drags) << row.press.toString();
    }
    EXPECT_GT (moves, 0);

    // The owner's rule decides where the panel lands, after every step.
    moves = 0;
    p.setTopLeftPosition (100, 100);
    // The drag goes 20 px down and would end at y 120 by itself; landing at 50 shows that the
    // returned rectangle is the one applied.
    p.onConstrainBounds = [] (juce::Rectangle<int> r)
    { return r.withY (50); };
    gui.drag (p, { 20.0f, 20.0f }, { 60.0f, 40.0f }, 4);
    EXPECT_EQ (p.getY(), 50);
    EXPECT_GE (moves, 4);
}

TEST_F (ZovodevPanelView, HeaderShowsTitleAndRuleAndDisabledRailButtonsFade)
{
    auto& p = open (480, 270);
    const auto image = GuiHarness::snapshot (p);
    GuiHarness::save (image, "ZovodevMiniPanel.png");
    // Compares two pixels of one column, so the test asks only that the rule stands out from the
    // header above it, whatever the exact colours are.
    const auto rule = image.getPixelAt (200, 38), above = image.getPixelAt (200, 35);
    EXPECT_GT (rule.getBrightness(), above.getBrightness()) << "the header rule at y 38";

    juce::Image canvas (juce::Image::ARGB, 480, 270, true);
    GraphicsRecorder recorder (canvas);
    {
        juce::Graphics g (recorder);
        p.paint (g);
    }
    EXPECT_TRUE (recorder.drewText ("OMBRIX GENESIS"));

    // The face fades to 34 %; the words fade less where 34 % would not read as a disabled control.
    struct Drawn
    {
        // Minus one marks a part that was not drawn, a value no real alpha can take.
        float face = -1.0f, text = -1.0f;
    };
    // Draws one button alone and reads the alpha of its first fill and of its label. The first
    // fill has an alpha of its own, so the test compares the disabled and enabled drawings as a
    // ratio: a fill of 0.5 would become 0.17 when disabled, and 0.17 / 0.5 = 0.34.
    const auto drawn = [] (juce::Button& b)
    {
        juce::Image img (juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
        GraphicsRecorder r (img);
        juce::Graphics g (r);
        b.paintEntireComponent (g, false);
        const auto colours = r.coloursOfText (b.getButtonText());
        Drawn d;
        if (! r.getFills().empty())
            d.face = r.getFills().front().colour.getFloatAlpha(); // the shadow under the face
        d.text = colours.empty() ? -1.0f : colours.front().getFloatAlpha();
        return d;
    };
    auto& restore = p.getRestoreButton();
    ASSERT_FALSE (restore.isEnabled());
    const auto disabled = drawn (restore);
    // The same button is enabled by hand, so the two drawings differ in nothing but that state.
    restore.setEnabled (true);
    const auto enabled = drawn (restore);
    // Both enabled values must be real alphas before one of them is used as a divisor.
    ASSERT_GT (enabled.face, 0.0f);
    ASSERT_GT (enabled.text, 0.0f);
    EXPECT_NEAR (disabled.face / enabled.face, 0.34f, 0.02f);
    EXPECT_LT (disabled.text, enabled.text);
}

// Rows on both sides of a step pin where the size leaves the 9 px floor: a text-only rail button
// is still at 9.0 when 23 px high and reaches 9.2 at 24.
TEST (RailButtonLook, TextSizeFollowsTheButtonHeight)
{
    const struct
    {
        const ButtonLook* look;
        ButtonContent content;
        int height;
        float size;
    } rows[] = {
        // The look's smaller steps (7.7, 8.2, 8.7, 8.8) are raised to the 9 px that still reads.
        { &railButtonLook, ButtonContent::iconAboveText, 28, 9.0f },
        { &railButtonLook, ButtonContent::iconAboveText, 29, 9.0f },
        { &railButtonLook, ButtonContent::textOnly, 23, 9.0f },
        { &railButtonLook, ButtonContent::textOnly, 24, 9.2f },
        { &materialButtonLook, ButtonContent::iconAboveText, 24, 9.0f },
        { &materialButtonLook, ButtonContent::iconAboveText, 32, 9.0f },
        { &materialButtonLook, ButtonContent::textOnly, 40, 9.4f },
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (genesisButtonTextHeight (*row.look, row.content, row.height), row.size) << row.height;
}

TEST_F (ZovodevPanelView, OverAMovingPageItIsLaidFromItsKeptPictureAsItDrawsAndFollowsEveryChangeOfItsOwn)
{
    // Over views that animate the window lays the panel from one kept picture: the page must show
    // through it as it moves, and every change of the panel's own (the prompt's focus and words, the
    // mode, its size and skin) must reach that picture, where a change that asked for no repaint
    // would leave the old one laid.
    auto& p = open (480, 300);
    // Lives in this test while the panel lives in the fixture, so the panel must let go of it
    // before the test ends.
    OMBRIX::UI::CustomLookAndFeel albino { OMBRIX::UI::ThemeID::albino };
    // The page leaves room for the size step: from (30, 20) a panel of 480 by 330 ends at (510,
    // 350), inside 560 by 380.
    PaneOverPage scene (p, { 560, 380 }, { 30, 20 });
    auto& prompt = p.getPromptEditor();
    GuiHarness gui;
    // The steps build on each other: the prompt needs the focus before words go in at its caret,
    // and it can lose the focus only after having it. An ASSERT inside a step leaves that lambda
    // only, not the test.
    const std::vector<OMBRIX::Testing::PaneOverPage::Step> steps {
        { "the page beneath moved", [&]
          { scene.showPicture (noisyPicture (juce::Image::RGB, 560, 380, 32)); } },
        { "the prompt's focus", [&]
          { ASSERT_TRUE (scene.focus (prompt)); } },
        { "a prompt typed", [&]
          { prompt.insertTextAtCaret (" with glass"); } },
        { "the prompt's focus gone", [&]
          { prompt.giveAwayKeyboardFocus(); } },
        { "another mode", [&]
          { gui.click (p.getModeButton (2), { 8.0f, 8.0f }); } },
        { "another size", [&]
          { p.setSize (480, 330); } },
        { "another skin", [&]
          { p.setLookAndFeel (&albino); } },
    };
    // The first picture differs from the one in the first step by its last argument, 31 against
    // 32, so that step really changes what lies beneath the panel.
    scene.showPicture (noisyPicture (juce::Image::RGB, 560, 380, 31));
    gui.show (scene.getPage());
    // Lets the window show and paint once before the first step is compared.
    GuiHarness::pump (30);
    // Laid as one picture, the panel's translucent pixels round a level or two apart from the straight
    // drawing's, a few of the light skin's edge pixels up to seven: a part left stale lies tens of
    // levels apart.
    scene.expectEveryStepLaidAsDrawn (steps, 8);
    // The panel outlives the local look, and JUCE requires that no component still uses a look and
    // feel when it is destroyed.
    p.setLookAndFeel (nullptr);
    gui.hide (scene.getPage());
}
