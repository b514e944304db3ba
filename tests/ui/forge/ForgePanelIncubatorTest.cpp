// The Forge page's Z rail on a real processor, driven with the mouse: a range
// commit pushes the draft 75 ms later and Auto-Sends at 140 ms, a range drag
// alone does neither, and with LINK WT a preview scrub moves the targeted
// oscillators' wavetable position in one host gesture, or writes note-local
// Note DNA locks through one write gesture while WRITE is armed.
#include "ui/forge/ForgePanel.h"

#include "processor/notedna/NoteDnaController.h"
#include "support/ForgeSendsRig.h"
#include "support/GuiHarness.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** The writes and gestures of one parameter. */
struct ParameterLog : juce::AudioProcessorParameter::Listener
{
    explicit ParameterLog (juce::AudioProcessorParameter* p) : parameter (p) { parameter->addListener (this); }
    ~ParameterLog() override { parameter->removeListener (this); }
    void parameterValueChanged (int, float) override { ++writes; }
    void parameterGestureChanged (int, bool starting) override { gestures.push_back (starting); }
    juce::AudioProcessorParameter* parameter;
    int writes = 0;
    std::vector<bool> gestures;
};

class ForgeIncubator : public ForgeSendsRig
{
public:
    void SetUp() override
    {
        ForgeSendsRig::SetUp();
        gui.show (*page);
    }

    ForgeZDomainRail& rail() { return page->getZRail(); }
    juce::Point<float> at (float value) { return { rail().xForValue (value), 16.0f }; }

    GuiHarness gui;
};

TEST_F (ForgeIncubator, ARangeCommitPushesAt75msAndAutoSendsAt140ms)
{
    EXPECT_EQ (rail().getBounds(), juce::Rectangle<int> (274, 647, 452, 32));
    const TransactionLog log (processor->parameters.state, undo());
    const auto steps = undo().getUndoStack().size();

    gui.mouseDown (rail(), at (0.0f));
    for (int i = 1; i <= 6; ++i)
        gui.mouseDrag (rail(), at (0.05f * (float) i));
    EXPECT_NEAR (page->getZStart(), 0.3f, 0.01f) << "the page follows every drag event";
    calls.advance (500);
    EXPECT_TRUE (log.entries.empty()) << "a drag without release pushes nothing";

    gui.mouseUp (rail(), at (0.3f));
    calls.advance (ForgeSendController::kPushDelayMs - 1);
    EXPECT_TRUE (log.entries.empty());
    calls.advance (1);
    ASSERT_EQ (log.entries.size(), 2u);
    EXPECT_EQ (log.entries[0], "OSC1_FORGE_DRAFT_JSON in Forge Edit");
    EXPECT_EQ (undo().getUndoStack().size(), steps + 1) << "one Forge Edit step";

    calls.advance (140 - ForgeSendController::kPushDelayMs - 1);
    EXPECT_EQ (sends().getStatus(), ForgeSendStatus::idle);
    calls.advance (1);
    EXPECT_EQ (sends().getStatus(), ForgeSendStatus::sending);
    EXPECT_NEAR (forge().getStoredForgeSnapshot (1).zStart, 0.3f, 0.01f);
}

TEST_F (ForgeIncubator, ALinkedScrubMovesOnlyTheTargetedPositionInOneHostGesture)
{
    auto* osc1 = processor->parameters.getParameter ("OSC1_WT_POSITION");
    auto* osc2 = processor->parameters.getParameter ("OSC2_WT_POSITION");
    ASSERT_TRUE (osc1 != nullptr && osc2 != nullptr);
    page->getTargetToggle (1).setToggleState (false, juce::dontSendNotification);
    const ParameterLog one (osc1), two (osc2);

    gui.mouseDown (rail(), at (0.2f));
    for (int i = 1; i <= 5; ++i)
        gui.mouseDrag (rail(), at (0.2f + 0.1f * (float) i));
    gui.mouseUp (rail(), at (0.7f));

    EXPECT_EQ (one.writes, 0);
    EXPECT_TRUE (one.gestures.empty());
    EXPECT_EQ (two.writes, 6) << "the press and every drag step";
    EXPECT_EQ (two.gestures, (std::vector<bool> { true, false }));
    EXPECT_NEAR (osc2->getValue(), 0.7f, 0.01f);

    // LINK off: a scrub moves only the page's preview.
    gui.click (rail(), { 400.0f, 16.0f });
    gui.drag (rail(), at (0.7f), at (0.1f), 4);
    EXPECT_EQ (two.writes, 6);
    EXPECT_NEAR (page->getZPreview(), 0.1f, 0.01f);

    // Turned on again while idle, LINK writes the preview at once.
    gui.click (rail(), { 400.0f, 16.0f });
    EXPECT_EQ (two.writes, 7);
    EXPECT_NEAR (osc2->getValue(), 0.1f, 0.01f);
}

TEST_F (ForgeIncubator, WithWriteArmedAScrubIsOneNoteDnaGestureOverBothPositions)
{
    // The service outlives the page and hosts its cards on a view of its own, as the editor does.
    juce::Component editor;
    editor.setSize (1000, 700);
    NoteDnaInteractionService noteDna (noteDnaServiceContextOf (*processor), &editor);
    page.reset();
    page = std::make_unique<ForgePanel> (ForgePageSources { processor->parameters, activity.clock, nullptr, &noteDna, {}, &forge(), &undo(), processor.get(), calls.poster(), settings.get() });
    page->setSize (1000, 700);
    gui.show (*page);

    constexpr int kNote = 60;
    noteDna.setPanelOpen (true);
    noteDna.selectNote (kNote);
    noteDna.toggleWriteArm();
    ASSERT_FALSE (noteDna.isIdle());

    auto* osc1 = processor->parameters.getParameter ("OSC1_WT_POSITION");
    auto* osc2 = processor->parameters.getParameter ("OSC2_WT_POSITION");
    const ParameterLog one (osc1), two (osc2);
    auto& locks = processor->getNoteDnaLockStore().getController();
    const auto before = locks.getNoteLocks (kNote).size();

    gui.mouseDown (rail(), at (0.2f));
    EXPECT_NE (noteDna.getActiveGesture(), nullptr);
    gui.mouseDrag (rail(), at (0.5f));
    gui.mouseDrag (rail(), at (0.8f));
    gui.mouseUp (rail(), at (0.8f));

    EXPECT_EQ (noteDna.getActiveGesture(), nullptr) << "the release finished it";
    EXPECT_EQ (locks.getNoteLocks (kNote).size(), before + 2) << "one lock per position";
    EXPECT_EQ (one.writes + two.writes, 0) << "no direct write while WRITE is armed";
    EXPECT_TRUE (one.gestures.empty() && two.gestures.empty());

    // Turning LINK on while armed writes nothing either.
    gui.click (rail(), { 400.0f, 16.0f });
    gui.click (rail(), { 400.0f, 16.0f });
    EXPECT_EQ (one.writes + two.writes, 0);

    page.reset(); // before the service it writes through
}
} // namespace
