/*
    Whether a sample file holds all the audio its header declares, whole.
    JUCE's readers fill what a cut-off file no longer holds with silence,
    and a damaged FLAC frame or Ogg page with silence or nothing, and report
    success: a file truncated by a failed copy or download, or damaged in
    its middle, would load as a sample with gaps. Each format is asked in
    its own terms:

    - WAV and AIFF: the data the header declares fits in the file;
    - FLAC: every frame from the first to the last holds its header's and
      its own CRC, each follows on from the one before (a frame lost to
      damage, or a lost sync, breaks the chain), and the last ends the
      stream at its declared length;
    - Ogg Vorbis: every page from the file's first byte holds its CRC and
      follows on from the one before, and the last ends the file and its
      stream.

    An ID3v2 tag before a FLAC stream and ID3v1 and APEv2 tags after it are
    set aside first. The walks read the file a mebibyte at a time.
*/
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace OMBRIX::Sampling
{
/** True when the file that the reader reads holds all it declares; see the file comment. */
bool holdsItsDeclaredAudio (const juce::AudioFormatReader& reader, const juce::File& file);
} // namespace OMBRIX::Sampling
