#include "ui/modulation/OrbCluster.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinPaletteNames.h"
#include "ui/modulation/ModulationFooter.h"

#include <cmath>

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
constexpr float kHeaderHeight = 24.0f;
constexpr float kGridTop = 30.0f;
constexpr float kInertiaDecay = 0.92f;
constexpr float kWheelScroll = 150.0f;
constexpr float kZoomStep = 0.2f;
constexpr float kPhaseStep = 0.012f;
constexpr float kMotifStroke = 1.5f;
constexpr float kCorner = 10.0f;

juce::Font titleFont()
{
    return ombrix::makeRajdhaniFont (11.0f, juce::Font::bold);
}
} // namespace

OrbCluster::OrbCluster (ModulationRoutes& modulationRoutes, const juce::String& groupTitle, juce::Colour groupColour,
                        Motif groupMotif)
    : routes (modulationRoutes), title (groupTitle), colour (groupColour), motif (groupMotif)
{
    face.setOpaque (true);
    addChildComponent (face);
    refreshPanelColours();
}

OrbCluster::~OrbCluster()
{
    orbs.clear();
}

void OrbCluster::addDestination (int destinationId, const juce::String& shortCode, const juce::String& fullName)
{
    auto* orb = orbs.add (std::make_unique<DestOrbComponent> (routes, destinationId, shortCode, fullName, colour));
    orb->shareBodies (bodies);
    addAndMakeVisible (orb);
    resized();
}

//==============================================================================
void OrbCluster::layoutOrbs()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto side = 40.0f * zoom;
    const auto cell = 46.0f * zoom;
    const auto columns = juce::jmax (1, (int) ((w - 12.0f) / cell));
    const auto margin = (w - ((float) columns * cell - 6.0f * zoom)) / 2.0f;

    for (int j = 0; j < orbs.size(); ++j)
    {
        auto* orb = orbs[j];
        const auto x = (float) (j % columns) * cell + margin;
        const auto y = (float) (j / columns) * cell + kGridTop - scrollOffset;
        orb->setBounds ((int) x, (int) y, (int) side, (int) side);

        // Orbs that scroll under the header fade to 0.6 and then disappear.
        const auto alpha = y >= 44.0f ? 1.0f : juce::jlimit (0.6f, 1.0f, 0.6f + 0.4f * (y - kHeaderHeight) / 20.0f);
        if (juce::roundToInt (alpha * 255.0f) != juce::roundToInt (orb->getAlpha() * 255.0f))
            orb->setAlpha (alpha);

        orb->setVisible (y >= kHeaderHeight - side / 2.0f && y < h);
    }
}

void OrbCluster::clampScroll()
{
    if (scrollOffset < 0.0f)
    {
        scrollOffset = 0.0f;
        scrollVelocity = 0.0f;
    }
    else if (scrollOffset > maxScroll)
    {
        scrollOffset = maxScroll;
        scrollVelocity = 0.0f;
    }
}

void OrbCluster::resized()
{
    const auto cell = 46.0f * zoom;
    const auto columns = juce::jmax (1, (int) (((float) getWidth() - 12.0f) / cell));
    const auto rows = (orbs.size() + columns - 1) / columns;
    maxScroll = juce::jmax (0.0f, (float) rows * cell + 6.0f - ((float) getHeight() - kHeaderHeight));
    clampScroll();
    layoutOrbs();
    strokeBounds = motifStrokeBounds();

    // Below the header, above the lower corners and inside the outline every pixel of the panel is
    // its fill. The face leaves the header to the panel, so the title is drawn once, whole, never
    // again in part over the face.
    const auto corner = (int) kCorner;
    const auto top = (int) kHeaderHeight;
    face.setBounds (1, top, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - top - corner));
}

void OrbCluster::lookAndFeelChanged()
{
    refreshPanelColours();
    repaint();
}

void OrbCluster::parentHierarchyChanged()
{
    refreshPanelColours();
}

void OrbCluster::refreshPanelColours()
{
    // Worked out here, on a new look or a new parent, rather than in every paint: finding a
    // readable title colour walks the contrast ladder, and the motif repaints many times a second.
    panelColours = makePanelColours();
    // Over a translucent fill the cluster paints the band itself, with what lies beneath.
    face.setVisible (panelColours.fill.isOpaque());
}

//==============================================================================
void OrbCluster::advance()
{
    advance (juce::Time::getMillisecondCounterHiRes() / 1000.0);
}

