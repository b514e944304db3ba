/*
    GenomeRenderer: the performance page's OpenGL picture. The page steers
    it from the message thread (camera pose, options, focus, the semantic
    list and region runs, requests, the preview frame) and JUCE's OpenGL
    render thread draws with it: the genome mesh pass or the classic scene
    into an HDR target, a blurred quarter-size backdrop behind the macro
    lanes, two bloom chains, and the composite to the screen.

    Threads: contextCreated, render and contextClosing run on the render
    thread only, and only they touch GL. The requests are atomics exchanged
    at the start of a frame; the options, camera and focus are relaxed
    atomics a frame may see half-updated; the semantic list and region runs
    pass through the hand-off slots under their mutex, the preview frame and
    a deferred prime under mutexes of their own, each held only for a copy.
    The pick frame moves on by atomic shared-pointer exchanges.

    Rest: the scene says when it has settled (channels still, no onset or
    echo fading out). wantsFrame() then answers false while the editor's
    activity clock rests, so an idle page draws nothing; the next note or
    hover wakes the clock and the next tick draws again.
*/
#pragma once

#include "ui/performance/PerformanceCameraStages.h"
#include "ui/performance/genome/GenomeHandOff.h"
#include "ui/performance/genome/GenomePickFrame.h"
#include "ui/performance/genome/GenomeSceneReadings.h"
#include "ui/performance/genome/GenomeSceneState.h"
#include "ui/performance/genome/WavetablePreviewFeed.h"
#include "ui/performance/render/GenomeFrameParams.h"
#include "ui/performance/render/GenomeMeshPass.h"
#include "ui/performance/render/GenomeRenderTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <mutex>
#include <optional>

namespace OMBRIX::UI::Genome
{
/** Whether a GL_VERSION text ("4.5 (Core Profile) Mesa 22.3.6") is at least 3.2, the version every program
    here is written for. */
bool versionSupportsCoreProfile (const juce::String& glVersion);

class GenomeRenderer
{
public:
    static constexpr const char* kMeshUploadedStatus = "R5.2 genome topology/pass, mesh uploaded";
    static constexpr const char* kMeshResidentStatus = "Genome 19 R2 structural material stack, mesh resident";

    GenomeRenderer();
    ~GenomeRenderer();

    //==============================================================================
    // Render thread (JUCE's OpenGLRenderer calls, forwarded)
    void contextCreated (juce::OpenGLContext& context);
    void render (juce::OpenGLContext& context, int width, int height);
    void contextClosing();

    //==============================================================================
    // Message thread
    void setSemanticList (const GenomeSnapshot& snapshot, bool enabled) { handOff.setSemanticList (snapshot, enabled); }
    void setRegionRuns (const GenomeRegionRuns& runs, int count, juce::int64 stamp, bool enabled)
    {
        handOff.setRegionRuns (runs, count, stamp, enabled);
    }
    /** Empties the hand-off slots, forgets focus and selection and drops the pick frame. */
    void resetSceneState();
    /** The published pick frame when it is usable (a semantic frame with a viewport and entries); null
        when there is none. The frame is shared, never written again: each frame publishes a new one. */
    std::shared_ptr<const GenomePickFrame> usablePickFrame() const;
    void releasePickFrame();
    void applyCameraPose (const Performance::CameraPose& pose);
    Performance::CameraPose currentCameraPose (int stage) const;
    /** Starts the animation from a frame: at once without a live context, else at the next frame. */
    void primeScene (const PerformanceVisualTelemetryFrame& frame);
    /** Hands a preview frame to the next frame. */
    void setPreviewFrame (WavetablePreviewFrame frame);

    /** Requests, any thread, taken at the start of the next frame. */
    void requestQualityTier (int tier) noexcept { qualityTierRequest.store (tier); }
    void requestExposureOffset (float offset) noexcept { exposureOffsetRequest.store (offset); }
    void requestBloomOffset (float offset) noexcept { bloomOffsetRequest.store (offset); }
    void requestBloomEnabled (bool on) noexcept { bloomEnabledRequest.store (on ? 1 : 0); }
    void requestReseed() noexcept { reseedRequest.store (true); }

