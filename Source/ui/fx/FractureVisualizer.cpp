/*
 * Draws the Fracture monitor from telemetry frames whose values are eased over several ticks.
 * setFrame() stores the newest frame, tick() moves the smoothed copies toward it and decides
 * whether a repaint is due, and the drawing and text functions read those copies instead of the
 * frame. Texts therefore change when an eased flag crosses one half, not when the frame arrives.
 * Two flashes, for a new lock and a new hold, run beside the smoothing and lift the matching texts
 * for a while. The compact and the expanded layout share the step lane and the capture window and
 * differ in header, footer and measures.
 */
#include "ui/fx/FractureVisualizer.h"

#include "ui/controls/ShowingThisFrame.h"
#include "ui/fx/FractureTexts.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
const juce::Colour kDarkTop { 0xff14171c }, kWarmTop { 0xff1a1408 }, kDarkBottom { 0xff0b0d10 };
const juce::Colour kPaleAmber { 0xffffe78a }, kGold { 0xffffd24a };
// Confidence from which a capture counts as good. The chip, its emphasis, the status line and that
// line's alpha all test against it, so they switch together.
constexpr float kConfidentAt = 0.35f;
// A flash below this still fades in the drawing but no longer decides a text. A lock flash stays
// above it for 16 ticks, a hold flash for 13.
constexpr float kFlashShows = 0.08f;

float unit (float v)
{
    // jlimit lets a NaN through, and an eased value that once took a NaN would keep it on every
    // later tick.
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}

/** Moves s toward target by k and returns how far it moved. */
float ease (float& s, float target, float k)
{
    const auto before = s;
    // With k = 0.17 a flag going from 0 to 1 reads 0.17, then 0.311, and passes 0.5 on the fourth
    // tick. The returned distance shrinks with every step, which is how tick() sees that a value
    // has settled.
    s += (target - s) * k;
    return std::abs (s - before);
}

juce::Rectangle<int> textBox (juce::Rectangle<float> r)
{
    // Position and size are rounded separately: x 10.4 and width 20.4 give 10 and 20, although the
    // right edge at 30.8 would round to 31.
    return { juce::roundToInt (r.getX()), juce::roundToInt (r.getY()), juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight()) };
}

bool showsTheSame (const FractureTelemetryFrame& a, const FractureTelemetryFrame& b)
{
    // Lists the fields tick() eases or tests. A difference brings an immediate repaint; the easing
    // in tick() runs from the stored frame either way.
    if (a.sliceActive != b.sliceActive || a.reversed != b.reversed || a.sync != b.sync || a.synced != b.synced || a.playing != b.playing
        || a.rejected != b.rejected || a.rateIndex != b.rateIndex || a.gate != b.gate || a.slice != b.slice || a.quality != b.quality
        || a.repeats != b.repeats || a.spread != b.spread || a.mix != b.mix || a.preview != b.preview)
        return false;
    for (size_t i = 0; i < a.history.size(); ++i)
        if (a.history[i].active != b.history[i].active || a.history[i].reversed != b.history[i].reversed || a.history[i].gate != b.history[i].gate
            || a.history[i].level != b.history[i].level)
            return false;
    return true;
}
} // namespace

FractureVisualizer::FractureVisualizer (OMBRIX::UI::ActivityClock& activity) : sheenTicks (activity, kTimerMs)
{
    // Clicks pass through to whatever lies behind the monitor.
    setInterceptsMouseClicks (false, false);
    // One is the lowest repeat count tick() accepts as a target.
    frame.repeats = 1;
    frames = activity.subscribe (*this, kTimerMs, [this]
                                 { tick(); });
}

FractureVisualizer::~FractureVisualizer() = default;

void FractureVisualizer::setFrame (const FractureTelemetryFrame& newFrame)
{
    // Must be compared before the assignment below, after which both frames would be equal.
    const bool changed = ! showsTheSame (frame, newFrame);
    frame = newFrame;
    if (changed)
    {
        animating = true;
        requestRepaint();
    }
}

void FractureVisualizer::setBypassed (bool shouldBeBypassed)
{
    if (bypassed == shouldBeBypassed)
        return;
    bypassed = shouldBeBypassed;
    requestRepaint();
}

void FractureVisualizer::setExpandedView (bool shouldBeExpanded)
{
    if (expandedView == shouldBeExpanded)
        return;
    expandedView = shouldBeExpanded;
    requestRepaint();
}

void FractureVisualizer::requestRepaint()
{
    // The setters and tick() ask for repaints through this function, so the counter covers them
    // all.
    ++repaintRequests;
    repaint();
}

