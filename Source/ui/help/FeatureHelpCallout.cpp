/*
 * Shows a help record as a popup beside an anchor component, with an overview page and up to three
 * tabs. The constructor builds the buttons and selects a page; showAnchored then attaches the
 * popup to a parent, places it and starts the fade in. Selecting a tab resolves its link first,
 * because the link decides the height, and then places, lays out and repaints. Closing by button,
 * Escape or a press elsewhere in the parent goes through dismiss, whose fade ends with the object
 * deleting itself, so it must live on the heap with no other owner deleting it. The heights in
 * updatePlacement, resized and paint depend on one another.
 */
#include "ui/help/FeatureHelpCallout.h"

#include "platform/ExternalLinks.h"
#include "processor/StartupConstants.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/GlyphLibrary.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
constexpr int kMargin = 12; // kept free between the callout and its parent's edges
constexpr int kMaxWidth = 440;
constexpr int kInset = 17; // the content's inset on every side
constexpr int kBulletRow = 32;
constexpr int kLinkBlock = 74; // link button, its gaps and the footer line
constexpr double kFadeInMs = 90.0;
constexpr double kFadeOutMs = 80.0;
constexpr int kTimerMs = 16;

const juce::Colour accent { 0xffff8c00 };

// Measuring and drawing both build their text here, so line breaks and spacing agree and the
// measured height fits what is drawn.
juce::AttributedString wrappedText (const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    juce::AttributedString attributed;
    attributed.append (text, font, colour);
    attributed.setJustification (juce::Justification::topLeft);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setLineSpacing (2.0f);
    return attributed;
}

double now()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// A record's link: a path on the manual site (none while the build names no site) or an https
// address of its own; empty unless it is an address the opener accepts.
juce::String resolveLink (const char* link)
{
    if (link == nullptr)
        return {};
    // Trimming comes first so that a leading space cannot hide the slash that marks a manual path.
    const auto text = juce::String::fromUTF8 (link).trim();
    return text.startsWithChar ('/') ? Platform::approvedLink (Links::manualSite, text) : Platform::approvedLink (text);
}

bool isPlainEscape (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // The key code test ignores modifiers, so they are checked separately; Escape with Shift, Ctrl
    // or Alt is left for other handlers.
    return key.isKeyCode (juce::KeyPress::escapeKey) && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
}
} // namespace

//==============================================================================
class FeatureHelpCallout::TabButton : public juce::Button
{
public:
    // The base class gets the same generic name for each tab, while the visible title is kept in
    // label and painted from there.
    explicit TabButton (juce::String text) : juce::Button ("Help section"), label (std::move (text))
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }
    ~TabButton() override = default;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        const auto w = (float) getWidth(), h = (float) getHeight();
        // The clamps keep the size from going negative while the button still has empty bounds.
        const juce::Rectangle<float> r (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f));
        auto fill = juce::Colour (0xff171b21);
        fill = selected ? fill.brighter (0.045f) : fill.darker (0.05f);
        // Hover and press adjust the shade already chosen for the selected state, so the two
        // states remain distinguishable under the mouse.
        if (highlighted)
            fill = fill.brighter (0.05f);
        if (down)
            fill = fill.darker (0.08f);
        g.setColour (fill.withAlpha (selected ? 0.98f : 0.84f));
        g.fillRoundedRectangle (r, 4.0f);

        if (selected)
            g.setColour (accent.withAlpha (0.48f));
        else
            g.setColour (juce::Colours::white.withAlpha (highlighted ? 0.18f : 0.08f));
        g.drawRoundedRectangle (r, 4.0f, selected ? 1.0f : 0.8f);

        if (selected)
        {
            g.setColour (accent.withAlpha (0.88f));
            g.fillRoundedRectangle (6.5f, h - 2.5f, std::max (w - 13.0f, 1.0f), 1.0f, 0.5f);
        }
        g.setColour (juce::Colours::white.withAlpha (selected ? 0.94f : 0.66f));
        g.setFont (ombrix::makeRajdhaniFont (11.5f, selected ? juce::Font::bold : juce::Font::plain));
        // The title stays on one line and may be squeezed to 86 percent of its width before it is
        // shortened.
        g.drawFittedText (label, 5, 0, std::max (getWidth() - 10, 0), getHeight(), juce::Justification::centred, 1, 0.86f);
    }

    juce::String label;
    bool selected = false;
};

