/*
 * Shows one draft frame either as a waveform or as an atlas, two stacked child views of which one
 * is visible. A frame is copied for both, but the atlas preview is built only while the atlas
 * shows; setMode() catches up on a switch, with revisions telling whether there is anything new.
 * The corner button, the menu, Alt-clicks and double-clicks all end in setMode() or
 * applyAtlasView(), which keep mode, angle and button face in step.
 */
#include "ui/forge/ForgeVisualizerSlot.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Geometry.h"
#include "ui/forge/ForgeAtlasPreviews.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/forge/ForgePageTheme.h"
#include "ui/lookandfeel/GlyphLibrary.h"

namespace OMBRIX::UI
{
namespace
{
/** The glyphs of the nano button: the classic trace (while the atlas shows) and the atlas. */
constexpr int kClassicGlyph = 0, kAtlasGlyph = 11;
/** An Alt-click turns the atlas only when the pointer moved at most this far, in pixels. */
constexpr int kAltClickSlop = 4;

/** How the slot fits the atlas's frame stack into its square, for both angles: fuller than the
    oscillator's atlas, since the slot is small and shows one frame. */
ombrix::ui::AtlasFitTuning slotFitTuning()
{
    // The front view reads the plain fields and the isometric view those starting with iso, so one
    // tuning serves both angles and applyAtlasView() need not choose.
    ombrix::ui::AtlasFitTuning t;
    t.fillX = 0.93f;
    t.fillY = 0.92f;
    t.minScale = 0.88f;
    t.maxScale = 1.56f;
    t.perAxisScale = true;
    t.maxScaleY = 2.45f;
    t.verticalBias = 0.045f;
    t.isoFillX = 0.89f;
    t.isoFillY = 0.86f;
    t.isoMinScale = 0.88f;
    t.isoMaxScale = 1.34f;
    t.isoVerticalBias = 0.03f;
    t.margin = 0.018f;
    return t;
}
} // namespace

//==============================================================================
ForgeVisualizerSlotNanoButton::ForgeVisualizerSlotNanoButton() : juce::Button ("Forge ATLAS visualizer toggle")
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setOn (false);
}

void ForgeVisualizerSlotNanoButton::setOn (bool atlasShown)
{
    // Set before the early return, so the constructor's setOn (false) provides a first tooltip
    // even when the state does not change.
    setTooltip (atlasShown ? "Show classic waveform visualizer" : "Show ATLAS front view. Right-click for view controls.");
    if (on == atlasShown)
        return;
    on = atlasShown;
    repaint();
}

void ForgeVisualizerSlotNanoButton::setColours (juce::Colour glyph, juce::Colour fill, juce::Colour stroke)
{
    if (glyph == glyphColour && fill == fillColour && stroke == strokeColour)
        return;
    glyphColour = glyph;
    fillColour = fill;
    strokeColour = stroke;
    repaint();
}

void ForgeVisualizerSlotNanoButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Both routes end in drawFace(); the layered one can reuse a drawn face while its key stays
    // the same.
    if (! paintsThroughLayers)
        return drawFace (g, highlighted, down);
    // Everything the face reads; the size is the stack's own.
    faceKey.clear();
    // A value drawFace() starts to depend on must be added here too, or a stale face could be
    // shown after it changes.
    faceKey.add (on).add (highlighted).add (down).add (glyphColour).add (fillColour).add (strokeColour);
    faceLayers.paint (g, getLocalBounds(), faceKey, [this, highlighted, down] (juce::Graphics& layer)
                      { drawFace (layer, highlighted, down); });
}

void ForgeVisualizerSlotNanoButton::drawFace (juce::Graphics& g, bool highlighted, bool down) const
{
    const auto w = juce::jmax (0.0f, (float) getWidth() - 1.5f);
    const auto h = juce::jmax (0.0f, (float) getHeight() - 1.5f);
    if (w <= 4.0f || h <= 4.0f)
        return;

    // The hexagon is at most 1.16 times as wide as high, and centred. A 24 x 20 button gives w
    // 22.5 and h 18.5, so hw is 21.46 and left is 1.27.
    const auto hw = juce::jmin (1.16f * h, w);
    const auto left = 0.75f + w / 2.0f - hw / 2.0f, top = 0.75f;
    const auto hexagon = stretchedHexagon ({ left, top, hw, h }, juce::jmin (0.24f * hw, 0.31f * h));

    const auto lift = highlighted ? 0.1f : 0.0f;
    g.setColour (atAlpha (fillColour, 0.055f + lift + (down ? 0.08f : 0.0f)));
    g.fillPath (hexagon);
    g.setColour (atAlpha (strokeColour, 0.36f + lift));
    g.strokePath (hexagon, juce::PathStrokeType (1.0f));

    // The glyph shows the view a click leads to, not the current one, matching the tooltip.
    drawGlyph (g, { left + 5.25f, 5.0f, juce::jmax (0.0f, hw - 10.5f), juce::jmax (0.0f, h - 8.5f) }, on ? kClassicGlyph : kAtlasGlyph,
               forgeLiveTint (glyphColour, 0.8f), 0.74f + lift, 0.0f);
}

