// A JSON text of a million opening brackets, which JUCE's recursive parser
// would follow until the stack overflows, is refused before it is parsed,
// under AddressSanitizer: no overflow, no leak, and nothing read.
#include <gtest/gtest.h>

#include "platform/UntrustedDocuments.h"

TEST (UntrustedJsonNesting, AMillionOpeningBracketsAreRefusedWithoutACrash)
{
    juce::var result ("left over");
    const auto text = juce::String::repeatedString ("[", 1000000);

    EXPECT_TRUE (OMBRIX::Platform::parseUntrustedJson (text, result).failed());
    EXPECT_TRUE (result.isVoid());

    // Closed again, it is as deep: still refused.
    EXPECT_TRUE (OMBRIX::Platform::parseUntrustedJson (text + juce::String::repeatedString ("]", 1000000), result).failed());
}
