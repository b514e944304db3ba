/*
    EngineBayLookAndFeel: the chrome of an oscillator's four engine buttons
    ("VA", "WT", "FORGE", "SMP"). Each is drawn as three stacked hexagons
    (body, ring, face) lit in its engine's accent while on; the face sinks
    1.4 px while pressed and hovering brightens it. Dark skins use fixed
    chrome; the light skin derives it from the palette.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
struct SkinPalette;

struct EngineAccents
{
    juce::Colour virtualAnalog { 0xffe040fb }, wavetable { 0xffff8c00 }, forge { 0xff3cc8ff }, sample { 0xffe39a28 };
};

/** The engines' accents for a skin. */
EngineAccents getEngineAccentColours (const SkinPalette& palette);

class EngineBayLookAndFeel : public juce::LookAndFeel_V4
{
public:
    EngineBayLookAndFeel() = default;

    void applyPalette (const SkinPalette& palette);
    const EngineAccents& getAccents() const noexcept { return accents; }

    /** The accent a button is lit in, by its text. */
    juce::Colour accentFor (const juce::Button& button) const;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

private:
    bool light = false;
    EngineAccents accents;
    juce::Colour glyphTint { 0xff20a0e0 };
    juce::Colour bodyTop { 0xff151820 }, bodyBottom { 0xff090b10 };
    juce::Colour ringTop { 0xff081b2e }, ringBottom { 0xff06111d };
    juce::Colour faceTop { 0xff081b2e }, faceBottom { 0xff06111d };
    juce::Colour rim { 0x1affffff }, rimShadow { 0x70000000 }, glyphIdle { 0x85ffffff };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EngineBayLookAndFeel)
};
} // namespace OMBRIX::UI
