/*
    The test process's own user folders. Before JUCE starts, the test main
    points every XDG folder at a fresh temporary folder, so no test reads or
    writes the real home folder, and the VST3 loaded into the test host sees
    the same folders.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Testing
{
/** Creates the temporary root and sets the XDG variables; called once by the test main. */
void installTemporaryUserFolders();

/** The temporary root that stands in for the home folder. */
juce::File temporaryUserRoot();

/** The folder where tests leave artefacts worth a look (screenshots, renders). */
juce::File testArtifactFolder();
} // namespace OMBRIX::Testing
