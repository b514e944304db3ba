/*
 * Draws and lays out the frame around a module's controls, and passes header clicks on to
 * callbacks set by the owner. Sizes run from titleWidth() and headerRowHeight() into both
 * resized() and dragHandleArea(), so the grip and the buttons agree on where the header is free.
 * resized() and setExpanded() end up in the virtual layoutContent(), where a derived panel places
 * its controls. The expanded, hover and bypass states steer the painting, and bodyKey() gathers
 * them with the colours so that a kept image of the body is renewed when one of them changes.
 */
#include "ui/fx/VavavovuzFXModuleBase.h"

#include "ui/modulation/ModulatableKnob.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "ui/fx/BayColours.h"
#include "ui/fx/FxPanelCells.h"
#include "ui/fx/FxPanelSkin.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinDerivation.h"

namespace Vavavovuz
{
namespace
{
/** The corner radius of the dark skin's body. */
constexpr float kBodyCorner = 8.0f;
} // namespace

// The lane and the type name are set here, before a derived constructor's body runs, so that body
// can already call laneParamId(). The rack number starts as the lane plus one: lane 2 gives 3, and
// an unknown lane of -1 gives 1.
VavavovuzFXModuleBase::VavavovuzFXModuleBase (OMBRIX::UI::EditorServices& e, const juce::String& title, juce::String typeName, int l)
    : editor (e), moduleType (std::move (typeName)), lane (l), rackNumber (juce::jmax (0, l) + 1)
{
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    addAndMakeVisible (titleLabel);

    focusButton.setTooltip ("Focus on this module");
    bypassButton.setTooltip ("Bypass this module");
    bypassButton.setClickingTogglesState (true);
    removeButton.setTooltip ("Remove this module from the chain");
    for (auto* b : { &focusButton, &bypassButton, &removeButton })
        addAndMakeVisible (*b);

    // The callbacks are tested at the click, not here, so an owner can set them after
    // construction, and one left unset makes its button do nothing.
    focusButton.onClick = [this]
    {
        if (onFocus)
            onFocus (this);
    };
    // The toggle has already flipped when this runs, so the callback receives the new state, true
    // meaning bypassed.
    bypassButton.onClick = [this]
    {
        if (onBypass)
            onBypass (bypassButton.getToggleState());
    };
    removeButton.onClick = [this]
    {
        if (onRemove)
            onRemove (this);
    };
}

VavavovuzFXModuleBase::~VavavovuzFXModuleBase() = default;

void VavavovuzFXModuleBase::setExpanded (bool shouldBeExpanded)
{
    if (expanded == shouldBeExpanded)
        return;
    // Set before the layout calls below, because layoutContent() reads it to choose the
    // arrangement. The hover is cleared directly, as the repaint at the end covers the grip too.
    expanded = shouldBeExpanded;
    dragHandleHover = false;
    removeButton.setVisible (! expanded);
    layoutContent();
    // Called by hand because a change of view need not change the bounds, and JUCE calls resized()
    // by itself just when the size changes.
    resized();
    repaint();
}

void VavavovuzFXModuleBase::setRackNumber (int number)
{
    if (number == rackNumber)
        return;
    rackNumber = number;
    // A knob deleted since it was registered reads as null through its SafePointer and is skipped.
    // The parameter id is passed back unchanged, so the name alone differs: prefix "EQ " and
    // suffix " Low" with number 2 give "EQ 2 Low".
    for (const auto& named : rackNamedKnobs)
        if (auto* knob = named.knob.getComponent())
            knob->setParameterId (knob->getParameterId(), named.prefix + juce::String (rackNumber) + named.suffix);
}

void VavavovuzFXModuleBase::nameByRackNumber (OMBRIX::UI::ModulatableKnob& knob, const juce::String& prefix, const juce::String& suffix)
{
    // The entry is kept for later renumberings, and the knob is named at once with the current
    // number. Registering a knob twice keeps both entries, and the later one wins at a renumbering
    // because it is applied last.
    rackNamedKnobs.push_back ({ &knob, prefix, suffix });
    knob.setParameterId (knob.getParameterId(), prefix + juce::String (rackNumber) + suffix);
}

// The header colours are set for a light palette and removed for a dark one. The labels below are
// marked by walking the children present at the time, so a label added later carries no mark until
// the next call.
void VavavovuzFXModuleBase::applyTheme (const OMBRIX::UI::ThemeEntry& entry)
{
    const auto palette = OMBRIX::UI::buildSkinPalette (entry);
    const bool light = palette.isLight();
    const BayColours fx (palette);
    juce::Component* buttons[] = { &focusButton, &bypassButton, &removeButton };
    if (light)
    {
        titleLabel.setColour (juce::Label::textColourId, fx.text());
        titleLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        for (auto* b : buttons)
        {
            b->setColour (juce::TextButton::buttonColourId, fx.base().withAlpha ((juce::uint8) 184));
            b->setColour (juce::TextButton::buttonOnColourId, fx.accent().withAlpha ((juce::uint8) 36));
            b->setColour (juce::TextButton::textColourOffId, fx.text());
            b->setColour (juce::TextButton::textColourOnId, fx.accent());
        }
    }
    else
    {
        // Removing the colours lets the look and feel's own show again; otherwise those set for an
        // earlier light theme would stay on the dark frame.
        titleLabel.removeColour (juce::Label::textColourId);
        titleLabel.removeColour (juce::Label::backgroundColourId);
        for (auto* b : buttons)
            for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId,
                             juce::TextButton::textColourOnId })
                b->removeColour (id);
    }
    // The panels' captions keep their colours, made for the dark wells: on the light skin's well they take
    // the nearest shade that reads there (the white captions read 1.1:1).
    juce::Array<juce::var> wellGrounds;
    if (light)
    {
        const FxPanelSkin well (palette);
        // Stored as 64-bit values because an opaque ARGB colour does not fit a signed 32-bit
        // integer: 0xFFFFFFFF would turn into -1.
        wellGrounds = { (juce::int64) well.modulePanelTop.getARGB(), (juce::int64) well.modulePanelBase.getARGB() };
    }
    // A std::function, since the lambda has to call itself to reach labels nested inside other
    // controls. The title is left out because it lies on the header, not on the well.
    std::function<void (juce::Component&)> declareWell = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label != &titleLabel)
            {
                if (light)
                    label->getProperties().set ("ombrixTextGround", wellGrounds);
                else
                    label->getProperties().remove ("ombrixTextGround");
            }
            declareWell (*child);
        }
    };
    declareWell (*this);
    repaint();
}

