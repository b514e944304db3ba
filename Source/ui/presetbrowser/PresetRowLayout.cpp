/*
 * Works out where each part of a preset row sits, and which key and note the row carries.
 * computeColumnLayout deals width out from a shrinking remainder: the heart zone first, then
 * margin, index and tile from the left, then optional columns from the right, with the name taking
 * the rest. The key and note functions read only the record passed in.
 */
#include "ui/presetbrowser/PresetRowLayout.h"

namespace ombrix
{
PresetColumnLayout computeColumnLayout (int rowWidth, int bodyHeight, bool compact)
{
    const auto w = juce::jmax (0, rowWidth);
    const auto h = juce::jmax (0, bodyHeight);
    PresetColumnLayout layout;

    // The action zone: an empty gap, then the heart cell at the very end.
    const auto zone = juce::jmin (w, kPresetRowActionZone);
    // The gap is served before the heart: a 30 px row gives 22 px of gap and an 8 px heart.
    const auto gap = juce::jmin (zone, kPresetRowActionZone - kPresetRowHeartCell);
    layout.heart = { w - zone + gap, 0, zone - gap, h };
    auto remaining = w - zone;

    const auto margin = juce::jmin (remaining, compact ? 8 : 10);
    auto x = margin;
    remaining -= margin;

    if (w >= 420)
    {
        const auto indexWidth = juce::jmin (remaining, compact ? 30 : 36);
        layout.index = { x, 0, indexWidth, h };
        x += indexWidth;
        remaining -= indexWidth;
    }

    // The tile keeps its size when space runs out and is centred on what was taken, so it may
    // overhang.
    const auto side = juce::jmax (h - 6, 16);
    const auto taken = juce::jmin (remaining, side);
    layout.tile = { x + (taken - side) / 2, (h - side) / 2, side, side };
    remaining -= taken;

    const auto tileGap = juce::jmin (remaining, compact ? 10 : 14);
    remaining -= tileGap;
    const auto flexStart = x + taken + tileGap;

    // The optional columns fill the flexible area from its right end inward.
    const auto takeFromRight = [&] (juce::Rectangle<int>& column, int minimumRowWidth, int width)
    {
        if (w < minimumRowWidth)
            return;
        const auto columnWidth = juce::jmin (remaining, width);
        remaining -= columnWidth;
        column = { flexStart + remaining, 0, columnWidth, h };
    };
    // The call order sets the positions, date outermost. A 700 x 40 row in normal metrics has
    // flexStart 94 and 548 px left: date lands at 566, author at 442, category at 346, and the
    // name gets 244 px.
    takeFromRight (layout.date, 680, compact ? 66 : 76);
    takeFromRight (layout.author, 590, compact ? 104 : 124);
    takeFromRight (layout.category, 500, compact ? 84 : 96);

    layout.name = { flexStart, 0, juce::jmax (remaining - 8, 0), h };
    return layout;
}

juce::String presetRowKey (const PresetInfo& preset)
{
    const auto source = juce::String ((int) preset.sourceType);
    if (preset.file != juce::File())
        return source + "|file|" + preset.file.getFullPathName();
    return source + "|pack|" + preset.packId + "|name|" + preset.name;
}

juce::String presetRowNote (const PresetInfo& preset)
{
    // Validation is tested before the source, so a broken Installed preset shows its fault instead
    // of "Community".
    if (preset.validationState == PresetValidationState::Unparsable)
        return "INVALID XML - RECOVERABLE";
    if (preset.validationState == PresetValidationState::Invalid)
        return "NEEDS REPAIR";
    if (preset.sourceType == PresetSourceType::OnlineCatalog || preset.sourceType == PresetSourceType::Installed)
        return "Community";
    return {};
}
} // namespace ombrix
