// The synthesiser's note handling: a repeated note restarts its voice in
// place, each channel remembers the note a new voice may glide from, and
// all-notes-off forgets those notes. Its voice limit: notes beyond it steal
// exactly as JUCE's own synthesiser steals from that many voices, and a
// lowered limit stops the voices a note would steal first.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/voice/Synth.h"

using namespace OMBRIX::Voice;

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

namespace
{
/** A synthesiser of our voices, prepared for blocks of 64 at 48 kHz. */
template <typename Synthesiser>
void fill (Synthesiser& synth, int voices)
{
    for (int i = 0; i < voices; ++i)
    {
        auto* voice = new SynthVoice();
        voice->prepareToPlay (48000.0, 64, 2);
        synth.addVoice (voice);
    }

    synth.addSound (new SynthSound());
    synth.setCurrentPlaybackSampleRate (48000.0);
}

void render (juce::Synthesiser& synth)
{
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    synth.renderNextBlock (buffer, {}, 0, 64);
}

/** The notes the voices sound, each with whether its key is down, in order. */
std::vector<std::pair<int, bool>> soundingNotes (const juce::Synthesiser& synth)
{
    std::vector<std::pair<int, bool>> notes;

    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (const auto* voice = synth.getVoice (i); voice->isVoiceActive())
            notes.emplace_back (voice->getCurrentlyPlayingNote(), voice->isKeyDown());

    std::sort (notes.begin(), notes.end());
    return notes;
}
} // namespace

TEST (SynthVoiceLimit, ANoteBeyondTheLimitStealsAsJuceStealsFromThatManyVoices)
{
    for (const auto limit : { 1, 2, 4, 8, 15, 16 })
    {
        Synth ours;
        fill (ours, 16);
        ours.setVoiceLimit (limit);
        juce::Synthesiser juces;
        fill (juces, limit);
        juce::Random random (limit);
        std::vector<int> held;

        // New notes only (a repeated note restarts its own voice here, where JUCE takes another), some let
        // go and ringing out, with blocks between so the releases move on.
        for (int step = 0, nextNote = 20; step < 80; ++step)
        {
            if (! held.empty() && random.nextInt (3) == 0)
            {
                const auto index = (size_t) random.nextInt ((int) held.size());
                ours.noteOff (1, held[index], 0.0f, true);
                juces.noteOff (1, held[index], 0.0f, true);
                held.erase (held.begin() + (long) index);
            }
            else
            {
                ours.noteOn (1, nextNote, 0.8f);
                juces.noteOn (1, nextNote, 0.8f);
                held.push_back (nextNote++);
            }

            render (ours);
            render (juces);
            ASSERT_EQ (soundingNotes (ours), soundingNotes (juces)) << "limit " << limit << ", step " << step;
            ASSERT_LE ((int) soundingNotes (ours).size(), limit);
        }
    }
}

TEST (SynthVoiceLimit, ALoweredLimitStopsTheVoicesANoteWouldStealFirst)
{
    Synth synth;
    fill (synth, 16);

    for (const auto note : { 48, 55, 60, 64, 67 })
    {
        synth.noteOn (1, note, 0.8f);
        render (synth);
    }

    synth.noteOff (1, 60, 0.0f, true);
    render (synth);
    ASSERT_EQ (soundingNotes (synth).size(), 5u) << "the note let go rings out";

    // The ringing note goes first, then the oldest held one that is neither the lowest nor the highest.
    synth.setVoiceLimit (3);
    using Notes = std::vector<std::pair<int, bool>>;
    EXPECT_EQ (soundingNotes (synth), (Notes { { 48, true }, { 64, true }, { 67, true } }));
    EXPECT_EQ (synth.getVoiceLimit(), 3);

    // A stopped voice fades out what it played last rather than cutting it.
    auto fading = 0;
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)); ! voice->isVoiceActive() && ! voice->isSilent())
            ++fading;
    EXPECT_EQ (fading, 2);

    synth.noteOn (1, 70, 0.8f);
    EXPECT_EQ (soundingNotes (synth).size(), 3u) << "a new note steals within the limit";

    synth.setVoiceLimit (0);
    EXPECT_EQ (synth.getVoiceLimit(), 1) << "at least one voice";
    EXPECT_EQ (soundingNotes (synth).size(), 1u);

    synth.setVoiceLimit (40);
    EXPECT_EQ (synth.getVoiceLimit(), 16) << "at most every voice";
    synth.noteOn (1, 72, 0.8f);
    EXPECT_EQ (soundingNotes (synth).size(), 2u) << "a raised limit starts nothing by itself";
}
