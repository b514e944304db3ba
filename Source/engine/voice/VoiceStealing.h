/*
    The choice of the voice a new note takes when as many voices sound as may
    (every voice, or the synthesiser's voice limit), and of the voices a
    lowered limit stops, in the same order: JUCE's
    own rules (the oldest voice already playing the note, else the oldest
    released one, else the oldest without a key down, else the oldest that
    is not the lowest or highest held note) without JUCE 7's temporary list,
    which is freed and allocated again on every steal. This one sorts into a
    fixed array, so stealing never allocates on the audio thread.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Voice
{
/** Largest voice count the stealing search handles; further voices are not considered. */
constexpr int kMaxStealableVoices = 128;

/** The voice to steal for a note among the voices that sound and can play the sound (any sound when it is
    null); null when none does. A note below 0 is no note: the voice to stop first. */
juce::SynthesiserVoice* findVoiceToSteal (const juce::OwnedArray<juce::SynthesiserVoice>& voices,
                                          juce::SynthesiserSound* soundToPlay, int midiNoteNumber) noexcept;
} // namespace OMBRIX::Voice
