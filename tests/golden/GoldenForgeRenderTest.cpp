// A Forge table render against its golden: four different corner recipes, the
// pad off centre, a narrowed Z range and the gentle finish. Five frames across
// the table are kept (the first, the last and three between), which holds the
// corner blend, the Z sweep and the finishing gain carried from frame to frame.
#include <gtest/gtest.h>

#include "engine/forge/ForgeTableRender.h"
#include "support/GoldenRenderCheck.h"

using namespace OMBRIX::Testing;
using namespace OMBRIX::Forge;

TEST (GoldenForgeRender, FramesAcrossATableMatchTheirStoredRender)
{
    ForgeSnapshot snapshot;
    const char* const recipes[] = { "Classic Saw", "FM Growl", "Vowel Morph", "Metallic Bell" };

    for (size_t corner = 0; corner < 4; ++corner)
        snapshot.corners[corner].recipe = recipes[corner];

    snapshot.xyPadX = 0.3f;
    snapshot.xyPadY = 0.65f;
    snapshot.zStart = 0.1f;
    snapshot.zEnd = 0.8f;
    snapshot.finishMode = forgeFinishGentle;

    juce::AudioBuffer<float> table;
    ASSERT_TRUE (renderForgeFrames (snapshot, 1, table, nullptr));

    const int kept[] = { 0, 64, 128, 192, kForgeTableFrames - 1 };
    juce::AudioBuffer<float> frames (1, (int) std::size (kept) * kForgeFrameSize);

    for (size_t i = 0; i < std::size (kept); ++i)
        frames.copyFrom (0, (int) i * kForgeFrameSize, table, 0, kept[i] * kForgeFrameSize, kForgeFrameSize);

    checkGoldenRender ("forge_table_render", frames, 48000.0);
}
