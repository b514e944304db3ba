// What lies under the pointer on the dynamics visualiser and how a drag turns pointer movement into a
// parameter value. Every drag reports Begin at the press, Drag while moving and End at the release,
// or at once when the view hides or goes away mid-drag, so the owner's host gesture always closes.
#include "ui/fx/DynamicsVisualizer.h"

#include "ui/fx/DynamicsVisualizerDrawing.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
bool containsHalfOpen (juce::Rectangle<float> r, juce::Point<float> p) noexcept
{
    // Right and bottom edges are excluded, so a point on the border between two touching
    // rectangles belongs to just one of them.
    return p.x >= r.getX() && p.x < r.getRight() && p.y >= r.getY() && p.y < r.getBottom();
}

juce::MouseCursor cursorFor (DynamicsVisualizer::DragTarget target)
{
    using T = DynamicsVisualizer::DragTarget;
    // The cursor follows the axis that applyDrag reads: x for threshold, balance and crossovers, y
    // for ceiling and trims. There is no default case, so a compiler can warn when a new target is
    // left out.
    switch (target)
    {
        case T::Threshold:
        case T::UpDownBalance:
        case T::LowCrossover:
        case T::HighCrossover:
            return juce::MouseCursor::LeftRightResizeCursor;
        case T::Ceiling:
        case T::LowTrim:
        case T::MidTrim:
        case T::HighTrim:
            return juce::MouseCursor::UpDownResizeCursor;
        case T::None:
            break;
    }
    return juce::MouseCursor::NormalCursor;
}
} // namespace

// Tests in order of priority and returns the first hit: the band strip's cells, then in the graph
// the crossovers, the trims and last the ceiling and threshold. Hover and press both use it, so
// the cursor foretells what a press will grab.
DynamicsVisualizer::DragTarget DynamicsVisualizer::findDragTarget (juce::Point<float> p)
{
    // The pointer can arrive before a paint has computed the layout, so it is computed here on
    // demand. If that still gives no valid layout, nothing can be hit.
    if (! layoutValid)
        computeLayout();
    if (! layoutValid)
        return DragTarget::None;
    const auto t = expanded ? 10.0f : 12.0f;
    const int band = settings.bandMode;
    // Either the settings or the latest frame can switch on the multiband view. applyDrag makes
    // the same test before it moves a multiband target.
    const bool multiband = settings.multiband || DynamicsFrameReadings::multiband (frame);
    if (multiband)
        for (int i = 0; i < 6; ++i)
        {
            // Cells are widened by 2 px, and where that makes neighbours overlap the lower index
            // wins. A hit always returns, even with None, so an inactive cell never falls through
            // to the graph.
            const auto cell = bandStripCell (i);
            if (cell.isEmpty() || ! containsHalfOpen (cell.expanded (2.0f), p))
                continue;
            switch (i)
            {
                case 0:
                    return DragTarget::UpDownBalance;
                case 1:
                    return band >= 1 ? DragTarget::LowCrossover : DragTarget::None;
                case 2:
                    return band == 2 ? DragTarget::HighCrossover : DragTarget::None;
                case 3:
                    return band >= 1 ? DragTarget::LowTrim : DragTarget::None;
                case 4:
                    // The trim cells close up when there is no mid band: with two bands, cell 4
                    // holds the high trim and cell 5 nothing; with three, they hold mid and high.
                    return band == 1 ? DragTarget::HighTrim : (band == 2 ? DragTarget::MidTrim : DragTarget::None);
                default:
                    return band == 2 ? DragTarget::HighTrim : DragTarget::None;
            }
        }
    if (! containsHalfOpen (layout.graphArea, p))
        return DragTarget::None;
    if (multiband)
    {
        if (band != 1 && band != 2)
            return DragTarget::None;
        const auto c = crossoverPositions();
        // Crossovers go before trims because in a narrow band the centre line can lie within reach
        // of a marker. If both crossovers are within reach, the low one wins.
        if (std::abs (p.x - c.x1) <= t)
            return DragTarget::LowCrossover;
        if (band == 2 && std::abs (p.x - c.x2) <= t)
            return DragTarget::HighCrossover;
        // Trims get a wider reach, 14 px expanded and 16.8 px compact. Only the horizontal
        // distance counts, so the handle can be taken anywhere along the band's centre line.
        const auto t2 = 1.4f * t;
        const auto near = [&p, t2] (juce::Rectangle<float> region)
        { return region.getWidth() > 0.0f && std::abs (p.x - region.getCentreX()) <= t2; };
        if (near (c.low))
            return DragTarget::LowTrim;
        if (near (band == 2 ? c.mid : c.high))
            return band == 2 ? DragTarget::MidTrim : DragTarget::HighTrim;
        if (band == 2 && near (c.high))
            return DragTarget::HighTrim;
    }
    const auto dy = std::abs (p.y - dbToY (settings.ceilingDb));
    const auto dx = std::abs (p.x - dbToX (settings.thresholdDb));
    // Near the crossing of the two lines the closer one wins, and a tie goes to the threshold.
    // With a reach of 10 and dy = 4, dx = 3 picks the threshold and dx = 6 the ceiling.
    if (dy <= t)
        return dx > t || dx > dy ? DragTarget::Ceiling : DragTarget::Threshold;
    return dx <= t ? DragTarget::Threshold : DragTarget::None;
}

