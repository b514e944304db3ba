// The sample page inside the editor: the bays' knobs come with the editor
// (start, gain, cross-fade and variance on their destinations, the grain
// deck's nine on their grain destinations), an LFO on the deck's POSITION
// makes a grain route, and the voices' grain frames are asked for only while
// a bay shows with ZEROZIZODA on.
#include "ui/editor/EditorTestFixture.h"

#include "support/RepaintRecorder.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/sampleeditor/GrainControlDeck.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

namespace
{
using namespace OMBRIX::UI;

class SampleEditorPage : public OMBRIX::Testing::EditorTest
{
protected:
    SampleEditorPanel& openPage()
    {
        auto& e = openEditor();
        gui.show (e);
        e.showSampleEditor (1);
        OMBRIX::Testing::GuiHarness::pump (100);
        return *e.getSampleEditor();
    }

    float plain (const juce::String& id) { return processor->parameters.getRawParameterValue (id)->load(); }
};

TEST_F (SampleEditorPage, TheBaysKnobsComeWithTheEditorOnTheirDestinations)
{
    auto& page = openPage();
    const int expected[2][4] = { { 183, 184, 187, 189 }, { 185, 186, 188, 190 } };
    for (int b = 0; b < 2; ++b)
    {
        auto& bay = page.getBay (b);
        for (int k = 0; k < 4; ++k)
        {
            auto* knob = bay.getKnob (k);
            ASSERT_NE (knob, nullptr) << b << " " << k;
            EXPECT_EQ (knob->getDestination(), expected[b][k]);
            EXPECT_FALSE (bay.getValueLabel (k).getBounds().isEmpty());
        }
        EXPECT_TRUE (bay.getGrainDeck().isAttached());
        EXPECT_EQ (bay.getGrainDeck().getKnob (8)->getGrainDestination(), b == 0 ? 9 : 18);
    }
    EXPECT_EQ (page.getBay (0).getKnob (1)->getLabel(), "OSC A Sample Gain");
    EXPECT_EQ (page.getBay (0).getValueLabel (1).getText(), "1x");
}

TEST_F (SampleEditorPage, AnLfoOnTheGrainPositionMakesAGrainRoute)
{
    auto& page = openPage();
    auto& bay = page.getBay (0);
    bay.switchEngine (true);
    OMBRIX::Testing::GuiHarness::pump (50);
    ASSERT_TRUE (bay.getGrainDeck().isVisible());
    auto* position = bay.getGrainDeck().getKnob (0);
    ASSERT_NE (position, nullptr);
    const auto slot = position->publishRoute (1); // LFO1
    ASSERT_GE (slot, 0);
    const auto prefix = "MOD" + juce::String (slot + 1);
    EXPECT_EQ (plain (prefix + "_SRC"), 1.0f);
    EXPECT_EQ (plain (prefix + "_GRAIN_DST"), 1.0f);
}

TEST_F (SampleEditorPage, GrainFramesAreWantedOnlyWhileABayShowsWithZerozizodaOn)
{
    auto& page = openPage();
    auto& bay = page.getBay (1);
    EXPECT_FALSE (bay.holdsGrainInterest());
    bay.switchEngine (true);
    EXPECT_TRUE (bay.holdsGrainInterest());

    page.closePanel();
    EXPECT_FALSE (bay.holdsGrainInterest()) << "a closed page lets the frames go";
    editor->showSampleEditor (2);
    OMBRIX::Testing::GuiHarness::pump (50);
    EXPECT_TRUE (bay.holdsGrainInterest());
}
TEST_F (SampleEditorPage, AtRestTheGranularPageRepaintsNothing)
{
    auto& page = openPage();
    page.getBay (0).switchEngine (true);
    auto& repaints = OMBRIX::Testing::RepaintRecorder::install (page);
    // Once the clock has settled, only the slow refresh runs: it finds nothing new.
    OMBRIX::Testing::GuiHarness::pumpUntil ([this]
                                            { return editor->getActivityClock().isAtRest(); },
                                            5000);
    ASSERT_TRUE (editor->getActivityClock().isAtRest());
    OMBRIX::Testing::GuiHarness::pump (300);
    repaints.clear();
    OMBRIX::Testing::GuiHarness::pump (1200);
    for (const auto& area : repaints.getAreas())
        ADD_FAILURE() << "repainted at rest: " << area.toString();
}
} // namespace