void OrbCluster::advance (double seconds, float liveness)
{
    const auto strokesWere = strokeBounds;
    const auto step = kPhaseStep * juce::jlimit (0.0f, 1.0f, liveness);
    if (step > 0.0f)
    {
        phase = std::fmod (phase + step, juce::MathConstants<float>::twoPi);
        strokeBounds = motifStrokeBounds();
    }

    if (! dragging && std::abs (scrollVelocity) > 0.1f)
    {
        scrollOffset -= scrollVelocity;
        scrollVelocity *= kInertiaDecay;
        clampScroll();
        layoutOrbs();
        repaint(); // the scroll thumb moves with the grid
    }

    // Only the motif moves on its own: repaint where its strokes were and are, and nothing once it
    // has come to a stop. The orbs repaint themselves when their breathing changes a pixel.
    if (step > 0.0f)
        repaint (strokesWere.getUnion (strokeBounds).getSmallestIntegerContainer());
    // The idle orbs breathe in steps, all on the same tick: one area for all of them, not one
    // each (every area is a paint and a copy to the screen of its own).
    juce::Rectangle<int> stepped;
    for (auto* orb : orbs)
        if (orb->isVisible())
            orb->setAnimationTime (seconds, &stepped);
        else
            orb->setAnimationTime (seconds);
    if (! stepped.isEmpty())
        repaint (stepped);

    // The footer draws the hovered orb's name over its groups: it repaints where the name
    // appears, moves or goes, and nothing while it stays.
    if (auto* footer = findParentComponentOfClass<ModulationFooter>())
    {
        juce::Rectangle<int> box;
        for (auto* orb : orbs)
            if (orb->isVisible() && orb->isUnderMouse())
            {
                box = footer->nameBoxOf (*this, *orb);
                break;
            }
        if (box != nameBox)
        {
            footer->repaint (nameBox);
            footer->repaint (box);
            nameBox = box;
        }
    }
}

juce::Rectangle<float> OrbCluster::motifArea() const
{
    return { 0.0f, kHeaderHeight, (float) getWidth(), juce::jmax ((float) getHeight() - kHeaderHeight, 0.0f) };
}

juce::Path OrbCluster::motifOutline() const
{
    // The centre lines of the strokes paintMotif draws.
    const auto area = motifArea();
    const auto cx = area.getCentreX();
    const auto cy = area.getCentreY();
    const auto f = 0.4f * juce::jmin (area.getWidth(), area.getHeight());
    juce::Path outline;
    switch (motif)
    {
        case Motif::Wave:
            outline.startNewSubPath (area.getX(), cy);
            for (float l = 0.0f; l <= area.getWidth(); l += 5.0f)
                outline.lineTo (area.getX() + l,
                                cy + 0.6f * f * std::sin (2.0f * juce::MathConstants<float>::twoPi * l / area.getWidth() + phase));
            break;
        case Motif::Pulse:
        {
            const auto radius = (0.8f + 0.2f * std::sin (phase)) * f;
            outline.addEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);
            break;
        }
        case Motif::Ripples:
            for (int k = 0; k < 3; ++k)
            {
                const auto radius = 1.5f * std::fmod (0.33f * (float) k + 0.2f * phase, 1.0f) * f;
                outline.addEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);
            }
            break;
        case Motif::Triangle:
        default:
            outline.addTriangle (cx, cy - f, cx - 0.866f * f, cy + 0.5f * f, cx + 0.866f * f, cy + 0.5f * f);
            outline.applyTransform (juce::AffineTransform::rotation (0.5f * phase, cx, cy));
            break;
    }
    return outline;
}

juce::Rectangle<float> OrbCluster::motifStrokeBounds() const
{
    // Half the stroke, the mitre of a sharp joint (up to three half-widths beyond its corner: the
    // wave's first joint) and a pixel of antialiasing.
    constexpr float reach = 3.0f * 0.5f * kMotifStroke + 1.0f;
    return motifOutline().getBounds().expanded (reach).getIntersection (motifArea());
}

//==============================================================================
void OrbCluster::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        if (auto* footer = findParentComponentOfClass<ModulationFooter>())
        {
            footer->showLabelsMenu (this);
            return;
        }

    dragging = true;
    lastMousePosition = e.position;
    scrollVelocity = 0.0f;
}

void OrbCluster::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    const auto dy = e.position.y - lastMousePosition.y;
    scrollVelocity = dy;
    scrollOffset -= dy;
    clampScroll();
    layoutOrbs();
    lastMousePosition = e.position;
    repaint();
}

void OrbCluster::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void OrbCluster::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.mods.isCtrlDown())
    {
        const auto newZoom = juce::jlimit (kMinZoom, kMaxZoom, zoom + kZoomStep * wheel.deltaY);
        if (newZoom != zoom)
        {
            zoom = newZoom;
            resized();
            repaint();
        }
        return;
    }

    scrollVelocity = 0.0f;
    scrollOffset -= kWheelScroll * wheel.deltaY;
    clampScroll();
    layoutOrbs();
    repaint();
}