const OMBRIX::UI::SkinPalette& VavavovuzFXModuleBase::skinPalette() const
{
    return OMBRIX::UI::skinPaletteFor (this);
}

// Painted from back to front: a shadow 2 px lower, the gradient, the outline, an inner plate and
// the accent strip. The outline is pulled in by half a pixel so that its 1 px stroke stays inside
// the area. For an area 100 px high at y = 0, the inner plate ends at 97 and the strip covers 95
// to 97, shortened by 6 px at both ends to clear the plate's rounded corners.
void VavavovuzFXModuleBase::drawThemedContentWell (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent) const
{
    if (area.isEmpty())
        return;
    const FxPanelSkin skin (skinPalette());
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.fillRoundedRectangle (area.translated (0.0f, 2.0f), 7.0f);
    g.setGradientFill (juce::ColourGradient (skin.modulePanelTop, area.getTopLeft(), skin.modulePanelBase, area.getBottomLeft(), false));
    g.fillRoundedRectangle (area, 7.0f);
    g.setColour (accent.withAlpha (0.45f));
    g.drawRoundedRectangle (area.reduced (0.5f), 7.0f, 1.0f);
    const auto inner = area.reduced (3.0f);
    g.setColour (skin.modulePanelBase.withAlpha (0.9f));
    g.fillRoundedRectangle (inner, 6.0f);
    g.setColour (accent.withAlpha (0.4f));
    g.fillRect (inner.withTop (inner.getBottom() - 2.0f).reduced (6.0f, 0.0f));
}

