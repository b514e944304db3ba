/*
 * Previews and telemetry become a picture through a chain of cached stages: policy, layer plan,
 * material, layout, display grid, frame slices, then the shell, pane and images. Setters raise
 * dirty flags, drop caches or ask for a repaint rather than build anything. The timer smooths
 * telemetry, advances the motion and rebuilds what is dirty, and paint runs the same chain again
 * without advancing the motion. Order matters, because a rebuilt grid marks the slices and rebuilt
 * slices mark the shell. Two stored images can stand in for drawing, the front-lite cache and the
 * kept stage, and a paint uses at most one of them.
 */
#include "ui/atlas/WavetableAtlasVisualizer.h"

#include "processor/wavetables/AtlasTruthQueries.h"
#include "ui/atlas/AtlasActiveFrame.h"
#include "ui/atlas/AtlasActiveSlice.h"
#include "ui/atlas/AtlasDensityField.h"
#include "ui/atlas/AtlasFrameStack.h"
#include "ui/atlas/AtlasGains.h"
#include "ui/atlas/AtlasHashChain.h"
#include "ui/atlas/AtlasOverlays.h"
#include "ui/atlas/AtlasScanPlates.h"
#include "ui/atlas/AtlasStageBackdrop.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
namespace
{
// The tolerance is absolute. A NaN compares as different even from itself, so a profile holding
// one is treated as changed each time.
bool near (float a, float b) noexcept
{
    return std::abs (a - b) < 1.0e-5f;
}

// The arrays pair fields by position, so a field added to one must go in the other at the same
// place. The analysis time and cost are left out on purpose of the comparison: the time is stamped
// anew on each tick for an unavailable preview and would make every one look new.
bool structureProfilesMatch (const AtlasStructureProfile& a, const AtlasStructureProfile& b) noexcept
{
    const float fa[] = { a.continuity, a.roughness, a.flatness, a.frameDelta, a.zeroCrossDensity, a.centroidJitter,
                         a.outlierEnergy, a.correlationMean, a.correlationMin, a.derivativeEnergy, a.crestFactor, a.entropy,
                         a.volatility, a.shellWorthiness, a.confidence, a.classMargin };
    const float fb[] = { b.continuity, b.roughness, b.flatness, b.frameDelta, b.zeroCrossDensity, b.centroidJitter,
                         b.outlierEnergy, b.correlationMean, b.correlationMin, b.derivativeEnergy, b.crestFactor, b.entropy,
                         b.volatility, b.shellWorthiness, b.confidence, b.classMargin };
    for (size_t i = 0; i < std::size (fa); ++i)
        if (! near (fa[i], fb[i]))
            return false;
    return a.structureClass == b.structureClass && a.analysisValid == b.analysisValid && a.failureReason == b.failureReason
           && a.analysisRevision == b.analysisRevision && a.sourcePreviewRevision == b.sourcePreviewRevision
           && a.description == b.description && a.failureDetail == b.failureDetail;
}

// Capture time, update time and age are not compared, since they move without the table changing.
// The active frame is not compared either; setPreview treats it as motion, which costs far less
// than a new identity.
bool sameIdentity (const WavetablePreview& a, const WavetablePreview& b) noexcept
{
    return a.revision == b.revision && a.contentRevision == b.contentRevision && a.sourceTag == b.sourceTag
           && a.identityRevision == b.identityRevision && a.frameCount == b.frameCount && a.sourceFrameSize == b.sourceFrameSize
           && a.samplesPerFrame == b.samplesPerFrame && a.sourceSlot == b.sourceSlot && a.sourceKind == b.sourceKind
           && std::abs (a.sourceConfidence - b.sourceConfidence) < 1.0e-5f && a.isRealTable == b.isRealTable
           && a.isEstimate == b.isEstimate && a.oscillator == b.oscillator && a.sourceLabel == b.sourceLabel
           && a.frameStackValid == b.frameStackValid && a.hasActiveFrame == b.hasActiveFrame
           && a.frameStackIncomplete == b.frameStackIncomplete && a.multiFrame == b.multiFrame && a.fresh == b.fresh
           && a.contextValid == b.contextValid && a.statusReason == b.statusReason && a.validate() == b.validate()
           && structureProfilesMatch (a.structure, b.structure);
}

// Covers the share k of the remaining gap per call: from 0 towards 1 with k 0.14 it gives 0.14,
// then about 0.26. The step knows nothing of elapsed time, so the settling time follows the tick
// rate.
float smoothTowards (float s, float t, float k) noexcept
{
    return s + (t - s) * k;
}

/** Clips to the layout: a plain rectangle for the inset stage (the cheap clip of the renderer), the
    hexagon's path otherwise. */
void clipToLayout (juce::Graphics& g, const AtlasLayout& layout)
{
    // Rounding outwards keeps partly covered edge pixels: bounds from 1.5 to 10.5 clip to 1 to 11.
    if (layout.kind == 0)
        g.reduceClipRegion (layout.bounds.getSmallestIntegerContainer());
    else if (! layout.clipPath.isEmpty())
        g.reduceClipRegion (layout.clipPath);
}

// Rounds to a thousandth so that float noise does not change a cache key: 12.3456 becomes 12346.
// Negative values wrap in the unsigned conversion, which is well defined and still tells them
// apart.
std::uint32_t thousandths (float v) noexcept
{
    return (std::uint32_t) std::lround ((double) v * 1000.0);
}

// computeCamera reads the first two values of the chosen row, while the front-lite key hashes all
// four.
constexpr std::array<std::array<float, 4>, 3> framingProfiles { { { 0.9f, 0.38f, 0.08f, -0.06f },
                                                                  { 0.88f, 0.45f, 0.08f, -0.16f },
                                                                  { 0.9f, 0.49f, 0.06f, -0.19f } } };
} // namespace

// The division is on integers, so full cadence asks for an interval of 16 and low cadence, set
// later, for 33.
WavetableAtlasVisualizer::WavetableAtlasVisualizer (OMBRIX::UI::ActivityClock& activity)
    : frames (activity, *this, 1000 / 60, [this]
              { timerCallback(); })
{
    // The hexagon leaves pixels of the view uncovered, so JUCE has to paint what lies behind it
    // first.
    setOpaque (false);
    setFramingProfile (2);
    updateAnimationState();
}

WavetableAtlasVisualizer::~WavetableAtlasVisualizer() = default;

//==============================================================================
void WavetableAtlasVisualizer::markEverythingDirty() noexcept
{
    // Host kind and cadence both feed the size of the display grid, so their setters come through
    // here and have the table resampled too.
    displayGridDirty = slicesDirty = shellDirty = layoutDirty = true;
    paneDirty = ribbonDirty = densityDirty = microDirty = true;
}

