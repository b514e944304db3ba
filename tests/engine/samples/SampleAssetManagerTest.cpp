// The sample asset manager loads on its own thread and hands results to the
// message thread only while it lives: a result of a manager that is already
// destroyed never reaches its callback.
#include <gtest/gtest.h>

#include "engine/samples/SampleAssetManager.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <sys/stat.h>

namespace
{
juce::File writeTestWave (const juce::File& folder)
{
    auto file = folder.getChildFile ("tone.wav");
    juce::AudioBuffer<float> tone (1, 441);

    for (int i = 0; i < tone.getNumSamples(); ++i)
        tone.setSample (0, i, std::sin ((float) i * 0.1f));

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 16, {}, 0));
    writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
    return file;
}

class SampleAssetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::createTempFile ("ombrix-samples-test");
        folder.createDirectory();
        wave = writeTestWave (folder);
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File folder, wave;
};
} // namespace

TEST_F (SampleAssetManagerTest, DeliversALoadedSampleOnTheMessageThread)
{
    std::vector<OMBRIX::Sampling::SampleAssetManager::LoadResult> results;
    OMBRIX::Sampling::SampleAssetManager manager (folder, [&results] (const auto& r)
                                                  { results.push_back (r); });

    EXPECT_EQ (manager.requestLoad (3, wave), 0u);
    const auto id = manager.requestLoad (2, wave);
    EXPECT_NE (id, 0u);
    EXPECT_EQ (manager.getLatestRequestId (2), id);
    EXPECT_EQ (manager.getLatestRequestId (1), 0u);

    for (int i = 0; i < 100 && results.empty(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0].oscillatorIndex, 2);
    EXPECT_EQ (results[0].requestId, id);
    EXPECT_EQ (results[0].status, "ok");
    ASSERT_NE (results[0].asset, nullptr);
    EXPECT_EQ (results[0].asset->audio.getNumSamples(), 441);
}

TEST_F (SampleAssetManagerTest, ReportsAFileThatCannotBeRead)
{
    std::vector<OMBRIX::Sampling::SampleAssetManager::LoadResult> results;
    OMBRIX::Sampling::SampleAssetManager manager (folder, [&results] (const auto& r)
                                                  { results.push_back (r); });
    manager.requestLoad (1, folder.getChildFile ("missing.wav"));

    for (int i = 0; i < 100 && results.empty(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0].asset, nullptr);
    EXPECT_TRUE (results[0].status.startsWith ("The sample could not be read"));
}

TEST_F (SampleAssetManagerTest, RefusesAPipeNamedAsASampleWithoutBlocking)
{
    // A saved sound may name any path; opening a pipe would block the thread until someone wrote to it.
    const auto pipe = folder.getChildFile ("pipe.wav");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    std::vector<OMBRIX::Sampling::SampleAssetManager::LoadResult> results;
    OMBRIX::Sampling::SampleAssetManager manager (folder, [&results] (const auto& r)
                                                  { results.push_back (r); });
    manager.requestLoad (1, pipe);

    for (int i = 0; i < 100 && results.empty(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0].asset, nullptr);
    EXPECT_TRUE (results[0].status.contains ("not a regular file")) << results[0].status;
}

TEST_F (SampleAssetManagerTest, DropsAResultPostedBeforeItWasDestroyed)
{
    int deliveries = 0;

    {
        OMBRIX::Sampling::SampleAssetManager manager (folder, [&deliveries] (const auto&)
                                                      { ++deliveries; });
        manager.requestLoad (1, wave);
        juce::Thread::sleep (200); // long enough for the worker to post its result
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_EQ (deliveries, 0);
}
