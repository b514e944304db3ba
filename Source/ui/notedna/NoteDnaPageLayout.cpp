/*
 * Turns a page size into one scale and one origin and derives the page's rectangles from them.
 * forSize fills in the fixed regions, and the row, button and key methods divide those on demand.
 * A layout holds for the size it was made for, so it has to be made again after a resize.
 */
#include "ui/notedna/NoteDnaPageLayout.h"

namespace OMBRIX::UI
{
NoteDnaPanelLayout NoteDnaPanelLayout::forSize (float width, float height)
{
    NoteDnaPanelLayout l;
    // The smaller ratio wins, so the canvas fits both ways: a 1217 x 1000 page gives scale 1 and
    // an origin 115 px down. A page without a size gives scale 0, and the regions collapse.
    l.scale = juce::jmax (0.0f, juce::jmin (width / kDesignWidth, height / kDesignHeight));
    l.origin = { (width - kDesignWidth * l.scale) * 0.5f, (height - kDesignHeight * l.scale) * 0.5f };
    l.canvas = l.designToScreen (0, 0, 1217, 770);
    l.headerBand = l.designToScreen (0, 0, 1217, 65);
    l.noteContextCard = l.designToScreen (15, 67, 1185, 95);
    l.noteSelector = l.designToScreen (28, 80, 235, 76);
    l.noteMap = l.designToScreen (277, 78, 640, 74);
    l.writeCard = l.designToScreen (930, 77, 254, 76);
    l.lockTableCard = l.designToScreen (15, 172, 792, 548);
    l.lockEditorCard = l.designToScreen (817, 172, 385, 548);
    l.columnHeader = l.designToScreen (29, 216, 757, 37);
    l.lockRows = l.designToScreen (29, 253, 757, 359);
    l.tableActions = l.designToScreen (29, 633, 633, 49);
    l.modeSwitch = l.designToScreen (834, 257, 348, 49);
    l.valueField = l.designToScreen (873, 330, 270, 177);
    l.lockReadoutArea = l.designToScreen (833, 506, 350, 69);
    l.lockStateArea = l.designToScreen (835, 575, 346, 66);
    l.editorActions = l.designToScreen (835, 651, 346, 49);
    return l;
}

juce::Rectangle<float> NoteDnaPanelLayout::designToScreen (float x, float y, float w, float h) const
{
    return { origin.x + x * scale, origin.y + y * scale, w * scale, h * scale };
}

juce::Point<float> NoteDnaPanelLayout::designToScreen (float x, float y) const
{
    return { origin.x + x * scale, origin.y + y * scale };
}

juce::Rectangle<float> NoteDnaPanelLayout::lockRowBounds (int visibleRow) const
{
    const auto gap = 7.0f * scale;
    // Five rows have four gaps between them: at scale 1, (359 - 28) / 5 gives 66.2 px, and row 1
    // starts 73.2 px below row 0.
    const auto rowHeight = (lockRows.getHeight() - 4.0f * gap) / (float) kVisibleRows;
    return { lockRows.getX(), lockRows.getY() + (float) visibleRow * (rowHeight + gap), lockRows.getWidth(), rowHeight };
}

std::array<juce::Rectangle<float>, 4> NoteDnaPanelLayout::tableButtons() const
{
    const auto gap = 8.0f * scale;
    const auto w = tableActions.getWidth();
    const auto addWidth = 0.29f * w;
    // The three gaps come out of the last three buttons, so the row ends at the region's right
    // edge: at scale 1, 183.57 + 3 x (8 + 141.81) = 633.
    const auto otherWidth = (0.71f * w - 3.0f * gap) / 3.0f;
    std::array<juce::Rectangle<float>, 4> buttons;
    buttons[0] = tableActions.withWidth (addWidth);
    auto x = tableActions.getX() + addWidth;
    for (size_t i = 1; i < buttons.size(); ++i)
    {
        x += gap;
        buttons[i] = tableActions.withX (x).withWidth (otherWidth);
        x += otherWidth;
    }
    return buttons;
}

juce::Rectangle<float> NoteDnaPanelLayout::modeHalf (int half) const
{
    const auto halfWidth = modeSwitch.getWidth() * 0.5f;
    // The 5 px insets do not shrink with the page, so the height is kept from going negative on a
    // very small one.
    return { modeSwitch.getX() + (half == 0 ? 0.0f : halfWidth), modeSwitch.getY() + 5.0f, halfWidth,
             juce::jmax (0.0f, modeSwitch.getHeight() - 10.0f) };
}

juce::Rectangle<float> NoteDnaPanelLayout::jumpButton() const
{
    return editorActions.withWidth ((editorActions.getWidth() - 8.0f * scale) * 0.5f);
}

juce::Rectangle<float> NoteDnaPanelLayout::removeButton() const
{
    const auto left = jumpButton();
    return editorActions.withX (left.getRight() + 8.0f * scale).withWidth (left.getWidth());
}

juce::Rectangle<float> NoteDnaPanelLayout::keyStrip() const
{
    return { noteMap.getX() + 13.0f * scale, noteMap.getY() + 28.0f * scale, juce::jmax (noteMap.getWidth() - 26.0f * scale, 0.0f),
             29.0f * scale };
}

int NoteDnaPanelLayout::noteAtX (float x) const
{
    // Stopping just short of 1 keeps the right edge at note 127 instead of 128, and the divisor of
    // at least 1 covers an empty map. At scale 1, x = 597 is 307 of 614 px in, which gives note
    // 64.
    const auto f = juce::jlimit (0.0f, 0.999999f, (x - (noteMap.getX() + 13.0f * scale)) / juce::jmax (noteMap.getWidth() - 26.0f * scale, 1.0f));
    return (int) (128.0f * f);
}
} // namespace OMBRIX::UI
