// The onboarding card's steps, buttons, input, fade and geometry; its
// painting is in OnboardingCardDrawing.cpp.
#include "ui/editor/onboarding/OnboardingCard.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
// Runs an overlay card from opening to self-deletion. showIn() places it and subscribes frame() to
// the clock; frame() then keeps it over its target, eases appear and scale, and deletes a closed
// card once it has faded. Dismissals by button, click, Escape or lost target all go through
// close(), which reports the reason but leaves the object alive for those last frames. buttonSpecs
// and buttons are parallel lists, refilled together by rebuildButtons() and matched by index in
// resized() and buttonClicked(). Hit test, button row and painting take their geometry from the
// same static functions, so they agree.
constexpr int kFrameMs = 16;
constexpr int kRestFrameMs = 100; ///< settled: how often the card looks for its target
constexpr float kClosedZoom = 0.965f;
// Share of the remaining distance covered in one frame: appear goes 0, 0.24, 0.4224, 0.561 and so
// on, fast at first and slower toward the end.
constexpr float kEase = 0.24f;
constexpr float kSettled = 1.0e-3f;

OnboardingStep defaultWelcomeStep()
{
    OnboardingStep step;
    step.eyebrow = "WELCOME";
    step.headline = "Welcome to OMBRIX";
    step.iconGlyph = 14;
    step.showIcon = true;
    return step;
}

// Derives the reason of an explicit button from its words, ignoring case. The skip words are
// tested first, so "Start later" is Skipped although it also contains "start".
OnboardingCard::DismissReason reasonForLabel (const juce::String& label)
{
    const auto text = label.toLowerCase();
    if (text.contains ("skip") || text.contains ("later"))
        return OnboardingCard::DismissReason::Skipped;
    for (const char* completion : { "done", "got it", "nice", "start" })
        if (text.contains (completion))
            return OnboardingCard::DismissReason::Completed;
    return OnboardingCard::DismissReason::Action;
}

bool isPlainEscape (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return key.isKeyCode (juce::KeyPress::escapeKey) && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
}
} // namespace

int normaliseOnboardingLayout (int value) noexcept
{
    if (value >= 0 && value <= 3)
        return value;
    if (value == 4 || value == 5)
        return (int) OnboardingCardLayout::Regular;
    if (value >= 6 && value <= 8)
        return (int) OnboardingCardLayout::Large;
    return (int) OnboardingCardLayout::Auto;
}

//==============================================================================
OnboardingCard::OnboardingCard (OnboardingStep step, DismissCallback callback, ActivityClock& c)
    : OnboardingCard (std::vector<OnboardingStep> { std::move (step) }, std::move (callback), c)
{
}

OnboardingCard::OnboardingCard (std::vector<OnboardingStep> tourSteps, DismissCallback callback, ActivityClock& c)
    : steps (std::move (tourSteps)), onDismiss (std::move (callback)), clock (c)
{
    // steps is never empty after this, which getStepIndex() and getShownStep() rely on: without a
    // step the clamp would run from 0 to -1.
    if (steps.empty())
        steps.push_back (defaultWelcomeStep());
    for (auto& step : steps)
    {
        // From here on a layout is one of the enum's four values. The order matters: a stored 9
        // with a picture becomes Auto here and Regular in the next statement.
        step.layout = normaliseOnboardingLayout (step.layout);
        if (step.layout == (int) OnboardingCardLayout::Auto && step.hasImage())
            step.layout = (int) OnboardingCardLayout::Regular;
    }

    setAlwaysOnTop (true);
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);

    rebuildButtons();
}

OnboardingCard::~OnboardingCard()
{
    frames.reset();
    target = nullptr;
    buttons.clear();
    onDismiss = nullptr;
}

//==============================================================================
int OnboardingCard::getStepIndex() const noexcept
{
    return juce::jlimit (0, (int) steps.size() - 1, stepIndex);
}

const OnboardingStep& OnboardingCard::getShownStep() const noexcept
{
    return steps[(size_t) getStepIndex()];
}

