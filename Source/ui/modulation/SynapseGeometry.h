/*
    The measures of a synapse card that its painting, its presses and the
    page's drops share: the depth bar along its bottom, the track inside the
    bar, the depth a press at x means and the slot label in the header.
    Pure functions of the card's size.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace OMBRIX::UI
{
/** Height of the header strip that a slot drag starts from. */
int synapseHeaderHeight (int height) noexcept;

/** The depth bar: the bottom 14 px, inset 4 px at each side. */
juce::Rectangle<float> synapseDepthBar (int width, int height) noexcept;

/** The strip between the header and the depth bar that the trace and its tracer draw in. */
juce::Rectangle<int> synapseTraceStrip (int width, int height) noexcept;

/** The track inside a depth bar: inset 4 px, from 35% of its height, 30% high. */
juce::Rectangle<float> synapseDepthTrack (juce::Rectangle<float> bar) noexcept;

/** True when the point lies in the bottom 14 px of the card. */
bool isInSynapseDepthBar (int width, int height, juce::Point<int> position) noexcept;

/** The depth -1..1 that a press at x sets (near the ends and the middle it snaps); none when the card is too
    narrow to have a usable bar. */
std::optional<float> synapseDepthAtX (int width, float x) noexcept;

/** The header label of slot index i: "0" followed by the slot number, "01" .. "032". */
juce::String synapseSlotLabel (int slotIndex);
} // namespace OMBRIX::UI
