/*
 * Feeds three eased glow levels from the box's hover, press and focus state. Event handlers only
 * start the timer; each tick reads the targets again, moves the levels and repaints, until the
 * levels settle and the timer stops itself. A handler for any further state change must therefore
 * end in updateGlowTimer, or the glow stays where it was.
 */
#include "ui/controls/OmbrixDropdown.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
/** Moves a level towards its target; returns how far it moved. */
float ease (float& level, float target)
{
    // Rising from 0 to 1 gives 0.24, then 0.4224; falling from 1 to 0 gives 0.82, then 0.6724.
    const auto k = target > level ? 0.24f : 0.18f;
    const auto before = level;
    level = juce::jlimit (0.0f, 1.0f, level + (target - level) * k);
    return std::abs (level - before);
}
} // namespace

OmbrixDropdown::OmbrixDropdown() : juce::ComboBox (juce::String())
{
    setWantsKeyboardFocus (true);
    updateGlowTargets();
}

OmbrixDropdown::~OmbrixDropdown()
{
    stopTimer();
}

void OmbrixDropdown::updateGlowTargets()
{
    if (! isEnabled())
    {
        hoverTarget = pressTarget = focusTarget = 0.0f;
        return;
    }
    hoverTarget = isMouseOver (true) ? 1.0f : 0.0f;
    pressTarget = isMouseButtonDown (true) ? 1.0f : 0.0f;
    focusTarget = hasKeyboardFocus (true) ? 1.0f : 0.0f;
}

void OmbrixDropdown::updateGlowTimer()
{
    if (isShowing() && isEnabled())
    {
        // Starting a running timer would reset its countdown, so a burst of mouse events could
        // delay the next tick.
        if (! isTimerRunning())
            startTimer (16);
    }
    else
    {
        stopTimer();
    }
}

void OmbrixDropdown::timerCallback()
{
    updateGlowTargets();
    const auto moved = std::max ({ ease (hoverAmount, hoverTarget), ease (pressAmount, pressTarget), ease (focusAmount, focusTarget) });
    if (moved > 0.0008f)
        repaint();

    const auto settled = [] (float level, float target)
    { return std::abs (level - target) <= 0.003f; };
    // A rising level 0.003 short of its target would next move by 0.00072, less than the repaint
    // threshold above, so stopping here loses no visible step.
    if (settled (hoverAmount, hoverTarget) && settled (pressAmount, pressTarget) && settled (focusAmount, focusTarget))
        stopTimer();
}

//==============================================================================
void OmbrixDropdown::mouseEnter (const juce::MouseEvent&)
{
    updateGlowTimer();
}

void OmbrixDropdown::mouseExit (const juce::MouseEvent&)
{
    updateGlowTimer();
}

void OmbrixDropdown::mouseDown (const juce::MouseEvent& e)
{
    juce::ComboBox::mouseDown (e);
    updateGlowTimer();
}

void OmbrixDropdown::mouseUp (const juce::MouseEvent& e)
{
    juce::ComboBox::mouseUp (e);
    updateGlowTimer();
}

void OmbrixDropdown::visibilityChanged()
{
    juce::ComboBox::visibilityChanged();
    updateGlowTargets();
    updateGlowTimer();
}

void OmbrixDropdown::enablementChanged()
{
    juce::ComboBox::enablementChanged();
    repaint();
    updateGlowTargets();
    updateGlowTimer();
    repaint();
}

void OmbrixDropdown::focusGained (FocusChangeType cause)
{
    juce::ComboBox::focusGained (cause);
    updateGlowTimer();
}

void OmbrixDropdown::focusLost (FocusChangeType cause)
{
    juce::ComboBox::focusLost (cause);
    updateGlowTimer();
}
} // namespace OMBRIX::UI
