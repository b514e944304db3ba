// The live performance state's tracking of MIDI messages and the keyboard's queue; see the header for threads.
#include "processor/performance/PerformanceState.h"

namespace OMBRIX::Processor
{
void PerformanceState::trackLiveMidi (const juce::MidiMessage& message) noexcept
{
    trackLiveMidi (message.getRawData(), message.getRawDataSize());
}

void PerformanceState::trackLiveMidi (const juce::uint8* data, int size) noexcept
{
    if (data == nullptr || size < 1)
        return;

    const auto status = data[0] & 0xf0;
    const auto data1 = size > 1 ? (int) data[1] : 0;
    const auto data2 = size > 2 ? (int) data[2] : 0;

    if (status == 0xe0)
    {
        pitchWheelPosition.store (juce::jlimit (0.0f, 1.0f, (float) (data2 * 128 + data1) / 16383.0f));
        return;
    }

    if (status == 0xb0 && data1 == 1)
    {
        const auto value = juce::jlimit (0.0f, 1.0f, (float) data2 / 127.0f);
        modWheelPosition.store (value);
        modWheelSourceValue.store (value);
        return;
    }

    // Note n is bit n of the low mask (0..63) or bit n - 64 of the high mask (64..127).
    auto& mask = data1 < 64 ? heldNotesLow : heldNotesHigh;
    const auto noteBit = std::uint64_t (1) << (data1 & 63);

    if (status == 0x90 && data2 > 0)
    {
        if (data1 <= 127)
            mask.fetch_or (noteBit);

        return;
    }

    if (status == 0x80 || status == 0x90)
    {
        if (data1 <= 127)
            mask.fetch_and (~noteBit);

        return;
    }

    if (status == 0xb0 && (data1 == 120 || data1 == 121 || data1 == 123))
        clearHeldNotes();
}

void PerformanceState::clearHeldNotes() noexcept
{
    heldNotesLow.store (0);
    heldNotesHigh.store (0);
}

bool PerformanceState::addKeyboardMidi (const juce::MidiMessage& message, int samplePosition)
{
    return keyboardMidi.add (message, samplePosition);
}
} // namespace OMBRIX::Processor
