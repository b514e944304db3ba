/*
    GenomeRendererSeam: the genome renderer behind the performance page's
    render seam. It owns the renderer and the surface that shows it over the
    page, attaches them while the page is active and closes the context when
    the page goes or an overlay covers it. What the page asks crosses to the
    render thread through the renderer's atomics and locks. Message thread.
*/
#pragma once

#include "ui/performance/PerformanceRenderSeam.h"
#include "ui/performance/render/GenomeRenderSurface.h"

namespace OMBRIX::UI::Genome
{
class GenomeRendererSeam : public Performance::PerformanceRenderSeam
{
public:
    GenomeRendererSeam();
    ~GenomeRendererSeam() override;

    void attach (juce::Component& page, ActivityClock& clock, const PerformanceTelemetrySource& telemetry) override;
    void detach() override;
    void suspend() override;
    void resume() override;
    void setSoftwareBackdrop (bool on) override;
    bool needsSoftwareBackdrop() const override;
    void paintStatistics (juce::Graphics& g, juce::Rectangle<int> bounds) const override;

    void requestQualityTier (int tier) override { renderer.requestQualityTier (tier); }
    void requestExposureOffset (float offset) override { renderer.requestExposureOffset (offset); }
    void requestBloomEnabled (bool on) override { renderer.requestBloomEnabled (on); }
    void requestBloomOffset (float offset) override { renderer.requestBloomOffset (offset); }
    void requestReseed() override { renderer.requestReseed(); }

    void setActive (bool active) override { renderer.active = active; }
    void setAutoOrbit (bool on) override { renderer.autoOrbit = on; }
    void setOrbitModeBits (int bits) override { renderer.orbitModeBits = bits; }
    void setSwitch (Performance::RendererSwitch which, bool on) override;

    void primeScene (const PerformanceVisualTelemetryFrame& frame) override { renderer.primeScene (frame); }
    void resetSceneState() override { renderer.resetSceneState(); }
    void setSemanticList (const GenomeSnapshot& snapshot, bool enabled) override;
    void setRegionRuns (const GenomeRegionRuns& runs, int count, juce::int64 stamp, bool enabled) override
    {
        renderer.setRegionRuns (runs, count, stamp, enabled);
    }
    void setFocusMarks (float focusPosition, float selectionPosition, int focusSlot, int selectionSlot) override;
    void setPreviewFrame (const WavetablePreviewFrame& frame) override { renderer.setPreviewFrame (frame); }
    GenomeSceneReadings sceneReadings() const override { return renderer.getSceneReadings(); }

    void applyCameraPose (const Performance::CameraPose& pose) override { renderer.applyCameraPose (pose); }
    Performance::CameraPose liveCameraPose() const override;
    std::shared_ptr<const GenomePickFrame> latestPickFrame() const override { return renderer.usablePickFrame(); }
    void triggerRepaint() override { surface.requestFrame(); }

    GenomeRenderer& getRenderer() noexcept { return renderer; }
    GenomeRenderSurface& getSurface() noexcept { return surface; }

private:
    GenomeRenderer renderer;
    GenomeRenderSurface surface { renderer };
};
} // namespace OMBRIX::UI::Genome
