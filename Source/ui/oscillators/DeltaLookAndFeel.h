/*
    DeltaLookAndFeel: the look both Delta panels own. It draws the shield
    emblem whose core glows with the Delta core's activity, the round wave
    stepper's glyphs and the rotary sliders that take their look from a
    Delta panel; everything else (menus included) is drawn by its base.
    The emblem's paths are rebuilt at each paint, the hexagon texture and the
    two noise glyphs are made once, when the look is built.
*/
#pragma once

#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <array>
#include <cstdint>

namespace OMBRIX::UI
{
/** The fourteen colours the Delta panels draw with. */
struct DeltaPalette
{
    juce::Colour primaryAccent, secondaryAccent;
    juce::Colour bodyTop, bodyBottom, insetTop, insetBottom, coreTop, coreBottom;
    juce::Colour outline, insetShade, dropShadow, track, labelText, activityPeak;
};

/** The colours used with every theme but the light skin. */
DeltaPalette deltaPaletteDefaults();

/** The defaults, or the light skin's derivation from its display and oscillator colours. */
DeltaPalette deriveDeltaPalette (const SkinPalette& skin);

/** The colour of the core's glow at an activity of 0..1: primary to secondary over the first half,
    secondary to the peak over the second. */
juce::Colour deltaActivityColour (const DeltaPalette& palette, float activity);

/** The emblem's outline in the bounds: wide at the top, narrowing towards the bottom, corners
    rounded at radius 4. */
juce::Path makeDeltaShieldPath (juce::Rectangle<float> bounds);

/** The bounds of the emblem's core within its frame's bounds: the only part its glow (the
    activity) draws in. */
juce::Rectangle<float> deltaCoreBounds (juce::Rectangle<float> frame);

/** The random heights (0..1) of a noise glyph's twelve points from the 48-bit linear congruential
    generator: white takes each value, pink walks by a tenth of it within 0.1..0.9. */
std::array<float, 12> deltaNoiseHeights (std::uint64_t seed, bool pink);

class DeltaLookAndFeel : public CustomLookAndFeel
{
public:
    static constexpr std::uint64_t whiteNoiseSeed = 90210;
    static constexpr std::uint64_t pinkNoiseSeed = 424242;

    DeltaLookAndFeel();
    ~DeltaLookAndFeel() override;

    void setPalette (const DeltaPalette& newPalette) { palette = newPalette; }
    const DeltaPalette& getPalette() const noexcept { return palette; }

    /** The emblem in the bounds, its core glowing by the activity (0..1; none at 0.01 or below) with
        the pulse of the glow at clockMs (a juce::Time::getMillisecondCounter reading). Panels pass the
        clock of their last full repaint, so that a partial repaint matches what surrounds it. */
    void drawDeltaFrame (juce::Graphics&, juce::Rectangle<float> bounds, float activity, juce::uint32 clockMs);
    /** What of the emblem lies under the glow and never moves with it: its shadow, frames and the
        core's ground and texture. */
    void drawDeltaFrameBase (juce::Graphics&, juce::Rectangle<float> bounds);
    /** The core's glow at the activity and clock, and the core's rim over it. */
    void drawDeltaGlow (juce::Graphics&, juce::Rectangle<float> bounds, float activity, juce::uint32 clockMs);

    /** A round stepper face showing wave k (0 sine .. 5 pink noise; other indices draw no glyph). */
    void drawWaveGlyph (juce::Graphics&, juce::Rectangle<float> bounds, int wave, bool highlighted);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    const juce::Path& getNoiseGlyph (bool pink) const noexcept { return pink ? pinkNoiseGlyph : whiteNoiseGlyph; }

private:
    /** What the glow fills at every paint, for the bounds and pixel scale it was made for. */
    struct GlowShapes
    {
        juce::Rectangle<float> bounds;
        float scale = 0.0f;
        juce::Path inner, strokes, rim; ///< the core's outline, and the outlines of its strokes and rim
    };
    const GlowShapes& glowShapesFor (juce::Rectangle<float> bounds, float scale);

    DeltaPalette palette;
    juce::Image hexTile;
    GlowShapes glowShapes;
    juce::Path whiteNoiseGlyph, pinkNoiseGlyph;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeltaLookAndFeel)
};
} // namespace OMBRIX::UI
