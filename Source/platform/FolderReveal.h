/*
    Showing a file in the desktop's file browser. JUCE's own reveal hands
    the folder to xdg-open through /bin/sh without quoting it, so a folder
    named with quotes or "$(...)" would run as a command. The opener is
    started here directly with the folder as its one argument: no shell
    ever reads the name.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
/** { opener, the file's folder }; empty when the file is not an existing file. */
juce::StringArray folderRevealCommand (const juce::File& file, const juce::String& opener = "xdg-open");

/** Starts folderRevealCommand without a shell; false when there is none or it did not start. */
bool revealFileInFolder (const juce::File& file, const juce::String& opener = "xdg-open");

/** { opener, the folder }; empty when the folder is not an existing folder. */
juce::StringArray folderOpenCommand (const juce::File& folder, const juce::String& opener = "xdg-open");

/** Starts folderOpenCommand without a shell; false when there is none or it did not start. */
bool openFolder (const juce::File& folder, const juce::String& opener = "xdg-open");
} // namespace OMBRIX::Platform
