// The onboarding card on its own: its size class and rectangle as one table,
// the button widths, the buttons each kind of step gets and the reason each
// closes with, Escape and clicks, following its target, the fade that ends
// in its own deletion, and the screenshot panel's crop and fit with images
// the test makes.
#include "ui/editor/onboarding/OnboardingCard.h"

#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "ui/visualisers/ClockFrames.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using Reason = OnboardingCard::DismissReason;

// Crops are fractions of the picture, so the unit rectangle here means the whole 40 x 20 image.
OnboardingStep stepWith (int layout, bool image, juce::String body = "A short body.")
{
    OnboardingStep step;
    step.layout = layout;
    step.headline = "Headline";
    step.body = std::move (body);
    if (image)
        step.image = { true, juce::Image (juce::Image::ARGB, 40, 20, true), { 0.0f, 0.0f, 1.0f, 1.0f } };
    return step;
}

juce::StringArray labelsOf (const OnboardingCard& card)
{
    juce::StringArray labels;
    for (const auto& spec : card.getButtonSpecs())
        labels.add (spec.label);
    return labels;
}

// The size class caps the card, a margin shrinks it in small areas, a floor stops the shrinking,
// and the result is centred. At 800 x 600 a margin of 36 leaves 728 x 528, capped to 650 x 430, so
// x = (800 - 650) / 2 = 75 and y = (600 - 430) / 2 = 85. Where the floor exceeds the area,
// centring goes negative: (300 - 320) / 2 = -10.
TEST (OnboardingCardGeometry, TheCardRectangleByAreaAndSizeClass)
{
    struct Case
    {
        int w, h, layout;
        bool image;
        juce::Rectangle<int> card;
    };
    constexpr int autoLayout = 0, regular = 1, large = 2, centred = 3;
    const Case cases[] {
        { 800, 600, autoLayout, false, { 75, 85, 650, 430 } },    // margin 36
        { 400, 300, autoLayout, false, { 22, 20, 356, 260 } },    // margin 22, height at its floor
        { 1340, 832, autoLayout, false, { 345, 201, 650, 430 } }, // margin 46
        { 300, 200, regular, false, { -10, -30, 320, 260 } },     // never below 320 x 260
        { 1340, 832, regular, true, { 150, 70, 1040, 692 } },
        { 1340, 832, large, false, { 150, 81, 1040, 670 } },
        { 1340, 832, centred, true, { 310, 166, 720, 500 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (OnboardingCard::computeCardBounds (c.w, c.h, stepWith (c.layout, c.image)), c.card)
            << c.w << "x" << c.h << " layout " << c.layout << " image " << c.image;
    }
}

TEST (OnboardingCardGeometry, TheRegularLayoutGivesLongBodiesMoreRoomAndImagesAPanel)
{
    // The content is the card less 38 px at the sides and 32 px at top and foot: 650 - 76 = 574 by
    // 430 - 64 = 366. The buttons take its lowest 52 px, from 398 - 52 = 346, and the 18 px of
    // dots end 14 px above them.
    const juce::Rectangle<int> card (0, 0, 650, 430);
    // The two bodies sit on either side of the switch in text height: 142 px up to 180 characters,
    // 174 px from 181.
    const auto shortBody = OnboardingCard::computeLayout (card, stepWith (1, false, juce::String::repeatedString ("a", 180)));
    const auto longBody = OnboardingCard::computeLayout (card, stepWith (1, false, juce::String::repeatedString ("a", 181)));
    EXPECT_EQ (shortBody.content, juce::Rectangle<int> (38, 32, 574, 366));
    EXPECT_EQ (shortBody.buttonRow, juce::Rectangle<int> (38, 346, 574, 52));
    EXPECT_EQ (shortBody.textBlock.getHeight(), 142);
    EXPECT_EQ (longBody.textBlock.getHeight(), 174);
    EXPECT_EQ (shortBody.dotsRow, juce::Rectangle<int> (38, 314, 574, 18));
    EXPECT_TRUE (shortBody.imagePanel.isEmpty());

    auto withIcon = stepWith (1, false);
    // The icon takes a 76 px column from the text: a 58 px box with 9 px on each side, centred on
    // the text's height at (142 - 58) / 2 = 42 px down.
    withIcon.showIcon = true;
    const auto icon = OnboardingCard::computeLayout (card, withIcon);
    EXPECT_EQ (icon.textBlock.getWidth(), 574 - 76);
    // Without a picture the text block and its icon drop to the middle of the 140 px left above the
    // dots, where they left that room empty below them.
    EXPECT_EQ (icon.textBlock.getY(), 32 + 70);
    EXPECT_EQ (icon.iconBox, juce::Rectangle<int> (38 + 498 + 9, 32 + 70 + 42, 58, 58));
    EXPECT_EQ (icon.dotsRow, shortBody.dotsRow);

    // With a picture the text stays at the top of the content and the panel starts 10 px under it.
    // 0.78 x 410 is 319.8, and the fraction is dropped.
    const auto image = OnboardingCard::computeLayout ({ 0, 0, 1040, 692 }, stepWith (1, true));
    EXPECT_EQ (image.textBlock.getY(), 32);
    EXPECT_EQ (image.imagePanel.getY(), 32 + 142 + 10);
    EXPECT_EQ (image.imagePanel.getHeight(), 319); // 0.78 of the 410 px left
}

TEST (OnboardingCardGeometry, ButtonWidthsAndStoredLayoutValues)
{
    const std::tuple<const char*, int, int> widths[] {
        { "Skip", 2, 76 },
        { "Read Synth manual", 2, 157 },
        { "A very long ghost label indeed", 2, 172 },
        { "Next", 0, 116 },
        { "Start with Synth", 0, 166 },
        { "Open Forge", 1, 118 },
        { "An extremely long primary button label to clamp", 0, 268 },
    };
    for (const auto& [label, role, width] : widths)
        EXPECT_EQ (onboardingButtonWidth (label, role), width) << label;

    // Stored numbers outside 0 to 3 are mapped to a layout the card can size: 4 and 5 become 1, 6
    // and 8 become 2, while 9 and -1 fall back to 0, the automatic choice.
    const std::pair<int, int> layouts[] { { 0, 0 }, { 3, 3 }, { 4, 1 }, { 5, 1 }, { 6, 2 }, { 8, 2 }, { 9, 0 }, { -1, 0 } };
    for (const auto& [stored, read] : layouts)
        EXPECT_EQ (normaliseOnboardingLayout (stored), read) << stored;

    const auto clock = makeAwakeClock();
    OnboardingCard card (stepWith (0, true), nullptr, *clock);
    EXPECT_EQ (card.getShownStep().layout, 1); // Auto with an image reads as Regular
}

TEST (OnboardingCardButtons, EachKindOfStepGetsItsButtonsAndReasons)
{
    const auto clock = makeAwakeClock();
    // An empty list of steps is valid: the card supplies a welcome step of its own, so there is a
    // shown step and a button to close it with.
    OnboardingCard empty (std::vector<OnboardingStep> {}, nullptr, *clock);
    EXPECT_EQ (empty.getShownStep().eyebrow, "WELCOME");
    EXPECT_EQ (empty.getShownStep().headline, "Welcome to OMBRIX");
    EXPECT_EQ (empty.getShownStep().iconGlyph, 14);
    EXPECT_TRUE (empty.getShownStep().showIcon);
    EXPECT_EQ (labelsOf (empty), juce::StringArray ("Got it"));
    EXPECT_EQ (empty.getButtonSpecs()[0].role, 0);

    // goToStep takes an offset, not an index. From 0, two calls with 1 reach step 2, the last,
    // where Done replaces Skip and Next; 5 more is held at 2, and -9 is held at 0. Back appears
    // once there is a step to return to.
    OnboardingCard tour ({ stepWith (1, false), stepWith (1, false), stepWith (1, false) }, nullptr, *clock);
    EXPECT_EQ (labelsOf (tour), juce::StringArray ("Skip", "Next"));
    tour.goToStep (1);
    EXPECT_EQ (labelsOf (tour), juce::StringArray ("Skip", "Next", "Back"));
    tour.goToStep (1);
    EXPECT_EQ (labelsOf (tour), juce::StringArray ("Done", "Back"));
    tour.goToStep (5);
    EXPECT_EQ (tour.getStepIndex(), 2);
    tour.goToStep (-9);
    EXPECT_EQ (tour.getStepIndex(), 0);

    auto labelled = stepWith (1, false);
    labelled.nextLabel = "Take the tour ->";
    OnboardingCard renamed ({ labelled, stepWith (1, false) }, nullptr, *clock);
    EXPECT_EQ (labelsOf (renamed), juce::StringArray ("Skip", "Take the tour ->"));

    // These buttons share role 0 and have no callback, so the label alone decides the reason:
    // "Skip" and "Maybe later" skip, "Start with Synth", "Nice!" and "Got it" complete, and the
    // other two report Action. Rewording a button can therefore change the reason it closes with.
    auto explicitStep = stepWith (1, false);
    for (const char* label : { "Start with Synth", "Skip", "Maybe later", "Nice!", "Got it", "Browse presets", "Open Forge" })
        explicitStep.buttons.push_back ({ label, nullptr, 0 });
    OnboardingCard choices (explicitStep, nullptr, *clock);
    const Reason expected[] { Reason::Completed, Reason::Skipped, Reason::Skipped, Reason::Completed, Reason::Completed, Reason::Action, Reason::Action };
    ASSERT_EQ (choices.getButtonSpecs().size(), std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
    {
        EXPECT_EQ (choices.getButtonSpecs()[i].reason, expected[i]) << choices.getButtonSpecs()[i].label;
        EXPECT_TRUE (choices.getButtonSpecs()[i].closesCard);
    }
}

// Puts a card into a visible 800 x 600 parent and records the reasons it reports. The card deletes
// itself when its fade ends, so the fixture watches it through a SafePointer, which turns null at
// that moment; an owning smart pointer would delete it a second time.
struct ShownCard : ::testing::Test
{
    ShownCard()
    {
        parent.setBounds (0, 0, 800, 600);
        gui.show (parent);
    }

    // The returned reference is good until the closing fade ends; after that, ask `card`. The area
    // is read from the parent during this call, so a test that needs another size must resize the
    // parent first.
    OnboardingCard& show (std::vector<OnboardingStep> steps, juce::Component* target = nullptr)
    {
        auto* c = new OnboardingCard (
            std::move (steps), [this] (Reason r)
            { reasons.push_back (r); },
            *clock);
        card = c;
        c->showIn (&parent, parent.getLocalBounds(), target);
        return *c;
    }

    // Runs before the members are destroyed, so a card still open goes while its clock, its parent
    // and the vector its callback writes to are alive.
    ~ShownCard() override
    {
        if (card != nullptr)
            delete card.getComponent();
    }

    GuiHarness gui;
    std::unique_ptr<ActivityClock> clock = makeAwakeClock();
    juce::Component parent;
    juce::Component::SafePointer<OnboardingCard> card;
    std::vector<Reason> reasons;
};

TEST_F (ShownCard, EscapeClosesOnceAndTheCardFadesOutAndDeletesItself)
{
    auto& c = show ({ stepWith (1, false) });
    ASSERT_TRUE (GuiHarness::pumpUntil ([&c]
                                        { return c.getAppear() > 0.95f; },
                                        20000));
    EXPECT_GT (c.getZoom(), 0.99f);
    // With Shift held, Escape is not taken and the card stays open. The second plain Escape meets
    // a card that is already closing: it is consumed, so it goes no further up the component tree,
    // but it adds no second reason.
    EXPECT_FALSE (gui.keyPress (c, juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (gui.keyPress (c, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (c.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); // still consumed
    EXPECT_EQ (reasons, std::vector<Reason> { Reason::EscapeKey });
    EXPECT_FALSE (c.isVisible());
    // The deletion happens while messages are pumped, so `c` dangles once this wait succeeds. That
    // is why the condition asks the SafePointer.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return card == nullptr; },
                                        20000));
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

TEST_F (ShownCard, OnlyACardStillFadingInDrawsThroughALayer)
{
    // A card stays up while the page under it moves, and is drawn again with each of its frames;
    // laying and composing a layer each time cost more than the page.
    const auto layersOfAPaint = [] (OnboardingCard& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        GraphicsRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            c.paint (g);
        }
        // Guards the layer count: a paint that drew nothing would also begin no layers.
        EXPECT_TRUE (recorder.drewText ("Headline"));
        return recorder.getLayersBegun();
    };

    auto& c = show ({ stepWith (1, true) });
    EXPECT_EQ (layersOfAPaint (c), 1);
    // Compared with exactly 1, so the animation has to land on its end value; one that settled at
    // 0.999 would let this wait run out.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&c]
                                        { return c.getAppear() == 1.0f && c.getZoom() == 1.0f; },
                                        20000));
    EXPECT_EQ (layersOfAPaint (c), 0);
}

TEST_F (ShownCard, APressOnTheVeilClosesAndOneOnTheCardDoesNot)
{
    auto& c = show ({ stepWith (1, false) });
    // The component includes the veil and receives both clicks; the card rectangle decides which
    // one closes. It covers x 75 to 725 and y 85 to 515, so (20, 20) falls on the veil.
    gui.click (c, { 200.0f, 300.0f }); // inside the 650 x 430 card at 75, 85
    EXPECT_TRUE (reasons.empty());
    gui.click (c, { 20.0f, 20.0f });
    EXPECT_EQ (reasons, std::vector<Reason> { Reason::ClickedOutside });
}

TEST_F (ShownCard, ButtonsRunTheirActionThenCloseWithTheirReason)
{
    int browsed = 0;
    auto step = stepWith (1, false);
    step.buttons = { { "Browse presets", [&browsed]
                       { ++browsed; },
                       0 },
                     { "Open Forge", nullptr, 1 },
                     { "Skip", nullptr, 2 } };
    auto& c = show ({ step });

    // Ghost buttons from the left, the others from the right, in order.
    const auto row = c.computeLayout().buttonRow;
    // getButton takes the index of the spec, whatever the button's place on screen. The row runs
    // from 75 + 38 = 113 to 687, so Skip starts at 113, Browse presets at 687 - 150 = 537 and Open
    // Forge at 537 - 12 - 118 = 407.
    EXPECT_EQ (c.getButton (2)->getBounds(), juce::Rectangle<int> (row.getX(), row.getY(), 76, 52));
    EXPECT_EQ (c.getButton (0)->getBounds(), juce::Rectangle<int> (row.getRight() - 150, row.getY(), 150, 52));
    EXPECT_EQ (c.getButton (1)->getBounds(), juce::Rectangle<int> (row.getRight() - 150 - 12 - 118, row.getY(), 118, 52));
    EXPECT_FALSE (c.getButton (0)->getWantsKeyboardFocus());

    gui.click (*c.getButton (0), { 10.0f, 10.0f });
    EXPECT_EQ (browsed, 1);
    EXPECT_EQ (reasons, std::vector<Reason> { Reason::Action });
}

TEST_F (ShownCard, ItFollowsItsTargetAndClosesWhenTheTargetGoes)
{
    // The target shares the card's parent, so their bounds are in the same coordinates and can be
    // compared directly.
    juce::Component explained;
    explained.setBounds (100, 50, 500, 400);
    parent.addAndMakeVisible (explained);
    auto& c = show ({ stepWith (1, false) }, &explained);
    explained.setBounds (120, 60, 480, 420);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&c]
                                        { return c.getBounds() == juce::Rectangle<int> (120, 60, 480, 420); },
                                        20000));
    EXPECT_TRUE (reasons.empty());

    // Hiding is enough to lose the target; it still exists and is still a child of the parent.
    explained.setVisible (false);
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! reasons.empty(); },
                                        20000));
    EXPECT_EQ (reasons, std::vector<Reason> { Reason::TargetLost });
}