void WavetableAtlasVisualizer::markLayoutLayersDirty() noexcept
{
    // The resampled grid is left alone here; the layers placed or drawn from it are remade.
    slicesDirty = shellDirty = layoutDirty = true;
    paneDirty = ribbonDirty = densityDirty = microDirty = true;
}

void WavetableAtlasVisualizer::setHostKind (int kind)
{
    // A host replays its settings when it attaches, so an unchanged value must not cost a full
    // rebuild. Several setters below return early for the same reason.
    if (hostKind == kind)
        return;
    hostKind = kind;
    markEverythingDirty();
    repaint();
}

void WavetableAtlasVisualizer::setLowCadence (bool low)
{
    if (lowCadence == low)
        return;
    lowCadence = low;
    // Paints counted under the old cadence must not be held against the new one.
    guard.resetCount();
    markEverythingDirty();
    frames.setInterval (1000 / (lowCadence ? 30 : 60));
    repaint();
}

void WavetableAtlasVisualizer::setProjectionMode (int mode)
{
    if (projectionMode == mode)
        return;
    projectionMode = mode;
    markLayoutLayersDirty();
    repaint();
}

void WavetableAtlasVisualizer::setCameraOverride (int mode)
{
    if (cameraOverride == mode)
        return;
    cameraOverride = mode;
    markLayoutLayersDirty();
    repaint();
}

void WavetableAtlasVisualizer::setFramingProfile (int profile)
{
    if (framingProfile == profile)
        return;
    // A number outside the table is still stored and still reaches the policy, but the framing row
    // in use stays: profile 7 after profile 2 keeps the row of 2.
    framingProfile = profile;
    if (profile >= 0 && profile < (int) framingProfiles.size())
        framing = framingProfiles[(size_t) profile];
    markLayoutLayersDirty();
    repaint();
}

void WavetableAtlasVisualizer::setFrameShape (int shape)
{
    if (frameShape == shape)
        return;
    frameShape = shape;
    markLayoutLayersDirty();
    repaint();
}

void WavetableAtlasVisualizer::setFrameInsets (float inset, float radiusScale, float scale)
{
    frameInset = inset;
    frameRadiusScale = radiusScale;
    contentScale = scale;
    markLayoutLayersDirty();
    repaint();
}

void WavetableAtlasVisualizer::setFitTuning (const AtlasFitTuning& tuning)
{
    fitTuning = tuning;
    // The stored fit was found under the old tuning and is also hashed into the front-lite key, so
    // it goes together with the image.
    lastCameraFit = {};
    markLayoutLayersDirty();
    frontLiteCache.drop();
    repaint();
}

void WavetableAtlasVisualizer::setFixedColours (juce::Colour first, juce::Colour second)
{
    // Set before the comparison, so that passing the colours already in use still locks them. From
    // then on setColours is ignored and a skin change keeps the pair.
    coloursFixed = true;
    if (first == primaryColour && second == secondaryColour)
        return;
    primaryColour = first;
    secondaryColour = second;
    frontLiteCache.drop();
    repaint();
}

void WavetableAtlasVisualizer::setColours (juce::Colour first, juce::Colour second)
{
    if (coloursFixed || (first == primaryColour && second == secondaryColour))
        return;
    primaryColour = first;
    secondaryColour = second;
    frontLiteCache.drop();
    repaint();
}

void WavetableAtlasVisualizer::applySkinPalette (const OMBRIX::UI::SkinPalette& palette)
{
    stageFrameColour = palette.visualizer.frame;
    const auto background = palette.surface.background;
    // The pair does not come from the palette. Unless fixed, it returns to these two built-in
    // colours, replacing whatever setColours gave before.
    const auto first = coloursFixed ? primaryColour : juce::Colour (0xff1ca3f7u);
    const auto second = coloursFixed ? secondaryColour : juce::Colour (0xffe39a28u);
    if (background == backgroundColour && first == primaryColour && second == secondaryColour)
        return;
    backgroundColour = background;
    primaryColour = first;
    secondaryColour = second;
    frontLiteCache.drop();
    repaint();
}

void WavetableAtlasVisualizer::setPresentationFlags (const AtlasPresentationFlags& flags)
{
    // o refers to the member itself, so the comparison has to be finished before the new flags are
    // assigned. Only these four flags mark the slices, which are projected through the camera.
    const auto& o = presentationFlags;
    const bool cameraChanged = o.cameraV2 != flags.cameraV2 || o.cameraFit != flags.cameraFit
                               || o.cameraPoseTuning != flags.cameraPoseTuning || o.cameraScaleTuning != flags.cameraScaleTuning;
    presentationFlags = flags;
    lastCameraFit = {};
    frontLiteCache.drop();
    if (cameraChanged)
        slicesDirty = shellDirty = layoutDirty = true;
    repaint();
}

void WavetableAtlasVisualizer::setPresentationLevel (int level)
{
    // Clamped before the comparison, so asking for 12 while at 8 changes nothing.
    level = juce::jlimit (0, 8, level);
    if (presentationLevel == level)
        return;
    presentationLevel = level;
    setPresentationFlags (atlasPresentationFlags (level));
}

void WavetableAtlasVisualizer::setAnalyzerAidsEnabled (bool enabled)
{
    if (analyzerAidsEnabled == enabled)
        return;
    analyzerAidsEnabled = enabled;
    layoutDirty = paneDirty = ribbonDirty = microDirty = true;
    repaint();
}

void WavetableAtlasVisualizer::setAnimationEnabled (bool enabled)
{
    if (animationEnabled == enabled)
        return;
    animationEnabled = enabled;
    updateAnimationState();
}

void WavetableAtlasVisualizer::setRoundedStage (bool rounded)
{
    if (roundedStage == rounded)
        return;
    roundedStage = rounded;
    repaint();
}

void WavetableAtlasVisualizer::setTelemetry (const AtlasTelemetryFrame& frame)
{
    // Only stored: the next tick smooths towards whatever arrived last, so a frame replaced
    // between two ticks has no effect and no repaint is needed here.
    telemetry = frame;
}

void WavetableAtlasVisualizer::setPreview (const WavetablePreview& incoming)
{
    // Both comparisons need the old preview, so they come before the assignment.
    const bool newIdentity = ! sameIdentity (incoming, preview);
    const bool newMotion = incoming.activeFrameIndex != preview.activeFrameIndex || incoming.activeFrameMode != preview.activeFrameMode;
    preview = incoming;
    if (newIdentity)
    {
        // The slices are not marked here because rebuildDisplayGrid marks them, and the shell,
        // once it has resampled the new table.
        displayGridDirty = layoutDirty = true;
        paneDirty = ribbonDirty = densityDirty = microDirty = true;
        frontLiteCache.drop();
    }
    else if (newMotion)
    {
        // With only the active frame moved, the grid, the slices and the front-lite image still
        // hold; only the layers that show that frame are remade.
        paneDirty = densityDirty = microDirty = true;
    }
    repaint();
}

