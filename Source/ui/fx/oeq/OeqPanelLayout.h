/*
    OmbrixEQPanelLayout: the geometry of the EQ panel's expanded layout for
    a width (read as 839..1040), shared by the placement of its controls and
    its painting.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Vavavovuz
{
struct OmbrixEQPanelLayout
{
    int b = 839;                       ///< the width laid out
    float d = 0, e = 0, f = 0, g = 0;  ///< knob slot width, dynamics start, dynamics slot width, output start
    std::array<int, 6> knobCentres {}; ///< FREQ, GAIN, Q, THRESHOLD, AMOUNT, OUTPUT
    std::array<float, 6> knobSlots {}; ///< the slot width of each knob
    std::array<float, 4> sectionTitleX {};
    std::array<float, 4> sectionRuleEnd {};

    juce::Rectangle<int> shell() const { return { 3, 3, b - 6, 489 }; }
    juce::Rectangle<int> railStrip() const { return { 4, 49, b - 8, 32 }; }
    juce::Rectangle<int> graphStrip() const { return { 4, 81, b - 8, 238 }; }
    juce::Rectangle<int> controlsStrip() const { return { 4, 319, b - 8, 138 }; }
    juce::Rectangle<int> legendStrip() const { return { 4, 458, b - 8, 34 }; }
    juce::Rectangle<int> underShell() const { return { 3, 492, b - 6, 28 }; }
    juce::Rectangle<int> modeArea() const { return { 332, 56, 171, 19 }; }
    juce::Rectangle<int> analyserPlate() const { return { b - 140, 56, 124, 19 }; }
    juce::Rectangle<int> dynamicsSwitch() const { return { juce::roundToInt (g - 62.0f), 325, 50, 16 }; }

    static constexpr int knobRowY = 392, knobSize = 64;

    static OmbrixEQPanelLayout forWidth (int width);
};
} // namespace Vavavovuz
