// The R&D page's shared look across instances as a VST3 host meets it: two
// instances open and close their editors (each with its R&D page) a hundred
// times, overlapping, and the bundle is then released, which the look must
// not outlive nor precede.
#include <gtest/gtest.h>

#include "support/GuiHarness.h"
#include "support/Vst3TestHost.h"

namespace
{
using namespace OMBRIX::Testing;

TEST (RdPanelVst3, TwoInstancesOpenAndCloseTheirEditorsAHundredTimesAndUnload)
{
    juce::String error;
    auto first = loadOmbrixVst3 (48000.0, 512, error);
    ASSERT_NE (first, nullptr) << error;
    auto second = loadOmbrixVst3 (48000.0, 512, error);
    ASSERT_NE (second, nullptr) << error;

    GuiHarness gui;
    std::unique_ptr<juce::AudioProcessorEditor> kept (first->createEditorIfNeeded());
    ASSERT_NE (kept, nullptr);
    for (int round = 0; round < 100; ++round)
    {
        // The editors overlap: one instance's page lets go of the shared look while the other's holds it.
        auto& opening = round % 2 == 0 ? *second : *first;
        std::unique_ptr<juce::AudioProcessorEditor> window (opening.createEditorIfNeeded());
        ASSERT_NE (window, nullptr) << round;
        if (round % 10 == 0)
        {
            gui.show (*window);
            GuiHarness::pump (20);
        }
        std::swap (kept, window);
        window.reset();
        EXPECT_EQ (opening.getActiveEditor(), kept.get()) << round;
    }
    kept.reset();
    GuiHarness::pump (50);
    EXPECT_EQ (first->getActiveEditor(), nullptr);
    EXPECT_EQ (second->getActiveEditor(), nullptr);
    first->releaseResources();
    second->releaseResources();
    first.reset();
    second.reset();
    pumpMessages (20);
}
} // namespace
