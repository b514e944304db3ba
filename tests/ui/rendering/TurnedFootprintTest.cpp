// The outline a turned image is clipped to: laid turned through it, an image
// gives the pixels it gives laid without it, at any turn, centre and pixel
// scale, for drawings that reach the rim, sit in a corner, crowd the centre
// or hold a lone pixel; every pixel a turned lay changes lies wholly inside
// the turned outline, which holds the resampler's reach round each drawn
// pixel; an empty image has no outline, and the outline leaves out the
// clear corners a turned rectangle would cover.
#include "ui/rendering/TurnedFootprint.h"

#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A background that shows any change: every pixel differs from its neighbours. */
juce::Image speckledGround (int w, int h)
{
    juce::Image image (juce::Image::RGB, w, h, false);
    juce::Random random (7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
    return image;
}

/** The image laid turned by `angle` about `centre` (its pixels) over the ground at `toUnits`, under a
    hexagon clip as the views lay it, with or without the outline's clip. */
juce::Image laid (const juce::Image& ground, const juce::Image& image, juce::Point<float> centre, float angle, float toUnits,
                  const juce::Path* outline)
{
    auto picture = ground.createCopy();
    juce::Graphics g (picture);
    const auto bounds = ground.getBounds().toFloat();
    juce::Path hexagon;
    hexagon.addPolygon (bounds.getCentre(), 6, 0.5f * bounds.getHeight(), juce::MathConstants<float>::pi / 6.0f);
    g.reduceClipRegion (hexagon);
    const auto turned = juce::AffineTransform::translation (7.0f, 3.0f).rotated (angle, centre.x + 7.0f, centre.y + 3.0f).scaled (toUnits);
    if (outline != nullptr)
        g.reduceClipRegion (*outline, turned);
    g.drawImageTransformed (image, turned);
    return picture;
}

juce::Image drawing (int size, const std::function<void (juce::Graphics&, float)>& draw)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    draw (g, (float) size);
    return image;
}

TEST (TurnedFootprint, LaidThroughItsOutlineATurnedImageGivesThePixelsItGivesWithout)
{
    const std::vector<std::pair<const char*, juce::Image>> drawings {
        { "six petals with a rim stroke", drawing (108, [] (juce::Graphics& g, float s)
                                                   {
                                                       juce::Path star;
                                                       star.addStar ({ s * 0.5f, s * 0.5f }, 6, s * 0.15f, s * 0.47f, 0.3f);
                                                       g.setGradientFill (juce::ColourGradient (juce::Colours::cyan.withAlpha (0.8f), s * 0.5f, s * 0.5f,
                                                                                                juce::Colours::transparentBlack, s * 0.95f, s * 0.5f, true));
                                                       g.fillPath (star);
                                                       g.setColour (juce::Colours::white.withAlpha (0.7f));
                                                       g.strokePath (star, juce::PathStrokeType (0.8f)); }) },
        { "a thin ring at the rim", drawing (69, [] (juce::Graphics& g, float s)
                                             {
                                                 g.setColour (juce::Colours::orange);
                                                 g.drawEllipse (1.0f, 1.0f, s - 2.0f, s - 2.0f, 0.6f); }) },
        { "a spot in a corner", drawing (80, [] (juce::Graphics& g, float)
                                         {
                                             g.setColour (juce::Colours::red.withAlpha (0.5f));
                                             g.fillEllipse (2.3f, 3.1f, 4.0f, 3.0f); }) },
        { "a crowded centre", drawing (80, [] (juce::Graphics& g, float s)
                                       {
                                           g.setColour (juce::Colours::lime);
                                           g.fillRect (s * 0.5f - 3.2f, s * 0.5f - 0.4f, 6.4f, 0.9f); }) },
        { "a lone faint pixel", drawing (64, [] (juce::Graphics&, float) {}) },
    };
    // Images share their pixels: the last drawing gets its one pixel, clear but not zero.
    auto lone = drawings.back().second;
    lone.setPixelAt (60, 5, juce::Colour (0x01010203));

    const auto ground = speckledGround (161, 139);
    int compared = 0;
    for (const auto& [name, image] : drawings)
    {
        const auto centre = image.getBounds().toFloat().getCentre() + juce::Point<float> (0.3f, -0.2f);
        TurnedFootprint footprint;
        footprint.measure (image, centre);
        ASSERT_FALSE (footprint.getOutline().isEmpty()) << name;
        for (const auto toUnits : { 1.0f, 0.5f })
            for (const auto angle : { 0.0f, 0.013f, 0.7f, 1.9f, 3.14159f, -2.4f, 5.5f })
            {
                const auto bare = laid (ground, image, centre, angle, toUnits, nullptr);
                const auto clipped = laid (ground, image, centre, angle, toUnits, &footprint.getOutline());
                // The renderer steps a span's source positions from the span's start in 256ths of a
                // pixel, so a span that starts elsewhere may round a blend one level the other way; a
                // drawn pixel left outside the outline would lose its whole colour. Square turns step
                // by whole pixels and round alike.
                const auto d = compareImages (bare, clipped);
                const auto why = juce::String (name) + " at " + juce::String (angle) + " rad, " + juce::String (toUnits) + " units a pixel: " + d.describe();
                EXPECT_LE (d.largest, 1) << why;
                EXPECT_LE (d.differing, 161 * 139 / 100) << why;
                if (angle == 0.0f)
                {
                    EXPECT_EQ (d.differing, 0) << why;
                }
                ++compared;
            }
    }
    EXPECT_EQ (compared, 70);
}

