// The performance page's settings as the UI settings file holds them: clamped when read, a missing key
// leaves its default and writes nothing, and the startup camera reads as the header's menu shows it.
#include "ui/performance/PerformancePageSettings.h"

#include "processor/UiSettings.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI::Performance;

// Stores values in the shared UI settings file, reads them back through loadPerformanceSettings
// and compares the fields of the struct it returns. The fixture removes the page's seven keys
// before and after each test, since the tests share one file and a value left behind would pass
// for a stored setting in the next. One test covers stored values, one the fallbacks for absent
// keys and the write path, and one the text form of the startup camera.
class PerformancePageSettings : public ::testing::Test
{
protected:
    void SetUp() override { clearKeys(); }
    void TearDown() override { clearKeys(); }

    static void clearKeys()
    {
        for (const auto* key : { SettingsKeys::qualityTier, SettingsKeys::brightnessMode, SettingsKeys::bloomEnabled, SettingsKeys::bloomAmountMode,
                                 SettingsKeys::autoOrbit, SettingsKeys::semanticSurface, SettingsKeys::startupCamera })
            getUiSettingsFile().removeValue (key);
    }
};

TEST_F (PerformancePageSettings, StoredValuesAreClampedAsTheyAreRead)
{
    const struct
    {
        const char* key;
        juce::var stored;
        // A pointer to member, so one loop can check a different int field in each row.
        int PerformanceSettings::*field;
        int expected;
    } cases[] = {
        { SettingsKeys::qualityTier, 7, &PerformanceSettings::qualityTier, 3 },
        { SettingsKeys::qualityTier, -2, &PerformanceSettings::qualityTier, 0 },
        { SettingsKeys::qualityTier, 2, &PerformanceSettings::qualityTier, 2 },
        { SettingsKeys::brightnessMode, 5, &PerformanceSettings::brightnessMode, 1 },
        { SettingsKeys::brightnessMode, -5, &PerformanceSettings::brightnessMode, -1 },
        { SettingsKeys::bloomAmountMode, 9, &PerformanceSettings::bloomAmountMode, 1 },
    };
    for (const auto& c : cases)
    {
        // Rows reuse keys, so the file is emptied each time and a load sees just the value of its
        // own row.
        clearKeys();
        getUiSettingsFile().setValue (c.key, c.stored);
        EXPECT_EQ (loadPerformanceSettings().*c.field, c.expected) << c.key << " = " << c.stored.toString();
    }
    // The last row left only bloomAmountMode stored, so brightnessMode is back at its default of 0
    // and gives no offset.
    EXPECT_FLOAT_EQ (exposureOffsetFor (loadPerformanceSettings().brightnessMode), 0.0f);
    // The stored 5 is clamped to 1 on loading, and mode 1 gives the 0.2.
    getUiSettingsFile().setValue (SettingsKeys::brightnessMode, 5);
    EXPECT_FLOAT_EQ (exposureOffsetFor (loadPerformanceSettings().brightnessMode), 0.2f);
    // Here -3 goes straight to the function, without the clamp that loading applies.
    EXPECT_FLOAT_EQ (bloomOffsetFor (-3), -0.18f);
}

TEST_F (PerformancePageSettings, MissingKeysKeepTheSceneDefaultsAndWriteNothing)
{
    // The arguments are the scene's own tier and bloom flag, which stand in for their missing
    // keys.
    const auto loaded = loadPerformanceSettings (1, true);
    EXPECT_EQ (loaded.qualityTier, 1);
    EXPECT_EQ (loaded.brightnessMode, 0);
    EXPECT_TRUE (loaded.bloomEnabled);
    EXPECT_TRUE (loaded.autoOrbitEnabled);
    EXPECT_TRUE (loaded.semanticSurfaceVisible);
    EXPECT_EQ (loaded.startupCameraMode, 1) << "no key starts in Free";
    EXPECT_EQ (loadPerformanceSettings (9, false).qualityTier, 3) << "the scene's own tier is clamped too";
    EXPECT_FALSE (loadPerformanceSettings (1, false).bloomEnabled);
    // Checked after several loads: a load that stored its fallbacks would freeze the scene's
    // defaults into the file.
    for (const auto* key : { SettingsKeys::qualityTier, SettingsKeys::brightnessMode, SettingsKeys::startupCamera })
        EXPECT_FALSE (getUiSettingsFile().containsKey (key)) << key;

    writePerformanceSetting (SettingsKeys::qualityTier, 2);
    // Read from the file itself, so the loader's clamp cannot hide what was written.
    EXPECT_EQ (getUiSettingsFile().getIntValue (SettingsKeys::qualityTier), 2);
    EXPECT_FALSE (getUiSettingsFile().needsToBeSaved()) << "a write is saved at once";
}

TEST_F (PerformancePageSettings, TheStartupCameraIsFreeOnlyForFreeInAnyCaseOrWithoutAKey)
{
    // Surrounding spaces and letter case are ignored, so " Free " and "FREE" both give 1, while
    // another word such as "orbit" gives 0.
    for (const auto& [stored, mode] : { std::pair { " Free ", 1 }, std::pair { "FREE", 1 }, std::pair { "overview", 0 },
                                        std::pair { "orbit", 0 }, std::pair { "", 0 } })
    {
        getUiSettingsFile().setValue (SettingsKeys::startupCamera, stored);
        EXPECT_EQ (loadPerformanceSettings().startupCameraMode, mode) << "'" << stored << "'";
    }
}
} // namespace