// The pointer is null only for None, so callers rule out None before dereferencing it. The
// callback it points to may still be empty and needs its own test.
DynamicsVisualizer::DragCallback* DynamicsVisualizer::callbackOf (DragTarget target) noexcept
{
    switch (target)
    {
        case DragTarget::Threshold:
            return &onThresholdDrag;
        case DragTarget::Ceiling:
            return &onCeilingDrag;
        case DragTarget::UpDownBalance:
            return &onUpDownBalanceDrag;
        case DragTarget::LowCrossover:
            return &onLowCrossoverDrag;
        case DragTarget::HighCrossover:
            return &onHighCrossoverDrag;
        case DragTarget::LowTrim:
            return &onLowTrimDrag;
        case DragTarget::MidTrim:
            return &onMidTrimDrag;
        case DragTarget::HighTrim:
            return &onHighTrimDrag;
        case DragTarget::None:
            break;
    }
    return nullptr;
}

float DynamicsVisualizer::valueOf (DragTarget target) const noexcept
{
    switch (target)
    {
        case DragTarget::Threshold:
            return settings.thresholdDb;
        case DragTarget::Ceiling:
            return settings.ceilingDb;
        case DragTarget::UpDownBalance:
            return settings.upDownBalance;
        case DragTarget::LowCrossover:
            return settings.lowCrossoverHz;
        case DragTarget::HighCrossover:
            return settings.highCrossoverHz;
        case DragTarget::LowTrim:
            return settings.lowTrimDb;
        case DragTarget::MidTrim:
            return settings.midTrimDb;
        case DragTarget::HighTrim:
            return settings.highTrimDb;
        case DragTarget::None:
            break;
    }
    return 0.0f;
}

