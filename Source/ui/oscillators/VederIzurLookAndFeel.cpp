/*
 * Draws the controls of a synth panel in code: hexagonal toggles with glyphs or short texts,
 * knobs, combo boxes, popup menus and bubbles. applyTheme stores the palettes, and the menu, combo
 * and bubble drawing reads its colours from that stored skin at paint time. Two public flags,
 * mutateAspect and dnaMode, steer modeColour and knobBody, which the eye and cycle glyphs and the
 * knob consult on each paint. Changing a flag or the theme therefore shows only once the
 * components repaint. For a toggle, drawToggleButton builds the tile and its content box, then
 * hands that box to one glyph method or draws the button's text.
 */
#include "ui/oscillators/VederIzurLookAndFeel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/EditorCaret.h"
#include "ui/common/Fonts.h"
#include "ui/common/Geometry.h"

namespace OMBRIX::UI
{
namespace
{
const juce::Colour kDnaViolet { 0xff8b7bff }, kLightViolet { 0xffb195ff }, kDnaGold { 0xffd08a33 }, kLinkCyan { 0xff59d9ff };
// Made from the header's constexpr value, so it does not depend on the start-up order of statics
// in other source files.
const juce::Colour kInk { VederIzurLookAndFeel::ink };

/** The square content box: 0.55 of the hexagon box's smaller side, centred in it. */
juce::Rectangle<float> contentBox (juce::Rectangle<float> hexBox)
{
    // The smaller side decides, so the square fits whichever way the box is stretched: a 40 by 30
    // box gives 16.5 px.
    const auto s = 0.55f * juce::jmin (hexBox.getWidth(), hexBox.getHeight());
    return juce::Rectangle<float> (s, s).withCentre (hexBox.getCentre());
}
} // namespace

VederIzurLookAndFeel::VederIzurLookAndFeel()
{
    setDefaultSansSerifTypefaceName ("Rajdhani");
}

juce::Colour VederIzurLookAndFeel::dnaFluxViolet()
{
    // The mix goes 28% of the way to the lighter violet, so red moves from 139 towards 177 and
    // lands near 150.
    return kDnaViolet.interpolatedWith (kLightViolet, 0.28f);
}

void VederIzurLookAndFeel::applyTheme (const ThemeBasePalette& base, const SkinPalette& s)
{
    // Call this before the first paint and again after any palette change. The colour ids below
    // receive values worked out now and do not follow the skin later. They serve code that looks
    // colours up by id, while the overrides here mostly read the stored skin directly, so both
    // must be set together.
    basePalette = base;
    skin = s;
    const auto accent = skin.controls.accent;
    setColour (juce::ComboBox::backgroundColourId, skin.controls.fieldBackground);
    setColour (juce::ComboBox::outlineColourId, accent);
    setColour (juce::ComboBox::arrowColourId, accent);
    setColour (juce::ComboBox::textColourId, skin.controls.text);
    setColour (juce::PopupMenu::backgroundColourId, skin.menu.background);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, skin.menu.highlightedBackground);
    setColour (juce::PopupMenu::textColourId, skin.menu.text);
    setColour (juce::PopupMenu::highlightedTextColourId, skin.menu.highlightedText);
    setColour (juce::TextButton::buttonColourId, skin.controls.fill);
    setColour (juce::TextButton::textColourOffId, accent);
    setColour (juce::TextButton::textColourOnId, accent.brighter (0.2f));
}

juce::Colour VederIzurLookAndFeel::modeColour() const
{
    // WARP is tested first, so a dnaMode left on has no effect there. In MUTATE with dnaMode on,
    // the orange moves 32% towards violet: red 216 becomes about 191 and blue 0 about 82.
    if (mutateAspect == 0)
        return juce::Colour (warpCyan);
    return dnaMode ? juce::Colour (prismOrange).interpolatedWith (kDnaViolet, 0.32f) : juce::Colour (prismOrange);
}

juce::Colour VederIzurLookAndFeel::knobBody() const
{
    if (mutateAspect == 0)
        return juce::Colour (warpKnob);
    return dnaMode ? juce::Colour (mutateKnob).interpolatedWith (kInk, 0.18f) : juce::Colour (mutateKnob);
}