void WavetableAtlasVisualizer::restartMotionAt (float position) noexcept
{
    // A non-finite position starts at 0, as jlimit alone is no defence against NaN.
    const auto x = std::isfinite (position) ? juce::jlimit (0.0f, 1.0f, position) : 0.0f;
    motion = {};
    // Both followers and the smoothed position start at the same place, so nothing glides in from
    // the old one. The snapshot is then retaken so that the reset phases do not count as movement
    // on the next tick.
    motion.follow = motion.slowFollow = x;
    smoothedTelemetry.position = x;
    takeMotionSnapshot();
    paneDirty = densityDirty = microDirty = true;
}

//==============================================================================
void WavetableAtlasVisualizer::updateAnimationState()
{
    // This stands before the early return so that the stored drawings are given up even if the
    // animation was already off.
    if (! isShowing())
    {
        keptStrokes.release(); // drawn afresh when it shows again
        keptStage.release();
    }
    const bool wanted = animationEnabled && isShowing();
    if (wanted == animating)
        return;
    animating = wanted;
    // Zero tells timerCallback that there is no previous tick, so the time spent hidden is not
    // taken for a long step.
    lastTickSeconds = lastMotionRefreshSeconds = 0.0;
    takeMotionSnapshot();
    frames.run (animating);
    if (animating)
        repaint();
}

void WavetableAtlasVisualizer::visibilityChanged()
{
    updateAnimationState();
}

void WavetableAtlasVisualizer::parentHierarchyChanged()
{
    // isShowing depends on the parents as well as on this component, so a move in the hierarchy
    // can start or stop the animation.
    updateAnimationState();
}

void WavetableAtlasVisualizer::resized()
{
    // The grid's budgets do not depend on the view's size, so the samples survive a resize and
    // only their placement is redone.
    markLayoutLayersDirty();
    frontLiteCache.drop();
}

void WavetableAtlasVisualizer::takeMotionSnapshot() noexcept
{
    // The values are matched to the snapshot's fields by position. timerCallback measures later
    // movement against them.
    snapshot = { motion.warpPhase, motion.mutatePhase, motion.swell, smoothedTelemetry.auxA, smoothedTelemetry.level, motion.pulsePhase };
}

//==============================================================================
int WavetableAtlasVisualizer::truthKind() const noexcept
{
    return atlasTruthKind (preview);
}

const WavetablePreview& WavetableAtlasVisualizer::shownPreview() const noexcept
{
    // Prefers the resampled copy, which the slices are built from, and falls back to the source
    // until that copy is valid. The reference points into a member, so do not hold it across a
    // rebuild.
    return displayPreview.validate() ? displayPreview : preview;
}

int WavetableAtlasVisualizer::activeFrameIndex() const noexcept
{
    // The smoothed follow position is an input, so the frame can change on a tick without a new
    // preview. That is why timerCallback compares it with the frames the pane and micro image were
    // built for.
    return atlasActiveFrameIndex (displayPreview, policy.emphasisLevel, motion.follow);
}

AtlasPolicyContext WavetableAtlasVisualizer::policyContext() const noexcept
{
    AtlasPolicyContext c;
    c.hostKind = hostKind;
    c.lowCadence = lowCadence;
    c.frameShape = frameShape;
    c.projectionMode = projectionMode;
    c.framingProfile = framingProfile;
    c.budgets = budgetTuning;
    return c;
}

void WavetableAtlasVisualizer::refreshPresentationPolicy()
{
    const auto context = policyContext();
    const auto key = atlasPolicyInputsKey (preview, context);
    // Revision 0 counts as not yet resolved, so the first call goes through even if the key
    // happens to equal the initial policyKey.
    if (key == policyKey && policy.policyRevision != 0)
        return;
    // Kept from the old policy, because only a changed budget calls for resampling the table; for
    // any other policy change the layers alone are remade.
    const int frames = policy.frameBudget, samples = policy.sampleBudget;
    policyKey = key;
    policy = resolveAtlasPresentationPolicy (collectAtlasPolicyInputs (preview, context));
    ++policyResolves;
    displayGridDirty = displayGridDirty || frames != policy.frameBudget || samples != policy.sampleBudget;
    slicesDirty = shellDirty = layoutDirty = paneDirty = ribbonDirty = densityDirty = microDirty = true;
}

void WavetableAtlasVisualizer::planLayersAndShowcase()
{
    AtlasLayerInputs in;
    in.source = &preview;
    in.shown = &shownPreview();
    in.truthKind = truthKind();
    in.analyzerAids = analyzerAidsEnabled;
    in.frameShape = frameShape;
    in.cameraOverride = cameraOverride;
    in.lowCadence = lowCadence;
    // The showcase takes the finished plan, and updateMaterialState takes both, so this order has
    // to hold. The policy must already be current.
    layerPlan = planAtlasLayers (policy, in);
    showcase = resolveAtlasShowcase (policy, in, layerPlan);
}

void WavetableAtlasVisualizer::updateMaterialState()
{
    AtlasMaterialContext c;
    c.primaryColour = primaryColour;
    c.secondaryColour = secondaryColour;
    c.backgroundColour = backgroundColour;
    c.truthKind = truthKind();
    c.shown = &shownPreview();
    c.lowCadence = lowCadence;
    materialState.update (c, policy, layerPlan, showcase);
}

//==============================================================================
AtlasLayout WavetableAtlasVisualizer::computeLayout() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (frameShape == 1)
        return makeHexagonLayout ({ 0.0f, 0.0f, w, h }, frameInset, frameRadiusScale, contentScale);

    AtlasLayout layout;
    // With a width of 200, an inset of 10 and a scale of 0.5, the bounds are 180 wide and the plot
    // is 90 wide starting at 10 + 90 - 45 = 55, so it stays centred. Widths and heights stop at 0
    // when the insets exceed the view.
    const float i = frameInset;
    layout.bounds = { i, i, std::max (w - 2.0f * i, 0.0f), std::max (h - 2.0f * i, 0.0f) };
    const float s = juce::jlimit (0.1f, 1.0f, contentScale);
    const float bw = layout.bounds.getWidth(), bh = layout.bounds.getHeight();
    layout.plot = { i + bw / 2.0f - bw * s / 2.0f, i + bh / 2.0f - bh * s / 2.0f, bw * s, bh * s };
    layout.clipPath.addRectangle (layout.bounds);
    layout.kind = 0;
    return layout;
}

