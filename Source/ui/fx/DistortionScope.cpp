/*
 * Maps the stored knob positions, algorithm and bypass flag to one picture, a dry line and the
 * shaped curve over it. The setters store real changes and raise dirty; tick() turns that flag, or
 * a moving pulse while expanded, into a repaint; paint() samples transfer() across the plot and
 * blends it with the input by mix. transfer() and accentColour() are static and depend on their
 * arguments alone. The two path members are scratch space that paint() refills.
 */
#include "ui/fx/DistortionScope.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;

// Tape has no case of its own, so index 0 shares the default colour with unknown indices.
juce::Colour baseColour (int algorithm)
{
    switch (algorithm)
    {
        case DistortionScope::tube:
            return juce::Colour (0xffcf4e32);
        case DistortionScope::diode:
            return juce::Colour (0xffec5e68);
        case DistortionScope::hardClip:
            return juce::Colour (0xfff2f2f2);
        case DistortionScope::bitCrush:
            return juce::Colour (0xff32c0b0);
        case DistortionScope::rateReduce:
            return juce::Colour (0xff96b3ff);
        case DistortionScope::wavefold:
            return juce::Colour (0xfffa7e3d);
        default:
            return juce::Colour (0xffde9744);
    }
}

/** One frame style of the scope. */
struct FrameStyle
{
    float outerInset, corner;
    int shadowRadius, shadowOffset;
    juce::uint32 outerFrom, outerTo;
    // The byte type selects the withAlpha overload that counts to 255 (178 is about 0.7), while
    // gridAlpha is a float fraction of 1.
    juce::uint8 strokeAlpha;
    float strokeThickness;
    juce::uint32 plotFrom, plotTo;
    float gridAlpha, curveScale;
    bool plotOutline;
};

// Both rows are filled by position, so a change in the order of FrameStyle's fields must be made
// here too.
constexpr FrameStyle kCompact { 2.0f, 6.0f, 6, 3, 0xff151821, 0xff202534, 178, 1.1f, 0xff06060a, 0xff0c080e, 0.14f, 1.0f, false };
constexpr FrameStyle kExpanded { 4.0f, 8.0f, 8, 4, 0xff171a24, 0xff242b3c, 217, 1.4f, 0xff040407, 0xff10080c, 0.12f, 1.3f, true };

// Full scale +1 lands on the top edge and -1 on the bottom: in a plot 100 px high, 0.5 lies 25 px
// down.
float toY (const juce::Rectangle<float>& plot, float v)
{
    return plot.getY() + plot.getHeight() * (1.0f - (juce::jlimit (-1.0f, 1.0f, v) + 1.0f) / 2.0f);
}
} // namespace

DistortionScope::DistortionScope (OMBRIX::UI::ActivityClock& activity) : pulseTicks (activity, kTimerMs)
{
    // A path stores three values per point, so refilling the curves in paint() need not grow them.
    identityPath.preallocateSpace (3 * kCurvePoints + 3);
    processedPath.preallocateSpace (3 * kCurvePoints + 3);
    frames = activity.subscribe (*this, kTimerMs, [this]
                                 { tick(); });
}

// Members are destroyed in reverse order, so the subscription, declared last, goes before the
// paths and pulseTicks that tick() uses.
DistortionScope::~DistortionScope() = default;

float DistortionScope::transfer (int algo, float a, float x)
{
    const float b = 4.0f * a + 1.0f;
    switch (algo)
    {
        case tape:
            return std::tanh (0.8f * b * x);
        case tube:
            // The squared term makes the halves uneven: at drive 0, input 1 gives tanh(1.44) =
            // 0.89 and input -1 gives tanh(-0.96) = -0.74.
            return std::tanh ((x + 0.2f * x * x) * 1.2f * b);
        case diode:
            return x < 0.0f ? 0.35f * x : std::tanh (1.4f * b * x);
        case hardClip:
        {
            // The clip level falls from 0.4 to 0.15 as the gain rises from 1 to 3, so at full
            // drive clipping starts at an input of 0.05.
            const float c = juce::jlimit (0.15f, 0.4f, 0.4f - 0.25f * a);
            return juce::jlimit (-c, c, (2.0f * a + 1.0f) * x);
        }
        case bitCrush:
        {
            // Steps per unit of input: 16 at drive 0, where 0.1 becomes round(1.6) / 16 = 0.125.
            const float s = std::pow (2.0f, 12.0f * a + 4.0f);
            return juce::jlimit (-1.0f, 1.0f, std::round (s * x) / s);
        }
        case rateReduce:
        {
            // The input range is cut into n treads: at drive 0, n is 6 and inputs from 0 up to 1/3
            // all give q = 3, hence output 0.
            const float n = 20.0f * a + 6.0f;
            const float q = std::floor ((x + 1.0f) * 0.5f * n);
            return std::tanh ((2.0f * q / n - 1.0f) * (3.0f * a + 1.0f));
        }
        case wavefold:
            // The sine turns back past its first peak, which at drive 0 comes at input 0.71; input
            // 1 gives 0.81.
            return juce::jlimit (-1.0f, 1.0f, std::sin ((3.5f * a + 1.0f) * x * kPi * 0.7f));
        default:
            return std::tanh (b * x);
    }
}

