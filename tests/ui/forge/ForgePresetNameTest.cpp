// The name a loaded Forge sound shows: placeholders and blanks become the
// page's default, anything else comes back trimmed with its case kept.
#include "ui/forge/ForgePresetName.h"

#include <gtest/gtest.h>

namespace
{
TEST (ForgePresetName, PlaceholdersBecomeTheDefaultAndOtherNamesAreTrimmed)
{
    const std::pair<const char*, const char*> cases[] = {
        { " Untitled ", "MyForgeSound" },
        { "UNTITLED_FORGE", "MyForgeSound" },
        { "", "MyForgeSound" },
        { " \t ", "MyForgeSound" },
        { "  Glass Choir ", "Glass Choir" },
        { "Untitled 2", "Untitled 2" },
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ (OMBRIX::UI::forgePresetDisplayName (name), juce::String (shown)) << "\"" << name << "\"";
}
} // namespace
