/*
    FxShadowCache: the drop shadows under the FX panels' rounded cards and
    frames. JUCE's DropShadow::drawForPath blurs the path anew at every call
    on the software renderer, which made a still card cost a blur per
    paint; the cache keeps each shadow as an image (a CachedLayer of one
    drawing) and blits it while its shape and colour stay the same. A few
    shadows of one paint (a panel's cards) each keep their own image.
    Message thread only.
*/
#pragma once

#include "ui/lookandfeel/CachedLayer.h"

#include <array>

namespace Vavavovuz
{
class FxShadowCache
{
public:
    /** How many shadows of one owner keep an image at a time. */
    static constexpr int kSlots = 4;

    FxShadowCache() = default;

    /** The shadow of the rounded rectangle (area, corner radius) as DropShadow::drawForPath draws it. */
    void drawForRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float corner, const juce::DropShadow& shadow);

    /** How often a shadow image was rendered (a still shadow renders once). */
    int getRenderCount() const noexcept;

private:
    struct Slot
    {
        OMBRIX::UI::CachedLayer layer { OMBRIX::UI::CachedLayer::Content::singleDrawing };
        OMBRIX::UI::CachedLayer::Key key;
        juce::uint32 lastUse = 0;
    };

    std::array<Slot, kSlots> slots;
    juce::uint32 useCount = 0;

    JUCE_DECLARE_NON_COPYABLE (FxShadowCache)
};
} // namespace Vavavovuz
