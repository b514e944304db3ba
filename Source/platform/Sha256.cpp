/*
 * Feeds bytes to an OpenSSL digest context held through a void pointer, which keeps OpenSSL's
 * types out of the header. The constructor and finishAsHex both leave the context initialised, so
 * one hasher can take message after message.
 */
#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <new>

namespace OMBRIX::Platform
{
namespace
{
EVP_MD_CTX* asContext (void* context) noexcept { return static_cast<EVP_MD_CTX*> (context); }
} // namespace

void Sha256::ContextDeleter::operator() (void* c) const noexcept { EVP_MD_CTX_free (asContext (c)); }

Sha256::Sha256() : context (EVP_MD_CTX_new())
{
    // Only an allocation can fail here, as anywhere else the process allocates.
    if (context == nullptr)
        throw std::bad_alloc();

    reset();
}

void Sha256::reset() noexcept { EVP_DigestInit_ex (asContext (context.get()), EVP_sha256(), nullptr); }

void Sha256::update (const void* data, size_t size) noexcept
{
    // An empty update never reaches OpenSSL, so data may be null when size is 0.
    if (size > 0)
        EVP_DigestUpdate (asContext (context.get()), data, size);
}

void Sha256::update (juce::InputStream& stream)
{
    std::array<std::uint8_t, 4096> buffer {};

    for (;;)
    {
        const auto n = stream.read (buffer.data(), (int) buffer.size());

        // A negative result ends the loop just as the end of the stream does.
        if (n <= 0)
            break;

        update (buffer.data(), (size_t) n);
    }
}

juce::String Sha256::finishAsHex()
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    EVP_DigestFinal_ex (asContext (context.get()), digest.data(), &length);
    // A finalised context takes no more data until it is initialised again.
    reset();
    // Group size 0 puts no spaces between the bytes: 32 bytes become 64 digits.
    return juce::String::toHexString (digest.data(), (int) length, 0);
}

juce::String Sha256::hexOf (const void* data, size_t size)
{
    Sha256 hasher;
    hasher.update (data, size);
    return hasher.finishAsHex();
}

juce::String Sha256::hexOf (juce::InputStream& stream)
{
    Sha256 hasher;
    hasher.update (stream);
    return hasher.finishAsHex();
}
} // namespace OMBRIX::Platform
