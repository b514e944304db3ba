// Publishing grain and EQ routes into the first free slot, what counts as
// free, the publications that must fail without writing, and taking an EQ
// target out of a slot that keeps or loses its route.
#include "support/OeqInstances.h"
#include "support/ProcessorFixture.h"

#include "ui/modulation/ModulationRoute.h"
#include "ui/modulation/RoutePublication.h"
#include "processor/state/UndoHistory.h"

using namespace OMBRIX::UI;

namespace
{
class RoutePublication : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        target = std::make_unique<RouteWriteTarget> (
            RouteWriteTarget { processor->parameters, processor->getModulationRoutes(), *processor });
    }

    void TearDown() override
    {
        target.reset();
        ProcessorFixture::TearDown();
    }

    juce::ValueTree state() const { return processor->parameters.state; }
    juce::String stateText() const { return processor->parameters.copyState().toXmlString(); }
    float plain (const juce::String& id) const { return processor->parameters.getRawParameterValue (id)->load(); }

    std::unique_ptr<RouteWriteTarget> target;
};
} // namespace

TEST_F (RoutePublication, AFullMatrixTakesNoPublicationAndStaleDepthOrTextsDoNotHoldASlot)
{
    const auto eq = OMBRIX::Testing::addOeqInstance (*processor, 0, 2);

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
        setParameter ("MOD" + juce::String (slot + 1) + "_DST", 9.0f);

    const auto before = stateText();
    EXPECT_EQ (publishGrainRoute (*target, 1, 4, {}, {}), -1);
    EXPECT_EQ (publishOeqRoute (*target, 1, 8, eq, {}, {}), -1);
    EXPECT_EQ (stateText(), before);

    setParameter ("MOD7_DST", 0.0f);
    setParameter ("MOD7_DEPTH", 0.7f);
    state().setProperty ("MOD7_DISPLAY", "stale", nullptr);
    EXPECT_EQ (publishGrainRoute (*target, 0, 4, "OSC1_GRAIN_SCAN", {}), 6);

    const auto grain = readModulationSlot (processor->parameters, 6);
    EXPECT_EQ (grain.kind, ModulationRoute::Kind::Grain);
    EXPECT_TRUE (grain.isIncomplete); // a grain route from source 0 is written, incomplete
    EXPECT_FLOAT_EQ (plain ("MOD7_DEPTH"), 0.0f);
    EXPECT_FALSE (state().hasProperty ("MOD7_DISPLAY"));
    EXPECT_EQ (state().getProperty ("MOD7_PARAM_ID").toString(), "OSC1_GRAIN_SCAN");
}

TEST_F (RoutePublication, EqRoutesNeedARealSourceAndAnInstanceThatIsThereOnce)
{
    const auto eq = OMBRIX::Testing::addOeqInstance (*processor, 0, 2);
    const auto before = stateText();

    EXPECT_EQ (publishOeqRoute (*target, 0, 8, eq, {}, {}), -1);
    EXPECT_EQ (publishOeqRoute (*target, 16, 0, eq, {}, {}), -1);
    EXPECT_EQ (publishOeqRoute (*target, 16, 31, eq, {}, {}), -1);
    EXPECT_EQ (publishOeqRoute (*target, 16, 8, "no-such-eq", {}, {}), -1);
    EXPECT_EQ (publishOeqRoute (*target, 16, 8, {}, {}, {}), -1);
    EXPECT_EQ (stateText(), before);

    ASSERT_EQ (publishOeqRoute (*target, 16, 8, eq, {}, {}), 0);
    ASSERT_EQ (publishOeqRoute (*target, 16, 8, eq, {}, {}), 1); // the same band twice fills two slots

    const auto route = readModulationSlot (processor->parameters, 0);
    EXPECT_TRUE (route.isActive);
    EXPECT_EQ (route.kind, ModulationRoute::Kind::Oeq);
    EXPECT_EQ (route.lane, 2);
    EXPECT_EQ (route.source, 16);
    EXPECT_EQ (state().getProperty ("MOD1_PARAM_ID").toString(), "vavavovuz_2_oeq_b2_gain");

    OeqTarget written;
    ASSERT_TRUE (writeOeqRouteState (state(), 5, eq, 8, {}, {}, &written));
    EXPECT_EQ (state().getProperty ("MOD6_DISPLAY").toString(), "Ombrix EQ 1 / L3 / B2 Gain");
    EXPECT_EQ (written.paramId, "vavavovuz_2_oeq_b2_gain");
    ASSERT_TRUE (writeOeqRouteState (state(), 5, eq, 8, "OWN_ID", "Own", nullptr));
    EXPECT_EQ (state().getProperty ("MOD6_DISPLAY").toString(), "Own");
    EXPECT_EQ (state().getProperty ("MOD6_PARAM_ID").toString(), "OWN_ID");
    EXPECT_FALSE (writeOeqRouteState (state(), 5, "no-such-eq", 8, {}, {}, nullptr));

    // An instance id that occurs twice in the chain is ambiguous: nothing is written.
    auto chain = state().getChildWithName ("VavavovuzChain");
    chain.appendChild (chain.getChild (0).createCopy(), nullptr);
    const auto ambiguous = stateText();
    EXPECT_EQ (publishOeqRoute (*target, 3, 8, eq, {}, {}), -1);
    EXPECT_EQ (stateText(), ambiguous);
}

