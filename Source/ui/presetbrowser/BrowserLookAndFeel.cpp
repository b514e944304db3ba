/*
 * Turns an editor skin into the browser's colours and paints its controls with them. applySkin
 * feeds the stored skin through deriveBrowserPalette and then re-registers the JUCE colour ids, so
 * palette and ids change together. The draw methods mix two sources: the palette itself, and
 * colours looked up through the control, where a colour set on that control wins. Buttons are
 * drawn according to a role string in their component properties, and those without one get the
 * stock V4 background.
 */
#include "ui/presetbrowser/BrowserLookAndFeel.h"

#include "ui/common/EditorCaret.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/StockTextDrawing.h"
#include "ui/lookandfeel/SkinDerivation.h"

namespace ombrix
{
using OMBRIX::UI::atAlpha;

namespace
{
// Both names must match the strings setBrowserRole writes; a mismatch would silently send role
// buttons down the stock path.
const juce::Identifier roleProperty { "ombrixBrowserRole" };
const juce::Identifier outlineProperty { "ombrixBrowserOutline" };

bool enabledWithParents (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (! p->isEnabled())
            return false;
    return true;
}

bool hoveredOrFocused (const juce::Component& c)
{
    // Passing true counts child components too, so a combo box still lights up when the pointer is
    // over the label that covers it.
    return c.isMouseOver (true) || c.hasKeyboardFocus (true);
}
} // namespace

BrowserLookAndFeel::BrowserLookAndFeel()
{
    // Gives the palette and colour ids usable values before an editor hands over its own skin.
    applySkin (defaultBrowserSkinPalette());
}

void BrowserLookAndFeel::applySkin (const OMBRIX::UI::SkinPalette& newSkin)
{
    // The order matters: the palette is derived from the stored skin, and the colour ids are then
    // read from the palette. Setting ids on a look does not repaint anything, so components on
    // screen need a repaint afterwards.
    skin = newSkin;
    palette = deriveBrowserPalette (skin);
    applyBrowserPalette();
}

void BrowserLookAndFeel::applyBrowserPalette()
{
    // These are fallbacks for controls without colours of their own. The text editor and combo box
    // values are repeated in restyle in BrowserStyling.cpp, which sets them on the components and
    // so overrides these; change both together.
    const auto& p = palette;
    setColour (juce::ListBox::backgroundColourId, p.panel);
    setColour (juce::ScrollBar::thumbColourId, p.accent.withAlpha (p.isLight ? 0.36f : 0.40f));
    setColour (juce::TextEditor::highlightColourId, p.accentSoft);
    setColour (juce::TextEditor::textColourId, p.text);
    setColour (juce::TextEditor::backgroundColourId, p.isLight ? p.panel.brighter (0.16f) : p.panel.darker (0.3f));
    setColour (juce::TextEditor::outlineColourId, p.isLight ? atAlpha (p.panelBorder, 0x73) : juce::Colours::transparentBlack);
    setColour (juce::TextEditor::focusedOutlineColourId, p.isLight ? atAlpha (p.accent, 0x8f) : juce::Colours::transparentBlack);
    setColour (juce::ComboBox::textColourId, p.textDim);
    setColour (juce::ComboBox::backgroundColourId, p.isLight ? p.panel.brighter (0.1f) : p.panel.darker (0.18f));
    setColour (juce::ComboBox::outlineColourId, p.isLight ? atAlpha (p.panelBorder, 0x6b) : juce::Colours::transparentBlack);
    setColour (juce::ComboBox::arrowColourId, p.accent);
}

//==============================================================================
void BrowserLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                                        bool isMouseDown)
{
    // Only a thin thumb, inset 1 px at its ends; no track and no buttons.
    auto thumb = isScrollbarVertical
                     ? juce::Rectangle<float> ((float) x + (float) width * 0.5f - 1.5f, (float) thumbStartPosition, 3.0f, (float) thumbSize)
                     : juce::Rectangle<float> ((float) thumbStartPosition, (float) y + (float) height * 0.5f - 1.5f, (float) thumbSize, 3.0f);
    // Both getHeight calls see the untrimmed thumb, because the assignment comes last: a vertical
    // thumb 40 px long starts 1 px lower and is 38 px long. The limits keep a tiny thumb from
    // getting a negative height.
    thumb = thumb.withTrimmedTop (juce::jmin (1.0f, thumb.getHeight())).withHeight (juce::jmax (0.0f, thumb.getHeight() - 2.0f));
    // A press wins over hover, so the thumb stays at its strongest while it is dragged.
    const auto alpha = isMouseDown ? 0.75f : (isMouseOver ? 0.6f : 0.38f);
    g.setColour (palette.accent.withAlpha (alpha));
    g.fillRoundedRectangle (thumb, 1.5f);
}

void BrowserLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                               bool highlighted, bool down)
{
    // A missing property reads as a void var, whose string is empty, so buttons that were never
    // given a role take the stock path.
    const auto role = button.getProperties()[roleProperty].toString();
    if (role.isEmpty())
    {
        LookAndFeel_V4::drawButtonBackground (g, button, background, highlighted, down);
        return;
    }

    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();
    const auto text = button.findColour (juce::TextButton::textColourOffId);

    if (role == "close")
    {
        // Only a hover or press fill, whether enabled or not.
        if (! highlighted && ! down)
            return;
        g.setColour (palette.text.withAlpha (down ? 0.12f : 0.07f));
        g.fillRoundedRectangle ({ 1.0f, 1.0f, juce::jmax (0.0f, width - 2.0f), juce::jmax (0.0f, height - 2.0f) }, 6.0f);
        return;
    }

    const auto enabled = enabledWithParents (button);
    // Half a pixel in on each side puts the 1 px outline on whole pixels and keeps it inside the
    // button's bounds.
    const auto w = juce::jmax (0.0f, width - 1.0f);
    const auto h = juce::jmax (0.0f, height - 1.0f);
    const juce::Rectangle<float> shape { 0.5f, 0.5f, w, h };
    // Capped at half the height so that low buttons become pills: at 8 px high, h is 7 and the
    // corner 3.5 instead of 5.
    const auto corner = juce::jmin (h * 0.5f, 5.0f);

    // A ghost drops its background altogether; an outline button without one gets a translucent
    // chip fill; a solid one keeps what it was given.
    auto fill = background;
    if (role == "ghost")
        fill = juce::Colours::transparentBlack;
    else if (role == "outline" && background.isTransparent())
        fill = atAlpha (palette.controlFill, 0xb2);

    // A visible fill is shifted in brightness. A transparent one has nothing to shift, so it gets
    // a faint wash of the text colour, which is how a ghost button shows hover and press.
    if (enabled && (highlighted || down))
    {
        if (! fill.isTransparent())
            fill = down ? fill.darker (0.1f) : fill.brighter (0.1f);
        else
            fill = text.withAlpha (down ? 0.12f : 0.07f);
    }
    if (! fill.isTransparent())
    {
        g.setColour (fill);
        g.fillRoundedRectangle (shape, corner);
    }

    if (role == "ghost")
        return;

    // The colour is stored as a 64-bit integer because an ARGB value with alpha 0x80 or more does
    // not fit a signed 32-bit one. Without a stored colour the outline follows the button's text
    // colour at alpha 0x61.
    const auto stored = button.getProperties()[outlineProperty];
    auto outline = stored.isVoid() ? atAlpha (text, 0x61) : juce::Colour ((juce::uint32) (juce::int64) stored);
    // Scales the outline's alpha by state. For the default 0x61 (97), disabled gives 44 and
    // highlighted gives 131; an opaque outline would reach 344 and is held at 255.
    const auto a = (float) outline.getAlpha();
    if (! enabled)
        outline = atAlpha (outline, juce::jmin ((int) std::lround (0.45f * a), 255));
    else if (highlighted)
        outline = atAlpha (outline, juce::jmin ((int) std::lround (1.35f * a), 255));
    g.setColour (outline);
    g.drawRoundedRectangle (shape, corner, 1.0f);
}

