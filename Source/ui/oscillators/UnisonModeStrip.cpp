/*
 * Turns pointer, wheel and key input on a seven-step slider into a mode index, and eases a
 * separate drawn position towards it. A notified value change arrives in valueChanged, which sets
 * the glide's target and starts the clock frames; each timerCallback then takes one glide step
 * and, with two or more voices, moves the pulse on. The painter reads the results through the
 * getters. With fewer than two voices and no glide left, the frames stop.
 */
#include "ui/oscillators/UnisonModeStrip.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
namespace
{
constexpr juce::uint32 kDarkColours[] = { 0xff3cc8ff, 0xffff8c00, 0xffe040fb, 0xff00e676, 0xffff1744, 0xff536dfe, 0xffffd740 };
constexpr juce::uint32 kLightColours[] = { 0xff567386, 0xffd84a3a, 0xffb46f4c, 0xff5f7d65, 0xffc92f2f, 0xff6b638c, 0xffa9893f };
} // namespace

// A strip 210 px wide has 30 px cells, so x = 95 gives 3, and x = 210 divides to 7 and is held at
// 6. The 1 px floor avoids dividing by zero on an empty strip. NaN and infinities return 0, as
// casting them to int is undefined.
int unisonCellAt (float x, int width) noexcept
{
    const auto cell = juce::jmax ((float) width / 7.0f, 1.0f);
    return std::isfinite (x) ? juce::jlimit (0, 6, (int) std::floor (x / cell)) : 0;
}

UnisonModeStrip::UnisonModeStrip (ActivityClock& clock)
    : frames (clock, *this, 16, [this]
              { timerCallback(); })
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setRange (0.0, 6.0, 1.0);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setTooltip ("Unison mode: Classic, Hyper, Diffused, Binaural, Chaos, Shadow or Fifth");
    applySkin (false, {});
    // The argument is an int, so this sets a count of steps: each timerCallback uses up one of the
    // six.
    smoothed.reset (kGlideTicks);
    // Current and target start equal, so nothing glides when the strip first appears.
    smoothed.setCurrentAndTargetValue ((float) getValue());
    lastTick = frames.animationMs();
}

const char* UnisonModeStrip::modeName (int mode) noexcept
{
    static const char* const names[] = { "Classic", "Hyper", "Diffused", "Binaural", "Chaos", "Shadow", "Fifth" };
    return names[juce::jlimit (0, 6, mode)];
}

juce::Colour UnisonModeStrip::modeColour (int mode) const noexcept
{
    return colours[(size_t) juce::jlimit (0, 6, mode)];
}

void UnisonModeStrip::applySkin (bool light, juce::Colour vizPrimary)
{
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = juce::Colour (light ? kLightColours[i] : kDarkColours[i]);
    // Slot 4 alone follows the theme on the light skin. A fully transparent colour, such as a
    // default-constructed one, keeps the table's entry.
    if (light && ! vizPrimary.isTransparent())
        colours[4] = vizPrimary;
    repaint();
}

void UnisonModeStrip::setVoiceCount (int count)
{
    const auto n = juce::jlimit (1, 16, count);
    if (n != voiceCount)
    {
        voiceCount = n;
        if (n > 1)
            frames.start();
        repaint();
    }
    // A glide in progress keeps its frames; timerCallback stops them itself once the glide is
    // over.
    if (voiceCount <= 1 && ! smoothed.isSmoothing())
        frames.stop();
}

// The unsigned subtraction survives the counter wrapping: from 0xfffffff0 to 0x10 is still 32 ms.
// hasInteracted keeps the initial zero timestamp from counting as a recent action.
bool UnisonModeStrip::isUserChange() const noexcept
{
    return hasInteracted && juce::Time::getMillisecondCounter() - lastInteraction < kUserChangeWindowMs;
}

// A new target restarts the six steps from wherever the drawn position is now: from 0 to 3 it
// moves 0.5 a tick.
void UnisonModeStrip::glideTo (double value)
{
    smoothed.setTargetValue ((float) value);
    frames.start();
}

