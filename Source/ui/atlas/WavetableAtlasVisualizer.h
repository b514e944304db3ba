/*
    WavetableAtlasVisualizer: one oscillator's wavetable drawn as a stack of
    frames in a camera projection, with an optional shell, a density field,
    a frame ribbon, an active-frame pane and captions. Its owner pushes
    telemetry and a preview for every frame; the timer smooths the
    telemetry, integrates the motion and rebuilds the cached layers between
    paints, and each layer carries a key so an unchanged tick or paint costs
    only comparisons. A paint cost guard drops the view to 30 Hz for good
    when paints stay slow. Message thread only.
*/
#pragma once

#include "processor/wavetables/AtlasPresentationFlags.h"
#include "processor/wavetables/AtlasTelemetryFrame.h"
#include "processor/wavetables/WavetableAtlasPreview.h"
#include "ui/atlas/AtlasCamera.h"
#include "ui/atlas/AtlasDisplayGrid.h"
#include "ui/atlas/AtlasFrameSlices.h"
#include "ui/atlas/AtlasFrameStack.h"
#include "ui/atlas/AtlasFrontLiteCache.h"
#include "ui/atlas/AtlasKeptStage.h"
#include "ui/atlas/AtlasLayerPlan.h"
#include "ui/atlas/AtlasMaterialState.h"
#include "ui/atlas/AtlasPaintGuard.h"
#include "ui/atlas/AtlasPassContext.h"
#include "ui/atlas/AtlasRibbonLayers.h"
#include "ui/atlas/AtlasShellFacets.h"
#include "ui/atlas/AtlasStageBackdrop.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/ClockFrames.h"
#include "ui/visualisers/VisualClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ombrix::ui
{
using OMBRIX::Processor::AtlasPresentationFlags;
using OMBRIX::Processor::atlasPresentationFlags;

/** Where the view's overlays sit. */
struct AtlasLayoutRects
{
    juce::Rectangle<float> plot, inner, pane, ribbon, micro, caption;
    int prismFrame = 0;
};

class WavetableAtlasVisualizer : public juce::Component
{
public:
    /** Animates on the editor's activity clock. */
    explicit WavetableAtlasVisualizer (OMBRIX::UI::ActivityClock& clock);
    ~WavetableAtlasVisualizer() override;

    //==============================================================================
    void setHostKind (int kind);
    void setLowCadence (bool low);
    void setProjectionMode (int mode);
    void setCameraOverride (int mode);
    void setFramingProfile (int profile);
    void setFrameShape (int shape);
    void setFrameInsets (float inset, float radiusScale, float contentScale);
    void setFitTuning (const AtlasFitTuning& tuning);
    void setFixedColours (juce::Colour first, juce::Colour second);
    void setColours (juce::Colour first, juce::Colour second);
    void applySkinPalette (const OMBRIX::UI::SkinPalette& palette);
    void setPresentationFlags (const OMBRIX::Processor::AtlasPresentationFlags& flags);
    void setPresentationLevel (int level);
    void setAnalyzerAidsEnabled (bool enabled);
    void setAnimationEnabled (bool enabled);
    /** Animates while enabled and shown. The view hears of its own visibility only: an owner calls this
        when it shows or hides a parent of it (a page). */
    void updateAnimationState();
    void setRoundedStage (bool rounded);
    /** The frame's telemetry; the owner calls it right before setPreview. */
    void setTelemetry (const OMBRIX::Processor::AtlasTelemetryFrame& frame);
    void setPreview (const OMBRIX::Processor::WavetablePreview& preview);
    /** Starts the motion afresh on position (0..1), for a new table shown where it stands rather than
        glided to from where the last one stood. */
    void restartMotionAt (float position) noexcept;

    /** Replaces the clock the view measures and animates by (tests step it by hand). */
    void setClock (OMBRIX::UI::VisualClock::Source source) { clock.setSource (std::move (source)); }

    //==============================================================================
    int getHostKind() const noexcept { return hostKind; }
    int getFrameShape() const noexcept { return frameShape; }
    int getProjectionMode() const noexcept { return projectionMode; }
    int getCameraOverride() const noexcept { return cameraOverride; }
    bool isLowCadence() const noexcept { return lowCadence; }
    bool isAnimating() const noexcept { return animating; }
    bool areAnalyzerAidsEnabled() const noexcept { return analyzerAidsEnabled; }
    /** The interval of the clock's frames while animating, in ms; 0 while not. */
    int getTimerPeriodMs() const noexcept { return frames.isRunning() ? frames.getInterval() : 0; }
    int truthKind() const noexcept;
    const OMBRIX::Processor::WavetablePreview& getPreview() const noexcept { return preview; }
    const OMBRIX::Processor::WavetablePreview& getDisplayPreview() const noexcept { return displayPreview; }
    const AtlasPresentationPolicy& getPolicy() const noexcept { return policy; }
    const AtlasLayerPlan& getLayerPlan() const noexcept { return layerPlan; }
    const AtlasMaterial& getMaterial() const noexcept { return materialState.get(); }
    const std::vector<FrameSlice>& getFrameSlices() const noexcept { return frameSlices; }
    const AtlasPaintGuard& getPaintGuard() const noexcept { return guard; }
    /** The slices' stroke outlines kept from paint to paint. */
    const AtlasKeptStrokes& getKeptStrokes() const noexcept { return keptStrokes; }
    /** The stage and stack kept from paint to paint. */
    const AtlasKeptStage& getKeptStage() const noexcept { return keptStage; }
    /** Policy resolutions, slice rebuilds and camera computations so far. */
    std::uint64_t getPolicyResolveCount() const noexcept { return policyResolves; }
    std::uint64_t getSliceRebuildCount() const noexcept { return sliceRebuildCount; }
    std::uint64_t getCameraComputeCount() const noexcept { return cameraComputes; }
    int activeFrameIndex() const noexcept;

    /** One frame, as the clock runs it. */
    void tick() { timerCallback(); }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback();
    void markEverythingDirty() noexcept;
    void markLayoutLayersDirty() noexcept;
    void takeMotionSnapshot() noexcept;

    const OMBRIX::Processor::WavetablePreview& shownPreview() const noexcept;
    AtlasPolicyContext policyContext() const noexcept;
    void refreshPresentationPolicy();
    void planLayersAndShowcase();
    void updateMaterialState();
    AtlasLayout computeLayout() const;
    void updateLayoutRects (const AtlasLayout& layout);
    AtlasCamera computeCamera();
    AtlasPassContext passContext();
    void rebuildDisplayGrid();
    void rebuildFrameSlices();
    void rebuildShellFacets();
    void updateActiveFramePane();
    void rebuildRibbonImage();
    void rebuildDensityImage();
    void rebuildMicroImage();
    void rebuildLayers();
    void smoothTelemetry() noexcept;
    void advanceMotion (double dt) noexcept;
    void scheduleLayerRefreshes (double nowSeconds);
    std::uint64_t frontLiteCacheKey (juce::Rectangle<float> plot, const AtlasLayout& layout) const;
    void refreshFrontLiteCache (const AtlasLayout& layout);
    bool canUseFrontLiteCache() const noexcept;
    void paintFrontLiteContent (juce::Graphics& g, const AtlasPassContext& context);
    void drawDensityLayer (juce::Graphics& g) const;
    std::uint64_t keptStageKey (const AtlasLayout& layout, const AtlasRectStageLook& stage) const noexcept;

    //==============================================================================
    int hostKind = 0;
    bool lowCadence = false;
    int projectionMode = 1;
    int cameraOverride = 0;
    int framingProfile = 1;
    int frameShape = 0;
    float frameInset = 12.0f, frameRadiusScale = 0.94f, contentScale = 0.86f;

    juce::Colour primaryColour { 0xff1ca3f7u }, secondaryColour { 0xffe39a28u }, backgroundColour { 0xff12141au };
    juce::Colour stageFrameColour { 0x73d86a00u };
    bool coloursFixed = false;
    bool roundedStage = true;

    OMBRIX::Processor::WavetablePreview preview, displayPreview;
    OMBRIX::Processor::AtlasTelemetryFrame telemetry, smoothedTelemetry;
    AtlasRenderTuning renderTuning;
    std::array<float, 4> framing { 0.86f, 0.42f, 0.22f, -0.14f };
    AtlasGridTuning gridTuning;
    AtlasBudgetTuning budgetTuning;
    int presentationLevel = 4;
    OMBRIX::Processor::AtlasPresentationFlags presentationFlags = OMBRIX::Processor::atlasPresentationFlags (4);
    AtlasFitTuning fitTuning;
    AtlasCameraFit lastCameraFit;

    AtlasPresentationPolicy policy;
    std::uint64_t policyKey = 0;
    AtlasLayerPlan layerPlan;
    AtlasShowcaseState showcase;
    AtlasMaterialState materialState;
    AtlasMotionState motion;
    struct MotionSnapshot
    {
        float warpPhase = 0.0f, mutatePhase = 0.0f, swell = 0.0f, auxA = 0.0f, level = 0.0f, pulsePhase = 0.0f;
    } snapshot;
    double lastTickSeconds = 0.0, lastMotionRefreshSeconds = 0.0;
    AtlasLayoutRects rects;
    AtlasPaintGuard guard;
    bool diagnosticsSourceValid = false;
    int diagnosticsStructureClass = 1;

    std::vector<FrameSlice> frameSlices;
    std::vector<ShellFacet> shellFacets;
    std::vector<RibbonFrame> ribbonFrames;
    juce::Path paneOutline;
    int paneSelectionState = 0;
    float paneStrokeWidth = 2.0f;
    juce::Image ribbonImage, densityImage, microImage;
    AtlasFrontLiteCache frontLiteCache;
    AtlasKeptStrokes keptStrokes;
    std::vector<AtlasPlainSliceLook> stackLooks;
    AtlasKeptStage keptStage;
    std::uint64_t densityBuilds = 0;

    std::uint64_t sliceRebuildCount = 0, policyResolves = 0, cameraComputes = 0;
    std::uint64_t slicesPreviewRevision = 0, slicesPolicyRevision = 0, shellPolicyRevision = 0;
    juce::Rectangle<int> slicesLayoutKey;
    double shellBuiltSeconds = 0.0, densityBuiltSeconds = 0.0;
    int densityFrame = -1;
    std::uint64_t paneKeyPreview = 0, ribbonKeyPreview = 0, densityKeyPreview = 0;
    int paneKeyFrame = -1, microKeyFrame = 0;
    juce::Rectangle<int> paneKeyRect, ribbonKeyRect, microKeyRect;
    juce::Point<int> densityKeySize;

    bool displayGridDirty = true, slicesDirty = true, shellDirty = true, layoutDirty = true;
    bool paneDirty = true, ribbonDirty = true, densityDirty = true, microDirty = true;
    bool analyzerAidsEnabled = false;
    bool animationEnabled = true;
    bool animating = false;

    OMBRIX::UI::ClockFrames frames;
    OMBRIX::UI::VisualClock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableAtlasVisualizer)
};
} // namespace ombrix::ui
