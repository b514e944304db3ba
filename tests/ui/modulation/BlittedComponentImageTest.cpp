// A component laid from its kept image shows the pixels JUCE's own buffered
// image shows, whatever the clip (the clear inside alone, across its frame,
// a list of rectangles) and pixel scale, faded or not, and after a part of
// it changed and was repainted: laying only what the image holds leaves out nothing it
// drew, the new part included. The kept image serves the screen's software
// renderer alone: any other context (a recording of the drawing) gets the
// component itself, texts and all. A clip that lets through none of what
// the image holds lays nothing, and one that reaches a part drawn since
// (the mark moved into it) lays it again; a clip across the frame and the
// clear inside lays the frame's pieces, not the whole image. A pane whose
// opaque parts are laid from RGB copies of them shows the same pixels as
// the buffered image, faded or not, before and after a part of it changed
// (within an opaque part, across one, off it), and lays those parts from
// RGB pictures.
#include "ui/modulation/BlittedComponentImage.h"

#include "support/DrawingContexts.h"
#include "support/GraphicsRecorder.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A frame round a clear inside with one mark in it, as a group's frame round animated views. */
struct FramedView : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0xc0e0a040));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.5f), 5.0f, 1.5f);
        g.setColour (juce::Colour (0x80ffffff));
        g.fillEllipse (mark.toFloat());
    }
    juce::Rectangle<int> mark { 30, 30, 9, 9 };
};

struct Ground : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff203040), 0.0f, 0.0f, juce::Colour (0xff805020), 96.0f, 64.0f, false));
        g.fillAll();
    }
};

/** The view over its ground, laid from our kept image (its opaque parts blended or copied) or from JUCE's own buffered one. */
template <typename View>
struct RigOf
{
    explicit RigOf (bool ours, BlittedComponentImage::OpaqueParts opaqueParts = BlittedComponentImage::OpaqueParts::blended)
    {
        ground.setSize (96, 64);
        view.setBounds (6, 4, 84, 56);
        ground.addAndMakeVisible (view);
        if (ours)
            view.setCachedComponentImage (new BlittedComponentImage (view, opaqueParts));
        else
            view.setBufferedToImage (true);
    }

    /** The ground and the view painted under the clip onto a picture of zeros. */
    juce::Image paint (const std::function<void (juce::Graphics&)>& clip)
    {
        juce::Image picture (juce::Image::ARGB, ground.getWidth(), ground.getHeight(), true);
        juce::Graphics g (picture);
        clip (g);
        ground.paintEntireComponent (g, true);
        return picture;
    }

    Ground ground;
    View view;
};
using Rig = RigOf<FramedView>;

const std::vector<std::pair<const char*, std::function<void (juce::Graphics&)>>>& clips()
{
    static const std::vector<std::pair<const char*, std::function<void (juce::Graphics&)>>> all {
        { "whole", [] (juce::Graphics&) {} },
        { "the clear inside alone", [] (juce::Graphics& g)
          { g.reduceClipRegion (20, 14, 20, 12); } },
        { "across the frame", [] (juce::Graphics& g)
          { g.reduceClipRegion (0, 20, 40, 30); } },
        { "rectangles with holes", [] (juce::Graphics& g)
          { reduceToRectanglesWithHoles (g); } },
        { "at twice the pixels, the clear inside alone", [] (juce::Graphics& g)
          {
              g.addTransform (juce::AffineTransform::scale (2.0f));
              g.reduceClipRegion (20, 14, 20, 12);
          } },
        { "at one and a half times the pixels, across the frame", [] (juce::Graphics& g)
          {
              g.addTransform (juce::AffineTransform::scale (1.5f));
              g.reduceClipRegion (0, 20, 40, 30);
          } },
    };
    return all;
}

TEST (BlittedComponentImage, LaysThePixelsOfJucesBufferedImageUnderEveryClipFadedOrNot)
{
    for (const auto alpha : { 1.0f, 0.6f })
        for (const auto& [name, clip] : clips())
        {
            SCOPED_TRACE (juce::String (name) + ", alpha " + juce::String (alpha));
            Rig ours (true), juces (false);
            ours.view.setAlpha (alpha);
            juces.view.setAlpha (alpha);
            ours.paint (clip); // the image is made at the first paint, laid from the second on
            juces.paint (clip);
            const auto difference = compareImages (ours.paint (clip), juces.paint (clip));
            EXPECT_EQ (difference.differing, 0) << difference.describe();
        }
}

TEST (BlittedComponentImage, APartRepaintedAfterAChangeLaysWhatWasDrawnThere)
{
    // The mark moves across the clear inside and onto the frame: each move repaints where it was
    // and where it goes, and the kept image lays the mark in its new place and nothing in the old.
    const juce::Rectangle<int> places[] = { { 50, 20, 9, 9 }, { 12, 40, 14, 6 }, { 0, 0, 10, 10 }, { 70, 44, 12, 12 } };
    Rig ours (true), juces (false);
    const auto whole = clips().front().second;
    ours.paint (whole);
    juces.paint (whole);
    for (const auto& place : places)
    {
        SCOPED_TRACE (place.toString());
        for (auto* rig : { &ours, &juces })
        {
            rig->view.repaint (rig->view.mark);
            rig->view.mark = place;
            rig->view.repaint (place);
        }
        for (const auto& [name, clip] : clips())
        {
            const auto difference = compareImages (ours.paint (clip), juces.paint (clip));
            EXPECT_EQ (difference.differing, 0) << name << ": " << difference.describe();
        }
    }
}

