// The FX chain's state children: a state without them gets the defaults, a
// state that has them keeps them, and replacing a child removes every older
// child of its type.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzState.h"

TEST (VavavovuzState, EnsureAddsOnlyTheMissingDefaults)
{
    juce::ValueTree state ("PARAMS_V2");
    juce::ValueTree ownChain ("VavavovuzChain");
    ownChain.setProperty ("version", 1, nullptr);
    ownChain.appendChild (juce::ValueTree ("Slot"), nullptr);
    state.appendChild (ownChain, nullptr);

    Vavavovuz::ensureVavavovuzStateChildren (state);

    EXPECT_EQ (state.getChildWithName ("VavavovuzChain"), ownChain);
    const auto ui = state.getChildWithName ("VavavovuzUI");
    ASSERT_TRUE (ui.isValid());
    EXPECT_EQ ((int) ui["version"], 1);
    EXPECT_EQ ((int) ui["focusedIndex"], -1);
    EXPECT_EQ (ui.getNumChildren(), 0);
}

TEST (VavavovuzState, CaptureOfAnEmptyChainReplacesEveryOlderCapture)
{
    juce::ValueTree state ("PARAMS_V2");
    state.appendChild (juce::ValueTree ("VavavovuzModuleStates"), nullptr);
    state.appendChild (juce::ValueTree ("VavavovuzModuleStates"), nullptr);

    VavavovuzEngine engine;
    Vavavovuz::captureModuleStates (state, engine);

    ASSERT_EQ (state.getNumChildren(), 1);
    const auto captured = state.getChild (0);
    EXPECT_TRUE (captured.hasType ("VavavovuzModuleStates"));
    EXPECT_EQ ((int) captured["version"], 1);
    EXPECT_EQ (captured.getNumChildren(), 0);
    EXPECT_EQ (captured.getNumProperties(), 12);
    EXPECT_EQ ((int) captured["activeOrdinal_Distortion"], -1);
    EXPECT_EQ ((int) captured["activeOrdinal_OmbrixEQ"], -1);
}
