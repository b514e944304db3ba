// The editor's first-run onboarding on the Xvfb desktop, with the UI
// settings emptied before each test: the welcome card once the editor is
// on screen, what its buttons lead to, the Synth and Forge tours and what
// ends them, the replay and reset actions, and the bounded check of an
// editor that never reaches the screen.
#include "ui/editor/EditorTestFixture.h"

#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/onboarding/OnboardingCard.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/forge/ForgePanel.h"

#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using OMBRIX::UI::OnboardingCard;

bool setting (const char* key)
{
    return getUiSettingsFile().getBoolValue (key, false);
}

juce::StringArray buttonLabels (const OnboardingCard& card)
{
    juce::StringArray labels;
    for (const auto& spec : card.getButtonSpecs())
        labels.add (spec.label);
    return labels;
}

OnboardingCard::ButtonSpec const* specLabelled (const OnboardingCard& card, const juce::String& label)
{
    for (const auto& spec : card.getButtonSpecs())
        if (spec.label == label)
            return &spec;
    return nullptr;
}

class Onboarding : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        getUiSettingsFile().removeValue ("onboarding.enabled.v1"); // a true first run
    }

    TarnwickAudioProcessorEditor& openOnScreen()
    {
        auto& e = openEditor();
        gui.show (e);
        return e;
    }

    OnboardingCard* waitForCard (int steps)
    {
        GuiHarness::pumpUntil ([this, steps]
                               {
                                   auto* card = editor->getOnboardingCard();
                                   return card != nullptr && card->getNumSteps() == steps; },
                               10000);
        return editor->getOnboardingCard();
    }

    juce::Button* button (OnboardingCard& card, const juce::String& label)
    {
        for (int i = 0; i < card.getNumButtons(); ++i)
            if (card.getButton (i)->getButtonText() == label)
                return card.getButton (i);
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }

    void click (OnboardingCard& card, const juce::String& label)
    {
        if (auto* b = button (card, label))
            gui.click (*b, { 10.0f, 10.0f });
    }

    /** Marks the welcome as seen and puts the editor on screen, which offers the Synth tour. */
    OnboardingCard* synthTourOnScreen()
    {
        getUiSettingsFile().setValue ("onboarding.welcome.v1", true);
        openOnScreen();
        return waitForCard (4);
    }
};