// Not const, unlike the content well, because drawing the shadow goes through the shadow cache
// held by the panel.
void VavavovuzFXModuleBase::drawSectionCard (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;
    const auto& palette = skinPalette();
    const FxPanelSkin skin (palette);
    shadows.drawForRoundedRectangle (g, area, 7.0f, juce::DropShadow (skin.modulePanelEdge.withAlpha ((juce::uint8) 31), 8, { 0, 3 }));
    juce::Path outer;
    outer.addRoundedRectangle (area, 7.0f);
    g.setGradientFill (juce::ColourGradient (skin.modulePanelTop.brighter (0.035f), area.getTopLeft(), skin.modulePanelBase, area.getBottomRight(), false));
    g.fillPath (outer);
    g.setColour (accent.withAlpha ((juce::uint8) 107));
    g.strokePath (outer, juce::PathStrokeType (1.15f));

    const juce::Rectangle<float> inner (area.getX() + 3.0f, area.getY() + 3.0f, juce::jmax (0.0f, area.getWidth() - 6.0f),
                                        juce::jmax (0.0f, area.getHeight() - 6.0f));
    juce::Path innerPath;
    innerPath.addRoundedRectangle (inner, 6.0f);
    g.setColour (skin.modulePanelBase.withAlpha ((juce::uint8) 209));
    g.fillPath (innerPath);
    g.setColour (palette.surface.sheenStrong.withAlpha ((juce::uint8) 87));
    g.strokePath (innerPath, juce::PathStrokeType (0.9f));

    // The strip grows in with the height: an inner height of 22 or less has none, 23 gives 1 px,
    // and 24 or more gives the full 2 px.
    if (inner.getHeight() > 22.0f)
    {
        const float h = juce::jmin (2.0f, inner.getHeight() - 22.0f);
        const auto strip = inner.withTop (inner.getBottom() - h);
        // The accent fades in from the left end to the middle of the strip; past its second point
        // the gradient holds its end colour.
        g.setGradientFill (juce::ColourGradient (accent.withAlpha ((juce::uint8) 0), strip.getX(), strip.getY(), accent.withAlpha ((juce::uint8) 76),
                                                 strip.getX() + strip.getWidth() / 2.0f, strip.getY() + h / 2.0f, false));
        g.fillRoundedRectangle (strip, 1.0f);
    }
}

void VavavovuzFXModuleBase::layoutKnobWithLabel (juce::Slider& knob, juce::Label& label, juce::Rectangle<int> cell, int labelHeight, int inset)
{
    placeKnobWithBottomCaption (knob, label, cell, labelHeight);
    // The placement above has dealt with an empty cell, and insetting would only shift the emptied
    // knob. Otherwise the knob's bounds are read back and shrunk: 40 by 30 with an inset of 2
    // becomes 36 by 26, and an inset too large for the knob stops at zero size.
    if (cell.getWidth() <= 0 || cell.getHeight() <= 0)
        return;
    const auto k = knob.getBounds();
    knob.setBounds (k.getX() + inset, k.getY() + inset, juce::jmax (0, k.getWidth() - 2 * inset), juce::jmax (0, k.getHeight() - 2 * inset));
}

// An empty id stays empty. A lane outside 0..7, an empty type name or an id with no lane
// counterpart falls back to the global id, so the control is then bound to the global parameter.
juce::String VavavovuzFXModuleBase::laneParamId (const juce::String& globalId) const
{
    if (globalId.isEmpty())
        return {};
    if (lane >= 0 && lane < 8 && moduleType.isNotEmpty())
        if (auto id = laneParamIdForGlobal (lane, moduleType, globalId); id.isNotEmpty())
            return id;
    return globalId;
}

