/*
    WavetableSet: a named set of single-cycle frames of 2048 samples plus
    eleven band-limited copies of them (mip levels), from which the voices read
    without aliasing. Every wavetable source of the instrument produces one and
    every wavetable consumer reads one.

    A set is filled completely on the thread that makes it (assignFrames,
    makeBasicShapes or loadFromAudioFile), then shared by pointer and never
    changed again: the audio thread reads frames and levels without locks,
    which is safe only because nothing alters a published set.
*/
#pragma once

#include "engine/wavetable/WavetableConstants.h"

#include <juce_core/juce_core.h>

#include <cstddef>

#include <string>
#include <vector>

namespace OMBRIX::Wavetable
{
/** One band-limited copy of all frames of a set. */
struct WavetableMipLevel
{
    int harmonicLimit = 0;            ///< highest harmonic kept
    int length = 0;                   ///< samples per frame at this level, a power of two
    int mask = 0;                     ///< length - 1, for wrapping read indices
    std::vector<float> samples;       ///< frame-major, length × frame count values
    std::ptrdiff_t guardedStart = -1; ///< where the level's guarded frames begin in the set's guardedLevels, or -1 for none
};

class WavetableSet
{
public:
    WavetableSet() = default;

    //==============================================================================
    /** Replaces the frames with a flat list of consecutive 2048-sample frames (a partial frame is dropped),
        names the set ("Basic Shapes" when empty) and builds the mip levels; false with fewer than 2048 samples. */
    bool assignFrames (const std::vector<float>& flatFrames, const std::string& newName);

    /** As above with the name as a C string; a null pointer counts as an empty name. */
    bool assignFrames (const std::vector<float>& flatFrames, const char* newName);

    /** Fills the set with the built-in four-frame table "Basic Shapes" (sine, saw, square, triangle). */
    void makeBasicShapes();

    /** Replaces the frames from the first channel of an audio file and builds the mip levels.
        On failure nothing changes, false is returned and errorMessage (when given) says why. */
    bool loadFromAudioFile (const juce::File& file, juce::String* errorMessage = nullptr);

    /** Rebuilds all 11 levels from the frames; mipsBuilt tells the outcome. */
    void buildMipLevels();

    /** Drops all levels and clears mipsBuilt. */
    void clearMipLevels();

    //==============================================================================
    /** Harmonic limit of each of the 11 levels, in level order. */
    static int levelHarmonicLimit (int level) noexcept;

    /** The longest level that has a guarded copy: longer frames seldom wrap within a few reads. */
    static constexpr int kGuardedLevelLength = 256;

    /** Samples per frame of each of the 11 levels, in level order. */
    static int levelLength (int level) noexcept;

    //==============================================================================
    std::string name;                         ///< display name, UTF-8
    juce::String sourcePath;                  ///< full path of the audio file the frames came from; empty for tables made in memory
    std::vector<std::vector<float>> frames;   ///< the single-cycle frames, 2048 samples each
    std::vector<WavetableMipLevel> mipLevels; ///< empty, or the 11 levels in order of falling harmonic limit
    bool mipsBuilt = false;                   ///< true only when all 11 levels were built from the current frames
    /** The short levels' frames again, each as the sample before its start, its samples and the three
        after its end (length + 4 values), so that a four-point read never wraps; built with the levels
        (a level of kGuardedLevelLength samples or fewer has a copy), and stale if a level is changed by hand. */
    std::vector<float> guardedLevels;
    bool isFactory = false; ///< true only for the procedural factory tables every processor shares

private:
    void replaceFrames (const float* samples, size_t numSamples);
    void buildGuardedLevels();

    JUCE_LEAK_DETECTOR (WavetableSet)
};
} // namespace OMBRIX::Wavetable
