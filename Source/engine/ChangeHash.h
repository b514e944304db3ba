/*
    The system's change hash: 64-bit FNV-1a with the prime 0x100000001b3 and
    the offset basis 0x14650fb0739d0383. Wherever a record is compared with
    its previous state by a hash instead of field by field (Diver Uror control
    values, filter routes), the bytes go in through this one accumulator, in
    little-endian order, so two places that hash the same fields agree.

    Allocation-free and lock-free: the audio thread may use it.
*/
#pragma once

#include <cstdint>
#include <cstring>

namespace OMBRIX
{
class ChangeHash
{
public:
    /** The FNV-1a offset basis the hash starts from. */
    static constexpr std::uint64_t kOffsetBasis = 0x14650fb0739d0383ull;

    /** The FNV-1a prime. */
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;

    /** Feeds one byte. */
    void addByte (std::uint8_t byte) noexcept { value = (value ^ byte) * kPrime; }

    /** Feeds the four bytes of a 32-bit value, least significant first. */
    void addUint32 (std::uint32_t v) noexcept
    {
        for (int byte = 0; byte < 4; ++byte)
            addByte ((std::uint8_t) (v >> (8 * byte)));
    }

    /** Feeds the eight bytes of a 64-bit value, least significant first. */
    void addUint64 (std::uint64_t v) noexcept
    {
        for (int byte = 0; byte < 8; ++byte)
            addByte ((std::uint8_t) (v >> (8 * byte)));
    }

    /** Feeds a 32-bit integer as its two's-complement bytes, least significant first. */
    void addInt32 (std::int32_t v) noexcept { addUint32 ((std::uint32_t) v); }

    /** Feeds the IEEE-754 single-precision bytes of a float, least significant first. */
    void addFloat (float v) noexcept
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &v, sizeof (bits));
        addUint32 (bits);
    }

    /** The hash of everything fed so far (the basis when nothing was). */
    std::uint64_t get() const noexcept { return value; }

private:
    std::uint64_t value = kOffsetBasis;
};
} // namespace OMBRIX