int VavavovuzFXModuleBase::titleWidth() const noexcept
{
    // Half the panel, unless the insets leave less: a width of 300 gives 150, while a width of 20
    // leaves 4.
    return juce::jmin (juce::jmax (0, getWidth() - 2 * kHeaderInset), getWidth() / 2);
}

int VavavovuzFXModuleBase::headerRowHeight() const noexcept
{
    // At most 20 px, less in a low panel: a height of 30 leaves 14, and 16 or below leaves 0.
    return juce::jmin (juce::jmax (0, getHeight() - 2 * kHeaderInset), 20);
}

juce::Rectangle<int> VavavovuzFXModuleBase::dragHandleArea() const
{
    // What lies between the title and the three 20 px button cells, 2 px in on every side.
    const int iw = juce::jmax (0, getWidth() - 2 * kHeaderInset);
    // With a width of 300, iw is 284 and tw 150, so the grip starts at x = 160 and is 70 wide; it
    // ends at 230, 2 px short of the bypass button's cell at 232. Up to a width of 160 the grip is
    // empty, and at 161 it is 1 px wide.
    const int tw = titleWidth();
    return { tw + kHeaderInset + 2, kHeaderInset + 2, juce::jmax (0, juce::jmax (0, iw - tw - 60) - 4), juce::jmax (0, headerRowHeight() - 4) };
}

juce::Rectangle<int> VavavovuzFXModuleBase::contentArea() const
{
    return getLocalBounds().withTrimmedTop (kHeaderHeight).reduced (6);
}

bool VavavovuzFXModuleBase::isOverDragHandle (juce::Point<int> point) const
{
    return ! expanded && dragHandleArea().contains (point); // an empty grip contains nothing
}

void VavavovuzFXModuleBase::setDragHandleHover (bool shouldHover)
{
    // An unchanged state costs no repaint, and a changed one repaints the grip's surroundings
    // instead of the whole panel.
    if (dragHandleHover == shouldHover)
        return;
    dragHandleHover = shouldHover;
    repaint (dragHandleArea().expanded (8, 4));
}

void VavavovuzFXModuleBase::resized()
{
    const int iw = juce::jmax (0, getWidth() - 2 * kHeaderInset);
    const int hh = headerRowHeight();
    const int tw = titleWidth();
    titleLabel.setBounds (kHeaderInset, kHeaderInset, tw, hh);
    // From the right end of the header: X, then F, then B, so they read B F X.
    int right = kHeaderInset + iw;
    // The cells are handed out from what the title leaves, so in a narrow header the remove button
    // is the last to lose its 20 px. At a width of 300 the cells start at 272, 252 and 232. The
    // remove button's cell is reserved even while the button is hidden, which keeps the other two
    // in place when the view changes.
    int remaining = iw - tw;
    for (auto* b : { &removeButton, &focusButton, &bypassButton })
    {
        const int cell = juce::jmax (0, juce::jmin (remaining, 20));
        right -= cell;
        remaining -= cell;
        // The button is 18 px in a 20 px cell, so it sits 1 px in from the cell's edges.
        b->setBounds (right + (cell - kButtonSize) / 2, kHeaderInset + (hh - kButtonSize) / 2, kButtonSize, kButtonSize);
    }
    layoutContent();
}

void VavavovuzFXModuleBase::paintLightFrame (juce::Graphics& g, const OMBRIX::UI::SkinPalette& palette)
{
    const BayColours fx (palette);
    const float W = (float) getWidth(), H = (float) getHeight();
    shadows.drawForRoundedRectangle (g, { 1.0f, 1.0f, juce::jmax (0.0f, W - 2.0f), juce::jmax (0.0f, H - 2.0f) }, 0.0f,
                                     juce::DropShadow (fx.edge().withAlpha ((juce::uint8) 31), 10, { 0, 3 }));
    g.setGradientFill (juce::ColourGradient (fx.top().brighter (0.025f), 0.0f, 0.0f, fx.base(), W, H, false));
    g.fillRoundedRectangle (0.0f, 0.0f, W, H, 8.0f);
    g.setColour (fx.edge().withAlpha ((juce::uint8) 115));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, W - 1.0f), juce::jmax (0.0f, H - 1.0f), 8.0f, 1.1f);
    g.setColour (palette.surface.sheenStrong.withAlpha ((juce::uint8) 76));
    // The rule's y is written out here and in paint(), apart from kHeaderHeight; a change of the
    // header's height has to be made in all these places.
    g.drawLine (8.0f, 28.0f, W - 8.0f, 28.0f, 0.8f);
}

