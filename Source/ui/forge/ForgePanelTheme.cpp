// The Forge page under the editor's theme: its palette, the colours it hands its visual children, and the
// colours of its standard controls and status line.
#include "ui/forge/ForgePanel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/forge/ForgePageTheme.h"

namespace OMBRIX::UI
{
namespace
{
/** Sets the colours under a themed skin; otherwise removes them, so the look-and-feel's apply. */
void style (juce::Component& c, bool themed, std::initializer_list<std::pair<int, juce::Colour>> colours)
{
    // The same list serves both ways: under a themed skin its colours are set, otherwise only its
    // ids count and their overrides are removed. A caller therefore passes one list whatever the
    // skin, and switching back clears exactly what it had set.
    for (const auto& [id, colour] : colours)
        if (themed)
            c.setColour (id, colour);
        else
            c.removeColour (id);
    // Component's own colourChanged() does nothing, so the repaint is asked for here and does not
    // depend on what the control's class does when a colour changes.
    c.repaint();
}

// Looks up a colour by its field number, where element 0 of the extra array is field 84: field 88
// reads extra[4] and field 106 reads extra[22]. The number must be at least 84 and fall inside the
// array, since nothing is checked here.
juce::Colour field (const ForgePagePalette& p, int n)
{
    return p.extra[(size_t) (n - 84)];
}

void styleSlider (juce::Slider& slider, bool themed, const ForgePagePalette& p)
{
    const auto& c = p.controls;
    // The slider comes before its text box because a changed slider colour makes JUCE build that
    // box anew; colours put on the old box first would go with it.
    style (slider, themed,
           { { juce::Slider::textBoxBackgroundColourId, c.fieldBackground },
             { juce::Slider::textBoxOutlineColourId, c.fieldOutline },
             { juce::Slider::textBoxTextColourId, c.text },
             { juce::Slider::textBoxHighlightColourId, c.accentWash } });
    // The value box is a child Label with colours of its own, so it is styled directly. The cast
    // passes over children of other kinds, such as increment buttons.
    for (auto* child : slider.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            style (*box, themed,
                   { { juce::Label::backgroundColourId, c.fieldBackground },
                     { juce::Label::textColourId, c.text },
                     { juce::Label::outlineColourId, c.fieldOutline } });
}

void styleLabel (juce::Label& label, bool themed, const ForgePagePalette& p)
{
    // A default juce::Colour is fully transparent, so under a themed skin the label shows its text
    // straight on the page, with neither fill nor frame.
    style (label, themed,
           { { juce::Label::textColourId, p.controls.textSecondary },
             { juce::Label::backgroundColourId, juce::Colour() },
             { juce::Label::outlineColourId, juce::Colour() } });
}
} // namespace

void ForgePanel::applyThemePalette (const SkinPalette& skin)
{
    // Both palettes are stored before anything is coloured, because applyPaletteToVisuals() and
    // the methods it calls read these members instead of taking a palette.
    themePalette = skin;
    palette = forgePagePaletteForSkin (skin);
    forgeLookAndFeel.applyPalette (palette);
    forgeLivePanel.setShapingPalette (forgeLiveShapingPaletteOf (skin));
    applyPaletteToVisuals();
    repaint();
}

void ForgePanel::applyPaletteToVisuals()
{
    // The page covers its bounds with its ground: while that is opaque, the editor is not painted
    // again under each frame of the views on it.
    setOpaque (palette.surface.background.isOpaque());
    const auto themed = isForgePaletteThemed (palette);
    const auto& parents = palette.parents;
    xyPad.setCornerColours (parents[0].primary, parents[1].primary, parents[2].primary, parents[3].primary);
    xyPad.updatePuckColours();
    xyPad.applyPalette (themePalette, palette);

    // A parent's index is the same in palette.parents and parentViews, and all four views must
    // exist by the time a palette is applied, as they are dereferenced unchecked.
    for (size_t i = 0; i < 4; ++i)
    {
        auto& view = *parentViews[i];
        view.applySkinPalette (themePalette);
        view.setStyleVariant (0);
        view.setPulseMode (0);
        auto a = parents[i].primary, b = parents[i].secondary;
        if (themed)
        {
            // The accents are derived before use because the shape parameters are computed from
            // the derived pair, not from the raw parent colours.
            a = deriveMandalaAccent (a, 0.96f);
            b = deriveMandalaAccent (b, 0.82f);
            view.setColours (a, b);
            view.setShapeParameters (forgeParentShapeParameters (a, b, themePalette, palette));
        }
        else
        {
            // An unthemed skin takes the parent colours as they are, and the reset drops shape
            // parameters that an earlier themed skin may have left on the view.
            view.setColours (a, b);
            view.resetShapeParameters();
        }
    }

    // On and off share one fill, so the toggle state shows in the text colour alone. The off text
    // is missing here because it follows the status and is set by applyStatusColours().
    resetButton.setColour (juce::TextButton::buttonColourId, field (palette, 106));
    resetButton.setColour (juce::TextButton::buttonOnColourId, field (palette, 106));
    resetButton.setColour (juce::TextButton::textColourOnId, field (palette, 105));
    visualizerSlot.applyPalette (themePalette, palette);
    viewSwitch.setGround (palette.surface.background);
    zRail.setPalette (palette);
    applyControlColours();
    // A palette change puts the status line and the reset button's off text in the colours of
    // status 0, whichever status was coloured before.
    applyStatusColours (0);
    resetButton.repaint();
}

void ForgePanel::applyStatusColours (int status)
{
    // The status colours both the label and the reset button. The button's resetText serves twice:
    // laid over the page background at the pressed alpha it gives the fill, and readableOn() then
    // fits the text to that fill.
    const auto colours = forgeStatusColours (status, themePalette, palette);
    statusLabel.setColour (juce::Label::backgroundColourId, colours.background);
    statusLabel.setColour (juce::Label::textColourId, colours.text);
    // The chip's label reads at 4.5:1 even on its brightest (pressed) fill.
    resetButton.setColour (juce::TextButton::textColourOffId,
                           readableOn (colours.resetText, palette.surface.background.overlaidWith (colours.resetText.withAlpha (
                                                              ResetUtilityButton::fillAlpha (false, false, true)))));
}

void ForgePanel::applyControlColours()
{
    const auto themed = isForgePaletteThemed (palette);
    const auto& p = palette;

    styleSlider (mutationAmountSlider, themed, p);
    // The rows are asked for anew on each call, so this reaches the ones the inspector holds at
    // this moment.
    for (int row = 0; row < inspector.getNumRows(); ++row)
    {
        styleSlider (inspector.getRowSlider (row), themed, p);
        styleLabel (inspector.getRowLabel (row), themed, p);
    }
    for (auto* label : { &mutationAmountLabel, &finishLabel, &autoSendLabel })
        styleLabel (*label, themed, p);

    const auto& s = p.surface;
    // Raises the sheen's alpha by a quarter: 120 becomes 150, while 220 would give 275 and is held
    // at 255. The cap comes before the cast, which would otherwise wrap 275 to 19, and the cast
    // picks the 0 to 255 overload of withAlpha().
    const auto outline = s.sheenStrong.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (s.sheenStrong.getAlpha() * 1.25f)));
    // The recipe boxes mix their fill from the page background, first 4.5% towards the strong text
    // and then 8% towards the faint sheen. They share only the arrow and text fields with the two
    // boxes below.
    for (auto& box : recipeBoxes)
        style (box, themed,
               { { juce::ComboBox::backgroundColourId, s.background.interpolatedWith (s.textStrong, 0.045f).interpolatedWith (s.sheenFaint, 0.08f) },
                 { juce::ComboBox::outlineColourId, outline },
                 { juce::ComboBox::arrowColourId, field (p, 88) },
                 { juce::ComboBox::textColourId, field (p, 89) } });
    for (auto* box : { &subPresetBox, &finishBox })
        style (*box, themed,
               { { juce::ComboBox::backgroundColourId, field (p, 86) },
                 { juce::ComboBox::outlineColourId, field (p, 87) },
                 { juce::ComboBox::arrowColourId, field (p, 88) },
                 { juce::ComboBox::textColourId, field (p, 89) } });
    for (auto* toggle : { &osc1TargetToggle, &osc2TargetToggle, &autoSendPuckToggle, &autoSendEditToggle })
        style (*toggle, themed,
               { { juce::ToggleButton::textColourId, p.controls.text },
                 { juce::ToggleButton::tickColourId, p.controls.accent },
                 { juce::ToggleButton::tickDisabledColourId, p.controls.textTertiary } });
    // Each text colour is fitted to the fill it lies on: plain text to the field background,
    // selected text to the accent wash.
    style (nameEditor, themed,
           { { juce::TextEditor::backgroundColourId, p.controls.fieldBackground },
             { juce::TextEditor::outlineColourId, p.controls.fieldOutline },
             { juce::TextEditor::textColourId, readableOn (p.controls.text, p.controls.fieldBackground) },
             { juce::TextEditor::highlightColourId, p.controls.accentWash },
             { juce::TextEditor::highlightedTextColourId, readableOn (p.controls.text, p.controls.accentWash) } });
    // The editor's text already typed keeps the colour it was typed in.
    nameEditor.applyColourToAllText (nameEditor.findColour (juce::TextEditor::textColourId), false);
}
} // namespace OMBRIX::UI