TEST_F (RoutePublication, TakingOutAnEqTargetKeepsAnotherTargetOrFreesTheSlot)
{
    const auto eq = OMBRIX::Testing::addOeqInstance (*processor, 0, 2);
    ASSERT_EQ (publishOeqRoute (*target, 16, 8, eq, {}, {}), 0);
    ASSERT_EQ (publishOeqRoute (*target, 5, 13, eq, {}, {}), 1);

    clearOeqModulationSlot (*target, 0);
    EXPECT_TRUE (readModulationSlot (processor->parameters, 0).isEmpty);
    EXPECT_FLOAT_EQ (plain ("MOD1_DEPTH"), -1.0f);
    EXPECT_FALSE (state().hasProperty ("MOD1_LANE"));
    EXPECT_FALSE (state().hasProperty ("MOD1_OEQ_INSTANCE_ID"));

    // A slot that also holds a fixed destination stays that route; only its EQ texts go.
    setParameter ("MOD2_DST", 9.0f);
    clearOeqModulationSlot (*target, 1);
    const auto kept = readModulationSlot (processor->parameters, 1);
    EXPECT_EQ (kept.kind, ModulationRoute::Kind::Destination);
    EXPECT_EQ (kept.source, 5);
    EXPECT_FLOAT_EQ (plain ("MOD2_DEPTH"), 0.0f);
    EXPECT_EQ ((int) state().getProperty ("MOD2_LANE", -1), 2);

    ASSERT_EQ (publishOeqRoute (*target, 6, 13, eq, {}, {}), 0);
    setParameter ("MOD1_GRAIN_DST", 2.0f);
    clearOeqModulationSlot (*target, 0);
    EXPECT_EQ (readModulationSlot (processor->parameters, 0).kind, ModulationRoute::Kind::Grain);
    EXPECT_FALSE (state().getProperty ("MOD1_PARAM_ID").toString().contains ("_oeq_"));
    EXPECT_FALSE (state().getProperty ("MOD1_DISPLAY").toString().startsWithIgnoreCase ("OMBRIX EQ"));

    const auto before = stateText();
    clearOeqModulationSlot (*target, 32);
    EXPECT_FALSE (assignOeqTarget (*target, 32, 8, eq, {}, {}));
    EXPECT_EQ (stateText(), before);
}

TEST_F (RoutePublication, EachPublicationAndRemovalIsOneUndoStep)
{
    // Every slot write comes in a gesture of its own for the host; the edit still undoes whole, so an undo
    // never leaves a route half written.
    const auto eq = OMBRIX::Testing::addOeqInstance (*processor, 0, 2);
    auto& history = processor->getSoundState().getUndoHistory();
    const auto settle = []
    { juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * UndoHistory::kDeferredCommitDelayMs); };
    settle();
    const auto stepsBefore = history.getUndoStack().size();

    ASSERT_EQ (publishGrainRoute (*target, 1, 4, {}, {}), 0);
    settle();
    ASSERT_EQ (publishOeqRoute (*target, 16, 8, eq, {}, {}), 1);
    settle();
    clearOeqModulationSlot (*target, 1);
    settle();
    EXPECT_EQ (history.getUndoStack().size(), stepsBefore + 3);

    processor->getSoundState().undo();
    settle();
    EXPECT_TRUE (readModulationSlot (processor->parameters, 1).isActive) << "the removal came back whole";
    processor->getSoundState().undo();
    settle();
    processor->getSoundState().undo();
    settle();
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_FALSE (readModulationSlot (processor->parameters, slot).isActive) << slot;
        EXPECT_FALSE (state().hasProperty ("MOD" + juce::String (slot + 1) + "_PARAM_ID")) << slot;
    }
}
