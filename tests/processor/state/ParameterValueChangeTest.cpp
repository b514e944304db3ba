// Telling a state that differs from the live one only in parameter values,
// and writing those values into the live tree in place: a table of edits
// that must send a restore the whole way, and the in-place write moving the
// parameters with it.
#include <gtest/gtest.h>

#include "processor/state/ParameterValueChange.h"
#include "processor/state/TreeStateOwner.h"

#include <functional>

namespace
{
// A module's number with more digits than its saved text keeps.
constexpr double kModuleSize = 1234.5678901234567;

// The edits below reach the children by index: 0 is parameter A, 1 is B and 2 is the chain, whose
// child 0 is the slot. A child added here or put in another place shifts them all.
juce::ValueTree sound()
{
    juce::ValueTree state ("PARAMS_V2");
    state.setProperty ("cutoffEnvLawVersion", 2, nullptr);

    for (const auto* id : { "A", "B" })
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", 0.5, nullptr);
        state.appendChild (param, nullptr);
    }

    juce::ValueTree chain ("VavavovuzChain");
    // The size is stored as a number, as in a live tree, while a state read from a file holds
    // text. The table compares the two forms.
    chain.appendChild (juce::ValueTree ("Slot").setProperty ("type", "Reverb", nullptr).setProperty ("size", kModuleSize, nullptr),
                       nullptr);
    state.appendChild (chain, nullptr);
    return state;
}
} // namespace

TEST (ParameterValueChange, OnlyAChangeOfParameterValuesIsTold)
{
    struct Case
    {
        const char* what;
        // The tree is passed by reference because the last edit assigns a whole new tree; on a
        // copy that would leave the caller's tree as it was.
        std::function<void (juce::ValueTree&)> edit;
        bool onlyValues;
    };

    // An edit passes only if the same parameters stand in the same order and everything else is
    // equal. Numbers and their saved text count as equal, even where the text of kModuleSize has
    // lost digits, but "1234.5" is a real change. Moving child 0 to 2 turns A, B, chain into B,
    // chain, A and fails although no value differs.
    const Case cases[] = {
        { "nothing", [] (juce::ValueTree&) {}, true },
        { "a value", [] (juce::ValueTree& s)
          { s.getChild (1).setProperty ("value", 0.25, nullptr); },
          true },
        { "the same value as text", [] (juce::ValueTree& s)
          { s.getChild (0).setProperty ("value", "0.5", nullptr); },
          true },
        { "a parameter's id", [] (juce::ValueTree& s)
          { s.getChild (1).setProperty ("id", "C", nullptr); },
          false },
        { "a parameter's value missing", [] (juce::ValueTree& s)
          { s.getChild (1).removeProperty ("value", nullptr); },
          false },
        { "a parameter more", [] (juce::ValueTree& s)
          { s.addChild (juce::ValueTree ("PARAM").setProperty ("id", "C", nullptr), 2, nullptr); },
          false },
        { "the children's order", [] (juce::ValueTree& s)
          { s.moveChild (0, 2, nullptr); },
          false },
        { "a property of the tree", [] (juce::ValueTree& s)
          { s.setProperty ("cutoffEnvLawVersion", 1, nullptr); },
          false },
        { "a property more", [] (juce::ValueTree& s)
          { s.setProperty ("OSC1_IS_MUTATED", true, nullptr); },
          false },
        { "a module's number as the text it is saved as", [] (juce::ValueTree& s)
          { s.getChild (2).getChild (0).setProperty ("size", juce::var (kModuleSize).toString(), nullptr); },
          true },
        { "a module's number changed", [] (juce::ValueTree& s)
          { s.getChild (2).getChild (0).setProperty ("size", "1234.5", nullptr); },
          false },
        { "a module's property more", [] (juce::ValueTree& s)
          { s.getChild (2).getChild (0).setProperty ("mix", 0.5, nullptr); },
          false },
        { "another child", [] (juce::ValueTree& s)
          { s.getChild (2).getChild (0).setProperty ("type", "Delay", nullptr); },
          false },
        { "another root", [] (juce::ValueTree& s)
          { s = juce::ValueTree ("OTHER"); },
          false },
    };

    for (const auto& c : cases)
    {
        // The builder is called twice because copies of a juce::ValueTree share their data: an
        // edit to a copy of the live tree would change both sides and hide the difference.
        const auto live = sound();
        auto incoming = sound();
        c.edit (incoming);
        EXPECT_EQ (ombrix::differsOnlyInParameterValues (live, incoming), c.onlyValues) << c.what;
    }
}

