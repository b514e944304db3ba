/*
 * Exercises the settings object that getUiSettingsFile() hands out by reference, and the helpers
 * that sort oscillator engine types. The participation test writes to that shared object and saves
 * it to disk, so it removes its key at the start to see the default and again at the end to leave
 * nothing for later tests.
 */
#include <gtest/gtest.h>

#include "processor/UiSettings.h"
#include "support/TestEnvironment.h"

using namespace OMBRIX::Processor;

TEST (UiSettings, OneFileInTheApplicationDataFolder)
{
    auto& file = getUiSettingsFile();
    EXPECT_EQ (&file, &getUiSettingsFile());
    EXPECT_EQ (file.getFile(), OMBRIX::Testing::temporaryUserRoot().getChildFile (".config/OMBRIX/OMBRIX.ui"));
}

TEST (UiSettings, ParticipationIsOffUntilTheUserOptsIn)
{
    auto& file = getUiSettingsFile();
    file.removeValue ("genesisParticipationEnabled");
    EXPECT_FALSE (isGenesisParticipationEnabled());

    file.setValue ("genesisParticipationEnabled", true);
    EXPECT_TRUE (isGenesisParticipationEnabled());
    file.setValue ("genesisParticipationEnabled", false);
    EXPECT_FALSE (isGenesisParticipationEnabled());
    ASSERT_TRUE (file.saveIfNeeded());

    auto xml = juce::parseXML (file.getFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
    file.removeValue ("genesisParticipationEnabled");
}

TEST (UiSettings, EngineTypeClassification)
{
    // Types 3 and -1 lie outside 0..2 and normalise to 1, so they count as wavetable engines. Type
    // 0 is neither sample nor wavetable.
    const struct
    {
        int type, normalised;
        bool sample, wavetable;
    } cases[] = {
        { 0, 0, false, false },
        { 1, 1, false, true },
        { 2, 2, true, false },
        { 3, 1, false, true },
        { -1, 1, false, true },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (normaliseOscEngineType (c.type), c.normalised) << c.type;
        EXPECT_EQ (isSampleEngineType (c.type), c.sample) << c.type;
        EXPECT_EQ (isWavetableEngineType (c.type), c.wavetable) << c.type;
    }
}