FeatureHelpCallout::CloseButton::CloseButton() : juce::Button ("Close help")
{
    setTooltip ("Close");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void FeatureHelpCallout::CloseButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    g.setColour (juce::Colours::white.withAlpha (down ? 0.95f : highlighted ? 0.88f
                                                                            : 0.62f));
    // The cross keeps a margin of 6 on each side, so the 24 pixel button shows one from 6 to 18.
    const auto d = (float) std::max (getWidth() - 12, 0), e = (float) std::max (getHeight() - 12, 0);
    const auto thickness = highlighted ? 1.8f : 1.4f;
    g.drawLine (6.0f, 6.0f, 6.0f + d, 6.0f + e, thickness);
    g.drawLine (6.0f + d, 6.0f, 6.0f, 6.0f + e, thickness);
}

FeatureHelpCallout::LearnMoreButton::LearnMoreButton() : juce::Button ("Open help destination"), label ("Open Manual")
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

FeatureHelpCallout::LearnMoreButton::~LearnMoreButton() = default;

void FeatureHelpCallout::LearnMoreButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const juce::Rectangle<float> r (0.5f, 0.5f, std::max (getWidth() - 1.0f, 0.0f), std::max (getHeight() - 1.0f, 0.0f));
    const auto fill = down ? accent.darker (0.12f) : highlighted ? accent.brighter (0.08f)
                                                                 : accent;
    g.setColour (fill.withAlpha (0.96f));
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    g.drawRoundedRectangle (r, 6.0f, 1.0f);
    g.setColour (juce::Colours::white);
    g.setFont (ombrix::makeRajdhaniFont (15.0f, juce::Font::bold));
    g.drawText (label, 12, 0, std::max (getWidth() - 24, 0), getHeight(), juce::Justification::centred, false);
}

//==============================================================================
FeatureHelpCallout::FeatureHelpCallout (const FeatureHelpRecord& helpRecord, const juce::String& initialTabId)
    : record (helpRecord)
{
    closeButton.onClick = [this]
    { dismiss(); };
    addAndMakeVisible (closeButton);

    // The popup begins fully transparent and takes keyboard focus, which it needs to receive
    // Escape.
    setAlwaysOnTop (true);
    setWantsKeyboardFocus (true);
    setFocusContainerType (juce::Component::FocusContainerType::focusContainer);
    setAlpha (0.0f);

    // The record's count is clamped to three because slot 0 of the four buttons belongs to the
    // overview. Button i therefore maps to record tab i - 1: a record with two tabs gives three
    // buttons.
    const auto tabCount = juce::jlimit (0, 3, record.tabCount);
    const auto buttonCount = std::max (std::min (tabCount + 1, 4), 1);
    for (int i = 0; i < buttonCount; ++i)
    {
        auto label = i == 0 ? juce::String ("Overview") : juce::String::fromUTF8 (record.tabs[i - 1].title);
        tabButtons[(size_t) i] = std::make_unique<TabButton> (std::move (label));
        tabButtons[(size_t) i]->onClick = [this, i]
        { selectTab (i); };
        addAndMakeVisible (*tabButtons[(size_t) i]);
    }

    linkButton.onClick = [this]
    {
        // The address is read at click time, so one handler serves whichever tab is selected.
        if (linkUrl.isNotEmpty())
            Platform::openApprovedLink (linkUrl);
    };
    addAndMakeVisible (linkButton);

    int initialIndex = 0;
    // The first matching id wins and tabs without an id are skipped. An id that matches nothing
    // leaves the overview selected.
    if (initialTabId.isNotEmpty())
        for (int i = 0; i < tabCount && initialIndex == 0; ++i)
            if (record.tabs[i].id != nullptr && initialTabId == juce::String::fromUTF8 (record.tabs[i].id))
                initialIndex = i + 1;
    // There is no parent yet, so this sets the page, link and button states but not the position;
    // showAnchored places the popup later.
    selectTab (initialIndex);
}

