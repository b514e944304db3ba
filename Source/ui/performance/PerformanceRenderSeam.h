/*
    What the performance page asks of the genome renderer: the display
    requests of its settings, the scene's switches, the camera pose of each
    tick, the genome it draws and the latest pick frame it made. The page
    paints its chrome itself and works without a renderer: this base does
    nothing, reports no pick frame and a scene at rest, and hands back the
    pose it was last given as the live camera. The renderer implements it
    and carries everything that crosses to the render thread in atomics or
    under its own locks. Message thread only.
*/
#pragma once

#include "ui/performance/PerformanceCameraStages.h"
#include "ui/performance/genome/GenomeHandOff.h"
#include "ui/performance/genome/GenomePickFrame.h"
#include "ui/performance/genome/GenomeSceneReadings.h"
#include "ui/performance/genome/GenomeTypes.h"
#include "ui/performance/genome/PerformanceTelemetry.h"
#include "ui/performance/genome/WavetablePreviewFeed.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>

namespace OMBRIX::UI::Performance
{
/** The renderer's own switches the page's keys flip. */
enum class RendererSwitch
{
    debugOverlay,  ///< D
    atlasPreview,  ///< A: the wavetable atlas beside the genome
    noteRungs,     ///< N
    depthOfField,  ///< F
    sharpSpecular, ///< P
    groundStage,   ///< S
    classicScene   ///< G: the classic scene instead of the genome
};

class PerformanceRenderSeam
{
public:
    virtual ~PerformanceRenderSeam() = default;

    // The renderer's surface over the page, for as long as the page is active; its frames run on
    // the clock and read the page's telemetry.
    virtual void attach (juce::Component& page, ActivityClock& clock, const Genome::PerformanceTelemetrySource& telemetry)
    {
        juce::ignoreUnused (page, clock, telemetry);
    }
    virtual void detach() {}
    /** An overlay covers the page: the surface closes until resume. */
    virtual void suspend() {}
    virtual void resume() {}
    /** The page's painted backdrop instead of the scene (true), or the scene again. */
    virtual void setSoftwareBackdrop (bool on) { juce::ignoreUnused (on); }
    /** True while the page must paint the backdrop itself: the renderer can draw no scene. */
    virtual bool needsSoftwareBackdrop() const { return false; }
    /** The renderer's statistics over the page, while its debug overlay is on. */
    virtual void paintStatistics (juce::Graphics& g, juce::Rectangle<int> bounds) const { juce::ignoreUnused (g, bounds); }

    // Display requests, consumed by the renderer on its next frame.
    virtual void requestQualityTier (int tier) { juce::ignoreUnused (tier); }
    virtual void requestExposureOffset (float offset) { juce::ignoreUnused (offset); }
    virtual void requestBloomEnabled (bool on) { juce::ignoreUnused (on); }
    virtual void requestBloomOffset (float offset) { juce::ignoreUnused (offset); }
    virtual void requestReseed() {}

    // The scene's switches.
    virtual void setActive (bool active) { juce::ignoreUnused (active); }
    virtual void setAutoOrbit (bool on) { juce::ignoreUnused (on); }
    /** Bit 0 auto orbit, bit 1 a snipe, bit 2 an edit drag, bit 3 a camera drag. */
    virtual void setOrbitModeBits (int bits) { juce::ignoreUnused (bits); }
    virtual void setSwitch (RendererSwitch which, bool on) { switches[(size_t) which] = on; }
    virtual bool getSwitch (RendererSwitch which) const { return switches[(size_t) which]; }

    // The scene's content.
    virtual void primeScene (const Genome::PerformanceVisualTelemetryFrame& frame) { juce::ignoreUnused (frame); }
    virtual void resetSceneState() {}
    virtual void setSemanticList (const Genome::GenomeSnapshot& snapshot, bool enabled) { juce::ignoreUnused (snapshot, enabled); }
    /** The coloured runs along the window (count 0..24), stamped with the genome's structure revision. */
    virtual void setRegionRuns (const Genome::GenomeRegionRuns& runs, int count, juce::int64 stamp, bool enabled)
    {
        juce::ignoreUnused (runs, count, stamp, enabled);
    }
    /** Where focus and selection sit on the track (-1..1, -1 none) and their window slots (-1..63, -1 none). */
    virtual void setFocusMarks (float focusPosition, float selectionPosition, int focusSlot, int selectionSlot)
    {
        juce::ignoreUnused (focusPosition, selectionPosition, focusSlot, selectionSlot);
    }
    /** A new wavetable preview (or an empty one when the preview went), for the next frame. */
    virtual void setPreviewFrame (const Genome::WavetablePreviewFrame& frame) { juce::ignoreUnused (frame); }
    /** The scene's values as the last frame left them, for the function inspector. */
    virtual Genome::GenomeSceneReadings sceneReadings() const { return {}; }

    // The camera.
    virtual void applyCameraPose (const CameraPose& pose) { lastPose = pose; }
    virtual CameraPose liveCameraPose() const { return lastPose; }

    /** The newest pick frame the renderer made; null for none. */
    virtual std::shared_ptr<const Genome::GenomePickFrame> latestPickFrame() const { return {}; }

    /** Asks for a new frame. */
    virtual void triggerRepaint() {}

private:
    CameraPose lastPose;
    std::array<bool, 7> switches {};
};
} // namespace OMBRIX::UI::Performance