juce::Font VederIzurLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The text follows the button's height up to a cap of 15: a 20 px button gets 14, while 30 px
    // would give 21 and is held at 15.
    return ombrix::makeRajdhaniFont (juce::jmin (0.7f * (float) buttonHeight, 15.0f));
}

void VederIzurLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& b, bool highlighted, bool down)
{
    // Leaves 2 px free on each side. The floor at zero keeps a button smaller than 4 px from
    // giving a negative radius. A 40 by 36 button gives w 36, h 32, centre (20, 18) and r 16.
    const auto w = juce::jmax ((float) b.getWidth() - 4.0f, 0.0f), h = juce::jmax ((float) b.getHeight() - 4.0f, 0.0f);
    const auto cx = 2.0f + w / 2.0f, cy = 2.0f + h / 2.0f, r = juce::jmin (w, h) / 2.0f;
    const auto id = b.getComponentID();
    const auto on = b.getToggleState();
    // The reroll tile wears the violet accent in either state, the flux tile only while it is
    // switched on.
    const auto accentTile = id == "VederIzur.RerollDNA" || (id == "VederIzur.DNAFluxToggle" && on);

    // The fill is built in steps whose order matters: hover brightening, the ink mix for accent
    // tiles, the on state, then the press. The finished colour is also passed to readableOn for
    // the text below, so a new state tint belongs before the hexagon is painted.
    auto fill = (skin.isLight() ? skin.surface.panel : juce::Colour (0xff0e1218)).brighter (highlighted ? 0.2f : 0.1f);
    if (accentTile)
        fill = fill.interpolatedWith (kInk, 0.26f).brighter (highlighted ? 0.08f : 0.02f);
    if (on)
        fill = fill.brighter (accentTile ? 0.04f : 0.1f);
    if (down)
        fill = fill.darker (0.12f);
    const auto hex = flatTopHexagon ({ cx, cy }, r);
    g.setColour (fill);
    g.fillPath (hex);
    if (accentTile)
    {
        g.setColour (dnaFluxViolet().interpolatedWith (juce::Colour (prismOrange), 0.22f).withAlpha (highlighted ? 0.56f : 0.34f));
        g.strokePath (hex, juce::PathStrokeType (1.1f));
    }
    else
    {
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.strokePath (hex, juce::PathStrokeType (1.0f));
    }

    const auto box = contentBox (hex.getBounds());
    // The order of these branches sets the priority. The reroll tile gets its glyph even if the
    // button has text. For other tiles a text beats the glyph of their id, so an audition button
    // with a text shows no eye. Without a text, an id that matches none of the tests falls through
    // to the cycle glyph.
    if (id == "VederIzur.RerollDNA")
        drawDnaGlyph (g, box, highlighted, down);
    else if (b.getButtonText().isNotEmpty())
    {
        const auto colour = id == "VederIzur.DNAFluxToggle" && on ? kLightViolet.withAlpha (0.94f)
                                                                  : (on ? juce::Colours::white : juce::Colour (0xff808080));
        g.setColour (readableOn (colour, fill));
        // Whole, centred on the box: drawText would drop the glyphs that overhang the small box.
        // Never below the smallest height that reads, even where the tile is small.
        const auto font = ombrix::makeRajdhaniFont (juce::jmax (kSmallestTextHeight, 0.7f * box.getWidth()), juce::Font::bold);
        g.setFont (font);
        // The y given here is the baseline, not the middle of the text. Half of ascent minus
        // descent moves it down from the box centre: with ascent 12 and descent 4 the baseline
        // sits 4 px below, and the text reaches from 8 px above the centre to 8 px below.
        g.drawSingleLineText (b.getButtonText(), juce::roundToInt (box.getCentreX()),
                              juce::roundToInt (box.getCentreY() + (font.getAscent() - font.getDescent()) / 2.0f),
                              juce::Justification::horizontallyCentred);
    }
    else if (id == "VederIzur.Audition")
        drawEyeGlyph (g, box, on);
    else if (id == "VederIzur.Reforge")
        drawStarGlyph (g, box, highlighted, down);
    else
        drawCycleGlyph (g, box);
}

