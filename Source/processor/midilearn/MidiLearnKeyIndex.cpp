#include "processor/midilearn/MidiLearnKeyIndex.h"

#include <thread>

namespace OMBRIX::MidiLearn
{
MidiLearnKeyIndex::MidiLearnKeyIndex (int bindingCount)
    : numBindings (bindingCount > 0 ? bindingCount : 0)
{
    for (auto& copy : copies)
        copy.bindings.assign ((size_t) numBindings, 0);
}

void MidiLearnKeyIndex::publish (const std::vector<int>& keys)
{
    const auto isListed = [] (int key)
    { return key >= 0 && key < kNumKeys; };

    // A copy no reader holds: a reader holds a copy only briefly, so the wait is short.
    auto spare = -1;

    while (spare < 0)
    {
        const auto current = published.load();

        for (int c = 0; c < kNumCopies && spare < 0; ++c)
            if (c != current && copies[(size_t) c].readers.load() == 0)
                spare = c;

        if (spare < 0)
            std::this_thread::yield();
    }

    // A counting sort by key keeps each key's bindings in binding order.
    auto& copy = copies[(size_t) spare];
    fill.fill (0);

    for (int i = 0; i < numBindings && i < (int) keys.size(); ++i)
        if (isListed (keys[(size_t) i]))
            ++fill[(size_t) keys[(size_t) i]];

    copy.start[0] = 0;

    for (int k = 0; k < kNumKeys; ++k)
    {
        copy.start[(size_t) k + 1] = copy.start[(size_t) k] + fill[(size_t) k];
        fill[(size_t) k] = copy.start[(size_t) k];
    }

    for (int i = 0; i < numBindings && i < (int) keys.size(); ++i)
        if (isListed (keys[(size_t) i]))
            copy.bindings[(size_t) fill[(size_t) keys[(size_t) i]]++] = i;

    published.store (spare);
}

//==============================================================================
MidiLearnKeyIndex::Reader::Reader (MidiLearnKeyIndex& keyIndex) noexcept
    : index (keyIndex)
{
    // The copy counts as held only when it was still the published one after this reader counted itself
    // in: a writer that picked it before then sees the count and picks another.
    for (;;)
    {
        held = index.published.load();
        auto& readers = index.copies[(size_t) held].readers;
        readers.fetch_add (1);

        if (index.published.load() == held)
            return;

        readers.fetch_sub (1);
    }
}

MidiLearnKeyIndex::Reader::~Reader()
{
    index.copies[(size_t) held].readers.fetch_sub (1);
}

MidiLearnKeyIndex::Listeners MidiLearnKeyIndex::Reader::listenersOf (int key) const noexcept
{
    if (key < 0 || key >= kNumKeys)
        return {};

    const auto& copy = index.copies[(size_t) held];
    const auto* first = copy.bindings.data();
    return { first + copy.start[(size_t) key], first + copy.start[(size_t) key + 1] };
}
} // namespace OMBRIX::MidiLearn
