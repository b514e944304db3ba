/*
 * Gathers the page's settings into one struct, writes single keys back, and turns the brightness
 * and bloom modes into renderer offsets. Loading fills gaps from the scene's tier and bloom passed
 * in by the caller, and both directions use the same settings file object and its lock.
 */
#include "ui/performance/PerformancePageSettings.h"

#include "processor/UiSettings.h"
#include "ui/editor/EditorSettings.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI::Performance
{
PerformanceSettings loadPerformanceSettings (int sceneQualityTier, bool sceneBloomEnabled)
{
    auto& file = getUiSettingsFile();
    PerformanceSettings s;
    {
        // The key is looked up and then read in two calls; the lock keeps another thread from
        // changing it in between.
        const juce::ScopedLock lock (file.getLock());
        s.qualityTier = juce::jlimit (0, 3, file.containsKey (SettingsKeys::qualityTier) ? file.getIntValue (SettingsKeys::qualityTier) : sceneQualityTier);
    }
    s.brightnessMode = juce::jlimit (-1, 1, file.getIntValue (SettingsKeys::brightnessMode, 0));
    s.bloomEnabled = file.getBoolValue (SettingsKeys::bloomEnabled, sceneBloomEnabled);
    s.bloomAmountMode = juce::jlimit (-1, 1, file.getIntValue (SettingsKeys::bloomAmountMode, 0));
    s.autoOrbitEnabled = file.getBoolValue (SettingsKeys::autoOrbit, true);
    s.semanticSurfaceVisible = file.getBoolValue (SettingsKeys::semanticSurface, true);
    // Anything but "free" selects the overview, although the struct's own default is free.
    s.startupCameraMode = getGenomeStartupCamera() == "free" ? 1 : 0;
    return s;
}

void writePerformanceSetting (const char* key, const juce::var& value)
{
    auto& file = getUiSettingsFile();
    // Held across both calls so that the value set is the one saved; the file's lock can be taken
    // again by the same thread.
    const juce::ScopedLock lock (file.getLock());
    file.setValue (key, value);
    file.saveIfNeeded();
}

float exposureOffsetFor (int brightnessMode) noexcept
{
    return brightnessMode < 0 ? -0.2f : (brightnessMode > 0 ? 0.2f : 0.0f);
}

float bloomOffsetFor (int bloomAmountMode) noexcept
{
    return bloomAmountMode < 0 ? -0.18f : (bloomAmountMode > 0 ? 0.18f : 0.0f);
}
} // namespace OMBRIX::UI::Performance
