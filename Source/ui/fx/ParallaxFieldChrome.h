/*
    The frame of the Parallax field scope around its field: the chamfered
    chassis with its shadow, sheen and haze, the header of readout badges
    (the full row when expanded, a lighter strip when compact), the footer of
    four bar readouts and the "BYPASSED" veil. Free functions over one
    paint's look; every one draws nothing for a rectangle without area.
    Message thread only (painting).
*/
#pragma once

#include "ui/fx/ParallaxFieldLook.h"

#include <juce_graphics/juce_graphics.h>

namespace Vavavovuz
{
/** The chassis's drop shadow: a blurred image, which its owner may keep while r and the colour stay. */
void paintChassisShadow (juce::Graphics& g, juce::Rectangle<float> r, const ParallaxFieldLook& look);
juce::Colour chassisShadowColour (const ParallaxFieldColours& colours);
/** The chassis over its shadow: body, inner plate, sheen, haze, rim and outline. */
void paintChassis (juce::Graphics& g, juce::Rectangle<float> r, const ParallaxFieldLook& look);
/** The expanded header: center, mode, correlation and mix badges. */
void paintHeader (juce::Graphics& g, juce::Rectangle<float> r, const ParallaxFieldLook& look);
/** The compact header: center and mode captions and a mix pill (three badges on the light skin). */
void paintCompactHeader (juce::Graphics& g, juce::Rectangle<float> r, const ParallaxFieldLook& look);
/** The expanded footer: WIDTH, DEPTH, SKEW and CORR cells with their bars. */
void paintReadouts (juce::Graphics& g, juce::Rectangle<float> r, const ParallaxFieldLook& look);
/** The veil and the 86 × 18 "BYPASSED" pill centred near the top of r. */
void paintBypassOverlay (juce::Graphics& g, juce::Rectangle<float> r, const ParallaxFieldLook& look);

/** A rounded pill with a centred caption. */
void drawBadge (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour base, juce::Colour accent, const juce::String& text, const ParallaxFieldLook& look);
/** A footer cell: label, value text, track and a bar from the left or from the centre. */
void drawReadoutCell (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& label, const juce::String& valueText, float value, juce::Colour colour,
                      bool centredBar, const ParallaxFieldLook& look);
} // namespace Vavavovuz
