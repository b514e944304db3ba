/*
    The small readers of UI settings the editor shell uses: the performance
    page's start camera and the compact Zovodev panel switch with its
    environment override. Message thread (they read the UI settings file).
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI
{
/** "free" when "genomeStartupCamera" is absent or reads "free" (trimmed, any case); else "overview". */
juce::String getGenomeStartupCamera();

/** OMBRIX_GENESIS_MEDIUM_PANEL when it holds more than blanks, else "genesisMediumPanelEnabled" (default true). */
bool readCompactGenesisSetting();

/** False for blank text, "0", "false", "off" and "no" (any case, trimmed); true for anything else. */
bool parseEnvironmentFlag (const juce::String& text);
} // namespace OMBRIX::UI
