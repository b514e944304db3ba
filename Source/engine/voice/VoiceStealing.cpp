// Allocation-free voice stealing; see VoiceStealing.h.
#include "engine/voice/VoiceStealing.h"

#include <array>

namespace OMBRIX::Voice
{
juce::SynthesiserVoice* findVoiceToSteal (const juce::OwnedArray<juce::SynthesiserVoice>& voices,
                                          juce::SynthesiserSound* soundToPlay, int midiNoteNumber) noexcept
{
    // The lowest and highest notes still held (not released) are protected.
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    // Usable voices, oldest first (insertion sort: at most a few dozen voices).
    std::array<juce::SynthesiserVoice*, kMaxStealableVoices> usable {};
    int count = 0;

    for (auto* voice : voices)
    {
        // A free voice is not stolen: under a voice limit the search runs while some are free.
        if (voice == nullptr || count >= kMaxStealableVoices || ! voice->isVoiceActive()
            || (soundToPlay != nullptr && ! voice->canPlaySound (soundToPlay)))
            continue;

        int position = count++;

        while (position > 0 && voice->wasStartedBefore (*usable[(size_t) (position - 1)]))
        {
            usable[(size_t) position] = usable[(size_t) (position - 1)];
            --position;
        }

        usable[(size_t) position] = voice;

        if (! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();

            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;

            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    if (count == 0)
        return nullptr;

    // With one held note, the lowest takes precedence.
    if (top == low)
        top = nullptr;

    const auto unprotected = [&] (const juce::SynthesiserVoice* v)
    { return v != low && v != top; };

    for (int i = 0; i < count; ++i)
        if (usable[(size_t) i]->getCurrentlyPlayingNote() == midiNoteNumber)
            return usable[(size_t) i];

    for (int i = 0; i < count; ++i)
        if (unprotected (usable[(size_t) i]) && usable[(size_t) i]->isPlayingButReleased())
            return usable[(size_t) i];

    for (int i = 0; i < count; ++i)
        if (unprotected (usable[(size_t) i]) && ! usable[(size_t) i]->isKeyDown())
            return usable[(size_t) i];

    for (int i = 0; i < count; ++i)
        if (unprotected (usable[(size_t) i]))
            return usable[(size_t) i];

    return top != nullptr ? top : low;
}
} // namespace OMBRIX::Voice
