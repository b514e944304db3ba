#include "support/TestEnvironment.h"

#include <cstdlib>
#include <unistd.h>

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
    // ctest runs many test processes at once: each gets its own folder, named
    // by its process id, since a name merely unused at the moment of checking
    // can be taken by a sibling before it is created.
    auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("ombrix-test-home-" + juce::String ((int) ::getpid()) + "-"
                                   + juce::String::toHexString (juce::Random().nextInt64()));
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
    set ("XDG_CACHE_HOME", ".cache");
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
