// The performance page's chrome, painted over the renderer's picture: nothing here fills the page, so
// the scene shows through wherever the chrome draws nothing.
#include "ui/performance/PerformancePagePanel.h"

#include "processor/StartupConstants.h"

#include "ui/performance/PerformanceChromeSprites.h"
#include "ui/performance/PerformancePageDrawing.h"
#include "ui/performance/PerformancePageLayout.h"

namespace OMBRIX::UI
{
using namespace Performance;

namespace
{
using juce::Colour;
namespace Colours = juce::Colours;
using juce::Justification;
using Rectf = juce::Rectangle<float>;

void drawText (juce::Graphics& g, const juce::String& text, Rectf area, Colour colour, float height, bool bold, Justification j,
               bool ellipsis = false)
{
    g.setColour (colour);
    g.setFont (chromeFont (height, bold));
    g.drawText (text, area, j, ellipsis);
}

/** The page's darkest ground, opaque: what a suspended page shows, and what each macro's ring and card
    stand on. */
const Colour kPageGround = Colour::fromFloatRGBA (0.012f, 0.02f, 0.028f, 1.0f);

Colour laneAccent (int lane)
{
    return lane == 0 || lane == 2 || lane == 5 || lane == 7 ? Palette::orange() : Palette::cyan();
}

Colour stageAccent (int stage)
{
    return stage == inspectionStage || stage == freeStage ? Palette::orange() : Palette::cyan();
}
} // namespace

void PerformancePagePanel::paint (juce::Graphics& g)
{
    if (suspended)
    {
        g.fillAll (kPageGround);
        paintSoftwareBackdrop (g);
        return;
    }
    // The vignettes, the header's card and its rule make the backdrop; the other kept pieces join it when
    // none of them meets a live layer painted before it, else each is drawn in its own place.
    const auto w = (float) getWidth(), h = (float) getHeight();
    const bool joined = piecesJoinBackdrop();
    std::vector<float> key { w, h, joined ? 1.0f : 0.0f };
    if (joined)
    {
        for (int lane = 0; lane < 8; ++lane)
            key.push_back (ringEmphasis (lane));
        key.insert (key.end(), { (float) camera.getStage(), genomeShown() ? 1.0f : 0.0f, mapCollapsed ? 1.0f : 0.0f, sceneEnabled() ? 1.0f : 0.0f });
    }
    sprites.backdrop.draw (g, { 0, 0, w, h }, key, [this, joined] (juce::Graphics& piece)
                           {
                               paintEdgeVignettes (piece);
                               paintHeaderCard (piece);
                               if (! joined)
                                   return;
                               paintPresetCard (piece);
                               for (const bool left : { true, false })
                               {
                                   paintMacroColumnBackdrop (piece, left);
                                   for (int lane = left ? 0 : 4; lane < (left ? 4 : 8); ++lane)
                                       paintRingFace (piece, lane);
                               }
                               if (mapCardShown())
                                   GenomeMapOverlay::paintCard (piece, genomeMapBounds ((float) getWidth(), (float) getHeight(), mapCollapsed));
                               if (stageCardShown())
                                   paintStageCardBase (piece); });
    piecesJoined = joined;
    paintHeader (g);
    paintPresetStrip (g);
    paintMacroColumn (g, true);
    paintMacroColumn (g, false);
    paintTopButtons (g);
    paintRegionChip (g);
    paintGenomeMap (g);
    paintCameraStageCard (g);
    paintSnipeOverlay (g);
    if (softwareBackdrop || renderer->needsSoftwareBackdrop())
        paintSoftwareBackdrop (g);
    if (debugOverlayVisible)
        renderer->paintStatistics (g, getLocalBounds());
    if (functionInspectorVisible)
        paintFunctionInspector (g);
    if (regionListOpen && genomeShown())
        paintRegionList (g);
    if (settingsOverlayVisible)
        paintSettingsOverlay (g);
}

void PerformancePagePanel::paintSoftwareBackdrop (juce::Graphics& g) const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::ColourGradient shade (Colour::fromFloatRGBA (0.01f, 0.018f, 0.026f, 0.58f), w / 2, 0, withAlpha (Colours::black, 0.42f), w / 2, h, false);
    shade.addColour (0.42, Colour::fromFloatRGBA (0.018f, 0.03f, 0.04f, 0.48f));
    g.setGradientFill (shade);
    g.fillRect (Rectf (0, 0, w, h));
    juce::ColourGradient tint (withAlpha (Palette::cyan(), 0.1f), 0, 0, withAlpha (Palette::orange(), 0.075f), w, h, false);
    tint.addColour (0.52, withAlpha (Colours::white, 0.03f));
    g.setGradientFill (tint);
    g.fillRect (Rectf (0, 0, w, h));
    g.setColour (withAlpha (Colours::white, 0.035f));
    g.drawRoundedRectangle (backdropOuterFrame (w, h), 28.0f, 1.0f);
    g.setColour (withAlpha (Palette::cyan(), 0.06f));
    g.drawRoundedRectangle (backdropInnerFrame (w, h), 25.0f, 1.0f);
}