void VederIzurLookAndFeel::drawDnaGlyph (juce::Graphics& g, juce::Rectangle<float> box, bool highlighted, bool down) const
{
    const auto s = box.getWidth();
    const auto cx = box.getCentreX(), cy = box.getCentreY();
    // All further sizes scale with R, about 0.31 of the box: a 20 px box gives roughly 6.3 px.
    const auto R = 0.46f * 0.68f * s;
    auto c1 = kDnaViolet.withAlpha (highlighted ? 0.92f : 0.78f);
    auto c2 = kLightViolet.withAlpha (highlighted ? 0.74f : 0.56f);
    auto c3 = kDnaGold.withAlpha (highlighted ? 0.7f : 0.52f);
    if (down)
    {
        c1 = c1.brighter (0.14f);
        c2 = c2.brighter (0.1f);
        c3 = c3.brighter (0.1f);
    }
    const auto hex = flatTopHexagon ({ cx, cy }, R);
    // withAlpha replaces the alpha instead of multiplying it, so the hover alphas chosen above do
    // not carry over to the hexagon's fill and outline; they show in the node cores.
    g.setColour (kInk.interpolatedWith (c1, 0.18f).withAlpha (0.28f));
    g.fillPath (hex);
    g.setColour (c1.withAlpha (highlighted ? 0.72f : 0.52f));
    g.strokePath (hex, juce::PathStrokeType (1.15f));

    const juce::Point<float> p1 (cx - 0.34f * R, cy - 0.24f * R), p2 (cx + 0.32f * R, cy - 0.08f * R), p3 (cx - 0.08f * R, cy + 0.36f * R);
    juce::Path links;
    links.startNewSubPath (p1);
    links.lineTo (p2);
    links.lineTo (p3);
    links.lineTo (p1);
    g.setColour (kLinkCyan.withAlpha (0.24f));
    g.strokePath (links, juce::PathStrokeType (1.1f));

    const std::tuple<juce::Point<float>, juce::Colour, float> nodes[] = { { p1, c1, 0.1f }, { p2, c2, 0.098f }, { p3, c3, 0.09f } };
    for (const auto& [p, colour, scale] : nodes)
    {
        // n is the radius of a node's core, and the halo is 1.65 times as wide. With R at 6.3 and
        // scale 0.1 the core is about 1.3 px across and the halo 2.1. The halo is painted first so
        // that the core stays on top.
        const auto n = scale * R;
        g.setColour (colour.withAlpha (0.3f));
        g.fillEllipse (juce::Rectangle<float> (3.3f * n, 3.3f * n).withCentre (p));
        g.setColour (colour);
        g.fillEllipse (juce::Rectangle<float> (2.0f * n, 2.0f * n).withCentre (p));
    }
    juce::Path arc;
    // JUCE measures arc angles clockwise from the top, so 1.1 pi to 1.78 pi runs up the left side,
    // from 198 to about 320 degrees. The final true starts a new sub-path at the arc's first
    // point.
    arc.addCentredArc (cx, cy, 0.69f * R, 0.69f * R, 0.0f, 1.1f * juce::MathConstants<float>::pi, 1.78f * juce::MathConstants<float>::pi, true);
    g.setColour (c2.withAlpha (0.26f));
    g.strokePath (arc, juce::PathStrokeType (0.9f));
}

void VederIzurLookAndFeel::drawEyeGlyph (juce::Graphics& g, juce::Rectangle<float> box, bool on) const
{
    const auto s = 0.7f * box.getWidth(), l = s / 2.0f, t = 0.32f * s;
    const auto cx = box.getCentreX(), cy = box.getCentreY();
    juce::Path lens;
    lens.startNewSubPath (cx - l, cy);
    // A quadratic curve rises only half way to its control point, so the lens is t high in all,
    // not 2t. For a 20 px box, s is 14 and t about 4.5, and the pupil of 1.1 t just reaches the
    // outline at the middle.
    lens.quadraticTo (cx, cy - t, cx + l, cy);
    lens.quadraticTo (cx, cy + t, cx - l, cy);
    lens.closeSubPath();
    g.setColour (modeColour().withAlpha (on ? 0.95f : 0.45f));
    g.strokePath (lens, juce::PathStrokeType (1.7f));
    if (on)
        g.fillEllipse (juce::Rectangle<float> (1.1f * t, 1.1f * t).withCentre ({ cx, cy }));
}

