/*
 * Turns a card's width and height into the areas it is drawn in, the hit test of its depth bar and
 * the depth a press means. Nothing is stored, so painting and presses agree as long as both pass
 * the same size.
 */
#include "ui/modulation/SynapseGeometry.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kDepthBarHeight = 14;
constexpr int kHeaderHeight = 12;
} // namespace

int synapseHeaderHeight (int height) noexcept
{
    return juce::jmin (height, kHeaderHeight);
}

juce::Rectangle<float> synapseDepthBar (int width, int height) noexcept
{
    // A card lower than 14 px gets a bar as tall as itself, starting at y 0.
    const auto h = juce::jmax (0, juce::jmin (height, kDepthBarHeight));
    return { 4.0f, (float) (height - juce::jmin (height, kDepthBarHeight)), (float) juce::jmax (0, width - 8), (float) h };
}

juce::Rectangle<int> synapseTraceStrip (int width, int height) noexcept
{
    const auto top = juce::jmin (height, 32);
    return { 0, top, juce::jmax (0, width), height - top - juce::jmin (height - top, kDepthBarHeight) };
}

juce::Rectangle<float> synapseDepthTrack (juce::Rectangle<float> bar) noexcept
{
    return { bar.getX() + 4.0f, bar.getY() + 0.35f * bar.getHeight(), juce::jmax (0.0f, bar.getWidth() - 8.0f),
             juce::jmax (0.0f, 0.3f * bar.getHeight()) };
}

bool isInSynapseDepthBar (int width, int height, juce::Point<int> p) noexcept
{
    return p.x >= 0 && p.x < width && p.y >= height - juce::jmin (height, kDepthBarHeight) && p.y < height;
}

std::optional<float> synapseDepthAtX (int width, float x) noexcept
{
    // The 8 px taken off twice are the insets of the bar and of the track in it: width 100 leaves
    // 84, so x 8 gives -1, x 50 gives 0 and x 92 gives 1.
    const auto usable = juce::jmax (0, juce::jmax (0, width - 8) - 8);

    // A card too narrow for a track has no position to map: the press means nothing.
    if (usable <= 0 || ! std::isfinite (x))
        return std::nullopt;

    auto v = juce::jlimit (-1.0f, 1.0f, (x - 8.0f) / (float) usable * 2.0f - 1.0f);
    if (v > 0.98f)
        v = 1.0f;
    else if (v < -0.98f)
        v = -1.0f;
    else if (std::abs (v) < 0.05f)
        v = 0.0f;
    return v;
}

juce::String synapseSlotLabel (int slotIndex)
{
    return "0" + juce::String (slotIndex + 1);
}
} // namespace OMBRIX::UI
