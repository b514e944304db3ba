// The performance page as the editor makes it, with the genome renderer behind its seam: the GL
// context opens when the page activates and draws the genome, closes under an overlay and opens
// again after it, and every GL name is freed when the page goes.
#include "ui/performance/render/GenomeRendererSeam.h"

#include "support/GuiHarness.h"
#include "support/ProcessorFixture.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/performance/PerformancePageSources.h"

#include <gtest/gtest.h>

namespace
{
using OMBRIX::Testing::GuiHarness;
using OMBRIX::Testing::SteppedActivityClock;
using OMBRIX::UI::PerformancePagePanel;
using OMBRIX::UI::Genome::GenomeRendererSeam;

class GenomeRendererSeamOnThePage : public ProcessorFixture
{
};
} // namespace

TEST_F (GenomeRendererSeamOnThePage, ThePageOpensTheContextWhileActiveAndClosesItUnderAnOverlayAndWhenItGoes)
{
    GuiHarness harness;
    SteppedActivityClock activity;
    auto page = std::make_unique<PerformancePagePanel> (OMBRIX::UI::performancePageSourcesOf (*processor, activity.clock));
    auto seam = std::make_unique<GenomeRendererSeam>();
    auto& renderer = seam->getRenderer();
    auto& surface = seam->getSurface();
    page->setRenderer (std::move (seam));
    page->setSize (640, 400);
    harness.show (*page);

    EXPECT_FALSE (surface.isContextAttached()) << "nothing opens before the page is active";
    page->activate();
    ASSERT_TRUE (surface.isContextAttached());
    activity.sounding.store (true);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        {
                                            activity.step();
                                            GuiHarness::pump (5);
                                            return renderer.isMeshReady() && renderer.getFramesRendered() > 2; },
                                        30000))
        << renderer.getStatusText();
    EXPECT_TRUE (renderer.getStatusText().isNotEmpty());

    page->suspendForOverlay();
    EXPECT_FALSE (surface.isContextAttached()) << "an overlay over the page closes the GL surface";
    page->resumeFromOverlay();
    EXPECT_TRUE (surface.isContextAttached());

    page->deactivate();
    EXPECT_FALSE (surface.isContextAttached());
    EXPECT_FALSE (surface.isAttached());
    page.reset(); // the seam goes with the page, and with it the renderer
}