TEST_F (Onboarding, AFreshStandaloneGreetsWithTheWelcomeCard)
{
    editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor); // the product's own children
    auto& e = *editor;
    ASSERT_TRUE (GuiHarness::pumpUntil ([&e]
                                        { return e.getOnboardingAttempts() > 0; },
                                        10000));
    EXPECT_EQ (e.getOnboardingCard(), nullptr); // not before the window is on screen

    gui.show (e);
    auto* card = waitForCard (1);
    ASSERT_NE (card, nullptr);
    EXPECT_TRUE (e.isOnboardingSettled());
    EXPECT_EQ (card->getParentComponent(), &e.getOverlayLayer());
    EXPECT_EQ (card->getBounds(), juce::Rectangle<int> (0, 0, 1340, 832));
    EXPECT_EQ (card->computeLayout().card, juce::Rectangle<int> (345, 201, 650, 430));
    EXPECT_EQ (card->getShownStep().eyebrow, "WELCOME TO OMBRIX");
    EXPECT_EQ (card->getShownStep().headline, "Your synth has a nervous system.");
    EXPECT_EQ (card->getShownStep().iconGlyph, 14);
    EXPECT_EQ (buttonLabels (*card), juce::StringArray ("Start with Synth", "Open Forge", "Skip"));

    // Ghost "Skip" on the left of the button row, the other two from the right.
    const auto row = card->computeLayout().buttonRow;
    EXPECT_EQ (card->getButton (2)->getX(), row.getX());
    EXPECT_EQ (card->getButton (0)->getRight(), row.getRight());
    EXPECT_EQ (card->getButton (1)->getRight(), card->getButton (0)->getX() - 12);

    ASSERT_TRUE (GuiHarness::pumpUntil ([card]
                                        { return card->getAppear() > 0.995f && card->getZoom() > 0.9995f; },
                                        20000));
    const auto shot = GuiHarness::snapshot (e);
    GuiHarness::save (shot, "onboarding-welcome.png");

    // The veil: black at 0.88 over whatever lies below, outside the card.
    card->setVisible (false);
    const auto below = GuiHarness::snapshot (e);
    card->setVisible (true);
    for (const auto& p : { juce::Point<int> (40, 300), juce::Point<int> (1200, 700), juce::Point<int> (600, 100), juce::Point<int> (500, 800) })
    {
        const auto under = below.getPixelAt (p.x, p.y);
        const auto veiled = [] (juce::uint8 channel)
        { return (juce::uint8) juce::roundToInt (channel * 0.12f); };
        const auto expected = juce::Colour (veiled (under.getRed()), veiled (under.getGreen()), veiled (under.getBlue()));
        EXPECT_TRUE (pixelIs (shot, p.x, p.y, expected, 3)) << p.toString() << " over " << under.toDisplayString (false);
    }
    // An orange eyebrow at the top of the text block.
    const auto eyebrow = card->computeLayout().textBlock.withHeight (22);
    int orange = 0;
    for (int y = eyebrow.getY(); y < eyebrow.getBottom(); ++y)
        for (int x = eyebrow.getX(); x < eyebrow.getX() + 200; ++x)
        {
            const auto c = shot.getPixelAt (x, y);
            orange += (c.getRed() > 200 && c.getGreen() > 100 && c.getGreen() < 170 && c.getBlue() < 60) ? 1 : 0;
        }
    EXPECT_GT (orange, 40);
}

TEST_F (Onboarding, SkipRemembersTheWelcomeAndTheSynthPageOffersTheTourNextTime)
{
    openOnScreen();
    auto* card = waitForCard (1);
    ASSERT_NE (card, nullptr);
    click (*card, "Skip");
    EXPECT_TRUE (setting ("onboarding.welcome.v1"));
    EXPECT_EQ (editor->getOnboardingCard(), nullptr);
    GuiHarness::pump (400);
    EXPECT_EQ (editor->getOnboardingCard(), nullptr);

    editor->showPage (1);
    editor->showPage (0);
    auto* tour = editor->getOnboardingCard();
    ASSERT_NE (tour, nullptr);
    EXPECT_EQ (tour->getNumSteps(), 4);
}

TEST_F (Onboarding, StartWithSynthOpensTheTourLaterAndTheFilterPageEndsIt)
{
    openOnScreen();
    auto* card = waitForCard (1);
    ASSERT_NE (card, nullptr);
    // The tour waits 260 ms on a juce::Timer, which counts from the timer thread's last pass, not
    // from the moment it was started: under load it fires well before 260 ms by the wall clock. So
    // the delay is measured on the same clock, by a 260 ms timer started just before the click: the
    // timer thread fires it no later than the tour's, and the tour must not come before it.
    const auto delayPassed = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (260, [delayPassed]
                                 { *delayPassed = true; });
    click (*card, "Start with Synth");
    const auto* after = editor->getOnboardingCard();
    if (! *delayPassed)
    {
        EXPECT_EQ (after, nullptr);
    }
    else
    {
        EXPECT_TRUE (after == nullptr || after->getNumSteps() == 4) << "the welcome card stays";
    }
    auto* tour = waitForCard (4);
    ASSERT_NE (tour, nullptr);
    EXPECT_TRUE (*delayPassed) << "the tour came before its delay had passed";
    EXPECT_EQ (editor->getCurrentPage(), 0);
    EXPECT_EQ (tour->getBounds(), editor->getOverlayLayer().getLocalArea (editor->getSynthPanel(), editor->getSynthPanel()->getLocalBounds()));
    EXPECT_EQ (buttonLabels (*tour), juce::StringArray ("Skip", "Take the tour ->"));
    // No screenshots are shipped: each step shows the region of the editor it speaks of, pictured
    // when the tour opened, in the card size for a step with a picture.
    const auto regionOf = [this] (juce::Component& c)
    {
        const auto area = editor->getLocalArea (&c, c.getLocalBounds()).toFloat();
        const auto w = (float) editor->getWidth(), h = (float) editor->getHeight();
        return juce::Rectangle<float> (area.getX() / w, area.getY() / h, area.getWidth() / w, area.getHeight() / h);
    };
    const auto& picture = tour->getShownStep().image;
    ASSERT_TRUE (tour->getShownStep().hasImage());
    EXPECT_EQ (picture.image.getWidth(), editor->getWidth()) << "the editor at the screen's scale of 1";
    EXPECT_EQ (picture.crop, regionOf (*editor->getSynthPanel()));
    EXPECT_GT (tour->computeLayout().card.getWidth(), 650);
    EXPECT_FALSE (tour->computeLayout().imagePanel.isEmpty());
    click (*tour, "Take the tour ->");
    EXPECT_EQ (buttonLabels (*tour), juce::StringArray ("Skip", "Next", "Back"));
    EXPECT_EQ (tour->getShownStep().image.crop, regionOf (editor->getSynthPanel()->getOscillatorsGroup()));

    editor->showFilterPage();
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return editor->getOnboardingCard() == nullptr; }));
    EXPECT_TRUE (setting ("onboarding.synth.v1"));
}

