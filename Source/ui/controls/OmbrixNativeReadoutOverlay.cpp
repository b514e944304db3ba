/*
 * Shows one small text card at a time beside the control it describes, inside the host and, where
 * there is room, clear of the control. A hover request waits for the timer, while the other kinds
 * go from show() straight to present(), which takes the text, measures the card, places it and
 * brings it to the front. hideFor() leaves the card up for a grace period until the timer calls
 * hideNow(). Owner, suppressed hover and visible overlay are shared by all overlays and have no
 * lock, so calls belong on the message thread.
 */
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/common/Fonts.h"

namespace OMBRIX::UI
{
// Read on each call of show(): in any mode but Native the request hides the card instead of
// showing one.
ReadoutMode OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;

namespace
{
// Process-wide readout state. Safe pointers: a control or overlay deleted while it
// holds one of these lets go of it instead of leaving a dangling claim behind.
juce::Component::SafePointer<juce::Component> readoutOwner;
// The source whose card was last released. Until suppressHoverUntilMs, hovers from other sources
// are turned away, so that the card does not jump to a neighbour as soon as a control is let go.
juce::Component::SafePointer<juce::Component> suppressedHoverSource;
double suppressHoverUntilMs = 0.0;
// The overlay that has its card up. present() hides this one before another overlay takes its
// place, which keeps the cards down to one.
juce::Component::SafePointer<OmbrixNativeReadoutOverlay> visibleOverlay;

// The margins widen the control's area before the card is placed, and kSideGap is added to them. A
// card to the right therefore starts 8 + 12 = 20 pixels from the control, one below it 6 + 12 =
// 18.
constexpr float kAvoidMarginX = 8.0f;
constexpr float kAvoidMarginY = 6.0f;
constexpr float kHostInset = 8.0f;
constexpr float kSideGap = 12.0f;
constexpr float kCornerTopOffset = 44.0f;
constexpr float kCornerBottomOffset = 8.0f;
// Slack for comparing sizes, so a fraction of a pixel lost in the sums does not force a new
// placement.
constexpr float kSizeTolerance = 0.5f;
constexpr int kHoverTimerMs = 16;
constexpr int kGraceTimerMs = 33;

// The hover delay, the grace period and the text interval all compare times from this one clock; a
// time taken from another clock cannot be mixed in.
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

/** The group a request kind belongs to, mixed into the card's key. */
juce::pointer_sized_int kindTag (int kind)
{
    // Kinds 1, 2 and 4 share a tag, so moving between them keeps the card's key and its place.
    // Kind 3 and hovers have their own tags, so a change from hover to kind 1 counts as a new card
    // and is placed afresh.
    if (kind >= 1 && kind <= 4)
        return kind == 3 ? 32 : 16;
    return 0;
}

juce::Font cardFont (float height, bool bold)
{
    return ombrix::makeRajdhaniFont (height, bold ? juce::Font::bold : juce::Font::plain);
}

// Rounded up so that a measured width does not come out narrower than its text.
float textWidth (const juce::String& text, float height, bool bold)
{
    return std::ceil (cardFont (height, bold).getStringWidthFloat (text));
}

// An empty rectangle overlaps nothing, and rectangles that merely touch do not overlap.
bool overlaps (juce::Rectangle<float> a, juce::Rectangle<float> b)
{
    return a.getWidth() > 0.0f && a.getHeight() > 0.0f && b.getWidth() > 0.0f && b.getHeight() > 0.0f
           && a.getX() < b.getRight() && b.getX() < a.getRight() && a.getY() < b.getBottom() && b.getY() < a.getBottom();
}

bool fits (juce::Rectangle<float> rect, juce::Point<float> size)
{
    return rect.getWidth() + kSizeTolerance >= size.x && rect.getHeight() + kSizeTolerance >= size.y;
}

/** Moves (and, past the far edge, narrows) a candidate into the area. */
juce::Rectangle<float> trimInto (juce::Rectangle<float> r, juce::Rectangle<float> area)
{
    // Crossing the right or bottom edge cuts the rectangle, while crossing the left or top edge
    // shifts it. In an area from 8 to 308, a card at 250..414 is cut to 250..308, but one at
    // -20..144 moves to 8..172 at full width. The shift can push the far side out again;
    // isPlacementValid rejects that.
    auto left = r.getX(), right = r.getRight(), top = r.getY(), bottom = r.getBottom();

    if (right > area.getRight())
    {
        left = juce::jmin (left, area.getRight());
        right = area.getRight();
    }
    if (left < area.getX())
    {
        right += area.getX() - left;
        left = area.getX();
    }
    if (bottom > area.getBottom())
    {
        top = juce::jmin (top, area.getBottom());
        bottom = area.getBottom();
    }
    if (top < area.getY())
    {
        bottom += area.getY() - top;
        top = area.getY();
    }
    return { left, top, right - left, bottom - top };
}

// A host smaller than the two insets gives an empty area rather than one of negative size.
juce::Rectangle<float> nonNegative (float x, float y, float w, float h)
{
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}
} // namespace

OmbrixNativeReadoutOverlay::OmbrixNativeReadoutOverlay()
{
    // Neither the card nor its children take the mouse, so the pointer stays with the control
    // underneath even when the card appears below it.
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
    setVisible (false);
    shown.accent = 0xffffffff;
}

OmbrixNativeReadoutOverlay::~OmbrixNativeReadoutOverlay()
{
    // Deleting the overlay clears the safe pointer to the overlay itself, but the source lives on.
    // hideNow() is needed to release the ownership and hover suppression held for that source.
    hideNow();
}

juce::Component* OmbrixNativeReadoutOverlay::getReadoutOwner() noexcept
{
    return readoutOwner.getComponent();
}

//==============================================================================
void OmbrixNativeReadoutOverlay::show (juce::Component* source, juce::Component* host, juce::Point<float> anchor,
                                       const juce::Rectangle<float>& area, const juce::String& title,
                                       const juce::String& value, const juce::String& base, const juce::String& detail,
                                       juce::uint32 accent, bool subdued, int kind, bool force)
{
    if (readoutMode != ReadoutMode::Native)
    {
        hideNow();
        return;
    }

    // The texts are trimmed first so that blanks count as empty in the test below. An accent with
    // zero alpha, such as 0x00ff8800, is replaced by opaque white.
    NativeReadoutPayload payload { title.trim(), value.trim(), base.trim(), detail.trim(),
                                   (accent >> 24) == 0 ? 0xffffffffu : accent, subdued };

    // A detail text alone does not make a card.
    if (payload.title.isEmpty() && payload.value.isEmpty() && payload.base.isEmpty())
    {
        hideNow();
        return;
    }

    // While one control owns the readout, requests from any other source are dropped, whatever
    // their kind.
    if (readoutOwner != nullptr && readoutOwner.getComponent() != source)
        return;

    // Kinds 1 to 3 claim the readout and end any hover suppression. Kind 0 waits for the hover
    // delay. Kind 4 gives the claim back yet still shows its text. Other kinds are shown without a
    // claim.
    if (kind >= 1 && kind <= 3)
    {
        readoutOwner = source;
        suppressedHoverSource = nullptr;
        suppressHoverUntilMs = 0.0;
    }
    else if (kind == 0)
    {
        if (suppressedHoverSource != nullptr && suppressedHoverSource.getComponent() != source
            && nowMs() < suppressHoverUntilMs)
            return;

        // Has to be worked out before pending is overwritten below. A repeated request for the
        // same source and host refreshes text and position but keeps its original due time; a new
        // target starts the delay again.
        const auto sameTarget = pending.valid && pending.source.getComponent() == source && pending.host.getComponent() == host;
        pending.valid = true;
        pending.source = source;
        pending.host = host;
        pending.anchor = anchor;
        pending.area = area;
        pending.payload = payload;
        if (! sameTarget)
            pending.showAtMs = nowMs() + kHoverDelayMs;
        // A hover is asked for again with every pointer move and frame: restarting the timer each
        // time would hold the card back for as long as the asking comes faster than the timer.
        if (! isTimerRunning())
            startTimer (kHoverTimerMs);
        return;
    }
    else if (kind == 4 && readoutOwner.getComponent() == source)
    {
        // Only the claim ends here. The card is still presented below and stays up until it is
        // hidden.
        readoutOwner = nullptr;
    }

    // A hover that is still waiting would otherwise come due later and replace this card with
    // older text.
    cancelPendingHover();
    // A card that is not visible yet takes its text at once, without regard to the text interval.
    present (source, host, anchor, area, payload, kind, force || ! isVisible());
}

void OmbrixNativeReadoutOverlay::hideFor (juce::Component* source)
{
    cancelPendingHover();
    // A source can release only its own claim; another control's ownership stays untouched.
    if (readoutOwner.getComponent() == source)
        readoutOwner = nullptr;
    // This clears the remembered place, not the component's bounds, so the card stays where it is
    // during the grace period and the next request picks its place anew.
    forgetPlacement();
    forgetSticky();

    if (! isVisible() && alpha <= 0.0f)
    {
        if (visibleOverlay.getComponent() == this)
            visibleOverlay = nullptr;
        return;
    }

    alpha = 1.0f;
    repaint();
    // The hide time and the end of the suppression are set to the same moment, so other hovers are
    // accepted again just when the card goes.
    suppressedHoverSource = source;
    suppressHoverUntilMs = hideAtMs = nowMs() + kReleaseGraceMs;
    // There is one timer for both jobs; this call replaces the hover interval if it was running.
    startTimer (kGraceTimerMs);
}

void OmbrixNativeReadoutOverlay::hideNow()
{
    cancelPendingHover();
    stopTimer();
    hideAtMs = 0.0;
    alpha = 0.0f;
    setVisible (false);

    if (visibleOverlay.getComponent() == this)
        visibleOverlay = nullptr;

    // The shared claims are released only if they belong to the source this overlay was showing.
    // This has to happen before shownSource is cleared below.
    if (auto* source = shownSource.getComponent())
    {
        if (suppressedHoverSource.getComponent() == source)
        {
            suppressedHoverSource = nullptr;
            suppressHoverUntilMs = 0.0;
        }
        if (readoutOwner.getComponent() == source)
            readoutOwner = nullptr;
    }

    shownSource = nullptr;
    shownHost = nullptr;
    shownKey = 0;
    // The sticky record can stay: present() drops it on the next call, because the card is no
    // longer showing.
    forgetPlacement();
}

void OmbrixNativeReadoutOverlay::cancelPendingHover()
{
    pending.valid = false;
    pending.source = nullptr;
    pending.host = nullptr;
    pending.showAtMs = 0.0;

    // With a card on screen its place is kept, so that cancelling a hover does not make the card
    // jump.
    if (! isVisible())
    {
        forgetPlacement();
        forgetSticky();
    }
}

// A side of 0 stands for no placement, and isPlacementValid refuses it. Clearing the side
// therefore also stops a sticky rectangle from being used again.
void OmbrixNativeReadoutOverlay::forgetPlacement()
{
    placed = false;
    placementSide = 0;
    lastAnchor = {};
    lastCardSize = {};
    currentRect = {};
}

void OmbrixNativeReadoutOverlay::forgetSticky()
{
    sticky = false;
    stickyRect = {};
    stickySource = nullptr;
    stickyHost = nullptr;
    stickyKey = 0;
}

bool OmbrixNativeReadoutOverlay::isShowing() const
{
    // The visible flag alone is not enough: the card must also have some alpha and still be the
    // overlay recorded as visible.
    return isVisible() && alpha > 0.001f && visibleOverlay.getComponent() == this;
}

//==============================================================================
void OmbrixNativeReadoutOverlay::present (juce::Component* source, juce::Component* host, juce::Point<float> anchor,
                                          juce::Rectangle<float> area, const NativeReadoutPayload& payload, int kind,
                                          bool force)
{
    if (source == nullptr || host == nullptr)
        return;

    if (auto* other = visibleOverlay.getComponent(); other != nullptr && other != this)
        other->hideNow();

    // The bounds set below are in the host's coordinates, so the overlay has to be its child
    // before it is placed.
    if (getParentComponent() != host)
        host->addChildComponent (this);

    // The same source and kind group give the same key. A changed key means a new card, with new
    // text and a new place.
    const auto key = (juce::pointer_sized_int) source ^ kindTag (kind);
    const auto interactive = kind >= 1 && kind <= 4;
    const auto showing = isShowing();

    // Limits how often the text changes while values stream in. A text skipped here is not kept
    // for later; the next call after the interval brings its own.
    if (force || ! showing || key != shownKey || nowMs() - lastTextUpdateMs >= kTextIntervalMs)
    {
        shown = payload;
        lastTextUpdateMs = nowMs();
    }

    // Measured from the text that will be drawn, which may be older than payload when the update
    // was skipped.
    const auto sizeInt = measureCard (shown);
    const auto size = sizeInt.toFloat();

    const auto a = host->getLocalPoint (source, anchor.roundToInt()).toFloat();
    // Two opposite corners are converted separately, so a scale between source and host changes
    // the size of the area too.
    const auto c1 = host->getLocalPoint (source, area.getTopLeft().roundToInt()).toFloat();
    const auto c2 = host->getLocalPoint (source, area.getBottomRight().roundToInt()).toFloat();
    const auto r = juce::Rectangle<float> (c1, c2);

    const auto avoid = nonNegative (r.getX() - kAvoidMarginX, r.getY() - kAvoidMarginY, r.getWidth() + 2 * kAvoidMarginX,
                                    r.getHeight() + 2 * kAvoidMarginY);
    const auto hostBounds = juce::Rectangle<float> (0.0f, 0.0f, (float) host->getWidth(), (float) host->getHeight());
    // Must match the area choosePlacement() computes from the host, or a place chosen there would
    // be refused here on the next call.
    const auto bounds = nonNegative (kHostInset, kHostInset, hostBounds.getWidth() - 2 * kHostInset,
                                     hostBounds.getHeight() - 2 * kHostInset);

    if (key != shownKey || (shownHost != nullptr && shownHost.getComponent() != host) || ! showing)
    {
        forgetPlacement();
        forgetSticky();
    }

    // During interaction the card holds its place however far the anchor moves. It gives it up
    // only when source, host or key changes, the control's area runs into it, it leaves the bounds
    // or its text outgrows it.
    const auto stickyHolds = interactive && sticky && stickySource.getComponent() == source
                             && stickyHost.getComponent() == host && stickyKey == key
                             && isPlacementValid (stickyRect, placementSide, bounds, avoid) && fits (stickyRect, size);

    if (stickyHolds)
    {
        currentRect = stickyRect;
        lastCardSize = size;
        placed = true;
        if (getBounds() != currentRect.toNearestInt())
            setBounds (currentRect.toNearestInt());
    }
    else
    {
        // Without a sticky place, small changes are ignored: the anchor has to move more than 4
        // pixels and the size more than 1. The distance is taken from the previous call's anchor,
        // since lastAnchor is updated each time.
        const auto replace = ! placed || a.getDistanceFrom (lastAnchor) > 4.0f || size.getDistanceFrom (lastCardSize) > 1.0f
                             || ! isPlacementValid (currentRect, placementSide, bounds, avoid) || ! fits (currentRect, size);
        if (replace)
        {
            int side = 0;
            // The current side is passed in as the preferred one, and the result is collected in a
            // separate variable.
            currentRect = choosePlacement (hostBounds, size, a, avoid, placementSide, side);
            placementSide = side;
            lastCardSize = size;
            placed = true;
            setBounds (currentRect.toNearestInt());
        }

        if (interactive && placed)
        {
            sticky = true;
            stickyRect = currentRect;
            stickySource = source;
            stickyHost = host;
            stickyKey = key;
        }
    }

    lastAnchor = a;
    shownSource = source;
    shownHost = host;
    shownKey = key;
    visibleOverlay = this;
    // Cancels a grace period that is still running; otherwise the timer would take this fresh card
    // down.
    hideAtMs = 0.0;
    if (suppressedHoverSource.getComponent() == source)
    {
        suppressedHoverSource = nullptr;
        suppressHoverUntilMs = 0.0;
    }
    // Raises the card without giving it the keyboard focus.
    toFront (false);
    alpha = 1.0f;
    setVisible (true);
    repaint();
}

void OmbrixNativeReadoutOverlay::timerCallback()
{
    if (pending.valid && nowMs() >= pending.showAtMs)
    {
        // Copied first, because cancelPendingHover() clears pending.
        auto request = pending;
        cancelPendingHover();
        auto* source = request.source.getComponent();
        auto* host = request.host.getComponent();
        // Ownership and suppression are tested again because either may have changed during the
        // delay. Source and host come back null if they were deleted in the meantime.
        const auto suppressed = suppressedHoverSource != nullptr && suppressedHoverSource.getComponent() != source
                                && nowMs() < suppressHoverUntilMs;

        if (source != nullptr && host != nullptr && (readoutOwner == nullptr || readoutOwner.getComponent() == source)
            && ! suppressed)
            present (source, host, request.anchor, request.area, request.payload, 0, true);
    }

    // Comes after the hover step: if that step presented a card, hideAtMs is already 0 and the new
    // card stays up.
    if (hideAtMs > 0.0 && nowMs() >= hideAtMs)
    {
        hideNow();
        return;
    }

    // The timer stops once neither a hover nor a hide is waiting.
    if (! pending.valid && hideAtMs <= 0.0)
        stopTimer();
}

//==============================================================================
juce::Point<int> OmbrixNativeReadoutOverlay::measureCard (const NativeReadoutPayload& payload)
{
    // The widest line sets the width: the title needs 26 more for its marker and gaps, and a
    // detail adds its own width plus 28. If the widest line comes to 120 and the detail to 20, the
    // content is 168 and the card 198 wide. The limits are 164 and 316; longer texts are squeezed
    // or cut when drawn.
    auto content = juce::jmax (textWidth (payload.base, 10.8f, false), textWidth (payload.value, 13.0f, true),
                               textWidth (payload.title, 11.5f, true) + 26.0f);
    if (payload.detail.isNotEmpty())
        content += textWidth (payload.detail, 9.5f, true) + 28.0f;

    const auto width = juce::jlimit (164, 316, (int) (content + 30.0f));
    return { width, payload.base.isNotEmpty() ? 58 : 44 };
}

juce::Rectangle<float> OmbrixNativeReadoutOverlay::choosePlacement (juce::Rectangle<float> hostRect, juce::Point<float> size,
                                                                    juce::Point<float> anchor, juce::Rectangle<float> avoid,
                                                                    int previousSide, int& side)
{
    const auto area = nonNegative (hostRect.getX() + kHostInset, hostRect.getY() + kHostInset,
                                   hostRect.getWidth() - 2 * kHostInset, hostRect.getHeight() - 2 * kHostInset);
    const auto w = size.x, h = size.y;
    const auto cx = anchor.x - w / 2, cy = anchor.y - h / 2;

    // Sides 1 to 4 are right, left, above and below the control, centred on the anchor. Sides 5 to
    // 8 are the corners of the area: top right, top left, bottom right and bottom left. With the
    // avoided area ending at x 200, the anchor at (150, 100) and a card of 164 by 44, side 1
    // starts at (212, 78).
    const auto candidate = [&] (int s) -> juce::Rectangle<float>
    {
        juce::Point<float> p;
        switch (s)
        {
            case 1: p = { avoid.getRight() + kSideGap, cy }; break;
            case 2: p = { avoid.getX() - w - kSideGap, cy }; break;
            case 3: p = { cx, avoid.getY() - h - kSideGap }; break;
            case 4: p = { cx, avoid.getBottom() + kSideGap }; break;
            case 5: p = { area.getRight() - w, area.getY() + kCornerTopOffset }; break;
            case 6: p = { area.getX(), area.getY() + kCornerTopOffset }; break;
            case 7: p = { area.getRight() - w, area.getBottom() - h - kCornerBottomOffset }; break;
            default: p = { area.getX(), area.getBottom() - h - kCornerBottomOffset }; break;
        }
        return trimInto ({ p.x, p.y, w, h }, area);
    };

    // A candidate the area had to narrow would squeeze the card: it does not count as a place.
    const auto usable = [&] (juce::Rectangle<float> r, int s)
    { return fits (r, size) && isPlacementValid (r, s, area, avoid); };

    // The previous side is tried first, so the card does not switch sides while that side still
    // works.
    if (previousSide != 0)
    {
        const auto r = candidate (previousSide);
        if (usable (r, previousSide))
        {
            side = previousSide;
            return r;
        }
    }

    // The side nearer to the anchor goes first, then the opposite one, above, below and the
    // corners.
    const auto rightFirst = anchor.x >= avoid.getCentreX();
    const int order[] = { rightFirst ? 1 : 2, rightFirst ? 2 : 1, 3, 4, 5, 6, 7, 8 };
    for (auto s : order)
    {
        const auto r = candidate (s);
        if (usable (r, s))
        {
            side = s;
            return r;
        }
    }

    // Nothing fits, so a bottom corner is taken anyway: the right one, or the left one if the
    // right would cover the control. The result may be cut or may overlap, in which case present()
    // finds it invalid and searches again on its next call.
    const auto bottomRight = candidate (7);
    side = overlaps (bottomRight, avoid) ? 8 : 7;
    return side == 7 ? bottomRight : candidate (8);
}

bool OmbrixNativeReadoutOverlay::isPlacementValid (juce::Rectangle<float> rect, int side, juce::Rectangle<float> area,
                                                   juce::Rectangle<float> avoid)
{
    if (side == 0)
        return false;
    if (rect.getX() < area.getX() - 0.5f || rect.getY() < area.getY() - 0.5f || rect.getRight() > area.getRight() + 0.5f
        || rect.getBottom() > area.getBottom() + 0.5f)
        return false;
    if (overlaps (rect, avoid))
        return false;

    // Besides not overlapping, the card must lie on the side it claims. With the avoided area
    // starting at 100 and a card 164 wide, side 2 would begin at -76; trimInto moves it to 8..172,
    // it covers the control and is refused. Corners need only avoid the overlap.
    switch (side)
    {
        case 1: return rect.getX() >= avoid.getRight() + 0.5f;
        case 2: return rect.getRight() <= avoid.getX() - 0.5f;
        case 3: return rect.getBottom() <= avoid.getY() - 0.5f;
        case 4: return rect.getY() >= avoid.getBottom() + 0.5f;
        case 5:
        case 6:
        case 7:
        case 8: return true;
        default: return false;
    }
}

//==============================================================================
void OmbrixNativeReadoutOverlay::paint (juce::Graphics& g)
{
    if (alpha <= 0.001f)
        return;

    // Two pixels are taken off so that the outline runs from 1 to W + 1, one pixel inside each
    // edge. A card 164 wide has its outline from 1 to 163, which leaves room for the stroke.
    const auto W = (float) getWidth() - 2.0f;
    const auto H = (float) getHeight() - 2.0f;
    if (W <= 0.0f || H <= 0.0f)
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (alpha);
    const auto accent = juce::Colour (shown.accent);

    // A rectangle with its four corners cut off by 7 pixels each way.
    juce::Path card;
    card.startNewSubPath (8.0f, 1.0f);
    card.lineTo (W - 6.0f, 1.0f);
    card.lineTo (W + 1.0f, 8.0f);
    card.lineTo (W + 1.0f, H - 6.0f);
    card.lineTo (W - 6.0f, H + 1.0f);
    card.lineTo (8.0f, H + 1.0f);
    card.lineTo (1.0f, H - 6.0f);
    card.lineTo (1.0f, 8.0f);
    card.closeSubPath();

    g.setColour (juce::Colour (0x57000000));
    // The same shape 2 pixels lower serves as the shadow and has to come before the body.
    g.fillPath (card, juce::AffineTransform::translation (0.0f, 2.0f));

    juce::ColourGradient body (juce::Colour (0xee081017), 0.0f, 1.0f, juce::Colour (0xf313171d), 0.0f, H + 1.0f, false);
    body.addColour (0.46, juce::Colour (0xf00c1219));
    g.setGradientFill (body);
    g.fillPath (card);

    g.setColour (accent.withAlpha (shown.subdued ? 0.46f : 0.78f));
    g.strokePath (card, juce::PathStrokeType (1.15f, juce::PathStrokeType::mitered));

    g.setColour (juce::Colour (0x0bffffff));
    g.fillRect (8.0f, 6.5f, (float) getWidth() - 16.0f, 1.0f);

    // A is the width for text, which starts at x 11. The heights are handed out from the top: the
    // title takes up to 15, and each row below gets no more than what rest still holds.
    const auto A = juce::jmax (0.0f, W - 20.0f);
    const auto inner = juce::jmax (0.0f, H - 16.0f);
    const auto titleH = juce::jmin (inner, 15.0f);
    auto rest = inner - titleH;
    auto T = A;

    if (shown.detail.isNotEmpty())
    {
        // The chip is 32 to 76 wide and flush with the right end of the text width. With A 142 and
        // a detail 40 wide it is 52 wide and runs from 101 to 153, which leaves T at 142 - 52 - 5
        // = 85 for the title.
        const auto chipW = juce::jmin (A, juce::jlimit (32.0f, 76.0f, textWidth (shown.detail, 9.5f, true) + 12.0f));
        const auto chipH = juce::jmax (0.0f, titleH - 3.0f);
        const auto chipX = A + 11.0f - chipW;
        juce::Path chip;
        chip.startNewSubPath (chipX + 4.0f, 10.5f);
        chip.lineTo (chipX + chipW - 4.0f, 10.5f);
        chip.lineTo (chipX + chipW, 10.5f + chipH / 2.0f);
        chip.lineTo (chipX + chipW - 4.0f, 10.5f + chipH);
        chip.lineTo (chipX + 4.0f, 10.5f + chipH);
        chip.lineTo (chipX, 10.5f + chipH / 2.0f);
        chip.closeSubPath();
        g.setColour (accent.withAlpha ((juce::uint8) 38));
        g.fillPath (chip);
        g.setColour (accent.withAlpha ((juce::uint8) 153));
        g.strokePath (chip, juce::PathStrokeType (0.85f));
        g.setColour (juce::Colour (0xd1ffffff));
        g.setFont (cardFont (9.5f, true));
        g.drawText (shown.detail, juce::Rectangle<float> (chipX, 10.0f, chipW, chipH).toNearestInt(),
                    juce::Justification::centred, false);
        T = juce::jmax (0.0f, A - chipW - 5.0f);
    }

    // The accent marker and the gap after it are paid for out of T. From 85, the marker takes 7
    // and the gap 5, so the title starts at x 23 and is 73 wide.
    const auto slot = juce::jmin (T, 7.0f);
    T -= slot;
    g.setColour (accent.withAlpha ((juce::uint8) 224));
    g.fillRoundedRectangle (11.0f + (slot - 5.0f) / 2.0f, 9.0f + (titleH - 8.0f) / 2.0f, 5.0f, 8.0f, 1.4f);

    const auto gap = juce::jmin (T, 5.0f);
    g.setColour (juce::Colour (0xebffb05c));
    g.setFont (cardFont (11.5f, true));
    g.drawText (shown.title.toUpperCase(), juce::Rectangle<float> (11.0f + slot + gap, 9.0f, T - gap, titleH).toNearestInt(),
                juce::Justification::centredLeft, false);

    auto rowY = titleH + 9.0f;
    if (shown.value.isNotEmpty())
    {
        const auto rowH = juce::jmin (rest, 18.0f);
        g.setColour (juce::Colour (0xf0ffffff));
        g.setFont (cardFont (13.0f, true));
        // The text stays on one line and is squeezed to 92 % at most before it is shortened.
        g.drawFittedText (shown.value, juce::Rectangle<float> (11.0f, rowY, A, rowH).toNearestInt(),
                          juce::Justification::centredLeft, 1, 0.92f);
        rowY += rowH;
        rest -= rowH;
    }

    // rowY moves down only when a value was drawn, so without one this line takes the value's
    // place directly under the title.
    if (shown.base.isNotEmpty())
    {
        g.setColour (juce::Colour (0xff70e8ff).withAlpha (shown.subdued ? 0.68f : 0.80f));
        g.setFont (cardFont (10.8f, false));
        g.drawFittedText (shown.base, juce::Rectangle<float> (11.0f, rowY, A, juce::jmin (rest, 15.0f)).toNearestInt(),
                          juce::Justification::centredLeft, 1, 0.9f);
    }

    if (shown.subdued)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 71));
        g.fillRect (11.0f, (float) getHeight() - 5.5f, (float) getWidth() - 22.0f, 1.0f);
    }
}
} // namespace OMBRIX::UI
