// The editor's small readers of UI settings and their environment override.
#include <gtest/gtest.h>

#include "processor/UiSettings.h"
#include "ui/editor/EditorSettings.h"

#include <cstdlib>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

// Holds one environment variable for the length of a block. The destructor unsets it and does not
// bring back a value it had before.
struct ScopedEnvironment
{
    ScopedEnvironment (const char* n, const char* value) : name (n)
    {
        // Null means the variable is absent, which differs from an empty string; the last argument
        // of setenv replaces a value already there.
        if (value != nullptr)
            ::setenv (name, value, 1);
        else
            ::unsetenv (name);
    }
    ~ScopedEnvironment() { ::unsetenv (name); }
    // Only the pointer is kept, so the text must outlive the guard, as the literals passed here
    // do.
    const char* name;
};

TEST (EditorSettings, GenomeStartupCameraReadsFreeOnlyForFree)
{
    auto& settings = getUiSettingsFile();
    settings.removeValue ("genomeStartupCamera");
    EXPECT_EQ (getGenomeStartupCamera(), "free");
    // Case and outer blanks don't count, but the whole word must match: " FREE " gives "free",
    // "freecam" gives "overview". A stored empty string gives "overview", unlike the absent key
    // above.
    const std::pair<const char*, const char*> cases[] = {
        { " FREE ", "free" }, { "free", "free" }, { "freecam", "overview" }, { "overview", "overview" }, { "", "overview" }
    };
    for (const auto& [stored, expected] : cases)
    {
        settings.setValue ("genomeStartupCamera", stored);
        EXPECT_EQ (getGenomeStartupCamera(), expected) << "'" << stored << "'";
    }
    settings.removeValue ("genomeStartupCamera");
}

TEST (EditorSettings, EnvironmentFlags)
{
    for (const auto* off : { "", "   ", "0", "false", "FALSE", " Off ", "no", "No" })
        EXPECT_FALSE (parseEnvironmentFlag (off)) << "'" << off << "'";
    // Whatever is not blank or an off word counts as on, even " 2 ".
    for (const auto* on : { "1", "yes", "on", "true", "anything", " 2 " })
        EXPECT_TRUE (parseEnvironmentFlag (on)) << "'" << on << "'";
}

TEST (EditorSettings, CompactZovodevSwitchTheEnvironmentOverrides)
{
    auto& settings = getUiSettingsFile();
    settings.removeValue ("genesisMediumPanelEnabled");
    {
        // Unset first, so that a variable inherited from the shell can't decide the result.
        ScopedEnvironment unset ("OMBRIX_GENESIS_MEDIUM_PANEL", nullptr);
        EXPECT_TRUE (readCompactGenesisSetting()); // absent: on
        settings.setValue ("genesisMediumPanelEnabled", false);
        EXPECT_FALSE (readCompactGenesisSetting());
    }
    // The stored value is the opposite of the variable's, so the result shows which of them won.
    settings.setValue ("genesisMediumPanelEnabled", true);
    {
        ScopedEnvironment off ("OMBRIX_GENESIS_MEDIUM_PANEL", "Off");
        EXPECT_FALSE (readCompactGenesisSetting());
    }
    settings.setValue ("genesisMediumPanelEnabled", false);
    for (const auto* on : { "yes", "1", "on" })
    {
        ScopedEnvironment value ("OMBRIX_GENESIS_MEDIUM_PANEL", on);
        EXPECT_TRUE (readCompactGenesisSetting()) << on;
    }
    {
        ScopedEnvironment blanks ("OMBRIX_GENESIS_MEDIUM_PANEL", "   ");
        EXPECT_FALSE (readCompactGenesisSetting()); // blanks fall back to the setting
    }
    settings.removeValue ("genesisMediumPanelEnabled");
}
} // namespace