juce::Colour DistortionScope::accentColour (int algo, float toneValue, float mixValue)
{
    auto c = baseColour (algo);
    // Tone 0.5 gives 0 and leaves the shade alone; the ends give -0.15 and 0.15.
    const float k = juce::jlimit (-0.3f, 0.3f, 0.3f * toneValue - 0.15f);
    if (k > 0.0f)
        c = c.brighter (k);
    else if (k < 0.0f)
        c = c.darker (-k);
    return c.withSaturation (juce::jlimit (0.3f, 1.0f, 0.5f + 0.5f * mixValue));
}

void DistortionScope::setPosition (float& field, float position)
{
    if (! std::isfinite (position))
        return;
    position = juce::jlimit (0.0f, 1.0f, position);
    // The distance is taken from the last accepted value, so a slow drift adds up: steps of
    // 0.00004 are taken on the third.
    if (std::abs (position - field) >= kMoveThreshold)
    {
        field = position;
        dirty = true;
    }
}

void DistortionScope::setDrive (float position)
{
    setPosition (drive, position);
}

void DistortionScope::setTone (float position)
{
    setPosition (tone, position);
}

void DistortionScope::setMix (float position)
{
    setPosition (mix, position);
}

void DistortionScope::setAlgorithm (int index)
{
    if (index != algorithm)
    {
        algorithm = index;
        dirty = true;
    }
}

void DistortionScope::setBypassed (bool shouldBeBypassed)
{
    if (shouldBeBypassed != bypassed)
    {
        bypassed = shouldBeBypassed;
        dirty = true;
    }
}

void DistortionScope::setExpanded (bool shouldBeExpanded)
{
    if (shouldBeExpanded == expanded)
        return;
    expanded = shouldBeExpanded;
    repaint();
}

void DistortionScope::tick()
{
    ++ticksRun;
    const auto step = pulseTicks.next();
    phase = std::fmod (phase + 0.015f * step, juce::MathConstants<float>::twoPi);
    if (dirty || (expanded && step > 0.0f))
    {
        // Cleared before the repaint request, so a setter called later raises it afresh.
        dirty = false;
        repaint();
    }
}

void DistortionScope::paint (juce::Graphics& g)
{
    ++paintCount;
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    const auto& style = expanded ? kExpanded : kCompact;
    const auto accent = accentColour (algorithm, tone, mix);
    const auto bounds = getLocalBounds().toFloat();
    // Capping the inset at half the size keeps a tiny scope from turning the rectangle inside out.
    const auto outer = bounds.reduced (juce::jmin (style.outerInset, bounds.getWidth() / 2.0f, bounds.getHeight() / 2.0f));

    shadows.drawForRoundedRectangle (g, outer, style.corner, juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 191), style.shadowRadius, { 0, style.shadowOffset }));
    juce::Path outerPath;
    outerPath.addRoundedRectangle (outer, style.corner);
    g.setGradientFill (juce::ColourGradient (juce::Colour (style.outerFrom), outer.getTopLeft(), juce::Colour (style.outerTo), outer.getBottomRight(), false));
    g.fillPath (outerPath);
    g.setColour (accent.withAlpha (style.strokeAlpha));
    g.strokePath (outerPath, juce::PathStrokeType (style.strokeThickness));

    const auto plot = outer.reduced (juce::jmin (8.0f, outer.getWidth() / 2.0f, outer.getHeight() / 2.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (style.plotFrom), plot.getTopLeft(), juce::Colour (style.plotTo), plot.getBottomRight(), false));
    g.fillRect (plot);

    g.setColour (juce::Colours::white.withAlpha (style.gridAlpha));
    for (int k = 1; k <= 3; ++k)
    {
        // Rounding puts the one-pixel lines on whole coordinates.
        g.fillRect ((float) juce::roundToInt (plot.getX() + (float) k * plot.getWidth() / 4.0f), plot.getY(), 1.0f, plot.getHeight());
        g.fillRect (plot.getX(), (float) juce::roundToInt (plot.getY() + (float) k * plot.getHeight() / 4.0f), plot.getWidth(), 1.0f);
    }

    identityPath.clear();
    processedPath.clear();
    for (int i = 0; i < kCurvePoints; ++i)
    {
        const float t = (float) i / (float) (kCurvePoints - 1);
        const float x = 2.0f * t - 1.0f;
        const float px = plot.getX() + t * plot.getWidth();
        // With hard clip, drive 0.5 and mix 0.5, input 1 is shaped to 0.275 and drawn at 0.5 +
        // 0.1375 = 0.6375.
        const float v = (1.0f - mix) * x + mix * transfer (algorithm, drive, x);
        const juce::Point<float> identity (px, toY (plot, x)), processed (px, toY (plot, v));
        if (i == 0)
        {
            identityPath.startNewSubPath (identity);
            processedPath.startNewSubPath (processed);
        }
        else
        {
            identityPath.lineTo (identity);
            processedPath.lineTo (processed);
        }
    }
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 36));
    g.strokePath (identityPath, juce::PathStrokeType (1.0f));
    g.setColour (accent.withAlpha (bypassed ? 0.4f : 0.9f));
    // Swings between 1 and 2 px when compact, and 1.3 and 2.6 px when expanded.
    const float thickness = (1.5f + 0.5f * std::sin (1.7f * phase)) * style.curveScale;
    g.strokePath (processedPath, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    if (style.plotOutline)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
        g.drawRect (plot.toNearestInt(), 1);
    }
}
} // namespace Vavavovuz
