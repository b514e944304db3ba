/*
    Sha256: the SHA-256 digest (FIPS 180-4) of a stream of bytes, written
    as 64 lowercase hex digits. Sample and generated-table caches are named
    and matched by the digests of their contents, so the digest must be the
    standard one, bit for bit, for every file already stored. The digest
    is OpenSSL's (libcrypto): the engine stands on juce_core,
    juce_audio_basics and juce_dsp alone, and JUCE's own digest lives in a
    module beyond those.

    One hasher per thread; it keeps no other state.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace OMBRIX::Platform
{
class Sha256
{
public:
    Sha256();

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
    struct ContextDeleter
    {
        void operator() (void* context) const noexcept;
    };

    void reset() noexcept;

    std::unique_ptr<void, ContextDeleter> context;
};
} // namespace OMBRIX::Platform