TEST_F (ShownCard, TheScreenshotPanelShowsTheCroppedPartFittedAndTheDots)
{
    // A 200 x 100 image: red in its right half, the crop takes the right half only.
    juce::Image image (juce::Image::ARGB, 200, 100, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::blue);
        g.setColour (juce::Colours::red);
        g.fillRect (100, 0, 100, 100);
    }
    // The source is clamped to the image and is at least one pixel in size. A crop starting at 1,
    // 1 becomes the last pixel, (199, 99); one running from -1 to 2 across is cut to 0 to 1, the
    // full 200 px.
    const juce::Rectangle<float> rightHalf (0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ (onboardingImageSource (image, rightHalf), juce::Rectangle<int> (100, 0, 100, 100));
    EXPECT_EQ (onboardingImageSource (image, { 1.0f, 1.0f, 0.0f, 0.0f }), juce::Rectangle<int> (199, 99, 1, 1));
    EXPECT_EQ (onboardingImageSource (image, { -1.0f, 0.25f, 3.0f, 0.5f }), juce::Rectangle<int> (0, 25, 200, 50));
    // The fit keeps the proportions and centres the rest. 100 x 100 into 400 x 200 scales by min
    // (4, 2) = 2, and half of the spare 200 px puts x at 10 + 100 = 110. 200 x 50 scales by min
    // (0.5, 2) = 0.5 and leaves 37.5 px above.
    EXPECT_EQ (fitOnboardingImage ({ 0, 0, 100, 100 }, { 10.0f, 10.0f, 400.0f, 200.0f }), juce::Rectangle<float> (110.0f, 10.0f, 200.0f, 200.0f));
    EXPECT_EQ (fitOnboardingImage ({ 0, 0, 200, 50 }, { 0.0f, 0.0f, 100.0f, 100.0f }), juce::Rectangle<float> (0.0f, 37.5f, 100.0f, 25.0f));

    // Must come before show, which reads the parent's bounds; this size gives a step with an image
    // the 1040 x 692 card.
    parent.setSize (1340, 832);
    auto step = stepWith (1, false);
    step.image = { true, image, rightHalf };
    auto& c = show ({ step, stepWith (1, false) });
    ASSERT_TRUE (GuiHarness::pumpUntil ([&c]
                                        { return c.getAppear() > 0.99f && c.getZoom() > 0.999f; },
                                        20000));
    const auto panel = c.computeLayout().imagePanel;
    ASSERT_FALSE (panel.isEmpty());
    const auto snapshot = GuiHarness::snapshot (c);
    GuiHarness::save (snapshot, "onboarding-card-image.png");
    // The panel's centre shows the red half; nothing blue made it through the crop.
    EXPECT_TRUE (pixelIs (snapshot, panel.getCentreX(), panel.getCentreY(), juce::Colours::red, 6));
    const auto inner = panel.reduced (14);
    // Red and the panel's own background are both low in blue. Had the crop been ignored, the left
    // half of the picture would be blue and this walk along the middle line would meet it.
    for (int x = inner.getX() + 2; x < inner.getRight() - 2; x += 7)
        EXPECT_LT (snapshot.getPixelAt (x, inner.getCentreY()).getBlue(), 60) << x;
    // Two dots; the first one lit.
    const auto dots = c.computeLayout().dotsRow;
    // For an 18 px row this is 4 + 2 + 3 = 9, its middle. The x below is 7 px left of the centre,
    // on the first of the two dots.
    const auto dotY = dots.getY() + (dots.getHeight() - 10) / 2 + 2 + 3;
    EXPECT_GT (snapshot.getPixelAt (dots.getCentreX() - 14 + 4 + 3, dotY).getRed(), 200);
}

TEST (OnboardingImages, MissingResourcesGiveNoImage)
{
    // An empty name and unknown ones are passed over without an error, and the result keeps the
    // full crop.
    const auto none = loadFirstNamedImage ({ "", "synth_overview_png", "no_such_resource" });
    EXPECT_FALSE (none.present);
    EXPECT_FALSE (none.image.isValid());
    EXPECT_EQ (none.crop, juce::Rectangle<float> (0.0f, 0.0f, 1.0f, 1.0f));
}
} // namespace
