/*
    FilterTypeLabels: what one filter's knobs and four-way character switch
    mean for its type, as the FILTER CORE page paints them: the knob
    captions, the character caption and option names, and whether the
    character switch means anything at all (not for Morph). The character
    only matters to the Vowel type, whose resonance reads "Q / MORPH" in its
    MORPH mode.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace OMBRIX::UI
{
struct FilterTypeLabels
{
    /** type 0..12 and character 0..3, already clamped by the caller. */
    FilterTypeLabels (int type, int character);

    juce::String cutoffLabel { "CUTOFF" }, resonanceLabel { "RESONANCE" }, driveLabel { "DRIVE" }, characterLabel { "CHARACTER" };
    std::array<juce::String, 4> characterOptions { "CLEAN", "SOFT", "TUBE", "HARD" };
    bool characterEnabled = true;
};
} // namespace OMBRIX::UI
