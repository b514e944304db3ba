/*
    AtlasHashChain: the atlas's change keys. Each value is folded in with the
    boost-style combine step (h ^= v + golden + (h << 6) + (h >> 2)) in
    unsigned 64-bit arithmetic, so a decision or an input set can be compared
    with its previous state by one number.
*/
#pragma once

#include <cstdint>
#include <cstring>

namespace ombrix::ui
{
class AtlasHashChain
{
public:
    explicit AtlasHashChain (std::uint64_t seed) noexcept : value (seed) {}

    void add (std::uint64_t v) noexcept { value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2); }
    void addSigned (std::int64_t v) noexcept { add ((std::uint64_t) v); }
    void addFlag (bool v) noexcept { add (v ? 1u : 0u); }
    void addFloatBits (float v) noexcept
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &v, sizeof (bits));
        add (bits);
    }

    std::uint64_t get() const noexcept { return value; }

private:
    std::uint64_t value;
};
} // namespace ombrix::ui
