/*
    The factory presets the program carries inside itself, and writing the
    missing ones into the per-user factory folder.

    A plug-in bundle copied by hand into ~/.vst3 has no installed library
    beside it, so it brings its own: every preset file of the factory
    library and its side-car are embedded at build time, and the preset
    index's full scan writes each one that the factory folder lacks there,
    on the scan thread, before it reads the folder. The samples some
    factory presets play are carried the same way and written into the
    sample cache, where a saved sound finds its samples by content hash. A file already there is never touched, whatever it
    holds: it may be the user's own edit or a newer version. Each file is
    written through a staged file, checked (a preset must validate, a
    side-car must parse) and moved into place, so an interrupted start
    leaves no half-written preset.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace ombrix
{
/** One embedded file of the factory library: its file name and its bytes. */
struct EmbeddedFactoryFile
{
    juce::String fileName;
    const void* data = nullptr;
    size_t size = 0;
};

/** The preset files and side-cars of the factory library embedded in the program, in name order. */
std::vector<EmbeddedFactoryFile> getEmbeddedFactoryPresetFiles();

/** The samples the factory presets play, embedded in the program (their ".wav" files), in name order. */
std::vector<EmbeddedFactoryFile> getEmbeddedFactorySampleFiles();

/** Writes each embedded sample the sample cache lacks to the path a saved sound names it by,
    "<cache folder>/<content hash>/<name>.wav"; samples already there are kept. Anything that is not a WAV
    file, a name holding a path, and a file that does not decode are skipped; shouldStop (when given) is
    asked before each file. Returns the number of samples written. */
int installMissingFactorySamples (const juce::File& sampleCacheFolder, const std::vector<EmbeddedFactoryFile>& files,
                                  const std::function<bool()>& shouldStop = {});

/** True when the file holds exactly the embedded file's bytes. */
bool holdsEmbeddedCopy (const juce::File& file, const EmbeddedFactoryFile& embedded);

/** Writes each file the folder lacks (creating the folder when needed); files already there are kept.
    Files with another extension than a preset's or a side-car's, a name holding a path, and contents that
    fail their check are skipped. shouldStop (when given) is asked before each file; once it is true the rest
    are left for a later start. Returns the number of files written. */
int installMissingFactoryPresets (const juce::File& folder, const std::vector<EmbeddedFactoryFile>& files,
                                  const std::function<bool()>& shouldStop = {});
} // namespace ombrix
