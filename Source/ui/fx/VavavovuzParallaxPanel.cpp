/*
 * Builds a knob panel around a stereo-field scope and, on every tick of its feed, carries data
 * from the lane's module to that scope. The constructor creates the knobs, captions and
 * attachments from one table, and layout and painting then address them by their position in it.
 * Painting sets the label colours directly and draws everything else of the body through a kept
 * image. The body painting works out the content area with the same margins as the layout, so the
 * two have to change together.
 */
#include "ui/fx/VavavovuzParallaxPanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "ui/controls/ShowingThisFrame.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/FxPanelCells.h"
#include "ui/fx/FxPanelPaint.h"
#include "ui/fx/FxPanelSkin.h"
#include "ui/fx/LaneModuleLookup.h"
#include "ui/fx/ParallaxFieldVisualizer.h"
#include "ui/fx/RackSliderAttachment.h"

namespace Vavavovuz
{
namespace
{
struct ParallaxKnob
{
    const char* caption;
    const char* globalId;
    int destination;
    const char* tooltip;
};

// The order is the layout: entries 0 to 2 form the compact row, 3 to 5 the second expanded row and
// 6 to 8 the square knobs at the bottom. The captions of the last three are also painted fainter,
// so moving an entry changes its place, its visibility and its colour.
const ParallaxKnob kKnobs[VavavovuzParallaxPanel::kNumKnobs] = {
    { "WIDTH", "PARALLAX_WIDTH", OMBRIX::ModulationDestinations::mxParallaxWidth, "Stereo span of the Parallax field. Low values stay centered; higher values push energy outward." },
    { "DEPTH", "PARALLAX_DEPTH", OMBRIX::ModulationDestinations::mxParallaxDepth, "Front-to-back field depth and decorrelation density. Higher values feel larger and more immersive." },
    { "MIX", "PARALLAX_MIX", OMBRIX::ModulationDestinations::mxParallaxMix, "Dry/wet balance for the Parallax field. Use lower values for enhancement and higher values for full transformation." },
    { "BLOOM", "PARALLAX_BLOOM", OMBRIX::ModulationDestinations::mxParallaxBloom, "How far the widened field blooms beyond the anchor. Higher values feel larger, softer, and more cinematic." },
    { "AIR", "PARALLAX_AIR", OMBRIX::ModulationDestinations::mxParallaxAir, "Upper-band sheen on the wet field. Adds gloss, lift, and perceived openness." },
    { "SKEW", "PARALLAX_SKEW", OMBRIX::ModulationDestinations::mxParallaxSkew, "Left/right field bias. Lean the image without collapsing the dry center." },
    { "CENTER LOCK", "PARALLAX_CENTER_LOCK", OMBRIX::ModulationDestinations::mxParallaxCenter, "Preserve mono image and vocal/core material in the center." },
    { "PRECEDENCE", "PARALLAX_PRECEDENCE", OMBRIX::ModulationDestinations::mxParallaxPrec, "Micro-timing lead bias that nudges the field forward or back." },
    { "ANCHOR", "PARALLAX_ANCHOR", OMBRIX::ModulationDestinations::mxParallaxAnchor, "Center frequency where the field anchors before widening blooms outward." },
};

const char* const kCompactHeaderTip = "Live stereo-field scope for compact Parallax. Read width, depth, and wet balance from the motion of the image itself.";
const char* const kExpandedHeaderTip = "Live field monitor for expanded Parallax. The holographic scope visualises stereo width, focus, skew, correlation, and image energy in real time.";

// Draws three nested chamfered outlines around one filled body. For a card of 100 x 50 the body is
// 98 x 48 and the inner outline 92 x 42, while the outer one lies 2 units outside the card. The
// corner grows or shrinks with them: 9 gives 10.2 outside and 7.2 inside, never less than 4. An
// empty rectangle draws nothing.
void drawScopeCard (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom, juce::Colour tint,
                    juce::Colour bodyStroke, juce::Colour outerStroke, juce::Colour innerStroke, float corner, bool lattice, float sheenShare,
                    juce::Colour sheen)
{
    if (r.isEmpty())
        return;
    const auto outer = makeCardChamferPath (r.expanded (2.0f), corner + 1.2f);
    const auto bodyRect = juce::Rectangle<float> (r.getX() + 1.0f, r.getY() + 1.0f, juce::jmax (0.0f, r.getWidth() - 2.0f), juce::jmax (0.0f, r.getHeight() - 2.0f));
    const auto body = makeCardChamferPath (bodyRect, corner);
    const auto innerRect = bodyRect.reduced (3.0f);
    const auto inner = makeCardChamferPath (innerRect, juce::jmax (corner - 1.8f, 4.0f));
    g.setGradientFill (juce::ColourGradient (top, bodyRect.getTopLeft(), bottom, bodyRect.getBottomRight(), false));
    g.fillPath (body);
    g.setColour (tint);
    g.fillPath (body);
    {
        // The clip keeps lattice and sheen inside the inner outline. The saved state ends with
        // this block, because the strokes below lie outside that clip and would be cut away.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (inner);
        if (lattice)
            drawHexLattice (g, innerRect.reduced (2.0f), tint.withMultipliedAlpha (0.9f), 13.0f);
        // The sheen covers only the top share of the inner card: with 0.18 and a height of 42 it
        // fades out after about 7.6 units.
        const auto sheenRect = innerRect.withHeight (innerRect.getHeight() * sheenShare);
        g.setGradientFill (juce::ColourGradient (sheen, sheenRect.getTopLeft(), sheen.withAlpha (0.0f), sheenRect.getBottomLeft(), false));
        g.fillRect (sheenRect);
    }
    g.setColour (bodyStroke);
    g.strokePath (body, juce::PathStrokeType (1.0f));
    g.setColour (outerStroke);
    g.strokePath (outer, juce::PathStrokeType (1.0f));
    g.setColour (innerStroke);
    g.strokePath (inner, juce::PathStrokeType (1.0f));
}
} // namespace

VavavovuzParallaxPanel::VavavovuzParallaxPanel (const FxPanelContext& context, int l)
    : VavavovuzFXModuleBase (context.editor, "Parallax", "Parallax", l), chain (context.chain), frames (context.activity)
{
    showsTypeName = false;
    scope = std::make_unique<ParallaxFieldVisualizer> (context.activity);
    // The scope takes no clicks, so they reach the panel beneath it.
    scope->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*scope);
    styleScopeHeaderLabel (*this, headerLabel, "STEREO FIELD");
    headerLabel.setTooltip (kCompactHeaderTip);
    titleLabel.setTooltip ("Parallax stereo-field sculptor. Compact mode is for fast width/depth shaping; expand for bloom, air, skew, anchor, and image utility control.");