void OnboardingCard::showIn (juce::Component* parent, juce::Rectangle<int> bounds, juce::Component* followed)
{
    if (parent == nullptr)
        return;
    target = followed;
    // The safe pointer turns null when the target is deleted, so this flag is what tells a lost
    // target from a card that never had one.
    followsTarget = followed != nullptr;
    placement = bounds;
    setVisible (true);
    parent->addAndMakeVisible (*this);
    parent->setVisible (true);
    parent->toFront (false);
    setBounds (placement);
    toFront (true);
    grabKeyboardFocus();
    // The frames go by the parent's showing, not the card's: a closed card, hidden at once, still
    // fades out and goes.
    frames = clock.subscribe (
        *parent, kFrameMs, [this]
        { frame(); },
        kRestFrameMs);
    clock.noteActivity();
}

void OnboardingCard::close (DismissReason reason)
{
    if (closing)
        return;
    // Set before the callback runs, so a close() called from inside it returns at once.
    closing = true;
    clock.noteActivity(); // the fade-out runs to its end
    if (! dismissNotified)
    {
        dismissNotified = true;
        // The callback may drop the owner's pointer to this card; the card stays alive to fade.
        if (auto callback = onDismiss)
            callback (reason);
    }
    // Still a member call after the callback: the owner may forget the card there but must not
    // delete it. Being hidden does not stop frame(), which does the deleting.
    setVisible (false);
}

void OnboardingCard::goToStep (int delta)
{
    const auto next = juce::jlimit (0, (int) steps.size() - 1, getStepIndex() + delta);
    if (next == getStepIndex())
        return;
    stepIndex = next;
    rebuildButtons();
    repaint();
}

//==============================================================================
void OnboardingCard::rebuildButtons()
{
    buttonSpecs.clear();
    const auto& step = getShownStep();
    const auto count = (int) steps.size();
    const auto index = getStepIndex();
    const bool last = index == count - 1;

    if (! step.buttons.empty())
    {
        for (const auto& button : step.buttons)
            buttonSpecs.push_back ({ button.label, button.action, button.role, true, reasonForLabel (button.label) });
    }
    else
    {
        // With the default labels three steps give Skip and Next, then Skip, Next and Back, then
        // Done and Back. The order counts: resized() packs roles other than 2 from the right, so
        // Back lands left of Next.
        if (count > 1 && ! last)
            buttonSpecs.push_back ({ step.skipLabel.isNotEmpty() ? step.skipLabel : "Skip", nullptr, 2, true, DismissReason::Skipped });
        if (! last)
            buttonSpecs.push_back ({ step.nextLabel.isNotEmpty() ? step.nextLabel : "Next", [this]
                                     { goToStep (1); },
                                     0, false, DismissReason::Action });
        else
            buttonSpecs.push_back ({ step.doneLabel.isNotEmpty() ? step.doneLabel : (count == 1 ? "Got it" : "Done"), nullptr, 0,
                                     true, DismissReason::Completed });
        if (count > 1 && index > 0)
            buttonSpecs.push_back ({ "Back", [this]
                                     { goToStep (-1); },
                                     1, false, DismissReason::Action });
    }

    buttons.clear();
    for (int i = 0; i < (int) buttonSpecs.size(); ++i)
    {
        auto* button = buttons.add (new juce::TextButton (buttonSpecs[(size_t) i].label));
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        styleOnboardingButton (*button, buttonSpecs[(size_t) i].role);
        // Nothing may follow the call in this lambda: Next and Back rebuild the buttons, which
        // deletes this button and the lambda with it before the call returns.
        button->onClick = [this, i]
        { buttonClicked (i); };
        button->setAlpha (appear);
        addAndMakeVisible (button);
    }
    resized();
}

void OnboardingCard::buttonClicked (int index)
{
    if (index < 0 || index >= (int) buttonSpecs.size())
        return;
    // A copy, not a reference: the action of Next or Back clears buttonSpecs through
    // rebuildButtons() while it runs, and closesCard is still read afterwards.
    const auto spec = buttonSpecs[(size_t) index];
    if (spec.action)
        spec.action();
    if (spec.closesCard)
        close (spec.reason);
}

