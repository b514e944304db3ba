/*
    ParallaxFieldLook: what one paint of the Parallax field scope draws
    with. The nine colour roles are chosen once per paint: the scope's own
    dark values, or named colours of the light skin's palette. The dim factor
    a (0.38 while the module is bypassed) scales every alpha the drawing
    marks as dimmable. The smoothed telemetry values, the energy level, the
    animation pulse and the latest audio block ride along, so the chassis,
    the header and every layer of the field read one record. Message thread
    only (painting).
*/
#pragma once

#include "engine/fx/modules/VisualizerAudioFrame.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace OMBRIX::UI
{
struct SkinPalette;
}

namespace Vavavovuz
{
/** The twelve telemetry slots of the field, in the order of the module's frame. */
enum ParallaxSlot
{
    fieldWidth = 0,
    fieldDepth,
    fieldBloom,
    fieldCenterLock,
    fieldCorrelation,
    fieldMidShare,
    fieldSideShare,
    fieldAnchor,
    fieldPrecedence,
    fieldSkew,
    fieldAir,
    fieldMix,
    kNumFieldSlots
};

struct ParallaxFieldColours
{
    /** The scope's own dark colours. */
    ParallaxFieldColours() = default;
    /** The light skin's colours when the palette is light, else the dark ones. */
    explicit ParallaxFieldColours (const OMBRIX::UI::SkinPalette& palette);

    bool light = false;
    juce::Colour chassisTopLeft { 0xff081119 }, chassisBottomRight { 0xff02060b }, rim { 0xff182a38 };
    juce::Colour primary { 0xff59c5ff }, secondary { 0xffa7f2ff };
    juce::Colour screenTop { 0xff0a1520 }, screenBottom { 0xff040a10 };
    juce::Colour blend { 0xffb8c6ff }, text { 0xffeef8ff };

    /** Palette colours that only the light skin draws with. */
    juce::Colour shade, hairline, wellCentre, well, valueText, skinAccent, surfaceRaised, surfacePanel, textSecondary, inset;
};

struct ParallaxFieldLook
{
    ParallaxFieldColours colours;
    float dim = 1.0f; ///< the factor of every dimmable alpha: 0.38 bypassed, else 1
    bool expanded = false;
    std::array<float, kNumFieldSlots> values {};            ///< the smoothed slot values
    float level = 0.0f;                                     ///< the smoothed energy, 0..1
    float pulse = 0.0f;                                     ///< the animation pulse, 0..1
    const Vavavovuz::VisualizerAudioFrame* block = nullptr; ///< the latest audio block, null before the first

    float value (ParallaxSlot slot) const noexcept { return values[(size_t) slot]; }
    /** The expanded or the compact figure of a pair. */
    float pick (float whenExpanded, float whenCompact) const noexcept { return expanded ? whenExpanded : whenCompact; }
    /** c at alpha·dim, clamped to 0..1 (NaN gives 0). */
    juce::Colour dimmed (juce::Colour c, float alpha) const noexcept;
};
} // namespace Vavavovuz