FeatureHelpCallout::~FeatureHelpCallout()
{
    stopTimer();
    // The parent would otherwise keep a pointer to a deleted listener. The reference reads as null
    // if the parent has gone first, or after closeNow has already unregistered.
    if (auto* parent = listenedParent.getComponent())
        parent->removeMouseListener (this);
}

//==============================================================================
juce::Font FeatureHelpCallout::bodyFont()
{
    // One font for measuring in updatePlacement and resized and for drawing in paint; a different
    // one in either place would clip the body or leave a hole.
    return ombrix::makeRajdhaniFont (13.5f);
}

juce::Button* FeatureHelpCallout::getTabButton (int index) const noexcept
{
    return index >= 0 && index < 4 ? tabButtons[(size_t) index].get() : nullptr;
}

bool FeatureHelpCallout::isTabSelected (int index) const noexcept
{
    auto* button = index >= 0 && index < 4 ? tabButtons[(size_t) index].get() : nullptr;
    return button != nullptr && button->selected;
}

const FeatureHelpPage& FeatureHelpCallout::currentPage() const noexcept
{
    // A null currentTab stands for the overview page.
    return currentTab != nullptr ? currentTab->page : record.overview;
}

juce::String FeatureHelpCallout::currentBodyText() const
{
    return juce::String::fromUTF8 (currentPage().body);
}

int FeatureHelpCallout::currentBulletCount() const noexcept
{
    // The clamp bounds the reads of the bullet array in paint as well as the rows reserved in the
    // layout.
    return juce::jlimit (0, 6, currentPage().bulletCount);
}

// Empty text or no width counts as zero height. The very large height limit keeps long text from
// being cut, and rounding up leaves room for a fractional last line. The colour has no effect on
// the result.
int FeatureHelpCallout::measureWrappedTextHeight (const juce::String& text, const juce::Font& font, int width)
{
    if (text.isEmpty() || width <= 0)
        return 0;
    juce::TextLayout layout;
    layout.createLayout (wrappedText (text, font, juce::Colours::white), (float) width, 10000000.0f);
    return (int) std::ceil (layout.getHeight());
}