//==============================================================================
void OnboardingCard::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent != this)
        return;
    if (computeCardBounds (getWidth(), getHeight(), getShownStep()).contains (event.getPosition()))
        return;
    close (DismissReason::ClickedOutside);
}

bool OnboardingCard::keyPressed (const juce::KeyPress& key)
{
    if (! isPlainEscape (key))
        return false;
    if (! closing)
        close (DismissReason::EscapeKey);
    return true;
}

// Following comes before easing, so a close() made while looking for the target turns the fade
// around in the same tick. Later ticks may ask for close() again, which then does nothing.
void OnboardingCard::frame()
{
    if (auto* parent = getParentComponent())
    {
        if (! parent->isVisible())
            close (DismissReason::TargetLost);
        else if (followsTarget)
        {
            auto* followed = target.getComponent();
            // isShowing() is also false when a component above the target is hidden, so hiding its
            // page closes the card too.
            if (followed == nullptr || ! followed->isShowing())
                close (DismissReason::TargetLost);
            else
            {
                const auto area = parent->getLocalArea (followed, followed->getLocalBounds());
                if (area != getBounds())
                    setBounds (area);
            }
        }
        else
        {
            // An empty placement means the whole parent, read anew each tick, so the card follows
            // its resizing.
            const auto area = placement.getWidth() > 0 && placement.getHeight() > 0 ? placement : parent->getLocalBounds();
            if (area != getBounds())
                setBounds (area);
        }
        toFront (false);
    }

    // Kept for the repaint test at the end. The snap to 1 below jumps by about 0.001, more than
    // the 1.0e-4 tested there, so one last repaint draws the settled card without its layer.
    const auto previousAppear = appear, previousScale = scale;
    appear += ((closing ? 0.0f : 1.0f) - appear) * kEase;
    scale += ((closing ? kClosedZoom : 1.0f) - scale) * kEase;
    // The ease never reaches its end on its own. A card at its end draws straight, without the
    // layer and zoom of the fade, and it is drawn again with every frame of a view moving under it.
    if (! closing && 1.0f - appear < kSettled && std::abs (1.0f - scale) < kSettled)
        appear = scale = 1.0f;
    for (auto* button : buttons)
        button->setAlpha (appear);

    // From full opacity, 0.76 to the power of 15 is about 0.016, so a closed card goes after 15
    // frames, 240 ms at the 16 ms rate.
    if (closing && appear < 0.02f)
    {
        // The card must have been made with new. No member may be touched after this, hence the
        // return, and a plain pointer kept elsewhere dangles from now on.
        delete this;
        return;
    }
    // Once the fade has settled the card looks the same every tick; the veil covers the whole
    // editor, so a repaint then would redraw everything below it for nothing.
    if (std::abs (appear - previousAppear) > 1.0e-4f || std::abs (scale - previousScale) > 1.0e-4f)
    {
        clock.noteActivity(); // an overlay animating
        repaint();
    }
}

//==============================================================================
juce::Rectangle<int> OnboardingCard::computeCardBounds (int width, int height, const OnboardingStep& step)
{
    int maxWidth = step.hasImage() ? 1040 : 650;
    int maxHeight = step.hasImage() ? 692 : 430;
    if (step.layout == (int) OnboardingCardLayout::Large)
    {
        maxWidth = 1040;
        maxHeight = 670;
    }
    else if (step.layout == (int) OnboardingCardLayout::Centred)
    {
        maxWidth = 720;
        maxHeight = 500;
    }
    // An area of 1000 x 700 has a margin of 1000 / 22 = 45. An Auto card without a picture is then
    // 650 x 430 at 175, 135, held by its maximum; a Regular one with a picture is 910 x 610, held
    // by the margin.
    const auto margin = juce::jlimit (22, 46, width / 22);
    // The floors of 320 and 260 win over the margin: in an area 300 wide the card is 320 wide and
    // starts at x = -10.
    const auto w = std::min (std::max (width - 2 * margin, 320), maxWidth);
    const auto h = std::min (std::max (height - 2 * margin, 260), maxHeight);
    return { (width - w) / 2, (height - h) / 2, w, h };
}