TEST_F (Onboarding, OpenForgeFromTheWelcomeToursTheForgeButNotFromTheSynthTour)
{
    openOnScreen();
    auto* card = waitForCard (1);
    ASSERT_NE (card, nullptr);
    click (*card, "Open Forge");
    auto* forgeTour = waitForCard (5);
    ASSERT_NE (forgeTour, nullptr);
    EXPECT_EQ (editor->getCurrentPage(), 5);
    EXPECT_EQ (forgeTour->getShownStep().headline, "Wavetables, grown - not chosen.");
    forgeTour->goToStep (4);
    EXPECT_EQ (forgeTour->getShownStep().headline, "You're all set.");
    EXPECT_EQ (buttonLabels (*forgeTour), juce::StringArray ("Open the Forge", "Done")); // no manual site: no manual button
    click (*forgeTour, "Done");
    EXPECT_TRUE (setting (TarnwickAudioProcessorEditor::forgeTourSeenKey));

    // The Synth tour's last step: its "Open Forge" shows the page without the Forge tour.
    getUiSettingsFile().removeValue (TarnwickAudioProcessorEditor::forgeTourSeenKey);
    editor->showPage (0);
    auto* tour = editor->getOnboardingCard();
    ASSERT_NE (tour, nullptr);
    tour->goToStep (3);
    EXPECT_EQ (buttonLabels (*tour), juce::StringArray ("Browse presets", "Open Forge", "Done"));
    EXPECT_EQ (specLabelled (*tour, "Browse presets")->reason, OnboardingCard::DismissReason::Action);
    click (*tour, "Open Forge");
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return editor->getCurrentPage() == 5; }));
    GuiHarness::pump (100);
    EXPECT_EQ (editor->getOnboardingCard(), nullptr);
    EXPECT_TRUE (setting ("onboarding.synth.v1"));
    EXPECT_FALSE (setting (TarnwickAudioProcessorEditor::forgeTourSeenKey));
}

TEST_F (Onboarding, LeavingThePageRemovesATourUnseen)
{
    auto* tour = synthTourOnScreen();
    ASSERT_NE (tour, nullptr);
    juce::Component::SafePointer<juce::Component> shown (tour);
    const auto generation = editor->getOnboardingGeneration();
    editor->showPage (2);
    EXPECT_EQ (shown, nullptr); // removed at once, not faded
    EXPECT_GT (editor->getOnboardingGeneration(), generation);
    EXPECT_FALSE (setting ("onboarding.synth.v1"));
    editor->showPage (0); // offered again
    EXPECT_NE (editor->getOnboardingCard(), nullptr);
}

