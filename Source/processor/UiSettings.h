/*
    The per-user UI settings file: one properties file per process, shared by
    every processor and editor in it, for the settings that do not belong to a
    sound (theme, scale, page choices, consent flags). Settings that belong to
    a sound live in the parameter tree instead.

    The file is $XDG_CONFIG_HOME/OMBRIX/OMBRIX.ui (else ~/.config/OMBRIX), XML, saved
    250 ms after the last change and flushed at process exit.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace OMBRIX::Processor
{
/** The process-wide UI settings file, created on the first call. Message thread only. */
juce::PropertiesFile& getUiSettingsFile();

/** The Zovodev participation flag of the UI settings file; false until the user opts in. */
bool isGenesisParticipationEnabled();

/** The UI settings key of the one address of the seller's web service, below which the online library and the
    Zovodev upload go. */
inline constexpr const char* kServiceAddressSetting = "onlineLibraryApiBase";

/** Oscillator engine types as the engine treats them: 0 and 2 stay, every other value is 1 (wavetable). */
int normaliseOscEngineType (int engineType);

/** True exactly for the "Sample" engine type (2). */
bool isSampleEngineType (int engineType);

/** False for "Virtual Analog" (0) and "Sample" (2), true for every other value. */
bool isWavetableEngineType (int engineType);
} // namespace OMBRIX::Processor