// Threshold and ceiling follow the pointer's absolute position. The other targets add the movement
// since the press to the values saved by mouseDown, so rounding can't build up over many events.
// Settings are written before the callback runs, and the view shows the new value without waiting
// for the owner.
void DynamicsVisualizer::applyDrag (juce::Point<float> p, DragPhase phase)
{
    const auto report = [phase] (DragCallback& callback, float value)
    {
        if (callback)
            callback (value, phase);
    };
    const auto& r = layout.graphArea;
    switch (activeTarget)
    {
        case DragTarget::Threshold:
        {
            // Turns the position into a share of the 66 dB axis: halfway gives 0.5 * 66 - 60 = -27
            // dB. The axis runs to +6 but the value stops at 0, so the last eleventh of the width
            // holds 0 dB. The minimum width of 1 prevents a division by zero.
            const auto v = juce::jlimit (-60.0f, 0.0f, juce::jlimit (0.0f, 1.0f, (p.x - r.getX()) / juce::jmax (r.getWidth(), 1.0f)) * 66.0f - 60.0f);
            settings.thresholdDb = v;
            report (onThresholdDrag, v);
            break;
        }
        case DragTarget::Ceiling:
        {
            // y grows downwards, so the height is measured up from the bottom edge. Every position
            // below 36 / 66 of the height gives the lower limit of -24 dB.
            const auto v = juce::jlimit (-24.0f, 0.0f, juce::jlimit (0.0f, 1.0f, (r.getBottom() - p.y) / juce::jmax (r.getHeight(), 1.0f)) * 66.0f - 60.0f);
            settings.ceilingDb = v;
            report (onCeilingDrag, v);
            break;
        }
        case DragTarget::None:
            break;
        default:
        {
            if (! (settings.multiband || DynamicsFrameReadings::multiband (frame)))
                break;
            const auto dx = p.x - dragStart.x;
            const auto dy = (p.y - dragStart.y) * 0.06f;
            // The number of pixels that sweeps a crossover's full range: a drag begun in the strip
            // moves faster than one begun in the graph. It depends on where the press was, so the
            // speed doesn't change when the pointer crosses over.
            const auto span = dragStartedInBandStrip ? 320.0f : 420.0f;
            if (activeTarget == DragTarget::UpDownBalance)
            {
                // The full range of -1 to +1 takes 280 px, so 70 px to the right adds 0.5.
                settings.upDownBalance = juce::jlimit (-1.0f, 1.0f, dragStartBalance + dx * 2.0f / 280.0f);
                report (onUpDownBalanceDrag, settings.upDownBalance);
            }
            else if (activeTarget == DragTarget::LowCrossover && settings.bandMode == 1)
            {
                // One split: its mean moves on the log axis, the two crossovers keep their ratio until one
                // meets its limit, then the other takes up the movement.
                const auto m0 = std::sqrt (60.0f * 800.0f), m1 = std::sqrt (400.0f * 8000.0f);
                const auto m = juce::jlimit (m0, m1, DynamicsDrawing::splitMeanFrequency (dragStartLowCrossoverHz, dragStartHighCrossoverHz));
                // u is the mean's place between its limits on a log scale, from 0 to 1. Equal
                // pointer steps therefore multiply the frequency by equal factors.
                const auto u = juce::jlimit (0.0f, 1.0f, std::log (m / m0) / std::log (m1 / m0) + dx / span);
                const auto mean = juce::jlimit (m0, m1, m0 * std::pow (m1 / m0, u));
                const auto ratio = std::sqrt (juce::jmax (juce::jlimit (800.0f, 8000.0f, dragStartHighCrossoverHz)
                                                              / juce::jlimit (60.0f, 400.0f, dragStartLowCrossoverHz),
                                                          0.000001f));
                // The ratio is the square root of high / low, so low times high equals the mean
                // squared. Starting from 200 and 3200 Hz it is 4, and a mean of 800 gives both
                // back.
                auto low = mean / ratio, high = mean * ratio;
                if (low < 60.0f)
                {
                    // The other crossover is recomputed so that the mean stays where the pointer
                    // put it. From 100 and 6400 Hz, a mean of 400 would need a low of 50; low
                    // stops at 60 and high becomes 160000 / 60, about 2667 Hz.
                    low = 60.0f;
                    high = mean * mean / 60.0f;
                }
                else if (low > 400.0f)
                {
                    low = 400.0f;
                    high = mean * mean / 400.0f;
                }
                if (high < 800.0f)
                {
                    high = 800.0f;
                    low = mean * mean / 800.0f;
                }
                else if (high > 8000.0f)
                {
                    high = 8000.0f;
                    low = mean * mean / 8000.0f;
                }
                // The last clamp catches rounding at the limits. The locals take the same values
                // because the report of high must not read settings after the first callback.
                low = settings.lowCrossoverHz = juce::jlimit (60.0f, 400.0f, low);
                high = settings.highCrossoverHz = juce::jlimit (800.0f, 8000.0f, high);
                // The owner may push its settings back from inside the first call: report what was dragged.
                report (onLowCrossoverDrag, low);
                report (onHighCrossoverDrag, high);
            }
            else if (activeTarget == DragTarget::LowCrossover)
            {
                const auto start = juce::jlimit (60.0f, 400.0f, dragStartLowCrossoverHz);
                // The same log mapping for one crossover: from 60 Hz, 210 px in the graph is half
                // the range and gives about 155 Hz, not the arithmetic middle of 230.
                const auto u = juce::jlimit (0.0f, 1.0f, std::log (start / 60.0f) / std::log (400.0f / 60.0f) + dx / span);
                settings.lowCrossoverHz = juce::jlimit (60.0f, 400.0f, 60.0f * std::pow (400.0f / 60.0f, u));
                report (onLowCrossoverDrag, settings.lowCrossoverHz);
            }
            else if (activeTarget == DragTarget::HighCrossover)
            {
                const auto start = juce::jlimit (800.0f, 8000.0f, dragStartHighCrossoverHz);
                const auto u = juce::jlimit (0.0f, 1.0f, std::log (start / 800.0f) / std::log (10.0f) + dx / span);
                settings.highCrossoverHz = juce::jlimit (800.0f, 8000.0f, 800.0f * std::pow (10.0f, u));
                report (onHighCrossoverDrag, settings.highCrossoverHz);
            }
            else
            {
                const bool low = activeTarget == DragTarget::LowTrim, mid = activeTarget == DragTarget::MidTrim;
                auto& trim = low ? settings.lowTrimDb : (mid ? settings.midTrimDb : settings.highTrimDb);
                // Moving up makes dy negative, so subtracting it raises the trim: 50 px up adds 3
                // dB.
                trim = juce::jlimit (-12.0f, 12.0f, (low ? dragStartLowTrimDb : (mid ? dragStartMidTrimDb : dragStartHighTrimDb)) - dy);
                report (*callbackOf (activeTarget), trim);
            }
            break;
        }
    }
    repaint();
}

