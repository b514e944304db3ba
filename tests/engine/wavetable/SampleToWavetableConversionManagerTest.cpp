// The conversion manager: job ids, what one job makes (cache files and a
// table), the newest job per oscillator as the only one that may deliver,
// a cancel that stops a running job, and results dropped once the manager
// is gone.
#include <gtest/gtest.h>

#include "engine/wavetable/SampleToWavetableConversionManager.h"
#include "engine/wavetable/WavetableSet.h"
#include "support/ScopedTestFolder.h"
#include "platform/MessageThreadDelivery.h"

#include <cmath>

using namespace OMBRIX::Wavetable;
using OMBRIX::Testing::ScopedTestFolder;

namespace
{
// Both channels hold the same sine. Taking i % period before scaling makes every cycle repeat
// sample for sample, so a long tone gathers no phase error.
std::shared_ptr<const OMBRIX::Sampling::SampleAsset> makeTone (int length, int period = 441)
{
    auto sample = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    sample->displayName = "tone.wav";
    // The hash is a fixed 64-character text that does not depend on the audio, so tones of
    // different lengths share it.
    sample->contentHash = juce::String::repeatedString ("12", 32);
    sample->numChannels = 2;
    sample->lengthSamples = length;
    sample->buffer.setSize (2, length);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            sample->buffer.setSample (c, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (i % period) / period));

    return sample;
}

OMBRIX::Conversion::ConversionOptions textureOptions (int frames = 64)
{
    OMBRIX::Conversion::ConversionOptions options;
    options.mode = OMBRIX::Conversion::Texture64;
    options.modeFlag = 1;
    options.textureFrameCount = frames;
    return options;
}

// Runs the message loop in 2 ms slices until done() holds or the time is up. Results arrive as
// messages, so without this loop no callback would run. A timeout is not reported, which is why
// callers check the outcome afterwards. The unsigned subtraction stays right when the millisecond
// counter wraps.
void pumpUntil (const std::function<bool()>& done, int timeoutMs = 20000)
{
    for (auto start = juce::Time::getMillisecondCounter(); ! done() && juce::Time::getMillisecondCounter() - start < (juce::uint32) timeoutMs;)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
}

class ConversionManagerTest : public ::testing::Test
{
protected:
    std::unique_ptr<SampleToWavetableConversionManager> makeManager()
    {
        // The callback writes to the fixture without a lock, so it relies on delivery on the
        // message thread, the one that also runs the test body. Each test keeps its manager in a
        // local, which is destroyed before the fixture's members.
        return std::make_unique<SampleToWavetableConversionManager> (cache.get(), OMBRIX::Platform::messageThreadDelivery(), [this] (const SampleToWTJobResult& r)
                                                                     { results.push_back (r); });
    }

    ScopedTestFolder cache;
    std::vector<SampleToWTJobResult> results;
};
} // namespace

TEST_F (ConversionManagerTest, AJobConvertsCachesAndBuildsTheTable)
{
    auto manager = makeManager();
    const auto sample = makeTone (44100);
    // Oscillator 3 is answered with id 0 and uses up no number: the next submit still returns 1,
    // and the one result that arrives belongs to oscillator 1.
    EXPECT_EQ (manager->submit (3, sample, {}), 0u);
    const auto id = manager->submit (1, sample, textureOptions());
    EXPECT_EQ (id, 1u);
    EXPECT_EQ (manager->getLatestJobId (1), 1u);

    pumpUntil ([this]
               { return ! results.empty(); });
    ASSERT_EQ (results.size(), 1u);
    const auto& result = results.front();
    EXPECT_EQ (result.oscillator, 1);
    EXPECT_EQ (result.jobId, id);
    ASSERT_EQ (result.status, OMBRIX::Conversion::Success) << result.message;
    EXPECT_EQ (result.message, "Created Texture 64 wavetable.");
    EXPECT_EQ (result.conversion.frameCount, 64);

    const auto& generated = result.generated;
    EXPECT_EQ (generated.generatedId, result.conversion.generatedId);
    // The escaped bytes are the UTF-8 form of a long dash, so the text has to go through fromUTF8.
    // The same name is used for the WAV file, inside a folder named after the generated id.
    EXPECT_EQ (generated.displayName, juce::String::fromUTF8 ("tone \xe2\x80\x94 Texture64"));
    const auto wav = cache.get().getChildFile (generated.generatedId).getChildFile (juce::String::fromUTF8 ("tone \xe2\x80\x94 Texture64.wav"));
    EXPECT_EQ (result.cacheFilePath, wav.getFullPathName());
    // A 44-byte header plus 64 frames of 2048 four-byte samples: 44 + 524288 = 524332 bytes. The
    // source has two channels, the file only one.
    EXPECT_EQ (wav.getSize(), 44 + 64 * 2048 * 4);
    EXPECT_TRUE (wav.getSiblingFile ("metadata.json").existsAsFile());

    ASSERT_NE (result.table, nullptr);
    EXPECT_EQ (result.table->frames.size(), 64u);
    EXPECT_TRUE (result.table->mipsBuilt);
    EXPECT_EQ (result.table->name, generated.displayName.toStdString());
    EXPECT_EQ (result.table->sourcePath, wav.getFullPathName());
}