struct Caption : juce::Component
{
    int paints = 0;
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.setColour (juce::Colours::white);
        g.setFont (14.0f);
        g.drawText ("LFO 1", getLocalBounds(), juce::Justification::centredLeft, false);
    }
};

TEST (BlittedComponentImage, TheScreenGetsThePictureAndARecordingGetsTheTexts)
{
    juce::Component parent;
    Caption caption;
    parent.setSize (100, 30);
    caption.setBounds (0, 0, 100, 30);
    parent.addAndMakeVisible (caption);
    caption.setCachedComponentImage (new BlittedComponentImage (caption));

    juce::Image screen (juce::Image::ARGB, 100, 30, true, juce::SoftwareImageType());
    for (int i = 0; i < 3; ++i)
    {
        juce::Graphics g (screen);
        parent.paintEntireComponent (g, true);
    }
    EXPECT_EQ (caption.paints, 1) << "the software renderer lays the kept picture after the first paint";

    juce::Image recorded (juce::Image::ARGB, 100, 30, true, juce::SoftwareImageType());
    GraphicsRecorder recorder (recorded);
    {
        juce::Graphics g (recorder);
        parent.paintEntireComponent (g, true);
    }
    EXPECT_TRUE (recorder.drewText ("LFO 1")) << "a recording reads the caption's glyphs, not a picture";
    EXPECT_EQ (caption.paints, 2);
}
/** The screen's renderer, counting the images laid through it. */
struct CountingRenderer : juce::LowLevelGraphicsSoftwareRenderer
{
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        ++lays;
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, t);
    }
    int lays = 0;
};

TEST (BlittedComponentImage, AClipOverNothingTheImageHoldsLaysNothingUntilAChangeDrawsThere)
{
    Rig rig (true);
    juce::Image screen (juce::Image::ARGB, rig.ground.getWidth(), rig.ground.getHeight(), true, juce::SoftwareImageType());
    // The view's clear inside, away from the mark and the frame, in the ground's coordinates.
    const juce::Rectangle<int> inside (50, 20, 20, 12);
    const auto laysUnder = [&] (juce::Rectangle<int> clip)
    {
        CountingRenderer renderer (screen);
        {
            juce::Graphics g (renderer);
            g.reduceClipRegion (clip);
            rig.ground.paintEntireComponent (g, true);
        }
        return renderer.lays;
    };
    laysUnder (rig.ground.getLocalBounds()); // the image is made
    EXPECT_EQ (laysUnder (inside), 0) << "only clear pixels lie under the clip";
    EXPECT_EQ (laysUnder (inside.withX (3)), 1) << "the clip reaches the frame";

    rig.view.repaint (rig.view.mark);
    rig.view.mark = inside.translated (-rig.view.getX() + 4, -rig.view.getY() + 2).withSize (6, 6);
    rig.view.repaint (rig.view.mark);
    EXPECT_EQ (laysUnder (inside), 1) << "the mark moved under the clip";

    Rig juces (false);
    juces.paint (clips().front().second);
    const auto ours = rig.paint ([&] (juce::Graphics& g)
                                 { g.reduceClipRegion (inside); });
    juces.view.mark = rig.view.mark;
    juces.view.repaint();
    const auto difference = compareImages (ours, juces.paint ([&] (juce::Graphics& g)
                                                              { g.reduceClipRegion (inside); }));
    EXPECT_EQ (difference.differing, 0) << difference.describe();
}

/** The screen's renderer, adding up the pixels of the images laid through it. */
struct AreaCountingRenderer : juce::LowLevelGraphicsSoftwareRenderer
{
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        laidPixels += (long) image.getWidth() * image.getHeight();
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, t);
    }
    long laidPixels = 0;
};

