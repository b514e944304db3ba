// The medium Zovodev pane on a view model of its own: it refreshes from
// the latest state, lays out its sections, drags by its header, acts only
// through the pane actions, keeps MINI, x and Escape in every state, and
// keeps its own drawing in layers laid over whatever the page under it shows,
// drawn anew whenever anything that drawing reads changes; over a moving
// page it is laid from its kept picture as it draws, every change of its own
// reaching that picture.
#include <gtest/gtest.h>

#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/PaneOverPage.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/zovodev/GenesisMediumPanel.h"

#include <functional>

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

namespace
{
// Each test publishes a GenesisViewState to the model, builds a pane on it with open(), and reads
// the pane's children, its laid-out areas or the picture it paints. What the user does comes back
// through the pane actions, which this fixture turns into counters and lists. A later state
// reaches the pane either by a direct refresh() or by letting the message loop run. The picture
// tests paint the same pane straight and through its layers over one noisy page and compare the
// results.
struct MediumPane : ::testing::Test
{
    // Filled in here, before open() hands the actions to a pane, so the pane never meets an empty
    // callback.
    MediumPane()
    {
        actions.promptChanged = [this] (const juce::String& t)
        { prompts.add (t); };
        actions.generate = [this]
        { ++generates; };
        actions.close = [this]
        { ++closes; };
        actions.candidateClicked = [this] (int i)
        { clicked.add (i); };
        actions.startCreating = [this]
        { ++starts; };
        actions.shareSessions = [this]
        { ++shares; };
    }

    // The state is set before the pane is built, so the pane starts out from it and no change
    // message has to be waited for. A second call replaces the pane, and a reference from the
    // first call is then no longer valid.
    GenesisMediumPanel& open (GenesisViewState state, int height = 522)
    {
        model.setState (std::move (state));
        pane = std::make_unique<GenesisMediumPanel> (model, actions);
        pane->setBounds (0, 0, 600, height);
        return *pane;
    }

    // An unlocked pane with a prompt: slots 0 to 2 hold idle candidates and slot 3 is empty, which
    // gives the tests one row that must refuse clicks.
    static GenesisViewState openState()
    {
        GenesisViewState s;
        s.interactive = true;
        s.generateEnabled = true;
        s.promptText = "warm pad";
        for (int i = 0; i < 4; ++i)
        {
            auto& c = s.cards[(size_t) i];
            c.hasCandidate = i < 3;
            c.state = i < 3 ? GenesisCardState::idle : GenesisCardState::none;
        }
        return s;
    }

    // Takes the words from each row's view in slot order, not from painted text, so it shows what
    // a refresh handed to the rows.
    std::vector<juce::String> pillWords()
    {
        std::vector<juce::String> words;
        for (int i = 0; i < 4; ++i)
            words.push_back (GenesisCandidateRow::statusWord (pane->getRow (i).view));
        return words;
    }

    // The model and the actions are declared before the pane, so they are destroyed after it.
    GenesisViewModel model;
    GenesisPaneActions actions;
    std::unique_ptr<GenesisMediumPanel> pane;
    juce::StringArray prompts;
    juce::Array<int> clicked;
    int generates = 0, closes = 0, starts = 0, shares = 0;
};
} // namespace