//==============================================================================
OrbCluster::PanelColours OrbCluster::makePanelColours() const
{
    const ClusterSurfaceColours surfaces (governingSkinPalette (this));
    const auto themed = surfaces.useSurfaceColours == 1;
    const auto bg = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    PanelColours c;
    c.fill = themed ? surfaces.surfaceShadow : bg.darker (0.7f);
    c.outline = themed ? surfaces.surfaceOutline : bg.brighter (0.35f).withAlpha ((juce::uint8) 217);
    c.text = themed ? surfaces.surfaceTextMuted.withMultipliedAlpha (0.95f)
                    : getLookAndFeel().findColour (juce::Label::textColourId).withAlpha ((juce::uint8) 230);
    c.thumb = themed ? surfaces.surfaceFaint : juce::Colours::white.withAlpha ((juce::uint8) 26);
    // The title reads on the panel as it lands on the page (the light skin's muted text fell short).
    c.text = readableOn (c.text, bg.overlaidWith (c.fill));
    return c;
}

void OrbCluster::paint (juce::Graphics& g)
{
    paintBeneathOrbs (g, false);
}

void OrbCluster::paintBeneathOrbs (juce::Graphics& g, bool onFace)
{
    const auto& colours = panelColours;
    if (onFace)
        paintFaceOfPanel (g, colours);
    else
        paintPanel (g, colours);

    paintMotif (g, motifArea());

    if (maxScroll > 0.0f)
    {
        const auto h = (float) getHeight();
        const auto length = juce::jmax (20.0f, h / (h + maxScroll) * h);
        const auto top = (h - kHeaderHeight - 8.0f - length) * (scrollOffset / maxScroll) + 28.0f;
        g.setColour (colours.thumb);
        juce::Path thumb;
        thumb.addRoundedRectangle ((float) getWidth() - 5.0f, top, 3.0f, length, 1.5f);
        g.fillPath (thumb);
    }
}

void OrbCluster::paintPanel (juce::Graphics& g, const PanelColours& colours) const
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (panelShape.bounds != getLocalBounds() || panelShape.scale != scale)
    {
        panelShape.bounds = getLocalBounds();
        panelShape.scale = scale;
        panelShape.fill.clear();
        panelShape.fill.addRoundedRectangle (getLocalBounds().toFloat(), kCorner);
        juce::PathStrokeType (1.0f).createStrokedPath (panelShape.outline, panelShape.fill, {}, scale);
    }
    g.setColour (colours.fill);
    g.fillPath (panelShape.fill);
    g.setColour (colours.outline);
    g.fillPath (panelShape.outline);
    // A motif's repaint reaches the panel's edges but never the header: no text to lay out then.
    if (g.clipRegionIntersects ({ 0, 0, getWidth(), (int) kHeaderHeight }))
        paintTitle (g, colours);
}

void OrbCluster::paintTitle (juce::Graphics& g, const PanelColours& colours) const
{
    const auto font = titleFont();
    g.setFont (font);
    g.setColour (colours.text);
    g.drawFittedText (title, juce::Rectangle<int> (10, 4, juce::jmax (getWidth() - 20, 0), 16), juce::Justification::centredLeft, 1);

    g.setColour (colour);
    g.fillEllipse (font.getStringWidthFloat (title) + 18.0f, 10.0f, 4.0f, 4.0f);
}

void OrbCluster::paintFaceOfPanel (juce::Graphics& g, const PanelColours& colours) const
{
    g.setColour (colours.fill);
    g.fillRect (face.getBounds());
}

void OrbCluster::paintMotif (juce::Graphics& g, juce::Rectangle<float> area)
{
    if (area.isEmpty())
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    g.setColour (colour.withAlpha ((juce::uint8) 26));

    const auto cx = area.getCentreX();
    const auto cy = area.getCentreY();
    const auto f = 0.4f * juce::jmin (area.getWidth(), area.getHeight());
    const juce::PathStrokeType stroke (kMotifStroke);

    switch (motif)
    {
        case Motif::Wave:
        {
            juce::Path wave;
            wave.startNewSubPath (area.getX(), cy);
            for (float l = 0.0f; l <= area.getWidth(); l += 5.0f)
                wave.lineTo (area.getX() + l,
                             cy + 0.6f * f * std::sin (2.0f * juce::MathConstants<float>::twoPi * l / area.getWidth() + phase));
            g.strokePath (wave, stroke);
            break;
        }
        case Motif::Pulse:
        {
            const auto radius = (0.8f + 0.2f * std::sin (phase)) * f;
            g.drawEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius, kMotifStroke);
            break;
        }
        case Motif::Ripples:
        {
            for (int k = 0; k < 3; ++k)
            {
                const auto l = std::fmod (0.33f * (float) k + 0.2f * phase, 1.0f) * f;
                const auto radius = 1.5f * l;
                g.setColour (colour.withAlpha ((1.0f - l / f) * 0.1f));
                g.drawEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius, kMotifStroke);
            }
            break;
        }
        case Motif::Triangle:
        default:
        {
            juce::Path triangle;
            triangle.addTriangle (cx, cy - f, cx - 0.866f * f, cy + 0.5f * f, cx + 0.866f * f, cy + 0.5f * f);
            triangle.applyTransform (juce::AffineTransform::rotation (0.5f * phase, cx, cy));
            g.strokePath (triangle, stroke);
            break;
        }
    }
}
} // namespace OMBRIX::UI
