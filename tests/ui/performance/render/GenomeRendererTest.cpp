// The renderer on a real context (Mesa llvmpipe under the virtual display):
// what it builds, the pictures it draws, its requests and its failures.
#include "GenomeRenderHarness.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Testing;
using namespace OMBRIX::UI::Genome;

namespace
{
// Tells a tinted pixel from a grey one by the lead one channel has over another, so neutral
// highlights do not count however bright they are. For example (20, 60, 70) passes as cyan, since
// 70 > 45, 60 > 35 and 70 > 50, while (70, 70, 70) fails both tests.
bool isHelixColour (juce::Colour c)
{
    const auto r = (int) c.getRed(), g = (int) c.getGreen(), b = (int) c.getBlue();
    const auto cyan = b > r + 25 && g > r + 15 && b > 50;
    const auto amber = r > b + 25 && g > b && r > 60;
    return cyan || amber;
}

// The count depends on the image size, so it is compared between pictures of one size or against
// zero, not against a fixed number.
int brightPixels (const juce::Image& image)
{
    return countPixels (image, image.getBounds(), [] (juce::Colour c)
                        { return c.getPerceivedBrightness() > 0.45f; });
}

// Applies a default-constructed pose, so the picture tests start from one known view.
// applyCameraPose also sets cameraExplicit, as the pose test below checks.
void fixCamera (GenomeRenderer& renderer)
{
    renderer.applyCameraPose ({});
}
} // namespace

TEST (GenomeRenderer, ContextCreationBuildsEverythingOnACoreProfile)
{
    GenomeRenderHarness harness;
    ASSERT_TRUE (harness.renderer.isContextLive()) << harness.renderer.getLastErrorText();
    // This is the status before any active frame is drawn. After an active genome frame it reads
    // kMeshResidentStatus instead, as the next test expects.
    EXPECT_EQ (harness.renderer.getStatusText(), GenomeRenderer::kMeshUploadedStatus);
    EXPECT_TRUE (harness.renderer.getGlVersionText().contains ("Core Profile")) << harness.renderer.getGlVersionText();
    EXPECT_TRUE (harness.renderer.isMeshReady());
    EXPECT_TRUE (harness.renderer.getLastErrorText().isEmpty()) << harness.renderer.getLastErrorText();
}

TEST (GenomeRenderer, TheGenomeFrameShowsTheHelixOverADarkStudio)
{
    GenomeRenderHarness harness;
    harness.renderer.active.store (true);
    fixCamera (harness.renderer);
    const auto image = harness.readBack();
    ASSERT_TRUE (image.isValid());
    GuiHarness::save (image, "genome-frame.png");

    const auto w = image.getWidth(), h = image.getHeight();
    const juce::Rectangle<int> centreThird (w / 3, h / 3, w / 3, h / 3);
    EXPECT_GT (countPixels (image, centreThird, isHelixColour), 50);
    // The samples lie two pixels in from each edge. This upper limit and the non-zero count below
    // bracket the background: it must be dim, yet not cleared to pure black.
    for (const auto corner : { juce::Point<int> (2, 2), { w - 3, 2 }, { 2, h - 3 }, { w - 3, h - 3 } })
    {
        const auto c = image.getPixelAt (corner.x, corner.y);
        EXPECT_LT (c.getPerceivedBrightness(), 0.25f) << corner.toString();
    }
    EXPECT_GT (countPixels (image, { 0, 0, 24, 24 }, [] (juce::Colour c)
                            { return c.getRed() + c.getGreen() + c.getBlue() > 0; }),
               0)
        << "the corners are dark, not black";
    EXPECT_EQ (harness.renderer.getStatusText(), GenomeRenderer::kMeshResidentStatus);
    EXPECT_EQ (harness.renderer.getGlErrorCount(), 0u);
}

TEST (GenomeRenderer, BloomOffGivesFewerBrightPixels)
{
    GenomeRenderHarness harness (320, 200);
    harness.renderer.active.store (true);
    fixCamera (harness.renderer);
    const auto withBloom = harness.readBack();
    // The request takes effect at the next frame, so one frame is drawn before the second picture
    // is read. Both pictures use the same pose and size, which makes their bright pixel counts
    // comparable.
    harness.renderer.requestBloomEnabled (false);
    harness.renderOnce();
    const auto withoutBloom = harness.readBack();
    ASSERT_TRUE (withBloom.isValid() && withoutBloom.isValid());
    EXPECT_LT (brightPixels (withoutBloom), brightPixels (withBloom));
    EXPECT_TRUE (harness.renderer.lastFrameLeftStateClean()) << "JUCE's composite of the page's children must not test depth";
    EXPECT_GT (countPixels (withoutBloom, withoutBloom.getBounds(), isHelixColour), 20) << "bloom off still shows the helix";
    EXPECT_EQ (harness.renderer.getGlErrorCount(), 0u);
}

