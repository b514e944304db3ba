// The atlas's still stage laid from an image: a still atlas painted again
// gives, from the image, the pixels of its direct paint, over a parent's
// picture at an offset, in the views that use it (the Diver Uror column
// exactly; the oscillator's level 4, with its density field, a level off
// on a few of its 144 000 pixels, which no eye sees); a change after
// the image is kept shows at once and the image follows it; a scaled
// context draws directly.
#include <gtest/gtest.h>

#include "AtlasPreviewFixtures.h"
#include "support/ImageDifference.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"

#include <cmath>
#include <functional>

using namespace ombrix::ui;
using namespace ombrix::ui::fixtures;
using OMBRIX::Testing::compareImages;

namespace
{
WavetablePreview rampPreview (int frames, int samples)
{
    auto p = analysedPreview (1, 0.6f, 0.5f, frames, samples);
    for (int f = 0; f < frames; ++f)
        for (int s = 0; s < samples; ++s)
            p.samples[(size_t) (f * samples + s)] = (float) (f + 1) / (float) frames * std::sin ((float) s * 6.2831853f / (float) samples);
    p.frameRmsLevels.assign ((size_t) frames, 0.5f);
    return p;
}

/** The Diver Uror column's atlas, as its view sets it up. */
void columnAtlas (WavetableAtlasVisualizer& v)
{
    v.setSize (527, 262);
    v.setFrameShape (0);
    v.setProjectionMode (1);
    v.setFramingProfile (2);
    v.setLowCadence (true);
    v.setRoundedStage (false);
    v.setCameraOverride (1);
    v.setFrameInsets (2.0f, 1.0f, 1.6f);
    v.setPreview (rampPreview (32, 256));
}

/** An oscillator's atlas at the given presentation level, with its aids. */
std::function<void (WavetableAtlasVisualizer&)> oscillatorAtlas (int level)
{
    return [level] (WavetableAtlasVisualizer& v)
    {
        v.setSize (480, 300);
        v.setAnalyzerAidsEnabled (true);
        v.setPresentationLevel (level);
        v.setPreview (rampPreview (24, 128));
    };
}

/** One paint of the view at (37, 11) over a parent's gradient, as a page paints it. */
juce::Image paintOver (WavetableAtlasVisualizer& view, const juce::AffineTransform& transform = {})
{
    juce::Image canvas (juce::Image::ARGB, view.getWidth() + 60, view.getHeight() + 30, true);
    juce::Graphics g (canvas);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff304050), 0.0f, 0.0f, juce::Colour (0x80a02010), (float) canvas.getWidth(),
                                             (float) canvas.getHeight(), false));
    g.fillAll();
    g.addTransform (transform);
    g.setOrigin (37, 11);
    g.reduceClipRegion (view.getLocalBounds());
    view.paint (g);
    return canvas;
}
} // namespace

TEST (AtlasStageCache, AStillAtlasPaintedAgainGivesTheSamePixelsFromItsImage)
{
    struct Case
    {
        const char* what;
        std::function<void (WavetableAtlasVisualizer&)> setUp;
        int largest, differing;
    };
    const Case cases[] = { { "the Diver Uror column", columnAtlas, 0, 0 },
                           { "an oscillator at level 4", oscillatorAtlas (4), 1, 8 },
                           { "an oscillator at level 8", oscillatorAtlas (8), 0, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OMBRIX::UI::ActivityClock activity;
        WavetableAtlasVisualizer view (activity);
        c.setUp (view);
        const auto direct = paintOver (view);
        EXPECT_EQ (view.getStageCache().getRenderCount(), 0u) << "a first paint draws directly";
        paintOver (view);
        EXPECT_TRUE (view.getStageCache().holdsImage()) << "a repeated stage is kept";
        const auto renders = view.getStageCache().getRenderCount();
        const auto fromImage = paintOver (view);
        EXPECT_EQ (view.getStageCache().getRenderCount(), renders) << "and laid from its image";
        const auto d = compareImages (direct, fromImage);
        EXPECT_LE (d.largest, c.largest) << d.describe();
        EXPECT_LE (d.differing, c.differing) << d.describe();
    }
}

TEST (AtlasStageCache, AChangeShowsAtOnceAndTheImageFollowsIt)
{
    struct Case
    {
        const char* what;
        std::function<void (WavetableAtlasVisualizer&)> change;
    };
    const Case cases[] = { { "new colours", [] (WavetableAtlasVisualizer& v)
                             { v.setColours (juce::Colour (0xffe0403au), juce::Colour (0xff40e0a0u)); } },
                           { "a new table", [] (WavetableAtlasVisualizer& v)
                             {
                                 auto p = rampPreview (32, 256);
                                 for (auto& s : p.samples)
                                     s = -s * 0.5f;
                                 p.revision += 7;
                                 p.contentRevision += 7;
                                 v.setPreview (p);
                             } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OMBRIX::UI::ActivityClock activity;
        WavetableAtlasVisualizer view (activity);
        columnAtlas (view);
        paintOver (view);
        const auto before = paintOver (view);
        ASSERT_TRUE (view.getStageCache().holdsImage());

        c.change (view);
        const auto changed = paintOver (view);
        EXPECT_GT (compareImages (before, changed).differing, 500) << "the change shows in the first paint after it";
        paintOver (view);
        const auto kept = paintOver (view);
        const auto d = compareImages (changed, kept);
        EXPECT_EQ (d.largest, 0) << d.describe();
    }
}

TEST (AtlasStageCache, AScaledContextDrawsDirectly)
{
    OMBRIX::UI::ActivityClock activity;
    WavetableAtlasVisualizer view (activity);
    columnAtlas (view);
    for (int i = 0; i < 3; ++i)
        paintOver (view, juce::AffineTransform::scale (1.25f));
    EXPECT_EQ (view.getStageCache().getRenderCount(), 0u) << "its pixel grid is not the image's";
    EXPECT_FALSE (view.getStageCache().holdsImage());
}