void VederIzurLookAndFeel::drawStarGlyph (juce::Graphics& g, juce::Rectangle<float> box, bool highlighted, bool down) const
{
    const auto ro = 0.4f * 0.56f * box.getWidth();
    juce::Path star;
    // The inner radius is 0.35 of the outer one, which gives eight slim rays: a 20 px box has
    // about 4.5 px outside and 1.6 px inside. The colour stays the Prism orange in both aspects,
    // since modeColour is not asked.
    star.addStar (box.getCentre(), 8, 0.35f * ro, ro, 0.0f);
    auto colour = juce::Colour (prismOrange);
    if (down)
        colour = colour.brighter (0.2f);
    g.setColour (colour.withAlpha (highlighted ? 1.0f : 0.8f));
    g.fillPath (star);
}

void VederIzurLookAndFeel::drawCycleGlyph (juce::Graphics& g, juce::Rectangle<float> box) const
{
    const auto s = 0.7f * box.getWidth(), q = 0.42f * s;
    const auto cx = box.getCentreX(), cy = box.getCentreY();
    constexpr auto pi = juce::MathConstants<float>::pi;
    juce::Path ring;
    // Runs clockwise from 45 to 315 degrees as measured from the top, which leaves a quarter of
    // the circle open there.
    ring.addCentredArc (cx, cy, q, q, 0.0f, pi / 4.0f, 7.0f * pi / 4.0f, true);
    g.setColour (modeColour().withAlpha (0.95f));
    g.strokePath (ring, juce::PathStrokeType (1.6f));
    // cos and sin count from the positive x axis with y downwards, unlike the arc above. The same
    // 315 degrees therefore lands at the upper right, on the ring's 45 degree end. With q at 5.9
    // the point lies about 4.2 px right of and above the centre.
    const juce::Point<float> e (cx + q * std::cos (7.0f * pi / 4.0f), cy + q * std::sin (7.0f * pi / 4.0f));
    const auto len = 0.3f * q;
    juce::Path head;
    head.addTriangle (e, { e.x - 0.6f * len, e.y - 0.2f * len }, { e.x - 0.2f * len, e.y + 0.6f * len });
    g.fillPath (head);
}

void VederIzurLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>&, const juce::Rectangle<float>& body)
{
    // Only the rounded body is drawn; the tip position is ignored, so the bubble has no pointer.
    g.setColour (skin.isLight() ? skin.surface.panelRaised : juce::Colour (0xff0e1014));
    g.fillRoundedRectangle (body, 3.0f);
    g.setColour (skin.controls.accent.withAlpha (0.8f));
    g.drawRoundedRectangle (body, 3.0f, 1.0f);
}

void VederIzurLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (skin.menu.background);
    const auto hairline = skin.surface.hairline;
    // The cast selects the withAlpha overload that takes 0 to 255 instead of 0 to 1. The hairline
    // keeps 86% of its own alpha, so 200 becomes 172.
    g.setColour (hairline.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (hairline.getAlpha() * 0.86f))));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
    g.setColour (skin.controls.accent);
    g.fillRect (0, 0, 2, height);
}

void VederIzurLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                              bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                              const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRect (area.getX() + 5, area.getY(), juce::jmax (area.getWidth() - 10, 0), 1);
        return;
    }
    // The row is inset by 2 px on each side so that neighbouring highlights do not touch; the
    // floors keep a tiny area from giving negative sizes.
    const juce::Rectangle<int> row (area.getX() + 2, area.getY() + 2, juce::jmax (area.getWidth() - 4, 0), juce::jmax (area.getHeight() - 4, 0));
    // An inactive item gets no highlight under the mouse, and its text is dimmed to 60% alpha.
    if (isHighlighted && isActive)
    {
        g.setColour (skin.menu.highlightedBackground);
        g.fillRoundedRectangle (row.toFloat(), 3.0f);
    }
    g.setColour (isActive ? skin.menu.text : skin.menu.text.withAlpha (0.6f));
    g.setFont (getPopupMenuFont());
    g.drawFittedText (text, { row.getX() + 8, row.getY(), juce::jmax (row.getWidth() - 16, 0), row.getHeight() }, juce::Justification::centredLeft, 1);
    if (isTicked)
    {
        g.setColour (skin.controls.accent);
        // The bar stops 4 px short of the row's top and bottom. It lies inside the 8 px text
        // margin, so ticking an item does not shift its text.
        g.fillRect (row.getX(), row.getY() + 4, 3, row.getHeight() - 8);
    }
    if (hasSubMenu)
    {
        // The arrow is centred in the row's last 18 px, or in the whole row if that is narrower.
        const auto m = (float) juce::jmin (row.getWidth(), 18);
        const auto x = (float) row.getRight() - m / 2.0f, y = (float) row.getCentreY();
        juce::Path arrow;
        arrow.addTriangle (x - 3.0f, y - 4.0f, x - 3.0f, y + 4.0f, x + 4.0f, y);
        g.setColour (juce::Colours::white.withAlpha (0.85f));
        g.fillPath (arrow);
    }
}

void VederIzurLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    g.setColour (skin.controls.accent);
    g.setFont (ombrix::makeRajdhaniFont (13.0f).withExtraKerningFactor (0.08f));
    g.drawFittedText (sectionName.toUpperCase(), { area.getX() + 8, area.getY(), juce::jmax (area.getWidth() - 16, 0), juce::jmax (area.getHeight(), 0) },
                      juce::Justification::centredLeft, 1);
    // Still uses the accent set for the text, so a colour change added above would recolour this
    // underline too.
    g.fillRect (area.getX() + 6, area.getBottom() - 1, area.getWidth() - 12, 1);
}

juce::Font VederIzurLookAndFeel::getPopupMenuFont()
{
    return ombrix::makeRajdhaniFont (16.0f);
}

void VederIzurLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool down, int, int, int, int, juce::ComboBox& box)
{
    g.setColour (skin.controls.fieldBackground);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);
    const auto accent = skin.controls.accent;
    // A press wins over hover, and hover over the resting outline. Passing true counts the mouse
    // over child components as well, which includes the text label.
    g.setColour (down ? accent : (box.isMouseOverOrDragging (true) ? accent.withAlpha (0.6f) : skin.controls.fieldOutline));
    // The half-pixel inset keeps the 1 px stroke fully inside the component instead of clipping
    // its outer half.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax ((float) width - 1.0f, 0.0f), juce::jmax ((float) height - 1.0f, 0.0f), 3.0f, 1.0f);
    juce::Path arrow;
    const auto mid = (float) height / 2.0f;
    arrow.addTriangle ((float) width - 18.0f, mid - 2.5f, (float) width - 10.0f, mid - 2.5f, (float) width - 14.0f, mid + 4.5f);
    g.setColour (box.isEnabled() ? accent : juce::Colours::white.withAlpha (0.32f));
    g.fillPath (arrow);
}

juce::Font VederIzurLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return ombrix::makeRajdhaniFont (14.0f, juce::Font::bold);
}

void VederIzurLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label ends 18 px before the right edge, exactly where drawComboBox starts its arrow: at
    // width 120 the text has 6 to 102 and the arrow 102 to 110. Change the two together.
    label.setBounds (6, 0, box.getWidth() - 24, box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
    // Lets clicks on the text pass through to the combo box, which opens the menu.
    label.setInterceptsMouseClicks (false, false);
}

void VederIzurLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                                             float endAngle, juce::Slider&)
{
    // The 3 px margin leaves room for the rim's stroke. A side of 6 px or less gives no positive
    // radius, and nothing is drawn.
    const auto r = juce::jmin ((float) width / 2.0f, (float) height / 2.0f) - 3.0f;
    if (r <= 0.0f)
        return; // too small to show a knob
    const auto cx = (float) x + (float) width / 2.0f, cy = (float) y + (float) height / 2.0f;
    const auto body = knobBody();
    g.setGradientFill (juce::ColourGradient (body.brighter (0.14f), cx - r, cy - r, body.darker (0.08f), cx + r, cy + r, false));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.4f);
    // Slider angles count clockwise from the top, cos and sin from the right, hence the quarter
    // turn taken off. With a range of 1.2 pi to 2.8 pi, position 0.5 gives 2 pi, then 1.5 pi,
    // which points straight up on a y axis that grows downwards.
    const auto phi = startAngle + position * (endAngle - startAngle) - juce::MathConstants<float>::halfPi;
    g.setColour (juce::Colour (0xffc2c8d0).withAlpha (0.9f));
    g.drawLine (cx, cy, cx + 0.8f * r * std::cos (phi), cy + 0.8f * r * std::sin (phi), 2.0f);
}

juce::CaretComponent* VederIzurLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // JUCE's text editor takes ownership of the returned caret, so each call has to supply a new
    // one.
    return makeEditorCaret (keyFocusOwner);
}
} // namespace OMBRIX::UI
