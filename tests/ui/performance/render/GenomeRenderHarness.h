/*
    GenomeRenderHarness: a genome renderer on a page-sized test component of
    its own, shown on the virtual display, with its surface attached on a
    stepped activity clock. Frames are asked for and waited on; pictures are
    read back from the GL frame through the renderer's read-back hook, as a
    snapshot cannot see them. With an editor scale other than 1 the page
    lies in a window-sized host under that scale's transform, as the
    editor's pages lie under the UI scale.
*/
#pragma once

#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/performance/render/GenomeRenderSurface.h"

namespace OMBRIX::Testing
{
struct GenomeTestPage : juce::Component
{
    GenomeTestPage (int width, int height)
    {
        setOpaque (false);
        setSize (width, height);
    }
};

class GenomeRenderHarness
{
public:
    explicit GenomeRenderHarness (int width = 640, int height = 400, bool attach = true, float editorScale = 1.0f)
        : page (width, height)
    {
        renderer.diagnostics.store (true);
        if (editorScale == 1.0f)
            gui.show (page);
        else
        {
            page.setTransform (juce::AffineTransform::scale (editorScale));
            host.setSize (juce::roundToInt ((float) width * editorScale), juce::roundToInt ((float) height * editorScale));
            host.addAndMakeVisible (page);
            gui.show (host);
        }
        if (attach)
            attachAndWait();
    }

    ~GenomeRenderHarness() { surface.detach(); }

    void attachAndWait()
    {
        surface.attachTo (page, clock.clock);
        EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return renderer.isContextLive() || renderer.needsSoftwareBackdrop(); }));
    }

    /** Asks for one frame and waits until it has been drawn. */
    bool renderOnce()
    {
        const auto before = renderer.getFramesRendered();
        surface.requestFrame();
        return GuiHarness::pumpUntil ([this, before]
                                      { return renderer.getFramesRendered() > before; });
    }

    /** The next frame's picture. */
    juce::Image readBack()
    {
        renderer.requestReadback();
        juce::Image image;
        GuiHarness::pumpUntil ([this, &image]
                               {
                                   surface.requestFrame();
                                   GuiHarness::pump (5);
                                   image = renderer.takeReadback();
                                   return image.isValid(); });
        return image;
    }

    GuiHarness gui;
    SteppedActivityClock clock;
    juce::Component host;
    GenomeTestPage page;
    UI::Genome::GenomeRenderer renderer;
    UI::Genome::GenomeRenderSurface surface { renderer };
};

/** Pixels of an area that satisfy a test. */
template <typename Test>
int countPixels (const juce::Image& image, juce::Rectangle<int> area, Test&& test)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                ++count;
    return count;
}
} // namespace OMBRIX::Testing