//==============================================================================
ForgeVisualizerSlot::ForgeVisualizerSlot (ActivityClock& clock) : atlas (clock)
{
    nanoButton.onClick = [this]
    { toggleMode(); };

    // Both views let the mouse through, so clicks on them reach the slot's own handlers below.
    waveformView.setInterceptsMouseClicks (false, false);
    atlas.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (waveformView);
    addAndMakeVisible (atlas);
    // Added last so that it lies above the views and receives its clicks.
    addAndMakeVisible (nanoButton);

    atlas.setFrameShape (0);
    atlas.setProjectionMode (0);
    atlas.setHostKind (0);
    atlas.setAnalyzerAidsEnabled (false);
    atlas.setLowCadence (true);
    atlas.setRoundedStage (false);

    // The view is set up before the mode is applied: atlasConfigured is then true, and setMode()
    // does not set the angle a second time.
    showFrontView();
    setMode (mode);
}

ForgeVisualizerSlot::~ForgeVisualizerSlot() = default;

void ForgeVisualizerSlot::setMode (int newMode)
{
    // Any value other than classic selects the atlas, so mode holds one of the two.
    mode = newMode == classic ? classic : atlasMode;
    const auto atlasShown = mode == atlasMode;
    waveformView.setVisible (! atlasShown);
    atlas.setVisible (atlasShown);
    if (atlasShown)
    {
        if (! atlasConfigured)
            showFrontView();
        // Frames that arrived while the atlas was hidden were not built into a preview, so the
        // latest one is fetched here.
        refreshAtlasPreview();
    }
    // The animation runs only while the atlas is visible.
    atlas.setAnimationEnabled (atlasShown);

    nanoButton.setOn (atlasShown);
    nanoButton.toFront (false);
    repaint();
}

void ForgeVisualizerSlot::toggleMode()
{
    if (mode == classic)
    {
        // Toggling to the atlas starts from the front view, even if the isometric one was showing
        // when it was last left.
        showFrontView();
        setMode (atlasMode);
    }
    else
    {
        setMode (classic);
    }
}

void ForgeVisualizerSlot::showFrontView()
{
    applyAtlasView (true);
}

void ForgeVisualizerSlot::showIsometricView()
{
    applyAtlasView (false);
}

// Sets the angle without changing the mode, so it also works while the atlas is hidden. Framing
// profile, insets and camera are chosen by the same flag and must change together, or the fit
// would belong to the other angle.
void ForgeVisualizerSlot::applyAtlasView (bool front)
{
    frontView = front;
    atlasConfigured = true;
    atlas.setFitTuning (slotFitTuning());
    atlas.setFramingProfile (front ? 0 : 1);
    atlas.setFrameInsets (0.0f, 1.0f, front ? 1.04f : 1.0f);
    atlas.setCameraOverride (front ? 0 : 1);
    atlas.repaint();
}

juce::PopupMenu ForgeVisualizerSlot::makeViewMenu() const
{
    // While the atlas shows, the angles are ticked to mark the current one. In classic mode they
    // sit in a submenu without ticks, as choosing one also opens the atlas.
    juce::PopupMenu menu;
    if (mode == atlasMode)
    {
        menu.addItem (showClassicItem, "Show Classic Visualizer");
        menu.addSeparator();
        menu.addItem (frontItem, "Front View", true, frontView);
        menu.addItem (isometricItem, "Isometric View", true, ! frontView);
        return menu;
    }
    menu.addItem (showAtlasItem, "Show ATLAS");
    menu.addSeparator();
    juce::PopupMenu angles;
    angles.addItem (frontItem, "Front View");
    angles.addItem (isometricItem, "Isometric View");
    menu.addSubMenu ("ATLAS View", angles);
    return menu;
}

void ForgeVisualizerSlot::showViewMenu()
{
    // The menu returns at once and answers later; the SafePointer becomes null if the slot is
    // deleted while the menu is open.
    makeViewMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                  [slot = juce::Component::SafePointer<ForgeVisualizerSlot> (this)] (int result)
                                  {
                                      if (slot != nullptr)
                                          slot->handleViewMenuResult (result);
                                  });
}