TEST (GenomeRenderer, ClassicModeDrawsTheStrandAndAnInactiveRendererDrawsBlack)
{
    GenomeRenderHarness harness (320, 200);
    harness.renderer.active.store (true);
    harness.renderer.renderMode.store (0);
    const auto classic = harness.readBack();
    ASSERT_TRUE (classic.isValid());
    GuiHarness::save (classic, "genome-classic.png");
    // The strand's centre line crosses the middle column near its spline height.
    const auto x = classic.getWidth() / 2;
    // Takes the maximum over the whole column, so the check does not depend on the exact row the
    // strand crosses.
    const auto brightest = [&]
    {
        float best = 0.0f;
        for (int y = 0; y < classic.getHeight(); ++y)
            best = juce::jmax (best, classic.getPixelAt (x, y).getPerceivedBrightness());
        return best;
    }();
    EXPECT_GT (brightest, 0.5f);

    // With active off the frame must be exactly black: a single channel at 1 anywhere in the
    // picture fails the count.
    harness.renderer.active.store (false);
    const auto black = harness.readBack();
    EXPECT_EQ (countPixels (black, black.getBounds(), [] (juce::Colour c)
                            { return c.getRed() + c.getGreen() + c.getBlue() > 0; }),
               0);
    EXPECT_EQ (harness.renderer.getGlErrorCount(), 0u);
}

TEST (GenomeRenderer, RequestsAreTakenAtTheNextFrame)
{
    GenomeRenderHarness harness (320, 200);
    harness.renderer.active.store (true);
    // The two tier requests are separated by a drawn frame, so both are taken in turn and the
    // scene must end with the buffers of the later one, not those of tier 5.
    harness.renderer.requestQualityTier (5);
    // Out-of-range input is limited when it is taken: 0.5 ends as 0.3 in the scene, and the NaN
    // bloom offset below ends as 0.
    harness.renderer.requestExposureOffset (0.5f);
    harness.renderer.requestBloomOffset (std::nanf (""));
    harness.renderer.requestBloomEnabled (false);
    harness.renderer.requestReseed();
    ASSERT_TRUE (harness.renderOnce());
    harness.renderer.requestQualityTier (2);
    ASSERT_TRUE (harness.renderOnce());
    // Detaching closes the context, so no frame is being drawn on the render thread while this
    // thread reads the scene's plain fields.
    harness.surface.detach();

    const auto& scene = harness.renderer.getSceneForTesting();
    EXPECT_EQ (scene.qualityTier, 2);
    EXPECT_EQ (scene.gridWidth, 128);
    EXPECT_EQ (scene.gridHeight, 72);
    // The field holds one element per grid cell, 128 x 72 = 9216, so a tier change has to resize
    // it together with the grid.
    EXPECT_EQ (scene.energyField.size(), 128u * 72u);
    EXPECT_FLOAT_EQ (scene.exposureOffset, 0.3f);
    EXPECT_FLOAT_EQ (scene.bloomOffset, 0.0f);
    EXPECT_FALSE (scene.bloomEnabled);
    // One reseed is a multiply and add modulo 2^32. The ull suffixes keep the product, about
    // 1.65e14, from wrapping at 32 bits before the remainder is taken, which gives 2914839612. The
    // generator state restarts from that same value.
    EXPECT_EQ (scene.seed, (std::uint32_t) ((99383825ull * 1664525ull + 1013904223ull) % (1ull << 32)));
    EXPECT_EQ (scene.rngState, scene.seed);
    EXPECT_EQ (harness.renderer.getGlErrorCount(), 0u);
}