void PerformancePagePanel::paintEdgeVignettes (juce::Graphics& g) const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto edge = [&g] (float alpha, juce::Point<float> from, juce::Point<float> to, Rectf area)
    {
        g.setGradientFill (juce::ColourGradient (withAlpha (Colours::black, alpha), from, Colours::transparentBlack, to, false));
        g.fillRect (area);
    };
    edge (0.52f, { 0, h / 2 }, { 0.30f * w, h / 2 }, { 0, 0, 0.36f * w, h });
    edge (0.52f, { w, h / 2 }, { 0.70f * w, h / 2 }, { 0.64f * w, 0, 0.36f * w, h });
    edge (0.62f, { w / 2, 0 }, { w / 2, 0.28f * h }, { 0, 0, w, 0.34f * h });
    edge (0.70f, { w / 2, h }, { w / 2, 0.70f * h }, { 0, 0.62f * h, w, 0.38f * h });
}

void PerformancePagePanel::paintHeaderCard (juce::Graphics& g) const
{
    drawGlassPanel (g, headerCard(), 18.0f, 0.2f, Palette::cyan());
    g.setColour (withAlpha (Palette::cyan(), 0.24f));
    g.drawLine (70, 72, 292, 72, 1.0f);
}

void PerformancePagePanel::paintHeader (juce::Graphics& g) const
{
    drawText (g, "O M B R I X", { 70, 38, 222, 28 }, withAlpha (Colours::white, 0.91f), 25.0f, true, Justification::centredLeft);
    drawText (g, "P E R F O R M A N C E   M O D E", { 70, 78, 222, 22 }, withAlpha (Palette::orange(), 0.88f), 11.5f, true,
              Justification::centredLeft);
}

void PerformancePagePanel::paintPresetCard (juce::Graphics& g) const
{
    const auto card = presetStripCard ((float) getWidth());
    const auto sX = card.getX(), sW = card.getWidth();
    drawGlassPanel (g, card, 24.0f, 0.3f, Palette::orange());
    g.setGradientFill (juce::ColourGradient (withAlpha (Palette::orange(), 0.18f), sX + 60, 22, withAlpha (Palette::cyan(), 0.1f), sX + sW - 60, 22, false));
    g.fillRoundedRectangle ({ sX + 74, 29, sW - 148, 2 }, 1.0f);
}

void PerformancePagePanel::paintPresetStrip (juce::Graphics& g) const
{
    const auto w = (float) getWidth();
    const auto card = presetStripCard (w);
    const auto sX = card.getX(), sW = card.getWidth();
    if (! piecesJoined)
        sprites.presetCard.draw (g, card, {}, [this] (juce::Graphics& piece)
                                 { paintPresetCard (piece); });

    drawRoundButton (g, topControlBounds (previousPreset, w), Palette::cyan(), highlighted (previousPreset));
    drawRoundButton (g, topControlBounds (nextPreset, w), Palette::orange(), highlighted (nextPreset));
    fillArrowTriangle (g, { sX + 39, 91, 24, 24 }, false, withAlpha (Palette::text(), 0.82f));
    fillArrowTriangle (g, { sX + sW - 63, 91, 24, 24 }, true, withAlpha (Palette::text(), 0.82f));

    drawText (g, "CURRENT PRESET", { sX, 40, sW, 18 }, withAlpha (Colours::white, 0.52f), 10.5f, true, Justification::centred);
    g.setColour (withAlpha (Colours::white, 0.94f));
    g.setFont (chromeFont (32.0f, false));
    g.drawFittedText (presetName, { juce::roundToInt (sX + 98), 74, juce::roundToInt (std::max (0.0f, sW - 196)), 39 }, Justification::centred, 1, 0.86f);

    drawStar (g, topControlBounds (starBadge, w), withAlpha (Palette::text(), hoveredControl == starBadge ? 0.42f : 0.22f), false);

    const auto browseArea = topControlBounds (browse, w);
    const bool browseHovered = hoveredControl == browse;
    g.setColour (withAlpha (Colours::black, browseHovered ? 0.42f : 0.30f));
    g.fillRoundedRectangle (browseArea, 13.5f);
    g.setColour (withAlpha (Palette::cyan(), browseHovered ? 0.45f : 0.24f));
    g.drawRoundedRectangle (browseArea, 13.5f, 1.0f);
    drawText (g, "BROWSE", browseArea, withAlpha (Palette::text(), 0.74f), 10.5f, true, Justification::centred);
}

void PerformancePagePanel::paintTopButtons (juce::Graphics& g) const
{
    const auto w = (float) getWidth();
    drawPillButton (g, topControlBounds (genesis, w), "GENESIS", Palette::cyan(), highlighted (genesis));
    drawPillButton (g, topControlBounds (openSettings, w), "SETTINGS", Palette::cyan(), highlighted (openSettings));
    drawPillButton (g, topControlBounds (exitPage, w), "EXIT", Palette::orange(), highlighted (exitPage));
}

//==============================================================================
void PerformancePagePanel::paintMacroColumn (juce::Graphics& g, bool left) const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (! piecesJoined)
        sprites.macroColumns[left ? 0 : 1].draw (g, macroColumnBackdropArea (left), { w, h }, [this, left] (juce::Graphics& piece)
                                                 { paintMacroColumnBackdrop (piece, left); });
    const auto ringSize = macroRingSize (h);
    for (int lane = left ? 0 : 4; lane < (left ? 4 : 8); ++lane)
    {
        const auto v = juce::jlimit (0.0f, 1.0f, macros.getShownValue (lane));
        paintMacroRing (g, lane, macroRingCentre (lane, w, h), ringSize, v, lane == hoveredMacro, lane == macros.getDraggedLane());
    }
}