OnboardingCard::Layout OnboardingCard::computeLayout (juce::Rectangle<int> card, const OnboardingStep& step)
{
    Layout layout;
    layout.card = card;
    layout.content = { card.getX() + 38, card.getY() + 32, std::max (card.getWidth() - 76, 0), std::max (card.getHeight() - 64, 0) };

    // rest is cut down piece by piece, each cut taking at most what is left. The buttons are cut
    // first, so in a low card they keep their height while later regions shrink.
    auto rest = layout.content;
    layout.buttonRow = rest.removeFromBottom (std::min (rest.getHeight(), 52));
    rest.removeFromBottom (14);

    if (step.layout == (int) OnboardingCardLayout::Centred)
    {
        const auto iconBand = rest.removeFromTop (std::min (rest.getHeight(), 126));
        layout.iconBox = iconBand.withSizeKeepingCentre (std::min (116, iconBand.getWidth()), std::min (116, iconBand.getHeight()));
        rest.removeFromTop (12);
        layout.textBlock = rest.removeFromTop (106);
        rest.removeFromTop (10);
        layout.glyphBlock = rest.removeFromTop (100);
        return layout;
    }

    // Same limit as kLongBody in the painting, which sets longer bodies smaller and in more lines;
    // change both together.
    const bool longBody = step.body.length() > 180;
    layout.textBlock = rest.removeFromTop (longBody ? 174 : 142);
    if (step.showIcon)
    {
        auto text = layout.textBlock;
        const auto column = text.removeFromRight (std::min (text.getWidth(), 76));
        layout.iconBox = column.withSizeKeepingCentre (std::min (58, column.getWidth()), std::min (58, column.getHeight()));
        layout.textBlock = text;
    }
    if (step.hasImage())
    {
        rest.removeFromTop (10);
        const bool large = step.layout == (int) OnboardingCardLayout::Large;
        const auto wanted = std::min ((int) (rest.getHeight() * (large ? 0.76f : 0.78f)), large ? 368 : 386);
        layout.imagePanel = rest.removeFromTop (std::min (wanted, rest.getHeight()));
        rest.removeFromTop (12);
    }
    layout.dotsRow = rest.removeFromBottom (std::min (rest.getHeight(), 18));
    if (! step.hasImage())
    {
        // Without a picture the text and its icon sit in the middle of the room above the dots,
        // not over a hole where the picture would go.
        const auto drop = rest.getHeight() / 2;
        // In a card 430 high with a short body, 140 are left above the dots, so text and icon both
        // move down 70 and stay level.
        layout.textBlock.translate (0, drop);
        if (! layout.iconBox.isEmpty())
            layout.iconBox.translate (0, drop);
    }
    return layout;
}

OnboardingCard::Layout OnboardingCard::computeLayout() const
{
    const auto& step = getShownStep();
    return computeLayout (computeCardBounds (getWidth(), getHeight(), step), step);
}

void OnboardingCard::resized()
{
    const auto row = computeLayout().buttonRow;
    auto left = row.getX();
    auto right = row.getRight();
    // Role 2 fills the row from the left with gaps of 8, the others from the right with gaps of
    // 12, in list order. Next and Back are 116 wide each, so in a row ending at 600 they start at
    // 484 and 356.
    for (int i = 0; i < (int) buttonSpecs.size() && i < buttons.size(); ++i)
    {
        const auto& spec = buttonSpecs[(size_t) i];
        const auto width = onboardingButtonWidth (spec.label, spec.role);
        if (spec.role == 2)
        {
            const auto w = std::max (0, std::min (width, right - left));
            buttons[i]->setBounds (left, row.getY(), w, row.getHeight());
            left += w + 8;
        }
        else
        {
            buttons[i]->setBounds (right - width, row.getY(), width, row.getHeight());
            right -= width + 12;
        }
    }
}