// Eases first, then updates the flashes, then decides on a repaint, so that the decision sees
// everything that moved in this tick.
void FractureVisualizer::tick()
{
    // Each unit of the tick count adds 0.007, so the sheen takes about 143 of them for one cycle.
    // The remainder keeps the phase below 1.
    phase = std::fmod (phase + 0.007f * sheenTicks.next(), 1.0f);
    pulse = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * phase);

    float moved = 0.0f;
    const auto flag = [] (bool b)
    { return b ? 1.0f : 0.0f; };
    // moved collects the largest step of all eased values. ease() changes its first argument, so
    // every call has to run; jmax evaluates all its arguments, where a chain of || would stop at
    // the first hit.
    moved = juce::jmax (moved, ease (smoothFired, flag (frame.sliceActive), 0.17f), ease (smoothReversed, flag (frame.reversed), 0.17f));
    moved = juce::jmax (moved, ease (smoothSync, flag (frame.sync), 0.119f), ease (smoothHostLocked, flag (frame.synced), 0.119f));
    moved = juce::jmax (moved, ease (smoothHostPlaying, flag (frame.playing), 0.0935f), ease (smoothHold, flag (frame.rejected), 0.0765f));
    const int division = juce::jlimit (0, kNumFractureDivisions - 1, (int) frame.rateIndex);
    // The division is a text choice and is not eased. Setting moved to 1 forces the repaint that
    // shows its new name.
    if (division != divisionIndex)
        moved = 1.0f;
    divisionIndex = division;
    moved = juce::jmax (moved, ease (smoothGate, unit (frame.gate), 0.17f));
    // This value moves in milliseconds, so kSettled is a finer test for it than for the values in
    // 0..1. The limit of 220 is also where getWindowShare() reaches its widest window.
    moved = juce::jmax (moved, ease (smoothSliceMs, std::isfinite (frame.slice) ? juce::jlimit (0.0f, 220.0f, frame.slice) : 0.0f, 0.17f));
    moved = juce::jmax (moved, ease (smoothConfidence, unit (frame.quality), 0.119f));
    // The count glides: from 1 toward 4 it reads 1.43 and then 1.80, so the footer passes from
    // "1x" to "2x" on the way.
    moved = juce::jmax (moved, ease (smoothRepeats, (float) juce::jlimit (1, 8, (int) frame.repeats), 0.1445f));
    moved = juce::jmax (moved, ease (smoothSpread, unit (frame.spread), 0.17f), ease (smoothMix, unit (frame.mix), 0.17f));
    // Easing goes by slot, not by step: when the history moves on, a bar grows or shrinks toward
    // its new content and does not travel sideways.
    for (size_t i = 0; i < smoothSteps.size(); ++i)
    {
        auto& s = smoothSteps[i];
        const auto& step = frame.history[i];
        moved = juce::jmax (moved, ease (s.fired, flag (step.active), 0.17f), ease (s.reversed, flag (step.reversed), 0.17f));
        moved = juce::jmax (moved, ease (s.gate, unit (step.gate), 0.17f), ease (s.level, unit (step.level), 0.17f));
    }
    for (size_t j = 0; j < smoothPreview.size(); ++j)
    {
        // The test for finite values comes before the limit for the same reason as in unit().
        const auto v = std::isfinite (frame.preview[j]) ? juce::jlimit (-1.0f, 1.0f, frame.preview[j]) : 0.0f;
        moved = juce::jmax (moved, ease (smoothPreview[j], v, 0.22f));
    }

    // Uses the raw flags, not the eased ones, so the flash starts in the tick that first sees all
    // three set.
    const bool locked = frame.sync && frame.playing && frame.synced;
    if (locked && ! wasLocked)
        lockFlash = 1.0f;
    // Starts on the change to rejected; a rejection that lasts does not restart it.
    if (frame.rejected && ! wasHeld)
        holdFlash = 1.0f;
    wasLocked = locked;
    wasHeld = frame.rejected;
    // Read before the decay, so the tick in which a flash reaches 0 still repaints and the last
    // trace of it leaves the screen.
    const bool flashing = lockFlash > 0.0f || holdFlash > 0.0f;
    // The subtraction brings the flash to exactly 0, after 22 ticks here and 18 for the hold. The
    // factor alone would only approach 0 and keep the repaints going.
    lockFlash = juce::jmax (0.0f, lockFlash * 0.9f - 0.012f);
    holdFlash = juce::jmax (0.0f, holdFlash * 0.88f - 0.014f);

    // The current step's sheen pulses only while steps fire; a silent module is a still picture.
    const bool sheenPulses = smoothFired > 0.02f && smoothSteps.back().gate > 0.001f;
    // Whether the window is minimised is a round trip to the display server, which isShowing makes at every call.
    const bool showing = OMBRIX::UI::isShowingThisFrame (*this);
    // A hidden monitor goes on easing without asking for repaints, so it shows current values when
    // it comes back.
    if (moved > kSettled || flashing || sheenPulses)
    {
        if (showing)
            requestRepaint();
    }
    else
        animating = false;
    // Overrides the branch above for a hidden monitor even while values move; the next changed
    // frame sets the flag again.
    if (! showing)
        animating = false;
}

