/*
    The performance page's seven per-user settings in the UI settings file.
    Every value is clamped as it is read, so a hand-edited file cannot put
    the page out of range, and a key that is absent leaves its default
    without writing anything. Each setter writes at once and saves the file
    when it changed. Message thread only.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace OMBRIX::UI::Performance
{
struct PerformanceSettings
{
    int qualityTier = 1;    ///< 0..3: LOW, STD, HIGH, ULTRA
    int brightnessMode = 0; ///< -1..1: DIM, NORMAL, BRIGHT
    bool bloomEnabled = true;
    int bloomAmountMode = 0; ///< -1..1: LESS, NORMAL, MORE
    bool autoOrbitEnabled = true;
    bool semanticSurfaceVisible = true;
    int startupCameraMode = 1; ///< 1 free, 0 overview
};

namespace SettingsKeys
{
constexpr const char* qualityTier = "performanceQualityTier";
constexpr const char* brightnessMode = "performanceBrightnessMode";
constexpr const char* bloomEnabled = "performanceBloomEnabled";
constexpr const char* bloomAmountMode = "performanceBloomAmountMode";
constexpr const char* autoOrbit = "genomeAutoOrbitEnabled";
constexpr const char* semanticSurface = "genomeSemanticSurfaceVisible";
constexpr const char* startupCamera = "genomeStartupCamera";
} // namespace SettingsKeys

/** Reads the seven keys of the UI settings file; the tier and bloom default to the scene's own. */
PerformanceSettings loadPerformanceSettings (int sceneQualityTier = 1, bool sceneBloomEnabled = true);

/** Sets one key of the UI settings file and saves it when that left it with unsaved changes. */
void writePerformanceSetting (const char* key, const juce::var& value);

/** The renderer's exposure offset for a brightness mode (-0.2, 0, +0.2) and its bloom offset for a bloom
    amount mode (-0.18, 0, +0.18), by the mode's sign. */
float exposureOffsetFor (int brightnessMode) noexcept;
float bloomOffsetFor (int bloomAmountMode) noexcept;
} // namespace OMBRIX::UI::Performance