TEST (BlittedComponentImage, AClipAcrossTheFrameLaysTheFramesPiecesNotTheClearInside)
{
    // A tall view, as a group's frame round the animated views, so its clear inside spans many
    // rows and columns: a clip over its whole left half reaches the frame's left side and its
    // top and bottom edges, and the pieces laid there hold a small part of the clip's pixels.
    juce::Component ground;
    FramedView view;
    ground.setSize (300, 200);
    view.setBounds (10, 10, 280, 180);
    view.mark = { 200, 150, 9, 9 };
    ground.addAndMakeVisible (view);
    view.setCachedComponentImage (new BlittedComponentImage (view));
    juce::Image screen (juce::Image::ARGB, 300, 200, true, juce::SoftwareImageType());
    const juce::Rectangle<int> leftHalf (0, 0, 150, 200);
    long laid = 0;
    for (int i = 0; i < 2; ++i) // the image is made at the first paint, laid from the second on
    {
        AreaCountingRenderer renderer (screen);
        {
            juce::Graphics g (renderer);
            g.reduceClipRegion (leftHalf);
            ground.paintEntireComponent (g, true);
        }
        laid = renderer.laidPixels;
    }
    const auto viewInClip = (long) leftHalf.getIntersection (view.getBounds()).getWidth() * leftHalf.getIntersection (view.getBounds()).getHeight();
    EXPECT_GT (laid, 0) << "the frame lies under the clip";
    EXPECT_LT (laid, viewInClip / 3) << "the clear inside under the clip is not laid";

    // What is laid is all the frame holds there: the picture is JUCE's buffered one.
    juce::Component juceGround;
    FramedView juceView;
    juceGround.setSize (300, 200);
    juceView.setBounds (view.getBounds());
    juceView.mark = view.mark;
    juceGround.addAndMakeVisible (juceView);
    juceView.setBufferedToImage (true);
    const auto picture = [] (juce::Component& c, juce::Rectangle<int> clip)
    {
        auto image = noisyPicture (juce::Image::ARGB, c.getWidth(), c.getHeight(), 7);
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        c.paintEntireComponent (g, true);
        return image;
    };
    for (const auto& clip : { leftHalf, juce::Rectangle<int> (180, 120, 120, 80), juce::Rectangle<int> (0, 20, 300, 17) })
    {
        const auto difference = compareImages (picture (ground, clip), picture (juceGround, clip));
        EXPECT_EQ (difference.differing, 0) << clip.toString() << ": " << difference.describe();
    }
}
} // namespace

namespace
{
/** A pane's look: a translucent body with a box of full alpha on it, and a translucent mark that
    moves over the box and off it. */
struct PaneView : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfb203040), 0.0f, 0.0f, juce::Colour (0xfd101418), 0.0f, 56.0f, false));
        g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 12.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a0c10), 0.0f, 12.0f, juce::Colour (0xff30343a), 0.0f, 46.0f, false));
        g.fillRoundedRectangle (10.0f, 12.0f, 64.0f, 34.0f, 7.0f);
        g.setColour (juce::Colour (0x90ffa040));
        g.fillEllipse (mark.toFloat());
    }
    juce::Rectangle<int> mark { 30, 30, 9, 9 };
};

using PaneRig = RigOf<PaneView>;

/** The screen's renderer, counting the RGB images laid through it. */
struct FormatCountingRenderer : juce::LowLevelGraphicsSoftwareRenderer
{
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        rgbLays += image.getFormat() == juce::Image::RGB ? 1 : 0;
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, t);
    }
    int rgbLays = 0;
};

TEST (BlittedComponentImage, APaneWithItsOpaquePartsCopiedLaysThePixelsOfJucesBufferedImage)
{
    // The mark moves within the box, off it and back: each move redraws a part of the box, whose
    // copy must follow, while the copies of parts the move did not reach are laid again.
    const juce::Rectangle<int> places[] = { { 40, 24, 12, 12 }, { 66, 40, 14, 14 }, { 6, 8, 20, 10 }, { 20, 30, 9, 9 }, { 34, 16, 10, 10 } };
    for (const auto alpha : { 1.0f, 0.6f })
        for (const auto& [name, clip] : clips())
        {
            SCOPED_TRACE (juce::String (name) + ", alpha " + juce::String (alpha));
            PaneRig ours (true, BlittedComponentImage::OpaqueParts::copied), juces (false);
            ours.view.setAlpha (alpha);
            juces.view.setAlpha (alpha);
            ours.paint (clip); // the image is made at the first paint, laid from the second on
            juces.paint (clip);
            for (const auto& place : places)
            {
                const auto difference = compareImages (ours.paint (clip), juces.paint (clip));
                EXPECT_EQ (difference.differing, 0) << "the mark at " << ours.view.mark.toString() << ": " << difference.describe();
                for (auto* rig : { &ours, &juces })
                {
                    rig->view.repaint (rig->view.mark);
                    rig->view.mark = place;
                    rig->view.repaint (rig->view.mark);
                }
            }
        }

    // The box lies under a clip across it: unfaded, it is laid from an RGB copy; faded, it is blended.
    PaneRig rig (true, BlittedComponentImage::OpaqueParts::copied);
    juce::Image screen (juce::Image::ARGB, rig.ground.getWidth(), rig.ground.getHeight(), true, juce::SoftwareImageType());
    const auto rgbLaysUnder = [&] (float alpha)
    {
        rig.view.setAlpha (alpha);
        FormatCountingRenderer renderer (screen);
        {
            juce::Graphics g (renderer);
            g.reduceClipRegion (20, 20, 40, 20);
            rig.ground.paintEntireComponent (g, true);
        }
        return renderer.rgbLays;
    };
    rgbLaysUnder (1.0f); // the image is made
    EXPECT_GT (rgbLaysUnder (1.0f), 0);
    EXPECT_EQ (rgbLaysUnder (0.6f), 0);
}
} // namespace