void FeatureHelpCallout::drawWrappedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                          const juce::Font& font, juce::Colour colour)
{
    if (text.isEmpty() || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;
    juce::TextLayout layout;
    layout.createLayout (wrappedText (text, font, colour), (float) area.getWidth());
    layout.draw (g, area.toFloat());
}

//==============================================================================
void FeatureHelpCallout::selectTab (int index)
{
    const auto tabCount = juce::jlimit (0, 3, record.tabCount);
    // Out of range requests go to the nearest page: index 7 with two tabs selects the second tab.
    index = std::min (std::max (index, 0), tabCount);
    currentTabIndex = index;
    currentTab = index == 0 ? nullptr : &record.tabs[index - 1];

    for (int k = 0; k < 4; ++k)
    {
        auto& button = tabButtons[(size_t) k];
        // Buttons whose state does not change are not repainted.
        if (button != nullptr && button->selected != (k == index))
        {
            button->selected = (k == index);
            button->repaint();
        }
    }
    // The link has to be settled first, since updatePlacement adds the link block to the height
    // only when linkUrl is filled.
    updateLinkButton();
    updatePlacement (true);
    // Called directly because setBounds does not trigger it when the size stays the same, and two
    // pages of equal height can still divide it differently between body and bullets.
    resized();
    repaint();
}

// The overview uses its own link. A tab uses its own if that resolves, otherwise the overview's,
// and a tab marked hideLink gets none. An address that the resolver turns into an empty string
// counts as missing.
void FeatureHelpCallout::updateLinkButton()
{
    const auto overviewLink = resolveLink (record.overview.linkUrl);
    linkUrl = {};
    if (currentTab == nullptr)
        linkUrl = overviewLink;
    else if (! currentTab->hideLink)
    {
        const auto own = resolveLink (currentTab->page.linkUrl);
        linkUrl = own.isNotEmpty() ? own : overviewLink;
    }

    const auto caption = record.linkLabel != nullptr ? juce::String::fromUTF8 (record.linkLabel) : juce::String ("Open Manual");
    linkButton.label = caption;
    linkButton.setName (caption);
    linkButton.repaint();
    // An empty linkUrl hides the button here, and resized and paint test the same string to drop
    // its space and footer.
    linkButton.setVisible (linkUrl.isNotEmpty());
}

void FeatureHelpCallout::updatePlacement (bool keepCentre)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    const auto parentBounds = parent->getLocalBounds();
    // A parent of 24 pixels or less in either direction has no room for margins, so its full
    // bounds are used.
    const auto area = (parentBounds.getWidth() <= 2 * kMargin || parentBounds.getHeight() <= 2 * kMargin)
                          ? parentBounds
                          : parentBounds.reduced (kMargin);

    const auto width = std::max (std::min (area.getWidth(), kMaxWidth), 1);
    const auto textHeight = measureWrappedTextHeight (currentBodyText(), bodyFont(), std::max (width - 2 * kInset, 1));
    // These sums must match the steps in resized. The tab row accounts for the 48 between 127 and
    // 175, as 10 + 28 + 10. With tabs, text 90 high, three bullets and a link, the height is 175 +
    // 94 + 96 + 74 = 439.
    auto height = (record.tabCount > 0 ? 175 : 127) + std::max (textHeight + 4, 58) + currentBulletCount() * kBulletRow
                  + (linkUrl.isNotEmpty() ? kLinkBlock : 0);
    // A page too tall for the parent is cut to the available area; resized then hands what remains
    // to the body before the bullets.
    height = std::max (std::min (height, area.getHeight()), 1);

    int x = 0, y = 0;
    // When switching tabs the popup grows or shrinks around its present centre: from a height of
    // 400 to 300 it moves down by 50. Without a previous size it falls back to the anchor.
    if (keepCentre && getWidth() > 0 && getHeight() > 0)
    {
        x = getX() + (getWidth() - width) / 2;
        y = getY() + (getHeight() - height) / 2;
    }
    else
    {
        const auto& a = anchorArea;
        // Tried in order: below, above, right and left of the anchor, 10 pixels away. In a parent
        // 600 high, an anchor from 500 to 530 and a popup 300 high, below would end at 840, so
        // above is taken at 190, provided the width fits too.
        const juce::Point<int> candidates[] = {
            { a.getX() + a.getWidth() / 2 - width / 2, a.getBottom() + 10 },
            { a.getX() + a.getWidth() / 2 - width / 2, a.getY() - height - 10 },
            { a.getRight() + 10, a.getY() + a.getHeight() / 2 - height / 2 },
            { a.getX() - width - 10, a.getY() + a.getHeight() / 2 - height / 2 },
        };
        // If no side fits, the place below is kept and the clamping further down pushes it into
        // the area, where it may cover the anchor.
        auto chosen = candidates[0];
        for (const auto& candidate : candidates)
        {
            if (area.contains (juce::Rectangle<int> (candidate.x, candidate.y, width, height)))
            {
                chosen = candidate;
                break;
            }
        }
        x = chosen.x;
        y = chosen.y;
    }

    const auto w = std::min (width, area.getWidth());
    const auto h = std::min (height, area.getHeight());
    // The inner maximum stops the upper limit from falling below the lower one, so the left and
    // top edges win when space is tight.
    x = std::max (area.getX(), std::min (x, std::max (area.getRight() - w, area.getX())));
    y = std::max (area.getY(), std::min (y, std::max (area.getBottom() - h, area.getY())));
    setBounds (x, y, w, h);
}

