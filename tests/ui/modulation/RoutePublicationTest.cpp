// Publishing grain, EQ and Diver Uror routes into the first free slot, what
// counts as free, the publications that must fail without writing, and
// taking an EQ or Diver Uror target out of a slot that keeps or loses its
// route.
#include "support/OeqInstances.h"
#include "support/ProcessorFixture.h"

#include "processor/forge/RdnaCoordinator.h"
#include "ui/modulation/ModulationRoute.h"
#include "ui/modulation/RoutePublication.h"
#include "processor/state/UndoHistory.h"

using namespace OMBRIX;

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;

namespace
{
// Gives each test a fresh processor and a write target aimed at it. Tests publish through the
// target, then read the outcome back from the parameters and the state tree, because a route is
// spread over both.
class RoutePublication : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        // The base SetUp must have run first, since the target is built from the processor's own
        // objects.
        target = std::make_unique<RouteWriteTarget> (RouteWriteTarget {
            processor->parameters, processor->getModulationRoutes(), *processor, &processor->getDiverUrorCoordinator() });
    }

    void TearDown() override
    {
        // Released before the base tears down, so that the target does not outlive the processor
        // objects it was built from.
        target.reset();
        ProcessorFixture::TearDown();
    }

    // A ValueTree is a handle to shared data, so a property set on the returned copy lands in the
    // live state.
    juce::ValueTree state() const { return processor->parameters.state; }
    // copyState first brings the current parameter values into the tree. Comparing two of these
    // texts therefore reveals a changed parameter as well as a changed property, which is how the
    // tests prove that nothing was written.
    juce::String stateText() const { return processor->parameters.copyState().toXmlString(); }
    // Gives the value in the parameter's own units, not 0 to 1. The id must exist, because an
    // unknown one yields a null pointer that is dereferenced here.
    float plain (const juce::String& id) const { return processor->parameters.getRawParameterValue (id)->load(); }

    /** Loads a realtime engine into oscillator 0 (A) or 1 (B), which leaves it switched off. */
    void loadDiverUrorEngine (int oscillator)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE (processor->getDiverUrorCoordinator().selectEngine (state(), oscillator, "hme"));
    }

    std::unique_ptr<RouteWriteTarget> target;
};
} // namespace

TEST_F (RoutePublication, AFullMatrixTakesNoPublicationAndStaleDepthOrTextsDoNotHoldASlot)
{
    const auto eq = OMBRIX::Testing::addOeqInstance (*processor, 0, 2);

    // Slots count from 0 and parameter ids from 1, so slot 6 is MOD7. A fixed destination in each
    // slot leaves none free.
    for (int slot = 0; slot < kNumModulationSlots; ++slot)
        setParameter ("MOD" + juce::String (slot + 1) + "_DST", 9.0f);

    // With the engine loaded, the full matrix is the only reason left for the Diver Uror
    // publication to be refused.
    loadDiverUrorEngine (0);
    const auto before = stateText();
    EXPECT_EQ (publishGrainRoute (*target, 1, 4, {}, {}), -1);
    EXPECT_EQ (publishOeqRoute (*target, 1, 8, eq, {}, {}), -1);
    EXPECT_EQ (publishForgeLiveRoute (*target, 1, 3, {}, {}), -1);
    EXPECT_EQ (stateText(), before);

    // Destination 0 alone frees the slot. The depth and the display text are left behind on
    // purpose, to show that neither makes it count as taken.
    setParameter ("MOD7_DST", 0.0f);
    setParameter ("MOD7_DEPTH", 0.7f);
    state().setProperty ("MOD7_DISPLAY", "stale", nullptr);
    EXPECT_EQ (publishGrainRoute (*target, 0, 4, "OSC1_GRAIN_SCAN", {}), 6);

    const auto grain = readModulationSlot (processor->parameters, 6);
    EXPECT_EQ (grain.kind, ModulationRoute::Kind::Grain);
    EXPECT_TRUE (grain.isIncomplete); // a grain route from source 0 is written, incomplete
    // Publishing overwrites the stale depth with 0, and the empty display text passed in removes
    // the old property.
    EXPECT_FLOAT_EQ (plain ("MOD7_DEPTH"), 0.0f);
    EXPECT_FALSE (state().hasProperty ("MOD7_DISPLAY"));
    EXPECT_EQ (state().getProperty ("MOD7_PARAM_ID").toString(), "OSC1_GRAIN_SCAN");
}