bool FractureVisualizer::holdShowing() const noexcept
{
    // The flash shows the hold from the first tick, while the eased flag needs nine to pass 0.5.
    // The flash lasts 13 ticks, so a lasting hold reads without a gap, and a brief one stays long
    // enough to be seen.
    return smoothHold > 0.5f || holdFlash > kFlashShows;
}

juce::String FractureVisualizer::getCompactStatusText() const
{
    // Order of rank: a hold hides a lock flash, and a lock flash hides the firing state.
    return holdShowing() ? "HOLD" : lockFlash > kFlashShows ? "LOCK"
                                : smoothFired > 0.5f        ? "LIVE"
                                                            : "DRY";
}

juce::String FractureVisualizer::getCompactModeText() const
{
    // The eased flag needs six ticks to cross one half after a full change of the sync setting.
    return smoothSync > 0.5f ? "SYNC" : "FREE";
}

juce::String FractureVisualizer::getClockChipText() const
{
    return smoothSync > 0.5f ? "GRID " + fractureDivisionName (divisionIndex).toUpperCase() : juce::String ("FREE-RUN");
}

juce::String FractureVisualizer::getHostChipText() const
{
    // The host's state matters in sync mode alone, so this comes first. Playing is tested before
    // the lock, so a stopped host reads as stopped even while the synced flag is still set.
    if (smoothSync <= 0.5f)
        return "LOCAL CLOCK";
    if (smoothHostPlaying <= 0.5f)
        return "HOST STOPPED";
    return smoothHostLocked > 0.5f ? "HOST LOCKED" : "HOST ACQUIRE";
}

juce::String FractureVisualizer::getCaptureChipText() const
{
    if (holdShowing())
        return "TAIL HOLD";
    // Weak confidence outranks a lock flash: "LOCKED" needs both the flash and a confidence of at
    // least 0.35.
    if (smoothConfidence >= kConfidentAt)
        return lockFlash > kFlashShows ? "LOCKED" : "CAPTURE OK";
    return "LOW CONF";
}

juce::String FractureVisualizer::getDirectionChipText() const
{
    return smoothReversed > 0.5f ? "REVERSE" : "FORWARD";
}

// Same ranking as the capture chip, but a good capture without a flash gives an empty text, and
// drawCaptureWindow() then reserves no strip for it. A confidence of 0.2 reads "LOW CONF 20%".
juce::String FractureVisualizer::getStatusLineText() const
{
    if (holdShowing())
        return "TAIL HOLD";
    if (smoothConfidence < kConfidentAt)
        return "LOW CONF " + juce::String (juce::roundToInt (unit (smoothConfidence) * 100.0f)) + "%";
    if (lockFlash > kFlashShows)
        return "LOCKED";
    return {};
}

float FractureVisualizer::getWindowShare() const
{
    // 10 ms maps to 0 and 220 ms to 1, and the exponent below 1 widens short slices. At 115 ms,
    // 0.5 becomes 0.566 and the compact window takes about 62 % of the width. The limit has to
    // come before pow, which returns NaN for a negative base with this exponent.
    const auto t = std::pow (juce::jlimit (0.0f, 1.0f, (smoothSliceMs - 10.0f) / 210.0f), 0.82f);
    const float lo = expandedView ? 0.18f : 0.2f, hi = expandedView ? 0.96f : 0.94f;
    return juce::jlimit (lo, hi, lo + (hi - lo) * t);
}