    /** Whether a tick should draw: active, and the scene still moving or the editor awake. */
    bool wantsFrame (bool clockAtRest) const noexcept;

    /** The statistics overlay, in the page's bounds (bottom right). Message thread, under JUCE's painting. */
    void drawRenderStatistics (juce::Graphics& g, juce::Rectangle<int> bounds) const;

    //==============================================================================
    // Page-owned state (message thread writes, render thread reads)
    std::atomic<float> yaw { -24.0f }, pitch { 8.0f }, roll { -11.5f }, distance { 3.15f };
    std::atomic<float> panX { 0.0f }, panY { -0.03f };
    std::atomic<float> targetX { 0.0f }, targetY { 0.0f }, targetZ { 0.0f }, targetAmount { 0.0f };
    std::atomic<int> cameraStage { 0 };
    std::atomic<bool> cameraExplicit { false };
    std::atomic<bool> autoOrbit { false };
    std::atomic<int> orbitModeBits { 0 };
    std::atomic<bool> noteRungs { true }, depthOfField { false }, groundStage { false }, sharpSpecular { false }, semanticSurface { false };
    std::atomic<float> focusPosition { -1.0f }, selectionPosition { -1.0f };
    std::atomic<int> focusSlot { -1 }, selectionSlot { -1 };
    std::atomic<bool> debugOverlay { false }, atlasPreviewHybrid { false };
    std::atomic<bool> active { false };
    /** 1 draws the genome; any other value the classic scene. */
    std::atomic<int> renderMode { 1 };
    /** The frames' telemetry; not owned, set by the page before the first frame. */
    std::atomic<const PerformanceTelemetrySource*> telemetrySource { nullptr };

    //==============================================================================
    // Read-outs (written by the render thread)
    juce::String getStatusText() const;
    juce::String getLastErrorText() const;
    juce::String getGlVersionText() const;
    bool isContextLive() const noexcept { return contextLive.load(); }
    bool isMeshReady() const noexcept { return meshReady.load(); }
    /** The context could not give OpenGL 3.2: the page shows its software backdrop instead. */
    bool needsSoftwareBackdrop() const noexcept { return legacyContext.load(); }
    std::uint64_t getFramesRendered() const noexcept { return framesRendered.load(); }
    double getStatFrameMs() const noexcept { return statFrameMs.load(); }
    /** The scene's values as the last rendered frame left them (all 0 before the first). */
    GenomeSceneReadings getSceneReadings() const;
    /** The wavetable preview's textures: 0 missing, 1 uploaded, 2 stale. */
    int getAtlasState() const noexcept { return atlasState.load(); }

    /** The render thread's scene; read it only while no context is live (tests). */
    GenomeSceneState& getSceneForTesting() noexcept { return scene; }
    GenomeTargetSizes getTargetSizesForTesting() const;

    /** Diagnostics, for tests: reads every frame's GL errors and, on request, the composited picture. */
    std::atomic<bool> diagnostics { false };
    void requestReadback() noexcept { readbackRequested.store (true); }
    /** The last picture read back (top row first), or an invalid image. */
    juce::Image takeReadback();
    std::uint64_t getGlErrorCount() const noexcept { return glErrorCount.load(); }
    /** Whether the last frame left depth, culling, blending, program, vertex array and texture unit 0 as
        JUCE's component composite expects them. */
    bool lastFrameLeftStateClean() const noexcept { return stateClean.load(); }
    /** Replaces a program's fragment stage before it compiles; set before the context is created. */
    GenomeMeshPass::SourceFilter fragmentFilter;

private:
    struct ReadOuts;

