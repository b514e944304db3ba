/*
 * Turns presses, drags, wheel steps and resets on a lane into host-notified parameter changes, and
 * keeps the eased numbers a ring is drawn from. User input passes through beginGesture, setValue
 * and endGesture; setValue writes the parameter and also stores the value for display.
 * updateDisplay then takes either the held drag value or the parameter for each lane. gestureOpen
 * and gestureLane record the one open gesture, while draggedLane tells drag() which lane the
 * pointer holds.
 */
#include "ui/performance/PerformanceMacroLanes.h"

namespace OMBRIX::UI::Performance
{
namespace
{
bool validLane (int lane) noexcept
{
    return lane >= 0 && lane < PerformanceMacroLanes::kLanes;
}
} // namespace

PerformanceMacroLanes::PerformanceMacroLanes (juce::AudioProcessorValueTreeState& state) : parameters (state) {}

PerformanceMacroLanes::~PerformanceMacroLanes()
{
    endOpenGesture();
}

juce::RangedAudioParameter* PerformanceMacroLanes::parameter (int lane) const
{
    return validLane (lane) ? parameters.getParameter ("MACRO" + juce::String (lane + 1)) : nullptr;
}

float PerformanceMacroLanes::parameterValue (int lane) const
{
    if (auto* p = parameter (lane))
        return juce::jlimit (0.0f, 1.0f, p->convertFrom0to1 (p->getValue()));
    return 0.0f;
}

float PerformanceMacroLanes::defaultValue (int lane) const
{
    if (auto* p = parameter (lane))
        return juce::jlimit (0.0f, 1.0f, p->convertFrom0to1 (p->getDefaultValue()));
    return 0.0f;
}

juce::String PerformanceMacroLanes::defaultName (int lane)
{
    static const char* const names[] = { "EVOLUTION", "MORPH", "ENERGY", "TEXTURE", "SPACE", "PULSE", "CHAOS", "OUTPUT" };
    return validLane (lane) ? names[lane] : "MACRO";
}

juce::String PerformanceMacroLanes::label (int lane) const
{
    if (! validLane (lane))
        return "MACRO";
    const auto text = parameters.state.getProperty ("MACRO" + juce::String (lane + 1) + "_LABEL").toString().trim();
    return text.isNotEmpty() ? text.toUpperCase() : defaultName (lane);
}

void PerformanceMacroLanes::beginGesture (int lane)
{
    if (! validLane (lane))
        return;
    if (gestureOpen && gestureLane == lane)
        return;
    endOpenGesture();
    if (auto* p = parameter (lane))
        p->beginChangeGesture();
    gestureLane = lane;
    gestureOpen = true;
}

void PerformanceMacroLanes::setValue (int lane, float v)
{
    if (! validLane (lane))
        return;
    // jlimit alone would let NaN through to the host, so a value that is not finite becomes 0
    // first.
    v = juce::jlimit (0.0f, 1.0f, std::isfinite (v) ? v : 0.0f);
    const auto i = (size_t) lane;
    dragValue[i] = v;
    dragging[i] = true;
    // Must be read before smoothed is overwritten on the next line, or the difference would be 0.
    // A jump from 0.40 to 0.45 gives a velocity of 1.5.
    velocity[i] = 30.0f * (v - smoothed[i]);
    smoothed[i] = value[i] = v;
    displayInitialised = true;
    if (auto* p = parameter (lane))
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    if (onValueSet)
        onValueSet();
}

void PerformanceMacroLanes::endGesture (int lane)
{
    if (! validLane (lane) || ! gestureOpen || gestureLane != lane)
        return;
    if (auto* p = parameter (lane))
        p->endChangeGesture();
    gestureOpen = false;
    gestureLane = -1;
    // From here updateDisplay reads the parameter again and eases towards it.
    dragging[(size_t) lane] = false;
    if (draggedLane == lane)
        draggedLane = -1;
}

void PerformanceMacroLanes::endOpenGesture()
{
    if (gestureOpen)
        endGesture (gestureLane);
    draggedLane = -1;
}

void PerformanceMacroLanes::press (int lane, float y)
{
    if (! validLane (lane))
        return;
    draggedLane = lane;
    pressY = y;
    valueAtPress = parameterValue (lane);
    beginGesture (lane);
    // beginGesture may have closed another lane's gesture, and that resets draggedLane to -1, so
    // it is set again. The drag with no offset then writes the current value back and marks the
    // lane as dragging.
    draggedLane = lane;
    drag (y, false);
}

void PerformanceMacroLanes::drag (float y, bool fine)
{
    if (draggedLane < 0)
        return;
    // Counted from the press, not from the last move, so rounding does not add up: 62 px up adds
    // 0.1, or about 0.028 in fine mode.
    setValue (draggedLane, valueAtPress + (pressY - y) / (fine ? kFineDragPixels : kDragPixels));
}

void PerformanceMacroLanes::release()
{
    endGesture (draggedLane);
    draggedLane = -1;
}

void PerformanceMacroLanes::wheel (int lane, float deltaY, bool fine, bool coarse)
{
    if (! validLane (lane))
        return;
    const auto step = fine ? 0.045f : (coarse ? 0.16f : 0.085f);
    beginGesture (lane);
    setValue (lane, parameterValue (lane) + step * deltaY);
    endGesture (lane);
    draggedLane = -1;
}

void PerformanceMacroLanes::reset (int lane)
{
    if (! validLane (lane))
        return;
    beginGesture (lane);
    setValue (lane, defaultValue (lane));
    endGesture (lane);
    draggedLane = -1;
}

void PerformanceMacroLanes::updateDisplay()
{
    for (int lane = 0; lane < kLanes; ++lane)
    {
        const auto i = (size_t) lane;
        const auto shown = dragging[i] ? dragValue[i] : parameterValue (lane);
        velocity[i] = 30.0f * (shown - value[i]);
        value[i] = shown;
        // Each tick closes 34% of the gap: from 0 towards 1 the ring shows 0.34, then about 0.56.
        if (displayInitialised && ! dragging[i])
            smoothed[i] += 0.34f * (shown - smoothed[i]);
        else
            smoothed[i] = shown;
    }
    displayInitialised = true;
}
} // namespace OMBRIX::UI::Performance