void FractureVisualizer::paint (juce::Graphics& g)
{
    auto b = getLocalBounds().toFloat().reduced (0.5f);
    b.setSize (juce::jmax (0.0f, b.getWidth()), juce::jmax (0.0f, b.getHeight()));
    if (b.isEmpty())
        return;
    drawBackground (g, b);

    // The areas are cut off one after another, and the step lane gets what is left. A compact
    // monitor 100 px high has 83 px inside its margins; header 12, footer 16 and gap 2 leave 53,
    // of which the window takes 18 and a gap 3, so the lane has 32. Each cut is limited to the
    // height still there, so a small monitor yields empty areas, which the lane, window and footer
    // skip.
    auto content = b.reduced (expandedView ? 10.0f : 8.0f);
    const auto header = content.removeFromTop (juce::jmin (content.getHeight(), expandedView ? 22.0f : 12.0f));
    const auto footer = content.removeFromBottom (juce::jmin (content.getHeight(), expandedView ? 34.0f : 16.0f));
    content.removeFromTop (juce::jmin (content.getHeight(), expandedView ? 4.0f : 2.0f));
    const auto m = content.getHeight();
    const auto window = content.removeFromBottom (juce::jmin (m, m * (expandedView ? 0.36f : 0.34f)));
    content.removeFromBottom (juce::jmin (content.getHeight(), expandedView ? 4.0f : 3.0f));

    if (expandedView)
        drawExpandedHeader (g, header);
    else
        drawCompactHeader (g, header);
    drawStepLane (g, content);
    drawCaptureWindow (g, window);
    // The compact layout sets aside its footer strip as well but draws nothing in it.
    if (expandedView)
        drawFooter (g, footer);
    // Comes last because it has to cover everything drawn before.
    if (bypassed)
        drawBypassedOverlay (g, b);
}

void FractureVisualizer::drawBackground (juce::Graphics& g, juce::Rectangle<float> r) const
{
    const auto d = dim();
    const juce::Rectangle<float> inner (r.getX() + 1.5f, r.getY() + 1.5f, juce::jmax (0.0f, r.getWidth() - 3.0f), juce::jmax (0.0f, r.getHeight() - 3.0f));
    const auto& skin = OMBRIX::UI::skinPaletteFor (this);
    const auto scaled = [d] (juce::Colour c)
    { return c.withMultipliedAlpha (d); };
    juce::Colour outerTop = scaled (kDarkTop), outerBottom = scaled (kDarkBottom), innerTop = scaled (kWarmTop), innerBottom = scaled (kDarkBottom);
    juce::Colour outline = juce::Colours::white.withAlpha (0.05f * d);
    // The light skin replaces the background and outline colours; bars, chips and texts keep their
    // gold and amber.
    if (skin.isLight())
    {
        outerTop = scaled (skin.visualizer.background);
        outerBottom = scaled (skin.visualizer.backgroundDeep);
        innerTop = scaled (skin.visualizer.fillTop);
        innerBottom = scaled (skin.visualizer.fillBottom);
        outline = skin.visualizer.frame.withAlpha (0.58f * d);
    }
    g.setGradientFill (juce::ColourGradient (outerTop, r.getTopLeft(), outerBottom, r.getBottomRight(), false));
    g.fillRoundedRectangle (r, 8.0f);
    g.setGradientFill (juce::ColourGradient (innerTop, inner.getTopLeft(), innerBottom, inner.getBottomRight(), false));
    g.fillRoundedRectangle (inner, 7.0f);
    g.setColour (outline);
    g.drawRoundedRectangle (r, 8.0f, 1.0f);

    // A gloss over the top 24 % of the height that fades to clear, limited to the inner plate so
    // it cannot spill below it.
    const auto hh = juce::jmin (inner.getHeight(), 0.24f * r.getHeight());
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.07f * d), inner.getCentreX(), inner.getY(), juce::Colours::transparentWhite,
                                             inner.getCentreX(), inner.getY() + hh, false));
    g.fillRoundedRectangle (inner.withHeight (hh), 7.0f);
}

void FractureVisualizer::drawCompactHeader (juce::Graphics& g, juce::Rectangle<float> r) const
{
    const auto d = dim();
    const auto tw = 0.42f * r.getWidth();
    g.setColour (kGold.withAlpha (0.92f * d));
    g.setFont (orbitronFont (10.5f, true));
    g.drawText ("STEP ENGINE", textBox (r.withWidth (tw)), juce::Justification::centredLeft, false);
    // The title takes 42 %, then the status chip is served before the mode chip. At a width of 150
    // the title has 63 and the status 54, which leaves the mode 33, of which 4 are the gap between
    // the chips.
    const auto rem = r.getWidth() - tw;
    const auto sw = juce::jmin (rem, 54.0f);
    const auto ow = juce::jmin (rem - sw, 60.0f);
    drawCompactChip (g, { r.getRight() - sw, r.getY(), sw, r.getHeight() }, getCompactStatusText());
    drawCompactChip (g, { r.getRight() - sw - ow, r.getY(), ow - juce::jmin (ow, 4.0f), r.getHeight() }, getCompactModeText());
}

void FractureVisualizer::drawCompactChip (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text) const
{
    // A chip squeezed to no width is left out together with its text.
    if (r.isEmpty())
        return;
    const auto d = dim();
    g.setColour (kGold.withAlpha (0.1f * d));
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (kPaleAmber.withAlpha (0.75f * d));
    g.drawRoundedRectangle (r, 5.0f, 1.0f);
    g.setColour (kPaleAmber.withAlpha (0.92f * d));
    g.setFont (orbitronFont (9.2f, true));
    g.drawText (text, textBox (r), juce::Justification::centred, false);
}

