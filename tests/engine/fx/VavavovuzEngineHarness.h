// Shared by the FX engine tests: a change-message counter, and the check
// that the audio side's chain holds exactly what the slot table says.
#pragma once

#include "engine/fx/VavavovuzEngine.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace FxTest
{
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

/** Runs the message loop long enough for pending change messages and at least one tick of the engine's timer. */
inline void pumpMessages (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** True when the audio-side chain equals the slot table: ids, types, modules, lanes and bypass, in order. */
inline ::testing::AssertionResult viewsAgree (const Vavavovuz::VavavovuzEngine& engine)
{
    if (engine.getNumAudioModules() != engine.getNumModules())
        return ::testing::AssertionFailure() << engine.getNumAudioModules() << " audio modules, "
                                             << engine.getNumModules() << " slots";

    for (int i = 0; i < engine.getNumModules(); ++i)
    {
        const auto& slot = engine.getSlot (i);
        const auto& cell = engine.getAudioCell (i);

        if (slot.id != cell.id || slot.type != cell.type || slot.module != cell.module.get() || slot.lane != cell.lane
            || slot.bypassed != cell.bypassed || ! cell.inUse)
            return ::testing::AssertionFailure() << "position " << i << ": slot " << slot.id << " lane " << slot.lane
                                                 << (slot.bypassed ? " bypassed" : "") << ", cell " << cell.id
                                                 << " lane " << cell.lane << (cell.bypassed ? " bypassed" : "");
    }

    return ::testing::AssertionSuccess();
}
} // namespace FxTest