TEST_F (RoutePublication, EqRoutesNeedARealSourceAndAnInstanceThatIsThereOnce)
{
    const auto eq = OMBRIX::Testing::addOeqInstance (*processor, 0, 2);
    const auto before = stateText();

    // One condition is broken per call: source 0, band destinations 0 and 31 on either side of the
    // range, an unknown instance, and an empty instance id.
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
    // Destination 8 splits into band and setting: (8 - 1) / 5 = 1 is the second band, and (8 - 1)
    // % 5 = 2 is its gain. The 2 after the prefix is the lane.
    EXPECT_EQ (state().getProperty ("MOD1_PARAM_ID").toString(), "vavavovuz_2_oeq_b2_gain");

    OeqTarget written;
    // Slot 5 is written directly, without the search for a free one. Empty texts are filled with
    // generated ones, where lane 2 reads as L3, and the last argument receives the resolved
    // target.
    ASSERT_TRUE (writeOeqRouteState (state(), 5, eq, 8, {}, {}, &written));
    EXPECT_EQ (state().getProperty ("MOD6_DISPLAY").toString(), "Ombrix EQ 1 / L3 / B2 Gain");
    EXPECT_EQ (written.paramId, "vavavovuz_2_oeq_b2_gain");
    // Texts given by the caller win over the generated ones, and the output pointer may be null.
    ASSERT_TRUE (writeOeqRouteState (state(), 5, eq, 8, "OWN_ID", "Own", nullptr));
    EXPECT_EQ (state().getProperty ("MOD6_DISPLAY").toString(), "Own");
    EXPECT_EQ (state().getProperty ("MOD6_PARAM_ID").toString(), "OWN_ID");
    EXPECT_FALSE (writeOeqRouteState (state(), 5, "no-such-eq", 8, {}, {}, nullptr));

    // An instance id that occurs twice in the chain is ambiguous: nothing is written.
    auto chain = state().getChildWithName ("VavavovuzChain");
    // A tree node can have only one parent, so the duplicate has to be a copy; it carries the same
    // instance id.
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
    // A freed slot rests at depth -1, whereas a published route starts at 0. The depth thus tells
    // a freed slot from one that was kept.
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
    // The default of -1 makes a missing lane property fail here, so this proves that lane 2 was
    // kept.
    EXPECT_EQ ((int) state().getProperty ("MOD2_LANE", -1), 2);

    // Slot 0 was freed above, so the search finds it again ahead of the slots after it.
    ASSERT_EQ (publishOeqRoute (*target, 6, 13, eq, {}, {}), 0);
    setParameter ("MOD1_GRAIN_DST", 2.0f);
    clearOeqModulationSlot (*target, 0);
    EXPECT_EQ (readModulationSlot (processor->parameters, 0).kind, ModulationRoute::Kind::Grain);
    EXPECT_FALSE (state().getProperty ("MOD1_PARAM_ID").toString().contains ("_oeq_"));
    EXPECT_FALSE (state().getProperty ("MOD1_DISPLAY").toString().startsWithIgnoreCase ("OMBRIX EQ"));

    // Index 32 is outside the matrix: clearing it does nothing and assigning to it reports false.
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
    // Runs the message loop for three times the commit delay, so that a deferred undo commit has
    // happened before the test goes on. Without this wait between edits, the step count could not
    // show where one edit ends and the next begins.
    const auto settle = []
    { juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * UndoHistory::kDeferredCommitDelayMs); };
    // Lets the commits caused by adding the EQ finish first, so they do not count among the steps
    // measured below.
    settle();
    const auto stepsBefore = history.getUndoStack().size();

    ASSERT_EQ (publishGrainRoute (*target, 1, 4, {}, {}), 0);
    settle();
    ASSERT_EQ (publishOeqRoute (*target, 16, 8, eq, {}, {}), 1);
    settle();
    clearOeqModulationSlot (*target, 1);
    settle();
    EXPECT_EQ (history.getUndoStack().size(), stepsBefore + 3);

    // Undo runs backwards through the three edits: first the removal, then the EQ publication in
    // slot 1, last the grain publication in slot 0.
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
        // An inactive slot could still hold leftover text, so the property is checked as well.
        EXPECT_FALSE (state().hasProperty ("MOD" + juce::String (slot + 1) + "_PARAM_ID")) << slot;
    }
}