//==============================================================================
void FeatureHelpCallout::showAnchored (juce::Component& anchor, juce::Component& parent)
{
    setVisible (true);
    // The parent must be set before updatePlacement, which does nothing without one.
    parent.addAndMakeVisible (*this);
    // Removing the earlier registration first keeps a repeated call from leaving the popup
    // listening twice or to an old parent.
    if (auto* previous = listenedParent.getComponent())
        previous->removeMouseListener (this);
    // Passing true includes presses on nested children, without which a click on another control
    // in the parent would go unnoticed.
    parent.addMouseListener (this, true);
    listenedParent = &parent;

    // The anchor's rectangle is converted to the parent's coordinates once, so a later move of the
    // anchor is not followed.
    anchorArea = parent.getLocalArea (&anchor, anchor.getLocalBounds());
    updatePlacement (false);
    toFront (false);

    // Arming waits for a later message, so the press that opened the popup cannot also dismiss it.
    // The weak pointer covers the popup being deleted before that message runs.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<FeatureHelpCallout> (this)]
                                     {
                                         if (safe != nullptr)
                                             safe->dismissArmed = true; });

    alpha = 0.0f;
    closeStartAlpha = 0.0f;
    closing = false;
    animationStart = now();
    setAlpha (0.0f);
    startTimer (kTimerMs);
    grabKeyboardFocus();
}

void FeatureHelpCallout::dismiss()
{
    if (closing)
        return;
    // The fade out starts from the current opacity, so closing halfway through the fade in causes
    // no jump. The early return above keeps a second call from restarting it.
    closeStartAlpha = alpha;
    dismissArmed = false;
    closing = true;
    animationStart = now();
    // The timer needs starting again because the fade in stops it on reaching full opacity.
    startTimer (kTimerMs);
}

// Nothing may touch the object after this call. The listener reference is cleared before deletion
// so the destructor does not unregister a second time.
void FeatureHelpCallout::closeNow()
{
    stopTimer();
    if (auto* parent = listenedParent.getComponent())
        parent->removeMouseListener (this);
    listenedParent = nullptr;
    delete this;
}

void FeatureHelpCallout::setFadeAlpha (float newAlpha)
{
    const auto step = juce::roundToInt (alpha * 255.0f);
    alpha = newAlpha;
    // Opacity is applied only when its 8-bit step changes: from 0.600 to 0.601 both round to 153
    // and the call is skipped, while 0.604 gives 154. Full opacity is applied regardless, and the
    // exact value is kept in alpha.
    if (juce::roundToInt (newAlpha * 255.0f) != step || newAlpha >= 1.0f)
        setAlpha (newAlpha);
}

void FeatureHelpCallout::timerCallback()
{
    const auto elapsed = std::max (0.0, now() - animationStart);
    if (! closing)
    {
        // Opacity follows elapsed time rather than a tick count, so late ticks do not lengthen the
        // fade; 45 ms of 90 gives 0.5.
        setFadeAlpha ((float) juce::jlimit (0.0, 1.0, elapsed / kFadeInMs));
        if (alpha >= 1.0f)
        {
            setAlpha (1.0f);
            stopTimer();
        }
        return;
    }

    const auto progress = juce::jlimit (0.0, 1.0, elapsed / kFadeOutMs);
    // Scaled by the starting opacity: halfway through, a fade begun at 0.4 is at 0.2.
    setFadeAlpha ((float) (1.0 - progress) * closeStartAlpha);
    // A popup dismissed while still invisible closes on the first tick instead of waiting out the
    // fade. This must remain the last statement, since closeNow deletes the object.
    if (progress >= 1.0 || alpha <= 0.001f)
        closeNow();
}

//==============================================================================
void FeatureHelpCallout::mouseDown (const juce::MouseEvent& event)
{
    if (! dismissArmed)
        return;
    // Presses from the whole parent arrive here, including those on the popup's own children,
    // which must not close it.
    auto* pressed = event.eventComponent;
    if (pressed != this && ! isParentOf (pressed))
        dismiss();
}

