// Where the envelope panel's controls sit in its two layouts, and the
// panel's own background: the compact layout of the Synth page (a header
// strip, the editor and one strip of knobs or MSEG controls) and the full
// layout of the four-envelope page (a header, the editor with its shape
// buttons and a row of MSEG controls that shrink together).
#include "ui/envelopes/AdvancedEnvelopePanel.h"

#include "ui/controls/SectionFrame.h"
#include "ui/envelopes/EnvelopeControlRow.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/visualisers/VisualColours.h"

namespace OMBRIX::UI
{
namespace
{
// The header height is read by getHeaderStrip(), layOutCompact() and paint(), so the hit strip,
// the controls and the darkened band move together when it changes.
constexpr int kCompactHeader = 20;
constexpr int kCompactStrip = 35;
// paint() draws the full layout's header and bottom grounds with its own figures (24 and 72), so a
// change to these two heights does not move the painted bands.
constexpr int kFullHeader = 25;
constexpr int kFullControls = 70;
constexpr int kLabelRow = 12;

// The size is clamped to the cell, so a control shrinks with a narrow cell instead of spilling
// over its neighbours; an empty cell gives empty bounds.
juce::Rectangle<int> centredIn (juce::Rectangle<int> cell, int width, int height)
{
    return juce::Rectangle<int> (juce::jmin (width, cell.getWidth()), juce::jmin (height, cell.getHeight())).withCentre (cell.getCentre());
}
} // namespace

juce::Rectangle<int> AdvancedEnvelopePanel::getHeaderStrip() const noexcept
{
    return layoutMode == 1 ? getLocalBounds().removeFromTop (juce::jmin (kCompactHeader, getHeight())) : juce::Rectangle<int>();
}

// The result depends on more than the size: the labels toggle, the active envelope and the
// visibility of some controls are read too, so a change in one of these needs another pass.
void AdvancedEnvelopePanel::resized()
{
    if (layoutMode == 1)
        layOutCompact();
    else
        layOutFull();
}

void AdvancedEnvelopePanel::layOutCompact()
{
    const auto w = getWidth(), h = getHeight();
    auto strip = getLocalBounds().removeFromTop (juce::jmin (kCompactHeader, h));
    const auto body = h - strip.getHeight();

    if (isCompactDual())
    {
        // The swap toggle and the labels toggle, the title, the mode buttons and the lock.
        auto header = strip.withTrimmedLeft (juce::jmin (4, strip.getWidth()));
        swapToggle.setBounds (centredIn (header.removeFromLeft (juce::jmin (22, header.getWidth())), 18, 18));
        labelsToggle.setBounds (centredIn (header.removeFromLeft (juce::jmin (22, header.getWidth())), 18, 18));
        // Cells are cut from the right edge inwards, so the lock comes first and the mode buttons
        // end up to its left.
        lockButton.setBounds (centredIn (header.removeFromRight (juce::jmin (22, header.getWidth())), 18, 18));
        auto modes = header.removeFromRight (juce::jmin (40, header.getWidth()));
        dahdsrButton.setBounds (centredIn (modes.removeFromLeft (modes.getWidth() / 2), 16, 16));
        msegButton.setBounds (centredIn (modes, 16, 16));
        // The title takes what is left. In a panel 300 wide that is 300 - 4 - 22 - 22 - 22 - 40 =
        // 190 pixels.
        titleLabel.setBounds (header);
    }
    else
    {
        // One envelope: the labels toggle on the left, the mode buttons sharing the right-most cell, and
        // the lock in the cell left of them.
        auto header = strip.reduced (0, juce::jmin (2, strip.getHeight() / 2));
        // This cell is computed without being cut from the header, so the cells taken from the
        // right below still start from the full width.
        labelsToggle.setBounds (header.withTrimmedLeft (juce::jmin (2, header.getWidth())).withWidth (juce::jmin (25, juce::jmax (0, w - 2))));
        auto modes = header.removeFromRight (juce::jmin (80, w));
        dahdsrButton.setBounds (modes.removeFromLeft (modes.getWidth() / 2));
        msegButton.setBounds (modes);
        const auto lockCell = header.removeFromRight (juce::jmin (22, header.getWidth()));
        // The header was trimmed by 2 pixels at top and bottom, which leaves 16 of 20; the lock
        // cell goes back to the full strip height so that the 18 pixel button keeps its size.
        lockButton.setBounds (centredIn (lockCell.withY (strip.getY()).withHeight (strip.getHeight()), 18, 18));
    }

    const auto stripHeight = juce::jmin (body, kCompactStrip);
    // The 8 pixels are a gap of 4 above and 4 below the editor. At a height of 200 the body is
    // 180, so the editor runs from 24 to 161 and the strip starts at 165.
    display.setBounds (2, strip.getBottom() + 4, juce::jmax (0, w - 4), juce::jmax (0, body - stripHeight - 8));
    // Placed from the editor's right and top edges, so the editor's bounds must be set first.
    sourceHandle->setBounds (display.getRight() - 18, display.getY() + 4, 14, 14);

    const juce::Rectangle<int> bottom (0, h - stripHeight, w, stripHeight);
    // Both strips share one rectangle, and the contents of both are laid out on every pass,
    // whichever of them is showing.
    dahdsrStrip.setBounds (bottom);
    msegStrip.setBounds (bottom);

    // The DAHDSR strip: seven columns, the curve taking what is left.
    const auto& knobs = activeKnobs();
    auto area = dahdsrStrip.getLocalBounds();
    // With labels on, the knobs lose 12 of the strip's 35 pixels; with labels off, the label area
    // is empty and the knobs get the full height.
    auto labels = labelsShown ? area.removeFromTop (juce::jmin (kLabelRow, area.getHeight())) : juce::Rectangle<int>();
    const auto column = area.getWidth() / 7;

    for (int i = 0; i < 7; ++i)
    {
        // The last cell also absorbs the rounding: a width of 300 gives six columns of 42 and a
        // seventh of 48.
        const auto cell = i < 6 ? area.removeFromLeft (column) : area;
        knobLabels[(size_t) i].setBounds (labelsShown ? labels.removeFromLeft (i < 6 ? column : labels.getWidth()) : juce::Rectangle<int>());
        // Only the active envelope's knobs are placed. The other set keeps its previous bounds, so
        // a swap must be followed by a layout pass.
        knobs[(size_t) i]->setBounds (cell.getX() + 3, cell.getY() + 3, juce::jmax (0, cell.getWidth() - 6), juce::jmax (0, cell.getHeight() - 6));
    }

    // The MSEG strip: time and release, the loop toggle, then the play-mode and sync-rate boxes.
    area = msegStrip.getLocalBounds();
    labels = labelsShown ? area.removeFromTop (juce::jmin (kLabelRow, area.getHeight())) : juce::Rectangle<int>();

    for (int i = 7; i < 9; ++i)
    {
        const auto cell = area.removeFromLeft (juce::jmin (35, area.getWidth()));
        knobLabels[(size_t) i].setBounds (labelsShown ? labels.removeFromLeft (cell.getWidth()) : juce::Rectangle<int>());
        knobs[(size_t) i]->setBounds (cell.reduced (2));
    }

    loopToggle.setBounds (centredIn (area.removeFromLeft (juce::jmin (20, area.getWidth())), 16, 16));
    area.removeFromLeft (juce::jmin (2, area.getWidth()));
    // The boxes share the rest of the strip at no more than 22 pixels high. At a width of 300, 208
    // pixels remain after the knobs, the toggle and the gap: 104 for each half, with 4 trimmed
    // from the first as a gap.
    const auto boxes = area.withSizeKeepingCentre (area.getWidth(), juce::jmin (area.getHeight(), 22));
    auto left = boxes.withWidth (boxes.getWidth() / 2);
    playModeBox.setBounds (left.withTrimmedRight (juce::jmin (4, left.getWidth())));
    syncRateBox.setBounds (boxes.withTrimmedLeft (left.getWidth()));
    // This layout has no place for the steps box, so it and its label get empty bounds.
    stepsBox.setBounds ({});
    stepsLabel.setBounds ({});
}

void AdvancedEnvelopePanel::layOutFull()
{
    const auto w = getWidth(), h = getHeight();
    const auto headerHeight = juce::jmin (kFullHeader, h);
    // The header has first claim on the height: at 60 pixels it keeps 25 and the controls get 35,
    // which leaves nothing for the editor.
    const auto controlsHeight = juce::jmin (juce::jmax (0, h - headerHeight), kFullControls);

    // Header: the mode buttons share the left part; the right cell holds "LFO", "Shapes" and the lock.
    auto header = juce::Rectangle<int> (0, 0, w, headerHeight);
    auto right = header.removeFromRight (juce::jmin (w, 100));
    lockButton.setBounds (centredIn (right.removeFromRight (24), 20, 20));
    shapesToggle.setBounds (right.removeFromRight (juce::jmin (41, right.getWidth())));
    lfoLabel.setBounds (centredIn (right, 28, 16));
    const auto half = header.getWidth() / 2;
    dahdsrButton.setBounds (2, 2, juce::jmax (0, half - 4), juce::jmax (0, headerHeight - 4));
    msegButton.setBounds (half + 2, 2, juce::jmax (0, header.getWidth() - half - 4), juce::jmax (0, headerHeight - 4));

    // The editor, below the row of shape buttons while they apply.
    auto editorArea = juce::Rectangle<int> (5, headerHeight + 5, juce::jmax (0, w - 10), juce::jmax (0, h - headerHeight - controlsHeight - 10));
    // All three conditions must hold. They become button visibility during layout, so a change in
    // one of them needs resized() again.
    const auto showShapes = display.getLoopMode() == 1 && shapesToggle.getToggleState() && msegShown;

    for (size_t i = 0; i < shapeButtons.size(); ++i)
    {
        shapeButtons[i].setVisible (showShapes);

        // Eight buttons of 36 pixels at a pitch of 40 span 316, starting 161 left of the editor
        // area's centre. Hidden buttons keep their old bounds.
        if (showShapes)
            shapeButtons[i].setBounds (editorArea.getX() + editorArea.getWidth() / 2 - 161 + (int) i * 40, editorArea.getY(), 36,
                                       juce::jmin (24, editorArea.getHeight()));
    }

    // Cut only after the buttons are placed, since they use the area's original top; 28 is the
    // button height plus a gap of 4.
    if (showShapes)
        editorArea.removeFromTop (juce::jmin (28, editorArea.getHeight()));

    display.setBounds (editorArea);
    sourceHandle->setBounds (display.getRight() - 22, display.getY() + 6, 16, 16);

    const juce::Rectangle<int> bottom (0, h - controlsHeight, w, controlsHeight);
    dahdsrStrip.setBounds (bottom);
    msegStrip.setBounds (bottom);

    // The DAHDSR strip: seven columns with a label row.
    const auto& knobs = activeKnobs();
    auto area = dahdsrStrip.getLocalBounds().reduced (2, 0);
    // In a strip of 70 pixels the label takes 15 and the knob's cell 49, which reduced() brings
    // down to 45.
    const auto labelHeight = juce::jmin (juce::jmax (0, area.getHeight() - 4), 15);
    const auto column = area.getWidth() / 7;

    for (int i = 0; i < 7; ++i)
    {
        auto cell = i < 6 ? area.removeFromLeft (column) : area;
        knobLabels[(size_t) i].setBounds (cell.getX(), 2, cell.getWidth(), labelHeight);
        knobs[(size_t) i]->setBounds (juce::Rectangle<int> (cell.getX(), 2 + labelHeight, cell.getWidth(), juce::jmax (0, cell.getHeight() - labelHeight - 6)).reduced (2));
    }

    // The MSEG row: each entry shrinks towards its minimum when the row is narrow.
    struct Entry
    {
        juce::Component* control;
        juce::Label* label;
        // The larger width comes first, the minimum second.
        RowEntry widths;
        bool toggle;
    };

    // The order here is the order on the screen, left to right. The pointers are borrowed from the
    // panel's members and used only within this call.
    std::vector<Entry> entries { { knobs[7].get(), &knobLabels[7], { 82, 76 }, false },
                                 { knobs[8].get(), &knobLabels[8], { 90, 84 }, false },
                                 { &playModeBox, nullptr, { 112, 104 }, false },
                                 { &syncRateBox, nullptr, { 112, 104 }, false } };

    // isVisible() reads the control's own flag, not its parents', so this works while the strip is
    // hidden, but the flag must be up to date before the layout runs.
    if (stepsBox.isVisible())
        entries.push_back ({ &stepsBox, &stepsLabel, { 78, 70 }, false });
    else
        stepsLabel.setBounds ({});

    if (loopToggle.isVisible())
        entries.push_back ({ &loopToggle, nullptr, { 58, 52 }, true });

    std::vector<RowEntry> row;

    for (const auto& entry : entries)
        row.push_back (entry.widths);

    const auto stripHeight = msegStrip.getHeight();
    const auto rowLabel = juce::jmin (juce::jmax (0, stripHeight - 8), 15);
    // The gap under the label gives way first when the strip is short. At 70 pixels the controls
    // start at 4 + 15 + 3 = 22 and are 44 high; at 20 pixels there is no gap and no height left.
    const auto controlTop = 4 + rowLabel + juce::jmin (3, juce::jmax (0, stripHeight - 8 - rowLabel));
    const auto controlHeight = juce::jmax (0, stripHeight - controlTop - 4);
    // The 12 pixels are the margins of 6 at both ends, and the spacing of 8 must match the step at
    // the end of the loop below. With all six entries, the larger widths add up to 532, so with
    // five gaps and the margins they need a strip of 584.
    const auto widths = fitRowWidths (row, juce::jmax (0, msegStrip.getWidth() - 12), 8);
    auto x = 6;

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const juce::Rectangle<int> cell (x, controlTop, widths[i], controlHeight);

        if (entries[i].label != nullptr)
            entries[i].label->setBounds (x, 4, widths[i], rowLabel);

        if (entries[i].toggle)
            entries[i].control->setBounds (centredIn (cell, 56, 20));
        else if (dynamic_cast<juce::ComboBox*> (entries[i].control) != nullptr)
            entries[i].control->setBounds (cell.reduced (2, 1));
        else
            entries[i].control->setBounds (cell.reduced (2));

        x += widths[i] + 8;
    }
}