TEST (GenomeRenderer, ABrokenShaderNamesItselfAndTheClassicSceneStillDraws)
{
    GenomeRenderHarness harness (320, 200, false);
    // The filter must be in place before the context opens, because the shaders are built then;
    // that is why the harness is told not to attach by itself. Sources under other names pass
    // through unchanged, so a single program fails.
    harness.renderer.fragmentFilter = [] (const juce::String& name, const juce::String& source)
    { return name == "R5.2 genome rung" ? juce::String ("#version 150\nvoid main() { broken }\n") : source; };
    harness.attachAndWait();
    ASSERT_TRUE (harness.renderer.isContextLive());
    EXPECT_FALSE (harness.renderer.isMeshReady());
    // The status starts with the name of the failing program and its stage, followed by the error
    // text. The first active frame replaces it with the general message expected at the end of the
    // test.
    EXPECT_TRUE (harness.renderer.getStatusText().startsWith ("R5.2 genome rung fragment: ")) << harness.renderer.getStatusText();
    EXPECT_EQ (harness.renderer.getLastErrorText(), harness.renderer.getStatusText());

    harness.renderer.active.store (true);
    const auto image = harness.readBack();
    ASSERT_TRUE (image.isValid());
    EXPECT_GT (brightPixels (image), 0) << "the classic strand is drawn instead";
    EXPECT_EQ (harness.renderer.getStatusText(), "R5.2 genome shader programs unavailable");
}

TEST (GenomeRenderer, EveryGLNameIsFreedOverContextCycles)
{
    const auto before = glNameCounts();
    {
        // The inner scope destroys the harness, and the renderer with it, before the names are
        // counted again.
        GenomeRenderHarness harness (320, 200);
        harness.renderer.active.store (true);
        for (int cycle = 0; cycle < 100; ++cycle)
        {
            harness.renderOnce();
            // Even cycles suspend and resume the surface, odd ones detach and attach it again, so
            // both ways of losing a context run 50 times.
            if (cycle % 2 == 0)
            {
                harness.surface.suspend();
                harness.surface.resume();
            }
            else
            {
                harness.surface.detach();
                harness.attachAndWait();
            }
            // A resumed context comes up asynchronously, so the next cycle must not draw until the
            // renderer reports it live.
            ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                                { return harness.renderer.isContextLive(); }))
                << cycle;
        }
        harness.renderOnce();
        EXPECT_EQ (harness.renderer.getGlErrorCount(), 0u);
    }
    const auto after = glNameCounts();
    // Shows that the cycles really created names, since the equality below would also hold if
    // nothing had been created or deleted. Differences are compared because the counters may
    // already hold names from earlier tests.
    EXPECT_GT (after.created, before.created + 100);
    EXPECT_EQ (after.created - before.created, after.deleted - before.deleted);
}

TEST (GenomeRenderer, SemanticRungsOnTheSurfacePublishAPickFrameTheMessageThreadReads)
{
    GenomeRenderHarness harness (640, 400);
    EXPECT_EQ (harness.renderer.usablePickFrame(), nullptr);

    GenomeSnapshot snapshot;
    snapshot.generation = 7;
    snapshot.structureRevision = 3;
    // Kinds cycle through 0 to 3 and values rise from 0 to 0.875, so the list covers each kind
    // twice.
    for (int i = 0; i < 8; ++i)
    {
        GenomeRung rung;
        rung.id = juce::Identifier ("RUNG_" + juce::String (i));
        rung.kind = i % 4;
        rung.value = 0.125f * (float) i;
        rung.colour = { 0.2f, 0.8f, 0.4f };
        snapshot.rungs.push_back (rung);
    }
    harness.renderer.setSemanticList (snapshot, true);
    harness.renderer.semanticSurface.store (true);
    harness.renderer.active.store (true);
    fixCamera (harness.renderer);
    ASSERT_TRUE (harness.renderOnce());
    ASSERT_TRUE (harness.renderOnce());

    const auto published = harness.renderer.usablePickFrame();
    ASSERT_NE (published, nullptr);
    const auto& frame = *published;
    // The token repeats the snapshot's generation, which ties a published pick frame to the list
    // it was drawn from.
    EXPECT_EQ (frame.sourceToken, 7);
    EXPECT_EQ (frame.viewportWidth, 640);
    EXPECT_EQ (frame.viewportHeight, 400);
    ASSERT_FALSE (frame.entries.empty());
    EXPECT_EQ (frame.entries.front().label, juce::Identifier ("RUNG_0"));
    // Pick radii stay between 10 and 72 whatever the depth of a rung.
    for (const auto& entry : frame.entries)
    {
        EXPECT_GE (entry.pickRadius, 10.0f);
        EXPECT_LE (entry.pickRadius, 72.0f);
    }
    EXPECT_EQ (harness.renderer.getGlErrorCount(), 0u);

    // A reset withdraws the published frame at once, without waiting for another draw, so no pick
    // can hit rungs of the old scene.
    harness.renderer.resetSceneState();
    EXPECT_EQ (harness.renderer.usablePickFrame(), nullptr);
}

