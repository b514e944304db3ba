// The display publisher on its own: whether the displays are wanted (an
// open editor, any number of readers), and a block's publication, which
// renders the previews only when it gets the oscillator-table lock without
// waiting, allocates nothing and takes no other lock.
#include <gtest/gtest.h>

#include "engine/EngineSettings.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/voice/Synth.h"
#include "engine/wavetable/WavetableSet.h"
#include "engine/modulation/GlobalLfoBank.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"
#include "platform/MessageThreadTicks.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace OMBRIX::Voice;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Modulation;

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
// Both oscillators preview the same flat table; counts the lookups.
class FlatPreviewTables : public DisplayPublisher::PreviewTables
{
public:
    // One frame at a constant 0.5. Once rendered, it gives a preview with a peak above 0, so a
    // peak of 0 means that the preview was never drawn.
    FlatPreviewTables()
    {
        const std::vector<float> frame ((size_t) OMBRIX::kWavetableFrameSize, 0.5f);
        table.assignFrames (frame, "Flat");
    }

    // Returns a pointer to the member, so this object has to outlive the publisher that uses it.
    // The const override is also why the counter is mutable.
    const WavetableSet* findPreviewTable (size_t) const noexcept override
    {
        ++lookups;
        return &table;
    }

    mutable int lookups = 0;
    WavetableSet table;
};

class DisplayPublisherBlock : public ::testing::Test
{
protected:
    // Publishes directly, without asking isWanted, so the tests of this fixture need no reader.
    void publish() { publisher.publishBlock ({ synth, settings, lfos, modWheel, fxEngine }); }

    float previewPeak (int oscillator) const
    {
        const auto& frame = publisher.getTelemetry().getOscillatorPreviewFrame (oscillator);
        return frame.getMagnitude (0, 0, frame.getNumSamples());
    }

    // The lock and the tables are declared before the publisher that is built on them, so they are
    // destroyed after it. fxEngine and fxEngineTicks below follow the same order.
    juce::CriticalSection tableLock;
    FlatPreviewTables tables;
    DisplayPublisher publisher { tableLock, tables };
    Synth synth;
    EngineSettings settings;
    GlobalLfoBank lfos;
    std::atomic<float> modWheel { 0.0f };
    VavavovuzEngine fxEngine;
    OMBRIX::Platform::MessageThreadTicks fxEngineTicks { fxEngine };
};
} // namespace

TEST (DisplayPublisher, TheDisplaysAreWantedWhileAnEditorIsOpenOrAReaderIsAnnounced)
{
    juce::CriticalSection tableLock;
    FlatPreviewTables tables;
    DisplayPublisher publisher { tableLock, tables };
    EXPECT_FALSE (publisher.isWanted());

    {
        const DisplayReader first (publisher);

        {
            // Readers are counted: with this one there are two, and when it goes one is left,
            // which is enough to keep the displays wanted.
            const DisplayReader second (publisher);
            EXPECT_TRUE (publisher.isWanted());
        }

        EXPECT_TRUE (publisher.isWanted()) << "one reader is still there";
    }

    EXPECT_FALSE (publisher.isWanted());
    // With no reader left, the editor flag alone has to switch the displays on and off.
    publisher.setEditorShown (true);
    EXPECT_TRUE (publisher.isWanted());
    publisher.setEditorShown (false);
    EXPECT_FALSE (publisher.isWanted());
}

TEST_F (DisplayPublisherBlock, SkipsThePreviewsWhileTheTableLockIsHeldAndOtherwiseNeitherWaitsNorAllocates)
{
    {
        // Another thread holds the lock, as the message thread does while it installs a table.
        std::atomic<bool> held { false };
        std::atomic<bool> release { false };
        std::thread installer ([&]
                               {
                                   const juce::ScopedLock sl (tableLock);
                                   held = true;

                                   while (! release)
                                       std::this_thread::yield(); });

        // Publishing before the other thread owns the lock would let the previews be rendered, so
        // the test waits for held first.
        while (! held)
            std::this_thread::yield();

        // The lock is let go only after this call has returned, so a publishBlock that waited for
        // it would never come back.
        publish();
        release = true;
        installer.join();
    }

    EXPECT_EQ (tables.lookups, 0) << "no table is looked up without the lock";
    EXPECT_EQ (previewPeak (0), 0.0f);

    // Both counters start after the helper thread has been joined, so they see neither its lock
    // nor its allocations. The table lock is permitted before publishing, which has its two tries
    // counted apart from other locks.
    OMBRIX::Testing::ScopedLockCounter locks;
    locks.permitTryLock (tableLock);
    OMBRIX::Testing::ScopedAllocationCounter allocations;
    publish();
    EXPECT_EQ (allocations.count(), 0);
    EXPECT_EQ (locks.count(), 0) << "no lock but the table lock, and that one only tried";
    EXPECT_EQ (locks.permittedTryLocks(), 2) << "once per oscillator";

    // The skipped block added no lookup, so this one block accounts for both, one per oscillator.
    EXPECT_EQ (tables.lookups, 2);
    EXPECT_GT (previewPeak (0), 0.0f);
    EXPECT_GT (previewPeak (1), 0.0f);

    DelayTapFrame frame;
    EXPECT_FALSE (publisher.readDelayTapFrame (frame)) << "no Delay in the chain, no frame";
}
