/*
    What a share package may hold. A preset that plays the user's own audio
    files cannot travel: the files stay on this machine, so the preset is
    refused before anything is built. A built package is read back as the
    Community installer reads a download (the same check, so nothing leaves
    the system that another client would refuse), its ids must be
    server-safe, and no entry may be audio.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ombrix::online
{
/** False, with the sentence naming the sample, when the state's "SampleAssets" child has a sample with a path of
    the user's own ("originalPath", "sourcePath" or "originalSourcePath", not blank). */
bool isPresetFreeOfExternalAudio (const juce::ValueTree& state, juce::String& message);

/** True when the built package is accepted as a Community package with these ids. */
bool validateBuiltSharePackage (const juce::File& package, const juce::String& packageId, const juce::String& presetId,
                                juce::String& message);

/** True when the archive must be refused: it cannot be read, an entry cannot be read, or an entry is audio. */
bool scanSharePackageForAudio (const juce::File& package, juce::String& message);
} // namespace ombrix::online