void WavetableAtlasVisualizer::updateLayoutRects (const AtlasLayout& layout)
{
    // Cleared first, so the rectangle of a layer that is off stays empty; the overlap test for the
    // ribbon relies on that.
    rects = {};
    rects.prismFrame = layerPlan.prismFrame;
    rects.plot = layout.plot;
    const float px = layout.plot.getX(), py = layout.plot.getY(), pw = layout.plot.getWidth(), ph = layout.plot.getHeight();
    if (rects.prismFrame == 1)
    {
        // This frame gets only the inner rectangle: caption, pane, micro strip and ribbon remain
        // empty.
        rects.inner = { px + 0.085f * pw, py + 0.105f * ph, std::max (pw - 0.17f * pw, 0.0f), std::max (ph - 0.21f * ph, 0.0f) };
    }
    else
    {
        const float ix = px + 12.0f, iy = py + 12.0f, iw = std::max (pw - 24.0f, 0.0f), ih = std::max (ph - 24.0f, 0.0f);
        rects.inner = { ix, iy, iw, ih };
        if (layerPlan.aidsCaption)
            rects.caption = { ix + 2.0f, iy + 1.0f, juce::jlimit (60.0f, 72.0f, iw * 0.18f), 14.0f };
        if (layerPlan.paneLayer)
        {
            // For an inner area of 400 by 300 the pane is 136 wide and 27 high, and it ends 3
            // pixels above the lower edge.
            const float height = juce::jlimit (24.0f, 30.0f, ih * 0.09f), width = juce::jlimit (132.0f, 188.0f, iw * 0.34f);
            rects.pane = { ix + 4.0f, iy + ih - height - 3.0f, width, height };
            if (layerPlan.microLayer)
            {
                // For a pane 27 high, u is 15 and v is 4, so the strip starts 17 below the pane's
                // top and ends 6 above its bottom.
                const float u = std::max (rects.pane.getHeight() - 12.0f, 0.0f), v = std::min (u, 4.0f);
                rects.micro = { rects.pane.getX() + 8.0f, rects.pane.getY() + 6.0f + u - v, std::max (rects.pane.getWidth() - 16.0f, 0.0f), v };
            }
        }
        if (layerPlan.ribbonLayer)
        {
            const float height = juce::jlimit (8.0f, 10.0f, ih * 0.032f), width = juce::jlimit (96.0f, 132.0f, iw * 0.24f);
            rects.ribbon = { ix + iw - width - 4.0f, iy + ih - height - 5.0f, width, height };
            // In a narrow view the two collide. With iw 200 and ih 300 the pane spans ix + 4 to ix
            // + 136 and the ribbon would start at ix + 100, so the ribbon moves up to 4 pixels
            // above the pane.
            if (! rects.pane.isEmpty() && rects.pane.intersects (rects.ribbon))
                rects.ribbon.setY (rects.pane.getY() - height - 4.0f);
        }
    }
    layoutDirty = false;
}

AtlasCamera WavetableAtlasVisualizer::computeCamera()
{
    // The policy, showcase and material state must be current before this runs. It is not const
    // because it counts its calls and keeps the fit.
    ++cameraComputes;
    const auto& m = materialState.get();
    const float k0 = policy.hostScales[0] * m.cameraFramingScale;
    AtlasCamera camera;
    // Unlike the automatic camera, this one is given no swell, pulse phase or cutoff.
    if (cameraOverride == 1)
    {
        AtlasIsometricInputs in;
        in.prismHost = policy.presentationHost == 1;
        in.showcase = showcase.active;
        in.analyticGuard = policy.analyticGuard;
        in.cameraScaleTuning = presentationFlags.cameraScaleTuning;
        in.framingScale = k0;
        camera = makeIsometricCamera (in);
    }
    else
    {
        AtlasCameraRigInputs in;
        in.projection = policy.projection;
        in.prismHost = policy.presentationHost == 1;
        in.frontReadable = policy.profile == 0;
        in.analyticGuard = policy.analyticGuard;
        in.poseTuning = presentationFlags.cameraPoseTuning;
        in.occupancy = policy.occupancy;
        in.hostScale = k0;
        in.hostSpanScale = policy.hostScales[1];
        in.framingX = framing[0];
        in.framingY = framing[1];
        in.showcase = showcase.active;
        in.fullHero = showcase.tier == (int) AtlasShowcaseTier::FullHero;
        in.cameraBreath = showcase.cameraBreath;
        in.showcaseMotion = showcase.motionAmount;
        in.showcaseZoom = showcase.cameraZoom;
        in.materialShowcase = m.showcaseOn;
        in.glowScale = m.glowScale;
        in.cameraMotionScale = m.cameraMotionScale;
        in.cameraSwayScale = m.cameraSwayScale;
        in.cameraFitScale = m.cameraFitScale;
        in.swell = motion.swell;
        in.pulsePhase = motion.pulsePhase;
        in.cutoff = smoothedTelemetry.cutoff;
        camera = makeAutomaticCamera (in);
    }

    if (! presentationFlags.cameraFit)
    {
        // The fit feeds the front-lite key, so one left from before must not linger once fitting
        // is off.
        lastCameraFit = {};
        return camera;
    }
    AtlasFitContext fit;
    fit.tuning = fitTuning;
    fit.isometric = cameraOverride == 1;
    fit.frontReadable = policy.profile == 0;
    return fitCamera (camera, computeLayout().plot, fit, lastCameraFit);
}

AtlasPassContext WavetableAtlasVisualizer::passContext()
{
    // Holds pointers to members rather than copies, so it serves one pass. Take a new one after
    // anything has been rebuilt, since the camera, active frame and gains are worked out only
    // here.
    AtlasPassContext c;
    c.material = &materialState.get();
    c.policy = &policy;
    c.plan = &layerPlan;
    c.showcase = &showcase;
    c.slices = &frameSlices;
    c.motion = &motion;
    c.telemetry = &smoothedTelemetry;
    c.keptStrokes = &keptStrokes;
    c.camera = computeCamera();
    c.flags = presentationFlags;
    c.tuning = renderTuning;
    c.primaryColour = primaryColour;
    c.secondaryColour = secondaryColour;
    c.truthKind = truthKind();
    c.structureClass = diagnosticsStructureClass;
    c.activeFrame = activeFrameIndex();
    c.cameraOverride = cameraOverride;
    c.frameShape = frameShape;
    c.analyzerAids = analyzerAidsEnabled;
    c.denseBacking = layerPlan.analyzerLayer && layerPlan.densityLayer && densityImage.isValid();

    // The truth kind and source validity are read from fields already set, and the last of these
    // is refreshed by paint just before it takes its context.
    AtlasGainInputs gains { &policy, &layerPlan, &showcase, &preview, &displayPreview, c.truthKind, diagnosticsSourceValid };
    c.canShowLed = canShowWaveformLed (gains);
    c.surfaceGain = atlasSurfaceGain (gains);
    c.ledGain = atlasWaveformLedGain (gains);
    c.depthGain = atlasWaveformDepthGain (gains);
    return c;
}