TEST_F (MediumPane, SectionsLandOnTheirRows)
{
    auto& p = open (openState());
    // The close button ends at 554 + 28 = 582, which leaves the same 18 pixels at the right edge
    // as the rows have on both sides.
    EXPECT_EQ (p.getMiniButton().getBounds(), juce::Rectangle<int> (466, 18, 48, 24));
    EXPECT_EQ (p.getCloseButton().getBounds(), juce::Rectangle<int> (554, 18, 28, 24));
    // Three widths of 182 make 546 of the 564 pixels inside the margins, leaving 18 for the two
    // gaps.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (p.getModeButton (i).getWidth(), 182);
    // The rows are 41 high with 6 between them: 202 + 41 + 6 = 249, and so on to 343. The last one
    // ends at 384, ten above the status area.
    const int rowYs[] = { 202, 249, 296, 343 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (p.getRow (i).getBounds(), juce::Rectangle<int> (18, rowYs[i], 564, 41)) << i;
    EXPECT_EQ (p.getStatusArea().toNearestInt(), juce::Rectangle<int> (18, 394, 564, 46));
    EXPECT_EQ (p.getActionsArea().toNearestInt(), juce::Rectangle<int> (18, 448, 564, 36));
    // The state does not ask for the technical details, so they take no room.
    EXPECT_TRUE (p.getDetailsArea().isEmpty());

    // Short panes squeeze the lowest sections first.
    p.setSize (600, 380);
    // At a height of 380 the rows give up only 4 of their 41 pixels, while the status and the
    // actions below them get no room at all.
    EXPECT_EQ (p.getRow (0).getHeight(), 37);
    EXPECT_TRUE (p.getStatusArea().isEmpty());
    EXPECT_TRUE (p.getActionsArea().isEmpty());
}

TEST_F (MediumPane, APromptThatArrivesShowsItsStart)
{
    auto state = openState();
    // Wider than the field, so a caret left at the end would scroll the start out of view.
    state.promptText = "prismatic lead with glassy upper partials, slow shimmer and a long, bright, drifting tail";
    auto& p = open (state);
    EXPECT_EQ (p.getPromptEditor().getCaretPosition(), 0) << "the field shows the prompt's start, not its end";

    // Differs from the first prompt, so the refresh has to put new text into the editor, a
    // separate path from building the pane.
    state.promptText = "another long starter idea, with a body and a tail wider than the one-line field can show";
    model.setState (state);
    p.refresh();
    EXPECT_EQ (p.getPromptEditor().getCaretPosition(), 0);
}

TEST_F (MediumPane, RefreshFollowsTheLatestStateWithoutEchoingThePrompt)
{
    // One slot for each state a pill can show here: current, previewing, failed and, in slot 3, no
    // candidate. The extra height passed to open() leaves room for the details.
    auto state = openState();
    state.technicalDetailsShown = true;
    state.technicalDetailsText = "details";
    state.cards[0].state = GenesisCardState::current;
    state.cards[1].state = GenesisCardState::previewing;
    state.cards[2].state = GenesisCardState::failed;
    auto& p = open (state, 704);
    EXPECT_EQ (p.getPromptEditor().getText(), "warm pad");
    EXPECT_TRUE (prompts.isEmpty()) << "a refresh does not report the prompt back";
    EXPECT_TRUE (p.getDetailsEditor().isVisible());
    EXPECT_EQ (pillWords(), (std::vector<juce::String> { "CURRENT", "PREVIEWING", "FAILED", "UNAVAILABLE" }));
    EXPECT_TRUE (p.getRow (0).isEnabled());
    EXPECT_FALSE (p.getRow (2).isEnabled()) << "a failed candidate is not offered";
    EXPECT_FALSE (p.getRow (3).isEnabled());

    // Asks the editor to send its change message, as typing would. The list was empty until now,
    // so the single entry expected below is this edit alone.
    p.getPromptEditor().setText ("warm pad, wider", true);
    GuiHarness::pump(); // the editor tells its change asynchronously
    EXPECT_EQ (prompts, juce::StringArray ("warm pad, wider"));

    // Locked: details hidden even when shown, controls off, close kept.
    state.interactive = false;
    state.welcomeNoticeShown = true;
    model.setState (state);
    p.refresh();
    EXPECT_FALSE (p.getDetailsEditor().isVisible());
    EXPECT_TRUE (p.getDetailsArea().isEmpty());
    EXPECT_FALSE (p.getGenerateButton().isEnabled());
    EXPECT_FALSE (p.getPromptEditor().isEnabled());
    // The two ways out of the pane must work even while it is locked.
    EXPECT_TRUE (p.getCloseButton().isEnabled());
    EXPECT_TRUE (p.getMiniButton().isEnabled());
}

TEST_F (MediumPane, KeysAndClicksGoThroughThePaneActions)
{
    auto state = openState();
    state.generateEnabled = false;
    auto& p = open (state);
    // The editor's callbacks are called directly, so the test needs no keyboard focus.
    p.getPromptEditor().onReturnKey();
    EXPECT_EQ (generates, 1) << "Return asks even when Generate is off: the panel decides";
    p.getPromptEditor().onEscapeKey();
    EXPECT_TRUE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // A key the pane has no use for must come back as not handled, so that it can go on to other
    // components.
    EXPECT_FALSE (p.keyPressed (juce::KeyPress ('a')));
    // triggerClick only posts the click, so the count is right only after the message loop has
    // run.
    p.getCloseButton().triggerClick();
    GuiHarness::pump();
    // Escape in the prompt, Escape on the pane and the close button each ask once.
    EXPECT_EQ (closes, 3);

    GuiHarness gui;
    gui.show (p);
    gui.click (p.getRow (1), { 100.0f, 20.0f });
    gui.mouseDown (p.getRow (0), { 100.0f, 20.0f });
    gui.mouseUp (p.getRow (0), { 100.0f, 60.0f }); // released off the row
    gui.click (p.getRow (3), { 100.0f, 20.0f });   // no candidate
    // Of the three attempts, only the full click on row 1 gets through: the release at y 60 lies
    // below a row of 41, and row 3 is disabled.
    EXPECT_EQ (clicked, juce::Array<int> (1));
}

TEST_F (MediumPane, TheHeaderBandDragsAndTheOwnerPlacesIt)
{
    // Takes no ownership of the pane, which stays with the fixture.
    juce::Component host;
    host.setBounds (0, 0, 1000, 800);
    auto& p = open (openState());
    host.addAndMakeVisible (p);
    GuiHarness gui;
    gui.show (host);

    int moves = 0;
    p.onMoved = [&moves]
    { ++moves; };
    // Dragged through the host, whose coordinates stay put while the pane moves.
    for (const auto& [y, drags] : { std::pair<float, bool> { 57.0f, true }, { 58.0f, false } })
    {
        // Put back each time, so both drags start from the same place. The pointer goes 40 right
        // and 25 down: from y 57 in the pane that moves it to (140, 125), and from y 58, just
        // below the header band, it stays put.
        p.setTopLeftPosition (100, 100);
        gui.drag (host, { 110.0f, 100.0f + y }, { 150.0f, 125.0f + y }, 3);
        EXPECT_EQ (p.getPosition(), drags ? juce::Point<int> (140, 125) : juce::Point<int> (100, 100)) << y;
    }
    // Only the first drag counts, with its three steps; the one below the band reports nothing.
    EXPECT_EQ (moves, 3) << "once per drag step";

    p.setTopLeftPosition (100, 100);
    // The owner is given the bounds the drag proposes and its answer is what gets used. Here x is
    // held at 10, while y passes as proposed: 100 + 25 = 125.
    p.onConstrainBounds = [] (juce::Rectangle<int> r)
    { return r.withX (10); };
    gui.drag (host, { 400.0f, 120.0f }, { 440.0f, 145.0f }, 2);
    EXPECT_EQ (p.getPosition(), juce::Point<int> (10, 125));
}

TEST_F (MediumPane, TheWelcomeVeilCarriesBothChoicesAndSaysWhatStaysLocal)
{
    auto state = openState();
    // The lock, the welcome and the sharing notice are all set, since the veil shows its second
    // button only beside the first choice when sharing is off too.
    state.interactive = false;
    state.welcomeNoticeShown = true;
    state.learningOffNoticeShown = true;
    auto& p = open (state, 520);
    EXPECT_TRUE (p.getStartCreatingButton().isVisible());
    EXPECT_TRUE (p.getOptInButton().isVisible());
    p.getStartCreatingButton().triggerClick();
    p.getOptInButton().triggerClick();
    GuiHarness::pump();
    EXPECT_EQ (starts, 1);
    EXPECT_EQ (shares, 1);

    juce::Image image (juce::Image::ARGB, 600, 520, true);
    // Records the drawing calls made on the image, so the wording can be checked without reading
    // pixels.
    GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        // Draws the pane alone, without its children, so the words found below are the pane's own.
        p.paint (g);
    }
    EXPECT_TRUE (recorder.drewText ("Welcome to Zovodev"));
    EXPECT_TRUE (recorder.drewText ("Zovodev makes a patch from a sound you describe")) << "it says what it is on first use";
    EXPECT_TRUE (recorder.drewText ("It runs on this computer;"));
    // The welcome takes the place of the message for a pane that is merely locked.
    EXPECT_FALSE (recorder.drewText ("Zovodev is disabled"));
    // The veil is painted under the children: nothing but its own buttons may stand over it.
    for (auto* child : p.getChildren())
    {
        // JUCE paints children after their parent, so a control left visible here would cover the
        // veil's words.
        const auto ownButton = child == &p.getStartCreatingButton() || child == &p.getOptInButton();
        // The veil's area, 12 pixels in from the sides and the bottom and starting at y 60. At
        // this height it runs down to 60 + 448 = 508. The header's buttons lie above it and may
        // stay.
        const auto overVeil = child->getBounds().intersects (juce::Rectangle<int> (12, 60, p.getWidth() - 24, p.getHeight() - 72));
        EXPECT_FALSE (child->isVisible() && ! ownButton && overVeil) << child->getBounds().toString() << " lies over the welcome";
    }

    // Open with sharing off: no veil, the opt-in stays, the welcome's start goes.
    state.interactive = true;
    // The sharing notice is left on, so this state differs from the last one only by the lock and
    // the welcome.
    state.welcomeNoticeShown = false;
    model.setState (state);
    p.refresh();
    EXPECT_FALSE (p.getStartCreatingButton().isVisible());
    EXPECT_TRUE (p.getOptInButton().isVisible());
    EXPECT_TRUE (p.getPromptEditor().isVisible()) << "the prompt comes back with the veil's going";
    juce::Image open (juce::Image::ARGB, 600, 520, true);
    GraphicsRecorder openRecorder (open);
    {
        juce::Graphics g (openRecorder);
        p.paint (g);
    }
    EXPECT_FALSE (openRecorder.drewText ("Welcome to Zovodev"));
    EXPECT_TRUE (openRecorder.drewText ("Sharing off"));
}