void FractureVisualizer::drawExpandedHeader (juce::Graphics& g, juce::Rectangle<float> r) const
{
    const auto d = dim();
    const auto tw = 0.32f * r.getWidth();
    g.setColour (kGold.withAlpha (0.92f * d));
    g.setFont (orbitronFont (11.0f, true));
    g.drawText ("FRACTURE MONITOR", textBox (r.withWidth (tw)), juce::Justification::centredLeft, false);

    const auto rem = r.getWidth() - tw;
    // Widths are handed out from the right, so a narrow header shortens the clock chip first. At
    // 600 px the title takes 192, the other three chips 76, 108 and 108, and the clock chip gets
    // 116 instead of 118.
    const auto wD = juce::jmin (rem, 76.0f);
    const auto wC = juce::jmin (rem - wD, 108.0f);
    const auto wB = juce::jmin (rem - wD - wC, 108.0f);
    const auto wA = juce::jmin (rem - wD - wC - wB, 118.0f);
    auto strip = r;
    // Cuts a chip from the right end of the strip. The 5 px gap comes out of the chip's own width,
    // so the widths above still add up.
    const auto take = [&strip] (float w, bool gap)
    {
        auto chip = strip.removeFromRight (juce::jmax (0.0f, w));
        if (gap)
            chip.removeFromLeft (juce::jmin (chip.getWidth(), 5.0f));
        return chip;
    };
    // Every call shortens the strip, so the order of these calls is the order of the chips from
    // right to left.
    const auto direction = take (wD, true), capture = take (wC, true), host = take (wB, true), clockChip = take (wA, false);

    drawStatusChip (g, clockChip, getClockChipText(), smoothSync > 0.5f ? 1.0f : 0.82f);
    // The emphasis follows the cases of getHostChipText(): lowest on the local clock, 1 while
    // acquiring, and up to 1.2 at the start of a lock flash.
    float hostEmphasis = 1.0f;
    if (smoothSync <= 0.5f)
        hostEmphasis = 0.82f;
    else if (smoothHostPlaying <= 0.5f)
        hostEmphasis = 0.92f;
    else if (smoothHostLocked > 0.5f)
        hostEmphasis = 1.02f + 0.18f * lockFlash;
    drawStatusChip (g, host, getHostChipText(), hostEmphasis);
    const auto captureEmphasis = holdShowing() ? 0.96f + 0.18f * holdFlash : smoothConfidence >= kConfidentAt ? 0.78f + 0.22f * lockFlash
                                                                                                              : 0.86f;
    drawStatusChip (g, capture, getCaptureChipText(), captureEmphasis);
    drawStatusChip (g, direction, getDirectionChipText(), smoothReversed > 0.5f ? 1.0f : 0.84f);
}

void FractureVisualizer::drawStatusChip (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text, float emphasis) const
{
    if (r.isEmpty())
        return;
    const auto d = dim();
    // t runs from 0 to 0.5. At the highest emphasis of 1.2 the outline's alpha is 0.64 + 0.18 =
    // 0.82 before dimming.
    const auto t = juce::jlimit (0.7f, 1.2f, emphasis) - 0.7f;
    g.setColour (kGold.withAlpha ((0.08f + 0.06f * t) * d));
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (kPaleAmber.withAlpha ((0.64f + 0.36f * t) * d));
    g.drawRoundedRectangle (r, 5.0f, 1.0f);
    g.setColour (kPaleAmber.withAlpha (juce::jmin (1.0f, (0.84f + 0.24f * t)) * d));
    g.setFont (orbitronFont (9.2f, true));
    g.drawText (text, textBox (r), juce::Justification::centred, false);
}

