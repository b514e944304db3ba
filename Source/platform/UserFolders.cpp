/*
 * Works out where OMBRIX keeps its files from the XDG variables, with defaults below the home
 * folder, and creates those folders when they are asked for. A request goes from the kind to a
 * base folder, then to its OMBRIX child, which makeFolder creates; the private folders build on
 * that and add checks of owner and permissions. The system data folders are only looked up, not
 * created. Paths are not cached, so a changed environment counts from the next call. Failure comes
 * back as a failed Result or an empty File, which callers must test for before using the path.
 */
#include "platform/UserFolders.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace OMBRIX::Platform
{
namespace
{
// An unset variable and a blank one both come back empty, so callers need a single test for "not
// given".
juce::String readEnvironment (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr ? juce::String::fromUTF8 (value).trim() : juce::String();
}

juce::File homeFolder()
{
    const auto home = readEnvironment ("HOME");
    if (juce::File::isAbsolutePath (home))
        return juce::File (home);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

// An XDG base folder: the variable when it holds an absolute path (relative
// values are invalid by the XDG rules and are ignored), else the default below
// the home folder.
juce::File xdgBaseFolder (const char* variable, const char* defaultBelowHome)
{
    const auto value = readEnvironment (variable);
    if (juce::File::isAbsolutePath (value))
        return juce::File (value);
    return homeFolder().getChildFile (defaultBelowHome);
}

// The XDG user folders are named in ~/.config/user-dirs.dirs as lines such as
// XDG_DOCUMENTS_DIR="$HOME/Documents"; the environment variable wins.
juce::File xdgUserFolder (const char* variable, const char* defaultBelowHome)
{
    auto value = readEnvironment (variable);
    // Only an empty variable leads to the file. One that holds a relative path skips it and ends
    // at the default below.
    if (value.isEmpty())
    {
        const auto dirsFile = xdgBaseFolder ("XDG_CONFIG_HOME", ".config").getChildFile ("user-dirs.dirs");
        juce::StringArray lines;
        if (dirsFile.existsAsFile())
            dirsFile.readLines (lines);
        // The loop does not stop at a match, so the last line that sets the variable wins.
        for (const auto& line : lines)
        {
            const auto trimmed = line.trim();
            // The "=" keeps a longer variable name with the same beginning from matching.
            if (trimmed.startsWith (juce::String (variable) + "="))
            {
                value = trimmed.fromFirstOccurrenceOf ("=", false, false).trim().unquoted();
                // With /home/u as the home folder, a line ending in ="$HOME/Files" gives
                // $HOME/Files once unquoted, then /home/u/Files.
                value = value.replace ("$HOME", homeFolder().getFullPathName());
            }
        }
    }
    if (juce::File::isAbsolutePath (value))
        return juce::File (value);
    return homeFolder().getChildFile (defaultBelowHome);
}

juce::File baseFolderFor (UserFolderKind kind)
{
    switch (kind)
    {
        case UserFolderKind::applicationData: return xdgBaseFolder ("XDG_CONFIG_HOME", ".config");
        case UserFolderKind::commonApplicationData: return xdgBaseFolder ("XDG_DATA_HOME", ".local/share");
        case UserFolderKind::documents: return xdgUserFolder ("XDG_DOCUMENTS_DIR", "Documents");
        case UserFolderKind::downloads: return xdgUserFolder ("XDG_DOWNLOAD_DIR", "Downloads");
        case UserFolderKind::cache: return xdgBaseFolder ("XDG_CACHE_HOME", ".cache");
    }
    // Reached only by a value outside the enum; getUserFolder turns the empty File into a failure.
    return {};
}
} // namespace

juce::Result getUserFolder (UserFolderKind kind, juce::File& folder)
{
    // Emptied first and set only once the folder exists, so a failed call does not leave an old
    // path with the caller.
    folder = juce::File();
    const auto base = baseFolderFor (kind);
    if (base == juce::File())
        return juce::Result::fail ("No home folder is known, so OMBRIX has nowhere to keep its files.");

    const auto candidate = base.getChildFile ("OMBRIX");
    if (const auto made = makeFolder (candidate); made.failed())
        return made;
    folder = candidate;
    return juce::Result::ok();
}

juce::Result makeFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return juce::Result::ok();

    // Goes up until it meets a folder that exists, or the root, which is its own parent, then
    // creates downwards. If /a exists and /a/b/c is wanted, b is made before c, and when b cannot
    // be made the message names b, not c.
    const auto parent = folder.getParentDirectory();
    if (parent != folder)
        if (const auto madeParent = makeFolder (parent); madeParent.failed())
            return madeParent;

    // The parent is there, so this creates the folder alone; losing a race to another maker still leaves it.
    const auto made = folder.createDirectory();
    if (folder.isDirectory())
        return juce::Result::ok();

    return juce::Result::fail ("The folder " + folder.getFullPathName() + " could not be created: " + made.getErrorMessage());
}

juce::File getUserFolderOrEmpty (UserFolderKind kind)
{
    juce::File folder;
    // The reason for a failure is dropped here; call getUserFolder where the user should see it.
    getUserFolder (kind, folder);
    return folder;
}

juce::File getPrivateUserFolder (UserFolderKind kind, const juce::String& relativePath)
{
    const auto base = getUserFolderOrEmpty (kind);
    if (base == juce::File() || relativePath.isEmpty())
        return {};
    const auto folder = base.getChildFile (relativePath);
    // A path such as "../x" or an absolute one resolves to somewhere outside the base and is
    // refused. Folders in between are made with ordinary permissions; only the last one is made
    // private.
    if (! folder.isAChildOf (base) || makeFolder (folder.getParentDirectory()).failed())
        return {};
    ::mkdir (folder.getFullPathName().toRawUTF8(), 0700);

    // A folder someone else made, or a link in its place, is not ours to use.
    struct stat info
    {
    };
    // The result of mkdir is not looked at, since it also fails when the folder is there from an
    // earlier call; what lstat finds decides. lstat does not follow links, so a link to a folder
    // fails S_ISDIR.
    if (::lstat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::getuid())
        return {};
    // Narrows a folder that already existed with wider permissions: 0755 differs from 0700, so
    // chmod runs. The mask leaves out the file type bits that st_mode also holds.
    if ((info.st_mode & 0777) != 0700 && ::chmod (folder.getFullPathName().toRawUTF8(), 0700) != 0)
        return {};
    return folder;
}

juce::File getPrivateCacheFolder (const juce::String& name)
{
    // The name must be a single path element, so that the folder sits directly in the cache
    // folder. An empty name is refused by the call below.
    if (name.containsAnyOf ("/\\") || name == "." || name == "..")
        return {};
    return getPrivateUserFolder (UserFolderKind::cache, name);
}

juce::Array<juce::File> getSystemDataFolders()
{
    auto dirs = readEnvironment ("XDG_DATA_DIRS");

    if (dirs.isEmpty())
        dirs = "/usr/local/share/:/usr/share/";

    juce::Array<juce::File> folders;

    for (const auto& dir : juce::StringArray::fromTokens (dirs, ":", {}))
    {
        // Relative entries are invalid by the XDG rules and are ignored.
        if (! juce::File::isAbsolutePath (dir.trim()))
            continue;

        const auto folder = juce::File (dir.trim()).getChildFile ("OMBRIX");

        // Keeps the order of the variable, so callers can let earlier folders win.
        // "/usr/share:/usr/share/" gives one entry, because File drops the trailing slash.
        if (folder.isDirectory())
            folders.addIfNotAlreadyThere (folder);
    }

    return folders;
}
} // namespace OMBRIX::Platform