TEST_F (MediumPane, PillsColourTheRowByItsState)
{
    auto state = openState();
    state.cards[0].state = GenesisCardState::current;
    // A blue accent, so the orange expected below can only come from the row being current.
    state.cards[0].accentColour = juce::Colour (0xff3ba7ff);
    state.cards[1].state = GenesisCardState::failed;
    auto& p = open (state);
    // Paints the row through a recorder and takes the first colour its status word was drawn in.
    // Alpha is set to full so only the hue and shade count. If the word was never drawn the result
    // is a transparent colour, which matches none of the expected ones.
    const auto pillColour = [] (GenesisCandidateRow& row)
    {
        juce::Image img (juce::Image::ARGB, row.getWidth(), row.getHeight(), true);
        GraphicsRecorder r (img);
        juce::Graphics g (r);
        row.paint (g);
        const auto c = r.coloursOfText (GenesisCandidateRow::statusWord (row.view));
        return c.empty() ? juce::Colour() : c.front().withAlpha (1.0f);
    };
    EXPECT_EQ (pillColour (p.getRow (0)), juce::Colour::fromFloatRGBA (1.0f, 0.42f, 0.08f, 1.0f)) << "current is orange whatever its accent";
    EXPECT_EQ (pillColour (p.getRow (1)), juce::Colour (0xffff4535));
    // An idle row has no colour of its own for the state and uses the candidate's accent.
    EXPECT_EQ (pillColour (p.getRow (2)), state.cards[2].accentColour);
}

