// The performance page keeps the unchanging pieces of its chrome as images between paints: a page that
// has painted before and then changes (hover, camera stage, map, size) paints what a page painting for
// the first time in the same state paints, pixel for pixel, whether the pieces join the backdrop (the editor's size) or are
// drawn in their own places (a narrow page, where the preset strip meets the header's title).
#include "ui/performance/PerformancePagePanel.h"

#include "support/GuiHarness.h"
#include "support/ProcessorFixture.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/performance/PerformancePageLayout.h"
#include "ui/performance/PerformancePageSources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::UI::Performance;
using OMBRIX::Testing::GuiHarness;

class PerformanceChromeSprites : public ProcessorFixture
{
protected:
    // The pages are never shown: no window paints them behind the test's back, so a page painted here
    // for the first time makes every piece anew. Events go straight to the page.
    std::unique_ptr<PerformancePagePanel> makePage (int width, int height)
    {
        auto page = std::make_unique<PerformancePagePanel> (performancePageSourcesOf (*processor, clock.clock));
        page->setCameraClock ([this]
                              { return nowMs; });
        page->setBounds (0, 0, width, height);
        page->activate();
        page->tick();
        return page;
    }

    static juce::MouseEvent eventAt (juce::Component& target, juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, {}, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, position, now, 1, false };
    }

    static juce::Image paintOf (PerformancePagePanel& page)
    {
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        {
            juce::Graphics g (image);
            page.paint (g);
        }
        return image;
    }

    static bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
                return false;
        return true;
    }

    void TearDown() override
    {
        GuiHarness::dismissAlerts();
        ProcessorFixture::TearDown();
    }

    GuiHarness gui;
    OMBRIX::Testing::SteppedActivityClock clock;
    double nowMs = 1000.0;
};

TEST_F (PerformanceChromeSprites, APageThatPaintedBeforeFollowsEachChangeAsAFreshPageShowsIt)
{
    using Step = std::function<void (PerformancePagePanel&)>;
    const auto hoverRing = [] (PerformancePagePanel& page)
    { page.mouseMove (eventAt (page, macroRingCentre (1, (float) page.getWidth(), (float) page.getHeight()))); };
    const auto stageKey = [this] (PerformancePagePanel& page)
    {
        page.keyPressed (juce::KeyPress ('2', {}, '2'));
        nowMs += 400;
        page.tick();
    };
    const auto collapseMap = [] (PerformancePagePanel& page)
    {
        const auto toggle = genomeMapToggle (genomeMapBounds ((float) page.getWidth(), (float) page.getHeight(), false)).getCentre();
        page.mouseDown (eventAt (page, toggle));
        page.mouseUp (eventAt (page, toggle));
        page.tick();
    };
    const auto narrow = [] (PerformancePagePanel& page)
    { page.setBounds (0, 0, 1000, 700); };
    const struct
    {
        const char* change;
        std::vector<Step> steps;
    } cases[] = {
        { "none", {} },
        { "a hovered ring", { hoverRing } },
        { "a new camera stage", { stageKey } },
        { "a collapsed map", { collapseMap } },
        { "a narrow page, pieces in their places", { narrow } },
        { "a narrow page, then a hovered ring and a new stage", { narrow, hoverRing, stageKey } },
    };
    for (const auto& c : cases)
    {
        const auto warm = makePage (1340, 832);
        paintOf (*warm); // keeps the pieces as they are now
        for (const auto& step : c.steps)
        {
            step (*warm);
            paintOf (*warm);
        }
        const auto fresh = makePage (1340, 832);
        for (const auto& step : c.steps)
            step (*fresh);
        EXPECT_TRUE (samePixels (paintOf (*warm), paintOf (*fresh))) << c.change;
    }
}
} // namespace