    bool compilePostProgram (GenomeProgram& slot, const juce::String& name, const juce::String& vertex, const juce::String& fragment);
    bool buildPostPrograms();
    void takeRequests();
    void takePrime();
    void ensureRenderTargets (int pixelWidth, int pixelHeight);
    void ensureEnergyFieldTexture();
    void takePreviewFrame();
    void uploadAtlasTextures();
    void releaseAtlasTextures();
    void ensureGenomeMesh();
    void drawGenomePass();
    void drawScenePass();
    void drawBrightPass (GenomeRenderTarget& target, float threshold, float knee);
    void drawBlurPass (const GenomeRenderTarget& source, GenomeRenderTarget& destination, bool horizontal);
    void drawComposite();
    /** The genome's blurred backdrop, then the bloom and the wide bloom, each where its targets are ready. */
    void drawBackdropAndBloom (bool genome);
    /** Eases the frame, update and render times into the statistics and publishes them with the scene's readings. */
    void publishStatistics (double frameMs, double updateMs, double renderMs);
    void drawFullScreenTriangle();
    void resetDrawState();
    void publishPickFrame (std::shared_ptr<const GenomePickFrame> frame);
    bool semanticGrade() const noexcept;
    void setStatus (const juce::String& status);
    void noteMeshFailure();
    void readBack (int pixelWidth, int pixelHeight);

    //==============================================================================
    GenomeSceneState scene;
    PerformanceVisualTelemetryFrame telemetry;
    GenomeHandOff handOff;
    GenomeSemanticSlot semanticCurrent;
    GenomeRegionRunSlot runsCurrent;

    std::mutex previewMutex;
    std::optional<WavetablePreviewFrame> pendingPreview;
    WavetablePreviewFrame currentPreview;

    std::mutex primeMutex;
    std::optional<PerformanceVisualTelemetryFrame> pendingPrime;

    std::atomic<int> qualityTierRequest { -1 };
    std::atomic<float> exposureOffsetRequest;
    std::atomic<float> bloomOffsetRequest;
    std::atomic<int> bloomEnabledRequest { -1 };
    std::atomic<bool> reseedRequest { false };

    std::shared_ptr<const GenomePickFrame> pickFrame;

    // Render thread
    juce::OpenGLContext* context = nullptr;
    int width = 1, height = 1;
    double renderScale = 1.0;
    GenomeTargetSize surfacePixels; ///< this frame's viewport, in the window's pixels
    GenomeProgram sceneProgram, brightProgram, blurProgram, compositeProgram;
    std::unique_ptr<GenomeMeshPass> meshPass;
    GenomeRenderTarget hdrScene, bloomA, bloomB, wideBloomA, wideBloomB, backdropA, backdropB;
    GLuint fullScreenVertexArray = 0;
    GLuint energyFieldTexture = 0;
    int energyFieldWidth = 0, energyFieldHeight = 0;
    GLuint atlasWavetableTexture = 0, atlasFrameMetricsTexture = 0;
    int atlasWidth = 0, atlasHeight = 0, atlasMetricsWidth = 0;
    std::uint64_t atlasUploadedVersion = 0;
    std::atomic<int> atlasState { 0 };
    bool postProgramsReady = false, hdrReady = false;
    std::atomic<bool> floatTargets { false }, bloomReady { false }, wideBloomReady { false }, backdropReady { false };
    std::atomic<bool> contextLive { false }, meshReady { false }, legacyContext { false }, meshPassExists { false };
    double lastFrameTime = 0.0;
    double smoothedFrameMs = 16.7, smoothedUpdateMs = 0.0, smoothedRenderMs = 0.0;
    std::atomic<double> statFrameMs { 0.0 };
    double previousGenomePassTime = -1.0;
    float smoothedAtmosphere = 0.0f, smoothedActivity = 0.0f;
    float orbitAngle = 0.0f;
    std::atomic<bool> sceneSettled { false };
    std::atomic<std::uint64_t> framesRendered { 0 };
    std::atomic<std::uint64_t> glErrorCount { 0 };
    std::atomic<bool> stateClean { false };
    std::atomic<bool> readbackRequested { false };

    std::unique_ptr<ReadOuts> readOuts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenomeRenderer)
};
} // namespace OMBRIX::UI::Genome