void FractureVisualizer::drawStepLane (juce::Graphics& g, juce::Rectangle<float> r) const
{
    if (r.isEmpty())
        return;
    const auto d = dim();
    g.setColour (juce::Colours::white.withAlpha (0.035f * d));
    g.fillRoundedRectangle (r, 6.0f);
    // A sixteenth of the width that remains after 15 gaps of 3 px, or 4 px when expanded. A
    // compact lane of 189 px gives bars of 9 px.
    const float barW = juce::jmax ((r.getWidth() - (expandedView ? 60.0f : 45.0f)) * 0.0625f, 3.0f);
    const float gap = expandedView ? 4.0f : 3.0f, inset = expandedView ? 6.0f : 4.0f;
    const float maxH = r.getHeight() - (expandedView ? 16.0f : 10.0f);
    const float baseline = r.getBottom() - inset;
    // Keeps 0.18 at rest, so the last bar stays marked even when nothing fires.
    const float glow = juce::jlimit (0.0f, 1.0f, 0.82f * smoothFired + 0.18f);
    const auto white = juce::Colours::white;

    for (int i = 0; i < FractureTelemetryFrame::kHistorySize; ++i)
    {
        const auto& s = smoothSteps[(size_t) i];
        // The last slot is the current step; it alone gets the stronger outline, the glow and the
        // sheen.
        const bool accented = i == FractureTelemetryFrame::kHistorySize - 1;
        // The floor of 0.1, with the 5 px minimum height below, keeps a silent step visible as a
        // stub.
        const float f = s.fired, v = s.reversed, lv = juce::jmax (s.level, 0.1f);
        const float x = r.getX() + (float) i * (barW + gap);
        const float barH = juce::jmax (lv * maxH, 5.0f), top = baseline - barH;
        const juce::Rectangle<float> bar (x, top, barW, barH);

        // The slot spans the full bar width and shows the level. The gate block is painted over
        // it, so the uncovered part on the right is the closed share of the step.
        auto slot = kGold.withAlpha ((0.05f + 0.14f * lv + 0.12f * f) * d);
        if (v > 0.5f)
            slot = slot.interpolatedWith (white, 0.1f);
        if (accented)
            slot = slot.interpolatedWith (kPaleAmber.withAlpha (0.18f * d), 0.18f * glow);
        g.setColour (slot);
        g.fillRoundedRectangle (bar, 2.5f);
        g.setColour (kPaleAmber.withAlpha (juce::jmin (1.0f, (0.1f + 0.16f * lv + 0.18f * f + (accented ? 0.1f * glow : 0.0f))) * d));
        g.drawRoundedRectangle (bar, 2.5f, accented ? 1.05f : 0.85f);

        const float gc = juce::jlimit (0.0f, 1.0f, s.gate);
        // A gate that is barely open gets a minimum width so it can be seen: in a 9 px bar a gate
        // of 0.1 would be 0.9 px and is drawn 3.24 px wide. A gate of 0.001 or less draws no
        // block.
        const float gw = gc <= 0.001f ? 0.0f : juce::jmax (gc * barW, juce::jmin (expandedView ? 7.0f : 5.0f, 0.36f * barW));
        const float u = juce::jmin (barW, gw);
        if (u > 0.0f)
        {
            auto block = kGold.withAlpha (juce::jmin (1.0f, 0.18f + 0.7f * f) * d);
            if (v > 0.5f)
                block = block.interpolatedWith (white, 0.18f);
            if (accented)
                block = block.interpolatedWith (kPaleAmber.withAlpha (0.16f * d), 0.22f * glow);
            g.setColour (block);
            g.fillRoundedRectangle ({ x, top, u, barH }, 2.5f);
            g.setColour (kPaleAmber.withAlpha (juce::jmin (1.0f, 0.3f + 0.55f * f + (accented ? 0.1f * glow : 0.0f)) * d));
            // A brighter cap on the top quarter of the block, at least 2.2 px high so that it
            // survives on short bars.
            g.fillRoundedRectangle ({ x, top, u, juce::jmax (0.26f * barH, 2.2f) }, 2.0f);
            if (accented)
            {
                // Insets the sheen by 1.2 px at the sides and 12 % of the height above and below;
                // a block too small for that goes without.
                const float dd = juce::jmax (0.12f * barH, 1.0f), sw = juce::jmax (u - 2.4f, 0.0f), sh = juce::jmax (barH - 2.0f * dd, 0.0f);
                if (sw > 0.0f && sh > 0.0f)
                {
                    // The one place that reads pulse. tick() keeps repainting for it while steps
                    // fire and this slot's gate is open.
                    g.setGradientFill (juce::ColourGradient (kPaleAmber.withAlpha ((0.08f + 0.08f * pulse) * glow * d), x + 1.2f, top + dd,
                                                             juce::Colours::transparentBlack, x + 1.2f + sw, top + dd + sh, false));
                    g.fillRoundedRectangle ({ x + 1.2f, top + dd, sw, sh }, 2.0f);
                }
            }
            // Marks where the gate closes, but only if it does so at least a pixel before the
            // bar's end, where the line would merge with the outline.
            if (expandedView && u < barW - 1.0f && barH > 2.0f)
            {
                g.setColour (kPaleAmber.withAlpha ((0.34f + 0.3f * f) * d));
                g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (x + u), top + 1.0f, 1.0f, barH - 2.0f));
            }
        }
        if (v > 0.5f)
        {
            // An arrow pointing left: the shaft and the upper half of its head in one stroke, the
            // lower half in a second.
            juce::Path arrow;
            arrow.startNewSubPath (x + barW - 3.0f, top + 7.0f);
            arrow.lineTo (x + 3.0f, top + 7.0f);
            arrow.lineTo (x + 6.0f, top + 4.0f);
            arrow.startNewSubPath (x + 3.0f, top + 7.0f);
            arrow.lineTo (x + 6.0f, top + 10.0f);
            g.setColour (white.withAlpha (0.8f * d));
            g.strokePath (arrow, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }
    }
    if (expandedView)
    {
        g.setColour (kGold.withAlpha (0.08f * d));
        // A meter along the lane's bottom edge for the module's overall gate, apart from the gates
        // of the single steps.
        g.fillRoundedRectangle ({ r.getX(), r.getBottom() - 8.0f, juce::jlimit (0.0f, 1.0f, smoothGate) * r.getWidth(), 4.0f }, 2.0f);
    }
}

