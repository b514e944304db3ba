/*
    A fresh, empty folder for one test, under the test process's temporary
    root, removed with everything in it when the test ends.
*/
#pragma once

#include "support/TestEnvironment.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::Testing
{
class ScopedTestFolder
{
public:
    ScopedTestFolder()
        : folder (temporaryUserRoot().getChildFile ("test-" + juce::String::toHexString (juce::Random().nextInt64())))
    {
        folder.createDirectory();
    }

    ~ScopedTestFolder() { folder.deleteRecursively(); }

    /** The folder itself. */
    const juce::File& get() const noexcept { return folder; }

    /** A file or folder below it (not created). */
    juce::File operator/ (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (ScopedTestFolder)
};
} // namespace OMBRIX::Testing
