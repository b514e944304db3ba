// The FX rack as the FX panel holds it: chain edits made through the
// ModularFXEngine interface reach the rack's own engine, and an unknown id or
// an out-of-range move changes nothing.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

TEST (FxRack, ChainEditsThroughTheEngineInterfaceReachTheRacksEngine)
{
    TarnwickAudioProcessor processor;
    auto& rack = processor.getFxRack();
    ModularFXEngine& chain = rack;
    auto* engine = rack.getFxEngine();
    ASSERT_NE (engine, nullptr);
    const auto modulesBefore = engine->getNumModules();

    const auto chorus = chain.addModule (0, "Chorus");
    const auto phaser = chain.addModule (1, "Phaser");
    ASSERT_FALSE (chorus.isEmpty());
    ASSERT_FALSE (phaser.isEmpty());
    EXPECT_EQ (engine->getNumModules(), modulesBefore + 2);
    EXPECT_EQ (engine->getSlot (0).id, chorus);

    chain.moveModule (0, 1);
    EXPECT_EQ (engine->getSlot (1).id, chorus);
    chain.moveModule (0, 99);
    EXPECT_EQ (engine->getSlot (0).id, phaser);

    chain.setModuleBypassed (chorus, true);
    EXPECT_TRUE (engine->getSlot (1).bypassed);

    chain.removeModule ("no such module");
    EXPECT_EQ (engine->getNumModules(), modulesBefore + 2);
    chain.removeModule (chorus);
    chain.syncChain();
    EXPECT_EQ (engine->getNumModules(), modulesBefore + 1);
    EXPECT_EQ (engine->getSlot (0).id, phaser);
}
