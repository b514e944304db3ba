// The EQ modules of the FX chain as route targets: which are listed, how they
// are numbered and shown, and what an EQ destination of one of them is.
#include "support/ProcessorFixture.h"

#include "support/OeqInstances.h"
#include "ui/modulation/OeqTargets.h"

using namespace OMBRIX::UI;

namespace
{
// Adds EQ modules to the processor's chain and hands out the state in which the functions under
// test look them up. The tests list the modules, then resolve an instance id and a destination
// number to a band parameter, with the failing cases beside the good ones.
class OeqTargets : public ProcessorFixture
{
protected:
    juce::String addEq (int position, int lane) { return OMBRIX::Testing::addOeqInstance (*processor, position, lane); }

    // Returned by value, yet still a handle to the processor's own tree, so edits made through it
    // are real ones.
    juce::ValueTree state() const { return processor->parameters.state; }
};
} // namespace

TEST_F (OeqTargets, ListsEqModulesInChainOrderNumberedAndShownWithTheirLane)
{
    // The first module has the higher lane, so the order below can only come from the chain. The
    // number in the name is the place in the list and L is the lane plus one: lane 4 reads "L5".
    const auto first = addEq (0, 4);
    const auto second = addEq (1, 1);

    const auto instances = collectOeqInstances (state());
    ASSERT_EQ (instances.size(), 2u);
    EXPECT_EQ (instances[0].oeqInstanceId, first);
    EXPECT_EQ (instances[0].display, "Ombrix EQ 1 / L5");
    EXPECT_EQ (instances[1].oeqInstanceId, second);
    EXPECT_EQ (instances[1].lane, 1);
    EXPECT_EQ (instances[1].display, "Ombrix EQ 2 / L2");

    // A module without its lane is not listed and cannot be resolved.
    auto chain = state().getChildWithName ("VavavovuzChain");
    // Removing a property leaves the list of children alone, so the loop may go on over it.
    for (auto slot : chain)
        if (slot.getProperty ("oeqInstanceId").toString() == first)
            slot.removeProperty ("namespaceLane", nullptr);

    ASSERT_EQ (collectOeqInstances (state()).size(), 1u);
    // The remaining module moves up from 2 to 1 while its lane stays: the shown number is no
    // lasting name for an instance, only the id is.
    EXPECT_EQ (collectOeqInstances (state())[0].display, "Ombrix EQ 1 / L2");
    OeqTarget target;
    EXPECT_FALSE (resolveOeqTarget (state(), first, 8, target));
    EXPECT_EQ (target.oeqDestination, 0);
}

TEST_F (OeqTargets, ResolvesABandParameterOfAnInstance)
{
    const auto eq = addEq (0, 2);

    OeqTarget gain;
    ASSERT_TRUE (resolveOeqTarget (state(), eq, 8, gain));
    // Destinations count from 1 with five parameters to a band: 8 - 1 = 7 is band 1, parameter 2,
    // shown as "B2 Gain". Likewise 30 gives 29, band 5, parameter 4. The text counts lanes from 1,
    // the parameter id from 0.
    EXPECT_EQ (gain.display, "Ombrix EQ 1 / L3 / B2 Gain");
    EXPECT_EQ (gain.paramId, "vavavovuz_2_oeq_b2_gain");
    EXPECT_EQ (gain.band, 1);
    EXPECT_EQ (gain.bandParameter, 2);

    OeqTarget last;
    ASSERT_TRUE (resolveOeqTarget (state(), eq, 30, last));
    EXPECT_EQ (last.band, 5);
    EXPECT_EQ (last.bandParameter, 4);
    EXPECT_EQ (last.label, "Dyn Amount");
    EXPECT_TRUE (last.display.endsWith ("B6 Dyn Amount"));
    EXPECT_TRUE (last.paramId.endsWith ("b6_dyn_amt"));

    for (const int outside : { 0, 31 })
    {
        OeqTarget untouched;
        EXPECT_FALSE (resolveOeqTarget (state(), eq, outside, untouched));
        // A destination outside 1 to 30 leaves the target at its defaults.
        EXPECT_EQ (untouched.lane, -1);
    }

    OeqTarget unknown;
    EXPECT_FALSE (resolveOeqTarget (state(), "no-such-eq", 8, unknown));

    const std::pair<int, const char*> suffixes[] = { { 1, "b1_freq" }, { 7, "b2_q" }, { 30, "b6_dyn_amt" }, { 0, "" }, { 31, "" } };
    for (const auto& [v, suffix] : suffixes)
        EXPECT_EQ (oeqBandParamSuffix (v), juce::String (suffix)) << v;
}
