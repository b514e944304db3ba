// The key index the audio thread reads MIDI-learn bindings from: each key lists its bindings in order,
// a key outside the controller range lists none, and a reader keeps the copy it holds intact while
// writers publish again and again.
#include <gtest/gtest.h>

#include "processor/midilearn/MidiLearnKeyIndex.h"

#include <vector>

namespace
{
using OMBRIX::MidiLearn::MidiLearnKeyIndex;

std::vector<int> listed (const MidiLearnKeyIndex::Reader& reader, int key)
{
    std::vector<int> result;

    for (const auto index : reader.listenersOf (key))
        result.push_back (index);

    return result;
}
} // namespace

TEST (MidiLearnKeyIndex, ListsEachKeysBindingsInOrderAndNothingOutsideTheControllerRange)
{
    MidiLearnKeyIndex index (6);

    {
        const MidiLearnKeyIndex::Reader reader (index);

        for (const auto key : { 0, 7, MidiLearnKeyIndex::kNumKeys - 1 })
            EXPECT_TRUE (listed (reader, key).empty()) << key;
    }

    // Binding 3 on the last key; 1 and 5 share a key; 2047 (unbound) and -1 list nowhere.
    index.publish ({ 7, 9, 2047, MidiLearnKeyIndex::kNumKeys - 1, -1, 9 });
    const MidiLearnKeyIndex::Reader reader (index);

    EXPECT_EQ (listed (reader, 7), std::vector<int> ({ 0 }));
    EXPECT_EQ (listed (reader, 9), std::vector<int> ({ 1, 5 }));
    EXPECT_EQ (listed (reader, MidiLearnKeyIndex::kNumKeys - 1), std::vector<int> ({ 3 }));
    EXPECT_TRUE (listed (reader, 0).empty());

    for (const auto key : { -1, MidiLearnKeyIndex::kNumKeys, 2047 })
        EXPECT_TRUE (listed (reader, key).empty()) << key;
}

TEST (MidiLearnKeyIndex, AHeldCopyStaysAsItWasWhileLaterPublishesGoToTheSpareOnes)
{
    MidiLearnKeyIndex index (3);
    index.publish ({ 1, 1, 2 });
    const MidiLearnKeyIndex::Reader held (index);

    // Many publishes rotate through the two copies the reader does not hold.
    for (int round = 0; round < 10; ++round)
        index.publish ({ 100 + round, 2047, 1 });

    EXPECT_EQ (listed (held, 1), std::vector<int> ({ 0, 1 }));
    EXPECT_EQ (listed (held, 2), std::vector<int> ({ 2 }));

    const MidiLearnKeyIndex::Reader fresh (index);
    EXPECT_EQ (listed (fresh, 109), std::vector<int> ({ 0 }));
    EXPECT_EQ (listed (fresh, 1), std::vector<int> ({ 2 }));
}
