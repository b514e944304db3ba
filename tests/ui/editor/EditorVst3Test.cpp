// The editor as a VST3 host meets it: the plug-in opens its editor at its
// logical size in a host window and closes it again, twice in a row.
#include <gtest/gtest.h>

#include "support/GuiHarness.h"
#include "support/Vst3TestHost.h"

namespace
{
using namespace OMBRIX::Testing;

TEST (EditorVst3, OpensAndClosesItsEditorInAHostWindow)
{
    juce::String error;
    auto plugin = loadOmbrixVst3 (48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_TRUE (plugin->hasEditor());

    GuiHarness gui;
    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorIfNeeded());
        ASSERT_NE (window, nullptr) << round;
        gui.show (*window);
        GuiHarness::pump (200);
        EXPECT_EQ (window->getWidth(), 1340) << round;
        EXPECT_EQ (window->getHeight(), 832) << round;
        EXPECT_TRUE (window->isShowing());
        window.reset();
        GuiHarness::pump (50);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }
    plugin->releaseResources();
    plugin.reset();
    pumpMessages (20);
}
} // namespace