void FractureVisualizer::drawCaptureWindow (juce::Graphics& g, juce::Rectangle<float> r) const
{
    if (r.isEmpty())
        return;
    const auto d = dim();
    g.setColour (juce::Colours::black.withAlpha (0.14f * d));
    g.fillRoundedRectangle (r, 5.0f);

    // The box stays centred and grows to both sides with the slice length.
    const float winW = r.getWidth() * getWindowShare();
    const juce::Rectangle<float> box (r.getCentreX() - winW * 0.5f, r.getY() + 2.0f, winW, r.getHeight() - 4.0f);
    g.setColour (kGold.withAlpha ((expandedView ? 0.065f : 0.05f) * d));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (kPaleAmber.withAlpha ((expandedView ? 0.34f : 0.26f) * d));
    g.drawRoundedRectangle (box, 4.0f, 1.0f);
    const float edgeTop = box.getY() + 1.5f, edgeHeight = box.getHeight() - 3.0f;
    // The edges are inset by 3.5 px at top and bottom in total, so an area of 7 px or less has no
    // room for them.
    if (edgeHeight > 0.0f)
    {
        g.setColour (kPaleAmber.withAlpha ((expandedView ? 0.62f : 0.52f) * d));
        // Rounding x to a whole unit keeps the 1 px line from smearing over two columns at a scale
        // of 1.
        g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (box.getX()), edgeTop, 1.0f, edgeHeight));
        g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (box.getX() + winW), edgeTop, 1.0f, edgeHeight));
    }
    if (expandedView)
    {
        g.setColour (kPaleAmber.withAlpha (0.64f * d));
        g.setFont (orbitronFont (8.0f, false));
        g.drawText ("WINDOW",
                    juce::Rectangle<int> (juce::roundToInt (box.getX() + 6.0f), juce::roundToInt (box.getY()), juce::jmax (0, juce::roundToInt (winW - 12.0f)),
                                          juce::jmax (0, juce::roundToInt (juce::jmin (box.getHeight(), 12.0f)))),
                    juce::Justification::centredRight, false);
    }

    juce::Path wave;
    const float midY = r.getY() + r.getHeight() * 0.5f;
    for (int j = 0; j < FractureTelemetryFrame::kPreviewSize; ++j)
    {
        // Point 0 lies 2 px inside the left edge and point 127 lies 2 px inside the right.
        const float x = r.getX() + 2.0f + ((float) j / 127.0f) * (r.getWidth() - 4.0f);
        // Full scale reaches 36 % of the height to either side of the middle. The minus sign is
        // needed because y grows downwards.
        const float y = midY - 0.36f * r.getHeight() * smoothPreview[(size_t) j];
        j == 0 ? wave.startNewSubPath (x, y) : wave.lineTo (x, y);
    }
    g.setColour (juce::Colours::white.withAlpha (0.08f * d));
    g.fillRect (juce::Rectangle<float> (r.getX(), (float) juce::roundToInt (midY), r.getWidth(), 1.0f));
    g.setColour (kGold.withAlpha (0.1f * d));
    g.fillRoundedRectangle ({ box.getX(), r.getCentreY() - 1.0f, winW, 2.0f }, 1.0f);
    // The same path is stroked twice: a wide faint line for the glow, then a thin bright one,
    // which must come second to stay on top.
    g.setColour (kGold.withAlpha (0.22f * d));
    g.strokePath (wave, juce::PathStrokeType (expandedView ? 2.4f : 1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (kPaleAmber.withAlpha (0.85f * d));
    g.strokePath (wave, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    auto rest = r;
    if (const auto status = getStatusLineText(); status.isNotEmpty())
    {
        // The status strip is cut from the top, so the spread lines further down start below the
        // text and do not cross it.
        const auto strip = rest.removeFromTop (juce::jmin (rest.getHeight(), 14.0f));
        // Tests the cases in the order of getStatusLineText(); a change there has to be made here
        // too, or a text gets another case's brightness.
        const float alpha = holdShowing() ? 0.72f + 0.22f * holdFlash : smoothConfidence < kConfidentAt ? 0.78f
                                                                                                        : 0.62f + 0.24f * lockFlash;
        g.setColour (kPaleAmber.withAlpha (juce::jmin (1.0f, alpha) * d));
        g.setFont (orbitronFont (8.3f, true));
        g.drawText (status,
                    juce::Rectangle<int> (juce::roundToInt (strip.getX() + 6.0f), juce::roundToInt (strip.getY()),
                                          juce::jmax (0, juce::roundToInt (strip.getWidth() - 12.0f)), juce::roundToInt (strip.getHeight())),
                    juce::Justification::topRight, false);
    }
    if (expandedView && rest.getHeight() > 4.0f)
    {
        // Two lines move apart with the spread: none puts both at the centre, and 0.5 in a width
        // of 200 puts them 24 px to either side.
        const float off = 0.24f * rest.getWidth() * smoothSpread;
        g.setColour (kPaleAmber.withAlpha (0.6f * d));
        for (const float cx : { rest.getCentreX() - off, rest.getCentreX() + off })
            g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (cx), rest.getY() + 2.0f, 1.0f, rest.getHeight() - 4.0f));
    }
}