void ForgeVisualizerSlot::handleViewMenuResult (int itemId)
{
    switch (itemId)
    {
        case showAtlasItem:
            // "Show ATLAS" selects the front view, whichever angle was used before.
            showFrontView();
            if (mode != atlasMode)
                setMode (atlasMode);
            break;
        case showClassicItem:
            if (mode != classic)
                setMode (classic);
            break;
        case isometricItem:
        case frontItem:
            // An angle chosen in classic mode opens the atlas first and then turns it, so
            // "Isometric View" takes one step from the waveform.
            if (mode != atlasMode)
                setMode (atlasMode);
            applyAtlasView (itemId == frontItem);
            break;
        default:
            break; // dismissed
    }
}

//==============================================================================
void ForgeVisualizerSlot::setDraftFrame (const juce::AudioBuffer<float>& frame, std::uint64_t revision)
{
    // The slot keeps its own copy so that the atlas can be built later, when the caller's buffer
    // may hold something else. Passing true reuses the allocated memory where it is large enough.
    blendBuffer.makeCopyOf (frame, true);
    blendRevision = revision;
    waveformView.frameBuffer.makeCopyOf (frame, true);
    waveformView.repaint();
    if (mode == atlasMode)
        refreshAtlasPreview();
}

void ForgeVisualizerSlot::refreshAtlasPreview()
{
    // Revision 0 means no frame has arrived, and an equal revision is already shown. If frames 5,
    // 6 and 7 come in classic mode, the switch to the atlas builds only 7. A changed frame
    // therefore needs a new revision, or the atlas keeps the old picture.
    if (blendRevision == 0 || blendRevision == shownRevision)
        return;
    atlas.setPreview (buildForgeDraftAtlasPreview (blendBuffer, blendRevision));
    shownRevision = blendRevision;
}

void ForgeVisualizerSlot::applyPalette (const SkinPalette& skin, const ForgePagePalette& page)
{
    atlas.applySkinPalette (skin);
    // A themed page takes its accents from the skin; otherwise the page's own pad colours and the
    // button's default colour are used, which also undoes an earlier theme.
    if (isForgePaletteThemed (page))
    {
        const auto accent = skin.wave[4];
        atlas.setColours (accent, skin.wave[5]);
        nanoButton.setColours (forgeLiveTint (accent, 0.8474576f), accent, page.padColours[4]);
    }
    else
    {
        atlas.setColours (page.padColours[2], page.padColours[0]);
        const juce::Colour plain { ForgeVisualizerSlotNanoButton::kDefaultColour };
        nanoButton.setColours (plain, plain, plain);
    }
    repaint();
}

//==============================================================================
void ForgeVisualizerSlot::resized()
{
    const auto w = getWidth(), h = getHeight();
    waveformView.setBounds (0, 0, juce::jmax (0, w), juce::jmax (0, h));
    atlas.setBounds (0, 0, juce::jmax (0, w), juce::jmax (0, h));
    // The button keeps 5 px from the top and right edges and shrinks in a small slot. At 200 x
    // 120, w10 is 190 and bw 24, so x is 171 and the right edge 195.
    const auto w10 = juce::jmax (0, w - 10), h10 = juce::jmax (0, h - 10);
    const auto bw = juce::jmin (w10, 24);
    nanoButton.setBounds (w10 - bw + 5, 5, bw, juce::jmin (h10, 20));
}

void ForgeVisualizerSlot::mouseDown (const juce::MouseEvent& e)
{
    altClickArmed = e.mods.isAltDown() && e.mods.isLeftButtonDown();
}

void ForgeVisualizerSlot::mouseUp (const juce::MouseEvent& e)
{
    // JUCE still reports the released button in the mouse-up modifiers, so this recognises the end
    // of a right click.
    if (e.mods.isRightButtonDown())
    {
        altClickArmed = false;
        showViewMenu();
        return;
    }
    // Alt must be held at both press and release, and the pointer may move 4 px at most: 3 px
    // turns the view, 5 px counts as a drag.
    if (altClickArmed && e.mods.isAltDown() && e.getDistanceFromDragStart() <= kAltClickSlop)
    {
        if (mode == atlasMode)
        {
            applyAtlasView (! frontView);
        }
        else
        {
            showFrontView();
            setMode (atlasMode);
        }
    }
    // Disarmed after each release, so one press cannot turn the view twice.
    altClickArmed = false;
}

void ForgeVisualizerSlot::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Alt is excluded because the two clicks of an Alt double-click have already been handled as
    // Alt-clicks; toggling as well would leave the atlas they just turned.
    if (! e.mods.isRightButtonDown() && ! e.mods.isAltDown())
        toggleMode();
}
} // namespace OMBRIX::UI