TEST_F (ConversionManagerTest, JobsWithoutASampleOrSupersededEndAtOnce)
{
    auto manager = makeManager();

    // The submit inside the braces gives the job the newest id of oscillator 2. With an older id
    // it could end as cancelled before the missing sample is noticed. runJob is called directly
    // here, so its result is returned to the test and needs no message loop.
    SampleToWavetableJob empty { 2, manager->submit (2, nullptr, {}), nullptr, {} };
    const auto noSample = manager->runJob (empty);
    EXPECT_EQ (noSample.status, OMBRIX::Conversion::NoSample);
    EXPECT_EQ (noSample.message, "Load a sample first.");
    EXPECT_EQ (noSample.table, nullptr);

    // A newer job of the same oscillator, or a cancel, makes the older one stale.
    const auto sample = makeTone (8000);
    const auto older = manager->submit (1, sample, {});
    const auto newer = manager->submit (1, sample, {});
    EXPECT_GT (newer, older);

    // The second job carries a current id under the wrong oscillator: newer was issued to
    // oscillator 1, so under oscillator 9 it is stale as well.
    for (const auto& job : { SampleToWavetableJob { 1, older, sample, {} }, SampleToWavetableJob { 9, newer, sample, {} } })
    {
        const auto stale = manager->runJob (job);
        EXPECT_EQ (stale.status, OMBRIX::Conversion::Cancelled);
        EXPECT_EQ (stale.message, "Conversion cancelled.");
    }

    // A cancel moves the oscillator's latest id past the newest job without adding a job, so the
    // job submitted last no longer matches.
    manager->cancel (1);
    EXPECT_GT (manager->getLatestJobId (1), newer);
    EXPECT_EQ (manager->runJob ({ 1, newer, sample, {} }).status, OMBRIX::Conversion::Cancelled);
}

TEST_F (ConversionManagerTest, ACancelStopsARunningConversionPromptly)
{
    auto manager = makeManager();
    // The long sample and 128 frames make the job last well beyond the 20 ms sleep, which gives
    // the worker time to get into the conversion before the cancel comes.
    manager->submit (1, makeTone (441000), textureOptions (128));
    juce::Thread::sleep (20);

    const auto cancelledAt = juce::Time::getMillisecondCounterHiRes();
    double deliveredAt = 0.0;
    manager->cancel (1);
    pumpUntil ([&]
               {
                   // The time is taken inside the polled condition, so it can lag the delivery by
                   // about one 2 ms slice of the loop. 0.0 stands for "not delivered yet" and
                   // keeps the first time from being overwritten.
                   if (! results.empty() && deliveredAt == 0.0)
                       deliveredAt = juce::Time::getMillisecondCounterHiRes();
                   return ! results.empty(); });

    // This has to stop the test when nothing arrived: front() needs an element, and deliveredAt
    // would still be 0.0, which makes the difference below negative and lets the 50 ms check pass.
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results.front().status, OMBRIX::Conversion::Cancelled);
    EXPECT_EQ (results.front().table, nullptr);

    // The cancel takes effect at the next frame, and the result is due within 50 ms of it: far
    // less than the rest of the job, which a cancel that went unheard would have to run through.
    EXPECT_LT (deliveredAt - cancelledAt, 50.0);
    std::cout << "cancel to result: " << (deliveredAt - cancelledAt) << " ms" << std::endl;
    // Directories are counted too, so even an empty folder left behind for the job would fail
    // this.
    EXPECT_EQ (cache.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0) << "a cancelled job caches nothing";
}

TEST_F (ConversionManagerTest, ResultsStillQueuedWhenTheManagerGoesAreDropped)
{
    {
        auto manager = makeManager();
        // A job without a sample has nothing to convert, so its result is ready well within the
        // sleep below.
        manager->submit (1, nullptr, {});

        // The worker posts its result meanwhile; the manager goes before the message loop runs it.
        juce::Thread::sleep (100);
    }

    // The condition never holds, so the loop runs for the whole 100 ms. A result still in the
    // queue gets its chance to call back; without this the list would be empty for want of a
    // message loop.
    pumpUntil ([]
               { return false; },
               100);
    EXPECT_TRUE (results.empty());
}
