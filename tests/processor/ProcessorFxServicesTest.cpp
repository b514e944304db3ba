// What the processor adds around the FX modules of the spectral, slicer and
// six-band EQ types: the host learns the chain's latency after every edit
// (a Prism delays by 192 samples), the telemetry readers reach the active
// Fracture, and an EQ bound to the analyser service gets its spectra made
// at the device rate while the processor renders.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "processor/fx/FxTelemetryReaders.h"
#include "support/ProcessorFixture.h"

#include <thread>

using namespace OMBRIX;

using namespace Vavavovuz;

namespace
{
using ProcessorFxServices = ProcessorFixture;

// Runs the message loop for 30 ms on the calling thread, so that work an edit has posted there is
// done before a test reads the result.
void pumpMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}
} // namespace

TEST_F (ProcessorFxServices, TheHostLearnsTheChainsLatencyAfterEveryEdit)
{
    EXPECT_EQ (processor->getLatencySamples(), 0);

    const auto prism = processor->getFxRack().addModule (0, "Prism");
    // The sum expected below is the Prism's 192 alone, so the Chorus must add nothing to it.
    processor->getFxRack().addModule (1, "Chorus");
    pumpMessages();
    EXPECT_EQ (processor->getLatencySamples(), 192);

    // A bypassed module stays in the rack but must not count: 192 falls to 0, and comes back once
    // the bypass is lifted.
    processor->getFxRack().setModuleBypassed (prism, true);
    pumpMessages();
    EXPECT_EQ (processor->getLatencySamples(), 0);

    processor->getFxRack().setModuleBypassed (prism, false);
    pumpMessages();
    processor->prepareToPlay (kRate, kBlock);
    // No pump comes between, so the value has to stand when prepareToPlay returns.
    EXPECT_EQ (processor->getLatencySamples(), 192) << "prepareToPlay reports it too";

    processor->getFxRack().removeModule (prism);
    pumpMessages();
    EXPECT_EQ (processor->getLatencySamples(), 0);
}

TEST_F (ProcessorFxServices, TheTelemetryReadersReachTheActiveFracture)
{
    FractureTelemetryFrame frame;
    EXPECT_FALSE (readFractureTelemetry (*processor, frame));

    processor->getFxRack().addModule (0, "Fracture");
    render();
    EXPECT_TRUE (readFractureTelemetry (*processor, frame));

    // The rack holds a Fracture and no Parallax, so this reader must refuse instead of filling its
    // frame from another type of module.
    ParallaxTelemetryFrame parallax;
    EXPECT_FALSE (readParallaxTelemetry (*processor, parallax));
}

TEST_F (ProcessorFxServices, ABoundEqGetsSpectraAtTheDeviceRate)
{
    constexpr int lane = 3;
    constexpr uint64_t owner = 5, token = 6;
    auto& engine = *processor->getFxRack().getFxEngine();
    // Chain position 0 and lane 3 differ on purpose here: the module is looked up by lane, and the
    // same number picks the analyser slot.
    ASSERT_FALSE (engine.addModuleAt (0, "OmbrixEQ", lane).isEmpty());
    auto* eq = engine.findOeqAtLane ("OmbrixEQ", lane);
    ASSERT_NE (eq, nullptr);

    auto& analyzer = processor->getFxRack().getEqAnalyzer();
    ASSERT_TRUE (analyzer.bindSlot (lane, owner, token));
    analyzer.setSlotFlag (lane, OMBRIX::DSP::OmbrixEQAnalyzerService::SlotFlag::enabled, true);
    analyzer.setSlotVisibleCount (lane, 1);
    // The module gets the same lane, owner and token that bound the slot above.
    eq->bindAnalyser (&analyzer, lane, owner, token);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 0);
    OMBRIX::DSP::OeqAnalyzerFrame frame;
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;

    // A frame may take several blocks to arrive, so this renders and polls until one is read or
    // ten seconds have passed.
    while (! analyzer.readLatestFrame (lane, frame) && juce::Time::getMillisecondCounter() < deadline)
    {
        render (midi);
        // The note-on goes out with the first block only; with no note-off the note stays held
        // through the later ones.
        midi.clear();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    ASSERT_EQ (frame.slot, lane);
    EXPECT_EQ (frame.sampleRate, kRate);
    EXPECT_GT (*std::max_element (frame.preDb.begin(), frame.preDb.end()), -60.0f) << "the note's spectrum";

    OMBRIX::DSP::OeqAnalyzerSettings snapshot;
    ASSERT_TRUE (analyzer.readLatestSettings (lane, snapshot));
    // The test sets no band itself, so this is the type the module starts with.
    EXPECT_EQ (snapshot.bands[0].type, OeqBandType::LowShelf);
    EXPECT_GT (snapshot.sequence, 0u);

    eq->clearAnalyserBinding();
}