bool FeatureHelpCallout::keyPressed (const juce::KeyPress& key)
{
    // Returning false lets other components handle the key.
    if (! isPlainEscape (key))
        return false;
    // This merely starts the fade, so the object still exists when onEscape runs. Pressing Escape
    // again during the fade calls onEscape again.
    dismiss();
    if (onEscape)
        onEscape();
    return true;
}

void FeatureHelpCallout::resized()
{
    const auto w = getWidth(), h = getHeight();
    // The 41 is the button's 24 plus the inset of 17, which lines its right edge up with the
    // content.
    closeButton.setBounds (w - 41, 15, 24, 24);

    const auto cw = std::max (w - 2 * kInset, 0);
    juce::Rectangle<int> content (kInset, kInset, cw, std::max (h - 2 * kInset, 0));

    if (linkUrl.isNotEmpty())
    {
        // Taken from the bottom up: footer 16, gap 8, button 38 and gap 12, together the 74 of
        // kLinkBlock.
        content.removeFromBottom (16);
        content.removeFromBottom (8);
        const auto band = content.removeFromBottom (38);
        linkButton.setBounds (kInset, band.getY(), cw, band.getHeight());
        content.removeFromBottom (12);
    }
    else
    {
        linkButton.setBounds ({});
    }

    // Matches the 64 pixel badge beside the title in paint.
    content.removeFromTop (64);

    const auto tabCount = juce::jlimit (0, 3, record.tabCount);
    if (tabCount > 0)
    {
        content.removeFromTop (10);
        const auto row = content.removeFromTop (28);
        content.removeFromTop (10);
        const auto n = std::min (tabCount + 1, 4);
        // Shares out the width after gaps of 4 between the tabs. At 406 wide with three tabs each
        // gets 132, and the last one takes the rounding remainder and gets 134.
        const auto tabWidth = std::max ((cw - 4 * n + 4) / n, 1);
        auto x = kInset;
        for (int i = 0; i < n; ++i)
        {
            const auto width = i == n - 1 ? std::max (kInset + cw - x, 0) : tabWidth;
            if (auto& button = tabButtons[(size_t) i])
                button->setBounds (x, row.getY(), width, row.getHeight());
            x += width + 4;
        }
    }
    else if (auto& only = tabButtons[0])
    {
        // Without tabs the lone overview button still exists and is hidden by giving it no size.
        only->setBounds ({});
    }

    content.removeFromTop (10);
    const auto textHeight = measureWrappedTextHeight (currentBodyText(), bodyFont(), cw);
    bodyArea = content.removeFromTop (std::max (textHeight + 4, 58)).withX (kInset).withWidth (cw);

    // Gap, one pixel rule and gap. The rule is drawn in paint 5 pixels above bulletArea, which
    // lands on the middle step.
    content.removeFromTop (9);
    content.removeFromTop (1);
    content.removeFromTop (4);
    // If the popup was cut short, this receives just the height that is left, possibly none.
    bulletArea = content.removeFromTop (currentBulletCount() * kBulletRow).withX (kInset).withWidth (cw);
}