TEST_F (MediumPane, ItsLayersGiveTheStraightDrawingOverAnyPageAndFollowEachPublication)
{
    auto& p = open (openState());
    // Every painting starts from a fresh copy of the page, so nothing from one run shows in the
    // next.
    const auto over = [&p] (const juce::Image& page, bool throughLayers)
    {
        auto picture = page.createCopy();
        juce::Graphics g (picture);
        p.paintsThroughLayers = throughLayers;
        p.paint (g);
        return picture;
    };
    const auto expectSame = [&] (const juce::Image& page, const char* when)
    {
        // C++ leaves open which of the two paintings runs first. It makes no difference, as each
        // sets the flag itself.
        const auto d = OMBRIX::Testing::compareImages (over (page, false), over (page, true));
        EXPECT_EQ (d.differing, 0) << when << ": " << d.describe();
    };
    const auto pageA = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 600, 522, 1);
    const auto pageB = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 600, 522, 2);
    expectSame (pageA, "open");
    EXPECT_GT (p.getBodyLayerCount(), 1);
    // Taken after the layers were first filled. The same count after painting over another page
    // shows that the layers hold nothing of the page beneath and are laid again as they are.
    const auto drawn = p.getBodyLayerDrawings();
    expectSame (pageB, "over another page");
    EXPECT_EQ (p.getBodyLayerDrawings(), drawn);

    // A publication (an error in the status strip, new heard words) and the lock's veil: the layers follow.
    auto s = openState();
    s.statusIsError = true;
    s.statusText = "The engine stopped.";
    s.chips = { "warm", "pad" };
    model.setState (s);
    // The publication arrives by a change message, so the loop has to run before the pane is
    // painted.
    GuiHarness::pump (50);
    expectSame (pageA, "published");
    EXPECT_GT (p.getBodyLayerDrawings(), drawn);
    // The lock is added to the error state, so the veil is laid over a pane that has already
    // changed once.
    s.interactive = false;
    s.welcomeNoticeShown = true;
    model.setState (s);
    GuiHarness::pump (50);
    expectSame (pageA, "locked");
}

