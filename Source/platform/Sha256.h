/*
    Sha256: the SHA-256 digest (FIPS 180-4) of a stream of bytes, written
    as 64 lowercase hex digits. Sample and generated-table caches are named
    and matched by the digests of their contents, so the digest must be the
    standard one, bit for bit, for every file already stored; the engine
    takes it from here rather than from a library it does not otherwise
    need. Content addressing only: nothing here is meant to withstand an
    attacker's timing measurements.

    One hasher per thread; it keeps no other state.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace OMBRIX::Platform
{
class Sha256
{
public:
    Sha256() noexcept;

    /** Adds bytes to the message. */
    void update (const void* data, size_t size) noexcept;

    /** Adds everything the stream has left to the message. */
    void update (juce::InputStream& stream);

    /** Ends the message and returns its digest as 64 lowercase hex digits; the hasher starts over. */
    juce::String finishAsHex();

    /** The digest of the bytes, as 64 lowercase hex digits. */
    static juce::String hexOf (const void* data, size_t size);

    /** The digest of everything the stream has left, as 64 lowercase hex digits. */
    static juce::String hexOf (juce::InputStream& stream);

private:
    void reset() noexcept;
    void compress (const std::uint8_t* chunk) noexcept;

    std::array<std::uint32_t, 8> state {};
    std::array<std::uint8_t, 64> chunk {};
    size_t chunkFill = 0;
    std::uint64_t messageBytes = 0;
};
} // namespace OMBRIX::Platform