    for (size_t i = 0; i < (size_t) kNumKnobs; ++i)
    {
        const auto& spec = kKnobs[i];
        knobs[i] = makeLaneKnob (*this, context.parameters, "Parallax ", spec.destination, spec.globalId, spec.caption);
        auto& knob = *knobs[i];
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setTooltip (spec.tooltip);
        addAndMakeVisible (knob);
        // The attachment takes its id from the knob itself, so the parameter the knob names and
        // the one it moves cannot drift apart.
        attachments[i] = std::make_unique<RackSliderAttachment> (context.parameters, knob.getParameterId(), knob);
        styleParallaxCaption (*this, captions[i], spec.caption, spec.tooltip);
    }
    // This is the module's order, not the order of the knob table: mix is third among the knobs
    // but last here. withLaneSettings passes the values on by index, so a swapped pair would show
    // one setting as another without any error.
    const char* const valueIds[Parallax::kNumValues] = { "PARALLAX_WIDTH", "PARALLAX_DEPTH", "PARALLAX_BLOOM",
                                                         "PARALLAX_CENTER_LOCK", "PARALLAX_SKEW", "PARALLAX_PRECEDENCE",
                                                         "PARALLAX_AIR", "PARALLAX_ANCHOR", "PARALLAX_MIX" };
    for (size_t v = 0; v < laneParameters.size(); ++v)
        laneParameters[v] = context.parameters.getParameter (laneParamId (valueIds[v]));
    // Subscribed last, when everything that tick reads has been built.
    feed = context.activity.subscribe (*this, 33, [this]
                                       { tick(); });
}