juce::Rectangle<float> PerformancePagePanel::macroColumnBackdropArea (bool left) const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto ringSize = macroRingSize (h);
    const auto y0 = macroRingCentre (left ? 0 : 4, w, h).y, y3 = macroRingCentre (left ? 3 : 7, w, h).y;
    const auto top = y0 - 0.82f * ringSize, a = (y3 - y0) + 1.64f * ringSize;
    const Rectf shade (left ? 0 : w - 292, top - 0.08f * ringSize, 292, a + 0.16f * ringSize);
    return shade.getUnion ({ left ? 26.0f : w - 340, top, 314, a });
}

void PerformancePagePanel::paintMacroColumnBackdrop (juce::Graphics& g, bool left) const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto ringSize = macroRingSize (h);
    const auto y0 = macroRingCentre (left ? 0 : 4, w, h).y, y3 = macroRingCentre (left ? 3 : 7, w, h).y;
    const auto mid = (y0 + y3) / 2, top = y0 - 0.82f * ringSize, a = (y3 - y0) + 1.64f * ringSize;

    if (left)
        g.setGradientFill (juce::ColourGradient (withAlpha (Colours::black, 0.25f), 0, mid, Colours::transparentBlack, 282, mid, false));
    else
        g.setGradientFill (juce::ColourGradient (withAlpha (Colours::black, 0.25f), w, mid, Colours::transparentBlack, w - 282, mid, false));
    g.fillRect (Rectf (left ? 0 : w - 292, top - 0.08f * ringSize, 292, a + 0.16f * ringSize));

    const auto m = left ? 26.0f : w - 340;
    juce::ColourGradient panel (withAlpha (Colours::black, 0.21f), m, top, Colour::fromFloatRGBA (0.004f, 0.012f, 0.018f, 0.055f),
                                left ? m + 314 : m, top + a, false);
    panel.addColour (0.52, Colour::fromFloatRGBA (0.002f, 0.006f, 0.010f, 0.13f));
    g.setGradientFill (panel);
    g.fillRoundedRectangle ({ m, top, 314, a }, 24.0f);
    g.setColour (withAlpha (left ? Palette::cyan() : Palette::orange(), 0.055f));
    g.drawRoundedRectangle ({ m + 0.7f, top + 0.7f, 312.6f, std::max (0.0f, a - 1.4f) }, 23.0f, 0.8f);
    g.setColour (withAlpha (Palette::text(), 0.035f));
    g.drawRoundedRectangle ({ m + 2.2f, top + 2.2f, 309.6f, std::max (0.0f, a - 4.4f) }, 21.0f, 0.7f);
}

float PerformancePagePanel::ringEmphasis (int lane) const
{
    return lane == macros.getDraggedLane() ? 0.52f : (lane == hoveredMacro ? 0.36f : 0.2f);
}

juce::Rectangle<float> PerformancePagePanel::ringFaceArea (int lane) const
{
    // The glow, the widest part, reaches 1.18 r; the hexagon's mitred corners a little past its own 1.18 r x 0.92.
    const auto r = macroRingSize ((float) getHeight()) / 2;
    return Rectf (2.5f * r + 4.0f, 2.5f * r + 4.0f).withCentre (macroRingCentre (lane, (float) getWidth(), (float) getHeight()));
}

