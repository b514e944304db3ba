#include "platform/Sha256.h"

#include <algorithm>
#include <cstring>

namespace OMBRIX::Platform
{
namespace
{
constexpr std::array<std::uint32_t, 64> kRoundConstants {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2
};

constexpr std::array<std::uint32_t, 8> kInitialState {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19
};

constexpr std::uint32_t rotateRight (std::uint32_t x, int n) noexcept { return (x >> n) | (x << (32 - n)); }
} // namespace

Sha256::Sha256() noexcept { reset(); }

void Sha256::reset() noexcept
{
    state = kInitialState;
    chunkFill = 0;
    messageBytes = 0;
}

void Sha256::compress (const std::uint8_t* p) noexcept
{
    std::array<std::uint32_t, 64> w {};

    for (size_t i = 0; i < 16; ++i)
        w[i] = (std::uint32_t) p[4 * i] << 24 | (std::uint32_t) p[4 * i + 1] << 16 | (std::uint32_t) p[4 * i + 2] << 8
               | (std::uint32_t) p[4 * i + 3];

    for (size_t i = 16; i < 64; ++i)
    {
        const auto s0 = rotateRight (w[i - 15], 7) ^ rotateRight (w[i - 15], 18) ^ (w[i - 15] >> 3);
        const auto s1 = rotateRight (w[i - 2], 17) ^ rotateRight (w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }

    auto a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6], h = state[7];

    for (size_t i = 0; i < 64; ++i)
    {
        const auto s1 = rotateRight (e, 6) ^ rotateRight (e, 11) ^ rotateRight (e, 25);
        const auto choice = (e & f) ^ (~e & g);
        const auto t1 = h + s1 + choice + kRoundConstants[i] + w[i];
        const auto s0 = rotateRight (a, 2) ^ rotateRight (a, 13) ^ rotateRight (a, 22);
        const auto majority = (a & b) ^ (a & c) ^ (b & c);
        const auto t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

void Sha256::update (const void* data, size_t size) noexcept
{
    auto* p = static_cast<const std::uint8_t*> (data);
    messageBytes += size;

    while (size > 0)
    {
        const auto n = std::min (size, chunk.size() - chunkFill);
        std::memcpy (chunk.data() + chunkFill, p, n);
        chunkFill += n;
        p += n;
        size -= n;

        if (chunkFill == chunk.size())
        {
            compress (chunk.data());
            chunkFill = 0;
        }
    }
}

void Sha256::update (juce::InputStream& stream)
{
    std::array<std::uint8_t, 4096> buffer {};

    for (;;)
    {
        const auto n = stream.read (buffer.data(), (int) buffer.size());

        if (n <= 0)
            break;

        update (buffer.data(), (size_t) n);
    }
}

juce::String Sha256::finishAsHex()
{
    // The message, a one bit, zeros up to 56 bytes of the last chunk, then the message's length in bits.
    const auto bits = messageBytes * 8;
    const std::uint8_t one = 0x80, zero = 0;
    update (&one, 1);

    while (chunkFill != 56)
        update (&zero, 1);

    std::array<std::uint8_t, 8> length {};

    for (size_t i = 0; i < 8; ++i)
        length[i] = (std::uint8_t) (bits >> (56 - 8 * i));

    update (length.data(), length.size());

    std::array<std::uint8_t, 32> digest {};

    for (size_t i = 0; i < 8; ++i)
        for (size_t k = 0; k < 4; ++k)
            digest[4 * i + k] = (std::uint8_t) (state[i] >> (24 - 8 * k));

    reset();
    return juce::String::toHexString (digest.data(), (int) digest.size(), 0);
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