juce::Font BrowserLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    // Role buttons use half their height within 11 to 14.5: 24 px gives 12, 20 px is raised to 11
    // and 30 px is held at 14.5. Others use 0.7 of the height up to 15.
    if (button.getProperties().contains (roleProperty))
        return makeRajdhaniFontKerned (juce::jlimit (11.0f, 14.5f, 0.5f * (float) buttonHeight), juce::Font::bold, 0.08f);
    return makeRajdhaniFont (juce::jmin (0.7f * (float) buttonHeight, 15.0f), juce::Font::bold);
}

void BrowserLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // Only the close role is drawn as a shape; buttons without a role also get their words from
    // here.
    if (button.getProperties()[roleProperty].toString() != "close")
    {
        // The browser's buttons lie on its panes or its chips' fill; a disabled one's words read there at
        // 3:1 (JUCE's half opacity read 2.7:1).
        const auto pane = palette.surface.withAlpha ((juce::uint8) 255);
        OMBRIX::UI::drawButtonWords (g, button, getTextButtonFont (button, button.getHeight()),
                                     OMBRIX::UI::readableButtonTextColour (button, { pane, pane.overlaidWith (palette.controlFill) }));
        return;
    }

    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();
    // The cross is sized from the shorter side so it stays square: in a 30 px button s is 6.6,
    // making it 13.2 px across. The button's own text is not drawn.
    const auto s = 0.22f * juce::jmin (width, height);
    const auto cx = width * 0.5f;
    const auto cy = height * 0.5f;
    g.setColour (highlighted || down ? palette.text : palette.textDim);
    g.drawLine (cx - s, cy - s, cx + s, cy + s, 1.6f);
    g.drawLine (cx - s, cy + s, cx + s, cy - s, 1.6f);
}

void BrowserLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto h = (float) juce::jmax (height - 1, 0);
    const juce::Rectangle<float> shape { 0.5f, 0.5f, (float) juce::jmax (width - 1, 0), h };
    const auto corner = juce::jmin (h * 0.5f, 7.0f);

    // Looked up through the box, so a colour set on it by applyBrowserColours takes precedence
    // over this look's.
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (shape, corner);

    g.setColour (hoveredOrFocused (box) ? atAlpha (palette.accent, 0x73) : palette.surfaceBorder.brighter (0.25f));
    g.drawRoundedRectangle (shape, corner, 1.0f);

    const auto fw = (float) width;
    const auto fh = (float) height;
    juce::Path arrow;
    // The arrow sits at a fixed distance from the right edge, from 20 to 12 px, whatever button
    // area JUCE passes in. positionComboBoxText relies on this.
    arrow.startNewSubPath (fw - 20.0f, fh * 0.5f - 2.0f);
    arrow.lineTo (fw - 16.0f, fh * 0.5f + 2.0f);
    arrow.lineTo (fw - 12.0f, fh * 0.5f - 2.0f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.3f));
    g.strokePath (arrow, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Font BrowserLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // For example, a 28 px box gives 13.44, while 24 px is raised to 12 and 32 px is held at 15.
    return makeRajdhaniFontKerned (juce::jlimit (12.0f, 15.0f, 0.48f * (float) box.getHeight()), juce::Font::plain, 0.02f);
}

void BrowserLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label ends 26 px before the right edge, 6 px clear of the arrow: in a box 120 px wide it
    // spans 8 to 94 and the arrow starts at 100.
    label.setBounds (8, 1, juce::jmax (box.getWidth() - 34, 0), box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

juce::Font BrowserLookAndFeel::getLabelFont (juce::Label&)
{
    return makeRajdhaniFont (14.0f, juce::Font::plain);
}

//==============================================================================
const BrowserPalette& browserPaletteFor (const juce::Component* component)
{
    // Static, so the returned reference stays valid after the call. A null component skips the
    // loop and gets these defaults too.
    static const BrowserPalette defaults = makeDefaultBrowserPalette();
    // The walk goes on past a component that has some other look set on it, so a control with its
    // own look inside the browser still finds the browser's palette.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* look = dynamic_cast<const BrowserLookAndFeel*> (&c->getLookAndFeel()))
            return look->getPalette();
    return defaults;
}

juce::CaretComponent* BrowserLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // JUCE's text editor takes ownership of the returned caret.
    return OMBRIX::UI::makeEditorCaret (keyFocusOwner);
}
} // namespace ombrix