void VavavovuzFXModuleBase::paintGrip (juce::Graphics& g, bool light, juce::Colour text, juce::Colour accent) const
{
    const auto grip = dragHandleArea();
    if (expanded || grip.isEmpty())
        return;
    const float gw = (float) grip.getWidth(), gh = (float) grip.getHeight(), gx = (float) grip.getX();
    if (dragHandleHover)
    {
        // The plate's top of 12 and the 10 used for the dots below assume a grip that starts at
        // kHeaderInset + 2, so they move with that inset.
        const juce::Rectangle<float> plate (gx + 8.0f, 12.0f, juce::jmax (0.0f, gw - 16.0f), juce::jmax (0.0f, gh - 4.0f));
        g.setColour (light ? accent.withAlpha ((juce::uint8) 18) : juce::Colours::white.withAlpha ((juce::uint8) 8));
        g.fillRoundedRectangle (plate, 4.0f);
        g.setColour (light ? accent.withAlpha ((juce::uint8) 46) : juce::Colours::white.withAlpha ((juce::uint8) 14));
        g.drawRoundedRectangle (plate, 4.0f, 0.8f);
    }
    const float d = dragHandleHover ? 2.0f : 1.8f;
    const float pitch = dragHandleHover ? 4.7f : 4.5f;
    if (light)
        g.setColour (text.withAlpha (dragHandleHover ? 0.42f : 0.28f));
    else
        g.setColour (juce::Colours::white.withAlpha (dragHandleHover ? 0.30f : 0.22f));
    // Centres the block of three by two dots in the grip: the middle column lies on the centre
    // line, and the rows lie half a pitch above and below. A grip 70 by 16 at x = 160, without
    // hover, gives x0 = 189.6 and y0 = 14.85.
    const float x0 = gx + gw / 2.0f - pitch - d / 2.0f;
    const float y0 = 10.0f + gh / 2.0f - pitch / 2.0f - d / 2.0f;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            g.fillEllipse (x0 + (float) col * pitch, y0 + (float) row * pitch, d, d);
}