void FeatureHelpCallout::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto cw = std::max (getWidth() - 2 * kInset, 0);
    const auto ch = std::max (getHeight() - 2 * kInset, 0);
    const auto sw = std::max (w - 1.0f, 0.0f), sh = std::max (h - 1.0f, 0.0f);

    g.setColour (juce::Colour (0x3d000000));
    // The shadow lies 2 pixels lower than the body that is painted over it.
    g.fillRoundedRectangle (0.5f, 2.5f, sw, sh, 6.0f);
    g.setColour (juce::Colour (0xf712141a));
    g.fillRoundedRectangle (0.5f, 0.5f, sw, sh, 6.0f);
    g.setColour (juce::Colour (0x94ff8c00));
    g.drawRoundedRectangle (0.5f, 0.5f, sw, sh, 6.0f, 1.0f);

    const auto badgeW = std::min (cw, 64), badgeH = std::min (ch, 64);
    const juce::Rectangle<float> badge (18.5f, 18.5f, (float) std::max (badgeW - 3, 0), (float) std::max (badgeH - 3, 0));
    g.setColour (juce::Colour (0xfa171b21));
    g.fillRoundedRectangle (badge, 8.0f);
    g.setColour (juce::Colour (0x80ff8c00));
    g.drawRoundedRectangle (badge, 8.0f, 1.0f);
    drawGlyph (g, { 31.0f, 31.0f, (float) std::max (badgeW - 28, 0), (float) std::max (badgeH - 28, 0) }, 22, accent, 0.94f, 0.0f);

    auto remaining = cw - badgeW;
    const auto gap = std::min (14, remaining);
    remaining -= gap;
    const auto titleX = kInset + badgeW + gap;
    // Keeps 28 pixels free for the close button. At full width the title runs from 95 to 395 and
    // the button starts at 399.
    const auto titleW = remaining - std::min (28, remaining);
    const auto titleH = std::min (badgeH, 30);
    g.setColour (juce::Colours::white);
    g.setFont (ombrix::makeRajdhaniFont (19.0f, juce::Font::bold));
    g.drawFittedText (juce::String::fromUTF8 (record.title), titleX, kInset, titleW, titleH, juce::Justification::centredLeft, 1, 0.88f);
    g.setColour (juce::Colour (0xd6ffffff));
    g.setFont (ombrix::makeRajdhaniFont (14.0f));
    g.drawFittedText (juce::String::fromUTF8 (record.subtitle), titleX, kInset + titleH, titleW, std::min (badgeH - titleH, 23),
                      juce::Justification::centredLeft, 1, 0.92f);

    drawWrappedText (g, currentBodyText(), bodyArea, bodyFont(), juce::Colour (0xc2ffffff));

    if (bulletArea.getWidth() > 0 && bulletArea.getHeight() > 0)
    {
        g.setColour (juce::Colour (0x8c58616d));
        // The rule separates body and bullets, so it is left out when there are no bullet rows.
        g.fillRect (kInset, bulletArea.getY() - 5, cw, 1);
    }

    const auto& page = currentPage();
    auto rows = bulletArea;
    // The loop also ends when the rows run out, so bullets that do not fit a shortened popup are
    // not drawn below it.
    for (int i = 0; i < currentBulletCount() && rows.getWidth() > 0 && rows.getHeight() > 0; ++i)
    {
        const auto row = rows.removeFromTop (kBulletRow);
        const auto marker = std::min (row.getWidth(), 25);
        const auto x0 = (float) (kInset + marker / 2 - 4);
        const auto top = (float) row.getY() + 5.0f;
        const auto cx = x0 + 4.0f, cy = top + 4.0f;
        g.setColour (juce::Colour (0xe6ff8c00));
        g.drawEllipse (x0, top, 8.0f, 8.0f, 1.2f);
        g.drawLine (cx - 2.0f, cy, cx + 2.0f, cy, 1.0f);
        g.drawLine (cx, cy - 2.0f, cx, cy + 2.0f, 1.0f);
        // A null bullet keeps its row and marker but shows no text.
        if (page.bullets[i] != nullptr)
            drawWrappedText (g, juce::String::fromUTF8 (page.bullets[i]),
                             { kInset + marker, row.getY() + 1, row.getWidth() - marker, row.getHeight() - 2 }, ombrix::makeRajdhaniFont (13.0f),
                             juce::Colour (0xd1ffffff));
    }

    if (linkUrl.isNotEmpty())
    {
        // Uses the 16 pixels that resized leaves free at the bottom when there is a link.
        const auto footer = std::min (ch, 16);
        g.setColour (juce::Colour (0xb8b8bec8));
        g.setFont (ombrix::makeRajdhaniFont (11.0f));
        g.drawText ("Opens the Tolvaran manual", kInset, kInset + ch - footer, cw, footer, juce::Justification::centred, false);
    }
}
} // namespace OMBRIX::UI