/** Pixels that a lay of `image` turned by `angle` about `centre` (its pixels) changes, and how much of
    each the turned outline covers, in device pixels at `scale` device pixels a unit, as the views lay
    their layers: the image in device pixels, so that a device pixel reads one image pixel's worth. */
struct TurnedLay
{
    juce::Image changed, covered;
};

TurnedLay layTurned (const juce::Image& image, juce::Point<float> centre, float angle, float scale, const juce::Path& outline)
{
    const auto size = juce::jmax (image.getWidth(), image.getHeight());
    const auto margin = (float) (size / 4 + 4);
    const auto device = (int) std::ceil ((float) size + 2.0f * margin);
    const auto turned = juce::AffineTransform::translation (margin, margin).rotated (angle, centre.x + margin, centre.y + margin);
    TurnedLay lay { juce::Image (juce::Image::ARGB, device, device, true), juce::Image (juce::Image::ARGB, device, device, true) };
    {
        juce::Graphics g (lay.changed);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.drawImageTransformed (image, turned.scaled (1.0f / scale));
    }
    {
        juce::Graphics g (lay.covered);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.setColour (juce::Colours::white);
        g.fillPath (outline, turned.scaled (1.0f / scale));
    }
    return lay;
}

TEST (TurnedFootprint, EveryPixelATurnedLayChangesLiesWhollyInsideTheTurnedOutline)
{
    // The resampler blends, for each device pixel, the four image pixels round its centre's place in
    // the image: an image pixel reaches the device pixels whose centres lie less than a pixel from
    // its own on either axis, and their squares' far corners half a diagonal beyond. The clip leaves
    // a pixel untouched only where it covers it whole, so the outline must lie past that reach from
    // every drawn pixel, whichever way the lay turns. Lone opaque pixels put the outline as near
    // them as it comes; each sits mid-sector, where the outline's chord comes nearest, eight sectors
    // from the next so that none widens another's outline, from the centre out to the rim, in
    // layers of the sizes the views lay (at one and two device pixels a unit).
    constexpr auto sectorWidth = juce::MathConstants<float>::twoPi / (float) TurnedFootprint::kSectors;
    // Turns every 7.7 degrees, and a few just off the square turns, where a pixel's reach along a
    // diagonal lies along its square's diagonal.
    std::vector<float> angles;
    for (int i = 1; i < 48; ++i)
        angles.push_back ((float) i * 0.1346f);
    for (int q = 0; q < 4; ++q)
        for (const auto off : { 0.004f, 0.011f, 0.023f, 0.041f, -0.007f, -0.019f })
            angles.push_back ((float) q * juce::MathConstants<float>::halfPi + off);
    int lays = 0;
    for (const auto& [size, scale] : { std::pair { 69, 1.0f }, { 108, 1.0f }, { 186, 1.0f }, { 216, 2.0f } })
        for (const auto fraction : { juce::Point<float> (0.3f, -0.2f), { -0.45f, 0.05f }, { 0.1f, 0.37f } })
        {
            const auto centre = juce::Point<float> ((float) size * 0.5f, (float) size * 0.5f) + fraction;
            for (int phase = 0; phase < 8; ++phase)
            {
                juce::Image image (juce::Image::ARGB, size, size, true);
                for (int k = phase; k < TurnedFootprint::kSectors; k += 8)
                {
                    const auto a = ((float) k + 0.5f) * sectorWidth - juce::MathConstants<float>::pi;
                    const auto r = 2.0f + ((float) size * 0.5f - 5.0f) * (float) ((k * 3 + phase) % 8) / 7.0f;
                    image.setPixelAt ((int) std::floor (centre.x + r * std::cos (a)), (int) std::floor (centre.y + r * std::sin (a)),
                                      juce::Colours::white);
                }
                TurnedFootprint footprint;
                footprint.measure (image, centre);
                for (const auto angle : angles)
                {
                    const auto lay = layTurned (image, centre, angle, scale, footprint.getOutline());
                    int changed = 0, uncovered = 0;
                    juce::Point<int> first;
                    const juce::Image::BitmapData laid (lay.changed, juce::Image::BitmapData::readOnly);
                    const juce::Image::BitmapData covered (lay.covered, juce::Image::BitmapData::readOnly);
                    for (int y = 0; y < laid.height; ++y)
                    {
                        const auto* laidRow = reinterpret_cast<const juce::PixelARGB*> (laid.getLinePointer (y));
                        const auto* coveredRow = reinterpret_cast<const juce::PixelARGB*> (covered.getLinePointer (y));
                        for (int x = 0; x < laid.width; ++x)
                            if (laidRow[x].getNativeARGB() != 0)
                            {
                                ++changed;
                                if (coveredRow[x].getAlpha() != 255 && uncovered++ == 0)
                                    first = { x, y };
                            }
                    }
                    EXPECT_GE (changed, 8) << "every pixel shows";
                    EXPECT_EQ (uncovered, 0) << size << " px at " << scale << " device pixels a unit, centre " << centre.toString() << ", sectors from "
                                             << phase << ", turned " << angle << " rad: first at " << first.x << ", " << first.y;
                    ++lays;
                }
            }
        }
    EXPECT_EQ (lays, 4 * 3 * 8 * 71);
}