TEST_F (MediumPane, EveryInputOfItsOwnDrawingChangedAloneDrawsItsLayersAnew)
{
    // The pane's layers are laid while its key holds, without the drawing being run to compare: an
    // input the key missed would leave the old picture in place.
    auto& p = open (openState());
    OMBRIX::UI::CustomLookAndFeel albino { OMBRIX::UI::ThemeID::albino };
    // Larger than the pane on purpose: painting is not clipped to the pane here, so anything drawn
    // past its edges is compared too.
    const auto page = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, 640, 560, 3);
    const auto over = [&p, &page] (bool throughLayers)
    {
        auto picture = page.createCopy();
        juce::Graphics g (picture);
        p.paintsThroughLayers = throughLayers;
        p.paint (g);
        return picture;
    };
    // A change comes either through the published state or through the pane itself, and the other
    // function is left empty and skipped.
    struct Change
    {
        const char* what;
        std::function<void (GenesisViewState&)> state;
        std::function<void()> pane;
    };
    // Anything new that the pane's own drawing reads needs an entry here, since a key that misses
    // it would show only as an old picture.
    const std::vector<Change> changes {
        { "the title", [] (GenesisViewState& s)
          { s.title = "OMBRIX GENESIS II"; },
          {} },
        { "the subtitle", [] (GenesisViewState& s)
          { s.subtitle = "Another Line"; },
          {} },
        { "the base label", [] (GenesisViewState& s)
          { s.baseLabel = "Base: Glass"; },
          {} },
        { "the status", [] (GenesisViewState& s)
          { s.statusText = "Three candidates ready."; },
          {} },
        { "an error status", [] (GenesisViewState& s)
          { s.statusIsError = true; },
          {} },
        { "a notice status", [] (GenesisViewState& s)
          { s.statusIsNotice = true; },
          {} },
        { "the heard words", [] (GenesisViewState& s)
          { s.chips = { "warm", "pad" }; },
          {} },
        { "the sharing-off notice", [] (GenesisViewState& s)
          { s.learningOffNoticeShown = true; },
          {} },
        { "the technical details", [] (GenesisViewState& s)
          { s.technicalDetailsShown = true; },
          {} },
        { "the lock and its welcome", [] (GenesisViewState& s)
          {
              s.interactive = false;
              s.welcomeNoticeShown = true;
          },
          {} },
        { "the prompt's focus", {}, [&p]
          {
              // Into the prompt or out of it, whichever it is not; another test's window on the shared
              // display may take the window focus meanwhile: the prompt asks again.
              auto& prompt = p.getPromptEditor();
              // Remembered first, so the step turns the focus round whichever way it stood and
              // always gives a real change.
              const auto had = prompt.hasKeyboardFocus (true);
              // In a lambda a failed ASSERT records the failure and leaves the lambda only; the
              // rounds after it still run.
              ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                                  {
                                                      if (had)
                                                          prompt.giveAwayKeyboardFocus();
                                                      else if (! prompt.hasKeyboardFocus (true) && GuiHarness::takeFocus (p))
                                                          prompt.grabKeyboardFocus();
                                                      return prompt.hasKeyboardFocus (true) != had; },
                                                  3000));
          } },
        { "the height", {}, [&p]
          { p.setSize (600, 480); } },
        { "the skin", {}, [&p, &albino]
          { p.setLookAndFeel (&albino); } },
    };
    GuiHarness gui;
    for (const auto& change : changes)
    {
        // Each round goes back to the same state, size and skin, so changes do not add up. The
        // base label and the status get words here, so that the entries for them replace text
        // instead of adding it.
        auto state = openState();
        state.baseLabel = "Base: Warm";
        state.statusText = "Ready.";
        model.setState (state);
        p.setSize (600, 522);
        p.setLookAndFeel (nullptr);
        // The pane must be in a window, or its prompt could not take the keyboard focus.
        gui.show (p);
        GuiHarness::pump (30);
        // Fills the layers with the unchanged drawing; the line after it makes sure they were
        // right before the change.
        const auto before = over (true);
        ASSERT_EQ (compareImages (over (false), before).differing, 0) << change.what;
        // A publication reaches the pane through a change message; the pane's own changes are at once.
        if (change.state)
        {
            change.state (state);
            model.setState (state);
            GuiHarness::pump (30);
        }
        if (change.pane)
            change.pane();
        // Read after the change but before painting, so the rise expected below must come from
        // this one painting finding its layers out of date.
        const auto drawn = p.getBodyLayerDrawings();
        const auto after = over (true);
        EXPECT_GT (p.getBodyLayerDrawings(), drawn) << change.what;
        // Without a visible change, the equality below would hold for stale layers too.
        EXPECT_GT (compareImages (before, after).differing, 0) << change.what << " changed nothing in the picture";
        const auto d = compareImages (over (false), after);
        EXPECT_EQ (d.differing, 0) << change.what << ": " << d.describe();
        gui.hide (p);
    }
    // The skin is local to this test while the pane lives on in the fixture, so the pane must let
    // go of it before the test returns.
    p.setLookAndFeel (nullptr);
}

