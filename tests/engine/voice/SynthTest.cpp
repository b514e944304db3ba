// The synthesiser's note handling: a repeated note restarts its voice in
// place, each channel remembers the note a new voice may glide from, and
// all-notes-off forgets those notes.
#include <gtest/gtest.h>

#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/voice/Synth.h"

namespace
{
class SynthNoteHandling : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 16; ++i)
            synth.addVoice (new SynthVoice());

        synth.addSound (new SynthSound());
        synth.setCurrentPlaybackSampleRate (44100.0);
    }

    int countVoicesPlaying (int note) const
    {
        int count = 0;

        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->getCurrentlyPlayingNote() == note)
                ++count;

        return count;
    }

    SynthVoice& voicePlaying (int note) const
    {
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->getCurrentlyPlayingNote() == note)
                return *dynamic_cast<SynthVoice*> (synth.getVoice (i));

        throw std::logic_error ("no voice plays the note");
    }

    Synth synth;
};
} // namespace

TEST_F (SynthNoteHandling, RepeatedNoteRestartsItsVoiceInPlace)
{
    synth.noteOn (1, 60, 0.5f);
    auto& first = voicePlaying (60);
    synth.noteOn (1, 60, 0.9f);

    EXPECT_EQ (countVoicesPlaying (60), 1);
    EXPECT_EQ (&voicePlaying (60), &first);
    EXPECT_FLOAT_EQ (first.velocity, 0.9f);
    EXPECT_TRUE (first.noteGlideSource.valid);
    EXPECT_FLOAT_EQ (first.noteGlideSource.note, 60.0f);
    EXPECT_EQ (synth.getLastStartedVoice(), &first);
}

TEST_F (SynthNoteHandling, NewNoteGlidesFromTheLastNoteOfItsChannelOnly)
{
    synth.noteOn (1, 60, 0.5f);
    EXPECT_FALSE (voicePlaying (60).noteGlideSource.valid);

    synth.noteOn (1, 64, 0.5f);
    EXPECT_TRUE (voicePlaying (64).noteGlideSource.valid);
    EXPECT_FLOAT_EQ (voicePlaying (64).noteGlideSource.note, 60.0f);

    synth.noteOn (2, 67, 0.5f);
    EXPECT_FALSE (voicePlaying (67).noteGlideSource.valid);

    // The pending glide records are reset once the note has started.
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i));
        EXPECT_FALSE (voice->pendingGlideSource.valid);
        EXPECT_EQ (voice->glideChannel, 1);
    }
}

TEST_F (SynthNoteHandling, AllNotesOffForgetsTheRememberedNotes)
{
    synth.noteOn (1, 60, 0.5f);
    synth.noteOn (3, 62, 0.5f);

    synth.allNotesOff (3, false);
    EXPECT_EQ (countVoicesPlaying (62), 0);
    EXPECT_EQ (countVoicesPlaying (60), 1);

    synth.noteOn (3, 65, 0.5f);
    EXPECT_FALSE (voicePlaying (65).noteGlideSource.valid);
    synth.noteOn (1, 67, 0.5f);
    EXPECT_TRUE (voicePlaying (67).noteGlideSource.valid);

    synth.allNotesOff (0, false);
    EXPECT_EQ (countVoicesPlaying (60) + countVoicesPlaying (65) + countVoicesPlaying (67), 0);

    synth.noteOn (1, 70, 0.5f);
    EXPECT_FALSE (voicePlaying (70).noteGlideSource.valid);
}

TEST_F (SynthNoteHandling, ChannelOutsideTheMidiRangeNeverRemembersANote)
{
    synth.noteOn (17, 60, 0.5f);
    synth.noteOn (17, 60, 0.5f);
    EXPECT_EQ (countVoicesPlaying (60), 1);
    EXPECT_FALSE (voicePlaying (60).noteGlideSource.valid);
}

TEST_F (SynthNoteHandling, ARestruckNoteHeldByThePedalSurvivesThePedalLifting)
{
    synth.handleSustainPedal (1, true);
    synth.noteOn (1, 60, 0.5f);
    synth.noteOff (1, 60, 0.0f, true); // released, held by the pedal
    synth.noteOn (1, 60, 0.7f);        // struck again while the pedal is down: the key is down

    synth.handleSustainPedal (1, false);
    EXPECT_EQ (countVoicesPlaying (60), 1) << "the re-struck key is still down";

    synth.noteOff (1, 60, 0.0f, true);
    EXPECT_EQ (countVoicesPlaying (60), 0);
}
