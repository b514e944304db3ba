// FX module lifetimes under AddressSanitizer: a module the audio side has
// taken out of its chain stays alive until the message thread's retire
// timer deletes it, and an engine destroyed with modules in every place (the
// cells, the command queue, the waiting edits and the retire queue) leaks
// none of them.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/VavavovuzEngineHarness.h"
#include "platform/MessageThreadTicks.h"

using namespace Vavavovuz;

TEST (FxEngineLifetime, ARetiredModuleLivesUntilTheTimerDeletesIt)
{
    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    engine.addModule (0, "Delay");
    engine.processPendingCommands();
    auto* delay = engine.getSlot (0).module;

    engine.removeModule (engine.getSlot (0).id);
    engine.processPendingCommands();
    EXPECT_EQ (engine.getNumAudioModules(), 0);

    // Still alive: reading it is no use after free.
    EXPECT_EQ (delay->getSampleRate(), 44100.0);

    FxTest::pumpMessages (3 * VavavovuzEngine::kTimerIntervalMs);
}

TEST (FxEngineLifetime, DestructionFreesModulesWhereverTheyAre)
{
    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    engine.prepareToPlay (FxTest::specFor());

    for (auto* type : { "Distortion", "EQ", "Delay", "Chorus" })
        engine.addModule (8, type);

    engine.processPendingCommands();

    // Into the retire queue, then into the command queue, then more than the queue holds.
    engine.removeModule (engine.getSlot (0).id);
    engine.removeModule (engine.getSlot (0).id);
    engine.processPendingCommands();

    for (int i = 0; i < 40; ++i)
    {
        engine.addModule (0, "Phaser");
        engine.removeModule (engine.getSlot (0).id);
    }

    while (engine.getNumModules() < 8)
        engine.addModule (0, "Chorus");

    EXPECT_GT (engine.getNumPendingCommands(), VavavovuzEngine::kCommandQueueSize);
}
