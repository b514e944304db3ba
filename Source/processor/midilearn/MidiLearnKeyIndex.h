/*
    MidiLearnKeyIndex: which MIDI-learn bindings listen to each controller, so
    the audio thread visits only the bindings a controller message can reach
    instead of every binding of the table.

    The index lists, for each controller key, the indices of the bindings
    bound to it, in binding order. It is a superset at every moment: a binding
    is listed under its new key before its key word says so, and a listing
    that outlived its binding costs only the key check the reader makes
    anyway.

    Three copies live side by side. A writer (off the audio thread, one at a
    time) fills a copy that is neither published nor held by a reader and
    publishes it by its number; a reader holds the copy it read while it
    visits it. Neither side locks or allocates after construction.
*/
#pragma once

#include <array>
#include <atomic>
#include <vector>

namespace OMBRIX::MidiLearn
{
class MidiLearnKeyIndex
{
public:
    /** Controller keys: (channel - 1) * 120 + controller, for 16 channels of 120 controllers. */
    static constexpr int kNumKeys = 16 * 120;

    /** An index for the given number of bindings, none of them listed; allocates every copy now. */
    explicit MidiLearnKeyIndex (int numBindings);

    /** Off the audio thread, one writer at a time: lists binding i under keys[i] (a key outside
        0 .. kNumKeys - 1 lists it nowhere). keys holds one entry per binding. Waits while readers
        hold both spare copies. */
    void publish (const std::vector<int>& keys);

    /** The binding indices listed under one key, in binding order. */
    struct Listeners
    {
        const int* first = nullptr;
        const int* last = nullptr;

        const int* begin() const noexcept { return first; }
        const int* end() const noexcept { return last; }
    };

    /** Holds the published copy while it lives: lock-free, for the audio thread. */
    class Reader
    {
    public:
        explicit Reader (MidiLearnKeyIndex& index) noexcept;
        ~Reader();

        /** The bindings listed under a key; empty for a key outside 0 .. kNumKeys - 1. */
        Listeners listenersOf (int key) const noexcept;

    private:
        MidiLearnKeyIndex& index;
        int held = 0;

        Reader (const Reader&) = delete;
        Reader& operator= (const Reader&) = delete;
    };

private:
    struct Copy
    {
        std::array<int, kNumKeys + 1> start {}; ///< key k's listeners are bindings[start[k] .. start[k + 1] - 1]
        std::vector<int> bindings;
        std::atomic<int> readers { 0 };
    };

    static constexpr int kNumCopies = 3;

    int numBindings = 0;
    std::array<Copy, kNumCopies> copies;
    std::array<int, kNumKeys> fill {};
    std::atomic<int> published { 0 };

    MidiLearnKeyIndex (const MidiLearnKeyIndex&) = delete;
    MidiLearnKeyIndex& operator= (const MidiLearnKeyIndex&) = delete;
};
} // namespace OMBRIX::MidiLearn
