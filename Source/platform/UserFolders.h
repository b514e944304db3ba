/*
    The folders the system keeps its files in, standing in for the Windows
    shell folders that the rest of the code thinks in terms of. Each kind maps
    to OMBRIX's own folder of the matching XDG location:

        application data         $XDG_CONFIG_HOME/OMBRIX  (else ~/.config/OMBRIX)
        common application data  $XDG_DATA_HOME/OMBRIX    (else ~/.local/share/OMBRIX)
        documents                $XDG_DOCUMENTS_DIR/OMBRIX (else ~/Documents/OMBRIX)
        downloads                $XDG_DOWNLOAD_DIR/OMBRIX  (else ~/Downloads/OMBRIX)
        cache                    $XDG_CACHE_HOME/OMBRIX    (else ~/.cache/OMBRIX)

    so a path that on Windows reads "<application data>/OMBRIX/..." is
    "<applicationData folder>/...". Linux has no folder that every user can
    write, so the common folder is per user. Data installed for every user
    (read-only) lives in the XDG system data folders, $XDG_DATA_DIRS/OMBRIX
    (else /usr/local/share/OMBRIX and /usr/share/OMBRIX); those are only
    ever read, never created. The environment is read here on
    every call (JUCE itself ignores XDG_CONFIG_HOME), which lets tests point
    every subsystem at temporary folders.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
enum class UserFolderKind
{
    applicationData,
    commonApplicationData,
    documents,
    downloads,
    cache
};

/** Finds OMBRIX's folder of the given kind and creates it when missing.
    Fails with a message naming the folder when it cannot be made; the folder
    is then left empty, never a path relative to the working folder. */
juce::Result getUserFolder (UserFolderKind kind, juce::File& folder);

/** The folder of that kind, or an empty File when it cannot be made. */
juce::File getUserFolderOrEmpty (UserFolderKind kind);

/** Makes the folder and its missing parents. Another thread or program making one of them at the same
    moment is no failure (a plain createDirectory fails on the loser's mkdir): what counts is that the
    folder is there afterwards. The error names the folder when it is not. */
juce::Result makeFolder (const juce::File& folder);

/** A folder only its owner may enter (mode 0700) under OMBRIX's cache folder, for files that other users must
    not read or plant while they wait, such as a package on its way to the server. Created when missing and
    tightened when it exists; an empty File when it cannot be made private. */
juce::File getPrivateCacheFolder (const juce::String& name);

/** A folder only its owner may enter (mode 0700) at the relative path below OMBRIX's folder of the given kind,
    its parents made as usual; checked and tightened as getPrivateCacheFolder does. An empty File when it
    cannot be made private or the path leaves the folder. */
juce::File getPrivateUserFolder (UserFolderKind kind, const juce::String& relativePath);

/** OMBRIX's folders in the system data folders that exist, in XDG order (most important first); never
    creates one. */
juce::Array<juce::File> getSystemDataFolders();
} // namespace OMBRIX::Platform