TEST_F (Onboarding, SwitchedOffNothingComesUpButTheReplaysStillShowTheTours)
{
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    openOnScreen();
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return editor->isOnboardingSettled(); }));
    GuiHarness::pump (200);
    EXPECT_EQ (editor->getOnboardingCard(), nullptr);
    editor->showPage (5);
    EXPECT_EQ (editor->getOnboardingCard(), nullptr);

    editor->getHeader()->onReplaySynthTour(); // the header menu's "Replay Synth Tour"
    EXPECT_EQ (editor->getCurrentPage(), 0);
    auto* tour = waitForCard (4);
    ASSERT_NE (tour, nullptr);
    tour->close (OnboardingCard::DismissReason::Completed);
    EXPECT_FALSE (setting ("onboarding.synth.v1")); // a forced tour marks nothing

    editor->getHeader()->onReplayForgeTour();
    EXPECT_EQ (editor->getCurrentPage(), 5);
    ASSERT_NE (waitForCard (5), nullptr);
}

TEST_F (Onboarding, ASecondReplayWithin80MsVoidsTheFirstAndResetsForgetTheTours)
{
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    openOnScreen();
    struct ChildCounter : juce::ComponentListener
    {
        void componentChildrenChanged (juce::Component&) override { ++changes; }
        int changes = 0;
    } counter;
    editor->getOverlayLayer().addComponentListener (&counter);
    editor->replaySynthTour();
    editor->replaySynthTour();
    ASSERT_NE (waitForCard (4), nullptr);
    GuiHarness::pump (150);
    editor->getOverlayLayer().removeComponentListener (&counter);
    EXPECT_EQ (counter.changes, 1); // one card added, none replaced

    for (const char* key : { "onboarding.synth.v1", "onboarding.forge.v1", TarnwickAudioProcessorEditor::forgeTourSeenKey })
        getUiSettingsFile().setValue (key, true);
    editor->getHeader()->onResetSynthTour();
    EXPECT_EQ (editor->getOnboardingCard(), nullptr);
    EXPECT_FALSE (getUiSettingsFile().containsKey ("onboarding.synth.v1"));
    EXPECT_TRUE (setting (TarnwickAudioProcessorEditor::forgeTourSeenKey));
    editor->getHeader()->onResetForgeTour();
    EXPECT_FALSE (getUiSettingsFile().containsKey ("onboarding.forge.v1"));
    EXPECT_FALSE (getUiSettingsFile().containsKey (TarnwickAudioProcessorEditor::forgeTourSeenKey));
}

TEST_F (Onboarding, AnEditorThatNeverReachesTheScreenStopsCheckingAfter40Attempts)
{
    auto& e = openEditor();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&e]
                                        { return e.getOnboardingAttempts() >= 40; },
                                        30000));
    GuiHarness::pump (300);
    EXPECT_EQ (e.getOnboardingAttempts(), 40);
    EXPECT_FALSE (e.isOnboardingCheckScheduled());
    EXPECT_FALSE (e.isOnboardingSettled());
    EXPECT_EQ (e.getOnboardingCard(), nullptr);
}

TEST_F (Onboarding, ClosingTheEditorLeavesNoCardAndVoidsItsDeferredSteps)
{
    openOnScreen();
    auto* card = waitForCard (1);
    ASSERT_NE (card, nullptr);
    juce::Component::SafePointer<juce::Component> shown (card);
    // Pressed through the button's handler with no message handled after it: the handler writes the
    // settings file, which on a loaded machine can outlast the card's fade before a click returns.
    auto* start = button (*card, "Start with Synth");
    ASSERT_NE (start, nullptr);
    start->onClick();           // its page change is still to come
    ASSERT_NE (shown, nullptr); // closed and fading out
    editor.reset();
    EXPECT_EQ (shown, nullptr);
    GuiHarness::pump (400);
}
} // namespace
