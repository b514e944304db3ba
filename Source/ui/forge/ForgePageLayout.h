/*
    Where the Forge page puts its children: a pure function of the page size
    (and whether the sub-preset box shows), so the page's resized and its
    tests read the same rectangles. Three columns under a 40 px header: the
    parent bank (a quarter of the width), the incubator and the DNA
    inspector (the rest split two to one). No size ever goes negative.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace OMBRIX::UI
{
struct ForgePageLayout
{
    using Rect = juce::Rectangle<int>;

    Rect livePanel, viewSwitch;
    Rect bankGroup, incubatorGroup, inspectorGroup, helpHotspot;

    // Parent bank column
    std::array<Rect, 4> parentRows, parentViews, recipeBoxes;
    Rect mutationLabel, mutationSlider, mutateAll;

    // Incubator column
    Rect xyPad, zRail;

    // DNA inspector column
    Rect visualizerSlot, subPresetBox, inspectorViewport;
    Rect nameEditor, saveButton, loadButton;
    Rect saveToLibraryButton, exportButton;
    Rect osc1Toggle, osc2Toggle;
    Rect finishLabel, finishBox;
    Rect autoSendLabel, lastPuckToggle, lastEditToggle;
    Rect statusLabel, resetButton, sendButton;
};

/** The page's layout at width x height; a hidden sub-preset box gets an empty rectangle. */
ForgePageLayout layOutForgePage (int width, int height, bool subPresetBoxVisible);

/** The header strip every view shares, in px. */
inline constexpr int kForgeHeaderHeight = 40;
} // namespace OMBRIX::UI