VavavovuzParallaxPanel::~VavavovuzParallaxPanel()
{
    // The feed goes first so that no tick meets a half-dismantled panel. The attachments go before
    // the knobs, because each was built on a reference to its knob.
    feed.reset();
    for (auto& a : attachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
    scope.reset();
}

// Splits the height below the header into a scope part of 60 percent and a knob part. At 240 x 300
// in the compact layout C is 260 and S is 156: the scope runs from 58 to 186 and the knob row from
// 192 to 292. The repeated jmax and jmin calls keep sizes from going negative when the panel is
// very small.
void VavavovuzParallaxPanel::layoutContent()
{
    const int W = getWidth(), H = getHeight();
    const int hTop = juce::jmin (H, 28);
    const int C = H - hTop - 12;
    // Too small a panel keeps the bounds, texts and visibility of its last layout.
    if (W <= 16 || C <= 0 || scope == nullptr)
        return;

    scope->setExpanded (expanded);
    headerLabel.setText (expanded ? "FIELD MONITOR" : "STEREO FIELD", juce::dontSendNotification);
    headerLabel.setTooltip (expanded ? kExpandedHeaderTip : kCompactHeaderTip);
    for (int i = kCompactKnobs; i < kNumKnobs; ++i)
    {
        knobs[(size_t) i]->setVisible (expanded);
        captions[(size_t) i].setVisible (expanded);
    }

    const int f = hTop + 6, a = W - 16;
    const int g = juce::jmax (0, a - 10), h = juce::jmax (0, g - 2), l = juce::jmax (0, a - 12);
    const int S = juce::jmin (C, juce::roundToInt (0.6 * C));
    // The first two columns get a third each, rounded down, and the last takes the remainder. With
    // l at 212 the columns are 70, 70 and 72 wide, and each knob cell is 8 narrower to leave a
    // gap.
    const int K = juce::jmin (l, l / 3), J = juce::jmin (l - K, l / 3);
    // Places three neighbouring table entries, beginning at first, side by side in the columns
    // worked out above.
    const auto row = [this, K, J, l] (int first, int y, int height, int captionHeight)
    {
        const int xs[] = { 18, 18 + K, 18 + K + J };
        const int ws[] = { juce::jmax (0, K - 8), juce::jmax (0, J - 8), juce::jmax (0, l - K - J - 8) };
        for (int c = 0; c < 3; ++c)
            placeCaptionAboveKnob (*knobs[(size_t) (first + c)], captions[(size_t) (first + c)], { xs[c], y, ws[c], height }, captionHeight);
    };

    if (expanded)
    {
        const int w0 = juce::jmax (0, S - 6), lh = juce::jmin (w0, 18);
        headerLabel.setBounds (13, f + 3, juce::jmin (g, 132), lh);
        scope->setBounds (14, f + lh + 3, h, juce::jmax (0, w0 - lh));
        const int y1 = f + S + 2;
        // The height left is shared out in turn, so rounding never loses or adds a unit. With C at
        // 400, S is 240 and D is 156: the first row gets 62, the second 49 of the remaining 94,
        // and the square knobs the last 45.
        const int D = juce::jmax (0, C - S - 4);
        const int F = juce::jmin (D, juce::roundToInt (0.4 * D));
        const int D2 = D - F, y2 = y1 + F;
        const int I = juce::jmin (D2, juce::roundToInt (0.52 * D2));
        const int y3 = y2 + I;
        row (0, y1 + 4, juce::jmax (0, F - 8), 18);
        row (3, y2 + 4, juce::jmax (0, I - 8), 18);
        const int Q = juce::jmax (0, l - 4), P = juce::jmin (Q, Q / 3), R = juce::jmin (Q - P, Q / 3);
        const int U = juce::jmax (0, D2 - I);
        placeCaptionAboveSquareKnob (*knobs[6], captions[6], { 20, y3, juce::jmax (0, P - 8), U });
        placeCaptionAboveSquareKnob (*knobs[7], captions[7], { 20 + P, y3, juce::jmax (0, R - 8), U });
        placeCaptionAboveSquareKnob (*knobs[8], captions[8], { 20 + P + R, y3, juce::jmax (0, Q - P - R - 8), U });
    }
    else
    {
        const int w0 = juce::jmax (0, S - 8), lh = juce::jmin (w0, 20);
        headerLabel.setBounds (13, f + 4, juce::jmin (g, 124), lh);
        scope->setBounds (14, f + lh + 4, h, juce::jmax (0, w0 - lh));
        row (0, f + S + 2, juce::jmax (0, C - S - 4), 15);
    }
}

// Hands over at most one audio block and one telemetry frame per call. Nothing is popped while the
// panel is hidden or disabled.
void VavavovuzParallaxPanel::tick()
{
    if (! OMBRIX::UI::isShowingThisFrame (*this) || ! isEnabled() || scope == nullptr)
        return;
    // Set before the lookup, so the scope follows the bypass button even when no module is found.
    scope->setBypassed (bypassButton.getToggleState());
    // Looked up anew on each tick, so no module pointer is held from one tick to the next.
    auto* module = findModuleOnLane<Parallax> (chain, moduleType, lane);
    if (module == nullptr)
        return;
    VisualizerAudioFrame block;
    if (module->popScope (block))
        scope->pushAudioBlock (block);
    ParallaxTelemetryFrame frame;
    if (module->popTelemetry (frame))
    {
        frames.frameArrived();
        lastFrame = frame;
        scope->pushTelemetry (frame);
    }
    else if (! frames.isLive())
    {
        scope->pushTelemetry (withLaneSettings (lastFrame));
    }
}

// Describes the lane's current values as the module itself would, then puts the three measured
// fields back. The frame passed in stays unchanged, so repeated calls start from the same
// measurements. A further measured field has to be copied here too, or it shows what
// describeValues gives.
ParallaxTelemetryFrame VavavovuzParallaxPanel::withLaneSettings (const ParallaxTelemetryFrame& frame) const
{
    std::array<float, Parallax::kNumValues> values {};
    for (size_t v = 0; v < values.size(); ++v)
        values[v] = lanePlainValue (laneParameters[v], 0.0f);
    // What the module measured of its last sound stays; what it played it with comes from the lane.
    auto described = Parallax::describeValues (values);
    described.correlation = frame.correlation;
    described.midRatio = frame.midRatio;
    described.sideRatio = frame.sideRatio;
    return described;
}

// Surrounds the visible ones of scope and header with a margin of 5. A scope at (14, 58) sized 212
// x 128 and a header at (13, 38) sized 124 x 20 give a card at (8, 33) sized 223 x 158. With
// neither visible it is empty and drawScopeCard skips it.
juce::Rectangle<float> VavavovuzParallaxPanel::scopeCardBounds() const
{
    juce::Rectangle<int> united;
    for (const juce::Component* c : { static_cast<const juce::Component*> (scope.get()), static_cast<const juce::Component*> (&headerLabel) })
        if (c != nullptr && c->isVisible())
            united = united.isEmpty() ? c->getBounds() : united.getUnion (c->getBounds());
    return united.isEmpty() ? juce::Rectangle<float>() : united.expanded (5).toFloat();
}

void VavavovuzParallaxPanel::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    if (W <= 2 || H <= 2)
    {
        VavavovuzFXModuleBase::paint (g);
        return;
    }
    const FxPanelSkin skin (skinPalette());
    const bool themed = skin.light;

    // Setting colours during a paint does not start an endless round of repaints, since a
    // component reports a colour change only when the value differs. The byte casts pick the
    // overload that counts alpha from 0 to 255: 0xc7 is 199, about 78 percent.
    for (int i = 0; i < kNumKnobs; ++i)
        captions[(size_t) i].setColour (juce::Label::textColourId,
                                        i < 6 ? (themed ? skin.controlText.withAlpha ((juce::uint8) 0xf2) : juce::Colours::white.withAlpha ((juce::uint8) 0xc7))
                                              : (themed ? skin.controlTextAccent.withAlpha ((juce::uint8) 0xe0) : juce::Colours::white.withAlpha ((juce::uint8) 0x9e)));
    headerLabel.setColour (juce::Label::textColourId, themed ? skin.controlText.withAlpha ((juce::uint8) 0xeb) : juce::Colour (0xffd7eeff));
    headerLabel.setColour (juce::Label::backgroundColourId, themed ? skin.surfaceHighlight.withAlpha ((juce::uint8) 0xd1) : juce::Colour (0xeb0e1d2b));

    // The scope over the body repaints many times a second while the sound plays, and each of its
    // frames repaints the body beneath it: the body (its lattice and card gradients) is kept as an image.
    auto key = bodyKey();
    // The card is part of the kept image but follows the scope and the header, so its bounds
    // belong in the key. Without them a moved scope would lie over the card's old place.
    key.add (scopeCardBounds().toNearestInt());
    // The skin is a local captured by reference, so the callback must not outlive this call.
    paintKeptBody (g, key, [this, &skin] (juce::Graphics& target)
                   { paintBody (target, skin); });
}

