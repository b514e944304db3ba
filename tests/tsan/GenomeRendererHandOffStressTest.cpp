// The genome renderer's hand-offs while its render thread draws: the page
// writes the semantic list, region runs, preview frames, requests, options
// and camera, copies pick frames and paints the statistics overlay, all on
// the message thread, while JUCE's OpenGL thread renders frame after frame.
// Built with ThreadSanitizer, which reports any access the mutexes, atomics
// and shared-pointer exchanges do not order.
#include <gtest/gtest.h>

#include "ui/performance/render/GenomeRenderHarness.h"

using namespace OMBRIX::Testing;
using namespace OMBRIX::UI::Genome;

namespace
{
GenomeSnapshot snapshotOf (int round)
{
    GenomeSnapshot snapshot;
    snapshot.generation = round;
    snapshot.structureRevision = round / 8;
    for (int i = 0; i < 6 + round % 5; ++i)
    {
        GenomeRung rung;
        rung.id = juce::Identifier ("RUNG_" + juce::String (i));
        rung.value = (float) ((round + i) % 10) / 10.0f;
        rung.kind = i % 4;
        snapshot.rungs.push_back (rung);
    }
    return snapshot;
}

WavetablePreviewFrame previewOf (int round)
{
    WavetablePreviewFrame frame;
    frame.present = true;
    frame.revision = (std::uint64_t) (round / 4 + 1);
    frame.frameCount = 4;
    frame.samplesPerFrame = 64;
    frame.samples.assign (256, 0.25f);
    frame.frameMetrics.assign (16, 0.5f);
    frame.activeFrame = round % 4;
    return frame;
}
} // namespace

TEST (GenomeRendererHandOffStress, ThePagesHandOffsMeetTheRenderThreadOnlyThroughTheirLocksAndAtomics)
{
    GenomeRenderHarness harness (320, 200);
    ASSERT_TRUE (harness.renderer.isContextLive());
    auto& renderer = harness.renderer;
    renderer.active.store (true);
    renderer.semanticSurface.store (true);

    juce::Image overlay (juce::Image::ARGB, 640, 480, true);
    GenomePickFrame pick;
    const auto framesAtStart = renderer.getFramesRendered();
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 8000.0;
    for (int round = 0; juce::Time::getMillisecondCounterHiRes() < deadline; ++round)
    {
        renderer.setSemanticList (snapshotOf (round), round % 7 != 0);
        GenomeRegionRuns runs {};
        runs[0].start = 0.0f;
        runs[0].end = 0.5f;
        runs[0].weight = 1.0f;
        renderer.setRegionRuns (runs, round % 3, round, true);
        renderer.setPreviewFrame (previewOf (round));
        renderer.requestExposureOffset ((float) (round % 5) * 0.1f - 0.2f);
        renderer.requestBloomEnabled (round % 2 == 0);
        renderer.focusPosition.store ((float) (round % 10) / 10.0f);
        renderer.renderMode.store (round % 11 == 0 ? 0 : 1);
        OMBRIX::UI::Performance::CameraPose pose;
        pose.yaw = (float) (round % 360);
        renderer.applyCameraPose (pose);
        if (const auto published = renderer.usablePickFrame())
            pick = *published;
        {
            juce::Graphics g (overlay);
            renderer.drawRenderStatistics (g, overlay.getBounds());
        }
        if (round % 16 == 0)
            renderer.resetSceneState();
        harness.surface.requestFrame();
        GuiHarness::pump (10);
    }
    // Under the detector llvmpipe may draw few frames while the machine is busy: the hand-offs above
    // met frames in flight; wait for the last ones to be drawn.
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        {
                                            harness.surface.requestFrame();
                                            GuiHarness::pump (10);
                                            return renderer.getFramesRendered() > framesAtStart + 3; },
                                        30000));
    EXPECT_EQ (renderer.getGlErrorCount(), 0u);
}
