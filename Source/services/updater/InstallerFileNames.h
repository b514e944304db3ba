/*
    The names a downloaded release package may be saved under: two rules
    that the name from the channel must pass (one that refuses what no
    file system takes, one that keeps to a portable character set), the
    numbered variant used when the name is taken, and the folder packages
    are saved to.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace tolvaran::updater
{
/** Non-empty, not ending in a space or '.', no '.' after a space or '.', none of < > : " / \ | ? *. */
bool isSafeInstallerFileName (const juce::String& fileName);

/** 1 to 200 bytes of letters, digits, space and ( ) + - . _, beginning and ending with a letter or digit; on
    Windows no device name, on Linux nothing the file system refuses. */
bool isPortableFileName (const juce::String& fileName, int platformKind);

/** "name (n).ext" for n above 0 (cut at the last '.'); the name itself for n of 0 or less. */
juce::String numberedFileName (const juce::String& fileName, int n);

/** The user's OMBRIX downloads folder ($XDG_DOWNLOAD_DIR/OMBRIX, else ~/Downloads/OMBRIX); empty when there is
    none. */
juce::File getDownloadsFolder();
} // namespace tolvaran::updater
