// Loading a preset from the browser: the record is checked before the
// preset manager is asked, a second activation of the row a single click
// has just loaded closes the browser instead of loading twice, and the
// browser query becomes the manager's navigation list while the browser
// stays open. A failure keeps the browser open and shows the manager's
// sentence in the details pane as well as in the log.
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "processor/state/PresetManager.h"

namespace ombrix
{
double PresetBrowserOverlay::nowMs() const
{
    return clockMs ? clockMs() : juce::Time::getMillisecondCounterHiRes();
}

void PresetBrowserOverlay::forgetLastLoadedPreset()
{
    lastLoadedPresetPath = {};
    lastLoadedTimeMs = 0.0;
}

void PresetBrowserOverlay::applyNavigationContext()
{
    if (query.source == PresetSourceType::OnlineCatalog)
        presetManager.clearNavigationContext();
    else
        presetManager.setNavigationContext (toPresetFilter (query), query.packKey);
}

void PresetBrowserOverlay::showLoadFailure (const juce::String& sentence)
{
    presetDetails.setNotice (sentence);
}

bool PresetBrowserOverlay::loadPresetWithValidation (const PresetInfo& preset, bool closeAfterLoad)
{
    if (! preset.isLoadable())
    {
        juce::Logger::writeToLog ("Preset browser load rejected: invalid preset.");
        return false;
    }
    if (preset.validationState == PresetValidationState::Unparsable || preset.validationState == PresetValidationState::Invalid)
    {
        const auto reason = preset.validationMessage.isNotEmpty() ? preset.validationMessage : juce::String ("Unknown state validation failure.");
        juce::Logger::writeToLog ("Preset browser load rejected by state validation: " + reason);
        return false;
    }

    const auto path = preset.file.getFullPathName();
    if (closeAfterLoad && lastLoadedPresetPath.isNotEmpty() && lastLoadedPresetPath == path && lastLoadedTimeMs > 0.0)
    {
        const auto elapsed = nowMs() - lastLoadedTimeMs;
        if (elapsed >= 0.0 && elapsed <= kDoubleActivationMs)
        {
            applyNavigationContext();
            close();
            return true;
        }
    }

    // The manager's notifications may rebuild the rows the argument lives in.
    const auto record = preset;
    juce::String error;
    if (! presetManager.loadPreset (record, presetManager.getCurrentSlot(), &error))
    {
        const auto sentence = error.isNotEmpty() ? error : presetManager.getLastLoadError();
        if (sentence.isNotEmpty())
            juce::Logger::writeToLog ("Preset browser load blocked/failed: " + sentence);
        showLoadFailure (sentence.isNotEmpty() ? sentence : juce::String ("The selected preset file could not be loaded."));
        return false;
    }

    presetDetails.setNotice ({});
    if (onPresetLoaded)
        onPresetLoaded();
    applyNavigationContext();
    if (closeAfterLoad)
    {
        close();
    }
    else
    {
        lastLoadedPresetPath = record.file.getFullPathName();
        lastLoadedTimeMs = nowMs();
    }
    return true;
}
} // namespace ombrix
