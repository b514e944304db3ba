/*
 * Reduces loosely written settings text to one of two values and caches nothing, so each call sees
 * the current setting.
 */
#include "ui/editor/EditorSettings.h"

#include "processor/UiSettings.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
juce::String getGenomeStartupCamera()
{
    auto& settings = getUiSettingsFile();
    // No key and an unknown value differ: an absent key gives "free", a stored "orbit" gives
    // "overview".
    if (! settings.containsKey ("genomeStartupCamera"))
        return "free";
    return settings.getValue ("genomeStartupCamera", "overview").trim().toLowerCase() == "free" ? "free" : "overview";
}

bool readCompactGenesisSetting()
{
    const auto environment = juce::SystemStats::getEnvironmentVariable ("OMBRIX_GENESIS_MEDIUM_PANEL", {});
    // A variable of blanks counts as unset, while "off" overrides a stored true.
    if (environment.trim().isNotEmpty())
        return parseEnvironmentFlag (environment);
    return getUiSettingsFile().getBoolValue ("genesisMediumPanelEnabled", true);
}

bool parseEnvironmentFlag (const juce::String& text)
{
    const auto value = text.trim();
    return ! (value.isEmpty() || value == "0" || value.equalsIgnoreCase ("false") || value.equalsIgnoreCase ("off")
              || value.equalsIgnoreCase ("no"));
}
} // namespace OMBRIX::UI