//==============================================================================
OnboardingImage loadFirstNamedImage (const juce::StringArray& names)
{
    for (const auto& name : names)
    {
        if (name.isEmpty())
            continue;
        int size = 0;
        // Names are the identifiers of the generated BinaryData, such as picture_png for
        // picture.png. Data that is found but does not decode is passed over for the next name.
        if (const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size); data != nullptr && size > 0)
        {
            auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
            if (image.isValid())
                return { true, image, { 0.0f, 0.0f, 1.0f, 1.0f } };
        }
    }
    return {};
}

OnboardingPagePicture::OnboardingPagePicture (juce::Component& page) : bounds (page.getLocalBounds())
{
    // A still taken once: later changes of the page do not show in it. The scale is held to 1..2,
    // so the image has at most about four times the page's pixels.
    if (! bounds.isEmpty())
        image = page.createComponentSnapshot (bounds, true, juce::jlimit (1.0f, 2.0f, juce::Component::getApproximateScaleFactorForComponent (&page)));
}

OnboardingImage OnboardingPagePicture::of (juce::Rectangle<int> region) const
{
    // The empty region is tested before the intersection, so a region wholly off the page gives no
    // picture rather than the whole page.
    const auto area = (region.isEmpty() ? bounds : region.getIntersection (bounds)).toFloat();
    if (! image.isValid() || area.isEmpty())
        return {};
    // Fractions of the page hold at any snapshot scale: on a page of 800 x 600 the region 200,
    // 150, 400, 300 becomes 0.25, 0.25, 0.5, 0.5.
    const auto w = (float) bounds.getWidth(), h = (float) bounds.getHeight();
    return { true, image, { area.getX() / w, area.getY() / h, area.getWidth() / w, area.getHeight() / h } };
}

void styleOnboardingButton (juce::TextButton& button, int role)
{
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.setWantsKeyboardFocus (false);
    // The faces let the card show through: the look reads the words over either end of its gradient.
    button.getProperties().set ("ombrixTextGround",
                                juce::Array<juce::var> { (juce::int64) kOnboardingCardTop.getARGB(), (juce::int64) kOnboardingCardBottom.getARGB() });
    const auto orange = juce::Colour (0xffff8c00);
    const auto white = juce::Colours::white;
    switch (role)
    {
        case 0:
            button.setColour (juce::TextButton::buttonColourId, orange.withAlpha ((juce::uint8) 0x94));
            button.setColour (juce::TextButton::buttonOnColourId, orange.withAlpha ((juce::uint8) 0xbd));
            button.setColour (juce::TextButton::textColourOffId, white);
            button.setColour (juce::TextButton::textColourOnId, white);
            break;
        case 1:
            button.setColour (juce::TextButton::buttonColourId, white.withAlpha ((juce::uint8) 0x18));
            button.setColour (juce::TextButton::buttonOnColourId, white.withAlpha ((juce::uint8) 0x29));
            button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffffc07a));
            button.setColour (juce::TextButton::textColourOnId, white);
            break;
        case 2:
            button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
            button.setColour (juce::TextButton::buttonOnColourId, white.withAlpha ((juce::uint8) 0x0d));
            button.setColour (juce::TextButton::textColourOffId, white.withAlpha ((juce::uint8) 0xa8));
            button.setColour (juce::TextButton::textColourOnId, white.withAlpha ((juce::uint8) 0xe0));
            break;
        default: break;
    }
}

int onboardingButtonWidth (const juce::String& label, int role)
{
    // Sized by character count, not by measuring the font: "Skip" as a ghost gives 4 x 7 + 38 =
    // 66, raised to 76.
    const auto n = label.length();
    return role == 2 ? juce::jlimit (76, 172, n * 7 + 38) : juce::jlimit (116, 268, n * 8 + 38);
}
} // namespace OMBRIX::UI
