// The details pane's SHARE: the Share Preset form over the browser panel,
// then a package built into a private folder of the user's cache (other
// users can neither read it nor plant a file in its place while it waits),
// named from the preset's legal file name with a stamp so two shares never
// meet in one file, submitted by the share client. The package is deleted
// when the answer arrives, whatever it says, or when the browser goes away
// first. The answer is shown as a box even after the browser has closed.
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "platform/UserFolders.h"
#include "ui/presetbrowser/SharePackageExport.h"
#include "ui/presetbrowser/ShareResultText.h"

namespace ombrix
{
namespace
{
constexpr const char* kShareFolderName = "ShareSubmission";

void showBox (bool ok, const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (ok ? juce::MessageBoxIconType::InfoIcon : juce::MessageBoxIconType::WarningIcon)
                                      .withTitle (title)
                                      .withMessage (message)
                                      .withButton ("OK"),
                                  nullptr);
}

/** A fresh package file in the private share folder; an empty File when there is none. */
juce::File makeShareStagingFile (const PresetInfo& preset)
{
    const auto folder = OMBRIX::Platform::getPrivateCacheFolder (kShareFolderName);
    if (folder == juce::File())
        return {};
    auto base = juce::File::createLegalFileName (preset.name).trim();
    if (base.isEmpty())
        base = kSharePackageFallbackName;
    const auto stamp = juce::String (juce::Time::currentTimeMillis()) + "-" + juce::String (juce::Time::getMillisecondCounter());
    // Appended, never swapped in: "Pad v1.2" keeps its ".2" and the stamp.
    return folder.getNonexistentChildFile (base + "-" + stamp, ".obxshare", false);
}

void deleteSharePackage (const juce::File& file)
{
    file.deleteFile();
    const auto folder = file.getParentDirectory();
    if (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0)
        folder.deleteRecursively();
}
} // namespace

void PresetBrowserOverlay::openShareForm (const PresetInfo& preset)
{
    if (preset.sourceType != PresetSourceType::User || shareClient == nullptr)
        return;
    shareForm = std::make_unique<ObxShareDialogOverlay>();
    shareForm->showForPreset (preset);
    shareForm->onClose = [this]
    { closeShareForm(); };
    shareForm->onSubmit = [this] (ObxShareDialogSubmission submission)
    {
        closeShareForm();
        submitCommunityShare (submission);
    };
    addAndMakeVisible (*shareForm);
    shareForm->setAlwaysOnTop (true);
    shareForm->setBounds (layout.panel);
    shareForm->applyStyle();
    shareForm->toFront (false);
    shareForm->grabKeyboardFocus();
}

void PresetBrowserOverlay::closeShareForm()
{
    if (shareForm == nullptr)
        return;
    // Deleted after the click or key that closed it has returned.
    juce::MessageManager::callAsync ([form = std::shared_ptr<ObxShareDialogOverlay> (std::move (shareForm))] {});
    if (isShowing())
        grabKeyboardFocus();
}

void PresetBrowserOverlay::submitCommunityShare (const ObxShareDialogSubmission& submission)
{
    if (shareClient == nullptr)
        return;
    const auto file = makeShareStagingFile (submission.preset);
    const auto built = file != juce::File() ? writeSharePackage (submission.preset, file) : SharePackageResult {};
    if (! built.ok)
    {
        showBox (false, "Share Package Failed",
                 built.message.isNotEmpty() ? built.message : juce::String ("Could not prepare the .obxshare package for submission."));
        return;
    }

    online::ObxShareSubmissionClient::Request request;
    request.packageFile = built.packageFile;
    request.previewFile = juce::File::isAbsolutePath (submission.previewPath) ? juce::File (submission.previewPath) : juce::File();
    request.artworkFile = juce::File::isAbsolutePath (submission.artworkPath) ? juce::File (submission.artworkPath) : juce::File();
    request.title = submission.title;
    request.creator = submission.creator;
    request.genre = submission.genre;
    request.tags = submission.tags;
    request.description = submission.description;
    request.rightsConfirmed = submission.rightsConfirmed;
    request.shareToken = submission.shareToken;
    request.packageId = built.packageId;
    request.presetId = built.presetId;

    // A new submission supersedes one still running, which then never answers: its package goes now.
    for (const auto& superseded : pendingSharePackages)
        deleteSharePackage (juce::File (superseded));
    pendingSharePackages.clear();
    const auto path = built.packageFile.getFullPathName();
    pendingSharePackages.insert (path);
    shareClient->submit (std::move (request), [self = juce::WeakReference<PresetBrowserOverlay> (this), path] (const online::ObxShareSubmissionClient::Result& result)
                         {
                             deleteSharePackage (juce::File (path));
                             const auto box = shareResultBox (result);
                             showBox (box.success, box.title, box.message);
                             if (self == nullptr)
                                 return;
                             self->pendingSharePackages.erase (path);
                             if (result.ok)
                                 self->fetchCatalogPage (false); });
}
} // namespace ombrix