TEST_F (RoutePublication, DiverUrorRoutesNeedACoordinatorTheSidesEngineAndARealSource)
{
    // Destinations up to 24 depend on oscillator A's engine and those from 25 on B's, so
    // destination 25 must be refused while 24 is accepted below.
    loadDiverUrorEngine (0); // oscillator A only
    const auto before = stateText();

    // Each row breaks one condition and keeps the rest valid, so a refusal can be put down to that
    // condition. Source 26 is just past 25, which is accepted further down.
    const struct
    {
        const char* what;
        int source, destination;
    } refused[] = { { "source Off", 0, 3 }, { "destination 0", 1, 0 }, { "destination 49", 1, 49 }, { "source 26", 26, 3 }, { "B has no engine", 1, 25 } };

    for (const auto& r : refused)
        EXPECT_EQ (publishForgeLiveRoute (*target, r.source, r.destination, {}, {}), -1) << r.what;

    // Only the copy loses its coordinator; the fixture's target is needed intact for the
    // publications that follow.
    auto withoutCoordinator = *target;
    withoutCoordinator.diverUror = nullptr;
    EXPECT_EQ (publishForgeLiveRoute (withoutCoordinator, 1, 3, {}, {}), -1);
    EXPECT_EQ (stateText(), before);

    // The source is written last, after the depth and the destination (slot 0 holds a route).
    setParameter ("MOD1_DST", 9.0f);
    juce::StringArray order;
    // Notes the id of each reported parameter change in order. It holds a reference to the list,
    // which must therefore outlive it.
    struct OrderRecorder : juce::AudioProcessorValueTreeState::Listener
    {
        explicit OrderRecorder (juce::StringArray& ids) : written (ids) {}
        void parameterChanged (const juce::String& id, float) override { written.add (id); }
        juce::StringArray& written;
    } recorder (order);

    for (const char* id : { "MOD2_SRC", "MOD2_DEPTH", "MOD2_FL_DST" })
        processor->parameters.addParameterListener (id, &recorder);

    ASSERT_EQ (publishForgeLiveRoute (*target, 4, 24, {}, {}), 1);
    // The parameter tree keeps plain pointers to its listeners, so the recorder has to be taken
    // off before it goes out of scope.
    for (const char* id : { "MOD2_SRC", "MOD2_DEPTH", "MOD2_FL_DST" })
        processor->parameters.removeParameterListener (id, &recorder);

    // Stops the test here if nothing was recorded, since the next line reads the last entry.
    ASSERT_FALSE (order.isEmpty());
    EXPECT_EQ (order[order.size() - 1], "MOD2_SRC");
    // Drops each source entry, so the exact comparison shows that depth came before destination
    // and that both were reported once.
    order.removeString ("MOD2_SRC");
    EXPECT_EQ (order.joinIntoString (" "), "MOD2_DEPTH MOD2_FL_DST");
    const auto route = readModulationSlot (processor->parameters, 1);
    EXPECT_TRUE (route.isActive);
    EXPECT_EQ (route.kind, ModulationRoute::Kind::ForgeLive);
    EXPECT_EQ (route.source, 4);
    EXPECT_EQ (slotForgeLiveDestination (processor->parameters, 1), 24);
    EXPECT_FLOAT_EQ (plain ("MOD2_DEPTH"), 0.0f);
    // The default is 0, so a missing property would fail: this kind of route writes lane -1
    // explicitly.
    EXPECT_EQ ((int) state().getProperty ("MOD2_LANE", 0), -1);
    EXPECT_FALSE (state().hasProperty ("MOD2_PARAM_ID"));

    // Destination 25 asks about oscillator B's engine.
    loadDiverUrorEngine (1);
    ASSERT_EQ (publishForgeLiveRoute (*target, 25, 25, "FL_B_P01", "DIVER UROR B / Tone"), 2);
    EXPECT_EQ (state().getProperty ("MOD3_PARAM_ID").toString(), "FL_B_P01");
    EXPECT_EQ (state().getProperty ("MOD3_DISPLAY").toString(), "DIVER UROR B / Tone");
    // Reading a slot outside the matrix gives 0, the same as no destination.
    EXPECT_EQ (slotForgeLiveDestination (processor->parameters, 32), 0);
}

