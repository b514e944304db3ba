// What the oscillator panel shows of its visualisers: the Orrery view by
// default, drawing and animating, with the classic display it covers
// hidden (a display left under the translucent prism is painted again on
// every one of the prism's frames).
#include "ui/editor/EditorTestFixture.h"

#include "ui/editor/pages/SynthPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/PrismOrreryHybrid.h"
#include "ui/visualisers/WavetableVisualizer.h"

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

class OscillatorPanelViews : public EditorTest
{
};

TEST_F (OscillatorPanelViews, TheOrreryViewShowsByDefaultAndTheClassicDisplayItCoversRests)
{
    auto& editor = openEditor();
    editor.setSize (1400, 900);
    gui.show (editor);
    auto& panel = editor.getSynthPanel()->getOscillatorPanel (1);
    ASSERT_EQ (panel.getVisualiserMode(), 3);

    panel.timerCallback();
    auto& hybrid = panel.getHybrid();
    EXPECT_TRUE (hybrid.isShowing());
    EXPECT_TRUE (hybrid.getImpl().isAnimating()) << "the Orrery view animates";
    EXPECT_EQ (hybrid.getEngineMode(), 0);
    EXPECT_FALSE (panel.getWavetableDisplay().isVisible()) << "covered by the Orrery view";

    auto& mode = *processor->parameters.getParameter ("VISUALIZATION_MODE");
    mode.setValueNotifyingHost (mode.convertTo0to1 (0.0f));
    GuiHarness::pumpUntil ([&panel]
                           { return panel.getWavetableDisplay().isVisible(); },
                           3000);
    EXPECT_TRUE (panel.getWavetableDisplay().isVisible()) << "the Classic mode shows it";
    EXPECT_FALSE (hybrid.isVisible());
    EXPECT_FALSE (hybrid.getImpl().isAnimating()) << "a hidden Orrery view rests";

    GuiHarness::save (GuiHarness::snapshot (panel), "oscillator-panel-classic.png");
    mode.setValueNotifyingHost (mode.convertTo0to1 (3.0f));
    GuiHarness::pumpUntil ([&hybrid]
                           { return hybrid.isVisible(); },
                           3000);
    for (int i = 0; i < 10; ++i)
        panel.timerCallback();
    GuiHarness::save (GuiHarness::snapshot (panel), "oscillator-panel-orrery.png");
}
} // namespace