//==============================================================================
void WavetableAtlasVisualizer::rebuildDisplayGrid()
{
    if (! displayGridDirty)
        return;
    // An unusable preview empties what was derived from it, so nothing of the former table stays
    // on screen. The flags are lowered because there is nothing left to build.
    if (! preview.validate())
    {
        displayPreview = {};
        frameSlices.clear();
        shellFacets.clear();
        keptStrokes.forget();
        displayGridDirty = slicesDirty = shellDirty = false;
        return;
    }
    AtlasGridInputs in;
    in.frameBudget = policy.frameBudget;
    in.sampleBudget = policy.sampleBudget;
    in.lowCadence = lowCadence;
    in.hostKind = hostKind;
    in.frameShape = frameShape;
    in.cameraOverride = cameraOverride;
    in.analyticGuard = policy.analyticGuard;
    in.truthKind = truthKind();
    in.tuning = gridTuning;
    const auto [frames, samples] = atlasDisplayGridSize (in);
    resampleDisplayGrid (preview, frames, samples, displayPreview);
    displayGridDirty = false;
    // Slices are built from the resampled frames, so a new grid makes them and the shell outdated.
    slicesDirty = shellDirty = true;
}

void WavetableAtlasVisualizer::rebuildFrameSlices()
{
    if (! slicesDirty)
        return;
    frameSlices.clear();
    if (displayPreview.validate())
    {
        const auto plot = computeLayout().plot;
        // Outside profile 1 the warp and mutate amounts are cut to 72 percent and the pitch lean
        // to 68: a warp of 0.5 enters as 0.36.
        const float g = policy.profile == 1 ? 1.0f : 0.72f;
        const float k = policy.profile == 1 ? 1.0f : 0.68f;
        AtlasSliceMotion sliceMotion;
        sliceMotion.depthShowcase = policy.profile == 1;
        sliceMotion.warp = smoothedTelemetry.warp * g;
        sliceMotion.warpDepth = smoothedTelemetry.warpDepth * g;
        sliceMotion.mutate = smoothedTelemetry.mutate * g;
        sliceMotion.mutateDepth = smoothedTelemetry.mutateDepth * g;
        sliceMotion.pitchLean = smoothedTelemetry.auxA * k;
        sliceMotion.warpPhase = motion.warpPhase;
        sliceMotion.mutatePhase = motion.mutatePhase;
        buildFrameSlices (displayPreview, computeCamera(), plot, sliceMotion, frameSlices);
        // These record what the slices were made from; scheduleLayerRefreshes checks them before
        // it renews the shell.
        slicesPreviewRevision = preview.revision;
        slicesPolicyRevision = policy.policyRevision;
        slicesLayoutKey = plot.toNearestInt();
    }
    // The count stands for the slices' contents in both cache keys, so it must rise on each
    // rebuild or an old image could be taken for current.
    ++sliceRebuildCount;
    frontLiteCache.drop();
    keptStrokes.forget();
    slicesDirty = false;
    shellDirty = true;
}

void WavetableAtlasVisualizer::rebuildShellFacets()
{
    if (! shellDirty)
        return;
    // The context points at frameSlices, so the slices have to be rebuilt before the facets.
    const auto context = passContext();
    buildShellFacets (context, { &displayPreview, hostKind, lowCadence }, shellFacets);
    shellDirty = false;
    shellBuiltSeconds = clock.nowSeconds();
    shellPolicyRevision = policy.policyRevision;
}

void WavetableAtlasVisualizer::updateActiveFramePane()
{
    const auto& shown = shownPreview();
    if (! layerPlan.paneLayer || ! shown.validate())
    {
        paneOutline.clear();
        return;
    }
    const auto rect = rects.pane.toNearestInt();
    const int f = activeFrameIndex();
    // The rectangle is compared after rounding, so a shift below a pixel does not rebuild the
    // path. The active frame is tested as well, because it can move while the preview stays the
    // same.
    if (! paneDirty && f == paneKeyFrame && rect == paneKeyRect && shown.revision == paneKeyPreview)
        return;
    paneSelectionState = shown.activeFrameMode;
    // The pane is 24 to 30 high: 24 would give 1.73 and is raised to 1.8, and 30 gives 2.16.
    paneStrokeWidth = juce::jlimit (1.8f, 3.4f, rects.pane.getHeight() * 0.072f);
    const float amplitude = layerPlan.densityLayer ? 0.88f : 1.0f;
    // Leaves room for the micro strip: in a pane 27 high the outline gets 11, or 5 with the strip,
    // and so ends 4 pixels above it.
    float h = std::max (rects.pane.getHeight() - 16.0f, 0.0f);
    if (layerPlan.microLayer)
        h -= std::min (h, 6.0f);
    const juce::Rectangle<float> outline (rects.pane.getX() + 12.0f, rects.pane.getY() + 8.0f, std::max (rects.pane.getWidth() - 24.0f, 0.0f), h);
    paneOutline = buildFramePanePath (shown, f, outline, amplitude);
    paneKeyFrame = f;
    paneKeyRect = rect;
    paneKeyPreview = shown.revision;
    paneDirty = false;
}

void WavetableAtlasVisualizer::rebuildRibbonImage()
{
    const auto& shown = shownPreview();
    if (! layerPlan.ribbonLayer || ! shown.validate())
    {
        ribbonImage = {};
        ribbonFrames.clear();
        return;
    }
    const auto rect = rects.ribbon.toNearestInt();
    // The active frame is not part of this test because the image shows the whole table; the
    // frame's mark is passed separately when the ribbon is drawn.
    if (! ribbonDirty && shown.revision == ribbonKeyPreview && rect == ribbonKeyRect && ribbonImage.isValid())
        return;
    fillRibbonFrames (shown, ribbonFrames);
    ribbonImage = renderRibbonImage (ribbonFrames, rect, primaryColour, secondaryColour);
    ribbonKeyPreview = shown.revision;
    ribbonKeyRect = rect;
    ribbonDirty = false;
}

void WavetableAtlasVisualizer::rebuildDensityImage()
{
    const auto& shown = shownPreview();
    if (! layerPlan.densityLayer || ! shown.validate())
    {
        densityImage = {};
        return;
    }
    const auto size = atlasDensityGridSize (rects.plot, lowCadence);
    // The active frame is drawn into this image but is not tested here. Its movement comes in
    // through densityDirty, which scheduleLayerRefreshes raises at a limited rate.
    if (! densityDirty && shown.revision == densityKeyPreview && size == densityKeySize && densityImage.isValid())
        return;
    const int a = activeFrameIndex();
    densityImage = renderAtlasDensityImage (shown, size, { primaryColour, secondaryColour, layerPlan.densityGain, 1.0f, a });
    densityKeyPreview = shown.revision;
    densityKeySize = size;
    // keptStageKey uses this count in place of the image's pixels, so it must go up with each new
    // image.
    ++densityBuilds;
    densityDirty = false;
    densityBuiltSeconds = clock.nowSeconds();
    densityFrame = a;
}

