/*
 * Lower-casing only the comparison copy keeps the user's capitals: " MyBass " gives "MyBass",
 * while " UNTITLED " gives the default.
 */
#include "ui/forge/ForgePresetName.h"

namespace OMBRIX::UI
{
juce::String forgePresetDisplayName (const juce::String& name)
{
    const auto trimmed = name.trim();
    const auto lower = trimmed.toLowerCase();
    if (trimmed.isEmpty() || lower == "untitled" || lower == "untitled_forge")
        return kDefaultForgePresetName;
    return trimmed;
}
} // namespace OMBRIX::UI