TEST (TurnedFootprint, HasNoOutlineForAClearImageAndLeavesTheClearCornersOut)
{
    TurnedFootprint footprint;
    footprint.measure (juce::Image (juce::Image::ARGB, 40, 40, true), { 20.0f, 20.0f });
    EXPECT_TRUE (footprint.getOutline().isEmpty());
    footprint.measure (juce::Image (juce::Image::RGB, 40, 40, true), { 20.0f, 20.0f });
    EXPECT_TRUE (footprint.getOutline().isEmpty()) << "only ARGB images are measured";

    // A disc filling its image: the outline keeps within the reach of the disc's circle, well inside
    // the square's corners; the same image measured again after a smaller one is measured anew.
    const auto disc = drawing (100, [] (juce::Graphics& g, float s)
                               {
                                   g.setColour (juce::Colours::white);
                                   g.fillEllipse (10.0f, 10.0f, s - 20.0f, s - 20.0f); });
    footprint.measure (juce::Image (juce::Image::ARGB, 30, 30, true), { 15.0f, 15.0f });
    footprint.measure (disc, { 50.0f, 50.0f });
    const auto bounds = footprint.getOutline().getBounds();
    EXPECT_LT (bounds.getWidth(), 80.0f + 2.0f * (TurnedFootprint::kReach + 2.0f));
    EXPECT_GT (bounds.getWidth(), 80.0f);
    EXPECT_FALSE (footprint.getOutline().contains (3.0f, 3.0f)) << "the corners are clear";
    EXPECT_TRUE (footprint.getOutline().contains (50.0f, 50.0f));
}
} // namespace