TEST (GenomeRenderer, CameraPosesAreLimitedAsTheirStageAllows)
{
    // No context is needed here: applyCameraPose limits the values and stores them in atomics that
    // can be read straight back.
    GenomeRenderer renderer;
    struct Case
    {
        bool free;
        float distance, pan, expectedDistance, expectedPan;
    };
    // A free camera keeps a distance from 1.25 to 8, so 1.1 rises to 1.25 and 9 drops to 8. A pose
    // that is not free may come as near as 1.1. Pan is held to 1.5 either way in both cases, and
    // the target amount of 3 becomes 1.
    const Case cases[] = { { true, 1.1f, 0.0f, 1.25f, 0.0f }, { false, 1.1f, -2.0f, 1.1f, -1.5f }, { true, 9.0f, 2.0f, 8.0f, 1.5f } };
    for (const auto& c : cases)
    {
        OMBRIX::UI::Performance::CameraPose pose;
        pose.free = c.free;
        pose.distance = c.distance;
        pose.panX = c.pan;
        pose.targetAmount = 3.0f;
        renderer.applyCameraPose (pose);
        EXPECT_FLOAT_EQ (renderer.distance.load(), c.expectedDistance);
        EXPECT_FLOAT_EQ (renderer.panX.load(), c.expectedPan);
        EXPECT_FLOAT_EQ (renderer.targetAmount.load(), 1.0f);
        EXPECT_TRUE (renderer.cameraExplicit.load());
    }
    EXPECT_TRUE (renderer.currentCameraPose (OMBRIX::UI::Performance::freeStage).free);
    EXPECT_TRUE (renderer.currentCameraPose (2).staged);
}

TEST (GenomeRenderer, OnlyAContextOfAtLeastThreePointTwoIsUsed)
{
    // The decision rests on the leading major and minor numbers: 3.2 passes and 3.1 does not,
    // whatever text follows. A string without a leading number counts as unsupported.
    const std::pair<const char*, bool> cases[] = { { "4.5 (Core Profile) Mesa 22.3.6", true }, { "3.2.0 NVIDIA 535", true }, { "3.1 Mesa 22.3.6", false }, { "2.1 Mesa 22.3.6", false }, { "", false }, { "unknown", false } };
    for (const auto& [version, supported] : cases)
        EXPECT_EQ (versionSupportsCoreProfile (version), supported) << version;
}

TEST (GenomeRenderer, PreviewFramesReachTheAtlasTexturesOnlyWhenWellFormed)
{
    GenomeRenderHarness harness (320, 200);
    harness.renderer.active.store (true);
    harness.renderer.renderMode.store (0);
    harness.renderer.atlasPreviewHybrid.store (true);

    WavetablePreviewFrame frame;
    frame.present = true;
    frame.revision = 4;
    frame.frameCount = 8;
    frame.samplesPerFrame = 128;
    // A well-formed frame carries frameCount x samplesPerFrame samples, here 1024, and four
    // metrics for each frame, here 32.
    frame.samples.assign (8 * 128, 0.5f);
    frame.frameMetrics.assign (8 * 4, 0.25f);
    frame.confidence = 1.0f;
    harness.renderer.setPreviewFrame (frame);
    ASSERT_TRUE (harness.renderOnce());
    EXPECT_EQ (harness.renderer.getAtlasState(), 1);

    // A header keeps revision 4 and moves the active frame without carrying any arrays, so its
    // empty vectors must not be taken for malformed data.
    auto header = frame;
    header.headerOnly = true;
    header.samples.clear();
    header.frameMetrics.clear();
    header.activeFrame = 3;
    harness.renderer.setPreviewFrame (header);
    ASSERT_TRUE (harness.renderOnce());
    EXPECT_EQ (harness.renderer.getAtlasState(), 1) << "a header keeps the uploaded arrays";

    auto malformed = frame;
    malformed.revision = 5;
    // 100 samples do not match the 1024 that the counts declare. The atlas state must fall to 0
    // and not go on reporting the upload of revision 4.
    malformed.samples.resize (100);
    harness.renderer.setPreviewFrame (malformed);
    ASSERT_TRUE (harness.renderOnce());
    EXPECT_EQ (harness.renderer.getAtlasState(), 0);
    EXPECT_EQ (harness.renderer.getGlErrorCount(), 0u);
}