juce::Colour AdvancedEnvelopePanel::compactGround() const noexcept
{
    return compactSkin.lightSkin ? compactSkin.secondBackground : VisualColours::scaled (compactSkin.firstBackground, 0.9090909f);
}

void AdvancedEnvelopePanel::updateOpacity()
{
    // An opaque component must cover all of its pixels. The compact layout does so with fillAll(),
    // while the full layout has rounded corners; this must run again when the skin or the layout
    // mode changes.
    setOpaque (layoutMode == 1 && compactGround().isOpaque());
}

void AdvancedEnvelopePanel::paint (juce::Graphics& g)
{
    using VisualColours::scaled;
    const auto bounds = getLocalBounds().toFloat();

    if (layoutMode == 1)
    {
        g.fillAll (compactGround());

        if (isCompactDual())
        {
            // Only the dual form darkens its header; a compact panel with one envelope keeps the
            // plain ground there.
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x66));
            g.fillRect (0, 0, getWidth(), juce::jmin (kCompactHeader, getHeight()));
        }

        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
        g.drawRect (getLocalBounds());
        return;
    }

    // A transparent palette background selects the shared section frame, and none of the palette's
    // grounds below are drawn.
    if (palette.background.isTransparent())
    {
        paintSectionFrame (g, *this, titleA.toUpperCase());
        return;
    }

    g.setColour (palette.panel);
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (scaled (palette.background, 0.7142857f));
    g.fillRect (bounds.withHeight (juce::jmin (24.0f, bounds.getHeight())));
    // The clamp keeps the band inside a panel lower than 72 pixels, where it covers the whole
    // height.
    const auto bottom = bounds.withTop (juce::jmax (0.0f, bounds.getBottom() - 72.0f));
    g.setColour (scaled (palette.background, 0.6451613f));
    g.fillRect (bottom);
    g.setColour (palette.outline.withAlpha ((juce::uint8) 0x73));
    g.fillRect (bottom.withHeight (1.0f));
    g.setColour (palette.outline.withAlpha ((juce::uint8) 0xcc));
    // Drawn last so that the bands do not cover it; the half-pixel inset keeps the one-pixel line
    // inside the bounds.
    g.drawRoundedRectangle (bounds.reduced (0.5f), 3.0f, 1.0f);
}
} // namespace OMBRIX::UI
