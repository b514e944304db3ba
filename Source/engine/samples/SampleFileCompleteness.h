/*
    Whether a sample file holds all the audio its header declares. JUCE's
    readers fill what a cut-off file no longer holds with silence and report
    success, so a file truncated by a failed copy or download would load as
    a sample that ends in a gap. Each format is asked in its own terms:

    - WAV and AIFF: the data the header declares fits in the file;
    - FLAC: the file ends with a whole frame (its CRC holds) that reaches
      the total length of the stream information;
    - Ogg Vorbis: the file ends with a whole page (its CRC holds) that ends
      the stream.

    ID3v1 and APEv2 tags appended after a FLAC stream are set aside first.
*/
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace OMBRIX::Sampling
{
/** True when the file that the reader reads holds all it declares; see the file comment. */
bool holdsItsDeclaredAudio (const juce::AudioFormatReader& reader, const juce::File& file);
} // namespace OMBRIX::Sampling
