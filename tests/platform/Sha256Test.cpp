// The digest names the sample and generated-table caches on disk, so it must
// be the standard SHA-256 for every message: the published test vectors, and
// the same digest as JUCE's for every length around the padding's edges and
// however the bytes are fed (in one call, byte by byte, from a stream).
#include <gtest/gtest.h>

#include "platform/Sha256.h"

#include <juce_cryptography/juce_cryptography.h>

using OMBRIX::Platform::Sha256;

namespace
{
juce::String hexOf (const std::string& text) { return Sha256::hexOf (text.data(), text.size()); }

juce::String juceHexOf (const juce::MemoryBlock& bytes)
{
    return juce::SHA256 (bytes.getData(), bytes.getSize()).toHexString().removeCharacters (" ").toLowerCase();
}
} // namespace

TEST (Sha256, GivesThePublishedDigests)
{
    EXPECT_EQ (hexOf (""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ (hexOf ("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ (hexOf ("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
               "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");

    Sha256 hasher;
    const std::string thousand (1000, 'a');

    for (int i = 0; i < 1000; ++i)
        hasher.update (thousand.data(), thousand.size());

    EXPECT_EQ (hasher.finishAsHex(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ (hasher.finishAsHex(), hexOf ("")) << "a finished hasher starts over";
}

TEST (Sha256, AgreesWithJuceForEveryLengthAndEveryWayOfFeedingIt)
{
    juce::Random random (136);

    for (const int length : { 1, 31, 54, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4095, 4096, 4097, 10007 })
    {
        juce::MemoryBlock bytes ((size_t) length);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        const auto expected = juceHexOf (bytes);

        EXPECT_EQ (Sha256::hexOf (bytes.getData(), bytes.getSize()), expected) << length;

        Sha256 byteByByte;

        for (size_t i = 0; i < bytes.getSize(); ++i)
            byteByByte.update (static_cast<const char*> (bytes.getData()) + i, 1);

        EXPECT_EQ (byteByByte.finishAsHex(), expected) << length;

        juce::MemoryInputStream stream (bytes, false);
        EXPECT_EQ (Sha256::hexOf (stream), expected) << length;
    }
}