// Whatever paint() reads has to go into this key, or a kept body would go on showing the old look
// after a change. A new state or colour used in the frame's painting therefore needs its entry
// here.
OMBRIX::UI::CachedLayer::Key VavavovuzFXModuleBase::bodyKey() const
{
    const auto& palette = skinPalette();
    OMBRIX::UI::CachedLayer::Key key;
    key.add (getLocalBounds()).add (expanded).add (dragHandleHover).add (bypassButton.getToggleState()).add (showsTypeName);
    key.add (palette.isLight()).add (palette.surface.sheenStrong).addColours (BayColours (palette).colours);
    key.add (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    // The frame itself paints with none of these colours. They are in the key for the wells and
    // cards that a panel may draw into its kept body.
    const FxPanelSkin skin (palette);
    for (const auto colour : { skin.textPrimary, skin.textSecondary, skin.outline, skin.outlineFaint, skin.shade, skin.surfaceRaised, skin.surfaceHighlight,
                               skin.surfaceSunken, skin.controlText, skin.controlTextAccent, skin.controlTextMuted, skin.controlFace, skin.modulePanelBase,
                               skin.modulePanelEdge, skin.modulePanelTop, skin.modulePanelAccent })
        key.add (colour);
    // The text colour and the type matter just when the name is drawn, so a panel with its own
    // controls does not render again for them.
    if (showsTypeName)
        key.add (getLookAndFeel().findColour (juce::Label::textColourId)).add (moduleType.hashCode());
    return key;
}

void VavavovuzFXModuleBase::paintKeptBody (juce::Graphics& g, const OMBRIX::UI::CachedLayer::Key& key,
                                           const std::function<void (juce::Graphics&)>& body)
{
    // The body need not run while the key holds, so it should depend on nothing the key leaves
    // out. The rim is passed along as the part to be painted directly.
    keptBody.paint (g, getLocalBounds(), key, body, frameRim());
}

juce::RectangleList<int> VavavovuzFXModuleBase::frameRim() const
{
    // The rounded fills of both skins cover the corners at radius 8 and the outermost rows and
    // columns only in part (by a level or two where the edge table meets the bounds).
    const int c = (int) kBodyCorner + 3, w = getWidth(), h = getHeight();
    juce::RectangleList<int> rim;
    for (const auto x : { 0, w - c })
        for (const auto y : { 0, h - c })
            rim.addWithoutMerging ({ x, y, c, c });
    for (const auto& edge : { juce::Rectangle<int> (0, 0, w, 1), { 0, h - 1, w, 1 }, { 0, 0, 1, h }, { w - 1, 0, 1, h } })
        rim.add (edge);
    return rim;
}

// Paints the frame, then the grip, the bypass shade and the type name. Child components are
// painted after this, so the shade darkens the well behind the controls and not the controls
// themselves.
void VavavovuzFXModuleBase::paint (juce::Graphics& g)
{
    const auto& palette = skinPalette();
    const bool light = palette.isLight();
    const BayColours fx (palette);
    if (light)
    {
        paintLightFrame (g, palette);
    }
    else
    {
        const float W = (float) getWidth(), H = (float) getHeight();
        // An animated view repaints a part of the body many times a second: where that part lies
        // inside the frame's straight runs, a pixel clear of its corners and of its outermost
        // rows and columns (which the edge table covers only in part), the same pixels come from
        // a plain fill, and the edge and the header rule are drawn only where they reach.
        const auto clip = g.getClipBounds(), whole = getLocalBounds();
        const int inset = (int) kBodyCorner + 1;
        // At 300 by 200 the inset is 9, and a clip of 100 by 80 at (20, 60) passes, so a plain
        // fill does. One that touches the corner at (0, 0) fits neither rectangle and takes the
        // rounded fill.
        const bool insideCorners = whole.reduced (1, inset).contains (clip) || whole.reduced (inset, 1).contains (clip);
        g.setColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId).darker (0.7f));
        if (insideCorners)
            g.fillRect (clip);
        else
            g.fillRoundedRectangle (0.0f, 0.0f, W, H, kBodyCorner);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
        // A stricter test than the one for the fill: a clip near a straight edge can take the
        // plain fill and still need the outline, so it must be clear of the edges on all four
        // sides to skip it.
        if (! whole.reduced (inset).contains (clip))
            g.drawRoundedRectangle (0.0f, 0.0f, W, H, kBodyCorner, 1.0f);
        // The band of rows 26 to 29 leaves a margin around the thin rule at y = 28, so that its
        // blended pixels are not missed.
        if (clip.intersects (juce::Rectangle<int> (0, 26, getWidth(), 4)))
            g.drawLine (8.0f, 28.0f, W - 8.0f, 28.0f, 0.5f);
    }
    paintGrip (g, light, fx.text(), fx.accent());

    if (bypassButton.getToggleState())
    {
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRoundedRectangle (contentArea().toFloat(), 4.0f);
    }
    // Nothing below runs for a panel with controls of its own, so painting meant for all panels
    // has to come before this return.
    if (! showsTypeName)
        return;
    g.setColour (getLookAndFeel().findColour (juce::Label::textColourId).withAlpha (0.5f));
    g.setFont (juce::Font (13.0f));
    g.drawText (moduleType, contentArea(), juce::Justification::centred, true);
}
} // namespace Vavavovuz
