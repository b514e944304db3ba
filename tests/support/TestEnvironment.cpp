#include "support/TestEnvironment.h"

#include <cstdlib>

namespace OMBRIX::Testing
{
namespace
{
juce::File& rootStorage()
{
    static juce::File root;
    return root;
}
} // namespace

void installTemporaryUserFolders()
{
    auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("ombrix-test-home", "", false);
    root.createDirectory();
    rootStorage() = root;

    const auto set = [&root] (const char* name, const char* below)
    {
        const auto folder = root.getChildFile (below);
        folder.createDirectory();
        ::setenv (name, folder.getFullPathName().toRawUTF8(), 1);
    };
    set ("XDG_CONFIG_HOME", ".config");
    set ("XDG_DATA_HOME", ".local/share");
    set ("XDG_DOCUMENTS_DIR", "Documents");
    set ("XDG_DOWNLOAD_DIR", "Downloads");
}

juce::File temporaryUserRoot()
{
    return rootStorage();
}

juce::File testArtifactFolder()
{
    const juce::File folder (OMBRIX_TEST_ARTIFACT_DIR);
    folder.createDirectory();
    return folder;
}
} // namespace OMBRIX::Testing
