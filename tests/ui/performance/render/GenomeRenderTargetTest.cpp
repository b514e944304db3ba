/*
 * Runs a table of component sizes and display scales through genomeSurfacePixels and then
 * genomeTargetSizes, and compares the four target sizes that come out.
 */
#include "ui/performance/render/GenomeRenderTarget.h"

#include <gtest/gtest.h>

using namespace OMBRIX::UI::Genome;

TEST (GenomeRenderTarget, TargetSizesFollowTheSurfacePixels)
{
    struct Case
    {
        int width, height;
        double scale;
        GenomeTargetSize scene, bloom, wide, backdrop;
    };
    // At 2880 x 1620 pixels bloom is a third, wide bloom an eighth and the backdrop a quarter,
    // rounded down: 1620 / 8 gives 202. Tiny and empty surfaces stop at 16 for the scene and 8 for
    // the rest.
    const Case cases[] = {
        { 10, 10, 1.0, { 16, 16 }, { 8, 8 }, { 8, 8 }, { 8, 8 } },
        { 1920, 1080, 1.5, { 2880, 1620 }, { 960, 540 }, { 360, 202 }, { 720, 405 } },
        { 640, 400, 1.0, { 640, 400 }, { 213, 133 }, { 80, 50 }, { 160, 100 } },
        { 0, 0, 2.0, { 16, 16 }, { 8, 8 }, { 8, 8 }, { 8, 8 } },
    };
    for (const auto& c : cases)
    {
        const auto pixels = genomeSurfacePixels (c.width, c.height, c.scale);
        const auto sizes = genomeTargetSizes (pixels.width, pixels.height);
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height) + " at " + juce::String (c.scale));
        EXPECT_EQ (sizes.scene, c.scene);
        EXPECT_EQ (sizes.bloom, c.bloom);
        EXPECT_EQ (sizes.wideBloom, c.wide);
        EXPECT_EQ (sizes.backdrop, c.backdrop);
    }
}
