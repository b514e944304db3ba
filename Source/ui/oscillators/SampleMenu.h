/*
    The oscillator panel's sample menu: load, locate, clear, convert to a
    wavetable, cancel a conversion, reveal the file and copy its path, each
    enabled only when it can act on the oscillator's sample as it is.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
enum SampleMenuItem
{
    sampleMenuLoad = 1,
    sampleMenuLocate = 2,
    sampleMenuClear = 3,
    sampleMenuReveal = 4,
    sampleMenuCopyPath = 5,
    sampleMenuConvertSingleCycle = 10,
    sampleMenuConvertTexture = 11,
    sampleMenuCancelConversion = 12,
    sampleMenuOpenBay = 20
};

struct SampleMenuState
{
    int oscillator = 1;
    bool missing = false;    ///< the sound names a sample whose file is gone
    bool hasRecord = false;  ///< the sound names a sample
    bool decoded = false;    ///< a decoded sample is published
    bool converting = false; ///< a conversion to a wavetable is running
    bool fileExists = false; ///< the path names an existing file, not a folder
    juce::String path;
    int status = 0; ///< an OscSampleStatus
    juce::String displayName;
};

juce::PopupMenu makeSampleMenu (const SampleMenuState& state);

/** True for a .wav, .aif, .aiff or .flac file name, in any case; the extension must follow the last separator. */
bool isSupportedSampleFile (const juce::File& file);

/** The sample box's text for a sample status (OscSampleStatus 0..4), at most 18 characters. */
juce::String sampleBoxLabel (int status, const juce::String& displayName);
} // namespace OMBRIX::UI