void FractureVisualizer::drawFooter (juce::Graphics& g, juce::Rectangle<float> r) const
{
    if (r.isEmpty())
        return;
    // Four equal cells with three gaps of 6 px: a footer of 418 px gives cells of 100. The last
    // cell takes what is left, so rounding errors end up there.
    const float e = (r.getWidth() - 18.0f) * 0.25f;
    auto rest = r;
    std::array<juce::Rectangle<float>, 4> cells;
    for (size_t i = 0; i < 3; ++i)
    {
        cells[i] = rest.removeFromLeft (juce::jmax (0.0f, juce::jmin (rest.getWidth(), e)));
        rest.removeFromLeft (juce::jmin (rest.getWidth(), 6.0f));
    }
    cells[3] = rest;
    // The cells print eased values, so a jump in a setting counts up or down over a few ticks.
    drawStatCell (g, cells[0], "SLICE", juce::String (juce::roundToInt (smoothSliceMs)) + " ms");
    drawStatCell (g, cells[1], "LOOPS", juce::String (juce::roundToInt (smoothRepeats)) + "x");
    drawStatCell (g, cells[2], "SPREAD", juce::String (juce::roundToInt (smoothSpread * 100.0f)) + "%");
    drawStatCell (g, cells[3], "MIX", juce::String (juce::roundToInt (smoothMix * 100.0f)) + "%");
}

void FractureVisualizer::drawStatCell (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& label, const juce::String& value) const
{
    if (r.isEmpty())
        return;
    const auto d = dim();
    g.setColour (kGold.withAlpha (0.08f * d));
    g.fillRoundedRectangle (r, 4.5f);
    g.setColour (kGold.withAlpha (0.35f * d));
    g.drawRoundedRectangle (r, 4.5f, 1.0f);
    const int X = juce::roundToInt (r.getX()), Y = juce::roundToInt (r.getY()), W = juce::roundToInt (r.getWidth()), H = juce::roundToInt (r.getHeight());
    // The label gets up to 10 px and the value the rest: a cell 34 px high has 28 inside its
    // margins, which leaves 18 for the value. In a very low cell the label is served first.
    const int inner = juce::jmax (0, H - 6), lh = juce::jmin (inner, 10);
    g.setColour (juce::Colours::white.withAlpha (0.58f * d));
    g.setFont (orbitronFont (8.5f, false));
    g.drawText (label, juce::Rectangle<int> (X + 6, Y + 3, juce::jmax (0, W - 12), lh), juce::Justification::centredLeft, false);
    g.setColour (kPaleAmber.withAlpha (0.95f * d));
    g.setFont (orbitronFont (11.0f, true));
    g.drawText (value, juce::Rectangle<int> (X + 6, Y + 3 + lh, juce::jmax (0, W - 12), inner - lh), juce::Justification::centredLeft, false);
}

void FractureVisualizer::drawBypassedOverlay (juce::Graphics& g, juce::Rectangle<float> b) const
{
    // The alphas here are fixed and do not pass through dim(), unlike those of the other drawing
    // functions.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 117));
    g.fillRoundedRectangle (b, 8.0f);
    g.setColour (kPaleAmber.withAlpha ((juce::uint8) 224));
    g.setFont (orbitronFont (expandedView ? 13.0f : 11.0f, true));
    g.drawText ("BYPASSED", textBox (b), juce::Justification::centred, false);
}
} // namespace Vavavovuz
