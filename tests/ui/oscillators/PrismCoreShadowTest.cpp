// The kept prism shadow against JUCE's own DropShadow: the same pixels under
// every pose of the card's turn, one blur while only the transform moves, and
// a new blur when the clip, the path or the shadow changes what the mask holds.
#include "support/ImageDifference.h"
#include "ui/oscillators/PrismCoreShadow.h"

#include <gtest/gtest.h>

namespace
{
using OMBRIX::Testing::compareImages;
using OMBRIX::UI::PrismCoreShadow;

const juce::DropShadow kShadow { juce::Colours::black.withAlpha ((juce::uint8) 153), 5, { 0, 2 } };

juce::Path hexagon (float r = 94.95f)
{
    juce::Path p;
    p.addPolygon ({ 200.0f, 129.0f }, 6, r, juce::MathConstants<float>::pi / 6.0f);
    return p;
}

/** The card's turn at a position 0..1: squeezed about its centre and sheared as it turns. */
juce::AffineTransform turnAt (float position)
{
    const auto theta = position * juce::MathConstants<float>::pi;
    auto sh = 0.16f * std::sin (theta);
    if (position < 0.5f)
        sh = -sh;
    return juce::AffineTransform::scale (std::abs (std::cos (theta)), 1.0f, 200.0f, 129.5f).followedBy (juce::AffineTransform::shear (sh, 0.0f));
}

struct Pose
{
    float position;
    juce::Rectangle<int> clip;
};

/** A shadow over a lit plate, the way the card lays it, through JUCE's shadow or the kept one. */
juce::Image paintPose (const Pose& pose, const juce::Path& path, const juce::DropShadow& shadow, PrismCoreShadow* kept)
{
    juce::Image image (juce::Image::ARGB, 400, 260, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a3440), 0.0f, 0.0f, juce::Colour (0xff0b0f14), 400.0f, 260.0f, false));
    g.fillAll();
    g.reduceClipRegion (pose.clip);
    g.addTransform (turnAt (pose.position));
    if (kept != nullptr)
        kept->drawForPath (g, path, shadow);
    else
        shadow.drawForPath (g, path);
    return image;
}

TEST (PrismCoreShadow, EveryPoseOfATurnGivesDropShadowsPixelsFromOneBlur)
{
    const juce::Rectangle<int> card (7, 28, 386, 203);
    const auto path = hexagon();
    PrismCoreShadow kept;
    // Both ways through a turn in the card's steps.
    std::vector<float> positions;
    for (int k = 0; k <= 14; ++k)
        positions.push_back (juce::jmin (1.0f, 0.075f * (float) k));
    for (int k = 14; k >= 0; --k)
        positions.push_back (juce::jmin (1.0f, 0.075f * (float) k));
    for (const auto position : positions)
    {
        const auto difference = compareImages (paintPose ({ position, card }, path, kShadow, nullptr), paintPose ({ position, card }, path, kShadow, &kept));
        EXPECT_EQ (difference.differing, 0) << "at " << position << ": " << difference.describe();
    }
    EXPECT_EQ (kept.getBlurCount(), 1) << "the turn reuses the mask";

    // Edge-on the transform has no width and its clip no sensible inverse: a mask of its own, the same pixels.
    EXPECT_EQ (compareImages (paintPose ({ 0.5f, card }, path, kShadow, nullptr), paintPose ({ 0.5f, card }, path, kShadow, &kept)).differing, 0);
}

TEST (PrismCoreShadow, AChangeOfWhatTheMaskHoldsBlursAgainAndStillMatches)
{
    struct Case
    {
        const char* what;
        Pose pose;
        juce::Path path;
        juce::DropShadow shadow;
        bool blurs;
    };
    const juce::Rectangle<int> card (7, 28, 386, 203);
    const Case cases[] = {
        { "the first pose", { 0.15f, card }, hexagon(), kShadow, true },
        { "another pose", { 0.3f, card }, hexagon(), kShadow, false },
        { "a clip that cuts the shadow", { 0.0f, { 7, 28, 386, 100 } }, hexagon(), kShadow, true },
        { "the card's clip again", { 0.0f, card }, hexagon(), kShadow, true },
        { "a smaller prism (the face)", { 0.0f, card }, hexagon (87.35f), kShadow, true },
        { "a shorter radius", { 0.0f, card }, hexagon (87.35f), { kShadow.colour, 4, { 0, 2 } }, true },
        { "another offset", { 0.0f, card }, hexagon (87.35f), { kShadow.colour, 4, { 1, 3 } }, true },
        { "another colour, same mask", { 0.0f, card }, hexagon (87.35f), { juce::Colour (0x80400000), 4, { 1, 3 } }, false },
    };
    PrismCoreShadow kept;
    for (const auto& c : cases)
    {
        const auto before = kept.getBlurCount();
        const auto difference = compareImages (paintPose (c.pose, c.path, c.shadow, nullptr), paintPose (c.pose, c.path, c.shadow, &kept));
        EXPECT_EQ (difference.differing, 0) << c.what << ": " << difference.describe();
        EXPECT_EQ (kept.getBlurCount() - before, c.blurs ? 1 : 0) << c.what;
    }
}

TEST (PrismCoreShadow, AShadowTheClipLeavesNoRoomForDrawsNothing)
{
    PrismCoreShadow kept;
    const auto shadowed = paintPose ({ 0.0f, { 0, 0, 20, 20 } }, hexagon(), kShadow, &kept);
    EXPECT_EQ (compareImages (shadowed, paintPose ({ 0.0f, { 0, 0, 20, 20 } }, hexagon(), kShadow, nullptr)).differing, 0);
    EXPECT_EQ (kept.getBlurCount(), 0);
}
} // namespace