void PerformancePagePanel::paintRingFace (juce::Graphics& g, int lane) const
{
    const auto c = macroRingCentre (lane, (float) getWidth(), (float) getHeight());
    const auto r = macroRingSize ((float) getHeight()) / 2;
    const auto accent = laneAccent (lane);
    const auto e = ringEmphasis (lane);
    const auto outer = makeHexagonPath (c, 1.18f * r, 0.92f);
    g.setColour (kPageGround); // as the label card: the helix passes behind the ring, not through it
    g.fillPath (outer);
    g.setColour (withAlpha (Colours::black, 0.42f));
    g.fillPath (outer);
    g.setColour (withAlpha (accent, 0.22f * e + 0.12f));
    g.strokePath (outer, juce::PathStrokeType (1.35f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (withAlpha (accent, 0.055f * e + 0.035f));
    g.fillEllipse (Rectf (2.36f * r, 2.36f * r).withCentre (c));

    juce::ColourGradient disc (Colour::fromFloatRGBA (0.032f, 0.045f, 0.056f, 0.995f), c.x - 0.3f * r, c.y - 0.4f * r, withAlpha (Colours::black, 0.996f),
                               c.x + 0.36f * r, c.y + 0.52f * r, true);
    disc.addColour (0.48, Colour::fromFloatRGBA (0.010f, 0.016f, 0.024f, 0.998f));
    g.setGradientFill (disc);
    g.fillEllipse (Rectf (1.4f * r, 1.4f * r).withCentre (c));
    g.setColour (withAlpha (Colours::white, 0.07f));
    g.drawEllipse (Rectf (1.38f * r, 1.38f * r).withCentre (c), 1.0f);
    g.setColour (withAlpha (accent, 0.23f * e + 0.16f));
    g.drawEllipse (Rectf (1.72f * r, 1.72f * r).withCentre (c), 1.2f);
}

void PerformancePagePanel::paintMacroRing (juce::Graphics& g, int lane, juce::Point<float> c, float ringSize, float v, bool hovered, bool dragged) const
{
    const auto r = ringSize / 2;
    const auto accent = laneAccent (lane);
    const auto e = dragged ? 0.52f : (hovered ? 0.36f : 0.2f);
    const auto pi = juce::MathConstants<float>::pi;

    if (! piecesJoined)
        sprites.ringFaces[(size_t) lane].draw (g, ringFaceArea (lane), { e }, [this, lane] (juce::Graphics& piece)
                                               { paintRingFace (piece, lane); });

    // 31 segments; a segment is lit once the value reaches its start, so 0 still lights the first. Each
    // has a lit and an unlit outline, kept for the ring's geometry.
    auto& arcs = sprites.ringArcs[(size_t) lane];
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! arcs.isFor ({ c.x, c.y, r }, scale))
        for (int k = 0; k < 31; ++k)
        {
            const auto t0 = (float) k / 31.0f, t1 = std::min (1.0f, ((float) k + 0.62f) / 31.0f);
            for (const auto thickness : { 1.1f, 3.2f })
                arcs.add (arcOutline (c, 0.88f * r, 0.72f * pi + 1.58f * pi * t0, 0.72f * pi + 1.58f * pi * t1, thickness, scale));
        }
    for (int k = 0; k < 31; ++k)
    {
        const bool lit = v >= (float) k / 31.0f;
        g.setColour (lit ? withAlpha (accent, 0.22f * e + 0.7f) : withAlpha (Palette::text(), 0.114f));
        g.fillPath (arcs[(size_t) (2 * k + (lit ? 1 : 0))]);
    }
    if (hovered || dragged)
        strokeArc (g, c, r, 0.72f * pi, 0.72f * pi + 1.58f * pi * v, 1.5f, withAlpha (accent, dragged ? 0.45f : 0.2f));

    const auto inner = makeHexagonPath (c, 0.22f * r, 0.9f);
    g.setColour (withAlpha (accent, 0.2f * e + 0.26f));
    g.fillPath (inner);
    g.setColour (withAlpha (Palette::text(), 0.21f));
    g.strokePath (inner, juce::PathStrokeType (0.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (withAlpha (Colours::white, hovered || dragged ? 0.25f : 0.14f));
    g.fillEllipse (c.x - 0.24f * r, c.y - 0.42f * r, 0.22f * r, 0.11f * r);

    paintMacroLabelCard (g, lane, c, ringSize, v, accent);
}

juce::Rectangle<float> PerformancePagePanel::labelCardArea (int lane) const
{
    const auto c = macroRingCentre (lane, (float) getWidth(), (float) getHeight());
    const auto ringSize = macroRingSize ((float) getHeight());
    const bool left = lane < 4;
    const auto cx = left ? c.x + 0.58f * ringSize : c.x - 0.58f * ringSize - 132;
    const auto from = left ? c.x + 0.45f * ringSize : cx + 130, to = left ? cx + 2 : c.x - 0.45f * ringSize;
    return Rectf (cx, c.y - 24, 132, 50).getUnion ({ from, c.y - 1, to - from, 2 });
}

void PerformancePagePanel::paintLabelCardBase (juce::Graphics& g, int lane) const
{
    // The lead line, the card and the value bar's groove: the groove lies under the texts, clear of them.
    const auto c = macroRingCentre (lane, (float) getWidth(), (float) getHeight());
    const auto ringSize = macroRingSize ((float) getHeight());
    const auto accent = laneAccent (lane);
    const bool left = lane < 4;
    const auto cx = left ? c.x + 0.58f * ringSize : c.x - 0.58f * ringSize - 132;
    const auto cy = c.y - 24;
    g.setColour (withAlpha (accent, 0.24f));
    if (left)
        g.drawLine (c.x + 0.45f * ringSize, c.y, cx + 2, c.y, 1.05f);
    else
        g.drawLine (c.x - 0.45f * ringSize, c.y, cx + 130, c.y, 1.05f);
    // The card stands on the page's own ground, so the helix passing behind it does not show through.
    g.setColour (kPageGround);
    g.fillRoundedRectangle ({ cx, cy, 132, 50 }, 15.0f);
    g.setGradientFill (juce::ColourGradient (withAlpha (Colours::black, 0.43f), cx, cy, withAlpha (Colours::black, 0.27f), cx + 132, cy + 50, false));
    g.fillRoundedRectangle ({ cx, cy, 132, 50 }, 15.0f);
    g.setColour (withAlpha (accent, 0.2f));
    g.drawRoundedRectangle ({ cx + 0.6f, cy + 0.6f, 130.8f, 48.8f }, 15.0f, 0.95f);
    g.setColour (withAlpha (Palette::text(), 0.16f));
    g.fillRoundedRectangle ({ cx + 14, cy + 41, 104, 2 }, 1.0f);
}

void PerformancePagePanel::paintMacroLabelCard (juce::Graphics& g, int lane, juce::Point<float> c, float ringSize, float v, Colour accent) const
{
    const bool left = lane < 4;
    const auto cx = left ? c.x + 0.58f * ringSize : c.x - 0.58f * ringSize - 132;
    const auto cy = c.y - 24;
    const auto j = left ? Justification::centredLeft : Justification::centredRight;

    // Painted live: its lead line meets the ring's segments on the right-hand side, and a kept image of the
    // card, blended over what lies under it, would round its pixels differently.
    paintLabelCardBase (g, lane);

    drawText (g, "MACRO " + juce::String (lane + 1), { cx + 14, cy + 6, 104, 12 }, withAlpha (Palette::text(), 0.54f), 9.2f, true, j);
    drawText (g, macros.label (lane), { cx + 14, cy + 19, 104, 16 }, withAlpha (Palette::text(), 0.96f), 13.0f, true, j);
    const auto b = std::max (0.0f, 104.0f * v);
    g.setColour (withAlpha (accent, 0.74f));
    g.fillRoundedRectangle ({ left ? cx + 14 : cx + 118 - b, cy + 41, b, 2 }, 1.0f);
    drawText (g, juce::String (juce::roundToInt (100.0f * juce::jlimit (0.0f, 1.0f, v))) + "%",
              { left ? cx + 84 : cx + 14, cy + 6, 34, 13 }, withAlpha (Palette::text(), 0.66f), 9.5f, true, Justification::centred);
}

//==============================================================================
void PerformancePagePanel::paintRegionChip (juce::Graphics& g) const
{
    const auto chip = regionChipBounds ((float) getWidth(), (float) getHeight());
    if (! genomeShown() || focus.index < 0 || focus.region.isEmpty() || chip.isEmpty())
        return;
    GenomeMapOverlay::paintChip (g, chip, genome.getSnapshot(), mapMarks(), regionListOpen || highlighted (regionChip), regionListOpen);
}

void PerformancePagePanel::paintGenomeMap (juce::Graphics& g)
{
    const auto card = genomeMapBounds ((float) getWidth(), (float) getHeight(), mapCollapsed);
    if (! mapCardShown())
        return;
    map.rebuild (genome.getSnapshot(), card, mapCollapsed);
    if (! piecesJoined)
        sprites.mapCard.draw (g, card, {}, [card] (juce::Graphics& piece)
                              { GenomeMapOverlay::paintCard (piece, card); });
    map.paintContents (g, card, mapCollapsed, genome.getSnapshot(), mapMarks());
    // The legend, where there is room under the card.
    if ((float) getHeight() - card.getBottom() >= 12.0f && ! mapCollapsed)
    {
        auto row = juce::Rectangle<float> (card.getX(), card.getBottom() + 1, card.getWidth(), 11);
        g.setFont (chromeFont (8.0f, false));
        for (const auto& [label, colour] : { std::pair { "FOCUS", Palette::cyan() }, std::pair { "SELECTED", Palette::orange() },
                                             std::pair { "WINDOW", Palette::text() } })
        {
            const auto entry = row.removeFromLeft (std::min (96.0f, row.getWidth()));
            const auto q = std::min (entry.getWidth(), 8.0f);
            g.setColour (withAlpha (colour, 0.9f));
            g.fillRect (juce::Rectangle<float> (entry.getX() + (q - 8) / 2, entry.getY() + (entry.getHeight() - 3) / 2, 8, 3));
            g.setColour (withAlpha (Palette::text(), 0.5f));
            g.drawText (label, juce::Rectangle<float> (entry.getX() + q + 3, entry.getY(), std::max (0.0f, entry.getWidth() - q - 3), entry.getHeight()),
                        Justification::centredLeft, false);
        }
    }
}

void PerformancePagePanel::paintRegionList (juce::Graphics& g) const
{
    const auto list = regionListBounds();
    if (list.isEmpty())
        return;
    drawGlassPanel (g, list, 10.0f, 0.32f, Palette::cyan());
    const auto mouse = getMouseXYRelative().toFloat();
    for (int i = 0; i < (int) regionRows.size(); ++i)
    {
        const auto& row = regionRows[(size_t) i];
        const auto r = regionRowBounds (i);
        if (r.contains (mouse))
        {
            g.setColour (withAlpha (Palette::cyan(), 0.16f));
            g.fillRoundedRectangle (r, 4.0f);
        }
        g.setColour (withAlpha (row.colour, 0.9f));
        g.fillRoundedRectangle ({ r.getX(), r.getY() + 5, 4, std::max (0.0f, r.getHeight() - 10) }, 2.0f);
        const auto x0 = r.getX() + 16, w0 = std::max (0.0f, r.getWidth() - 26);
        const auto labelWidth = std::min (w0, std::max (60.0f, w0 - 92));
        drawText (g, row.label, { x0, r.getY(), labelWidth, r.getHeight() }, withAlpha (Palette::text(), 0.9f), 11.0f, true, Justification::centredLeft, true);
        drawText (g, juce::String (row.members) + " active", { x0 + labelWidth, r.getY(), std::max (0.0f, w0 - labelWidth - 10), r.getHeight() },
                  withAlpha (Palette::text(), 0.55f), 9.5f, false, Justification::centredRight);
        if (row.variableMembership || row.slotted)
        {
            g.setColour (withAlpha (row.variableMembership ? Palette::orange() : Palette::cyan(), 0.85f));
            g.fillEllipse (r.getRight() - 9, r.getCentreY() - 2, 4, 4);
        }
    }
}

bool PerformancePagePanel::mapCardShown() const
{
    return genomeShown() && ! genomeMapBounds ((float) getWidth(), (float) getHeight(), mapCollapsed).isEmpty();
}

bool PerformancePagePanel::stageCardShown() const
{
    return sceneEnabled() && ! stageCard ((float) getWidth(), (float) getHeight()).isEmpty();
}

void PerformancePagePanel::paintStageCardBase (juce::Graphics& g) const
{
    drawGlassPanel (g, stageCard ((float) getWidth(), (float) getHeight()), 15.0f, 0.2f, stageAccent (camera.getStage()));
}

bool PerformancePagePanel::piecesJoinBackdrop() const
{
    // Each layer painted live before a piece, as a box holding its ink with a margin; a piece may move
    // under the live layers only where it meets none that was painted before it.
    const auto w = (float) getWidth(), h = (float) getHeight();
    std::vector<Rectf> live { { 70, 38, 222, 28 }, { 70, 78, 222, 22 } }; // the header's texts
    const auto clear = [&live] (Rectf piece)
    {
        return std::none_of (live.begin(), live.end(), [piece] (Rectf r)
                             { return r.expanded (2.0f).intersects (piece); });
    };
    if (! clear (presetStripCard (w)))
        return false;
    live.push_back (presetStripCard (w)); // its buttons, arrows, texts, star and BROWSE
    for (const bool left : { true, false })
    {
        if (! clear (macroColumnBackdropArea (left)))
            return false;
        for (int lane = left ? 0 : 4; lane < (left ? 4 : 8); ++lane)
        {
            const auto c = macroRingCentre (lane, w, h);
            const auto r = macroRingSize (h) / 2;
            if (! clear (ringFaceArea (lane)))
                return false;
            live.push_back (Rectf (2.0f * r + 4.0f, 2.0f * r + 4.0f).withCentre (c)); // the segments and the hover arc
            live.push_back (labelCardArea (lane));                                    // the label card, drawn in place
        }
    }
    for (const auto code : { genesis, openSettings, exitPage })
        live.push_back (topControlBounds (code, w));
    live.push_back (regionChipBounds (w, h));
    const auto map = genomeMapBounds (w, h, mapCollapsed);
    if (mapCardShown() && ! clear (map))
        return false;
    live.push_back (map.withHeight (map.getHeight() + 14)); // the segments, the marks and the legend
    return ! stageCardShown() || clear (stageCard (w, h));
}

void PerformancePagePanel::paintCameraStageCard (juce::Graphics& g) const
{
    const auto w = (float) getWidth();
    const auto card = stageCard (w, (float) getHeight());
    if (! stageCardShown())
        return;
    const auto a = card.getX();
    const auto s = camera.getStage();
    if (! piecesJoined)
        sprites.stageCard.draw (g, card, { (float) s }, [this] (juce::Graphics& piece)
                                { paintStageCardBase (piece); });
    drawText (g, "CAMERA STAGE", { a + 16, 98, 166, 14 }, withAlpha (Palette::text(), 0.54f), 10.0f, true, Justification::centredLeft);
    drawText (g, cameraStageName (s), { a + 16, 113, 100, 24 }, withAlpha (Palette::text(), 0.94f), 18.0f, false, Justification::centredLeft, true);

    const auto toggle = [&g] (Rectf r, Colour accent, bool on, bool lit)
    {
        g.setColour (withAlpha (Colours::black, lit ? 0.4f : 0.24f));
        g.fillRoundedRectangle (r, 4.5f);
        g.setColour (withAlpha (accent, on ? 0.74f : (lit ? 0.44f : 0.22f)));
        g.drawRoundedRectangle (r.reduced (0.5f), 4.5f, 1.0f);
    };
    const auto glyphAlpha = [] (bool on, bool lit, float a1, float a2, float a3, float a4)
    { return on ? (lit ? a1 : a2) : (lit ? a3 : a4); };

    // The semantic surface: a double helix.
    const bool surfaceLit = highlighted (surfaceSwitch);
    toggle (stageControlBounds (surfaceSwitch, w), Palette::orange(), settings.semanticSurfaceVisible, surfaceLit);
    g.setColour (withAlpha (Palette::orange(), glyphAlpha (settings.semanticSurfaceVisible, surfaceLit, 0.92f, 0.76f, 0.52f, 0.36f)));
    const auto cx = a + 145;
    for (const float phase : { 0.0f, juce::MathConstants<float>::pi })
    {
        juce::Path strand;
        for (int i = 0; i <= 10; ++i)
        {
            const auto t = (float) i / 10.0f;
            const juce::Point<float> p (cx + 3.0f * std::sin (juce::MathConstants<float>::twoPi * t + phase), 100.6f + 10.8f * t);
            if (i == 0)
                strand.startNewSubPath (p);
            else
                strand.lineTo (p);
        }
        g.strokePath (strand, juce::PathStrokeType (1.1f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }
    for (const float t : { 0.25f, 0.75f })
        g.drawLine (cx - 3, 100.6f + 10.8f * t, cx + 3, 100.6f + 10.8f * t, 0.9f);

    // Auto orbit: a circling arrow.
    const bool orbitLit = highlighted (orbitSwitch);
    toggle (stageControlBounds (orbitSwitch, w), Palette::cyan(), settings.autoOrbitEnabled, orbitLit);
    const auto colour = withAlpha (Palette::cyan(), glyphAlpha (settings.autoOrbitEnabled, orbitLit, 0.96f, 0.82f, 0.56f, 0.40f));
    const auto ox = a + 171, oy = 106.0f, pi = juce::MathConstants<float>::pi;
    strokeArc (g, { ox, oy }, 4.6f, 0.34f * pi, 1.82f * pi, 1.2f, colour);
    const auto an = 1.82f * pi;
    const juce::Point<float> p (ox + 4.6f * std::cos (an), oy + 4.6f * std::sin (an));
    const auto tip = p + juce::Point<float> (-std::sin (an), std::cos (an)) * 2.6f;
    const auto q = p + juce::Point<float> (std::sin (an), -std::cos (an)) * 1.04f;
    juce::Path head;
    head.addTriangle (tip, q + juce::Point<float> (std::cos (an), std::sin (an)) * 2.6f, q - juce::Point<float> (std::cos (an), std::sin (an)) * 2.6f);
    g.setColour (colour);
    g.fillPath (head);

    const char* const labels[] = { "OVR", "REG", "DET", "INS", "FREE" };
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto stage = slot < 4 ? slot : (int) freeStage;
        const auto button = stageControlBounds (stageOverview + slot, w);
        const bool isCurrent = stage == s, lit = highlighted (stageOverview + slot);
        const auto accent = stageAccent (stage);
        g.setColour (withAlpha (Colours::black, isCurrent ? 0.46f : (lit ? 0.34f : 0.22f)));
        g.fillRoundedRectangle (button, 5.0f);
        g.setColour (withAlpha (accent, isCurrent ? 0.74f : (lit ? 0.44f : 0.22f)));
        g.drawRoundedRectangle ({ button.getX() + 0.5f, 158.5f, 29.8f, 21 }, 5.0f, 1.0f);
        drawText (g, labels[slot], button, withAlpha (Palette::text(), isCurrent ? 0.92f : 0.58f), 8.2f, true, Justification::centred);
    }
}

void PerformancePagePanel::paintSnipeOverlay (juce::Graphics& g) const
{
    if (! camera.isSnipeActive() || ! sceneEnabled() || ! settings.semanticSurfaceVisible || camera.getHeldIndex() < 0)
        return;
    const auto anchor = snipeAnchor();
    const auto ax = anchor.x, ay = anchor.y;
    g.setColour (withAlpha (Palette::cyan(), 0.22f));
    g.drawEllipse (ax - 92, ay - 92, 184, 184, 1.0f);
    g.setColour (withAlpha (Palette::text(), 0.36f));
    g.drawEllipse (ax - 28, ay - 28, 56, 56, 1.0f);
    g.drawLine (ax - 135, ay, ax - 38, ay, 1.0f);
    g.drawLine (ax + 38, ay, ax + 135, ay, 1.0f);
    g.drawLine (ax, ay - 116, ax, ay - 38, 1.0f);
    g.drawLine (ax, ay + 38, ax, ay + 116, 1.0f);
    paintSnipeCard (g, anchor);
}

//==============================================================================
void PerformancePagePanel::paintFunctionInspector (juce::Graphics& g) const
{
    const auto box = inspectorBounds ((float) getWidth());
    const auto x0 = box.getX();
    g.setColour (Colour::fromFloatRGBA (0.02f, 0.026f, 0.034f, 0.9f));
    g.fillRoundedRectangle (box, 8.0f);
    g.setColour (withAlpha (Palette::cyan(), 0.32f));
    g.drawRoundedRectangle ({ x0 + 0.5f, 24.5f, 379, 599 }, 8.0f, 1.0f);

    Rectf area (x0 + 14, 36, 352, 576);
    drawText (g, "FUNCTION INSPECTOR  (I to hide)", area.removeFromTop (16), withAlpha (Palette::orange(), 0.88f), 11.5f, true,
              Justification::centredLeft);
    area.removeFromTop (6);

    const auto cyan = Palette::cyan(), orange = Palette::orange(), white = Colours::white;
    struct Row
    {
        const char* label;
        Colour colour;
    };
    const auto scene = renderer->sceneReadings();
    const auto section = [&] (const char* title, std::initializer_list<Row> rows)
    {
        drawInspectorSection (g, area, title);
        for (const auto& row : rows)
            drawInspectorRow (g, area, row.label, Genome::sceneReadingFor (scene, row.label), row.colour);
    };
    section ("VISUAL FUNCTION FRAME", { { "morph01", cyan }, { "energy01", orange }, { "texture01", cyan }, { "space01", cyan }, { "flow01", orange }, { "chaos01", orange }, { "exposure01", white }, { "bloom01", white }, { "shimmer01", cyan }, { "glintEnergy01", orange }, { "pulseEnergy01", orange }, { "stereoWidth01", cyan }, { "depth01", cyan } });
    drawInspectorSection (g, area, "MACROS (APVTS)");
    for (int lane = 0; lane < 8; ++lane)
        drawInspectorRow (g, area, "M" + juce::String (lane + 1) + " " + PerformanceMacroLanes::defaultName (lane), macros.parameterValue (lane),
                          lane % 2 == 0 ? orange : cyan);
    section ("KEY TELEMETRY (slow)", { { "amplitude", orange }, { "cutoff", cyan }, { "resonance", cyan }, { "warp", cyan }, { "mutate", cyan }, { "unisonSpread", cyan }, { "parallaxWidth", cyan }, { "modWheel", white } });
    section ("KEY TELEMETRY (fast)", { { "transient", orange }, { "fmActivity", orange }, { "warpActivity", orange }, { "mutateActivity", orange }, { "fractureGate", orange }, { "fractureEvent", orange } });
    section ("DERIVED (Pass 2)", { { "noteAttackBurst", orange }, { "flowDrive", cyan } });
}

void PerformancePagePanel::drawSettingsButton (juce::Graphics& g, Rectf area, const juce::String& text, bool isActive, int code) const
{
    const bool hovered = code == hoveredControl;
    g.setColour (Colour::fromFloatRGBA (0.035f, 0.045f, 0.058f, isActive ? 0.95f : 0.55f));
    g.fillRoundedRectangle (area, 7.0f);
    g.setColour (isActive ? withAlpha (Palette::orange(), 0.78f) : withAlpha (Palette::cyan(), hovered ? 0.45f : 0.25f));
    g.drawRoundedRectangle (area.reduced (0.5f), 7.0f, 1.0f);
    g.setColour (withAlpha (Colours::white, isActive ? 0.95f : (hovered ? 0.85f : 0.65f)));
    g.setFont (chromeFont (9.8f, true));
    g.drawText (text, area.toNearestInt(), Justification::centred, false);
}

void PerformancePagePanel::paintSettingsOverlay (juce::Graphics& g) const
{
    const auto w = (float) getWidth();
    // The DEVELOPER section's switches serve the developer build alone.
    constexpr bool developerRows = OMBRIX::Build::developerShortcuts;
    const auto panel = settingsPanel (w, developerRows);
    const auto sx = panel.getX();
    g.setColour (Colour::fromFloatRGBA (0.02f, 0.026f, 0.034f, 0.96f));
    g.fillRoundedRectangle (panel, 12.0f);
    g.setColour (withAlpha (Palette::orange(), 0.36f));
    g.drawRoundedRectangle (panel.reduced (0.5f), 12.0f, 1.0f);
    g.setColour (withAlpha (Colours::white, 0.05f));
    g.drawRoundedRectangle (panel.reduced (2.5f), 10.0f, 0.8f);
    drawText (g, "SETTINGS", { sx + 16, 85, 288, 16 }, withAlpha (Palette::orange(), 0.88f), 11.5f, true, Justification::centredLeft);

    const auto heading = [&] (int row, const char* title)
    {
        const auto r = settingsRowBounds (row, w);
        drawText (g, title, { r.getX() + 2, r.getY(), std::max (0.0f, r.getWidth() - 4), r.getHeight() }, withAlpha (Palette::cyan(), 0.78f), 10.0f,
                  true, Justification::centredLeft);
        g.setColour (withAlpha (Palette::cyan(), 0.18f));
        g.drawLine (r.getX() + 70, r.getCentreY(), r.getRight() - 2, r.getCentreY(), 0.8f);
    };
    const auto label = [&] (int row, const char* text)
    {
        const auto r = settingsRowBounds (row, w);
        drawText (g, text, { r.getX() + 2, r.getY(), 130, r.getHeight() }, withAlpha (Colours::white, 0.8f), 11.5f, true, Justification::centredLeft);
        return r;
    };
    const auto segments = [&] (int row, const char* text, std::initializer_list<const char*> options, int firstCode, int activeIndex)
    {
        const auto r = label (row, text);
        int k = 0;
        for (const auto* option : options)
        {
            drawSettingsButton (g, settingsSegment (r, k, (int) options.size()), option, k == activeIndex, firstCode + k);
            ++k;
        }
    };
    const auto toggle = [&] (int row, const char* text, bool on, int code)
    { drawSettingsButton (g, settingsSwitch (label (row, text)), on ? "ON" : "OFF", on, code); };
    const auto threeWay = [] (int mode)
    { return mode < 0 ? 0 : (mode == 0 ? 1 : 2); };

    heading (0, "DISPLAY");
    segments (1, "Quality", { "LOW", "STD", "HIGH", "ULTRA" }, qualityLow, juce::jlimit (0, 3, settings.qualityTier));
    segments (2, "Brightness", { "DIM", "NORMAL", "BRIGHT" }, brightnessDim, threeWay (settings.brightnessMode));
    toggle (3, "Bloom", settings.bloomEnabled, bloomSwitch);
    segments (4, "Bloom Amount", { "LESS", "NORMAL", "MORE" }, bloomLess, threeWay (settings.bloomAmountMode));
    heading (5, "CAMERA");
    segments (6, "Startup Camera", { "OVERVIEW", "FREE" }, startupOverview, settings.startupCameraMode == 1 ? 1 : 0);
    toggle (7, "Auto Orbit", settings.autoOrbitEnabled, autoOrbitSwitch);
    if (! developerRows)
        return;
    heading (kFirstDeveloperSettingsRow, "DEVELOPER");
    toggle (9, "Function Inspector", functionInspectorVisible, inspectorSwitch);
    toggle (10, "Debug Overlay", debugOverlayVisible, debugSwitch);
    drawSettingsButton (g, settingsButton (label (11, "Regenerate Seed")), "REGENERATE", false, regenerate);
}
} // namespace OMBRIX::UI