TEST (ParameterValueChange, AChildSetAsideIsLeftOutWhereverItStands)
{
    const juce::Identifier engines { "OBFL_RDNA" };
    // The index -1 appends the child at the end.
    const auto withEngine = [] (juce::ValueTree s, const char* engine, int at)
    {
        s.addChild (juce::ValueTree ("OBFL_RDNA").setProperty ("engineId", engine, nullptr), at, nullptr);
        return s;
    };

    // The live children are A, engine, B, chain, but the incoming ones are A, B, chain, engine.
    // Comparing by index would set the engine against B, so the child set aside has to be skipped
    // on each side separately.
    const auto live = withEngine (sound(), "hme", 1);
    EXPECT_TRUE (ombrix::differsOnlyInParameterValues (live, withEngine (sound(), "forge.glassy_pad", -1), engines))
        << "another engine, saved at the end";
    EXPECT_TRUE (ombrix::differsOnlyInParameterValues (live, sound(), engines)) << "no engine at all";
    EXPECT_FALSE (ombrix::differsOnlyInParameterValues (live, withEngine (sound(), "forge.glassy_pad", -1)))
        << "unless set aside, it is a child like any other";

    auto otherModule = withEngine (sound(), "hme", 1);
    // The engine at index 1 pushes the chain from 2 to 3.
    otherModule.getChild (3).getChild (0).setProperty ("type", "Delay", nullptr);
    EXPECT_FALSE (ombrix::differsOnlyInParameterValues (live, otherModule, engines)) << "the other children still count";
}

TEST (ParameterValueChange, TheLiveTreeTakesTheDifferingValuesAndItsParametersFollow)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> ("A", "A", 0.0f, 1.0f, 0.5f));
    layout.add (std::make_unique<juce::AudioParameterFloat> ("B", "B", 0.0f, 1.0f, 0.5f));
    OMBRIX::Testing::TreeOwner owner (std::move (layout));
    auto& parameters = owner.state;
    // copyState() first brings the tree up to date with the parameters, then returns a separate
    // copy, so both PARAM children hold their current values.
    const auto live = parameters.copyState();

    // A deep copy is needed here; a plain copy would share its data with the other tree.
    auto incoming = live.createCopy();
    incoming.getChildWithProperty ("id", "B").setProperty ("value", 0.25, nullptr);
    ASSERT_TRUE (ombrix::differsOnlyInParameterValues (parameters.state, incoming));

    // This is a second handle on the same data, not a snapshot. The == below asks whether both
    // still refer to one tree, so swapping in a new tree would fail even with equal content.
    const auto before = parameters.state;
    // The result counts the values written: A is 0.5 on both sides and is left alone, B goes from
    // 0.5 to 0.25, which makes 1.
    EXPECT_EQ (ombrix::writeDifferingParameterValues (parameters.state, incoming), 1);
    EXPECT_TRUE (parameters.state == before) << "the same tree, changed in place";
    // The parameter state listens to its own tree, so the write into the tree moves the parameter
    // without a separate call.
    EXPECT_FLOAT_EQ (parameters.getRawParameterValue ("B")->load(), 0.25f);
    EXPECT_FLOAT_EQ (parameters.getRawParameterValue ("A")->load(), 0.5f);
    // A second write finds nothing left to change and returns 0.
    EXPECT_EQ (ombrix::writeDifferingParameterValues (parameters.state, incoming), 0);
}
