/*
    The name a loaded Forge snapshot shows in the page's preset-name field:
    trimmed, and the page's own default for a blank or placeholder name.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI
{
/** The page's name for an unnamed Forge sound. */
inline constexpr const char* kDefaultForgePresetName = "MyForgeSound";

/** The trimmed name; kDefaultForgePresetName for an empty one or "untitled" / "untitled_forge" in any case. */
juce::String forgePresetDisplayName (const juce::String& name);
} // namespace OMBRIX::UI
