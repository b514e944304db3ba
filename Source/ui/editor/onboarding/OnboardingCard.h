/*
    OnboardingCard: the overlay of one onboarding message or a short tour.
    It dims the area it is given and draws a centred card (an orange eyebrow
    line, a large headline, an optional icon, a row of feature glyphs, body
    text, an optional screenshot panel and step dots) with a row of buttons.
    It fades and zooms in on 16 ms frames of the editor's activity clock
    (its moving keeps the clock awake), follows the component it explains,
    and closes on a button, a click outside the card, Escape, or when that
    component goes away, telling its owner why once. After closing it fades
    out and deletes itself. Settled, it looks for its component every 100 ms
    even at rest, since a page can go without the pointer. It knows nothing
    of settings or pages: the editor's onboarding flows build its steps and
    react to its closing. Message thread only.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace OMBRIX::UI
{
/** A screenshot of a step and the part of it to show, in normalised image coordinates. */
struct OnboardingImage
{
    bool present = false;
    juce::Image image;
    juce::Rectangle<float> crop { 0.0f, 0.0f, 1.0f, 1.0f };
};

/** One explicit button of a step. Role 0 primary, 1 secondary, 2 ghost. */
struct OnboardingButton
{
    juce::String label;
    std::function<void()> action;
    int role = 0;
};

/** The card's size class. */
enum class OnboardingCardLayout : int
{
    Auto = 0,
    Regular = 1,
    Large = 2,
    Centred = 3
};

/** A stored layout value as a size class: 4 and 5 read as Regular, 6 to 8 as Large, anything
    else outside 0..3 as Auto. */
int normaliseOnboardingLayout (int value) noexcept;

struct OnboardingStep
{
    juce::String eyebrow; ///< small orange line above the headline
    juce::String headline;
    juce::String body;
    OnboardingImage image;
    int layout = 0;    ///< an OnboardingCardLayout
    int iconGlyph = 0; ///< glyph id of the icon
    bool showIcon = false;
    std::vector<int> featureGlyphs;        ///< glyph ids drawn in a row under the headline
    std::vector<OnboardingButton> buttons; ///< explicit buttons; empty: navigation buttons
    juce::String nextLabel, doneLabel, skipLabel;

    bool hasImage() const noexcept { return image.present && image.image.isValid(); }
};

class OnboardingCard : public juce::Component
{
public:
    enum class DismissReason : int
    {
        Action = 0,
        Completed = 1,
        Skipped = 2,
        ClickedOutside = 3,
        EscapeKey = 4,
        TargetLost = 5
    };
    using DismissCallback = std::function<void (DismissReason)>;

    /** One button as shown. */
    struct ButtonSpec
    {
        juce::String label;
        std::function<void()> action;
        int role = 0;
        bool closesCard = false;
        DismissReason reason = DismissReason::Action;
    };

    /** The regions of the card, in the card component's coordinates. */
    struct Layout
    {
        juce::Rectangle<int> card, content, buttonRow, textBlock, iconBox, glyphBlock, imagePanel, dotsRow;
    };

    /** The card moves on the clock's frames (the editor's). */
    OnboardingCard (OnboardingStep step, DismissCallback onDismiss, ActivityClock& clock);
    /** With no steps at all the card shows one default welcome step. */
    OnboardingCard (std::vector<OnboardingStep> steps, DismissCallback onDismiss, ActivityClock& clock);
    ~OnboardingCard() override;

    /** Shows the card in parent with these bounds, following target when given (the card then
        takes the target's bounds and closes when it goes); nothing without a parent. */
    void showIn (juce::Component* parent, juce::Rectangle<int> placement, juce::Component* target);

    /** Hides the card, tells the owner why (once) and lets it fade out and delete itself. */
    void close (DismissReason reason);

    /** Moves by delta steps, clamped to the tour. */
    void goToStep (int delta);

    //==============================================================================
    int getStepIndex() const noexcept;
    int getNumSteps() const noexcept { return (int) steps.size(); }
    const OnboardingStep& getShownStep() const noexcept;
    const std::vector<ButtonSpec>& getButtonSpecs() const noexcept { return buttonSpecs; }
    juce::TextButton* getButton (int index) const noexcept { return buttons[index]; }
    int getNumButtons() const noexcept { return buttons.size(); }
    bool isClosing() const noexcept { return closing; }
    float getAppear() const noexcept { return appear; }
    float getZoom() const noexcept { return scale; }

    /** The card rectangle of a component of this size showing the step, and its regions. */
    static juce::Rectangle<int> computeCardBounds (int width, int height, const OnboardingStep& step);
    static Layout computeLayout (juce::Rectangle<int> card, const OnboardingStep& step);
    Layout computeLayout() const;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

private:
    /** One frame: follows the target, eases the fade and the zoom, and deletes the closed card once
        it has faded out. */
    void frame();
    void rebuildButtons();
    void buttonClicked (int index);
    void paintRegular (juce::Graphics&, const Layout&, const OnboardingStep&) const;
    void paintCentred (juce::Graphics&, const Layout&, const OnboardingStep&) const;

    std::vector<OnboardingStep> steps;
    int stepIndex = 0;
    DismissCallback onDismiss;
    bool dismissNotified = false;
    juce::OwnedArray<juce::TextButton> buttons;
    std::vector<ButtonSpec> buttonSpecs;
    juce::Component::SafePointer<juce::Component> target;
    juce::Rectangle<int> placement;
    bool followsTarget = false;
    float appear = 0.0f;
    float scale = 0.965f;
    bool closing = false;
    ActivityClock& clock;
    ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnboardingCard)
};

//==============================================================================
/** The first of the embedded resources by these names that decodes as an image, crop 0, 0, 1, 1;
    not present when none does. */
OnboardingImage loadFirstNamedImage (const juce::StringArray& names);

/** The top and bottom of the card body's gradient, which its buttons lie on. */
inline const juce::Colour kOnboardingCardTop { 0xff171b24 }, kOnboardingCardBottom { 0xff080a0f };

/** Colours, cursor and focus of a card button of that role, and the card as the ground its words are read on. */
void styleOnboardingButton (juce::TextButton& button, int role);

/** The width of a card button: ghost buttons (role 2) n x 7 + 38 clamped to 76..172, others
    n x 8 + 38 clamped to 116..268, n being the label's length. */
int onboardingButtonWidth (const juce::String& label, int role);

/** A picture of the page a tour speaks of, made when the tour opens, for a step whose own picture
    is not in the build: the page drawn at the screen's scale, with the crop naming the region (in
    the page's coordinates) the step is about. Not present for an empty page or region. */
class OnboardingPagePicture
{
public:
    explicit OnboardingPagePicture (juce::Component& page);

    /** The region of the page as the step's picture: the whole page for an empty rectangle. */
    OnboardingImage of (juce::Rectangle<int> region = {}) const;

private:
    juce::Rectangle<int> bounds;
    juce::Image image;
};

/** The part of the image the crop names, in whole pixels, at least 1 x 1 inside the image. */
juce::Rectangle<int> onboardingImageSource (const juce::Image& image, juce::Rectangle<float> crop);

/** The source rectangle fitted into the area at its aspect ratio and centred on the other axis. */
juce::Rectangle<float> fitOnboardingImage (juce::Rectangle<int> source, juce::Rectangle<float> area);
} // namespace OMBRIX::UI
