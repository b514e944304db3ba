/*
    The fixture of the FX module panel tests: an editor over a prepared
    processor, the context a panel is built with, and modules appended to
    the processor's FX chain, on the lowest free lane or on a chosen one.
    The modules are not running: a test drives one with feedFxModule. The
    panels run by an activity clock the test steps by hand (or it calls
    their ticks itself).
*/
#pragma once

#include "../editor/EditorTestFixture.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/FxPanelContext.h"

#include <gtest/gtest.h>

namespace OMBRIX::Testing
{
class FxPanelTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
        processor->prepareToPlay (48000.0, 512);
    }

    Vavavovuz::VavavovuzEngine& fx() { return *processor->getFxRack().getFxEngine(); }
    Vavavovuz::FxPanelContext context() { return { *editor, processor->parameters, &fx(), &processor->getDisplayPublisher(), clock.clock }; }
    /** Appends a module and returns its chain position. */
    int add (const juce::String& type)
    {
        processor->getFxRack().addModule (fx().getNumModules(), type);
        return fx().getNumModules() - 1;
    }
    /** Appends a module on the lane (which must be free) and returns its chain position. */
    int addOnLane (const juce::String& type, int lane)
    {
        EXPECT_FALSE (fx().addModuleAt (fx().getNumModules(), type, lane).isEmpty());
        EXPECT_EQ (laneAt (fx().getNumModules() - 1), lane);
        return fx().getNumModules() - 1;
    }
    int laneAt (int position) { return fx().getSlot (position).lane; }

    SteppedActivityClock clock;
};
} // namespace OMBRIX::Testing