// juce::Slider calls this for notified changes. A silent setValue skips it, which is why mouseDown
// calls glideTo itself.
void UnisonModeStrip::valueChanged()
{
    glideTo (getValue());
}

void UnisonModeStrip::timerCallback()
{
    // Read before the step, so the tick that completes a glide still repaints; the frames stop on
    // the tick after it.
    const auto moving = smoothed.isSmoothing();
    if (moving)
        smoothed.getNextValue();

    if (voiceCount < 2)
    {
        pulse = 0.0f;
        if (! moving)
            return frames.stop();
    }
    else
    {
        // The pulse runs on the clock's animation time: it slows into a still frame at rest.
        const auto now = frames.animationMs();
        // lastTick stands still while fewer than two voices sound, so the first gap can be long.
        // After 5 s the step is still 0.1 s, about 0.75 rad, and the pulse doesn't jump.
        const auto dt = juce::jlimit (0.0, 0.1, (now - lastTick) / 1000.0);
        lastTick = now;
        phase = std::fmod (phase + juce::MathConstants<float>::twoPi * 1.2f * (float) dt, juce::MathConstants<float>::twoPi);
        pulse = std::sin (phase) * 0.5f + 0.5f;
    }
    repaint();
}

void UnisonModeStrip::mouseMove (const juce::MouseEvent& e)
{
    if (const auto cell = unisonCellAt (e.position.x, getWidth()); cell != hoveredMode)
    {
        hoveredMode = cell;
        if (onHoverChanged)
            onHoverChanged (cell);
        repaint();
    }
    OmbrixNoteDnaPlainSlider::mouseMove (e);
}

void UnisonModeStrip::mouseExit (const juce::MouseEvent& e)
{
    hoveredMode = -1;
    if (onHoverChanged)
        onHoverChanged (-1);
    repaint();
    hideTextBox (true);
    OmbrixNoteDnaPlainSlider::mouseExit (e);
}

void UnisonModeStrip::mouseDown (const juce::MouseEvent& e)
{
    // Stamped first, so isUserChange is already true for whatever the press sets off.
    touch();
    hasInteracted = true;
    OmbrixNoteDnaPlainSlider::mouseDown (e);
    const auto cell = unisonCellAt (e.position.x, getWidth());

    if (getWriteMode() == 0)
        return setValue (cell, juce::sendNotificationAsync);
    if (getWriteMode() != 1)
        return;

    auto* service = getNoteDnaService();
    auto* gesture = service != nullptr ? service->getActiveGesture() : nullptr;
    // The gesture must be active, belong to this strip and accept the cell. If any test fails, the
    // value and the glide are left as they are.
    if (gesture == nullptr || ! gesture->isActive() || gesture->getComponent() != this || ! gesture->setDiscreteValue (getParameterId(), cell))
        return;

    // The note's lock changes, not the parameter: the strip shows the cell silently, yet it still glides there.
    setValue (cell, juce::dontSendNotification);
    glideTo (cell);
}

void UnisonModeStrip::mouseDrag (const juce::MouseEvent& e)
{
    touch();
    OmbrixNoteDnaPlainSlider::mouseDrag (e);
}

void UnisonModeStrip::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    touch();
    hasInteracted = true;
    OmbrixNoteDnaPlainSlider::mouseWheelMove (e, wheel);
}

bool UnisonModeStrip::keyPressed (const juce::KeyPress& key)
{
    touch();
    hasInteracted = true;
    const auto mods = key.getModifiers();
    // Returning false lets JUCE offer the key to the parent, so shortcuts with modifiers get
    // through. The press has still counted as a user action.
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;
    const auto code = key.getKeyCode();
    const auto step = code == juce::KeyPress::leftKey || code == juce::KeyPress::downKey  ? -1.0
                      : code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey ? 1.0
                                                                                          : 0.0;
    if (step == 0.0)
        return false;
    // The slider holds the result within its range: a right arrow at 6 stays at 6 and is still
    // consumed.
    setValue (getValue() + step * getInterval(), juce::sendNotificationSync);
    return true;
}
} // namespace OMBRIX::UI
