/*
    The runtime form of the per-note locks: fixed-size records without
    pointers, compiled from the "NoteDNA" tree on the message thread and
    read by the voices on the audio thread. A table is copied as one block;
    a voice copies the record of its note and finds the lock of a target in
    constant time through slotOfTarget.

    Whenever a note's locks can have changed, either the table's sequence
    or the note's contentHash differs, so a voice re-copies a note's record
    only then.
*/
#pragma once

#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace OMBRIX::NoteDNA
{
/** One lock: a target, a mode and a value (a float, or a choice index for discrete targets). */
struct NoteDnaLock
{
    std::uint16_t targetId = 0; ///< OMBRIX::NoteDNA::TargetId, 0..295
    std::uint8_t mode = 0;      ///< 0 relative, 1 absolute
    std::uint32_t value = 0;    ///< the bits of a float, or of a signed 32-bit choice index

    float getFloat() const noexcept
    {
        float f;
        std::memcpy (&f, &value, sizeof (f));
        return f;
    }

    std::int32_t getIndex() const noexcept { return (std::int32_t) value; }

    void setFloat (float f) noexcept { std::memcpy (&value, &f, sizeof (f)); }
    void setIndex (std::int32_t i) noexcept { value = (std::uint32_t) i; }
};

/** The locks of one note. */
struct NoteDnaNoteLocks
{
    static constexpr int kMaxLocks = 16;
    static constexpr std::uint8_t kNoSlot = 0xFF;

    std::uint8_t count = 0;                                                             ///< 0..16
    std::array<NoteDnaLock, kMaxLocks> locks {};                                        ///< entries at and beyond count are zero
    std::array<std::uint8_t, OMBRIX::NoteDNA::kNumTargets> slotOfTarget = emptySlots(); ///< kNoSlot, or the index into locks
    std::uint32_t contentHash = 0;                                                      ///< FNV-1a of the locks

    /** The lock of target id, or null when the note does not lock it. */
    const NoteDnaLock* find (int id) const noexcept
    {
        if (id < 0 || id >= OMBRIX::NoteDNA::kNumTargets)
            return nullptr;

        const auto slot = slotOfTarget[(size_t) id];
        return slot < count ? &locks[slot] : nullptr;
    }

    static constexpr std::array<std::uint8_t, OMBRIX::NoteDNA::kNumTargets> emptySlots() noexcept
    {
        std::array<std::uint8_t, OMBRIX::NoteDNA::kNumTargets> slots {};

        for (auto& s : slots)
            s = kNoSlot;

        return slots;
    }
};

/** The compiled locks of all 128 notes. */
struct NoteDnaRuntimeTable
{
    static constexpr int kNumNotes = 128;

    std::array<NoteDnaNoteLocks, kNumNotes> notes {}; ///< indexed by MIDI note
    std::uint64_t sequence = 0;                       ///< publication number; 0 for a table never published
};

/** 32-bit FNV-1a over count, then per lock the target's low and high byte, the mode and the value's four bytes (least significant first). */
std::uint32_t computeNoteDnaContentHash (const NoteDnaNoteLocks& note) noexcept;
} // namespace OMBRIX::NoteDNA
