/*
    An EQ module inserted on an FX lane with its instance, as the FX page
    inserts one, for tests that address EQ bands as route targets.
*/
#pragma once

#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

namespace OMBRIX::Testing
{
/** Adds an EQ at the chain position on the lane; returns its instance id. */
inline juce::String addOeqInstance (OMBRIX::Processor::TarnwickAudioProcessor& processor, int position, int lane)
{
    auto& engine = *processor.getFxRack().getFxEngine();
    EXPECT_FALSE (engine.addModuleAt (position, "OmbrixEQ", lane).isEmpty());
    const auto id = processor.getFxRack().insertOeqInstance (position, lane);
    EXPECT_FALSE (id.isEmpty());
    return id;
}
} // namespace OMBRIX::Testing