TEST_F (RoutePublication, TakingOutADiverUrorTargetKeepsAnotherTargetOrFreesTheSlot)
{
    loadDiverUrorEngine (0);
    ASSERT_EQ (publishForgeLiveRoute (*target, 3, 7, "FL_A_P07", "Diver Uror A / Drive"), 0);
    ASSERT_EQ (publishForgeLiveRoute (*target, 5, 8, "FL_A_P08", "DIVER UROR A / Fold"), 1);

    // The Diver Uror destination was this slot's only target, so the whole slot is freed, with its
    // depth back at -1 and its lane and texts removed.
    clearModulationSlot (*target, 0);
    EXPECT_TRUE (readModulationSlot (processor->parameters, 0).isEmpty);
    EXPECT_FLOAT_EQ (plain ("MOD1_DEPTH"), -1.0f);
    for (const char* key : { "MOD1_LANE", "MOD1_PARAM_ID", "MOD1_DISPLAY" })
        EXPECT_FALSE (state().hasProperty (key)) << key;

    // A slot that also holds a fixed destination stays that route; only its Diver Uror texts go.
    setParameter ("MOD2_DST", 9.0f);
    clearModulationSlot (*target, 1);
    const auto kept = readModulationSlot (processor->parameters, 1);
    EXPECT_EQ (kept.kind, ModulationRoute::Kind::Destination);
    EXPECT_EQ (kept.source, 5);
    // The Diver Uror number itself must be 0 too; the kind alone would not show whether it was
    // still stored beneath the fixed destination.
    EXPECT_EQ (kept.forgeLiveDestination, 0);
    EXPECT_FLOAT_EQ (plain ("MOD2_DEPTH"), 0.0f);
    EXPECT_FALSE (state().hasProperty ("MOD2_PARAM_ID"));
    EXPECT_FALSE (state().hasProperty ("MOD2_DISPLAY"));

    // Texts of the other target stay: only "FL_" ids and "DIVER UROR" displays belong to the Diver Uror one.
    ASSERT_EQ (publishForgeLiveRoute (*target, 6, 9, "FILTER1_RESO", "Reso 1"), 0);
    // A grain destination beside the Diver Uror one gives the slot something to keep when it is
    // cleared.
    setParameter ("MOD1_GRAIN_DST", 2.0f);
    clearModulationSlot (*target, 0);
    EXPECT_EQ (readModulationSlot (processor->parameters, 0).kind, ModulationRoute::Kind::Grain);
    EXPECT_EQ (state().getProperty ("MOD1_PARAM_ID").toString(), "FILTER1_RESO");
    EXPECT_EQ (state().getProperty ("MOD1_DISPLAY").toString(), "Reso 1");

    // Indices on both sides of the matrix are ignored, and the unchanged state text shows that no
    // other slot was touched instead.
    const auto before = stateText();
    clearModulationSlot (*target, 32);
    clearModulationSlot (*target, -1);
    EXPECT_EQ (stateText(), before);
}
