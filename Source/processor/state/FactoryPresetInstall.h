/*
    The factory presets the program carries inside itself, and bringing the
    per-user factory folder up to date with them.

    A plug-in bundle copied by hand into ~/.vst3 has no installed library
    beside it, so it brings its own: every preset file of the factory
    library and its side-car are embedded at build time, and the preset
    index's full scan brings the factory folder up to date on the scan
    thread, before it reads the folder. The samples some factory presets
    play are carried the same way and written into the sample cache, where
    a saved sound finds them by content hash; a sample already there is
    never touched.

    A later build's fixes reach a library an earlier build installed: the
    program also carries the hash of every version of every factory file
    shipped so far (FactoryVersions.list). A file that holds the bytes of an
    earlier version is replaced by the new one; a side-car that differs from
    an earlier version only in what the user set on it (favourite, rating,
    use count, its modification time) is replaced too, keeping those; a file
    that matches no shipped version is the user's own edit and is kept. A
    missing file is written, unless this folder's record of what was
    installed (".factory-installed") says it was there before: then the
    user removed it, and it stays removed. Each file is written through a
    staged file, checked (a preset must validate, a side-car must parse)
    and moved into place, so an interrupted start leaves no half-written
    preset.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <set>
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

/** For each factory file name, the SHA-256 digests (lower-case hex) of every version shipped so far. */
using FactoryVersions = std::map<juce::String, std::set<juce::String>>;

/** The shipped versions the program carries. */
const FactoryVersions& getShippedFactoryVersions();

/** The versions of a list of lines "<sha-256> <file name>"; lines of any other form are skipped. */
FactoryVersions parseFactoryVersions (const juce::String& text);

/** The SHA-256 digest of the bytes, in lower-case hex. */
juce::String factoryFileDigest (const void* data, size_t size);

/** The digest of a side-car as it was shipped: its text with the user's own settings (favourite, rating,
    use count, modification time) put back to the shipped ones; empty when the file cannot be read. */
juce::String shippedSideCarDigest (const juce::File& sideCar);

/** The name of the folder's record of the factory files it was given. */
inline constexpr const char* kFactoryInstallRecordName = ".factory-installed";

/** What bringing a factory folder up to date did. */
struct FactoryInstallCounts
{
    int written = 0;     ///< missing files written
    int replaced = 0;    ///< earlier shipped versions replaced by the embedded one
    int kept = 0;        ///< files that match no shipped version: the user's edits
    int leftDeleted = 0; ///< files the user removed, left removed
};

/** Brings the folder (made when needed) up to date with the embedded files, as described above, given the
    versions shipped so far. Files with another extension than a preset's or a side-car's, a name holding a
    path, and contents that fail their check are skipped. shouldStop (when given) is asked before each file;
    once it is true the rest are left for a later start. */
FactoryInstallCounts installFactoryPresets (const juce::File& folder, const std::vector<EmbeddedFactoryFile>& files,
                                            const FactoryVersions& shipped, const std::function<bool()>& shouldStop = {});
} // namespace ombrix