void DynamicsVisualizer::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (cursorFor (findDragTarget (e.position)));
}

void DynamicsVisualizer::mouseExit (const juce::MouseEvent&)
{
    // A drag may leave the component, and the resize cursor then stays until the release.
    if (activeTarget == DragTarget::None)
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void DynamicsVisualizer::mouseDown (const juce::MouseEvent& e)
{
    activeTarget = findDragTarget (e.position);
    if (activeTarget == DragTarget::None)
        return;
    // Saved for all targets at once, before any callback can change the settings. applyDrag
    // measures relative drags from these values until the release.
    dragStart = e.position;
    dragStartedInBandStrip = layout.bandStripArea.contains (e.position);
    dragStartBalance = settings.upDownBalance;
    dragStartLowCrossoverHz = settings.lowCrossoverHz;
    dragStartHighCrossoverHz = settings.highCrossoverHz;
    dragStartLowTrimDb = settings.lowTrimDb;
    dragStartMidTrimDb = settings.midTrimDb;
    dragStartHighTrimDb = settings.highTrimDb;
    if (activeTarget == DragTarget::Threshold || activeTarget == DragTarget::Ceiling)
    {
        // These two jump to the pointer on the press, so Begin already carries a new value. The
        // other targets report their current value and change only with movement.
        applyDrag (e.position, DragPhase::Begin);
    }
    else if (activeTarget == DragTarget::LowCrossover && settings.bandMode == 1)
    {
        // The split moves two parameters, so both gestures are opened. The copies are taken first
        // because the first callback may change the settings.
        const auto low = settings.lowCrossoverHz, high = settings.highCrossoverHz;
        if (onLowCrossoverDrag)
            onLowCrossoverDrag (low, DragPhase::Begin);
        if (onHighCrossoverDrag)
            onHighCrossoverDrag (high, DragPhase::Begin);
    }
    else if (auto& callback = *callbackOf (activeTarget))
    {
        callback (valueOf (activeTarget), DragPhase::Begin);
    }
    else
    {
        applyDrag (e.position, DragPhase::Begin);
    }
    repaint();
}

void DynamicsVisualizer::mouseDrag (const juce::MouseEvent& e)
{
    if (activeTarget != DragTarget::None)
        applyDrag (e.position, DragPhase::Drag);
}

void DynamicsVisualizer::mouseUp (const juce::MouseEvent& e)
{
    if (activeTarget == DragTarget::None)
        return;
    // The final value must be applied while the target is still set, since applyDrag chooses its
    // branch by it.
    applyDrag (e.position, DragPhase::End);
    activeTarget = DragTarget::None;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void DynamicsVisualizer::endActiveDrag()
{
    // The target is cleared before any callback runs. If a callback hides the view and leads back
    // here, or the release arrives later, None is found and End isn't reported twice.
    const auto target = std::exchange (activeTarget, DragTarget::None);
    if (target == DragTarget::None)
        return;
    if (target == DragTarget::LowCrossover && settings.bandMode == 1)
    {
        // There is no pointer position here, so End repeats the last values held in settings. The
        // split closes both of the gestures that mouseDown opened.
        const auto low = settings.lowCrossoverHz, high = settings.highCrossoverHz;
        if (onLowCrossoverDrag)
            onLowCrossoverDrag (low, DragPhase::End);
        if (onHighCrossoverDrag)
            onHighCrossoverDrag (high, DragPhase::End);
    }
    else if (auto& callback = *callbackOf (target))
    {
        callback (valueOf (target), DragPhase::End);
    }
    repaint();
}

void DynamicsVisualizer::visibilityChanged()
{
    if (! isVisible())
        endActiveDrag();
}

void DynamicsVisualizer::parentHierarchyChanged()
{
    // Being removed from a parent can take the view off screen without changing its own visible
    // flag, so this tests isShowing and not isVisible.
    if (! isShowing())
        endActiveDrag();
}
} // namespace Vavavovuz
