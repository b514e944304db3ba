/*
    Wavetable files for catalogue tests: WAV tables whose frames hold one
    sine harmonic (so a note played on them is told apart by its spectrum),
    Native Factory manifests, and the folders a processor reads its packs
    and user library from, pointed at a fresh folder for one test.
*/
#pragma once

#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::Testing
{
/** Writes a mono 32-bit float WAV of numFrames 2048-sample frames, each one cycle of harmonic `harmonic`
    at the given amplitude, creating its folders; false when it could not be written. */
bool writeWavetableFile (const juce::File& file, int numFrames, int harmonic, float amplitude = 0.5f);

/** Writes text as a pack's manifest.json, creating the pack folder. */
void writeManifest (const juce::File& packFolder, const juce::String& text);

/** The catalogue's folders for one test: the user's Native Factory folder, the user library and one
    system data folder, all below a fresh folder, through the XDG variables. */
class ScopedCatalogueFolders
{
public:
    ScopedCatalogueFolders();

    /** <common data>/OMBRIX/Catalog/Wavetables, as the processor reads it. */
    juce::File nativeFactory() const;

    /** The system data folder's Native Factory folder (not created). */
    juce::File systemNativeFactory() const;

    /** <documents>/User Library/Wavetables. */
    juce::File userWavetables() const;

    /** <documents>/User Library/Forge. */
    juce::File userForge() const;

    const juce::File& root() const noexcept { return folder.get(); }

private:
    ScopedTestFolder folder;
    ScopedEnvironment dataHome, documents, dataDirs;

    JUCE_DECLARE_NON_COPYABLE (ScopedCatalogueFolders)
};
} // namespace OMBRIX::Testing
