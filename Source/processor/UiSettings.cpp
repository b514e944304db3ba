#include "processor/UiSettings.h"

#include "platform/UserFolders.h"

namespace OMBRIX::Processor
{
namespace
{
juce::PropertiesFile::Options uiSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "OMBRIX";
    options.filenameSuffix = "ui";
    options.folderName = "Ombrix";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 250;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

// The file is $XDG_CONFIG_HOME/OMBRIX/OMBRIX.ui (else ~/.config/OMBRIX/OMBRIX.ui).
// When that folder cannot be made the settings still work for the session but
// are not saved, rather than landing in the host's working folder.
std::unique_ptr<juce::PropertiesFile> createUiSettingsFile()
{
    auto options = uiSettingsOptions();
    juce::File folder;
    const auto result = OMBRIX::Platform::getUserFolder (OMBRIX::Platform::UserFolderKind::applicationData, folder);
    if (result.failed())
    {
        juce::Logger::writeToLog ("UI settings will not be saved: " + result.getErrorMessage());
        options.doNotSave = true;
        return std::make_unique<juce::PropertiesFile> (juce::File(), options);
    }
    return std::make_unique<juce::PropertiesFile> (folder.getChildFile ("OMBRIX.ui"), options);
}
// Owns the file until JUCE shuts down (the file runs a save timer, which must
// not outlive the message manager); JUCE deletes it with its other
// shut-down objects, and the file is written then.
struct UiSettingsHolder : private juce::DeletedAtShutdown
{
    UiSettingsHolder() : file (createUiSettingsFile()) {}
    ~UiSettingsHolder() override { clearSingletonInstance(); }

    std::unique_ptr<juce::PropertiesFile> file;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (UiSettingsHolder)
};

JUCE_IMPLEMENT_SINGLETON (UiSettingsHolder)
} // namespace

juce::PropertiesFile& getUiSettingsFile()
{
    return *UiSettingsHolder::getInstance()->file;
}

bool isGenesisParticipationEnabled()
{
    // Sharing usage data is the user's explicit choice, never a default.
    return getUiSettingsFile().getBoolValue ("genesisParticipationEnabled", false);
}

int normaliseOscEngineType (int engineType)
{
    return (engineType == 0 || engineType == 2) ? engineType : 1;
}

bool isSampleEngineType (int engineType)
{
    return engineType == 2;
}

bool isWavetableEngineType (int engineType)
{
    return engineType != 0 && engineType != 2;
}
} // namespace OMBRIX::Processor
