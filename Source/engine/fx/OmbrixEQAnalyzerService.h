/*
    OmbrixEQAnalyzerService: analyses the signal of each EQ module for its
    panel on the thread "OMBRIX EQ Analyzer", one analyser slot per FX lane.

    The processor holds one by value; it starts its thread in its constructor.
    The thread sleeps on its wake-up event and checks for exit at least every
    50 ms. The slots' spectra grow here; prepareToPlay re-arms the slots with
    the device rate.
*/
#pragma once

#include "platform/WorkerThreads.h"

#include "engine/EngineConstants.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace OMBRIX::DSP
{
class OmbrixEQAnalyzerService : private OMBRIX::WorkerThread
{
public:
    /** Creates the service with eight idle slots and starts its thread. */
    OmbrixEQAnalyzerService();
    ~OmbrixEQAnalyzerService() override;

    /** Takes the device rate (44100 unless finite and above 1000 Hz), re-arms every slot and wakes the worker. */
    void prepare (double sampleRate);

    /** The analysis rate in Hz. */
    double getSampleRate() const noexcept { return sampleRate.load(); }

    /** Time the thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 1500;

private:
    /** One EQ module's analyser. */
    struct Slot
    {
        std::atomic<std::uint32_t> generation { 0 };
        std::atomic<bool> active { false };
    };

    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<std::uint32_t> generation { 0 };
    std::array<Slot, kNumFxLanes> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixEQAnalyzerService)
};
} // namespace OMBRIX::DSP