void WavetableAtlasVisualizer::rebuildMicroImage()
{
    const auto& shown = shownPreview();
    if (! layerPlan.microLayer || ! shown.validate())
    {
        microImage = {};
        return;
    }
    const auto rect = rects.micro.toNearestInt();
    // Returns before an image without area is asked for.
    if (rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return;
    const int a = activeFrameIndex();
    if (! microDirty && rect == microKeyRect && a == microKeyFrame && microImage.isValid())
        return;
    microImage = renderMicroImage (shown, a, rect, primaryColour, secondaryColour, layerPlan.microGain);
    microKeyRect = rect;
    microKeyFrame = a;
    microDirty = false;
}

void WavetableAtlasVisualizer::rebuildLayers()
{
    // The slices go first because rebuilding them marks the shell. The pane and the images read
    // rects, so updateLayoutRects has to run before this.
    rebuildFrameSlices();
    rebuildShellFacets();
    updateActiveFramePane();
    rebuildRibbonImage();
    rebuildDensityImage();
    rebuildMicroImage();
}

void WavetableAtlasVisualizer::drawDensityLayer (juce::Graphics& g) const
{
    if (densityImage.isValid())
        g.drawImage (densityImage, rects.plot.toNearestInt().toFloat(), juce::RectanglePlacement::stretchToFit);
}

//==============================================================================
void WavetableAtlasVisualizer::smoothTelemetry() noexcept
{
    auto& s = smoothedTelemetry;
    const auto& t = telemetry;
    // Three rates are in use: 0.14 for the main values, 0.16 for depths and acceleration, and 0.18
    // for velocities and LFO phases, which therefore follow soonest.
    for (auto [value, target] : { std::pair { &s.position, t.position }, { &s.level, t.level }, { &s.warp, t.warp }, { &s.mutate, t.mutate }, { &s.cutoff, t.cutoff }, { &s.resonance, t.resonance }, { &s.unisonSpread, t.unisonSpread }, { &s.auxA, t.auxA }, { &s.auxB, t.auxB }, { &s.auxC, t.auxC } })
        *value = smoothTowards (*value, target, 0.14f);
    for (auto [value, target] : { std::pair { &s.warpDepth, t.warpDepth }, { &s.mutateDepth, t.mutateDepth }, { &s.positionAcceleration, t.positionAcceleration } })
        *value = smoothTowards (*value, target, 0.16f);
    for (auto [value, target] : { std::pair { &s.positionVelocity, t.positionVelocity }, { &s.warpVelocity, t.warpVelocity }, { &s.mutateVelocity, t.mutateVelocity }, { &s.lfoPhase[0], t.lfoPhase[0] }, { &s.lfoPhase[1], t.lfoPhase[1] } })
        *value = smoothTowards (*value, target, 0.18f);
    // These rise at once and fall slowly, so a short event stays visible: an onset of 1 followed
    // by silence reads 0.86, then about 0.74.
    s.cutoffMotion = std::max (s.cutoffMotion * 0.9f, t.cutoffMotion);
    s.onset = std::max (s.onset * 0.86f, t.onset);
    s.activity = std::max (s.activity * 0.84f, t.activity);
    // Copied as they are, since a value between two voice counts or sequence numbers would mean
    // nothing.
    s.unisonVoices = t.unisonVoices;
    s.sequence = t.sequence;
    s.animating = t.animating;
}

void WavetableAtlasVisualizer::advanceMotion (double dt) noexcept
{
    // A step is held to a tenth of a second, so a stall does not make the motion leap.
    const auto d = (float) juce::jlimit (0.0, 0.1, dt);
    const auto& S = smoothedTelemetry;
    const float drive = juce::jlimit (0.0f, 1.0f,
                                      S.activity * 0.42f + S.cutoffMotion * 0.16f + S.onset * 0.22f + S.positionVelocity * 0.12f
                                          + S.mutateVelocity * 0.1f + S.warpVelocity * 0.1f);
    // Jumps up to the drive and decays to a fifth per second whatever the tick rate; a step of
    // 1/60 s keeps about 97 percent.
    motion.energy = std::max (motion.energy * std::pow (0.2f, d), drive);
    // A step of 1/60 s closes 17.5 percent of the gap. At the longest step the factor would be
    // 1.05, and the limit of 1 stops it from overshooting. slowFollow then trails this value, not
    // the raw position.
    motion.follow += (S.position - motion.follow) * juce::jlimit (0.0f, 1.0f, 10.5f * d);
    motion.slowFollow += (motion.follow - motion.slowFollow) * juce::jlimit (0.0f, 1.0f, 2.4f * d);
    motion.glow += (juce::jlimit (0.0f, 1.0f, S.positionVelocity * 0.7f + 0.2f + motion.energy * 0.45f) - motion.glow)
                   * juce::jlimit (0.0f, 1.0f, 4.0f * d);
    // The phases keep a base speed even in silence, here 0.1 per second, and low cadence slows
    // them: this one to a fifth, warp and mutate to half.
    motion.pulsePhase += (S.level * 0.24f + 0.1f) * d * (lowCadence ? 0.2f : 1.0f);
    const float m = lowCadence ? 0.5f : 1.0f;
    motion.warpPhase += (std::max (S.warpDepth, S.warp) * 0.8f + 0.18f) * d * m;
    motion.mutatePhase += (std::max (S.mutateDepth, S.mutate) * 0.65f + 0.15f) * d * m;
    const float g = lowCadence ? 0.45f : 1.0f;
    motion.swell += (g * juce::jlimit (0.0f, 1.0f, S.resonance * 0.12f + S.level * 0.18f + motion.energy * 0.2f) - motion.swell)
                    * juce::jlimit (0.0f, 1.0f, 4.0f * d);
}

void WavetableAtlasVisualizer::scheduleLayerRefreshes (double now)
{
    const bool densityOn = layerPlan.densityLayer;
    // A jump of two frames or more renews the image at once: built at frame 10, it is redone at
    // 12, while 11 waits for the interval. A negative densityFrame does not count as a jump.
    const bool jump = densityOn && densityFrame >= 0 && std::abs (densityFrame - activeFrameIndex()) >= 2;
    if (densityOn && ! densityDirty && (jump || now - densityBuiltSeconds >= (lowCadence ? 0.18 : 0.1)))
        densityDirty = true;

    const bool shellOn = policy.shell || policy.partialShell;
    // The shell is not renewed by time while the slices belong to another preview, policy or plot,
    // as it would be built on outdated slices. Rebuilding the slices marks the shell anyway.
    const bool slicesCurrent = slicesPreviewRevision == preview.revision && slicesPolicyRevision == policy.policyRevision
                               && slicesLayoutKey == computeLayout().plot.toNearestInt();
    if (shellOn && slicesCurrent && now - shellBuiltSeconds >= atlasShellRefreshInterval (lowCadence, cameraOverride, showcase.tier, frameShape))
        shellDirty = true;
}

void WavetableAtlasVisualizer::timerCallback()
{
    // The guard is fed by the times paint records. setLowCadence has already marked everything and
    // asked for a repaint, so the tick can end here; nothing in the view itself returns to full
    // cadence.
    if (guard.wantsLowCadence (lowCadence))
    {
        setLowCadence (true);
        return;
    }
    const double now = clock.nowSeconds();
    // The first tick after a start has no predecessor and takes the nominal step of its cadence.
    const double wallDt = lastTickSeconds > 0.0 ? juce::jlimit (0.0, 0.1, now - lastTickSeconds) : 1.0 / (lowCadence ? 30.0 : 60.0);
    lastTickSeconds = now;
    // The view's clock measures paints too, so it stays on the wall clock; the motion slows with the
    // activity clock's liveness instead and stands still once it rests.
    const double dt = wallDt * (double) frames.getClock().getLiveness();
    smoothTelemetry();
    advanceMotion (dt);

    // Each of these steps reads the results of those before it, and the refresh schedule needs the
    // new plan and policy.
    refreshPresentationPolicy();
    planLayersAndShowcase();
    updateMaterialState();
    scheduleLayerRefreshes (now);

    const int f = activeFrameIndex();
    if (layerPlan.paneLayer && f != paneKeyFrame)
        paneDirty = true;
    if (layerPlan.microLayer && f != microKeyFrame)
        microDirty = true;

    const auto& S = smoothedTelemetry;
    const bool moving = policy.depthStage
                        && (S.level > 0.01f || S.auxA > 0.01f || S.warpDepth > 0.01f || S.mutateDepth > 0.01f || S.warpVelocity > 0.008f
                            || S.mutateVelocity > 0.008f || motion.energy > 0.012f);
    // The snapshot is retaken only when the slices are refreshed, so small steps add up until one
    // passes its threshold. At its slowest full-cadence speed of 0.18 per second the warp phase
    // needs about 0.3 s to pass 0.055.
    const bool changed = std::abs (motion.warpPhase - snapshot.warpPhase) > 0.055f || std::abs (motion.mutatePhase - snapshot.mutatePhase) > 0.055f
                         || std::abs (motion.swell - snapshot.swell) > 0.02f || std::abs (S.auxA - snapshot.auxA) > 0.02f
                         || std::abs (S.level - snapshot.level) > 0.025f || std::abs (motion.pulsePhase - snapshot.pulsePhase) > 0.18f;
    // Movement alone refreshes the slices at most 18 times a second, or 10 at low cadence. Dirty
    // layers are not held back by that limit.
    if (displayGridDirty || slicesDirty || shellDirty
        || (moving && changed && now - lastMotionRefreshSeconds >= (lowCadence ? 0.1 : 1.0 / 18.0)))
    {
        slicesDirty = shellDirty = true;
        takeMotionSnapshot();
        lastMotionRefreshSeconds = now;
    }

    const auto layout = computeLayout();
    // Rectangles come first because the layers are sized from them, then the grid because the
    // slices are built from it.
    updateLayoutRects (layout);
    rebuildDisplayGrid();
    rebuildLayers();
    // The cached image is filled here and only read in paint, which draws directly while it is not
    // usable.
    if (canUseFrontLiteCache())
        refreshFrontLiteCache (layout);
    repaint();
}

//==============================================================================
bool WavetableAtlasVisualizer::canUseFrontLiteCache() const noexcept
{
    return canUseAtlasFrontLite (presentationFlags, policy.profile, cameraOverride, displayPreview.validate(), ! frameSlices.empty());
}

std::uint64_t WavetableAtlasVisualizer::frontLiteCacheKey (juce::Rectangle<float> plot, const AtlasLayout& layout) const
{
    // Whatever changes the picture of paintFrontLiteContent has to enter this key; an input left
    // out would let the image be reused after that input changed.
    AtlasHashChain h (0x14650fb0739d0383ull);
    h.addSigned (getWidth());
    h.addSigned (getHeight());
    for (const auto v : { plot.getX(), plot.getY(), plot.getWidth(), plot.getHeight() })
        h.add (thousandths (v));
    const auto& shown = shownPreview();
    h.add (shown.revision);
    h.add (shown.contentRevision);
    h.addSigned (shown.sourceTag);
    h.add (shown.identityRevision);
    h.add (policy.policyRevision);
    h.add (sliceRebuildCount);
    h.add (0xA71A5006u);
    for (const auto v : { presentationLevel, projectionMode, cameraOverride, framingProfile, frameShape, hostKind })
        h.addSigned (v);
    for (const auto v : { layout.plot.getX(), layout.plot.getY(), layout.plot.getWidth(), layout.plot.getHeight() })
        h.add (thousandths (v));
    for (const auto v : { lastCameraFit.scaleX, lastCameraFit.scaleY, lastCameraFit.bounds.getX(), lastCameraFit.bounds.getY(),
                          lastCameraFit.bounds.getWidth(), lastCameraFit.bounds.getHeight() })
        h.add (thousandths (v));
    h.addSigned (truthKind());
    h.addSigned (diagnosticsStructureClass);
    h.add (primaryColour.getARGB());
    h.add (secondaryColour.getARGB());
    for (const auto v : framing)
        h.add (thousandths (v));
    h.add (thousandths (layerPlan.depthAmount));
    h.addFlag (analyzerAidsEnabled);
    h.addFlag (layerPlan.densityLayer);
    h.addFlag (showcase.active);
    h.addFlag (showcase.active && showcase.shellOn && (policy.shell || policy.partialShell));
    h.add (frameSlices.size());
    h.add (shellFacets.size());
    h.addFlag (presentationFlags.sculptedFallback);
    h.addFlag (lowCadence);
    return h.get();
}

void WavetableAtlasVisualizer::paintFrontLiteContent (juce::Graphics& g, const AtlasPassContext& context)
{
    // Painted from back to front: density, then shell, then slices. Scan plates, active slice and
    // LED are not part of the image, because paint adds them live on top.
    if (frameSlices.empty())
        return;
    if (layerPlan.densityLayer)
        drawDensityLayer (g);
    if (showcase.active && showcase.shellOn && (policy.shell || policy.partialShell))
        paintShellFacets (g, shellFacets, context);
    paintAtlasFrontLiteSlices (g, context);
}

void WavetableAtlasVisualizer::refreshFrontLiteCache (const AtlasLayout& layout)
{
    // When beginRender declines, the image is left as it stands; drawing into it is allowed only
    // after it has agreed.
    if (! frontLiteCache.beginRender (getWidth(), getHeight(), frontLiteCacheKey (rects.plot, layout), clock.nowSeconds()))
        return;
    juce::Graphics g (frontLiteCache.getImage());
    // The image needs the same clip as the screen, or its content could reach outside the layout.
    clipToLayout (g, layout);
    paintFrontLiteContent (g, passContext());
}

std::uint64_t WavetableAtlasVisualizer::keptStageKey (const AtlasLayout& layout, const AtlasRectStageLook& stage) const noexcept
{
    // Geometry enters by its exact bits, not in thousandths, so the slightest shift gives a new
    // key. stackLooks must have been filled by planAtlasPlainStack for this paint before the key
    // is taken.
    AtlasHashChain h (0x0a71a5574e1ull);
    for (const auto v : { layout.bounds.getX(), layout.bounds.getY(), layout.bounds.getWidth(), layout.bounds.getHeight(),
                          layout.plot.getX(), layout.plot.getY(), layout.plot.getWidth(), layout.plot.getHeight() })
        h.addFloatBits (v);
    h.add (atlasRectStageKey (stage));
    const bool density = layerPlan.densityLayer && densityImage.isValid();
    // The flag is added even when there is no density image, so that its absence is part of the
    // key as well.
    h.addFlag (density);
    if (density)
    {
        h.add (densityBuilds);
        for (const auto v : { rects.plot.getX(), rects.plot.getY(), rects.plot.getWidth(), rects.plot.getHeight() })
            h.addFloatBits (v);
    }
    h.add (sliceRebuildCount);
    h.add (frameSlices.size());
    h.add (atlasPlainStackKey (stackLooks));
    return h.get();
}

void WavetableAtlasVisualizer::paint (juce::Graphics& g)
{
    const double t0 = clock.nowMs();
    const auto layout = computeLayout();

    // The timer stands still while the animation is off, and a setter may have run since the last
    // tick, so paint brings the chain up to date itself. Right after a tick the flags and keys
    // skip most rebuilding.
    refreshPresentationPolicy();
    rebuildDisplayGrid();
    planLayersAndShowcase();
    updateMaterialState();
    updateLayoutRects (layout);
    rebuildLayers();

    const auto& shownRecord = shownPreview();
    // Both fields are copied by passContext, so they are set before it is called.
    diagnosticsSourceValid = displayPreview.contextValid || preview.contextValid;
    diagnosticsStructureClass = shownRecord.structure.structureClass;

    const auto context = passContext();
    const AtlasStageInputs stageInputs { frameShape, lowCadence, roundedStage, stageFrameColour };
    const bool shown = displayPreview.validate();
    const bool hit = shown && canUseFrontLiteCache() && frontLiteCache.isUsable();
    const bool shellDrawn = showcase.active && showcase.shellOn && (policy.shell || policy.partialShell);
    // Besides answering, this fills stackLooks, which the key and the drawing of the plain stack
    // use below. It is skipped when the front-lite image already supplies the slices.
    const bool plain = shown && ! hit && planAtlasPlainStack (context, stackLooks);
    const auto stage = atlasRectStageLook (context, stageInputs);
    // A drawn shell rules out the kept stage, because keptStageKey holds nothing about the shell
    // and the callback does not paint it.
    const bool kept = plain && ! shellDrawn && AtlasKeptStage::canKeep (g, layout, stage);
    if (kept)
    {
        // The callback supplies only what lies over the backdrop; the backdrop itself is described
        // by stage, whose key is part of the stage's key.
        keptStage.lay (g, layout, stage, keptStageKey (layout, stage), [this, &context] (juce::Graphics& k)
                       {
                           if (layerPlan.densityLayer)
                               drawDensityLayer (k);
                           drawAtlasPlainStack (k, context, stackLooks); });
    }
    else
    {
        // Drawn before the layout clip is set, so the backdrop is not bound by it.
        drawAtlasStageBackdrop (g, layout, context, stageInputs);
    }

    {
        juce::Graphics::ScopedSaveState save (g);
        clipToLayout (g, layout);
        // The image takes the place of density, shell and slices. With a kept stage neither branch
        // runs, as those layers are already laid.
        if (hit)
            g.drawImageAt (frontLiteCache.getImage(), frontLiteCache.getPosition().x, frontLiteCache.getPosition().y);
        else if (shown && ! kept)
        {
            if (layerPlan.densityLayer)
                drawDensityLayer (g);
            if (shellDrawn)
                paintShellFacets (g, shellFacets, context);
            if (plain)
                drawAtlasPlainStack (g, context, stackLooks);
            else
                paintAtlasFrameStack (g, context);
        }
        if (shown)
        {
            // Drawn afresh on each paint over whichever base was used, so the active frame can
            // move without spoiling a stored image.
            paintAtlasScanPlates (g, context, rects.plot);
            paintAtlasActiveSlice (g, context);
            paintAtlasWaveformLed (g, context);
        }
    }
    const auto& material = materialState.get();
    // Shown only when there is neither a valid grid nor a truth kind, so a fallback preview does
    // not get the waiting caption.
    if (! shown && context.truthKind == 0)
        drawAtlasAwaitingCaption (g, layout.plot, material);
    {
        juce::Graphics::ScopedSaveState save (g);
        clipToLayout (g, layout);
        // The active frame is given here because the ribbon image was rendered without it.
        if (layerPlan.ribbonLayer)
            drawRibbonLayer (g, rects.ribbon, ribbonImage, (int) ribbonFrames.size(), context.activeFrame, context.canShowLed);
        if (layerPlan.paneLayer)
        {
            AtlasPaneDrawing pane;
            pane.pane = rects.pane;
            pane.micro = rects.micro;
            pane.outline = &paneOutline;
            pane.microImage = &microImage;
            pane.microLayer = layerPlan.microLayer;
            pane.frameSelectionState = paneSelectionState;
            pane.strokeWidth = paneStrokeWidth;
            pane.emphasis = layerPlan.emphasis;
            drawAtlasActiveFramePane (g, pane, material);
        }
        if (layerPlan.aidsCaption)
            drawAtlasTruthCaption (g, atlasCaptionBox (rects.caption, layout.bounds), material, atlasTruthTint (context.truthKind, material));
    }
    // The time includes the rebuilding above as well as the drawing; the guard's verdict is asked
    // for at the next tick.
    guard.recordPaint (clock.nowMs() - t0, lowCadence);
}
} // namespace ombrix::ui