TEST_F (MediumPane, ItsButtonsAreLaidFromLayersAsTheyAreDrawn)
{
    auto& p = open (openState());
    // Takes the painting as a function, because a button is drawn with its highlight passed in and
    // not through a plain paint call.
    const auto expectSame = [] (auto& component, auto paint, const char* what)
    {
        const auto page = OMBRIX::Testing::noisyPicture (juce::Image::ARGB, component.getWidth(), component.getHeight(), 4);
        const auto over = [&] (bool throughLayers)
        {
            auto picture = page.createCopy();
            juce::Graphics g (picture);
            component.paintsThroughLayers = throughLayers;
            paint (g);
            return picture;
        };
        const auto d = OMBRIX::Testing::compareImages (over (false), over (true));
        EXPECT_EQ (d.differing, 0) << what << ": " << d.describe();
    };
    auto& mode = p.getModeButton (1);
    // The highlight is handed straight to paintButton, so no pointer has to rest on the button.
    for (const auto highlighted : { false, true })
        expectSame (
            mode, [&] (juce::Graphics& g)
            { mode.paintButton (g, highlighted, false); },
            highlighted ? "a highlighted button" : "a button");
}

TEST_F (MediumPane, OverAMovingPageItIsLaidFromItsKeptPictureAsItDrawsAndFollowsEveryChangeOfItsOwn)
{
    // Over views that animate the window lays the pane from one kept picture: the page must show
    // through it as it moves, and every change of the pane's own (a publication, the prompt's focus
    // and words, a button under the pointer, its height and skin) must reach that picture, where a
    // change that asked for no repaint would leave the old one laid.
    auto& p = open (openState());
    OMBRIX::UI::CustomLookAndFeel albino { OMBRIX::UI::ThemeID::albino };
    // The page is larger than the 600 x 522 pane, so some of it stays visible around the pane.
    OMBRIX::Testing::PaneOverPage scene (p, { 680, 580 }, { 30, 20 });
    auto& prompt = p.getPromptEditor();
    GuiHarness gui;
    // The steps build on one another and nothing is put back between them: the prompt takes the
    // focus before words are typed into it and gives it up afterwards, and the new height and skin
    // come last.
    const std::vector<OMBRIX::Testing::PaneOverPage::Step> steps {
        { "the page beneath moved", [&]
          { scene.showPicture (OMBRIX::Testing::noisyPicture (juce::Image::RGB, 680, 580, 22)); } },
        { "a publication", [&]
          {
              auto s = openState();
              s.statusIsError = true;
              s.statusText = "The engine stopped.";
              s.chips = { "warm", "pad" };
              model.setState (s);
          } },
        { "the prompt's focus", [&]
          { ASSERT_TRUE (scene.focus (prompt)); } },
        { "a prompt typed", [&]
          { prompt.insertTextAtCaret (" with glass"); } },
        { "the prompt's focus gone", [&]
          { prompt.giveAwayKeyboardFocus(); } },
        { "a button under the pointer", [&]
          { gui.mouseMove (p.getGenerateButton(), { 8.0f, 8.0f }); } },
        { "the height", [&]
          { p.setSize (600, 480); } },
        { "the skin", [&]
          { p.setLookAndFeel (&albino); } },
    };
    // Another seed than the first step's picture, so that step really changes what lies beneath
    // the pane.
    scene.showPicture (OMBRIX::Testing::noisyPicture (juce::Image::RGB, 680, 580, 21));
    gui.show (scene.getPage());
    GuiHarness::pump (30);
    // Laid as one picture, the pane's translucent pixels round a level or two apart from the straight
    // drawing's, a few of the light skin's edge pixels up to seven: a part left stale lies tens of
    // levels apart.
    scene.expectEveryStepLaidAsDrawn (steps, 8);
    // As the skin ends with this test and the pane does not, the pane goes back to the default one
    // first.
    p.setLookAndFeel (nullptr);
    gui.hide (scene.getPage());
}