// Paints from back to front: the base class, the frame, the inner body and its sheen, the shaded
// content area, the edges and finally the scope card. Later layers are partly transparent, so
// changing the order changes the colours.
void VavavovuzParallaxPanel::paintBody (juce::Graphics& g, const FxPanelSkin& skin)
{
    VavavovuzFXModuleBase::paint (g);
    const int W = getWidth(), H = getHeight();
    const juce::Rectangle<float> r (1.0f, 1.0f, (float) juce::jmax (0, W - 2), (float) juce::jmax (0, H - 2));
    const bool themed = skin.light;

    // The width loses 2 and then 3.2, which leaves the same margin of 2.6 on both sides: at 240
    // wide the inner body runs from 2.6 to 237.4.
    const float iw = juce::jmax (0.0f, (float) (W - 2) - 3.2f), ih = juce::jmax (0.0f, (float) (H - 2) - 3.2f);
    const juce::Rectangle<float> inner (2.6f, 2.6f, iw, ih);
    g.setGradientFill (juce::ColourGradient (themed ? skin.modulePanelTop.brighter (0.02f) : juce::Colour (0xff070d13), 1.0f, 1.0f,
                                             themed ? skin.modulePanelBase : juce::Colour (0xff030508), (float) W - 1.0f, (float) H - 1.0f, false));
    g.fillRoundedRectangle (r, 8.5f);
    if (themed)
        g.setColour (skin.modulePanelBase.withAlpha ((juce::uint8) 0xe6));
    else
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfb0a1118), inner.getTopLeft(), juce::Colour (0xfc030508), inner.getBottomRight(), false));
    g.fillRoundedRectangle (inner, 7.6f);
    // The sheen keeps a fixed height instead of scaling with the panel, but never exceeds the
    // inner body.
    const float sh = juce::jmin (ih, expanded ? 42.0f : 39.0f);
    const auto sheen = themed ? skin.outlineFaint.withAlpha ((juce::uint8) 0x6b) : juce::Colours::white.withAlpha ((juce::uint8) 0x0d);
    g.setGradientFill (juce::ColourGradient (sheen, 0.0f, 2.6f, juce::Colours::transparentWhite, 0.0f, 2.6f + sh, false));
    g.fillRoundedRectangle (inner.withHeight (sh), 7.6f);

    // The same header cap and margins as in layoutContent, less 4 in each direction. At 240 x 300
    // the area starts at (10, 36) and is 220 x 256.
    const int hTop = juce::jmin (H, 28);
    const float cw = (float) juce::jmax (0, juce::jmax (0, W - 16) - 4), ch = (float) juce::jmax (0, juce::jmax (0, H - hTop - 12) - 4);
    const float cy = (float) hTop + 8.0f;
    if (cw > 0.0f && ch > 0.0f)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (10, juce::roundToInt (cy), juce::roundToInt (cw), juce::roundToInt (ch));
        if (expanded)
            drawHexLattice (g, { 15.0f, cy + 5.0f, juce::jmax (0.0f, cw - 10.0f), juce::jmax (0.0f, ch - 10.0f) }, themed ? skin.outline.withAlpha ((juce::uint8) 0x0f) : juce::Colour (0xff5bbcff).withAlpha ((juce::uint8) 3), 18.0f);
        // The shade begins 54 percent down the area, at about 174 in that example, and darkens
        // towards its bottom at 292.
        const float y0 = cy + 0.54f * ch;
        const auto shade = themed ? skin.shade.withAlpha ((juce::uint8) 0x29) : juce::Colours::black.withAlpha ((juce::uint8) 0x38);
        g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, 0.0f, y0, shade, 0.0f, cy + ch, false));
        g.fillRect (juce::Rectangle<float> (10.0f, y0, cw, juce::jmax (0.0f, cy + ch - y0)));
    }

    const auto glow = themed ? skin.modulePanelAccent : juce::Colour (0xff5bbcff);
    const float hw = (float) juce::jmax (0, W - 20);
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentWhite, 10.0f, 29.0f, glow.withAlpha ((juce::uint8) (themed ? 0x4c : 0x24)), 10.0f + hw / 2.0f, 29.0f, true));
    g.fillRect (juce::Rectangle<float> (10.0f, 29.0f, hw, 1.0f));

    g.setColour (themed ? skin.outline.withAlpha ((juce::uint8) 0x4c) : juce::Colours::white.withAlpha ((juce::uint8) 10));
    g.drawRoundedRectangle (r, 8.5f, 1.0f);
    g.setColour (themed ? skin.modulePanelEdge.withAlpha ((juce::uint8) 0x6b) : juce::Colour (0xc7192531));
    g.drawRoundedRectangle ({ 3.0f, 3.0f, juce::jmax (0.0f, (float) (W - 2) - 4.0f), juce::jmax (0.0f, (float) (H - 2) - 4.0f) }, 7.5f, 1.0f);

    const auto card = scopeCardBounds();
    const float corner = expanded ? 11.0f : 9.0f;
    // Only the dark card has a lattice; the light one has a slightly deeper sheen instead, 0.2 of
    // the inner height against 0.18. In both, the expanded card has the stronger outline.
    if (themed)
        drawScopeCard (g, card, skin.surfaceHighlight.withAlpha (expanded ? 0.8f : 0.86f), skin.surfaceSunken.withAlpha (expanded ? 0.5f : 0.42f),
                       skin.modulePanelAccent.withAlpha ((juce::uint8) 0x1a), skin.outline.withAlpha (expanded ? 0.18f : 0.14f),
                       skin.modulePanelAccent.withAlpha ((juce::uint8) 0x2e), juce::Colours::white.withAlpha ((juce::uint8) 0x29), corner, false, 0.2f,
                       juce::Colours::white.withAlpha ((juce::uint8) 0x29));
    else
    {
        const auto accent = juce::Colour (0xff8de7ff);
        const float outlineAlpha = expanded ? 0.085f : 0.07f, tintAlpha = expanded ? 0.024f : 0.016f;
        drawScopeCard (g, card, juce::Colour (0xf50a1017), juce::Colour (0xf705080d), accent.withAlpha (tintAlpha), juce::Colours::white.withAlpha (outlineAlpha),
                       accent.withAlpha (0.65f * outlineAlpha), juce::Colours::white.withAlpha ((juce::uint8) 9), corner, true, 0.18f,
                       juce::Colours::white.withAlpha ((juce::uint8) 8));
    }
}
} // namespace Vavavovuz
